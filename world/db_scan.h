// The scanners of the navigation-database readers (airports, navaids, fixes, airways):
// the acceptance rules of the mapped-file scanners (a number is the run of bytes up to
// a blank, CR or LF; '-' and '+' set the sign, '.' starts the fraction, every other
// byte counts as a digit worth its code minus 48; the ending byte is consumed; at the
// end of the data 0), accumulated in double so a value written with its digits reads
// back as the same float, and noting a row whose numbers hold other bytes. None reads
// at or past the end of the mapping. Worker-safe: the state lives in the caller's
// DB_scan.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

struct DB_scan {
    const unsigned char* b = nullptr;
    int c = 0, n = 0;               // position, size
    int row_bad = 0;                // the current row held a non-numeric byte in a number
    int bad_rows = 0;               // rows so far that did

    int more() const;               // TXT_MAP_continue at the position
    void end_row() { bad_rows += row_bad; row_bad = 0; }
};

double DB_num(DB_scan* s);
// a number; saturates at +-1e37 instead of overflowing
float DB_flt(DB_scan* s);
int DB_int(DB_scan* s);
// an integer: one leading '-', then one '+', then digits; saturates at the int range
void DB_word(DB_scan* s, std::string* out);
// blanks skipped, then the bytes up to a blank, CR or LF (not consumed)
void DB_rest(DB_scan* s, std::string* out);
// blanks skipped, the rest of the line; the line end and blank lines after it consumed
void DB_finish_line(DB_scan* s);
// over every NUL, CR and LF at the position

void DB_warn_bad_rows(const DB_scan& s, const char* path);
// one line in "Error.out" when rows held non-numeric bytes in numbers; any thread
