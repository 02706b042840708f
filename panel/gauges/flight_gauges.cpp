#include "panel/gauges/flight_gauges.h"

#include <cmath>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "io/sound.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

namespace {

// ---- state: one copy for the program, shared by every gauge of its kind ----

enum { STRIKES = 30 };
int o_inprog;                 // a strike was in progress at the last powered capture
int next_strike;              // ring index of the newest stored strike
float strike_X[STRIKES], strike_Z[STRIKES];   // m, local frame
float strike_t_exp[STRIKES];  // s of totl_time at which each stored strike goes

int below_dh = 1, below_2500 = 1;   // the radio height was below the bug, below 2,500 ft
int flash_2500 = 1;                 // the decision-height lamp flashes (latched on descent)
int tog;                            // its flash phase
unsigned tog_frame;                 // the acting pass that last stepped the phase

constexpr int SND_MINIMUMS = 49;

bool bus_powered() { return tot_volt_avail() > 0.1f; }
bool avionics_powered() { return set.avionics && bus_powered(); }
float finite_or0(float v) { return std::isfinite(v) ? v : 0.0f; }

void bad_type()
{
    __MACIBM_alert(0, "Bad instrument type!", "", "", ins_row(ins_type), ALERT_FATAL, "p_update", __LINE__);
}

// ---- radio altimeter ----

struct radalt_row {
    int type;
    float max_ft;
    float lamp_x, lamp_y;   // the lamp's centre and its 20-pixel click box
    float knob_x, knob_y;   // the bug knob's centre (half-size 10)
};
constexpr radalt_row radalt_rows[] = {
    {334, 2500, -41, 42, 43, -47},
    {335, 2600, -2, 51, 12, -46},
    {336, 2500, 0, 0, 0, 0},
};

// The bug knob: a click steps 10 ft, holding runs at 100 ft/s below 500 ft and 500 ft/s
// from there; the bug is held to the dial.
void bug_knob(const radalt_row& r, float bug)
{
    const float rate2 = bug < 500.0f ? 100.0f : 500.0f;
    const float step = but_scroll(0, r.knob_x, r.knob_y, 10, 10, rate2, 1);
    if (pan_acting) nav.radalt_bug_ft = fltlim(bug + step, 0.0f, 2500.0f);
}

}  // namespace

void FG_reset()
{
    o_inprog = next_strike = 0;
    for (int k = 0; k < STRIKES; k++) strike_X[k] = strike_Z[k] = strike_t_exp[k] = 0.0f;
    below_dh = below_2500 = flash_2500 = 1;
    tog = 0;
    tog_frame = 0;
}

void update_Gmeter()
{
    const float g = finite_or0(flt[0].g_nrml);
    if (ins_type == 329) plot_ins_overlay(0, 0, g * 17.0f - 90.0f, 0, 1, 0, 1, 2);
    else if (ins_type == 330) plot_solid_tape_vert(0, 0, g, 0, 1);
    else bad_type();
}

void update_stormscope()
{
    const flt_struct& f = flt[0];
    if (avionics_powered()) {
        if (pan_acting) {
            const int in_prog = mnw.totl_time < atm.strike_stop_time;
            if (in_prog && !o_inprog) {
                next_strike = (next_strike + 1) % STRIKES;
                strike_X[next_strike] = atm.strike_xyz[0][0][0];
                strike_Z[next_strike] = atm.strike_xyz[0][0][2];
                strike_t_exp[next_strike] = mnw.totl_time + 60.0f;
            }
            o_inprog = in_prog;
        }
        const double psi = (double)f.psi * con.degtorad;
        for (int k = 0; k < STRIKES; k++) {
            if (!(strike_t_exp[k] > mnw.totl_time)) continue;
            const double dx = strike_X[k] - f.dob_x, dz = f.dob_z - strike_Z[k];
            // metres over the mile's length, so a whole number of miles comes out whole
            const double dis = std::sqrt(dx * dx + dz * dz) / con.nmtomtrs;
            if (!(dis < 44.0)) continue;
            const double crs = std::atan2(dx, dz) - psi;
            plot_ins_overlay((float)(dis * std::sin(crs)), (float)(dis * std::cos(crs)), 0, 0, 1, 1, 0, 1);
        }
    }
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
}

