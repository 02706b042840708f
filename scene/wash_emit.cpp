// The wash emitter, in a file of its own so a test of its caller can stand in for it.
#include <cmath>
#include "scene/scene_layers.h"
#include "scene/vis_wash.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "world/world_lists.h"

void spawn_vis_wash(float x, float y, float z, float vx, float vy, float vz, float size1, float sizeinc,
                    float agemax, int en)
{
    if (!(size1 >= 0.01f) || !intrange(en, 0, SCN_RINGS - 1)) return;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    const float roll = WASH_roll_rate(en);
    const int i = intlim(scn.cont_index[en], 0, SCN_RING_PTS - 1);
    const int prev = (i + SCN_RING_PTS - 1) % SCN_RING_PTS, next = (i + 1) % SCN_RING_PTS;
    scn.cont_index[en] = next;
    scn.cont_inited[en][i] = 1;
    scn.cont_inited[en][next] = 0;   // the gap ahead of the write point
    scn.cont_age[en][i] = 0.0f;
    scn.cont_agemax[en][i] = agemax;
    float* p = scn.cont_xyz[en][i];
    p[0] = x, p[1] = y, p[2] = z;
    scn.cont_vxyz[en][i][0] = vx, scn.cont_vxyz[en][i][1] = vy, scn.cont_vxyz[en][i][2] = vz;
    float psi = 0.0f, the = 0.0f;
    if (scn.cont_inited[en][prev]) {
        const float* q = scn.cont_xyz[en][prev];
        const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
        psi = atan2f(-dx, dz);
        the = atan2f(-dy, sqrtf(dx * dx + dz * dz));   // straight up or down is +-90, a repeat 0
    }
    scn.cont_sinpsi[en][i] = sinf(psi), scn.cont_cospsi[en][i] = cosf(psi);
    scn.cont_sinthe[en][i] = sinf(the), scn.cont_costhe[en][i] = cosf(the);
    scn.cont_sizeinc[en][i] = sizeinc * (0.75f + 0.5f * WASH_rnd());
    scn.cont_size[en][i] = size1 * (0.5f + 1.0f * WASH_rnd());
    scn.cont_rot_rate[en][i] = roll;
    scn.cont_phirad[en][i] = -0.1f + 0.2f * WASH_rnd();
    WASH_corners(en, i);   // drawn before the next update without a stale frame
}
