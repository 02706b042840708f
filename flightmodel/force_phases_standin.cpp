// Stand-ins for the force phases and the flight-model services that land later. Each is
// weak. Delete a stand-in in the same change that adds its real definition: the linker
// takes an archive member only for a symbol still undefined, so a real definition in a
// file that nothing else needs would never be linked while the stand-in is here.
// They add no force: an aircraft still falls and keeps its mass.
#include "flightmodel/force_phases.h"

#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_prop_forces() {}
SV_STANDIN void update_electrics() {}
SV_STANDIN void update_wing_forces(float, float) {}
SV_STANDIN void update_body_forces() {}
SV_STANDIN void update_drag_forces() {}
SV_STANDIN float ret_ge_hgt_rat(int) { return 0.0f; }
SV_STANDIN void aero_forcerep(const char*) {}
SV_STANDIN void prop_forcerep(const char*) {}
SV_STANDIN void gear_forcerep(const char*) {}
SV_STANDIN void manage_gyro(int) {}

// The mass phase's base terms: payload, empty mass with ice, jettison load, JATO fuel,
// the unit inertias, and the fuel tanks as point masses. Stores and lost engines come
// with the real phase.
SV_STANDIN void update_mass_mi()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    f.m_total = f.m_fixed + v.m_empty * (1.0f + f.frame_ice) + (v.jett_is_slung ? 0.0f : f.m_jettison) +
                f.jato_left * v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
    f.Jxx_total = v.Jxx_unitmass * f.m_total;
    f.Jyy_total = v.Jyy_unitmass * f.m_total;
    f.Jzz_total = v.Jzz_unitmass * f.m_total;
    for (int t = 0; t < v.num_tanks && t < VEH_TANKS; t++) {
        const float m = f.m_fuel[t], x = v.tank_X[t], y = v.tank_Y[t], z = v.tank_Z[t];
        f.m_total += m;
        f.Jxx_total += m * (y * y + z * z);
        f.Jyy_total += m * (x * x + z * z);
        f.Jzz_total += m * (x * x + y * y);
    }
}
