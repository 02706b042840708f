// Wakes: rings of 30 points dropped behind the carrier, the frigate and the user's
// aircraft on water, each with a centre point that stays and two side points that drift
// across the track; three ribbons join consecutive points and fade with age. Laid and
// aged once a frame, drawn per render. Compiled per program: the colour setters differ.
#include "scene/ships.h"

#include <GL/gl.h>
#include <cmath>
#include "render/view.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

// Keeps the three wakes in scn, which the functions here share. SHIP_wake_lay writes a new
// cross-section of three points once the vessel has gone one spacing, then drifts and ages the
// whole ring. SHIP_wake_draw turns linked neighbours into quads, and SHIP_wake_alpha gives each
// quad its fade from age, speed and spacing. A connect flag at index e means that e joins the
// point after it, so a wake is broken by clearing flags, not by removing points.
enum { TEX_WAKE = 221 };
static constexpr float D2R = 0.017453292519943295f;

// spacing, side ribbon and centre ribbon half-widths, m: carrier, frigate, aircraft
static const float wake_len[3][3] = {{75, 30, 40}, {50, 20, 25}, {4, 2, 3}};

static bool user_on_water()
{
    const flt_struct& f = flt[0];
    if (!f.onground_any) return false;
    const int pl = env.planet == 1 ? 1 : 0;
    // Both indices stop one short of the region limit because the test below also reads i + 1 and
    // j + 1. One corner of the four with code 14 or 15 is enough.
    const int i = intlim(f.i, 0, regn_imax[pl] - 1), j = intlim(f.j, 0, regn_jmax[pl] - 1);
    const auto w = [](int c) { return c == 14 || c == 15; };
    return w(landuse[i][j]) || w(landuse[i][j + 1]) || w(landuse[i + 1][j + 1]) || w(landuse[i + 1][j]);
}

void SHIP_wake_lay(int s, float x, float z, float v, float psi)
{
    if (!intrange(s, 0, 2) || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(psi)) return;
    const float seglen = wake_len[s][0], side_w = wake_len[s][1], cntr_w = wake_len[s][2];
    const float dist = hypotf(x - scn.xlast[s], z - scn.zlast[s]);
    // Every flag is cleared before the new point sets its own further down, so the new wake starts
    // clean. For the carrier the limit is 750 m, for the aircraft 40 m.
    if (dist > 10.0f * seglen)
        for (int e = 0; e < SCN_WAKE_PTS; e++) scn.connect[s][e] = 0;   // a jump: the old wake joins nothing
    const bool user_stops = s == 2 && (!flt[0].onground_any || env.over_carr || env.over_frig || env.over_obs);
    if ((s != 2 || user_on_water()) && dist >= seglen) {
        scn.xlast[s] = x;
        scn.zlast[s] = z;
        // The ring advances and wraps, so with 30 points index 29 is followed by 0 and the new
        // point overwrites the oldest. The stored index is limited first, since it is used to
        // address the arrays.
        const int e = scn.e_base[s] = (intlim(scn.e_base[s], 0, SCN_WAKE_PTS - 1) + 1) % SCN_WAKE_PTS;
        // Side points start 0.3 of a spacing off the track and move inwards at a quarter of the
        // vessel's speed. For the carrier at 10 m/s that is 22.5 m and 2.5 m/s, so they cross the
        // track after 9 s and go on to the other side.
        const float W = 0.3f * seglen, a = 0.25f * v, sp = sinf(psi * D2R), cp = cosf(psi * D2R);
        float(*c)[7] = scn.cp[s][e];
        const float side[3] = {1.0f, 0.0f, -1.0f};
        for (int k = 0; k < 3; k++) {
            c[k][0] = x + side[k] * W * cp;
            c[k][1] = z + side[k] * W * sp;
            // The centre point's drift entries are left unwritten, which is why the ageing loop
            // must skip k = 1 as well.
            if (k != 1) {
                c[k][2] = -side[k] * a * cp;
                c[k][3] = -side[k] * a * sp;
            }
            const float w = k == 1 ? cntr_w : side_w;
            c[k][4] = w * sp;
            c[k][5] = w * cp;
            c[k][6] = 0.0f;
        }
        scn.connect[s][e] = 1;
    }
    // This must follow the laying above, as it acts on the newest index. Without it the next point
    // laid would be joined across the stretch where the aircraft left no wake.
    if (user_stops) scn.connect[2][intlim(scn.e_base[2], 0, SCN_WAKE_PTS - 1)] = 0;   // ends at the last point on water
    if (mnw.paused) return;
    const float dt = mnw.prd_FM;
    for (int e = 0; e < SCN_WAKE_PTS; e++)
        for (int k = 0; k < 3; k++) {
            float* c = scn.cp[s][e][k];
            if (k != 1) {
                c[0] += c[2] * dt;
                c[1] += c[3] * dt;
            }
            c[6] += dt;
        }
}

