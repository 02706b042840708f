#include "aircraft/oswald.h"

#include "shell/alert.h"
#include "shell/in_line.h"

static const float dat_aspec[5] = {1.0f, 5.0f, 10.0f, 25.0f, 60.0f};
static const float dat_washo[3] = {0.0f, 2.0f, 5.0f};
static const float dat_sweep[6] = {-40.0f, -25.0f, 0.0f, 25.0f, 40.0f, 70.0f};
static const float dat_taper[8] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f};

// e[aspect ratio][washout][sweep][taper], made offline by tools/make_oswald_table.cpp
static const float e_table[5][3][6][8] = {
#include "tools/oswald_table.inc"
};

// the upper index of the bracketing pair; a NaN fails the first test and takes the
// first interval
static int bracket(const float* axis, int last, float x)
{
    int i2 = 1;
    while (x > axis[i2] && i2 < last) i2++;
    return i2;
}

float ret_e(float aspec, float washo, float sweep, float taper)
{
    const int a2 = bracket(dat_aspec, 4, aspec), w2 = bracket(dat_washo, 2, washo);
    const int s2 = bracket(dat_sweep, 5, sweep), t2 = bracket(dat_taper, 7, taper);
    const int a1 = a2 - 1, w1 = w2 - 1, s1 = s2 - 1, t1 = t2 - 1;
    if (!intrange(a1, 0, 4) || !intrange(a2, 0, 4) || !intrange(w1, 0, 2) || !intrange(w2, 0, 2) ||
        !intrange(s1, 0, 5) || !intrange(s2, 0, 5) || !intrange(t1, 0, 7) || !intrange(t2, 0, 7))
        MACIBM_alert(0, "Out of bounds e-search!", "", "", "", ALERT_FATAL);

    // taper first, then sweep, washout and aspect ratio, each through the clamped interp
    float by_sweep[2][2][2];
    for (int a = 0; a < 2; a++)
        for (int w = 0; w < 2; w++)
            for (int s = 0; s < 2; s++) {
                const float* row = e_table[a1 + a][w1 + w][s1 + s];
                by_sweep[a][w][s] = interp(dat_taper[t1], row[t1], dat_taper[t2], row[t2], taper);
            }
    float by_washo[2][2];
    for (int a = 0; a < 2; a++)
        for (int w = 0; w < 2; w++)
            by_washo[a][w] = interp(dat_sweep[s1], by_sweep[a][w][0], dat_sweep[s2], by_sweep[a][w][1], sweep);
    float by_aspec[2];
    for (int a = 0; a < 2; a++)
        by_aspec[a] = interp(dat_washo[w1], by_washo[a][0], dat_washo[w2], by_washo[a][1], washo);
    return interp(dat_aspec[a1], by_aspec[0], dat_aspec[a2], by_aspec[1], aspec);
}
