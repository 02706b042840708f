// trainer_bench: the default aircraft's first ten minutes, flown headless with the
// simulator's own flight model, and the figures a pilot of its class judges them by.
//
//   trainer_bench [--app FOLDER]
//
// Each flight starts from the flight start over flat ground at sea level; the day is the
// standard one, or the default flight's (12 C, a light wind off the runway's left).
// "Skyvale.out" and "Error.out" in the current folder get the logs.
#include <cstdio>
#include <string>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"
#include "tools/bench_start.h"
#include "tools/trainer_flights.h"
#include "world/world_lists.h"

#ifndef SV_APP_DIR
#define SV_APP_DIR "."
#endif

static void fresh_aircraft()
{
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
    load_plane(0);
    WORLD_flat_ground();
    BENCH_set_surface(BENCH_PAVED);
    flt_struct& f = flt[0];
    f.update_type = 0;
    f.dob_x = f.dob_z = 0.0;
    f.dob_y = f.dob_ele = veh[0].h_eqlbm;
    f.dob_lat = env.lat_sou + lat_secs_os[0];
    f.dob_lon = env.lon_wes + lon_secs_os[0];
    f.psi = f.the = f.phi = 0.0f;
    f.vx = f.vy = f.vz = 0.0f;
    init_quaternion(f.psi, f.the, f.phi, f.q);
    mnw.miss_time = 0.0f;
    mnw.first_miss_cycle = 1;
    mnw.cntr_FM = 0;
    BENCH_flight_start();
}

