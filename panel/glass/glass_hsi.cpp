#include "panel/glass/glass_hsi.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics2d/draw2d.h"
#include "panel/glass/ecam.h"
#include "panel/glass/hud.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

float old_v_ind, accel;
bool trend_seeded;

float vis_x(int layer) { return ren.tex_dx_vis[PAN_layer_tex(layer, ins_index)]; }
float vis_y(int layer) { return ren.tex_dy_vis[PAN_layer_tex(layer, ins_index)]; }

float wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }

}  // namespace

void GLASS_trend_restart() { trend_seeded = false; }

float GLASS_trend_accel() { return accel; }

void GLASS_update_per_frame()
{
    ECAM_update_per_frame();
    HUD_update_per_frame();
    const float v = flt[0].v_ind_kts, dt = mnw.prd_FM;
    // an airspeed that is not a number is no change: the lag keeps what it had
    if (!std::isfinite(v)) return;
    if (!trend_seeded) {
        old_v_ind = v;
        accel = 0.0f;
        trend_seeded = true;
        return;
    }
    if (!(dt > 0.0f)) return;
    const float del_v_ind = (v - old_v_ind) / dt;
    old_v_ind = v;
    const float gate = fltlim(flt[0].V_msc, 0.0f, 1.0f);
    accel = accel * (1.0f - dt) + del_v_ind * gate * dt;
}

void update_glass_ASI_trend()
{
    if (pan_acting) return;
    const float L = fltlim(3.0f * accel, -60.0f, 60.0f), y = L * ins_size;
    if (!(std::fabs(y) > 5.0f)) return;
    plot_ins_overlay(0, 0, 0, 0, 4, 1, 0, 1);
    plot_ins_overlay(0, L, 0, y < -1.0f ? 2 : 3, 4, 1, 0, 1);
    const int tex = PAN_layer_tex(1, ins_index);
    const float tot = ren.tex_dx_tot[tex];
    const float sdx = vis_x(1) / 8.0f * ins_size;
    const float s1 = tot > 0.0f ? 0.25f * vis_x(1) / tot : 0.0f, s2 = tot > 0.0f ? 0.5f * vis_x(1) / tot : 0.0f;
    glDisable(GL_CULL_FACE);   // the winding turns with the sign of the length
    OGL_2dquad(tex, 44, 1.0f, -sdx, 0, s1, 0.49f, -sdx, y, s1, 0.51f, sdx, y, s2, 0.51f, sdx, 0, s2, 0.49f, 1, 5);
    glEnable(GL_CULL_FACE);
}

void update_glass_HSI()
{
    const flt_struct& f = flt[0];
    const float hdg = f.psi_ind_mag[1];
    const float h_path = fltwrap(HSI_track(hdg, f.h_path + env.mag_var, f.V_msc), 0.0f, 360.0f);
    const int w = HSI_nav_source();
    const float hdg_ang = nav.hdg_hold_mag - hdg, crs_ang = h_path - hdg, obs_ang = nav.OBS_mag[w] - hdg;

    if (ins_type == 167 || ins_type == 558) {
        plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 3);
        plot_solid_tape_horz(0, 0, hdg, -1, -1, 1);
        const float sdx = vis_x(3) / 2.0f, pix_per_deg = vis_x(1) / 430.0f;
        const float angs[3] = {crs_ang, hdg_ang, obs_ang};
        for (int k = 0; k < 3; k++) {
            const float x = pix_per_deg * wrap180(angs[k]);
            if (-sdx <= x && x <= sdx) plot_ins_overlay(x, 0, 0, k, 3, 1, 0, 2);
        }
        return;
    }

    const float cdi_def = nav.hdef_dot[w] * (ins_type == 169 ? 12.0f : 10.0f);
    const bool clipped = ins_type == 168 || ins_type == 557;
    if (clipped) {
        const float w3 = vis_x(3) * ins_size, h3 = vis_y(3) * ins_size;
        if (!pan_acting) OGL_scissors(-w3 / 2.0f, -h3 / 2.0f, w3, h3);
        mnw.win_x += cus_dat_1[ins_type] * ins_size;
        mnw.win_y += cus_dat_2[ins_type] * ins_size;
        plot_ins_overlay(0, -cus_dat_2[ins_type], 0, 0, 1, 1, 0, 3);
    }
    plot_ins_overlay(0, 0, -hdg, 0, 1, 1, 1, 1);
    const float dx = cdi_def * cosf(-obs_ang * con.degtorad), dy = cdi_def * sinf(-obs_ang * con.degtorad);
    plot_ins_overlay(0, 0, obs_ang + 90.0f, 2, 9, 1, 1, 2);
    if (nav.ntf[w] == 1) plot_ins_overlay(0, 0, obs_ang, 3, 9, 1, 1, 2);
    if (nav.ntf[w] == 2) plot_ins_overlay(0, 0, obs_ang, 4, 9, 1, 1, 2);
    plot_ins_overlay(0, 0, crs_ang, 7, 9, 1, 1, 2);
    plot_ins_overlay(0, 0, hdg_ang, 8, 9, 1, 1, 2);
    plot_ins_overlay(0, 0, obs_ang, w == 1 ? 5 : 0, 9, 1, 1, 2);
    if (w == 4 || nav.type[w] != 0) plot_ins_overlay(dx, dy, obs_ang, w == 1 ? 6 : 1, 9, 1, 1, 2);
    if (clipped) {
        if (!pan_acting) OGL_scissors_end();
    } else {
        plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 3);
    }
}
