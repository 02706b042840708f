#include "panel/gauges/fuel_flow.h"

#include "shell/shared_records.h"

static float by_kind(const veh_struct& v, int en)
{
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

float ret_ff_max_kgs(int en)
{
    if (en < 0 || en >= VEH_ENGINES) return 0.001f;
    // The snapshot codec divides by it: an SFC of 0 (or anything not above the floor) counts as the floor.
    const float ff = by_kind(veh[0], en);
    return ff > 0.001f ? ff : 0.001f;
}
