// The body shaper's smoothing, apart from the shaper's widgets.
#include <cmath>

#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/pln_body.h"
#include "apps/hullwright/undo.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

float smoothit_ret_y_center(int en, int s, int rdim)
{
    // An rdim of 0 gives 0 instead of a division by zero.
    float sum = 0;
    for (int r = 0; r < rdim; r++) sum += veh[0].body_Y[en][s][r];
    return rdim > 0 ? sum / (float)rdim : 0.0f;
}

// Averages the nodes' distance from their own station's centre, leaving out the first and last
// stations. The result is at least 0.01, also for a NaN mean or fewer than three stations, because
// restore_radius divides by it.
float smoothit_ret_ave_rad(int en, int sdim, int rdim)
{
    double sum = 0;
    int count = 0;
    for (int s = 1; s + 1 < sdim; s++) {
        const float yc = smoothit_ret_y_center(en, s, rdim);
        for (int r = 0; r < rdim; r++) {
            sum += hypot((double)veh[0].body_X[en][s][r], (double)veh[0].body_Y[en][s][r] - yc);
            count++;
        }
    }
    const float ave = count ? (float)(sum / count) : 0.0f;
    return ave >= 0.01f ? ave : 0.01f;
}

namespace {

// Each node toward the line between its neighbours on the stations either side, at its
// own place along the body; the stations taken in order, so each sees the one before
// already smoothed.
void along_body(int en, int S, int n)
{
    veh_struct& v = veh[0];
    for (int s = 1; s + 1 < S; s++)
        for (int r = 0; r < n; r++) {
            if (*body_lock(en, s, r)) continue;
            const float z0 = v.body_Z[en][s - 1][r], z1 = v.body_Z[en][s][r], z2 = v.body_Z[en][s + 1][r];
            // A node level with a neighbour, out of order or NaN is left alone: it has no place
            // between the two to aim for.
            if (!(z0 < z1 && z1 < z2)) continue;
            float span = z2 - z0;
            if (fabsf(span) <= 0.0001f) span = span < 0 ? -0.0001f : 0.0001f;
            // With z at 0, 1 and 4, f is 0.25; neighbours at x = 2 and 4 put the line at 2.5, and
            // a node at 3.5 moves a tenth of the way, to 3.4.
            const float f = (z1 - z0) / span;
            const float x = v.body_X[en][s - 1][r] + f * (v.body_X[en][s + 1][r] - v.body_X[en][s - 1][r]);
            const float y = v.body_Y[en][s - 1][r] + f * (v.body_Y[en][s + 1][r] - v.body_Y[en][s - 1][r]);
            v.body_X[en][s][r] += 0.1f * (x - v.body_X[en][s][r]);
            v.body_Y[en][s][r] += 0.1f * (y - v.body_Y[en][s][r]);
        }
}

// Each ring toward the ellipse through its top, bottom and side nodes.
void toward_ellipse(int en, int S, int n)
{
    veh_struct& v = veh[0];
    const float pi = 3.14159265358979f;
    for (int s = 0; s < S; s++) {
        const float yc = smoothit_ret_y_center(en, s, n);
        // For n = 18 the side node is r = 4 and the bottom r = 8, which the angle below puts at a
        // quarter and a half turn. Both half-axes are read before the loop moves the ring, so its
        // nodes share one target.
        const float a = v.body_X[en][s][(n - 2) / 4];
        const float b = (v.body_Y[en][s][0] - v.body_Y[en][s][(n - 2) / 2]) / 2;
        for (int r = 0; r < n; r++) {
            if (*body_lock(en, s, r)) continue;
            // the two bottom nodes meet, and the last closes the ring on the top
            const float t = 2 * pi * (float)(r < n / 2 ? r : r - 1) / (float)(n - 2);
            v.body_X[en][s][r] = 0.8f * v.body_X[en][s][r] + 0.2f * sinf(t) * a;
            v.body_Y[en][s][r] = 0.8f * v.body_Y[en][s][r] + 0.2f * (yc + cosf(t) * b);
        }
    }
}

// Scales the rings about their centres to bring the mean radius back to r1: after a shrink from
// 1.0 to 0.8, k is 1.25. Locked nodes count in the mean but stay put, so with locks r1 is met only
// roughly.
void restore_radius(int en, int S, int n, float r1)
{
    veh_struct& v = veh[0];
    const float k = r1 / smoothit_ret_ave_rad(en, S, n);
    for (int s = 0; s < S; s++) {
        const float yc = smoothit_ret_y_center(en, s, n);
        for (int r = 0; r < n; r++) {
            if (*body_lock(en, s, r)) continue;
            v.body_X[en][s][r] *= k;
            v.body_Y[en][s][r] = yc + (v.body_Y[en][s][r] - yc) * k;
        }
    }
}

// Each station's place along the body made to vary linearly round the ring.
void even_offsets(int en, int S, int n)
{
    veh_struct& v = veh[0];
    const int h = n / 2;
    for (int s = 0; s < S; s++) {
        const float z0 = v.body_Z[en][s][0], zh = v.body_Z[en][s][h];
        for (int r = 0; r < n; r++) {
            if (*body_lock(en, s, r)) continue;
            // With z0 = 0, zh = 9 and n = 18, node 3 has its target at 3; standing at 8, it goes
            // to 0.8 * 8 + 0.2 * 3 = 7.
            const float line = r <= h ? z0 + (zh - z0) * (float)r / (float)h
                                      : zh + (z0 - zh) * (float)(r - h) / (float)(n - h);
            v.body_Z[en][s][r] = 0.8f * v.body_Z[en][s][r] + 0.2f * line;
        }
    }
}

}  // namespace

void smoothit_main(int en, int full, int is_wpn)
{
    if (en < 0 || en >= VEH_PARTS) return;
    const int S = intlim(f_body_s_DIM(0, en, is_wpn), 0, 20), n = intlim(f_body_r_DIM(en, is_wpn), 0, 18);
    if (S < 1 || n < 4) return;
    // Begun after the early returns, so a refused call leaves no history entry. The snapshot
    // covers the body get_edit_body finds for the open window, so en must be that body for an undo
    // to restore it.
    UNDO_Command cmd("Smooth body.");
    veh_struct& v = veh[0];
    // Measured before the passes change the size it is meant to preserve.
    const float r1 = smoothit_ret_ave_rad(en, S, n);
    if (full) along_body(en, S, n);
    toward_ellipse(en, S, n);
    if (full) restore_radius(en, S, n, r1);
    even_offsets(en, S, n);
    // A body_r of zero or less sets no limit. The clamp comes last because the scaling can push
    // nodes past R.
    const float R = v.body_r[en];
    if (R > 0)
        for (int s = 0; s < S; s++)
            for (int r = 0; r < n; r++)
                if (!*body_lock(en, s, r)) {
                    v.body_X[en][s][r] = fltlim(v.body_X[en][s][r], -R, R);
                    v.body_Y[en][s][r] = fltlim(v.body_Y[en][s][r], -R, R);
                }
    cmd.Commit();
}
