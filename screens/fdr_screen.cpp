// Screen 13, the flight data recorder: the file format's help, the last file's header
// records, the file chooser, and the replay ring as a table of every recorded value,
// scrolled both ways. Once a file is read in this opening, each shown row's snapshot
// is recalled into the live state and read back, so the table shows what the replay
// will play; until then the screen changes nothing.
#include <cstdio>
#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "screens/fdr_file.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"
#include "sim/snapshot.h"

// Seven digits, one after the point: a recorded altitude, rpm or weight in full (at
// four, every value of 1,000 or more took the exponent form). A column is the field
// and the minus sign before it, apart; the scroll brings column 74 to the left edge,
// the last one in.
enum { TABLE_ROWS = 32, TABLE_DIGITS = 7, COLUMN_DX = 56, X_OS_MAX = 74 * COLUMN_DX };

static const char* const help_line[] = {
    "Create a text file with any name you like that ends in '.FDR'.",
    "This is a flight data recorder file, storing data from an actual Flight Data Recorder, or perhaps just a "
    "simulated flight.",
    "Each line of this text file (up to 9000!) must start with one of the following 4 characters, followed by the "
    "data listed below:",
    "     COMM : any comment you like",
    "     ACFT : the aircraft file to use in Skyvale, with directory path from Skyvale itself, for example: "
    "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf",
    "     TAIL : the tail number of the aircraft, for example: N8141Q. This line must come AFTER the ACFT line.",
    "     TIME : the time of the beginning of the flight, for example: 18:54:32",
    "     DATE : the date of the flight, for example: 03/05/02",
    "     PRES : the sea-level pressure during the flight in inches HG, for example: 29.92",
    "     WIND : the wind during the flight in degrees then knots, for example: 230,17",
    "     TEXT : spoken txt that will be read aloud by the computer using speech synthesis",
    "     WARN : aircraft warning WAV file",
    "     DATA : a bunch of comma-delimited floating-point numbers, following the labels in the screen below",
    nullptr,   // a blank line before the last
    "Once you have clicked below to read in the file, close this windows and play the flight in Skyvale with the VCR "
    "buttons at the top of the screen."};

// A header value cut to what fits between x 100 and the panel's right edge.
static void info_line(float y, const char* label, const char* value)
{
    char cut[FDR_TEXT];
    snprintf(cut, sizeof cut, "%.140s", value);
    OGL_string(42, 15, y, label, 9999, 101);
    OGL_string(42, 100, y, cut, 9999, 101);
}

static void pick_file()
{
    // The chooser writes a path only for a pick: an empty one after it means cancelled.
    char picked[FDR_TEXT] = "";
    if (!BTN_select_file(120, 555, fdr.fdr_file, picked, 20, 998, "Flight Data Recorder file") || !picked[0]) return;
    C_to_C(picked, fdr.fdr_path);
    char path[FDR_TEXT];
    C_to_C(fdr.fdr_path, path);
    FDR_read(path);
}

// Columns wholly outside the clip box would draw nothing: they are not drawn at all.
static bool column_shown(float x) { return x + (float)COLUMN_DX > 20.0f && x < 980.0f; }

static void label_row(float x0)
{
    char part[6];
    for (int c = 0; c < FDR_COLUMNS; c++) {
        const float x = x0 + (float)(COLUMN_DX * c);
        if (!column_shown(x)) continue;
        snprintf(part, sizeof part, "%.5s", fdr_label[c]);
        OGL_string(42, x, 414, part, 9999, 101);
        snprintf(part, sizeof part, "%.5s", fdr_label[c] + 6);
        OGL_string(42, x, 402, part, 9999, 101);
    }
}

static void table()
{
    const int last = intlim(fdr.f_max, -1, PAT_SNAPS - 1);
    fdr.f_cen = intlim(fdr.f_cen, 0, last > 0 ? last : 0);
    BTN_vert_slider(1005, 20, 506, 0, last, &fdr.f_cen);
    fdr.x_os = fltlim(fdr.x_os, 0.0f, (float)X_OS_MAX);
    BTN_slide_scale(20, 525, 960, 15, 0, (float)X_OS_MAX, &fdr.x_os, 1, "{Scroll the table sideways", "");
    fdr.x_os = fltlim(fdr.x_os, 0.0f, (float)X_OS_MAX);

    const float x0 = 20.0f - fdr.x_os;
    OGL_scissors(20, 0, 960, 768);
    for (int i = fdr.f_cen - 1; i <= last && i <= fdr.f_cen + TABLE_ROWS - 1; i++) {
        // Until a file is read here the ring holds the flight flown: recalling it would
        // move the aircraft.
        const bool valid = fdr.held && i >= 0 && pat.snap[i].chr_dat[0] != 0;
        if (valid) snap_recall(pat.snap[i], pat.snap[i], 0.0f);
        if (i == fdr.f_cen - 1) {
            label_row(x0);
            continue;
        }
        if (!valid) continue;   // blank, not the row before it again
        const float y = 390.0f - 12.0f * (float)(i - fdr.f_cen);
        for (int c = 0; c < FDR_COLUMNS; c++) {
            const float x = x0 + (float)(COLUMN_DX * c);
            if (column_shown(x)) OGL_number(42, x, y, FDR_column(c), TABLE_DIGITS, 1, 101);
        }
    }
    OGL_scissors_end();
}

void manage_fdr()
{
    BTN_fillwin(1, 19);
    BTN_subwin(0, 15, -1, -1, 980, 505, "", nullptr, nullptr);
    BTN_subwin(0, 13, -1, 545, 980, -1, "", nullptr, nullptr);
    OGL_grayrect(15, 400, 985, 424, 0.5f);

    float y = 710;
    for (const char* line : help_line) {
        if (line) OGL_string(39, 15, y, line, 980, 100);
        y -= 10;
    }

    info_line(498, "file version:", "");
    OGL_number(42, 100, 498, (float)fdr.version, 3, 0, 101);
    info_line(486, "aircraft:", fdr.acf_name);
    info_line(474, "tail number:", fdr.tail_num);
    info_line(462, "time:", fdr.time_str);
    info_line(450, "date:", fdr.date_str);
    info_line(438, "pressure:", fdr.pres_str);
    info_line(426, "wind:", fdr.wind_str);

    C_to_C(app_path, wrk_path);
    pick_file();
    table();
    if (fdr.held) FDR_set_zulu();
}
