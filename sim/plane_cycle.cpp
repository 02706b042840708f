#include "sim/plane_cycle.h"

#include "aircraft/acf_parts.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "io/net.h"
#include "panel/gauges/electrics.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/sim_services.h"

// Only the user's aircraft flies the full model: a traffic slot of type 0 (a slot
// configured but never set up, or a stale type) is left to whoever writes it.
static int mover_type(int p)
{
    static int logged[ACF_SLOTS];
    const int t = flt[p].update_type;
    if (p == 0 || t != 0) return t;
    if (!logged[p]) {
        logged[p] = 1;
        xer << "Aircraft slot " << p << " has update type 0, which only the user's aircraft flies; "
            << "it is moved from outside (type 3).\n";
        xer.flush();
    }
    return 3;
}

static void run_movers(int p)
{
    // Each test reads the type afresh: a mover may change it for the later tests.
    const int replay = mnw.replay_mode != 0;
    if (mover_type(p) == 2) update_with_soft_net(p);
    if (mover_type(p) == 0 && !replay) update_with_fullsim1(p);
    if (mover_type(p) == 0 && replay) update_with_replay();
    if (mover_type(p) == 1 && !replay) update_with_AI(p);
    update_def_angles(p);
    if (mover_type(p) == 0 && !replay) update_with_fullsim2(p);   // forces after the deflections
}

static void geodetic_position(flt_struct& f)
{
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.dat_lat = (float)f.dob_lat;
    f.dat_lon = (float)f.dob_lon;
    f.dat_ele = (float)f.dob_ele;
    f.dat_x = (float)f.dob_x;
    f.dat_y = (float)f.dob_y;
    f.dat_z = (float)f.dob_z;
}

// Multiplayer peers get the user's aircraft 20 times a second; external monitors and
// an instructor station every aircraft every frame; this machine's masters nothing.
static void send_snaps(int p)
{
    bool saved = false;   // one snapshot of the aircraft for every peer that wants it
    for (int i = 0; i <= 18; i++) {
        if (!net.use_ip[i] || !net.got_ip[i]) continue;
        const int wanted = (i <= 8 && p == 0 && mnw.puff20) || (i >= 9 && i <= 13) || i == 18;
        if (!wanted) continue;
        if (!saved) snap_save(net_snap, p), saved = true;
        NET_send("SNAP", &net_snap, sizeof net_snap, i);
    }
}

static void lights(int p, int bus_on)
{
    flt_struct& f = flt[p];
    const long k = lroundf(mnw.inet_time * 15.0f + p);   // half away from zero
    f.str_inflash = f.str_lite && bus_on && k % 15 == 0;
    f.bea_alpha = f.bea_lite && bus_on ? pulse(p * 1.5f) : 0.0f;
}

static void spin_propellers(int p)
{
    flt_struct& f = flt[p];
    const veh_struct& v = veh[p];
    for (int e = 0; e < VEH_ENGINES; e++) {
        if (!en_is_prop(p, e)) continue;
        // Above 15 rad/s the drawn blades turn at a fixed 180 deg/s (a faster disc strobes).
        const float rate = f.POINT_tac_rad[e] < 15.0f ? f.POINT_tac_rad[e] * con.radtodeg : 180.0f;
        f.tire_rotation[e] = fltwrap(f.tire_rotation[e] - mnw.prd_FM * rate * v.prop_dir[e], 0.0f, 360.0f);
    }
}

void update_plane_cycle(int p)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    if (!mnw.paused) run_movers(p);
    geodetic_position(flt[p]);        // paused too: the peers and the map still need it
    send_snaps(p);
    update_plane_effects(p);
    lights(p, tot_volt_avail() > 0.1f);
    spin_propellers(p);
    if (p == 0) update_cockpit_cues();
}
