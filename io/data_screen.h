// The Data Input & Output screen (screen 3): which sets go where, the graph of the last
// 90 seconds, and the roled connection slots with who was heard.
#pragma once

void DATW_trim_selections();
// at most 5 graphed and 16 shown sets: one lowest-numbered set over each limit goes
void DATW_clean_address(char* s);
// every character of the first 16 that is not a digit or '.' becomes '.'; 16 ends it
void DATW_slot_clicked(int slot);
// a master of displays (slots 9-13, 18) or a display of a master (14-17), never both
int  DATW_status_line(int slot, int tab, char* out, int size);
// the "Got a transmission" line of the slot, 1 when it shows (heard under 30 s ago)
