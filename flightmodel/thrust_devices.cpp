// The engine phase of the force build-up: every engine's model with its jet or rocket
// thrust, then the drive train and discs, then manoeuvring rockets, JATO and puffers.
#include <cmath>
#include <cstdio>
#include "aircraft/acf_parts.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/propulsion.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

// Turns each engine's state in slot 0 into thrust, then adds the direct thrusters to the same
// totals. The loop sends types 4 and 5 to do_a_jet and type 6 to rocket_engine, and do_all_props
// follows once for all engines. With the cycle dump on, the stages here report the totals as they
// build up.
static void rocket_engine(int e)
{
    flt_struct& f = flt[0];
    f.POINT_thrust[e] = get_rocket_thrust(e);
    float ff = f.ENGN_FF_kgs[e];
    // Keeps the divisor at least 0.01 from zero with its sign, and zero counts as positive: a
    // thrust of 500 at no flow gives 500 / 0.01 = 50000.
    if (ff >= -0.01f && ff <= 0.01f) ff = ff < 0.0f ? -0.01f : 0.01f;
    f.POINT_DVinc[e] = f.POINT_thrust[e] / ff;
    f.ENGN_power[e] = f.POINT_thrust[e] * f.POINT_DVinc[e];
    apply_point_thrust(e);
    if (mnw.cyc_out) {
        char title[24];
        snprintf(title, sizeof title, "ROCKET ENGINE #%2d", e + 1);
        cyc << "\n";
        CYC_banner();
        cyc << "\xA5\xA5\xA5" << title;
        for (int k = 0; k < 80; k++) cyc << '\xA5';
        cyc << "\n";
        CYC_banner();
        cyc.width(0);
        cyc << "   Thrust=";
        cyc.width(10);
        cyc.precision(2);
        cyc << f.POINT_thrust[e] << " N.\n";
        cyc << "   Exhaust speed (based on thrust and fuel-flow)=";
        cyc.width(7);
        cyc << f.POINT_DVinc[e] << " m/s.\n";
        prop_forcerep("After rockets:");
    }
}

void update_prop_forces()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // Held to the array size, so a bad count cannot index past the engine arrays.
    const int engines = intlim(v.num_engines, 0, VEH_ENGINES);
    for (int e = 0; e < engines; e++) {
        init_engine_specs(e);
        const int t = v.engn_type[e];
        if (t == 4 || t == 5) do_a_jet(e);
        if (t == 6) rocket_engine(e);
    }
    do_all_props();

    // One mode pushes along one body axis until the timeout passes; the zero arms mean no moment.
    if (f.rocket_timeout > mnw.totl_time) {
        switch (f.rocket_mode) {
        case 380: addFaprop(0, v.puff_xyz[2], 0.0f, 0.0f); break;
        case 381: addFaprop(0, -v.puff_xyz[2], 0.0f, 0.0f); break;
        case 382: addFsprop(0, v.puff_xyz[0], 0.0f, 0.0f); break;
        case 383: addFsprop(0, -v.puff_xyz[0], 0.0f, 0.0f); break;
        case 384: addFnprop(0, v.puff_xyz[1], 0.0f, 0.0f); break;
        case 385: addFnprop(0, -v.puff_xyz[1], 0.0f, 0.0f); break;
        default: break;
        }
        if (mnw.cyc_out) prop_forcerep("After manuevering rockets:");
    }

    if (set.jato_on) {
        // Axial force is positive aft, so thrust 1000 at 30 degrees adds -866 axial and 500
        // normal.
        const float th = v.jato_theta * con.degtorad;
        addFaprop(0, -v.jato_thrust * cosf(th), 0.0f, v.jato_Y);
        addFnprop(0, v.jato_thrust * sinf(th), 0.0f, v.jato_Z);
        f.jato_left -= mnw.prd_FM;
        // Tested after the force is added, so the last step gets full thrust however little time
        // was left.
        if (f.jato_left < 0.0f) set.jato_on = 0;
        if (mnw.cyc_out) prop_forcerep("After JATO:");
    }

    if (set.puffers_on && (v.puff_LMN[0] > 0.0f || v.puff_LMN[1] > 0.0f || v.puff_LMN[2] > 0.0f)) {
        // Pure moments, with no net force.
        f.L += v.puff_LMN[0] * f.FC_roll;
        f.M += v.puff_LMN[1] * f.FC_ptch;
        f.N += v.puff_LMN[2] * f.FC_hdng;
        if (mnw.cyc_out) prop_forcerep("After puffers:");
    }
}