float SHIP_wake_alpha(int s, int e, int k, float v)
{
    if (!intrange(s, 0, 2) || !intrange(e, 0, SCN_WAKE_PTS - 1) || !intrange(k, 0, 2)) return 0.0f;
    // The carrier at 10 m/s has a range of 30 * 75 = 2250 m, so a point 56.25 s old gives f = 0.25
    // and alpha 0.5, and one 225 s old gives 0.
    const float f = scn.cp[s][e][k][6] * v / (30.0f * wake_len[s][0]);
    const float a = 1.0f - sqrtf(f > 0.0f ? f : 0.0f);
    return std::isfinite(a) ? fltlim(a, 0.0f, 1.0f) : 0.0f;
}

static bool vessel_in_view(float x, float z)
{
    VIEW_ground_cone_box(2000.0f);
    return VIEW_in_ground_cone(x, z);
}

void SHIP_wake_draw(int s, float x, float y, float z, float v)
{
    if (!intrange(s, 0, 2)) return;
    OGL_setstate(0, 1, 3, 5, 9, 11);
    OGL_bind(TEX_WAKE, 0);
    glBegin(GL_QUADS);
    if (vessel_in_view(x, z)) {
        // The first value belongs to the edge at minus the half-width, the second to the opposite
        // edge. The two side ribbons mirror each other, with 1.0 on their inner edges as laid.
        static const float st[3][2] = {{1.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 1.0f}};
        float r = col_rgb[0][0] * r_manual_lighting, g = col_rgb[0][1] * g_manual_lighting;
        float b = col_rgb[0][2] * b_manual_lighting;
        if (ren.night_vision_on) {
            g = fltlim(r + g + b, 0.0f, 1.0f);
            r = b = 0.0f;
        }
        const int base = scn.e_base[s];
        for (int k = 0; k < 3; k++)
            for (int e = 0; e < SCN_WAKE_PTS; e++) {
                // The point after the newest is the oldest in the ring, so a quad from here would
                // stretch back over the whole wake.
                if (e == base || !scn.connect[s][e]) continue;   // the newest point starts nothing
                const int n = (e + 1) % SCN_WAKE_PTS;
                // The quad takes one alpha from its older end, so the fade goes in steps from
                // segment to segment.
                const float a = SHIP_wake_alpha(s, e, k, v) * ren.current_alpha;
                if ((double)a > 0.99) glColor3f(r, g, b);
                else glColor4f(r, g, b, a);
                const float* p = scn.cp[s][e][k];
                const float* q = scn.cp[s][n][k];
                glTexCoord2f(st[k][0], 0.0f);
                glVertex3f(p[0] - p[5], y, p[1] - p[4]);
                glTexCoord2f(st[k][0], 1.0f);
                glVertex3f(q[0] - q[5], y, q[1] - q[4]);
                glTexCoord2f(st[k][1], 1.0f);
                glVertex3f(q[0] + q[5], y, q[1] + q[4]);
                glTexCoord2f(st[k][1], 0.0f);
                glVertex3f(p[0] + p[5], y, p[1] + p[4]);
            }
    }
    glEnd();
}
