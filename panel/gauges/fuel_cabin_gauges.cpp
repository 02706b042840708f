// Sections: fuel, thermometers, pressurisation, water.
#include "panel/gauges/fuel_cabin_gauges.h"

#include <cmath>

#include "graphics2d/draw2d.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/eng_gauges.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

// Live for the run, one copy for every slot.
int crt_fuel_en = 18;
float crt_fuel_rat;
static int metric_units;   // the digital thermometer: 1 deg C, 0 deg F

static bool bus_powered() { return tot_volt_avail() > 0.1f; }

// ---- fuel ----

static float ratio(float now, float max)
{
    if (!(max > 0.0f)) return 0.0f;   // no capacity: empty rather than a division by it
    return fltlim(now / max, 0.0f, 1.0f);
}

static float tank_capacity(int k) { return veh[0].m_fuel_tot * veh[0].tank_rat[k]; }

void update_fuel(int* fen)
{
    const veh_struct& v = veh[0];
    const int tanks = intlim(v.num_tanks, 0, VEH_TANKS);
    if (*fen < 0) *fen = 0;
    float fuel_max = 1.0f, fuel_now = 0.0f;
    int found = -1;
    if (*fen >= tanks) {
        for (int s = 0; s < 24; s++) {
            const wpn_struct& w = v.wpn[s];
            if (w.type != 23) continue;
            if (++found == *fen - tanks) {
                fuel_max = w.fuel_warhead_mass_max;
                fuel_now = w.free_flyer && w.action_mode ? 0.0f : w.fuel_warhead_mass_now;   // released
                break;
            }
        }
        if (found < 0) *fen = 0;
    }
    if (found < 0) {
        const int k = intlim(*fen, 0, VEH_TANKS - 1);
        fuel_max = tank_capacity(k);
        fuel_now = flt[0].m_fuel[k];
    }
    if (found >= 0) crt_fuel_en = 21;
    else if (*fen <= 2) crt_fuel_en = 18 + *fen;
    crt_fuel_rat = ratio(fuel_now, fuel_max);

    const int type = ins_type;
    if (type == 347) update_mini_eng(0);
    if (type == 350 && bus_powered()) NUM_plot_number(-20, 3, fuel_now * con.kgstolbs, 6, 0, 0);
    if (type == 348) {
        float lo_val = 0, hi_val = 1, lo_ang = -135, hi_ang = 135;
        const int e = crt_fuel_en;
        if (e >= 0 && e < 50 && v.cus_rnd_use[e]) {
            lo_val = v.cus_rnd_lo_val[e], hi_val = v.cus_rnd_hi_val[e];
            lo_ang = v.cus_rnd_lo_ang[e], hi_ang = v.cus_rnd_hi_ang[e];
        }
        plot_ins_overlay(0, 0, dial_lin(lo_val, lo_ang, hi_val, hi_ang, crt_fuel_rat), 0, 1, 0, 1, 2);
    }
    if (type == 349) {
        if (!pan_acting) {
            const int cover = PAN_layer_tex(3, ins_index);
            const float w = ren.tex_dx_vis[cover] * ins_size, h = ren.tex_dy_vis[cover] * ins_size;
            const float x = cus_dat_1[type], y = cus_dat_2[type];
            const float c0 = tank_capacity(0), c1 = tank_capacity(1);
            // empty at the bottom of each side, full at the top
            const float a0 = c0 > 0.0f ? 135.0f - 90.0f * ratio(flt[0].m_fuel[0], c0) : 90.0f;
            const float a1 = c1 > 0.0f ? -135.0f + 90.0f * ratio(flt[0].m_fuel[1], c1) : -90.0f;
            OGL_scissors(-0.5f * w, -0.5f * h, w, h);
            plot_ins_overlay(x, y, a0, 0, 2, 0, 1, 2);
            plot_ins_overlay(-x, y, a1, 1, 2, 0, 1, 2);
            OGL_scissors_end();
            plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
        }
        *fen = *fen + 1;
    }
    *fen = *fen + 1;
}

// ---- thermometers ----

