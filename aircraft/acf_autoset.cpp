// The automatic aircraft settings: the fields that follow from other fields, and the
// clamps that make a record from any source safe to index with.
#include "aircraft/acf.h"

#include <cmath>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "aircraft/ins_path.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

static constexpr float ACF_DEGTORAD = 0.017453292f;   // the float of pi / 180

// Counts and indexes first: every later step and every user of the record indexes
// arrays with them.
static void autoset_clamp(veh_struct& v, int p)
{
    v.num_engines = intlim(v.num_engines, 0, VEH_ENGINES);
    v.num_thrustpoints = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    v.num_tanks = intlim(v.num_tanks, 0, VEH_TANKS);
    v.flap_detents = intlim(v.flap_detents, 0, 7);   // flap_dn[flap_detents] is full flap
    for (int i = 0; i < VEH_PARTS; i++)
        v.els[i] = intlim(v.els[i], have_this_part(p, i, 6) ? 1 : 0, VEH_ELS);
    // A code with no instrument row empties its slot, and the log says so once.
    int unknown = 0;
    for (int& t : v.ins_type)
        if (t != -1 && (t < 0 || t >= INS_TYPES)) {
            t = -1;
            unknown++;
        }
    if (unknown) {
        char path[sizeof v.path + 1];
        snprintf(path, sizeof path, "%.*s", (int)sizeof v.path, v.path);
        xer << "The aircraft " << path << " has " << unknown
            << " panel slots of unknown instrument types; they are left empty.\n";
    }
    // Slot geometry places bitmaps on the panel image (1024 x 1024 at most): held finite
    // and on it, at a scale from nothing to four times a slot's art.
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        v.ins_x[i] = std::isfinite(v.ins_x[i]) ? fltlim(v.ins_x[i], 0.0f, 1024.0f) : 0.0f;
        v.ins_y[i] = std::isfinite(v.ins_y[i]) ? fltlim(v.ins_y[i], 0.0f, 1024.0f) : 0.0f;
        v.ins_size[i] = std::isfinite(v.ins_size[i]) ? fltlim(v.ins_size[i], 0.0f, 4.0f) : 1.0f;
    }

    // The steering gear indexes the gear arrays: keep it on a real gear part.
    const int sg = v.steer_gear;
    if (!(sg >= 67 && sg <= 72 && have_this_part(p, sg, 6))) {
        int pick = -1;
        for (int g = 67; g <= 72 && pick < 0; g++)
            if (have_this_part(p, g, 6) && v.gear_steers[g]) pick = g;
        if (pick < 0) pick = (sg >= 67 && sg <= 72) ? sg : 67;
        v.steer_gear = pick;
    }

    // A sweep that is not a number would make every element area one.
    for (int i = 0; i < VEH_PARTS; i++) {
        if (!std::isfinite(v.sweep1[i])) v.sweep1[i] = 0.0f;
        if (!std::isfinite(v.sweep2[i])) v.sweep2[i] = 0.0f;
    }
}

static void autoset_texts(veh_struct& v)
{
    v.name[sizeof v.name - 1] = 0;
    v.path[sizeof v.path - 1] = 0;
    v.tailnum[6] = 0;
    v.author[112] = 0;
    v.descrip[112] = 0;
    v.ICAO[39] = 0;
    for (int i = 0; i < VEH_PARTS; i++) {
        v.Rafl0[i][39] = v.Rafl1[i][39] = 0;
        v.Tafl0[i][39] = v.Tafl1[i][39] = 0;
    }
    for (auto& w : v.wpn_name) w[sizeof w - 1] = 0;
}

// Element spans of the nine control kinds, in this order.
struct ctl_span { int32_t (*on)[VEH_ELS]; float* elR; float* elT; };

static void autoset_elements(veh_struct& v, int p)
{
    const ctl_span ctl[9] = {
        {v.ail1, v.ail1_elR, v.ail1_elT}, {v.ail2, v.ail2_elR, v.ail2_elT},
        {v.elev, v.elev_elR, v.elev_elT}, {v.rudd, v.rudd_elR, v.rudd_elT},
        {v.spo1, v.spo1_elR, v.spo1_elT}, {v.spo2, v.spo2_elR, v.spo2_elT},
        {v.yawb, v.yawb_elR, v.yawb_elT}, {v.sbrk, v.sbrk_elR, v.sbrk_elT},
        {v.flap, v.flap_elR, v.flap_elT},
    };
    for (int i = 0; i < VEH_PARTS; i++) {
        for (const ctl_span& c : ctl) {
            c.elR[i] = 10.0f;
            c.elT[i] = 0.0f;
        }
        if (!have_this_part(p, i, 6)) continue;
        const int els = v.els[i];
        v.element_len[i] = v.semilen_SEG[i] / els;
        const float dc = (v.Ctip[i] - v.Croot[i]) / els;   // chord runs linearly from root to tip
        for (int e = 0; e < els; e++) {
            for (const ctl_span& c : ctl)
                if (c.on[i][e]) {
                    c.elR[i] = fltmin2(c.elR[i], (float)e);
                    c.elT[i] = fltmax2(c.elT[i], (float)(e + 1));
                }
            const float c0 = v.Croot[i] + dc * e;
            const float c1 = v.Croot[i] + dc * (e + 1);
            v.s[i][e] = v.semilen_SEG[i] * (c0 + c1) * 0.5f * cosf(v.sweep1[i] * ACF_DEGTORAD) / els;
            // A part without chord (a body, a gear leg) has no mean chord, not a NaN.
            v.mac[i][e] = (c0 + c1 == 0.0f) ? 0.0f : (c0 + c1 - c0 * c1 / (c0 + c1)) * 2.0f / 3.0f;
        }
    }
}

