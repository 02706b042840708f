/*
 * Places a gear leg's wheel by swinging the leg from its attachment point through two angles; one
 * helper checks the indices and prepares the angles and length for all three coordinates.
 */
#include "flightmodel/gear_nodes.h"

#include <cmath>
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

float sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

namespace {
struct leg {
    const veh_struct* v;
    int g;
    float lat, lon, len;
};

bool get(int p, int g, leg& out)
{
    if (p < 0 || p >= ACF_SLOTS || g < 0 || g >= VEH_PARTS) return false;
    const veh_struct& v = veh[p];
    // With gear_leglen 2 and strut_comp 0.3, the length is 1.7 at deploy 0 and 2 at deploy 1.
    out = {&v, g, v.gear_latN[g] * con.degtorad, v.gear_lonN[g] * con.degtorad,
           v.gear_leglen[g] - (1.0f - v.gear_deploy[g]) * v.strut_comp[g]};
    return true;
}
}  // namespace

float ret_gear_xnodef(int p, int g)
{
    leg l;
    if (!get(p, g, l)) return 0.0f;
    return l.v->Xarm[g] + sinf(l.lat) * cosf(l.lon) * l.len;
}

float ret_gear_ynodef(int p, int g)
{
    leg l;
    if (!get(p, g, l)) return 0.0f;
    return l.v->Yarm[g] - cosf(l.lat) * cosf(l.lon) * l.len;
}

float ret_gear_znodef(int p, int g)
{
    leg l;
    if (!get(p, g, l)) return 0.0f;
    return l.v->Zarm[g] - sinf(l.lon) * l.len;
}
