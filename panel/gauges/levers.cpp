#include "panel/gauges/levers.h"

#include <cmath>

#include "aircraft/acf_parts.h"
#include "flightmodel/engine_controls.h"
#include "graphics2d/draw2d.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

float slot_scale() { return ins_size > 0.0f ? ins_size : 1.0f; }

// The mouse height from the slot origin in instrument pixels, y up.
float mouse_dy() { return (mnw.my - mnw.win_y) / slot_scale(); }

// The mouse moves levers in the acting pass only; the drawing passes show the result.
bool held() { return pan_acting && mnw.now_dragging; }

int engines() { return intlim(veh[0].num_engines, 0, VEH_ENGINES); }

// The stem of a lever: the middle texel row of stem frame c, stretched from y_from to y_to.
void draw_stem(float x, float y_from, float y_to, int c, float num_hans)
{
    if (pan_acting) return;
    const int tex = PAN_layer_tex(1, ins_index);
    const float fw = ren.tex_dx_vis[tex] / num_hans, hw = fw * 0.5f;
    const float tot_x = ren.tex_dx_tot[tex], tot_y = ren.tex_dy_tot[tex];
    const float s1 = tot_x > 0.0f ? (float)c * fw / tot_x : 0.0f, s2 = tot_x > 0.0f ? ((float)c + 1.0f) * fw / tot_x : 0.0f;
    const float t = tot_y > 0.0f ? (std::floor(ren.tex_dy_vis[tex] * 0.5f) + 0.5f) / tot_y : 0.0f;
    const float s = ins_size, lo = fltmin2(y_from, y_to), hi = fltmax2(y_from, y_to);
    OGL_2dquad(tex, 0, 1.0f, (x - hw) * s, lo * s, s1, t, (x - hw) * s, hi * s, s1, t, (x + hw) * s, hi * s, s2, t,
               (x + hw) * s, lo * s, s2, t, 1, 5);
}

// The band over every lever of the pair: held in it, all of them follow the mouse.
int grab_all_band(float y1, float y2)
{
    const float* ctr = econ_family_centre(ins_type);
    if (!ctr) return 0;
    const float cx = truncf(*ctr);
    if (!(cx > 0.0f)) return 0;
    // the band's centre from this slot's origin, in instrument pixels
    const float bx = (cx - veh[0].ins_x[intlim(ins_index, 0, VEH_PANEL_SLOTS - 1)]) / slot_scale();
    const int in = in_ins_box(bx - 15.0f, fltmin2(y1, y2) - 10.0f, bx + 15.0f, fltmax2(y1, y2) + 10.0f);
    if (in) mnw.cursor_type = 11;
    return in && held();
}

void throttle(int en, float y1, float y2, int graball)
{
    flt_struct& f = flt[0];
    const int old_mode = f.CONT_prop_mode[en];
    const int in = in_ins_box(-15.0f, fltmin2(y1, y2), 15.0f, fltmax2(y1, y2));
    if (in) mnw.cursor_type = 11;
    const int dragging = in && held();
    const float mouse_ratio = y1 == y2 ? 0.5f : fltlim((mouse_dy() - y1) / (y2 - y1), 0.0f, 1.0f);
    float handle_ratio = set_thro_prop(mouse_ratio, en, dragging || graball);
    if (old_mode == 1 && f.CONT_prop_mode[en] != 1 && !mnw.delay_dragging) {
        // a click stops at forward idle: only a lever held past the delay crosses the detent
        f.CONT_prop_mode[en] = 1;
        f.CONT_thro_ref[en] = 0.0f;
        handle_ratio = set_thro_prop(0.0f, en, 0);
    }
    const int n = engines();
    if (veh[0].vect_EQ)
        for (int e = 0; e < n; e++) f.CONT_thro_ref[e] = f.CONT_thro_ref[en];
    if (graball)
        for (int e = 0; e < n; e++) f.CONT_prop_mode[e] = f.CONT_prop_mode[en];
    if (ins_type == 47) {
        plot_eng_slider(0.0f, 1.0f, 0.0f, y2, y1, 0.0f, 0, &handle_ratio, 0, 1.0f);
    } else {
        const int han = n > 1 && en == 0 ? 0 : n > 1 && en == n - 1 ? 2 : 1;
        plot_eng_slider(0.0f, 1.0f, 0.0f, y2, y1, 0.0f, 0, &handle_ratio, han, 6.0f);
    }
}

}  // namespace

