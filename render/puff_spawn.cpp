// Adding a puff: a free slot, a spread of speed, size and opacity, and the surface
// under it. Apart from the mover so that tests of the callers may record spawns.
#include <cmath>

#include "flightmodel/ground_query.h"
#include "render/puffs.h"
#include "render/puffs_state.h"
#include "shell/random.h"
#include "world/world_lists.h"

static float R() { return RAND_draw() / (float)SV_RAND_MAX; }

void spawn_puff(float x, float y, float z, float vx, float vy, float vz, float size1, int color1, float alpha1)
{
    if (!(size1 > 0) || !std::isfinite(size1) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) ||
        !std::isfinite(vx) || !std::isfinite(vy) || !std::isfinite(vz) || !std::isfinite(alpha1))
        return;
    const int k = PUF_free_slot();
    if (k < 0) return;
    vec_puf_struct& p = vec_puf[k];
    const float delv = color1 == PUF_WATER ? 0.01f : 0.1f, dvlo = 1 - delv, dvhi = 1 + delv;
    const float vrat = dvlo + R() * (dvhi - dvlo);
    float gvx, gvy, gvz;
    int i = 0, j = 0;
    p.s_miny = find_local_y(x, z, &gvx, &gvy, &gvz, &i, &j, 1);
    p.in_play = 1;
    p.s_x = x, p.s_y = y, p.s_z = z;
    p.s_vx = vx * vrat * (dvlo + R() * (dvhi - dvlo));
    p.s_vy = vy * vrat * (dvlo + R() * (dvhi - dvlo));
    p.s_vz = vz * vrat * (dvlo + R() * (dvhi - dvlo));
    p.s_size = size1 * (R() + 0.5f);
    p.s_dsize = size1 * (0.04f + R() * 0.04f);
    p.s_color = color1;
    p.s_alpha = alpha1 * (0.5f + R() * 1.5f);
    p.s_rot = R() * 360.0f;
}
