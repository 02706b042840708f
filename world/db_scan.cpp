/*
 * Turns the bytes of a mapped navigation file into numbers and text, token by token. Every scanner
 * moves the position in the caller's DB_scan, so calls must follow the order of the fields in a
 * row. The number scanners also raise row_bad, which end_row adds to the count once per row, and
 * DB_warn_bad_rows reports that count after the read.
 */
#include "world/db_scan.h"

#include <climits>
#include <mutex>
#include "shell/mapped_file.h"
#include "shell/shared_records.h"

static inline bool token_end(unsigned char x) { return x == ' ' || x == 10 || x == 13; }

static void skip_blanks(DB_scan* s)
{
    while (s->c < s->n && s->b[s->c] == ' ') s->c++;
}

// A line "99" ends the data, also as the file's last bytes without a line break: the
// readers stop there and never take it as a record.
int DB_scan::more() const { return TXT_MAP_continue(b, c, n); }

double DB_num(DB_scan* s)
{
    if (!s->b || s->c < 0 || s->c >= s->n) return 0.0;
    skip_blanks(s);
    bool neg = false;
    int frac = -1;                      // digits after the point; -1 before it
    double v = 0.0;
    while (s->c < s->n && !token_end(s->b[s->c])) {
        const unsigned char x = s->b[s->c];
        if (x == '-') neg = true;
        else if (x == '+') neg = false;
        else if (x == '.') { if (frac < 0) frac = 0; }
        else {
            if (x < '0' || x > '9') s->row_bad = 1;
            if (v < 1e37) {             // further digits change nothing
                v = v * 10.0 + (double)((int)x - 48);
                // Counts accepted digits alone, so the division below matches what v holds.
                if (frac >= 0) frac++;
            }
        }
        s->c++;
    }
    if (s->c < s->n) s->c++;
    // Dividing once at the end keeps rounding small: "1.25" becomes 125 / 100.
    if (frac > 0) v /= pow(10.0, frac);
    if (v > 1e37) v = 1e37;
    if (v < -1e37) v = -1e37;
    return neg ? -v : v;
}

float DB_flt(DB_scan* s) { return (float)DB_num(s); }

int DB_int(DB_scan* s)
{
    if (!s->b || s->c < 0 || s->c >= s->n) return 0;
    skip_blanks(s);
    bool neg = false;
    if (s->c < s->n && s->b[s->c] == '-') { neg = true; s->c++; }
    if (s->c < s->n && s->b[s->c] == '+') { neg = false; s->c++; }
    // 2^31 rather than INT_MAX, so -2147483648 reads exactly. Held at this limit, v * 10 stays far
    // inside 64 bits.
    const int64_t lim = (int64_t)1 << 31;
    int64_t v = 0;
    while (s->c < s->n && !token_end(s->b[s->c])) {
        const unsigned char x = s->b[s->c];
        if (x < '0' || x > '9') s->row_bad = 1;
        // Another byte counts by its code: "1A" gives 10 + 17 = 27, and the row is marked.
        v = v * 10 + ((int)x - 48);
        if (v > lim) v = lim;
        if (v < -lim) v = -lim;
        s->c++;
    }
    if (s->c < s->n) s->c++;
    if (neg) v = -v;
    return (int)(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
}

void DB_word(DB_scan* s, std::string* out) { TXT_MAP_str_scan_space(s->b, &s->c, s->n, out); }
void DB_rest(DB_scan* s, std::string* out) { TXT_MAP_str_scan_eoln(s->b, &s->c, s->n, out); }
void DB_finish_line(DB_scan* s) { TXT_MAP_finish_line(s->b, &s->c, s->n); }

void DB_warn_bad_rows(const DB_scan& s, const char* path)
{
    if (s.bad_rows <= 0) return;
    static std::mutex lock;             // the fix and navaid jobs warn beside the main thread
    std::lock_guard<std::mutex> hold(lock);
    xer << "Navigation data: " << s.bad_rows << " row(s) with non-numeric characters in numbers in "
        << (path ? path : "") << "\n";
    xer.flush();
}
