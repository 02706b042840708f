// The headless runs' flight start: the aircraft's systems as the simulator's start
// will leave them, so the throttle drives a running engine from the first frame.
#include "tools/bench_start.h"

#include "flightmodel/autopilot.h"
#include "shell/HL_TYPES.h"

void BENCH_flight_start()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    set.fuel_tank_sel = 4;   // a load leaves the selector off
    set.battery = 1;
    set.avionics = 1;
    set.clutch_trq_engag = 1;
    rel.hyd_rat = 1.0f;
    for (int e = 0; e < v.num_engines && e < VEH_ENGINES; e++) {
        set.generator[e] = 1;
        set.inverter[e] = 1;
        set.clutch_rat[e] = 1.0f;
        f.CONT_ignition[e] = 3;
        f.CONT_mixt[e] = 1.0f;
        f.CONT_prop_mode[e] = 1;
        f.ENGN_oil_lube_rat[e] = 1.0f;
        f.ENGN_bat_volt[e] = 1.0f;
        f.ENGN_burning_rat[e] = 1.0f;
        f.ENGN_tacrad[e] = f.POINT_tac_rad[e] = v.RSC_idlespeed_ENGN;
    }
    f.gear_handle = 1;
    f.vacuum = 1.0f;
    for (float& s : f.gyro_spin) s = 1.0f;
    // The wing phase writes them after their first use: at 1 the first sub-step has its lift.
    for (auto& part : f.Q_centroid_MULT)
        for (float& m : part) m = 1.0f;
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;   // every mode off
    nav.mode_fdir = 0;
    FM_reset_autopilot();
}