void update_radalt()
{
    const radalt_row* r = nullptr;
    for (const radalt_row& row : radalt_rows)
        if (row.type == ins_type) r = &row;
    if (!r) return bad_type();

    const bool powered = avionics_powered();
    const float bug = fltlim(finite_or0(nav.radalt_bug_ft), 0.0f, 2500.0f);
    const float h = powered ? fltlim(finite_or0(flt[0].y_agl_mtr * con.mtrstoft), 0.0f, r->max_ft) : 0.0f;

    if (pan_acting) {
        if (powered) {
            if (h < bug && !below_dh) SOUND_play_buffer(SND_MINIMUMS, 1.0f, 1.0f);
            if (h < 2500.0f && !below_2500) flash_2500 = 1;
            // once a frame however many altimeters the panel holds
            if (mnw.puff2 && tog_frame != pan_frame) {
                tog = !tog;
                tog_frame = pan_frame;
            }
        }
        below_dh = h < bug;
        below_2500 = h < 2500.0f;
    }
    const int dh_lit = powered && (below_dh || (flash_2500 && tog));

    if (ins_type == 336) {
        if (!powered) return;
        if (h < 2500.0f) NUM_plot_number(-26, 0, h, 4, 0, 0);
        NUM_plot_number(24, 0, NUM_held(bug, 4, 0), 4, 0, 0);
        return;
    }
    if (ins_type == 334) {
        plot_ins_overlay(0, 0, radalt_deg(h), 0, 2, 0, 1, 2);
        plot_ins_overlay(0, 0, radalt_deg(bug), 1, 2, 0, 1, 2);
        if (dh_lit) plot_ins_overlay(r->lamp_x, r->lamp_y, 0, 0, 1, 1, 0, 1);
    } else {
        plot_solid_tape_vert(-2, 6, h, 0, 2);
        if (!pan_acting) OGL_scissors(-19 * ins_size, -49 * ins_size, 20 * ins_size, 13 * ins_size);
        plot_solid_0_10_vert(-8, -42, bug, 3, 1, 2, 0);
        if (!pan_acting) OGL_scissors_end();
        if (dh_lit) plot_ins_overlay(r->lamp_x, r->lamp_y, 0, 0, 2, 1, 0, 2);
    }
    const float lx = r->lamp_x, ly = r->lamp_y;
    if (but_mouse_region(lx - 10, ly - 10, lx + 10, ly + 10, 0) && pan_acting) flash_2500 = 0;
    bug_knob(*r, bug);
}

void update_suction() { plot_ins_overlay(0, 0, suction_deg(finite_or0(flt[0].vacuum)), 0, 1, 0, 1, 2); }

void update_stall()
{
    if (bus_powered() && flt[0].stall_warning) plot_ins_overlay(0, 0, 0, 0, 1, 1, 0, 1);
}

void update_baro_pressdig()
{
    if (!bus_powered()) return;
    const float k = con.metric_press ? con.hg_tomil : 100.0f;
    NUM_plot_number(-10, -1, nav.baro_setting_HG * k, 4, 0, 0);
}

void update_AOA()
{
    const flt_struct& f = flt[0];
    const float v2 = finite_or0(f.V_msc * f.V_msc);
    const float alpha_use = finite_or0(f.alpha) * fltlim(v2, 0.0f, 1.0f);
    switch (ins_type) {
    case 89: plot_solid_tape_vert(0, 0, alpha_use, 0, 1); break;
    case 378: plot_ins_overlay(0, 0, 90.0f - 6.0f * fltlim(alpha_use, -30.0f, 30.0f), 0, 1, 0, 1, 2); break;
    case 437: {
        const float vso = veh[0].Vso_kts, v = f.v_ind_kts;
        if (!(v >= 0.2f * vso && v <= 2.0f * vso)) break;
        const float opt = 0.6f * veh[0].stall_warn_aoa;
        if (!std::isfinite(opt)) break;   // no warning angle: no optimum to show
        if (alpha_use > opt + 1.0f) plot_ins_overlay(0, 19, 0, 2, 3, 1, 0, 2);
        if (alpha_use >= opt - 2.0f && alpha_use <= opt + 2.0f) plot_ins_overlay(0, 0, 0, 1, 3, 1, 0, 2);
        if (alpha_use < opt - 1.0f) plot_ins_overlay(0, -19, 0, 0, 3, 1, 0, 2);
        break;
    }
    default: bad_type();
    }
}

void update_dme_dig_disp()
{
    if (ins_type < 546 || ins_type > 549) return bad_type();
    const int w = ins_type == 546 || ins_type == 548 ? 0 : 1;
    const float d = nav.dme_dist_nm[w];
    if (ins_type <= 547) NUM_plot_number(-13, 0, NUM_held(d, 4, 1), 4, 1, 0);
    else plot_solid_0_10_vert(0, 0, d * 10.0f, 4, 0, 1, 0);
}