static bool type_in(int t, std::initializer_list<int> list)
{
    for (int x : list) if (t == x) return true;
    return false;
}

static void autoset_panel_flags(veh_struct& v)
{
    v.has_radar = v.has_SC_fd = v.has_DC_fd = v.has_stallwarn = v.has_clutchswitch = 0;
    v.has_prerotate = v.has_idlespeed = v.has_FADECswitch = v.has_asi_set = v.has_hdg_set = 0;
    v.has_alt_set = v.has_mixture = v.has_knots_mach = v.has_press_controls = 0;
    for (int t : v.ins_type) {
        if (type_in(t, {185, 186, 187, 371, 372, 373, 191, 333})) v.has_radar = 1;
        if (t == 37) v.has_SC_fd = 1;
        if (t == 403) v.has_DC_fd = 1;
        if (t == 339) v.has_stallwarn = 1;
        if (t == 446) v.has_clutchswitch = 1;
        if (t == 15) v.has_prerotate = 1;
        if (t == 411) v.has_idlespeed = 1;
        if (t == 9) v.has_FADECswitch = 1;
        if (type_in(t, {282, 494, 290})) v.has_asi_set = 1;
        if (type_in(t, {283, 495, 291}) || (t >= 110 && t <= 121)) v.has_hdg_set = 1;
        if (type_in(t, {284, 496, 292})) v.has_alt_set = 1;
        if (t == 51 || t == 52) v.has_mixture = 1;
        if (t == 213 || t == 214) v.beaconEQ = 1;   // never cleared here
        if (t == 476) v.has_knots_mach = 1;
        if (t >= 416 && t <= 421) v.has_press_controls = 1;
    }
}

// The simulator's switches and handles follow the user's panel.
template <class S>
static void autoset_sim_panel(S& s, veh_struct& v)
{
    if constexpr (is_sim_set<S>) {
        s.auto_fea_EQ = s.battery_EQ = s.avionics_EQ = s.generator_EQ = s.inverter_EQ = s.fuelpump_EQ = 0;
        s.thro_x_ctr = s.prop_x_ctr = s.mixt_x_ctr = s.heat_x_ctr = s.cowl_x_ctr = 0.0f;
        int n_thro = 0, n_prop = 0, n_mixt = 0, n_heat = 0, n_cowl = 0;
        for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
            const int t = v.ins_type[i];
            if (t == 47 || t == 48) { s.thro_x_ctr += v.ins_x[i]; n_thro++; }
            if (t == 49 || t == 50) { s.prop_x_ctr += v.ins_x[i]; n_prop++; }
            if (t == 51 || t == 52) { s.mixt_x_ctr += v.ins_x[i]; n_mixt++; }
            if (t == 53 || t == 54) { s.heat_x_ctr += v.ins_x[i]; n_heat++; }
            if (t == 55) { s.cowl_x_ctr += v.ins_x[i]; n_cowl++; }
            if (t == 6) s.auto_fea_EQ = 1;
            if (t == 29) s.battery_EQ = 1;
            if (t == 30) s.avionics_EQ = 1;
            if (t == 31) s.generator_EQ = 1;
            if (t == 32) s.inverter_EQ = 1;
            if (t == 33) s.fuelpump_EQ = 1;
            if (t == 188) {
                // The orbiter display brings its horizon, Mach number and HSI, stacked in a
                // column against its right edge: on its face they hid the speed and
                // vertical-speed readouts, and the Mach number sat on the HSI.
                const float x = v.ins_x[i] + 200.0f, y = v.ins_y[i];
                v.ins_type[299] = 166; v.ins_x[299] = x; v.ins_y[299] = y + 80.0f; v.ins_size[299] = 1.0f;
                v.ins_type[298] = 169; v.ins_x[298] = x; v.ins_y[298] = y - 80.0f; v.ins_size[298] = 1.0f;
                v.ins_type[297] = 180; v.ins_x[297] = x; v.ins_y[297] = y + 8.0f;  v.ins_size[297] = 1.0f;
            }
        }
        if (n_thro) s.thro_x_ctr /= n_thro;
        if (n_prop) s.prop_x_ctr /= n_prop;
        if (n_mixt) s.mixt_x_ctr /= n_mixt;
        if (n_heat) s.heat_x_ctr /= n_heat;
        if (n_cowl) s.cowl_x_ctr /= n_cowl;
    }
}

