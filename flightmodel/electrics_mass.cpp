// The electrics and mass phases of the force build-up: batteries against generators,
// and the current mass and moments of inertia.
#include <cmath>
#include <cstdio>
#include "aircraft/acf_parts.h"
#include "aircraft/weapon_file.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/propulsion.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

enum { FAIL_SEPARATED = 58, FAIL_GENERATOR = 114 };

float gen_avail(int e)
{
    const flt_struct& f = flt[0];
    const int t = veh[0].engn_type[e];
    float a = fltlim(f.ENGN_N1_[e] * 0.05f, 0.0f, 1.0f);
    if (t == 6 || t == 7) a = 1.0f;
    if (!set.generator[e]) a = 0.0f;
    if (f.fail_stat[FAIL_GENERATOR + e] == FLT_FAILED) a = 0.0f;
    return a;
}

void inc_mass_mi(float x, float y, float z, float m)
{
    flt_struct& f = flt[0];
    f.m_total += m;
    f.Jxx_total += m * (y * y + z * z);
    f.Jyy_total += m * (x * x + z * z);
    f.Jzz_total += m * (x * x + y * y);
    const float n = f.g_nrml * con.g, s = f.g_side * con.g, a = f.g_axil * con.g;
    f.M += m * (n * z - a * y);
    f.N += m * (s * z - a * x);
    f.L += m * (n * x - s * y);
}

void update_electrics()
{
    flt_struct& f = flt[0];
    const int engines = intlim(veh[0].num_engines, 0, VEH_ENGINES);
    if (engines == 0) {
        f.ENGN_bat_volt[0] = 1.0f;   // a glider's battery stays full
        return;
    }
    float demand = 0.0f, supply = 0.0f;
    for (int e = 0; e < engines; e++) {
        demand += -f.ENGN_bat_amp[e] + 4.0f * (1.0f - f.ENGN_bat_volt[e]);
        supply += gen_avail(e);
    }
    const float k = fltlim(demand / fltmax2(supply, 0.01f), 0.0f, 1.0f);
    for (int e = 0; e < engines; e++) {
        f.ENGN_gen_amp[e] = gen_avail(e) * k;
        f.ENGN_bat_amp[e] += supply * k / (float)engines;
        f.ENGN_bat_volt[e] = fltlim(f.ENGN_bat_volt[e] + f.ENGN_bat_amp[e] * mnw.prd_FM / 180.0f, 0.0f, 1.0f);
    }
}

void update_mass_mi()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    f.m_total = f.m_fixed + v.m_empty * (1.0f + f.frame_ice) + (v.jett_is_slung ? 0.0f : f.m_jettison) +
                f.jato_left * v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
    f.Jxx_total = v.Jxx_unitmass * f.m_total;
    f.Jyy_total = v.Jyy_unitmass * f.m_total;
    f.Jzz_total = v.Jzz_unitmass * f.m_total;
    // Stores at their centre of gravity: the station's attachment less the store's own
    // (taken from its centre of gravity). The pylon's added mass stays when the store is
    // empty or released.
    for (int i = 0; i < WPN_STATIONS; i++) {
        if (!v.wpn_name[i][0]) continue;
        const wpn_struct& w = v.wpn[i];
        float m = w.added_mass;
        if (wpn_can_exist(0, i) && !(w.free_flyer && w.action_mode)) m += w.total_weapon_mass_now;
        inc_mass_mi(v.x_wpn_att[i] - w.x_wpn_att, v.y_wpn_att[i] - w.y_wpn_att, v.z_wpn_att[i] - w.z_wpn_att, m);
    }
    for (int t = 0; t < v.num_tanks && t < VEH_TANKS; t++) inc_mass_mi(v.tank_X[t], v.tank_Y[t], v.tank_Z[t], f.m_fuel[t]);
    for (int e = 0; e < v.num_thrustpoints && e < VEH_ENGINES; e++)
        if (f.fail_stat[FAIL_SEPARATED + e] == FLT_FAILED) inc_mass_mi(v.Xarm[e], v.Yarm[e], v.Zarm[e], -v.engn_mass[e]);
}
