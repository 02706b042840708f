// Stand-ins for the panel's trim controls, with their key path.
#include "panel/gauges/gauge_services.h"

#include "shell/in_line.h"
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

static float speedrat(float r) { return r == 0.0f ? 1.0f : r; }

SV_STANDIN void update_trims(int code, int held)
{
    const float step = held ? 0.05f * mnw.prd_FM : 0.0005f;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float* trim = nullptr;
    float dir = 0.0f, rat = 1.0f;
    switch (code) {
    case 24: trim = &f.elev_trim; dir = 1.0f; rat = speedrat(v.elev_trim_speedrat); break;
    case 26: trim = &f.elev_trim; dir = -1.0f; rat = speedrat(v.elev_trim_speedrat); break;
    case 29: trim = &f.rudd_trim; dir = -1.0f; rat = speedrat(v.rudd_trim_speedrat); break;
    case 31: trim = &f.rudd_trim; dir = 1.0f; rat = speedrat(v.rudd_trim_speedrat); break;
    case 32: trim = &f.ailn_trim; dir = -1.0f; rat = speedrat(v.ailn_trim_speedrat); break;
    case 34: trim = &f.ailn_trim; dir = 1.0f; rat = speedrat(v.ailn_trim_speedrat); break;
    case 27: trim = &f.rotr_trim; dir = 1.0f; break;
    case 28: trim = &f.rotr_trim; dir = -1.0f; break;
    default: return;
    }
    *trim = fltlim(*trim + dir * step * rat, -1.0f, 1.0f);
}