static void autoset_sound_refs(veh_struct& v)
{
    if (v.snd_kias < 1.0f) v.snd_kias = v.Vne_kts;
    if (v.snd_n1 < 1.0f) v.snd_n1 = 100.0f;
    if (v.snd_rpm_prp < 1.0f)
        for (int i = 0; i < v.num_thrustpoints; i++) {
            const int t = v.prop_type[i];
            if (type_in(t, {0, 1, 2, 4, 5, 8})) v.snd_rpm_prp = 2500.0f;
            else if (t == 3 || t == 7) v.snd_rpm_prp = 400.0f;
            else if (t == 6) v.snd_rpm_prp = 100.0f;
        }
    if (v.snd_rpm_eng < 1.0f)
        for (int e = 0; e < v.num_engines; e++) {
            const int t = v.engn_type[e];
            if (t == 0 || t == 1 || t == 3) v.snd_rpm_eng = 2500.0f;
            else if (t == 2 || t == 8) v.snd_rpm_eng = 1900.0f;
        }
}

static void autoset_trim(veh_struct& v)
{
    float* trims[6] = {&v.min_trim_elev, &v.max_trim_elev, &v.min_trim_ailn,
                       &v.max_trim_ailn, &v.min_trim_rudd, &v.max_trim_rudd};
    bool all_small = true;
    for (float* t : trims) all_small = all_small && *t < 0.005f;
    if (all_small) {
        v.min_trim_elev = v.max_trim_elev = 0.5f;
        v.min_trim_ailn = v.max_trim_ailn = 0.25f;
        v.min_trim_rudd = v.max_trim_rudd = 0.25f;
    }
    for (float* t : trims) *t = fltmax2(*t, 0.001f);
    if (v.elev_trim_speedrat == 0.0f) v.elev_trim_speedrat = 1.0f;
    if (v.ailn_trim_speedrat == 0.0f) v.ailn_trim_speedrat = 1.0f;
    if (v.rudd_trim_speedrat == 0.0f) v.rudd_trim_speedrat = 1.0f;
}

static void autoset_autopilot(veh_struct& v)
{
    if (v.custom_autopilot != 0) return;
    v.ott_asi_ratio = 0.04f;
    v.ott_asi_sec_into_future = 20.0f;
    v.ott_asi_kts_off_for_full_def = 10.0f;
    v.ott_phi_ratio = 1.0f;
    v.ott_phi_sec_into_future = 1.0f;
    v.ott_phi_deg_off_for_full_def = 60.0f;
    v.ott_phi_sec_to_tune = 20.0f;
    v.ott_def_sec_into_future = 60.0f;
    v.ott_def_dot_off_for_full_def = 4.0f;
    v.ott_def_sec_to_tune = 20.0f;
    v.ott_the_ratio = v.has_collective == 1 ? 0.25f : 1.0f;
    v.ott_the_sec_into_future = 10.0f;
    v.ott_the_deg_off_for_full_def = 45.0f;
    v.ott_the_sec_to_tune = 10.0f;
    v.ott_the_deg_per_kt = 0.5f;
}

static void zero_becomes(float& f, float val)
{
    if (f == 0.0f) f = val;
}

