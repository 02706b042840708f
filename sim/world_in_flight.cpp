// The in-flight world update of the user's aircraft and its aircraft systems: the
// logbook's hours and landings, icing, the transponder light, fuel, hydraulics,
// vacuum and the cabin. Radios and failures have their own modules.
#include "sim/world_in_flight.h"

#include <cmath>
#include <cstdio>
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "sim/failures.h"
#include "sim/radios.h"
#include "world/world_lists.h"

// The logbook's memory: kept for the whole run, flight starts included, so airborne
// time carries over until a touchdown at another airport credits it.
static float trip_time;
// The _set flags tell whether the value beside them holds a real reading. While one is 0,
// logbook_hours adopts the current state instead of comparing it with a zero that was never
// observed.
static int   was_onground, was_onground_set;
static float last_touchdown_time;
static int   last_loc_apt_wrl, last_loc_apt_set;
static float hyd_fail_time;

// Resets all the state this file keeps between frames. A new static that outlives a frame has to
// be reset here too, or one run of flights leaks into the next.
void world_in_flight_forget()
{
    trip_time = 0.0f;
    was_onground = was_onground_set = 0;
    last_touchdown_time = 0.0f;
    last_loc_apt_wrl = last_loc_apt_set = 0;
    hyd_fail_time = 0.0f;
}

// Types 6 and 7 belong to neither test; sys_rpm_ratios handles them in a branch of its own.
static bool is_prop(int t) { return t == 0 || t == 1 || t == 2 || t == 3 || t == 8; }
static bool is_jet(int t) { return t == 4 || t == 5; }

float sys_bus_level()
{
    if (flt[0].fail_stat[44] == 6) return 0.0f;
    float bus = 0.0f;
    // At least one entry is read, so an aircraft without engines still gets the battery voltage of
    // entry 0.
    const int n = intlim(veh[0].num_engines, 1, 8);
    for (int i = 0; i < n; i++) {
        const int t = veh[0].engn_type[i];
        // The battery switch decides first: with it on, the generators are not looked at. With it
        // off, an N1 of 15 on one running generator fills the bus, and anything above 1.5 already
        // passes the 0.1 test of sys_bus_power.
        if (set.battery) bus += flt[0].ENGN_bat_volt[i];
        else if (set.generator[i] && (t == 2 || t == 4 || t == 5 || t == 8)) bus += flt[0].ENGN_N1_[i] / 15.0f;
    }
    return fltlim(bus, 0.0f, 1.0f);
}

int sys_bus_power() { return sys_bus_level() > 0.1f; }
int sys_avionics_power() { return set.avionics && sys_bus_power(); }

// Writes all eight entries, since hydraulics takes the maximum over the whole array without
// looking at the engine count. A redline of zero gives 0 rather than a division by zero.
void sys_rpm_ratios(float rpm_rat[8])
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    for (int e = 0; e < 8; e++) {
        rpm_rat[e] = 0.0f;
        if (e >= v.num_engines) continue;
        const int t = v.engn_type[e];
        // The rotor test comes before the engine types: every engine of such an aircraft reports
        // the one rotor speed found at collective_en, whatever its type.
        if (v.has_collective) {
            const int c = intlim(v.collective_en, 0, 7);
            rpm_rat[e] = v.RSC_redline_PROP > 0.0f ? f.POINT_tac_rad[c] / v.RSC_redline_PROP : 0.0f;
        } else if (is_prop(t)) {
            rpm_rat[e] = v.RSC_redline_ENGN > 0.0f ? f.ENGN_tacrad[e] / v.RSC_redline_ENGN : 0.0f;
        } else if (is_jet(t)) {
            rpm_rat[e] = f.ENGN_N1_[e] / 100.0f;
        } else if (t == 6 || t == 7) {
            rpm_rat[e] = 1.0f;
        }
    }
}

// Holds the index inside the log arrays, because logbook_hours writes through it every frame.
static int log_entry_index() { return intlim(msc.log_index, 0, MSC_LOG_ENTRIES - 1); }