float* econ_family_centre(int type)
{
    switch (type) {
    case 47: case 48: return &set.thro_x_ctr;
    case 49: case 50: return &set.prop_x_ctr;
    case 51: case 52: return &set.mixt_x_ctr;
    case 53: case 54: return &set.heat_x_ctr;
    case 55: return &set.cowl_x_ctr;
    default: return nullptr;
    }
}

void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav, float semi_width,
                     int grab_all, float* val, int han, float num_hans)
{
    const float t_lo = fltmin2(top_trav, bot_trav), t_hi = fltmax2(top_trav, bot_trav);
    const float v_lo = fltmin2(top_sett, bot_sett), v_hi = fltmax2(top_sett, bot_sett);
    int in = 0;
    if (semi_width > 0.0f) {
        in = in_ins_box(-semi_width, t_lo - 10.0f, semi_width, t_hi + 10.0f);
        if (in) mnw.cursor_type = 11;
    }
    if ((in && held()) || (grab_all && pan_acting)) {
        if (top_trav == bot_trav) *val = (top_sett + bot_sett) * 0.5f;
        else *val = fltlim(top_sett + (mouse_dy() - top_trav) * (bot_sett - top_sett) / (bot_trav - top_trav), v_lo, v_hi);
    }
    float y_han;
    if (top_sett == bot_sett || !std::isfinite(*val)) y_han = (top_trav + bot_trav) * 0.5f;
    else y_han = fltlim(top_trav + (*val - top_sett) * (bot_trav - top_trav) / (bot_sett - top_sett), t_lo, t_hi);
    if (pan_acting) return;
    if (num_hans > 1.0f) {
        const float mid = (top_trav + bot_trav) * 0.5f;
        draw_stem(x, (mid + y_han) * 0.5f, y_han, num_hans == 6.0f ? han + 3 : han + 1, num_hans);
    }
    plot_ins_overlay(x, y_han, 0.0f, han, num_hans, 0, 1, 1);
}

