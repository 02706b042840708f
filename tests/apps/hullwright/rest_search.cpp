/*
 * Treats each leg as a linear spring pressed into level ground, sums force and moment about the
 * centre of gravity, and keeps the trial pitch whose balanced height leaves the smallest moment.
 */
#include "tests/apps/hullwright/rest_search.h"

#include <algorithm>
#include <cmath>
#include "flightmodel/gear_nodes.h"

void REST_search(const veh_struct& v, float* the_deg, float* h_ft)
{
    auto force_moment = [&](double th, double h, double* F, double* M) {
        *F = *M = 0;
        for (int g = 67; g <= 72; g++) {
            if (!v.gear_type[g]) continue;
            const double t = th * M_PI / 180.0;
            const double dy = ret_gear_ynodef(0, g) - v.cgY, dz = ret_gear_znodef(0, g) - v.cgZ;
            const double d = std::max(0.0, -(h + dy * cos(t) - dz * sin(t) - v.tire_radius[g]));
            *F += d * v.gearcon[g];
            *M += d * v.gearcon[g] * (dz * cos(t) + dy * sin(t));
        }
    };
    double best = 1e30;
    for (double th = -15; th <= 15; th += 0.001) {
        double lo = -20, hi = 20, F, M;
        // Force falls as height rises, so lo only moves to heights that carry more than m_max;
        // sixty halvings close the 40-wide bracket to the limit of a double.
        for (int i = 0; i < 60; i++) {
            const double mid = 0.5 * (lo + hi);
            force_moment(th, mid, &F, &M);
            (F > v.m_max ? lo : hi) = mid;
        }
        force_moment(th, lo, &F, &M);
        if (fabs(M) < best) best = fabs(M), *the_deg = (float)th, *h_ft = (float)lo;
    }
}
