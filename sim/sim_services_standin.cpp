// Stand-ins for the later steps of the cycle. Each is weak: delete it in the same
// change that adds its real definition (the linker takes an archive member only for a
// symbol still undefined). The movers move nothing, so an aircraft they own stands
// still.
#include "sim/sim_services.h"

#include <cstring>
#include "flightmodel/autopilot.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_with_AI(int) {}
SV_STANDIN void update_with_soft_net(int) {}
SV_STANDIN void update_with_replay() {}

// Position, velocities and attitude only, until the snapshot codec lands.
SV_STANDIN void snap_save(snap_struct& s, int p)
{
    const flt_struct& f = flt[p];
    memset(&s, 0, sizeof s);
    s.lcl_net_time[0] = mnw.totl_time;
    s.lcl_net_time[1] = mnw.inet_time;
    s.lat_lon_ele[0] = f.dob_lat;
    s.lat_lon_ele[1] = f.dob_lon;
    s.lat_lon_ele[2] = f.dob_ele;
    const float pva[6] = {f.vx, f.vy, f.vz, f.the, f.psi, f.phi};
    memcpy(s.pln_vel_ang, pva, sizeof pva);
    s.chr_dat[1] = (char)p;
}

// Position, velocities and attitude only, as the stand-in snapshot holds them.
SV_STANDIN void snap_recall(const snap_struct& a, const snap_struct& b, float rat)
{
    const int p = a.chr_dat[1];
    if (p < 0 || p >= ACF_SLOTS) return;
    flt_struct& f = flt[p];
    const auto mix = [rat](double u, double v) { return u + (v - u) * rat; };
    f.dob_lat = mix(a.lat_lon_ele[0], b.lat_lon_ele[0]);
    f.dob_lon = mix(a.lat_lon_ele[1], b.lat_lon_ele[1]);
    f.dob_ele = mix(a.lat_lon_ele[2], b.lat_lon_ele[2]);
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
    float* const pva[6] = {&f.vx, &f.vy, &f.vz, &f.the, &f.psi, &f.phi};
    for (int k = 0; k < 6; k++) *pva[k] = (float)mix(a.pln_vel_ang[k], b.pln_vel_ang[k]);
}

SV_STANDIN void update_world_in_flight() {}