static void logbook_hours()
{
    const flt_struct& f = flt[0];
    const int k = log_entry_index();
    // The frame time in hours, the unit of all the log's times.
    const float dt = mnw.prd_FM / 3600.0f;
    if (atm.vis_sky < 3.0f * con.nmtomtrs) msc.log_inst_time[k] += dt;
    const float hour = mnw.locl_time / 3600.0f;
    if (hour < 5.0f || hour > 19.0f) msc.log_nigt_time[k] += dt;
    msc.log_flit_time[k] += dt;
    if (!f.onground_any) trip_time += dt;

    // The first call takes the present state as the previous one, so a flight that starts on the
    // ground does not count as a landing.
    if (!was_onground_set) {
        was_onground_set = 1;
        was_onground = f.onground_any;
    }
    if (!was_onground && f.onground_any) {
        const int a = msc.loc_apt_wrl;
        // The time is renewed only by a counted landing, so the 60 seconds run from that one and
        // not from the latest bounce.
        if (last_touchdown_time < mnw.totl_time - 60.0f) {   // later bounces are one landing
            msc.log_numb_land[k] += 1;
            const char* id = a >= 0 && a < (int)vec_apt.size() ? vec_apt[a].apt_id : "";
            snprintf(msc.log_dest[k], sizeof msc.log_dest[k], "%.4s", id);
            last_touchdown_time = mnw.totl_time;
        }
        // The first touchdown of the run only records its airport.
        if (!last_loc_apt_set) {
            last_loc_apt_set = 1;
            last_loc_apt_wrl = a;
        }
        // Example: the first touchdown is at airport 3 and a later one is at 3 again, so trip_time
        // keeps growing; a touchdown at 7 then credits all of it as cross-country time and starts
        // again from zero.
        if (a != last_loc_apt_wrl) {
            msc.log_xcnt_time[k] += trip_time;
            trip_time = 0.0f;
        }
        last_loc_apt_wrl = a;
    }
    was_onground = f.onground_any;
}

// Sums one step of growth and melting shared by all surfaces, then lets each surface's heater
// subtract from it. The amounts are per call, not per second, so the rate of icing depends on how
// often puff1 is set.
static void airframe_ice()
{
    flt_struct& f = flt[0];
    const float t = con.lcl_T_cel_total;
    float del_ice = 0.0f;
    if (t >= -15.0f && t <= 0.0f) {
        for (int k = 0; k < 2; k++) {
            if (atm.cld_type[k] != 5) continue;
            if (f.dob_y >= atm.base_h_MSL[k] && f.dob_y <= atm.tops_h_MSL[k]) del_ice += 0.005f;
            if (atm.rain_rat_amb > 0.0f) del_ice += 0.005f * atm.rain_rat_amb;
        }
    }
    // Ice also wastes away slowly below freezing. At -10 degrees inside one type 5 layer without
    // rain the step is 0.005 - 0.001 = 0.004; with the heater on it becomes -0.006 and the ice
    // recedes.
    del_ice -= t > 0.0f ? 0.0004f * t : 0.001f;

    // One failure, state 6 of entry 42, disables all the heaters at once, ice_all included.
    const bool heat = f.fail_stat[42] != 6;
    const auto rate = [&](bool on) { return del_ice - (heat && (set.ice_all || on) ? 0.01f : 0.0f); };
    f.pitot_ice = fmaxf(0.0f, f.pitot_ice + rate(set.ice_pitot_heat));
    f.frame_ice = fmaxf(0.0f, f.frame_ice + rate(set.ice_surf_heat || set.ice_surf_boot));
    f.prop_ice = fmaxf(0.0f, f.prop_ice + rate(set.ice_prop_heat));
    f.window_ice = fmaxf(0.0f, f.window_ice + rate(set.ice_window_heat));
    f.inlet_ice = fmaxf(0.0f, f.inlet_ice + rate(set.ice_inlet_heat));
}

// Ice forms only between idle and the bottom of the green range, wears off slowly above it, and
// goes quickly with carburettor heat. Outside -5 to 25 degrees, or with the whole aircraft on the
// ground, the existing ice stays as it is.
static void carb_ice()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float t = con.lcl_T_cel_total;
    if (t < -5.0f || t > 25.0f || f.onground_all) return;
    for (int e = 0; e < intlim(v.num_engines, 0, 8); e++) {
        if (v.engn_type[e] != 0) continue;
        if (f.CONT_heat[e] < 0.5f) {
            if (f.ENGN_tacrad[e] >= v.RSC_idlespeed_ENGN && f.ENGN_tacrad[e] <= v.RSC_mingreen_ENGN)
                f.ENGN_crbice[e] += 0.005f;
            if (f.ENGN_tacrad[e] > v.RSC_mingreen_ENGN) f.ENGN_crbice[e] -= 0.01f;
        }
        if (f.CONT_heat[e] > 0.5f) f.ENGN_crbice[e] -= 0.2f;
        f.ENGN_crbice[e] = fltlim(f.ENGN_crbice[e], 0.0f, 1.0f);
    }
}

