// The head-up display's world-fixed lines: the terrain grid ahead, the outlines of the
// runways near it and the approach hoops before each runway end within 6 nm, drawn in
// the 3-D pass over everything (no depth test), one batch of lines.
#include "scene/scene_layers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics2d/draw2d.h"
#include "panel/glass/hud.h"
#include "panel/glass/terrain_window.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

// The batch's vertices and their colours, sent in one draw: the grid alone is tens of
// thousands of lines. Kept between calls so a frame allocates nothing.
std::vector<float> xyz, rgba;
float colour[4];

void green(float g, float a)
{
    float r = 0.0f, b = 0.0f;
    OGL_sim_colour_effects(r, g, b, a);   // as a light: no panel dimming
    colour[0] = r, colour[1] = g, colour[2] = b, colour[3] = a;
}
void vtx(float x, float y, float z)
{
    xyz.insert(xyz.end(), {x, y, z});
    rgba.insert(rgba.end(), colour, colour + 4);
}
void vtx(const float* p) { vtx(p[0], p[1], p[2]); }

// Whole metres toward zero, a non-number 0 and far values held inside int.
int whole(double v) { return v == v ? (int)std::clamp(v, -1e9, 1e9) : 0; }

void hoops(const vec_rwy_pol_struct& sec, float hdg, float g1)
{
    float C[3];
    for (int k = 0; k < 3; k++) C[k] = 0.5f * (sec.xyz[0][k] + sec.xyz[1][k]);
    const float ex = C[0] - ren.view_xyz[0], ez = C[2] - ren.view_xyz[2];
    if (!(std::sqrt(ex * ex + ez * ez) < 6.0f * con.nmtomtrs)) return;
    const float s = std::sin(hdg * con.degtorad), c = std::cos(hdg * con.degtorad);
    for (float d = 0.1f * con.nmtomtrs; d <= 3.0f * con.nmtomtrs; d += 0.2f * con.nmtomtrs) {
        const float a = 0.01f * d > 10.0f ? 0.01f * d : 10.0f;
        const float wx = 2.0f * a * c, wz = 2.0f * a * s;
        const float px = C[0] - d * s, py = C[1] + 0.05f * d, pz = C[2] + d * c;
        green(g1, interp(0.0f, 0.5f, 3.0f, 0.0f, d * con.mtrstonm));
        vtx(px - wx, py + a, pz - wz); vtx(px - wx, py - a, pz - wz);
        vtx(px + wx, py + a, pz + wz); vtx(px + wx, py - a, pz + wz);
        vtx(px - wx, py - a, pz - wz); vtx(px + wx, py - a, pz + wz);
    }
}

void runways(float x1, float z1, float x2, float z2, float g0, float g1)
{
    for (int l = 0; l <= apt_lcl_max && l < (int)REGION_APTS; l++) {
        const int a = HUD_airport_of(l);
        if (a < 0) continue;
        for (const vec_rwy_struct& r : vec_apt[a].rwy) {
            const vec_rwy_pol_struct* hi = nullptr;
            const vec_rwy_pol_struct* lo = HUD_runway_near(r, x1, z1, x2, z2, &hi);
            if (!lo) continue;
            green(g0, 1.0f);
            vtx(hi->xyz[0]); vtx(hi->xyz[1]);
            vtx(hi->xyz[1]); vtx(lo->xyz[1]);
            vtx(lo->xyz[1]); vtx(lo->xyz[0]);
            vtx(lo->xyz[0]); vtx(hi->xyz[0]);
            const float psi = HUD_runway_psi(r);
            hoops(*lo, psi, g1);
            hoops(*hi, psi + 180.0f, g1);
        }
    }
}

}  // namespace

void HUD_HOOPS_plot()
{
    const float g0 = ren.hud_brt, g1 = 0.75f * ren.hud_brt, g2 = 0.5f * ren.hud_brt, g3 = 0.25f * ren.hud_brt;
    const flt_struct& f = flt[0];
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    HUD_view_dims(ren.ic_plot, ren.jc_plot, whole(f.dob_x), whole(f.dob_z), &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2,
                  f.psi, 10.0f * con.nmtomtrs);
    const bool clip = ren.view_type_act == 1500;
    if (clip) {
        float cx, cy;
        HUD_centre(&cx, &cy);
        const float hx = veh[0].HUD_del_x, hy = veh[0].HUD_del_y;
        // the HUD rectangle in panel units from the window's own origin, whatever the
        // last 2-D drawing left in the slot origin and scale
        const float wx = mnw.win_x, wy = mnw.win_y;
        mnw.win_x = mnw.win_y = 0.0f;
        OGL_scissors(cx - hx, cy - hy, 2.0f * hx, 2.0f * hy);
        mnw.win_x = wx;
        mnw.win_y = wy;
    }
    OGL_setstate(1, 0, 3, 5, 9, 11);
    xyz.clear();
    rgba.clear();
    for (int i = i1; i < i2; i++)
        for (int j = j1; j < j2; j++) {
            const bool close = std::abs(i - ren.ic_plot) < 20 && std::abs(j - ren.jc_plot) < 20;
            green(close ? g2 : g3, 0.5f);
            vtx(planexyz[i][j]); vtx(planexyz[i][j + 1]);
            vtx(planexyz[i][j]); vtx(planexyz[i + 1][j]);
        }
    runways(x1, z1, x2, z2, g0, g1);
    if (!xyz.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, xyz.data());
        glColorPointer(4, GL_FLOAT, 0, rgba.data());
        glDrawArrays(GL_LINES, 0, (GLsizei)(xyz.size() / 3));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glColor4fv(colour);   // the current colour as the last line left it
    }
    if (clip) OGL_scissors_end();
}