void ACF_autoset(int p)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    veh_struct& v = veh[p];
    autoset_clamp(v, p);

    // Propeller types: every jet thrust point has none; the rest are known kinds.
    for (int i = 0; i < v.num_thrustpoints; i++)
        v.prop_type[i] = have_this_part(p, i, 3) ? 9 : intlim(v.prop_type[i], 0, 8);

    v.has_gear = 0;
    for (int g = 67; g <= 72; g++)
        if (have_this_part(p, g, 6)) v.has_gear = 1;

    v.has_collective = 0;
    v.collective_en = 0;
    for (int i = 0; i < v.num_thrustpoints; i++) {
        if (!have_this_part(p, i, 6)) continue;
        if (v.prop_type[i] == 5) v.has_tailrotor = 1;   // never set back here
        if (v.prop_type[i] == 3) {
            v.has_collective = 1;
            v.collective_en = i;   // the last main rotor wins
        }
    }

    autoset_texts(v);

    v.flapEQ = 0;
    v.slatEQ = 0;
    v.sbrkEQ = v.brake_area > 0.1f ? 1 : 0;
    v.vardihedEQ = v.varsweepEQ = v.varincEQ = 0;

    // Records from before the per-axis stability speeds carry one speed for all axes.
    if (v.ASlo_the_V == 0.0f && v.ASlo_psi_V == 0.0f && v.ASlo_phi_V == 0.0f &&
        v.AShi_the_V == 0.0f && v.AShi_psi_V == 0.0f && v.AShi_phi_V == 0.0f) {
        v.ASlo_the_V = v.ASlo_psi_V = v.ASlo_phi_V = v.ASloV_old_all;
        v.AShi_the_V = v.AShi_psi_V = v.AShi_phi_V = v.AShiV_old_all;
    }

    for (int i = 0; i < VEH_PARTS; i++) {
        if (!have_this_part(p, i, 6)) continue;
        if (i <= 7 || (i >= 28 && i <= 43)) v.is_left[i] = v.Xarm[i] < -0.01f ? 1 : 0;
        else if (i >= 8 && i <= 17) v.is_left[i] = (i % 2 == 0) ? 1 : 0;
        else if ((i >= 18 && i <= 19) || i >= 44) v.is_left[i] = 0;
        // misc wings 20-27 keep the side the designer gave them
        v.lat_sign[i] = v.is_left[i] == 1 ? -1.0f : 1.0f;
    }

    for (int i = 8; i <= 27; i++) {
        if (!have_this_part(p, i, 6)) continue;
        for (int e = 0; e < v.els[i]; e++) {
            if (v.flap[i][e] || (v.ail1[i][e] && v.ail1_flaps > 0.01f) || (v.ail2[i][e] && v.ail2_flaps > 0.01f))
                v.flapEQ = 1;
            if (v.slat[i][e]) v.slatEQ = 1;
            if (v.sbrk[i][e]) v.sbrkEQ = 1;
        }
        if (v.vardihed[i]) v.vardihedEQ = 1;
        if (v.varsweep[i]) v.varsweepEQ = 1;
        if (v.varinc[i]) v.varincEQ = 1;
    }

    autoset_elements(v, p);

    if (p == 0) {
        autoset_panel_flags(v);
        autoset_sim_panel(set, v);
    }

    autoset_sound_refs(v);
    autoset_trim(v);
    autoset_autopilot(v);

    zero_becomes(v.fuel_intro_time_prop, 5.0f);
    zero_becomes(v.fuel_intro_time_jet, 10.0f);
    zero_becomes(v.throt_time_prop, 1.0f);
    zero_becomes(v.throt_time_jet, 1.0f);
    zero_becomes(v.inertia_rat_prop, 1.0f);
    zero_becomes(v.spool_time_jet, 1.0f);
    zero_becomes(v.exhaust_rat, 1.0f);

    // Fuselage stations aft of 11 must run aft: a point that does not collapses onto
    // its forward neighbour, and the next station is compared with the moved point.
    for (int s = 12; s <= 19; s++)
        for (int r = 0; r < 18; r++)
            if (v.body_Z[44][s][r] <= v.body_Z[44][s - 1][r]) {
                v.body_X[44][s][r] = v.body_X[44][s - 1][r];
                v.body_Y[44][s][r] = v.body_Y[44][s - 1][r];
                v.body_Z[44][s][r] = v.body_Z[44][s - 1][r] + 0.001f;
            }

    if (v.HUD_ctr_y_OLD != 0.0f && v.HUD_ctr_y[0] == 0.0f) {
        v.HUD_ctr_y[0] = v.HUD_ctr_y_OLD;
        v.HUD_ctr_y_OLD = 0.0f;
        for (int i = 1; i <= 7; i++) v.HUD_ctr_y[i] = 555.0f;
    }

    for (float* vmax : {&v.ail1_vmax, &v.ail2_vmax, &v.spo1_vmax, &v.spo2_vmax})
        if (*vmax < 0.01f) *vmax = 9999.0f;

    if (v.vect_min_nace == 0.0f && v.vect_max_nace == 0.0f) {
        v.vect_min_nace = v.vect_min_disc;
        v.vect_max_nace = v.vect_max_disc;
    }
    v.HUD_ctr_y[8] = v.HUD_ctr_y[0];
    zero_becomes(v.max_ITT_C, 680.0f);
    zero_becomes(v.max_EGT_C, 680.0f);
    if (v.flap_deftime < 0.1f) v.flap_deftime = 1.0f;
    for (int g = 67; g <= 72; g++)
        if (v.gear_cyctim[g] < 0.1f) v.gear_cyctim[g] = 1.0f;

    v.is_flying_stab = 0;
    for (int e = 0; e < v.els[16]; e++)
        if (v.inc_trim[16][e]) v.is_flying_stab = 1;
}