static void transponder_light()
{
    const float now = mnw.totl_time;
    // The chance per frame equals the frame time, which makes the average rate independent of the
    // frame rate. The wink's time is its middle, set one duration ahead, so the light starts from
    // dark.
    if (now > set.tran_wink_time && flt_rand(0.0f, 1.0f) < mnw.prd_FM) {   // about one reply a second
        set.tran_wink_dur = flt_rand(0.0f, 0.5f);
        set.tran_wink_time = now + set.tran_wink_dur;
    }
    if (set.tran_mode == 4) {   // held on
        set.tran_wink_dur = 1.0f;
        set.tran_wink_time = now;
    }
    // A triangle around the middle of the wink, clipped at full brightness. With a duration of 0.4
    // s the peak is 1.6, cut to 1, and the light is back to 0 at 0.4 s after the middle.
    set.tran_alpha = fltlim((set.tran_wink_dur - fabsf(now - set.tran_wink_time)) * 4.0f, 0.0f, 1.0f);
    set.tran_lite = set.tran_alpha > 0.0f && set.tran_mode >= 2;
    // An ident ends with its wink also on a panel without a transponder head.
    if (set.tran_ID && now > set.tran_wink_time && !set.tran_lite) set.tran_ID = 0;
}

static void fuel()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // Without tanks there is nothing to dump.
    if (set.dumping_fuel && v.num_tanks > 0)
        for (int i = 0; i < 3; i++) f.m_fuel[i] -= v.m_fuel_tot / (float)v.num_tanks * mnw.prd_FM / 300.0f;
    // Dumping draws on all three entries, even those without a tank, so this limit must follow it:
    // nothing stays below zero or above the tank's share of the full load.
    for (int i = 0; i < 3; i++) f.m_fuel[i] = fltlim(f.m_fuel[i], 0.0f, fmaxf(0.0f, v.m_fuel_tot * v.tank_rat[i]));

    const int k = set.fuel_tank_xfr;
    const int tanks = intlim(v.num_tanks, 0, 3);
    // Transfer needs bus power, an existing target tank and room in it. The selector counts tanks
    // from 1, the arrays from 0.
    if (k >= 1 && k <= 3 && sys_bus_power() && tanks >= k && f.m_fuel[k - 1] < v.m_fuel_tot * v.tank_rat[k - 1]) {
        const int xfr_to = k - 1;
        int num_tanks_with_gas = 0;
        for (int i = 0; i < tanks; i++)
            if (i != xfr_to && f.m_fuel[i] > 0.0f) num_tanks_with_gas++;
        if (num_tanks_with_gas > 0) {
            // A thousandth of the full load per second. The tanks that still hold fuel share the
            // loss equally, so the total is unchanged: with two of them, each gives half.
            const float kg_per_cyc = mnw.prd_FM * v.m_fuel_tot * 0.001f;
            f.m_fuel[xfr_to] += kg_per_cyc;
            for (int i = 0; i < tanks; i++)
                if (i != xfr_to && f.m_fuel[i] > 0.0f) f.m_fuel[i] -= kg_per_cyc / (float)num_tanks_with_gas;
        }
    }
    // Summed last, so the total includes this frame's dumping and transfer.
    f.m_fuel_total = 0.0f;
    for (int i = 0; i < tanks; i++) f.m_fuel_total += f.m_fuel[i];
}

static void hydraulics(const float rpm_rat[8])
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // The value kept by aircraft without hydraulics or engines, and by any at 20,000 m or higher.
    rel.hyd_rat = 0.75f;
    if (!v.ff_hydraulic || v.num_engines <= 0 || f.dob_y >= 20000.0) return;
    float h = 0.0f;
    // The fastest engine alone sets the pressure: 30 percent of redline already reaches the 0.9
    // ceiling, and the turbine below comes in under a sixth of redline.
    for (int e = 0; e < 8; e++) h = fmaxf(h, 3.0f * rpm_rat[e]);
    rel.RAT_on = 0;
    if (h < 0.5f) {   // the ram-air turbine, in proportion to airspeed
        rel.RAT_on = 1;
        if (v.Vne_kts > 0.0f) h = fmaxf(h, f.AV_sig_kts / v.Vne_kts);
    }
    if (f.fail_stat[45] != 6) hyd_fail_time = mnw.totl_time;   // holds the moment the failure began
    // After a failure the pressure fades over three minutes: 90 seconds in, half is left. Without
    // one the difference is zero and the factor is 1.
    h *= fltlim(1.0f - (mnw.totl_time - hyd_fail_time) / 180.0f, 0.0f, 1.0f);
    rel.hyd_rat = fltlim(h, 0.0f, 0.9f);
}

