// The head-up display elements. The overlay calls HUD_reg_plot for the frames first, then
// for the elements, in every dome render of the HUD views; only the frame step moves
// the deploy ratio, so the slot and render counts never change how fast it deploys.
#include "panel/glass/hud.h"

#include <GL/gl.h>

#include <cmath>

#include "graphics2d/draw2d.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "panel/glass/glass_hsi.h"
#include "render/view.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/window.h"

namespace {

float deploy_rat;

int tex_of(int layer) { return PAN_layer_tex(layer, ins_index); }
float vis_x(int layer) { return ren.tex_dx_vis[tex_of(layer)]; }
float vis_y(int layer) { return ren.tex_dy_vis[tex_of(layer)]; }

float finite_or0(float v) { return std::isfinite(v) ? v : 0.0f; }

bool hud_view(int v) { return (v >= 1500 && v <= 1513) || v == 1520; }

void layer_frame(int layer, int frame, float frames, float x = 0.0f, float y = 0.0f)
{
    plot_ins_overlay(x, y, 0.0f, frame, frames, 1, 0, layer);
}

void turned(int layer, int frame, float frames, float x, float y, float ang)
{
    plot_ins_overlay(x, y, ang, frame, frames, 1, 1, layer);
}

// The deviations of the selected source: NAV 1, NAV 2 or the GPS receiver.
struct source {
    int radio;
    bool lateral, vertical;
};
source hsi_source()
{
    const int r = HSI_nav_source();
    return {r, r == 4 || nav.type[r] != 0, r != 4 && nav.type[r] == 4};
}

void frame_553()
{
    const int tex = tex_of(1);
    PAN_state_and_bind(tex, 0);   // entry 0: the panel lighting dims the glass, unlike the symbols
    const float w = ren.tex_dx_vis[tex], h = ren.tex_dy_vis[tex];
    const float tw = ren.tex_dx_tot[tex], th = ren.tex_dy_tot[tex];
    const float s2 = tw > 0.0f ? w / tw : 0.0f, t2 = th > 0.0f ? h / th : 0.0f;
    const float x1 = mnw.win_x - w * 0.5f * ins_size, x2 = mnw.win_x + w * 0.5f * ins_size;
    const float top = mnw.win_y + h * 0.5f * ins_size, bot = mnw.win_y + (0.5f - deploy_rat) * h * ins_size;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(x1, bot);
    glTexCoord2f(0.0f, t2);   glVertex2f(x1, top);
    glTexCoord2f(s2, t2);     glVertex2f(x2, top);
    glTexCoord2f(s2, 0.0f);   glVertex2f(x2, bot);
    glEnd();
}

void heading_marks(float phi, float psi_v, float the_v)
{
    const float s = std::sin(phi * con.degtorad), c = std::cos(phi * con.degtorad);
    const float Y = HUD_offset(-the_v) + 5.0f;
    for (float h = 5.0f; h <= 360.1f; h += 5.0f) {
        const float rel = fltwrap(h - psi_v, -180.0f, 180.0f);
        const float X = 0.5f * HUD_offset(rel);
        glPushMatrix();
        glTranslatef((X * c - Y * s) * ins_size + mnw.win_x, (X * s + Y * c) * ins_size + mnw.win_y, 0.0f);
        glRotatef(phi, 0.0f, 0.0f, 1.0f);
        // the label's start given from the slot origin so that it lands at the mark
        const float size = ins_size > 0.0f ? ins_size : 1.0f;
        if ((int)h % 10 == 0) NUM_plot_number(-3.0f - mnw.win_x / size, -mnw.win_y / size, h / 10.0f, 2, 0, 0);
        PAN_state_and_bind(tex_of(4), 44);
        glBegin(GL_QUADS);
        NUM_plot_dig_INLOOP((float)intround(-1.0f * ins_size), 0.0f, NUM_tick, 0, tex_of(4));
        glEnd();
        glPopMatrix();
    }
}

void horizon_554()
{
    if (flt[0].fail_stat[2] == 6) {
        layer_frame(2, 8, 9);
        return;
    }
    const flt_struct& f = flt[0];
    const float phi = finite_or0(f.phi_ind[1]), the = finite_or0(f.the_ind[1]), psi = finite_or0(f.psi_ind_mag[1]);
    const float L = finite_or0(mnw.look_down_deg_act);
    const float sp = std::sin(phi * con.degtorad), cp = std::cos(phi * con.degtorad);
    const float the_v = the + L * cp, psi_v = psi + L * sp;
    const float sigma = veh[0].stall_warn_aoa - f.alpha * fltlim(f.AV_msc, 0.0f, 1.0f) - L;
    const float vx = f.vx_acf_axis, vy = f.vy_acf_axis, vz = f.vz_acf_axis;
    const float wF = std::fmax(1.0f - vz, 0.0f), wB = std::fmax(vz - 1.0f, 0.0f);
    const float r2d = con.radtodeg;

    const float cx = (float)(int)(vis_x(3) * 0.5f), cy = (float)(int)(vis_y(3) * 0.5f);
    OGL_scissors(-cx * ins_size, -cy * ins_size, 2.0f * cx * ins_size, 2.0f * cy * ins_size);
    for (int i = 0; i < 25; i++) {
        const float a = HUD_offset(60.0f - 5.0f * i - the_v);
        turned(1, i, 25, -a * sp, a * cp, 90.0f - phi);
    }
    heading_marks(phi, psi_v, the_v);
    layer_frame(3, 0, 1);

    turned(2, 0, 9, 0.0f, HUD_offset(-L), 90.0f);
    turned(2, 1, 9, HUD_offset(std::atan2(vx, wF) * r2d), HUD_offset(std::atan2(vy, wF) * r2d - L), 90.0f);
    turned(2, 2, 9, -HUD_offset(std::atan2(vx, wB) * r2d), HUD_offset(std::atan2(-vy, wB) * r2d - L), 90.0f);
    const source src = hsi_source();
    if (src.lateral) turned(2, 3, 9, 10.0f * finite_or0(nav.hdef_dot[src.radio]), 0.0f, 0.0f);
    if (src.vertical) turned(2, 4, 9, 0.0f, -10.0f * finite_or0(nav.vdef_dot[src.radio]), 90.0f);
    const float rx = cus_dat_1[554], ry = cus_dat_2[554];
    turned(2, 5, 9, rx, ry, -phi);
    const float slip = HUD_offset(finite_or0(f.slip_ind_deg));
    turned(2, 6, 9, rx - slip * cp, ry - slip * sp, -phi);
    const float st = HUD_offset(finite_or0(sigma));
    turned(2, 7, 9, -st * sp, st * cp, 90.0f - phi);
    OGL_scissors_end();
}

// Speed (555) or altitude (556): the clear tape, then the drum in its band.
void tape(bool speed)
{
    layer_frame(3, 0, 1);
    const float val = speed ? flt[0].v_ind_kts * (veh[0].asi_is_kts ? 1.0f : con.nm_to_sm) : flt[0].h_ind_ft;
    const int s = speed ? 13 : 12;
    plot_clear_tape(speed ? -7.0f : -12.0f, speed ? 5.0f : -19.0f, 0.0f, ren.tex_dx_tot[tex_of(3)], val, speed ? 4 : 6,
                    sma_tic_scroll[s], big_tic_scroll[s], num_mod_scroll[s], scale_scroll[s], speed ? 1 : 2);
    const float b = vis_y(1) / 28.0f;
    OGL_scissors(-1024.0f * ins_size, -b * ins_size, 2048.0f * ins_size, 2.0f * b * ins_size);
    if (speed) plot_solid_0_10_vert(24.0f, 0.0f, val, 3, -1, -1, 1);
    else plot_solid_0_10_vert(-40.0f, 0.0f, val * 0.1f, 4, -1, -1, 1);
    OGL_scissors_end();
}

void deviation_scale(bool lateral)
{
    const source src = hsi_source();
    if (lateral ? !src.lateral : !src.vertical) return;
    layer_frame(1, 0, 1);
    if (lateral) turned(2, 0, 1, finite_or0(nav.hdef_dot[src.radio]) * vis_x(1) * 0.52f / 2.5f, 0.0f, 0.0f);
    else turned(2, 0, 1, 0.0f, -finite_or0(nav.vdef_dot[src.radio]) * vis_y(1) * 0.52f / 2.5f, 0.0f);
}

void readout(int type)
{
    layer_frame(1, type == 564 && con.metric_press ? 1 : 0, type == 564 ? 2 : 1);
    const flt_struct& f = flt[0];
    switch (type) {
    case 562: NUM_plot_number(-10, -4, std::sqrt(f.vx * f.vx + f.vz * f.vz) * con.msctokts, 4, 0, 0); break;
    case 563: NUM_plot_number(-20, 1, f.Mach, 5, 3, 0); break;
    case 564:
        NUM_plot_number(-16, -1, nav.baro_setting_HG * (con.metric_press ? con.hg_tomil : 100.0f), 4, 0, 0);
        break;
    case 565: {
        const float ft = f.y_agl_mtr * con.mtrstoft;
        if (ft < 2500.0f) NUM_plot_number(-16, 0, ft, 4, 0, 0);
        break;
    }
    case 566: NUM_plot_number(-14, -1, f.vvi_ind_fpm, 4, 0, 0); break;
    case 567:
        NUM_plot_number(-5, -8, atm.wind_spd_msc * con.msctokts, 2, 0, 0);
        turned(2, 0, 1, 0.0f, 8.0f,
               finite_or0((atm.wind_dir_true - f.psi) * fltlim(f.AV_msc, 0.0f, 1.0f)));
        break;
    default: NUM_plot_number(-12, -4, nav.radalt_bug_ft, 4, 0, 0); break;   // 568
    }
}

void source_annunciator()
{
    int frame;
    switch (nav.HSIsel) {
    case 0: frame = nav.type[0] == 4 ? 2 : 0; break;
    case 1: frame = nav.type[1] == 4 ? 3 : 1; break;
    case 2: frame = 4; break;
    default: return;
    }
    layer_frame(1, frame, 5);
}

void element(int type)
{
    switch (type) {
    case 553: frame_553(); break;
    case 554: horizon_554(); break;
    case 555: tape(true); break;
    case 556: tape(false); break;
    case 557: case 558: update_glass_HSI(); break;
    case 559: deviation_scale(true); break;
    case 560: deviation_scale(false); break;
    case 561: update_glass_ASI_trend(); break;
    case 562: case 563: case 564: case 565: case 566: case 567: case 568: readout(type); break;
    case 569: if (nav.OM_lit) layer_frame(1, 0, 1); break;
    case 570: if (nav.MM_lit) layer_frame(1, 0, 1); break;
    case 571: if (nav.IM_lit) layer_frame(1, 0, 1); break;
    case 572: source_annunciator(); break;
    default: MACIBM_alert(0, "Bad HUD element type!", "", "p_HUD", "", ALERT_FATAL);
    }
}

}  // namespace

