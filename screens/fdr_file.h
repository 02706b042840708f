// The flight data recorder file (".FDR"): a keyed text file of a recorded flight read
// into the replay ring, one snapshot per DATA record, with the aircraft it names. Only
// read, never written. The screen (fdr_screen.cpp) shows the ring as a table of the
// 91 recorded values, read back from the live state in the file's units.
#pragma once

enum { FDR_COLUMNS = 91, FDR_TEXT = 500 };

struct fdr_struct {
    int   version;                  // first word of the last file read, truncated
    char  acf_name[FDR_TEXT];       // ACFT of the last file: a path below the application folder
    char  tail_num[FDR_TEXT];       // TAIL of the last file
    char  time_str[FDR_TEXT];       // TIME text
    char  date_str[FDR_TEXT];       // DATE text
    char  pres_str[FDR_TEXT];       // "%3.2f" inches of mercury
    char  wind_str[FDR_TEXT];       // "%1.0f deg @ %1.0f kt"
    char  fdr_file[FDR_TEXT];       // name shown by the file chooser
    char  fdr_path[FDR_TEXT];       // full path of the picked file
    float start_time;               // s after local midnight at the recording's start, 0..86400
    int   f_max = -1;               // last snapshot filled, -1 none
    int   f_cen;                    // first data row shown (the screen's vertical scroll)
    float x_os;                     // horizontal scroll of the table, px, 0..4144
    int   held;                     // 1 once a file was read in this opening of the screen:
                                    // the ring holds it (FDR_read sets, FDR_opened clears)
};
extern fdr_struct fdr;   // the whole run: the reader fills it, the screen reads and scrolls it;
                         // texts keep earlier files' values until a record of their key comes

extern const char* const fdr_label[FDR_COLUMNS];
// the 11-character column labels, in the DATA record's order

int FDR_read(char* path);
// reads the file at path (a 500-byte buffer, converted in place): 0 when it cannot be
// opened (nothing changes). Otherwise toggles replay (menu command 1533), empties the
// ring, fills snapshots 0.. f_max from the DATA records (records past 9,000 overwrite
// the last), loads the ACFT aircraft into slot 0 when it is an ".acf" file inside the
// application folder (else one message, and the aircraft loaded stays as it is), gives
// it the TAIL, and sets pressure, wind and date as the file's records come. 1 then.

float FDR_column(int c);
// column c (0..90) read back from the live state of the user's aircraft, in the file's
// unit; 0 for c outside

void FDR_opened();
// the screen opening: until a file is read in it, it shows no rows and sets no clock

void FDR_set_zulu();
// the clock as the screen leaves it: replay time 0, local time the recording's start,
// Zulu time from it by the aircraft's longitude and the user's offset, in 0..86400

void FDR_forget();
// the module's state as at program start (tests)