static void vacuum(const float rpm_rat[8])
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    f.vacuum = 1.0f;
    // Engine 0 alone decides whether suction depends on engine speed. In sea-level density, half
    // of redline gives sqrt(2 * 0.5) = 1, full suction.
    if (is_prop(v.engn_type[0])) {
        f.vacuum = 0.0f;
        for (int e = 0; e < intlim(v.num_engines, 0, 8); e++)
            if (is_prop(v.engn_type[e]))
                f.vacuum = fmaxf(f.vacuum, sqrtf(fmaxf(0.0f, 2.0f * rpm_rat[e]))) * sqrtf(con.lcl_sig);
    }
    f.vacuum = fltlim(f.vacuum, 0.0f, 1.0f);
    if (f.fail_stat[0] == 6) f.vacuum = 0.0f;
}

static void cabin()
{
    const flt_struct& f = flt[0];
    // A thousand feet for each inch of mercury the sea-level pressure lies below 29.92.
    const float pressure_alt_ft =
        (29.92f - con.sl_P_pas * con.pasto_hg) * 1000.0f + con.mtrstoft * (float)f.dob_ele;
    // An unpressurised cabin simply follows the outside air.
    if (veh[0].max_press_diff <= 0.01f) {
        set.cabin_vvi_act_fpm = f.Vh_fpm;
        set.cabin_alt_act_ft = pressure_alt_ft;
        return;
    }
    // The tests below run in rising priority: each may replace the target of the one before, and
    // bleed air off has the last word.
    float alt_des_ft = set.cabin_alt_set_ft;
    int override = 0;
    if (set.cabin_alt_set_ft > pressure_alt_ft) alt_des_ft = pressure_alt_ft, override = 1;
    // Above the allowable altitude the cabin climbs foot for foot with the aircraft: set to 5,000
    // with 25,000 allowed, it aims for 10,000 at 30,000.
    if (pressure_alt_ft > set.max_allowable_alt_ft)
        alt_des_ft = set.cabin_alt_set_ft + pressure_alt_ft - set.max_allowable_alt_ft, override = 1;
    if (mnw.totl_time < set.press_test_timeout) alt_des_ft = con.mtrstoft * (float)f.dob_ele - 100.0f, override = 1;
    if (!set.bleed_air_on) alt_des_ft = pressure_alt_ft, override = 1;
    const float max_descent = -set.cabin_vvi_set_fpm;
    // An override lifts the limit on climbing only; the cabin still descends no faster than the
    // set rate.
    const float max_climb = override ? 9.9e9f : set.cabin_vvi_set_fpm;
    // The rate shrinks with the remaining difference, 600 fpm at 100 ft, so the cabin eases into
    // its target instead of overshooting it.
    set.cabin_vvi_act_fpm = fltlim(6.0f * (alt_des_ft - set.cabin_alt_act_ft), max_descent, max_climb);
    set.cabin_alt_act_ft += set.cabin_vvi_act_fpm / 60.0f * mnw.prd_FM;
}

void update_world_in_flight()
{
    // While a crash is waiting, only the failure step runs, with no engine speeds; the logbook,
    // fuel and cabin stand still.
    if (fail_crash_waiting()) {
        fail_update(nullptr);
        return;
    }
    if (mnw.first_miss_cycle) logbook_entry();
    logbook_hours();
    if (mnw.puff1) {
        airframe_ice();
        carb_ice();
    }
    radio_markers();
    radio_receive();
    radio_gps();
    radio_bearings();
    radio_dme();
    transponder_light();
    fuel();
    float rpm_rat[8];
    // Computed once for the three steps after it that take the array, so they all see the same
    // engine speeds.
    sys_rpm_ratios(rpm_rat);
    hydraulics(rpm_rat);
    vacuum(rpm_rat);
    cabin();
    fail_update(rpm_rat);
}
