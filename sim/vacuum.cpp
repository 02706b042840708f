// The in-flight update's vacuum step: engine-driven pumps, their suction rising with
// the square root of the engine speed and of the air's density.
#include "sim/vacuum.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

// The engine's speed over its redline (jets N1, rockets 1; a rotorcraft's engines all
// run at its rotor's speed).
static float rpm_ratio(int e)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (v.has_collective) {
        const int ce = intlim(v.collective_en, 0, VEH_ENGINES - 1);
        return v.RSC_redline_PROP > 0.0f ? f.POINT_tac_rad[ce] / v.RSC_redline_PROP : 0.0f;
    }
    if (en_is_prop(0, e)) return v.RSC_redline_ENGN > 0.0f ? f.ENGN_tacrad[e] / v.RSC_redline_ENGN : 0.0f;
    if (en_is_jet(0, e)) return f.ENGN_N1_[e] / 100.0f;
    if (en_is_roc(0, e)) return 1.0f;
    return 0.0f;
}

void update_vacuum()
{
    flt_struct& f = flt[0];
    float vac = 1.0f;
    if (en_is_prop(0, 0)) {
        vac = 0.0f;
        const float dens = sqrtf(fmaxf(con.lcl_sig, 0.0f));
        const int n = intlim(veh[0].num_engines, 0, VEH_ENGINES);
        for (int e = 0; e < n; e++)
            if (en_is_prop(0, e)) vac = fmaxf(vac, sqrtf(fmaxf(0.0f, 2.0f * rpm_ratio(e)))) * dens;
    }
    f.vacuum = std::isfinite(vac) ? fltlim(vac, 0.0f, 1.0f) : 0.0f;
    if (f.fail_stat[0] == FLT_FAILED) f.vacuum = 0.0f;
}
