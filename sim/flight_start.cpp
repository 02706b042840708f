// Stand-ins until the flight starts land: the user's aircraft is put at rest on the
// flat ground under the region's centre, heading north, flown by the full model.
#include "sim/flight_start.h"

#include <cmath>
#include <cstring>
#include "flightmodel/fm_services.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"

void init_flt_0(int, int)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    f.update_type = 0;
    f.dob_x = f.dob_z = 0.0;
    f.dob_y = v.h_eqlbm;
    f.vx = f.vy = f.vz = 0.0f;
    f.P = f.Q = f.R = 0.0f;
    f.psi = 0.0f;
    f.the = v.the_eqlbm;
    f.phi = 0.0f;
    f.sin_psi = 0.0f;
    f.cos_psi = f.cos_phi = 1.0f;
    f.cos_the = cosf(f.the * con.degtorad);
    init_quaternion(f.psi, f.the, f.phi, f.q);
    // The wing phase writes the wash multipliers after its first use of them: start
    // them at 1 so the first sub-step has its lift.
    for (auto& part : f.Q_centroid_MULT)
        for (float& m : part) m = 1.0f;
    // The clutch starts engaged unless a clutch switch on the panel engages it: without
    // that no engine drives its propeller.
    bool clutch = false;
    for (int e = 0; e < 8; e++) clutch = clutch || v.prop_clutch_EQ[e];
    if (!(clutch && v.has_clutchswitch)) {
        set.clutch_trq_engag = 1;
        for (float& r : set.clutch_rat) r = 1.0f;
    }
    memset(net.getting_loc, 0, sizeof net.getting_loc);
    memset(&atc, 0, sizeof atc);
    memset(&fpl, 0, sizeof fpl);
    SVPEventHook(4, mnw.REAL_time, 0.0f, 0, 0);
}

void init_flt_p_other_ai(int) {}
void get_random_plane(int) {}
