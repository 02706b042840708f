// The legacy highway display's head-up symbology: the flat tapes and marks over its
// rectangle, and in its 3-D view the runway outlines and approach hoops.
#include "panel/legacy/legacy.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/terrain_window.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

constexpr int WHITE = 45, HOOP_GREY = 51, FONT = 109;

// Whole metres toward zero, a non-number 0 and far values held inside int.
int whole(double v) { return v == v ? static_cast<int>(std::clamp(v, -1e9, 1e9)) : 0; }

void vtx(const float* p) { glVertex3fv(p); }

// Gates open at the top along a 5 % path before one runway end, fading with distance.
void hoops(const vec_rwy_pol_struct& sec, float hdg)
{
    // Emits bare line vertices, so the caller must already have glBegin(GL_LINES) open. C is the
    // midpoint of the section's first two corners, and the path is measured back from it.
    float C[3];
    for (int k = 0; k < 3; k++) C[k] = 0.5f * (sec.xyz[0][k] + sec.xyz[1][k]);
    const float ex = C[0] - ren.view_xyz[0], ez = C[2] - ren.view_xyz[2];
    // Horizontal distance only. The negated test also turns away a distance that is not a number.
    if (!(std::sqrt(ex * ex + ez * ez) <= 6.0f * con.nmtomtrs)) return;
    const float sn = std::sin(hdg * con.degtorad), cs = std::cos(hdg * con.degtorad);
    // The loop needs a step of at least 1 m: whole() cuts the fraction off, so a smaller step
    // could leave d where it was and never end.
    const float step = 0.2f * con.nmtomtrs, last = 3.0f * con.nmtomtrs;
    // whole metres, so the hoops stand at 185, 555, 925 ... m
    for (float d = static_cast<float>(whole(0.1f * con.nmtomtrs)); d <= last && step >= 1.0f; d = static_cast<float>(whole(d + step))) {
        // Half the hoop's height: 10 m out to 1000 m, then 1 % of the distance, so 5365 m gives
        // about 54 m. The half width is twice that, laid square to hdg.
        const float s = std::max(10.0f, 0.01f * d);
        const float qx = C[0] - d * sn, qy = C[1] + 0.05f * d, qz = C[2] + d * cs;
        const float wx = 2.0f * s * cs, wz = 2.0f * s * sn;
        // Opacity falls in a straight line from about 0.48 at 0.1 nm through 0.25 at 1.5 nm to
        // nothing at 3 nm, where the loop ends.
        OGL_setcolorINDEX(HOOP_GREY, std::clamp(0.5f - d * con.mtrstonm / 6.0f, 0.0f, 0.5f));
        // Three vertex pairs, for the left post, the right post and the sill.
        glVertex3f(qx - wx, qy + s, qz - wz);
        glVertex3f(qx - wx, qy - s, qz - wz);
        glVertex3f(qx + wx, qy + s, qz + wz);
        glVertex3f(qx + wx, qy - s, qz + wz);
        glVertex3f(qx - wx, qy - s, qz - wz);
        glVertex3f(qx + wx, qy - s, qz + wz);
    }
}

}  // namespace

void OLD_plot_nrml_hud(float x1, float y1, float x2, float y2, int /*is_HITS*/)
{
    if (pan_acting || !(tot_volt_avail() > 0.1f)) return;
    const flt_struct& f = flt[0];
    // h is half the tape height, less 16 pixels at each end. For y from -26 to 154 it is 74, and
    // the scissor height below comes to the same 148.
    const float cx = 0.5f * (x1 + x2), cy = 0.5f * (y1 + y2), h = 0.5f * (y2 - y1) - 16.0f;
    // Hundreds of feet, so 5500 ft reads 55 on both the tape and the number.
    const float alt = f.h_ind_ft * 0.01f;
    OLD_plot_clear_tape(WHITE, -1, x1 + 1, x1 + 23, cy, h, -999, f.v_ind_kts, 5, 10, 2, 1, 1, FONT);
    OLD_plot_clear_tape(WHITE, -1, x2 - 19, x2 - 24, cy, h, -999, alt, 1, 5, 10, 1, 2, FONT);
    OLD_OGL_number(WHITE, x1 + 33, cy - 3, f.v_ind_kts, 3, 0, 0, FONT);
    OLD_OGL_number(WHITE, x2 - 57, cy - 3, alt, 4, 0, 0, FONT);
    OGL_scissors(x1 + 27, y1 + 16, (x2 - x1) - 54, (y2 - y1) - 32);
    OLD_OGL_string(WHITE, x1 + 27, cy - 3, "<", 9999, FONT);
    OLD_OGL_string(WHITE, x2 - 33, cy - 3, ">", 9999, FONT);
    OLD_OGL_string(WHITE, cx - 3, cy - 3, "+", 9999, FONT);
    OGL_scissors_end();
}

void OLD_plot_cool_hud(int /*is_HITS*/)
{
    if (pan_acting || !(tot_volt_avail() > 0.1f)) return;
    const flt_struct& f = flt[0];
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    HUD_view_dims(ren.ic_plot, ren.jc_plot, whole(f.dob_x), whole(f.dob_z), &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2,
                  f.psi, 10.0f * con.nmtomtrs);
    OGL_setstate(1, 0, 3, 5, 9, 11);
    // One batch holds each outline and hoop, so up to glEnd nothing may bind a texture or start
    // another batch; colour changes are allowed.
    glBegin(GL_LINES);
    for (int l = 0; l <= apt_lcl_max && l < static_cast<int>(REGION_APTS); l++) {
        const int a = HUD_airport_of(l);
        if (a < 0) continue;
        for (const vec_rwy_struct& r : vec_apt[a].rwy) {
            const vec_rwy_pol_struct* hi = nullptr;
            const vec_rwy_pol_struct* lo = HUD_runway_near(r, x1, z1, x2, z2, &hi);
            if (!lo) continue;
            OGL_setcolorINDEX(WHITE, 1.0f);
            // Four edges as separate pairs, going round hi's two corners and back along lo's.
            vtx(hi->xyz[0]), vtx(hi->xyz[1]);
            vtx(hi->xyz[1]), vtx(lo->xyz[1]);
            vtx(lo->xyz[1]), vtx(lo->xyz[0]);
            vtx(lo->xyz[0]), vtx(hi->xyz[0]);
            const float psi = HUD_runway_psi(r);
            hoops(*lo, psi);
            // The far end is approached the other way: a psi of 90 gives hoops flown on 270.
            hoops(*hi, psi + 180.0f);
        }
    }
    glEnd();
}
