// Body areas and centroids from the station-by-radial point grid of a body: frontal,
// side and top areas, the area centroid and the squared-distance sums of the shell
// inertia. Only the first half of each section is stored; the body is mirrored.
#include <cmath>
#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "aircraft/plane_build_private.h"
#include "shell/alert.h"
#include "shell/in_line.h"

struct grid_size { int stations, radials; };

static grid_size grid_of(const veh_struct& v, int part, int kind)
{
    if (kind != 0) return {12, 18};
    if (part < 44) return {2 * intlim(v.els[part], 0, VEH_ELS), 14};
    if (part == 44) return {20, 18};
    if (part <= 60) return {12, 18};
    if (part <= 66) return {8, 10};
    return {0, 0};
}

struct areas { float frontal, side, top; };

// Step 1: the largest section (a section traced bottom to top counts negative, so it
// never wins) and the projected side and top areas.
static areas projected(const veh_struct& v, int part, grid_size g)
{
    const auto& X = v.body_X[part];
    const auto& Y = v.body_Y[part];
    const auto& Z = v.body_Z[part];
    const int h = g.radials / 2;
    areas a{0.0f, 0.0f, 0.0f};
    for (int i = 1; i < g.stations; i++) {
        float F = 0.0f;
        for (int j = 1; j < h; j++) {
            F += (X[i][j - 1] + X[i][j]) * (Y[i][j - 1] - Y[i][j]);
            const float zm_i = 0.5f * (Z[i][j] + Z[i][j - 1]), zm_o = 0.5f * (Z[i - 1][j] + Z[i - 1][j - 1]);
            const float dz = zm_i - zm_o;
            a.side += fltmax2(0.0f, 0.5f * ((Y[i - 1][j - 1] - Y[i - 1][j]) + (Y[i][j - 1] - Y[i][j])) * dz);
            a.top += fabsf(0.5f * ((X[i - 1][j] - X[i - 1][j - 1]) + (X[i][j] - X[i][j - 1])) * dz);
        }
        a.frontal = fltmax2(a.frontal, F);
    }
    return a;
}

void get_MI_S_body(int p, int part, int kind, float Xref, float Yref, float Zref, float* frontal, float* side,
                   float* top, float* Xc, float* Yc, float* Zc, float* Atot, float* Ipitch, float* Iyaw, float* Iroll)
{
    const veh_struct& v = veh[p];
    const grid_size g = grid_of(v, part, kind);
    const areas a = projected(v, part, g);
    *frontal = fltmax2(*frontal, a.frontal);
    *side += a.side;
    *top += a.top;

    // Step 2: the surface by triangles, both halves at once (the cross product's length
    // is twice a triangle's area)
    const auto& X = v.body_X[part];
    const auto& Y = v.body_Y[part];
    const auto& Z = v.body_Z[part];
    const int h = g.radials / 2;
    double A = 0.0, SY = 0.0, SZ = 0.0;
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i + 1 < g.stations; i++)
            for (int j = 0; j + 1 < h; j++) {
                const int i2 = pass == 0 ? i : i + 1, j2 = pass == 0 ? j + 1 : j;
                const float p1[3] = {X[i][j], Y[i][j], Z[i][j]};
                const float p2[3] = {X[i2][j2], Y[i2][j2], Z[i2][j2]};
                const float p3[3] = {X[i + 1][j + 1], Y[i + 1][j + 1], Z[i + 1][j + 1]};
                const float u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
                const float w[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
                const float cx = u[1] * w[2] - u[2] * w[1], cy = u[2] * w[0] - u[0] * w[2],
                            cz = u[0] * w[1] - u[1] * w[0];
                const float dA = sqrtf(cx * cx + cy * cy + cz * cz);
                const float c[3] = {(p1[0] + p2[0] + p3[0]) / 3.0f + Xref, (p1[1] + p2[1] + p3[1]) / 3.0f + Yref,
                                    (p1[2] + p2[2] + p3[2]) / 3.0f + Zref};
                *Atot += dA;
                A += dA;
                SY += c[1] * dA;
                SZ += c[2] * dA;
                *Ipitch += (c[1] * c[1] + c[2] * c[2]) * dA;
                *Iyaw += (c[0] * c[0] + c[2] * c[2]) * dA;
                *Iroll += (c[0] * c[0] + c[1] * c[1]) * dA;
            }
    *Xc = Xref;   // centred laterally on its reference point
    *Yc = A > 0.0 ? (float)(SY / A) : Yref;
    *Zc = A > 0.0 ? (float)(SZ / A) : Zref;

    if (p != 0 || kind != 0) return;
    const char* name = PLN_part_name(part);
    cyc << "The frontal area of the " << name << " is ";
    PLN_num(*frontal, 8, 3) << " square meters.\n";
    cyc << "The side    area of the " << name << " is ";
    PLN_num(*side, 8, 3) << " square meters.\n";
    cyc << "The top     area of the " << name << " is ";
    PLN_num(*top, 8, 3) << " square meters.\n";
    struct centroid { const char* label; float c, ref; const char* end; };
    const char* const mid = " meters from the reference point of this body.\n";
    const centroid lines[3] = {{"The lateral      centroid of the ", *Xc, Xref, mid},
                               {"The vertical     centroid of the ", *Yc, Yref, mid},
                               {"The longitudinal centroid of the ", *Zc, Zref,
                                " meters from the reference point of this body.\n\n"}};
    for (const centroid& l : lines) {
        cyc << l.label << name << " is at ";
        PLN_num(l.c, 7, 2) << " meters from the CG, which is ";
        PLN_num(l.c - l.ref, 7, 2) << l.end;
    }
}

int PLN_bodies_have_area(int p, int fatal)
{
    if (p != 0) return 1;   // only the user's aircraft is checked
    const veh_struct& v = veh[p];
    for (int k = 44; k <= 66; k++) {
        if (!have_this_part(p, k, 6)) continue;
        const float frontal_m2 = projected(v, k, grid_of(v, k, 0)).frontal * con.sftosmtr;   // the grid is in feet
        if (frontal_m2 >= 0.0001f) continue;
        ACF_alert_sink(0, "I have found a body with no frontal area!. This is bad news for the math engine!",
                       "This is the body with no frontal area, which you must give some area or remove from the "
                       "plane in Hullwright:",
                       v.name, PLN_part_name(k), fatal ? ALERT_FATAL : ALERT_MESSAGE, "INITPLN", 901);
        return 0;
    }
    return 1;
}
