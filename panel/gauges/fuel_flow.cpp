#include "panel/gauges/fuel_flow.h"

#include "shell/shared_records.h"

float ret_ff_max_kgs(int en)
{
    const veh_struct& v = veh[0];
    if (en < 0 || en >= VEH_ENGINES) return 0.001f;
    switch (v.engn_type[en]) {
    case 6:
    case 7: return v.SFC[en] * v.rock_max_opt;
    case 4:
    case 5: return v.SFC[en] * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f);
    case 0:
    case 1:
    case 2:
    case 3:
    case 8: return v.SFC[en] * v.power_max;
    default: return 0.001f;
    }
}
