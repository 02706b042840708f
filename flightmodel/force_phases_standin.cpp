// Stand-ins for the force phases and the flight-model services that land later. Each is
// weak. Delete a stand-in in the same change that adds its real definition: the linker
// takes an archive member only for a symbol still undefined, so a real definition in a
// file that nothing else needs would never be linked while the stand-in is here.
// They add no force: an aircraft still falls, rests on nothing and keeps its mass.
#include "flightmodel/force_phases.h"

#include <cmath>
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_line_forces() {}
SV_STANDIN void update_wing_forces(float, float) {}
SV_STANDIN void update_body_forces() {}
SV_STANDIN void update_drag_forces() {}
SV_STANDIN void update_gear_forces() {}
SV_STANDIN void update_water_forces() {}
SV_STANDIN void update_launch_forces() {}
SV_STANDIN void update_car_launch() {}
SV_STANDIN void update_tow_wake() {}
SV_STANDIN float ret_ge_hgt_rat(int) { return 0.0f; }

// Linear interpolation in a 721-row table: -180..-21 by 1 deg, -20..20 by 0.1, 21..180 by 1.
static float table_at(const float* tab, float al)
{
    if (!(al == al)) return 0.0f;
    al = al < -180.0f ? -180.0f : (al > 180.0f ? 180.0f : al);
    float x;   // fractional row
    if (al < -20.0f) x = al + 180.0f;
    else if (al <= 20.0f) x = 160.0f + (al + 20.0f) * 10.0f;
    else x = 560.0f + (al - 20.0f);
    int i = (int)x;
    if (i >= AFL_ROWS - 1) i = AFL_ROWS - 2;
    const float t = x - (float)i;
    return tab[i] + (tab[i + 1] - tab[i]) * t;
}

// The element force from the root airfoil's first table, with only the subsonic
// compressibility of the real section model (Prandtl-Glauert lift, the drag rise past
// the divergence Mach number less 0.2 per unit lift, Mach held at 0.85): enough for
// discs to make thrust and absorb power near their tip speeds.
SV_STANDIN float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int en,
                            int el, int bld)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float cl = modcl, cd = modcd, cm = modcm;
    if (en < VEH_FOIL_PARTS) {
        const float al = f.alpha_el[en][el][bld];
        const airfoil_struct& a = v.afl[en];
        float mach = con.lcl_a > 0.0f ? f.v_el[en][el][bld] / con.lcl_a : 0.0f;
        mach = mach < 0.0f ? 0.0f : (mach > 0.85f ? 0.85f : mach);
        const float machfac = 1.0f / sqrtf(1.0f - mach * mach);
        cl += table_at(a.cl[0][0], al) * machfac;
        cd += table_at(a.cd[0][0], al);
        cm += table_at(a.cm[0][0], al) * machfac;
        const int els = v.els[en] > 0 ? v.els[en] : 1;
        const float div = a.mach_div[0] + (a.mach_div[1] - a.mach_div[0]) * ((float)el + 0.5f) / (float)els;
        const float md = div - fabsf(cl) * 0.2f;
        if (mach > md) cd += (mach - md) * (mach - md) * 2.5f;
    }
    const float d = f.del_dir[en][el][bld] * con.degtorad;
    const float sd = sinf(d), cd_ = cosf(d);
    const float vel = f.v_el[en][el][bld];
    const float q_s = v.s[en][el] * vel * vel * con.lcl_r_met * 0.5f;
    *lift = (cl * cd_ + cd * sd) * q_s;
    *drag = (cd * cd_ - cl * sd) * q_s;
    *momt = cm * q_s * v.mac[en][el];
    return cl;
}
SV_STANDIN void aero_forcerep(const char*) {}
SV_STANDIN void prop_forcerep(const char*) {}
SV_STANDIN void manage_gyro(int) {}

// Flat ground at height 0, standing still: the terrain grid and decks come later.
SV_STANDIN float find_local_y(float, float, float* vx, float* vy, float* vz, int*, int*, int)
{
    *vx = *vy = *vz = 0.0f;
    return 0.0f;
}
