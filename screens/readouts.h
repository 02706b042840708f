// The read-out texts of the airport, time and weather panel: clock times and dates
// from the text table, and the words for visibility and weather levels. Each text is
// at most 499 characters into a 500-byte buffer.
#pragma once

void RDO_clock(int text_line, float secs, char* out);
// the time of day secs (held to 0..86400) as hours x 100 + minutes through text-table
// entry text_line ("Local %04d"); an entry that is not a format for exactly one integer
// gives the bare number, four digits

void RDO_date(int day, char* out);
// day of the year (held to 0..359, months of 30 days) as the month's name (entries
// 710..721) with the day of the month written from its fifth character on; a name
// shorter than four characters is padded with blanks first

int RDO_vis_word(float vis_nm);
// text-table entry of the word for a visibility, judged on the value shown with one
// decimal: 217 below 0.5 nm ... 223 below 10, 224 from 10 on

int RDO_level_word(int first_line, float level, const float (&above)[4]);
// first_line + k for the first threshold above[k] (falling) that level exceeds, else
// first_line + 4: the rain, storm, turbulence, shear and change-of-weather words
