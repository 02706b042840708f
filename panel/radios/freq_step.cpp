/*
 * Steps one part of a tuning value in place: the value is split into decimal parts, the chosen
 * part wraps within its range, and the parts are joined again without a carry. NAV and COM share
 * one routine with different MHz limits, ADF and transponder another with different digit counts
 * and bases. The Morse helpers write an element's type and the start of the next, so a sequence is
 * built in rising n from a time_snd[0] already set.
 */
#include "panel/radios/freq_step.h"

#include "shell/in_line.h"

static void step_mhz_or_channel(int* freq, int inc, int part, int lo_mhz, int hi_mhz)
{
    if (part != 1 && part != 2) return;
    int mhz = *freq / 100, h = *freq % 100;
    if (part == 1) {
        mhz = intwrap(mhz + inc, lo_mhz, hi_mhz);
    } else {
        h += inc >= 0 ? 2 : -2;
        // onto the 0, 2, 5, 7 channel grid of each tenth
        switch (((h % 10) + 10) % 10) {
        case 1: case 3: case 6: case 8: h -= 1; break;
        case 4: case 9: h += 1; break;
        default: break;
        }
        // From 97 up gives 99, then 100, and wraps to 0; from 0 down gives -2, then -3, and wraps
        // to 97.
        h = intwrap(h, 0, 99);
    }
    *freq = mhz * 100 + h;
}

void NAVinc(int* freq, int inc, int part) { step_mhz_or_channel(freq, inc, part, 108, 117); }
void COMinc(int* freq, int inc, int part) { step_mhz_or_channel(freq, inc, part, 118, 136); }

// digits[0] is the most significant; each wraps within base without carry
static void step_digit(int* value, int inc, int part, int ndig, int base)
{
    if (part < 1 || part > ndig) return;
    int d[4], v = *value;
    for (int i = ndig - 1; i >= 0; i--) {
        d[i] = ((v % 10) + 10) % 10;
        v /= 10;
    }
    int& x = d[part - 1];
    // Code 1200 with part 2 and inc -3 takes the 2 to -1, which wraps to 7 and gives 1700.
    x = intwrap(x + inc, 0, base - 1);
    int out = 0;
    for (int i = 0; i < ndig; i++) out = out * 10 + d[i];
    *value = out;
}

void ADFinc(int* freq, int inc, int part) { step_digit(freq, inc, part, 3, 10); }
void XPNinc(int* code, int inc, int part) { step_digit(code, inc, part, 4, 8); }

static void add_element(int* type_snd, float* time_snd, int n, int type, float len_s)
{
    type_snd[n] = type;
    time_snd[n + 1] = time_snd[n] + len_s;
}

void add_dot(int* type_snd, float* time_snd, int n) { add_element(type_snd, time_snd, n, 1, 0.2f); }
void add_das(int* type_snd, float* time_snd, int n) { add_element(type_snd, time_snd, n, 2, 0.35f); }
void add_qui(int* type_snd, float* time_snd, int n) { add_element(type_snd, time_snd, n, 0, 0.35f); }