void update_econs(int en)
{
    en = intlim(en, 0, VEH_ENGINES - 1);
    const int type = ins_type;
    if (type < 0 || type >= 587) return;
    const float y1 = cus_dat_1[type], y2 = cus_dat_2[type], y3 = cus_dat_3[type], y4 = cus_dat_4[type];
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    if (type == 59) {
        NUM_plot_number(-22.0f, y4, v.vect_min_disc, 3, 0, 0);
        NUM_plot_number(-22.0f, y3, v.vect_max_disc, 3, 0, 0);
    }
    if (type == 58) plot_ins_overlay(19.0f, y4 + f.swdi_rat * (y3 - y4), 0.0f, 2, 3.0f, 0, 0, 1);
    if (type == 59) plot_ins_overlay(19.0f, y4 + f.vect_rat * (y3 - y4), 0.0f, 2, 3.0f, 0, 0, 1);
    if (type == 458) plot_ins_overlay(11.0f, y4 + f.swdi_rat * (y3 - y4), 0.0f, 2, 3.0f, 0, 0, 1);

    const int graball = grab_all_band(y1, y2);
    switch (type) {
    case 47: case 48: throttle(en, y1, y2, graball); break;
    case 49: case 50:
        plot_eng_slider(0, v.RSC_redline_PROP, v.RSC_mingreen_PROP, y2, y1, 15, graball, &f.CONT_prop_rsc[en], 0,
                        type == 49 ? 1.0f : 2.0f);
        break;
    case 51: case 52: plot_eng_slider(0, 1, 0, y2, y1, 15, graball, &f.CONT_mixt[en], 0, type == 51 ? 1.0f : 2.0f); break;
    case 53: case 54: plot_eng_slider(0, 0, 1, y2, y1, 15, graball, &f.CONT_heat[en], 0, type == 53 ? 1.0f : 2.0f); break;
    case 55: plot_eng_slider(0, 0, 1, y2, y1, 15, graball, &f.CONT_cowl[en], 0, 2.0f); break;
    case 56: case 57:
        plot_eng_slider(0, -0.5f, 1, y2, y1, 15, 0, &f.sbrk_rqst, 0, 2.0f);
        if (pan_acting) {
            // the speed brakes rest on half steps, armed (-0.5) only where touchdown deploys them
            if (engines() >= 1) f.sbrk_rqst = (float)intround(f.sbrk_rqst / 0.5f) * 0.5f;
            f.sbrk_rqst = fltlim(f.sbrk_rqst, v.sbrk_on_td_EQ ? -0.5f : 0.0f, 1.0f);
        }
        break;
    case 58: plot_eng_slider(-1, 0, 1, y2, y1, 15, 0, &f.swdi_rqst, 0, 3.0f); break;
    case 458: plot_eng_slider(-10, 0, 1, y2, y1, 15, 0, &f.swdi_rqst, 0, 3.0f); break;
    case 59: plot_eng_slider(-1, 0, 1, y2, y1, 15, 0, &f.vect_rqst, 0, 3.0f); break;
    case 60: {
        const int n = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
        for (int i = 0; i < n; i++)
            if (v.prop_type[i] == 3)
                plot_eng_slider(0, v.min_pitch[i], v.max_pitch[i], y2, y1, 15, 0, &f.POINT_pitch_deg_ref[i], 0, 2.0f);
        break;
    }
    case 61: plot_eng_slider(0, 1, 0, y2, y1, 15, 0, &f.disp_rat, 0, 2.0f); break;
    default: break;
    }
}

void update_flaps()
{
    const int type = ins_type;
    if (type < 0 || type >= 587) return;
    const float y1 = cus_dat_1[type], y2 = cus_dat_2[type];
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    switch (type) {
    case 65: plot_ins_overlay(0.0f, y2 + f.flap_rat * (y1 - y2), 0.0f, 0, 1.0f, 0, 0, 1); break;
    case 453: {
        float lo_val = 0.0f, hi_val = 1.0f, lo_ang = y1, hi_ang = y2;
        if (v.cus_rnd_use[22]) {
            lo_val = v.cus_rnd_lo_val[22];
            hi_val = v.cus_rnd_hi_val[22];
            lo_ang = v.cus_rnd_lo_ang[22];
            hi_ang = v.cus_rnd_hi_ang[22];
        }
        const float ang = lo_val == hi_val ? (lo_ang + hi_ang) * 0.5f
                                           : interp(lo_val, lo_ang, hi_val, hi_ang, f.flap_rat);
        plot_ins_overlay(0.0f, 0.0f, ang, 0, 1.0f, 0, 1, 1);
        break;
    }
    case 62: case 63: case 64: {
        plot_eng_slider(0, 0, 1, y2, y1, 15, 0, &f.flap_rqst, 0, 2.0f);
        if (!pan_acting) break;
        const int last = flap_full_detent(v);
        const float dn0 = v.flap_dn[0], span = v.flap_dn[last] - dn0;
        float best = f.flap_rqst, dist = 9.9f;
        for (int i = 0; i <= last; i++) {
            const float pos = span == 0.0f ? 0.5f : (v.flap_dn[i] - dn0) / span;
            const float d = std::fabs(pos - f.flap_rqst);
            if (d < dist) {
                dist = d;
                best = pos;
            }
        }
        f.flap_rqst = best;
        break;
    }
    default: break;
    }
}