void HUD_update_per_frame()
{
    const float dt = mnw.prd_FM;
    if (!(dt > 0.0f)) return;
    const float k = std::fmin(dt, 1.0f), target = set.HUD_on ? 1.0f : 0.0f;
    deploy_rat = k * target + (1.0f - k) * deploy_rat;
}

float HUD_deploy_ratio() { return deploy_rat; }

void HUD_restart(float ratio) { deploy_rat = fltlim(ratio, 0.0f, 1.0f); }

void HUD_centre(float* cx, float* cy)
{
    if (hud_view(ren.view_type_act)) {
        *cx = veh[0].HUD_ctr_x;
        *cy = veh[0].HUD_ctr_y[return_cockpit_array()] - mnw.look_up;
    } else {
        *cx = 512.0f;
        *cy = mnw.xy_scale > 0.0f ? (float)mnw.y_res_now * 0.5f / mnw.xy_scale : 384.0f;
    }
}

float HUD_offset(float a_deg)
{
    if (!std::isfinite(a_deg)) return 0.0f;
    const float zoom = ren.zoom_act >= 1.0f ? std::fmin(ren.zoom_act, 5000.0f) : 1.0f;   // NaN too
    const float a = fltlim(a_deg, -89.0f, 89.0f) * con.degtorad;
    return std::tan(a) * (512.0f + mnw.x_off) * 90.0f * zoom / VIEW_held_fov();
}

void HUD_reg_plot(int n)
{
    if (n < 0 || n >= 300) return;
    const int v = ren.view_type_act;
    const bool frame_vis = v == 1500;
    const bool elements_vis =
        v == 1524 || (v == 1500 && deploy_rat > 0.999f && set.avionics && tot_volt_avail() > 0.1f && set.HUD_on);
    ins_index = n;
    ins_type = veh[0].ins_type[n];
    ins_size = veh[0].ins_size[n];
    float cx, cy;
    HUD_centre(&cx, &cy);
    mnw.win_x = veh[0].ins_x[n] + cx - veh[0].HUD_ctr_x;
    mnw.win_y = veh[0].ins_y[n] + cy - veh[0].HUD_ctr_y[return_cockpit_array()];
    if (ins_type == 553 ? !frame_vis : !elements_vis) return;
    const int was_acting = pan_acting;
    pan_acting = 0;   // the panel's primitives draw only in a drawing pass
    element(ins_type);
    pan_acting = was_acting;
}
