/*
 * Collects the edges and centre lines of instruments in two maps keyed by position, one per axis,
 * and finds the smallest shift that brings a moving rectangle onto one of them. The maps outlive
 * the calls, so LOCK_clear and a LOCK_add for each standing instrument come before LOCK_align. The
 * matches go back to the caller, who can hand them to LOCK_draw.
 */
#include "apps/hullwright/pln_snap.h"

#include <cmath>
#include <map>
#include <utility>

#include "graphics2d/draw2d.h"

namespace {

using lock_entry = std::pair<std::pair<float, float>, int>;   // (extent on the other axis), kind
std::map<float, lock_entry> gLockH, gLockV;

void align_axis(const std::map<float, lock_entry>& map, const int pos[3], float centre, float* d_out,
                std::vector<pnl_lockresult>* result, float* best)
{
    for (int k = 0; k < 3; k++) {
        const float p = (float)pos[k];
        const int kind = k + 1;
        for (auto it = map.lower_bound(p - 5), end = map.lower_bound(p + 5); it != end; ++it) {
            if (!LOCK_match(kind, it->second.second)) continue;
            const float d = std::fabs(it->first - p);
            if (d < *best) {
                *best = d;
                result->clear();
                *d_out = it->first - p;
            }
            // With best still above 3, lines at 97 and 103 tie for p = 100: the map runs upward,
            // so the shift stays -3 and both are listed.
            if (d == *best)
                result->emplace_back(it->second.first.first, it->second.first.second, centre, it->first,
                                     it->second.second);
        }
    }
}

}  // namespace

void LOCK_clear()
{
    gLockH.clear();
    gLockV.clear();
}

void LOCK_add(float l, float b, float r, float t)
{
    const float h = (l + r) / 2, v = (t + b) / 2;
    gLockH.emplace(l, lock_entry{{b, t}, 1});
    gLockH.emplace(h, lock_entry{{b, t}, 2});
    gLockH.emplace(r, lock_entry{{b, t}, 3});
    gLockV.emplace(b, lock_entry{{l, r}, 1});
    gLockV.emplace(v, lock_entry{{l, r}, 2});
    gLockV.emplace(t, lock_entry{{l, r}, 3});
}

int LOCK_match(int t1, int t2)
{
    if (t1 == t2) return 1;
    return t1 == 2 || t2 == 2 ? 0 : 1;
}

void LOCK_align(float l, float b, float r, float t, float* dx, float* dy, std::vector<pnl_lockresult>* xResult,
                std::vector<pnl_lockresult>* yResult, float* bestH, float* bestV)
{
    const float h = (l + r) / 2, v = (t + b) / 2;
    // The shift is counted from the truncated line: l = 10.7 against a line at 12 gives 2, not
    // 1.3.
    const int xs[3] = {pnl_trunc(l), pnl_trunc(h), pnl_trunc(r)};
    const int ys[3] = {pnl_trunc(b), pnl_trunc(v), pnl_trunc(t)};
    // The best distances belong to the caller and must be set before the first call; carried over
    // several calls, they let the nearest line overall win.
    align_axis(gLockH, xs, v, dx, xResult, bestH);
    align_axis(gLockV, ys, h, dy, yResult, bestV);
}

static int guide_colour(int kind) { return kind == 1 ? 13 : kind == 2 ? 16 : 1; }

void LOCK_draw(const std::vector<pnl_lockresult>& xAligns, const std::vector<pnl_lockresult>& yAligns)
{
    for (const pnl_lockresult& m : xAligns)
        OGL_line(guide_colour(m.type), 0.7f, m.pos, m.val, m.pos, m.val < m.min ? m.max : m.min);
    for (const pnl_lockresult& m : yAligns)
        OGL_line(guide_colour(m.type), 0.7f, m.val, m.pos, m.val < m.min ? m.max : m.min, m.pos);
}
