#include "sim/replay.h"

#include <algorithm>
#include <cmath>
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "sim/snapshot.h"

static float clock_step(int mode, float dt)
{
    switch (mode) {
    case 2: return -5.0f * dt;
    case 3: return -dt;
    case 4: return -0.2f * dt;
    case 6: return 0.2f * dt;
    case 7: return dt;
    case 8: return 5.0f * dt;
    default: return 0.0f;
    }
}

// Every slot is scanned each frame: after flying on from a replayed point the stamps no
// longer rise with the index, so no search can assume an order.
void update_with_replay()
{
    float t = mnw.inet_time + clock_step(mnw.replay_mode, mnw.prd_FM);
    float earliest = 999999.9f, latest = -999999.9f;
    bool found = false;
    for (int i = 0; i < PAT_SNAPS; i++) {
        const snap_struct& h = pat.snap[i];
        if (!h.chr_dat[0]) continue;
        const float th = h.lcl_net_time[1];
        earliest = std::min(earliest, th);
        latest = std::max(latest, th);
        const snap_struct& j = pat.snap[i + 1 < PAT_SNAPS ? i + 1 : 0];
        if (!j.chr_dat[0]) continue;
        const float tj = j.lcl_net_time[1];
        if (!(th <= t && tj >= t)) continue;
        snap_recall(h, j, th == tj ? 0.5f : (t - th) / (tj - th));   // the last pair in index order stands
        found = true;
    }
    if (!found) mnw.replay_mode = 5;
    if (latest > earliest) {
        if (mnw.replay_mode == 1) t = earliest;
        if (mnw.replay_mode == 9) t = latest;
        mnw.inet_time = std::isfinite(t) ? fltlim(t, earliest, latest) : latest;   // the next frame shows it
    }
}
