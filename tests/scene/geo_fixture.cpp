/*
 * Fills slot 0 of veh and flt with the inputs the geometry build reads, leaving that build to the
 * caller. GEO_fix_plane first clears both arrays whole, so a test's own changes must come after
 * it. It then lays out wings and fin through surface and round bodies through GEO_fix_body, and
 * adjusts some of what they wrote.
 */
#include "tests/scene/geo_fixture.h"

#include <cmath>
#include <cstring>
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

static void surface(int k, float x, float y, float z, float semi, float cr, float ct, int els)
{
    veh_struct& v = veh[0];
    v.part_eq[k] = 1;
    v.els[k] = els;
    v.Xarm[k] = x;
    v.Yarm[k] = y;
    v.Zarm[k] = z;
    v.semilen_SEG[k] = semi;
    v.element_len[k] = semi / (float)els;
    v.Croot[k] = cr;
    v.Ctip[k] = ct;
    // Even parts below 18 get -1, odd ones +1: 8 is mirrored, 9 is not, and 18, though even, stays
    // +1.
    v.lat_sign[k] = k % 2 == 0 && k < 18 ? -1.0f : 1.0f;
    v.afl[k].t_rat[0] = 0.12f;
    v.afl[k].t_rat[1] = 0.10f;
    flt[0].cos_act_sweep[k] = 1.0f;
    flt[0].cos_act_dihed[k] = 1.0f;
}

void GEO_fix_body(int k, int S, int n, float r0, float yc)
{
    veh_struct& v = veh[0];
    v.part_eq[k] = 1;
    const int h = n / 2;
    for (int s = 0; s < S; s++)
        for (int j = 0; j < n; j++) {
            // Each half includes both its ends, so with n = 18 the step is 22.5 degrees, points 8
            // and 9 coincide at the bottom and 17 meets 0 at the top. n must be even and at least
            // 4, or h - 1 divides by zero.
            const double th = j < h ? j * M_PI / (h - 1) : M_PI + (j - h) * M_PI / (h - 1);
            const float rad = s == 0 ? 0.0f : r0 * (1.0f + 0.1f * (float)s);
            v.body_X[k][s][j] = rad * (float)sin(th);
            v.body_Y[k][s][j] = yc + rad * (float)cos(th);
            v.body_Z[k][s][j] = 6.0f * (float)s / (float)(S - 1);
        }
}

void GEO_fix_plane()
{
    memset(veh, 0, sizeof veh);
    memset(flt, 0, sizeof flt);
    CON_set_defaults();
    CON_set_planet(0);
    veh_struct& v = veh[0];
    surface(8, -0.5f, 0.0f, 0.0f, 5.0f, 2.0f, 1.0f, 2);
    surface(9, 0.5f, 0.0f, 0.0f, 5.0f, 2.0f, 1.0f, 2);
    surface(18, 0.0f, 0.5f, 4.0f, 1.5f, 1.2f, 0.8f, 1);
    // A quarter turn of dihedral; it must follow surface(), which sets the cosine to 1.
    flt[0].cos_act_dihed[18] = 0.0f;
    flt[0].sin_act_dihed[18] = 1.0f;
    GEO_fix_body(44, 20, 18, 0.6f, 1.0f);
    v.num_engines = 1;
    v.engn_type[0] = 4;
    GEO_fix_body(53, 12, 18, 0.3f, 0.0f);
    // Whole sections are shifted, by 0.5 at station 6 up to 3.0 at station 11, so they stay round.
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) v.body_Y[53][s][r] += s < 6 ? 0.0f : 0.5f * (float)(s - 5);
    GEO_fix_body(66, 8, 10, 0.2f, 0.0f);
    v.wpn[3].type = 1;
    for (int s = 0; s < 12; s++)
        for (int j = 0; j < 18; j++) {
            const double th = j < 9 ? j * M_PI / 8 : M_PI + (j - 9) * M_PI / 8;
            const float rad = 0.1f + 0.01f * (float)s;
            v.body_X[3][s][j] = rad * (float)sin(th);
            v.body_Y[3][s][j] = rad * (float)cos(th);
            v.body_Z[3][s][j] = 0.2f * (float)s;
        }
}
