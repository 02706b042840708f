// The legacy panel's engine-control quadrant and airframe levers: each handle drawn where
// its value stands, dragged by the mouse in the acting pass, and the grab-all strip of a
// family that moves all its levers at once.
#include <cmath>

#include "flightmodel/engine_controls.h"
#include "panel/gauges/levers.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/control_legends.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

float mouse_dy() { return mnw.my - mnw.win_y; }

// A box in window pixels from the slot origin, through the unit box test.
int in_pixel_box(float x1, float y1, float x2, float y2)
{
    const float s = ins_size;
    if (!(s > 0.0f)) return 0;
    return OLD_in_ins_box(x1 / s, y1 / s, x2 / s, y2 / s);
}

using geometry_struct = old_lever_struct;

// The family's strip about its mean panel x: 1 while dragged in it.
int grab_all(const geometry_struct& g)
{
    const float* ctr = econ_family_centre(ins_type);
    if (!ctr) return 0;
    const float c = std::trunc(*ctr);
    if (!(c > 0.0f)) return 0;
    const float s = ins_size;
    const float bx = c - veh[0].ins_x[intlim(ins_index, 0, VEH_PANEL_SLOTS - 1)];   // from this slot's origin
    const int in = in_pixel_box(bx - g.w * s, -g.sdim + g.yos - 10.0f * s, bx + g.w * s, g.sdim + g.yos + 10.0f * s);
    if (!in) return 0;
    mnw.cursor_type = 11;
    return pan_acting && mnw.now_dragging;
}

void throttle(int en, const geometry_struct& g, int graball)
{
    flt_struct& f = flt[0];
    const float s = ins_size, lo = -g.sdim + g.yos, hi = g.sdim + g.yos;
    const int old_mode = f.CONT_prop_mode[en];
    int in = in_pixel_box(-g.w * s, lo - 10.0f * s, g.w * s, hi + 10.0f * s);
    if (in) mnw.cursor_type = 11;
    const int dragging = (in && pan_acting && mnw.now_dragging) || graball;
    const float mouse_ratio = g.sdim == 0.0f ? 0.5f : fltlim((mouse_dy() - lo) / (2.0f * g.sdim), 0.0f, 1.0f);
    float handle_ratio = set_thro_prop(mouse_ratio, en, dragging);
    if (old_mode == 1 && f.CONT_prop_mode[en] != 1 && !mnw.delay_dragging) {
        // a quick drag stops at forward idle: only a held one crosses into beta or reverse
        f.CONT_prop_mode[en] = 1;
        f.CONT_thro_ref[en] = 0.0f;
        handle_ratio = set_thro_prop(0.0f, en, 0);
    }
    OLD_plot_INS_handle(0, fltlim(lo + handle_ratio * 2.0f * g.sdim, lo, hi), 0);
    if (!pan_acting) return;
    const int n = intlim(veh[0].num_engines, 0, VEH_ENGINES);
    if (veh[0].vect_EQ)
        for (int e = 0; e < n; e++) f.CONT_thro_ref[e] = f.CONT_thro_ref[en];
    if (graball)
        for (int e = 0; e < n; e++) f.CONT_prop_mode[e] = f.CONT_prop_mode[en];
}

// The sweep, vector and incidence levers show where the mechanism stands beside the request.
void position_indicator(int type, const geometry_struct& g)
{
    const float r = type == 59 ? flt[0].vect_rat : flt[0].swdi_rat;
    float top, bot;
    OLD_lever_travel(type, g, &top, &bot);
    OLD_plot_INS_handle(type == 458 ? 11.0f : 19.0f, top + r * (bot - top), 1);
}

void speed_brake_detents()
{
    if (!pan_acting) return;
    float& r = flt[0].sbrk_rqst;
    if (veh[0].num_engines > 0) {   // armed, retracted, half and full; halves away from zero
        const float q = r / 0.5f;
        r = std::trunc(q + (q < 0.0f ? -0.5f : 0.5f)) * 0.5f;
    }
    r = fltlim(r, veh[0].sbrk_on_td_EQ ? -0.5f : 0.0f, 1.0f);
}

}  // namespace

int OLD_plot_econ(float top_setting, float bot_setting, float* val, float top_trav, float bot_trav, float w, int graball)
{
    const float lo_set = fltmin2(top_setting, bot_setting), hi_set = fltmax2(top_setting, bot_setting);
    if (pan_acting && std::isnan(*val)) *val = lo_set;
    const float t_lo = fltmin2(top_trav, bot_trav), t_hi = fltmax2(top_trav, bot_trav);
    float y = (top_trav + bot_trav) * 0.5f;
    if (top_setting != bot_setting)
        y = fltlim(top_trav + (*val - top_setting) * (bot_trav - top_trav) / (bot_setting - top_setting), t_lo, t_hi);
    OLD_plot_INS_handle(0, y, 0);

    const float s = ins_size;
    const int in = in_pixel_box(-w * s, bot_trav - 10.0f * s, w * s, top_trav + 10.0f * s);
    if (in) mnw.cursor_type = ins_type >= 47 && ins_type <= 64 ? 11 : 10;
    if (!((in && pan_acting && mnw.now_dragging) || graball)) return 0;
    if (top_trav == bot_trav) *val = (top_setting + bot_setting) * 0.5f;
    else *val = fltlim(top_setting + (mouse_dy() - top_trav) * (bot_setting - top_setting) / (bot_trav - top_trav),
                       lo_set, hi_set);
    return 1;
}

void OLD_update_econs(int en, int ins_dely)
{
    const int type = ins_type;
    const bool per_engine = type >= 47 && type <= 55;
    if (!(per_engine || (type >= 56 && type <= 61) || type == 458)) return;
    if (per_engine && (en < 0 || en >= VEH_ENGINES)) return;
    const geometry_struct g = OLD_lever_geometry(type, ins_dely, ins_size);
    if (type == 58 || type == 59 || type == 458) position_indicator(type, g);
    const int graball = per_engine ? grab_all(g) : 0;

    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float top, bot;
    OLD_lever_travel(type, g, &top, &bot);
    const float w = g.w;
    switch (type) {
    case 47: case 48: throttle(en, g, graball); break;
    case 49: case 50: OLD_plot_econ(v.RSC_redline_PROP, v.RSC_mingreen_PROP, &f.CONT_prop_rsc[en], top, bot, w, graball); break;
    case 51: case 52: OLD_plot_econ(1, 0, &f.CONT_mixt[en], top, bot, w, graball); break;
    case 53: case 54: OLD_plot_econ(0, 1, &f.CONT_heat[en], top, bot, w, graball); break;
    case 55: OLD_plot_econ(0, 1, &f.CONT_cowl[en], top, bot, w, graball); break;
    case 56: case 57:
        OLD_plot_econ(-0.5f, 1, &f.sbrk_rqst, top, bot, w, 0);
        speed_brake_detents();
        break;
    case 58: case 458: OLD_plot_econ(0, 1, &f.swdi_rqst, top, bot, w, 0); break;
    case 59: OLD_plot_econ(0, 1, &f.vect_rqst, top, bot, w, 0); break;
    case 60: {   // one handle for every rotor, each set to the same share of its own pitch range
        const int n = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
        for (int i = 0; i < n; i++)
            if (v.prop_type[i] == 3) OLD_plot_econ(v.min_pitch[i], v.max_pitch[i], &f.POINT_pitch_deg_ref[i], top, bot, w, 0);
        break;
    }
    case 61: OLD_plot_econ(1, 0, &f.disp_rat, top, bot, w, 0); break;
    default: break;
    }
}