int main(int argc, char** argv)
{
    std::string app = SV_APP_DIR;
    for (int i = 1; i < argc; i++) {
        if (std::string(argv[i]) == "--app" && i + 1 < argc) app = argv[++i];
        else {
            fprintf(stderr, "trainer_bench: usage: trainer_bench [--app FOLDER]\n");
            return 2;
        }
    }
    if (!app.empty() && app.back() != '/') app += '/';
    BENCH_headless(app.c_str(), 0);

    struct day_struct { const char* name; TR_air_struct air; };
    const day_struct days[] = {{"still air", {}}, {"default day", {-3.0f, -30.0f, 6.0f}},
                               {"20 kt from the left", {0.0f, -90.0f, 20.0f}},
                               {"20 kt from the right", {0.0f, 90.0f, 20.0f}}};
    printf("take-off roll (pedal: + right, of full travel; moments N*m: yaw + nose right, roll + right wing down)\n");
    for (const day_struct& d : days) {
        fresh_aircraft();
        TR_set_air(d.air);
        const TR_roll_struct r = TR_take_off_roll();
        printf("  %-22s pedal peak %+4.0f %%, at rotation %+4.0f %%, mean 10-25 KIAS %+4.0f %%; heading within %.1f deg, "
               "centre line within %.1f m\n",
               d.name, 100.0f * r.pedal_peak, 100.0f * r.pedal_rot, 100.0f * r.pedal_10_25, r.heading_dev, r.x_dev);
        const struct { const char* where; const TR_moments_struct& m; } probes[] = {{"at 20 kt", r.at_20}, {"at rotation", r.at_rot}};
        for (const auto& p : probes) {
            const TR_moments_struct& m = p.m;
            printf("  %-22s %s (sideslip %+.1f deg): yaw: propeller %+6.0f (gyroscopic %+5.0f), wings %+6.0f (of it the swirl %+6.0f, the "
                   "rudder %+6.0f of its full right %+6.0f), bodies %+6.0f, gear %+6.0f, all %+6.0f; roll: torque %+6.0f, propeller "
                   "%+6.0f, gear %+6.0f; %.0f rpm, nose tyre %.0f N\n",
                   "", p.where, m.beta, m.N_prop, m.N_gyro, m.N_wing, m.N_swirl, m.N_rudder, m.N_rudder_full, m.N_body, m.N_gear,
                   m.N_total, m.L_torque, m.L_prop, m.L_gear, m.rpm, m.nose_load);
        }
        if (r.kias_nose_off > 0.0f)
            printf("  %-22s with the yoke let go the nose tyre carries nothing from %.0f KIAS\n", "", r.kias_nose_off);
        else
            printf("  %-22s with the yoke let go the nose tyre carries its load to rotation\n", "");
    }
    for (float yoke : {0.0f, 0.5f, 1.0f}) {
        fresh_aircraft();
        TR_set_air({});
        const TR_run_up_struct u = TR_run_up(yoke);
        printf("run-up on the brakes at full throttle, the yoke %.0f %% aft: nose tyre %.0f N, pitch %+.1f deg, slipstream %.1f "
               "m/s behind the disc\n", 100.0f * yoke, u.nose_load, u.pitch, u.wash);
    }
    fresh_aircraft();
    TR_set_air({});
    const TR_cruise_struct c = TR_cruise_hands_off();
    printf("cruise at 3,000 ft, %.0f rpm, %.0f KIAS, a minute hands off: bank up to %.1f deg, sideslip up to %.1f deg, "
           "heading drift %+.1f deg (the level flight held %+.0f %% aileron)\n",
           c.rpm, c.kias, c.bank_max, c.beta_max, c.heading_drift, 100.0f * c.ail_trim);
    const day_struct hdg_days[] = {{"still air", {}}, {"15 kt from the left", {0.0f, 270.0f, 15.0f}},
                                   {"15 kt from the right", {0.0f, 90.0f, 15.0f}}};
    for (const day_struct& d : hdg_days) {
        fresh_aircraft();
        TR_set_air(d.air);
        const TR_hdg_struct hh = TR_heading_hold(20.0f);
        printf("heading hold at cruise, the bug 20 deg right, %s: %.1f deg off it after 60 s, within %.1f deg from 60 to 120 "
               "s, bank %+.1f deg\n", d.name, hh.err_60, hh.err_max_60_120, hh.bank_120);
    }
    for (const day_struct& d : hdg_days) {
        fresh_aircraft();
        TR_set_air(d.air);
        const TR_hdg_struct hh = TR_heading_hold_climbing(20.0f);
        printf("heading hold in the full-throttle climb at 75 KIAS, the bug 20 deg right, %s: %.1f deg off it after 60 s, "
               "within %.1f deg from 60 to 120 s, bank %+.1f deg\n", d.name, hh.err_60, hh.err_max_60_120, hh.bank_120);
    }
    for (float xw : {6.0f, -6.0f, 15.0f, -15.0f}) {
        fresh_aircraft();
        TR_set_air({});
        const TR_approach_struct ap = TR_coupled_approach(xw);
        printf("coupled approach, %.0f kt crosswind from the %s: %s; from 2 min after the localizer's capture to 200 ft "
               "the localizer within %.2f dots, the glide slope within %.2f dots (at 200 ft %+.2f, %+.2f)\n",
               fabsf(xw), xw < 0.0f ? "left" : "right",
               ap.captured && ap.reached_200 ? "both captured, down to 200 ft" : "NOT flown to 200 ft on both beams",
               ap.loc_max, ap.gs_max, ap.loc_at_200, ap.gs_at_200);
    }
    struct climb_case { const char* name; double h_ft; TR_air_struct air; };
    const climb_case climbs[] = {{"500 ft, standard day", 500.0, {}}, {"3,000 ft, standard day", 3000.0, {}},
                                 {"3,000 ft, 12 C at sea level", 3000.0, {-3.0f, 0.0f, 0.0f}},
                                 {"6,000 ft, 12 C at sea level", 6000.0, {-3.0f, 0.0f, 0.0f}}};
    for (const climb_case& k : climbs) {
        fresh_aircraft();
        TR_set_air(k.air);
        const TR_climb_struct c = TR_full_throttle_climb(k.h_ft * 0.3048, 72.0f, 40.0f, 30.0f);
        printf("full-throttle climb at 72 KIAS from %s: %.0f rpm (green arc from 2,100), %.0f ft/min at %.1f KIAS; ice "
               "%.3f\n", k.name, c.rpm, c.fpm, c.kias, c.ice);
    }
    fresh_aircraft();
    TR_set_air({-3.0f, 0.0f, 0.0f});
    const TR_ice_struct ice = TR_carb_ice();
    printf("carburettor ice (12 C at sea level): after 10 min of cruise at 2,400 rpm %.3f, after 5 min of idle descent "
           "(down to %.0f rpm) %.3f, after 30 s of carburettor heat %.3f (the engine stops at 0.5)\n",
           ice.cruise, ice.rpm_descent, ice.descent, ice.heated);
    for (float flaps : {0.0f, 1.0f})
        for (float pull : {3.0f, 6.0f, 12.0f, 20.0f}) {
            fresh_aircraft();
            TR_set_air({});
            const TR_stall_struct st = TR_held_stall(pull, flaps);
            printf("held stall, flaps %.0f %%, the yoke full aft in %.0f s: bank up to %.0f deg, rolling up to %.0f deg/s, "
                   "down to %.0f KIAS, alpha up to %.0f deg\n", 100.0f * flaps, pull, st.bank_max, st.roll_rate_max,
                   st.kias_min, st.alpha_max);
        }
    fresh_aircraft();
    TR_set_air({-3.0f, 0.0f, 0.0f});
    const TR_idle_struct idle = TR_idle_on_the_brakes();
    printf("idle on the brakes: %.0f to %.0f rpm, oil pressure %.3f to %.3f (the OIL PRESS lamp lights below 0.400)\n",
           idle.rpm_lo, idle.rpm_hi, idle.oil_lo, idle.oil_hi);
    cyc.close();
    xer.close();
    return 0;
}
