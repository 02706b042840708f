#include "panel/gauges/electrics.h"

#include <algorithm>
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

float tot_volt_avail()
{
    const flt_struct& f = flt[0];
    if (f.fail_stat[44] == FLT_FAILED) return 0.0f;
    const int n = std::clamp((int)veh[0].num_engines, 1, (int)VEH_ENGINES);
    float sum = 0.0f;
    for (int e = 0; e < n; e++) {
        const int t = veh[0].engn_type[e];
        if (set.battery) sum += f.ENGN_bat_volt[e];
        else if (set.generator[e] && (t == 2 || t == 8 || t == 4 || t == 5)) sum += f.ENGN_N1_[e] / 15.0f;
    }
    return fltlim(sum, 0.0f, 1.0f);
}

bool inverter_working(const flt_struct& f, const veh_struct& v)
{
    // An aircraft without engines still carries the first engine's battery and inverter,
    // as the bus counts them: a glider's electric gyros and autopilot run on it.
    for (int e = 0, n = std::clamp((int)v.num_engines, 1, (int)VEH_ENGINES); e < n; e++)
        if (set.inverter[e] && f.fail_stat[122 + e] != FLT_FAILED) return true;
    return false;
}
