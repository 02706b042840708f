/*
 * Turns panel values into display text or a text-table index, keeping no state; clock and date
 * inputs are clamped before use.
 */
#include "screens/readouts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

void RDO_clock(int text_line, float secs, char* out)
{
    const float t = std::isfinite(secs) ? fltlim(secs, 0.0f, 86400.0f) : 0.0f;
    const int hours = (int)(t / 3600.0f);
    // 45000 s gives 750 - 720 = 30 minutes, so 1230; the upper limit 86400 gives 2400.
    const int minutes = (int)(t / 60.0f) - 60 * hours;
    const int hhmm = hours * 100 + minutes;
    const char* fmt = text_line >= 0 && text_line < MNW_TEXT_LINES ? mnw.text[text_line] : "";
    // A translated entry goes to printf only when it asks for exactly our one integer.
    if (TXT_format_ok(fmt, "d")) {
        snprintf(out, 500, fmt, hhmm);
    } else {
        snprintf(out, 500, "%04d", hhmm);
    }
}

void RDO_date(int day, char* out)
{
    const int d = intlim(day, 0, 359);
    const int month = d / 30;
    char name[500];
    C_to_C(mnw.text[710 + month], name);
    // The number goes in at offset 4, so a terminator left earlier would hide it. Day 45 is month
    // 1, number 16.
    size_t n = strnlen(name, 499);
    while (n < 4) name[n++] = ' ';
    snprintf(name + 4, sizeof name - 4, "%d", d - 30 * month + 1);
    C_to_C(name, out);
}

int RDO_vis_word(float vis_nm)
{
    const float shown = std::isfinite(vis_nm) ? roundf(vis_nm * 10.0f) / 10.0f : 0.0f;
    static const float below[7] = {0.5f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f, 10.0f};
    // The margin absorbs float error: 0.46 nm shows as 0.5, is not under 0.49 and gets 218.
    for (int k = 0; k < 7; k++)
        if (shown < below[k] - 0.01f) return 217 + k;
    return 224;
}

int RDO_level_word(int first_line, float level, const float (&above)[4])
{
    for (int k = 0; k < 4; k++)
        if (level > above[k]) return first_line + k;
    return first_line + 4;
}