void update_thermo()
{
    const int type = ins_type;
    if (type == 352 || type == 353) {
        update_mini_eng(0);
        return;
    }
    if (type != 351) return;
    // the acting pass takes the click, the drawing passes show the button held
    const bool hit = but_mouse_region(20, -10, 40, 10, pan_acting ? 0 : 1) != 0;
    if (hit && pan_acting) metric_units = !metric_units;
    plot_ins_overlay(30, 0, 0, hit && !pan_acting ? 3 : 2, 4, 0, 0, 1);
    if (!bus_powered()) return;
    const float t = metric_units ? con.lcl_T_cel : (con.lcl_T_cel + 273.15f) * con.dgktodgr - 459.67f;
    NUM_plot_number(-15, 0, t, 3, 0, 0);
    plot_ins_overlay(10, 0, 0, metric_units ? 0 : 1, 4, 1, 0, 1);
}

// ---- pressurisation ----

// One relaxation step of the highest altitude whose standard density still lets the
// cabin hold its setting within the aircraft's pressure differential.
void relax_max_alt()
{
    const float sigma_cabin = find_standard_rho(env.planet, set.cabin_alt_set_ft * con.fttomtrs) / con.sl_r_met;
    const float press_outside = sigma_cabin * 101325.0f - veh[0].max_press_diff;
    const float rho_outside = con.sl_r_met * press_outside / 101325.0f;
    const float rho_found = find_standard_rho(env.planet, set.max_allowable_alt_ft * con.fttomtrs);
    const float next = set.max_allowable_alt_ft + 5000.0f * (rho_found - rho_outside);
    // a NaN (a plug-in's differential) restarts from the ground instead of sticking
    set.max_allowable_alt_ft = next >= 0.0f ? fltmin2(next, 100000.0f) : 0.0f;
}

void update_cabin_press()
{
    const int type = ins_type;
    switch (type) {
    case 499: {
        plot_ins_overlay(0, 0, cabin_alt_deg(set.cabin_alt_act_ft), 0, 2, 0, 1, 2);
        plot_ins_overlay(0, 0, fltlim(set.cabin_alt_set_ft * 0.033f, 0.0f, 330.0f), 1, 2, 0, 1, 2);
        break;
    }
    case 418: {
        const float step = but_scroll(0, 0, -19, 15, 50, 500, 1);
        if (pan_acting) {
            set.cabin_alt_set_ft = fltlim(set.cabin_alt_set_ft + step, 0.0f, 12500.0f);
            if (!std::isfinite(set.cabin_alt_set_ft)) set.cabin_alt_set_ft = 0.0f;
            relax_max_alt();
        }
        plot_solid_0_10_vert(4, 20, set.cabin_alt_set_ft * 0.01f, 3, 0, 2, 0);
        plot_solid_0_10_vert(4, 2, set.max_allowable_alt_ft * 0.01f, 3, 1, 2, 0);
        break;
    }
    case 419: {
        const float step = but_scroll(0, 0, 0, 25, 0, 1000, 1);
        if (pan_acting) {
            const float r = set.cabin_vvi_set_fpm + step;
            set.cabin_vvi_set_fpm = std::isfinite(r) ? fltlim(r, 250.0f, 2500.0f) : 250.0f;
        }
        const float shown = fltlim(set.cabin_vvi_set_fpm, 250.0f, 2500.0f);
        plot_ins_overlay(0, 0, (shown - 250.0f) * 0.12f - 135.0f, 0, 1, 0, 1, 2);
        break;
    }
    case 420:
        plot_ins_overlay(0, 0, set.cabin_alt_act_ft * 0.036f, 1, 2, 0, 1, 2);
        plot_ins_overlay(0, 0, set.cabin_alt_act_ft * 0.36f, 0, 2, 0, 1, 2);
        plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
        break;
    case 421: {
        plot_ins_overlay(0, 0, cabin_roc_deg(set.cabin_vvi_act_fpm), 0, 1, 0, 1, 2);
        plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
        break;
    }
    default: break;
    }
}

// ---- water ----

void update_water_quan()
{
    for (int n = 0; n < 10; n++) plot_ins_overlay(0, 6.0f * n - 26.0f, 0, 0, 2, 0, 0, 1);
    if (bus_powered()) {
        const float load = veh[0].m_jettison;
        const int lites = load > 0.0f ? intlim(intround(flt[0].m_jettison / load * 10.0f), 0, 10) : 0;
        for (int n = 0; n < lites; n++) plot_ins_overlay(0, 6.0f * n - 26.0f, 0, 1, 2, 1, 0, 1);
    }
    plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 3);
}
