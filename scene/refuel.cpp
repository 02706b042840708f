// The refuelling points and the flow through the line, in a source of their own: the
// frame pass needs them without the drawing of the lines.
#include "scene/trailing.h"

#include <cmath>
#include "io/plugin_host.h"
#include "scene/plane_scene.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

static constexpr float REFUEL_FLOW_M = 5.0f;

static void point_of(int p, const float* xyz, float* out)
{
    veh_to_wrl(xyz[0], xyz[1], xyz[2], &out[0], &out[1], &out[2], p);
    out[0] += (float)flt[p].dob_x;
    out[1] += (float)flt[p].dob_y;
    out[2] += (float)flt[p].dob_z;
}

template <class S> static int refuel_points_for(const S& s, float* a, float* b)
{
    if constexpr (is_sim_set<S>) {
        // A tanker left in a slot no longer flown must not fill the tanks.
        if (!veh[0].has_refuel || !veh[1].has_refuel || SVPGetNumberPlanesToHandle(s.numacf, 0) < 2) return 0;
        point_of(0, veh[0].refuel_xyz, a);
        point_of(1, veh[1].refuel_xyz, b);
        return 1;
    }
    return 0;
}

int TRAIL_refuel_points(float* a, float* b) { return refuel_points_for(set, a, b); }

static float gap_m(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return sqrtf(dx * dx + dy * dy + dz * dz);
}

float TRAIL_fuel_rate_kgs() { return con.lbstokgs * 7370.0f / 60.0f; }

void TRAIL_refuel_update()
{
    float a[3], b[3];
    if (mnw.paused || mnw.replay_mode || !TRAIL_refuel_points(a, b)) return;
    if (!(gap_m(a, b) < REFUEL_FLOW_M)) return;
    const veh_struct& v = veh[0];
    const int tanks = intlim(v.num_tanks, 0, VEH_TANKS);
    if (tanks == 0) return;
    const float add = TRAIL_fuel_rate_kgs() / (float)tanks * mnw.prd_FM;
    for (int i = 0; i < tanks; i++)
        flt[0].m_fuel[i] = fltlim(flt[0].m_fuel[i] + add, 0.0f, fmaxf(0.0f, v.m_fuel_tot * v.tank_rat[i]));
}

