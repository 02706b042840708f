// Ground-effect height ratio of a lifting part or a ground-facing disc of the user's
// aircraft, per semi-span (surfaces) or rotor span (discs).
#include <cmath>
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/physics_step.h"
#include "shell/shared_records.h"

float ret_ge_hgt_rat(int en)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const bool disc = en >= 0 && en <= 7;
    float x, y, z;
    if (disc) {
        if (!(f.vert_disc_cant_cyclic[en] > 45.0f && fabsf(f.side_disc_cant_cyclic[en]) < 45.0f)) return 0.0f;
        x = v.Xarm[en];
        y = v.Yarm[en];
        z = v.Zarm[en];
    } else if (en >= 8 && en <= 43) {
        if (!(fabsf(v.dihednow[en]) < 45.0f)) return 0.0f;
        const float t = 0.5f * (float)v.els[en], len = v.element_len[en];
        x = t * len * f.cos_act_sweep[en] * f.cos_act_dihed[en] * v.lat_sign[en] + v.Xarm[en];
        y = t * len * f.cos_act_sweep[en] * f.sin_act_dihed[en] + v.Yarm[en];
        z = t * len * f.sin_act_sweep[en] + v.Zarm[en];
    } else {
        return 0.0f;
    }
    float X, Y, Z;
    FM_body_to_wrl(0, x, y, z, &X, &Y, &Z);
    const float height = (float)(Y + f.dob_y - f.terrain_y_cg);
    const float span = disc ? 2.0f * v.semilen_JND[en] : v.semilen_JND[en];
    float rat = span > 0.0f ? height / span : 0.0f;   // a part without span has no ground effect
    if (!(rat > 0.0f)) rat = 0.0f;
    if (mnw.cyc_out) {
        cyc << "\n" << CYC_partname(en);
        CYC_line(" height above ground in meters=", height, 7, 2, ", in wing semi-spans or rotor spans=");
        CYC_line("", rat, 7, 4, ".\n");
    }
    return rat;
}
