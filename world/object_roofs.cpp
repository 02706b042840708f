// The landable tops of placed objects under the user's aircraft, found once a frame.
#include <cmath>
#include <vector>

#include "flightmodel/ground_query.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

// The user's aircraft over a hard quad (record C) of an instance at (x, y, z) turned by
// psi: the aircraft's offset is turned into the object's axes first.
void poly_hard(const std::vector<vec_act_struct>& acts, int C, float x, float y, float z, float psi)
{
    if (C + 5 >= (int)acts.size()) return;
    const float dx = (float)flt[0].dob_x - x, dz = (float)flt[0].dob_z - z;
    const float r = psi * (float)M_PI / 180.0f, c = cosf(r), s = sinf(r);
    const float px = dx * c + dz * s, pz = dz * c - dx * s;
    for (int k = 0; k < 4; k++) {
        const float* a = acts[C + 2 + k].dat;
        const float* b = acts[C + 2 + (k + 1) % 4].dat;
        if (!inside_cw_reg(a[0], a[2], b[0], b[2], px, pz, 0)) return;
    }
    env.over_obs = 1;
    env.obj_y_top = y + acts[C + 2].dat[1];
    env.surf_tex = 156;
}

}  // namespace

void OBJ_hard_tops_near_user()
{
    if (net.getting_terrain) return;
    const float x = (float)flt[0].dob_x, z = (float)flt[0].dob_z;
    if (!std::isfinite(x) || !std::isfinite(z)) return;
    float vx, vy, vz;
    int ci = 0, cj = 0;
    find_local_y(x, z, &vx, &vy, &vz, &ci, &cj, 0);
    const int imax = regn_imax[env.planet == 1] - 1, jmax = regn_jmax[env.planet == 1] - 1;   // last cells
    // cells reaching 1 km from the aircraft, by the size of its own cell
    const int i2 = ci < imax ? ci + 1 : ci, j2 = cj < jmax ? cj + 1 : cj;
    const float cw = fabsf(planexyz[i2][cj][0] - planexyz[ci][cj][0]), ch = fabsf(planexyz[ci][j2][2] - planexyz[ci][cj][2]);
    const float cell = fminf(cw > 1.0f ? cw : 1000.0f, ch > 1.0f ? ch : 1000.0f);
    const int n = (int)fminf(ceilf(1000.0f / cell) + 1.0f, 60.0f);
    for (int i = ci - n < 0 ? 0 : ci - n; i <= ci + n && i <= imax; i++)
        for (int j = cj - n < 0 ? 0 : cj - n; j <= cj + n && j <= jmax; j++)
            for (const vec_ins_struct& ins : buc[i][j].vec_ins) {
                if (ins.mod < 0 || ins.mod >= (int)vec_mod.size()) continue;
                const float ox = ins.xyzpsi[0] - x, oz = ins.xyzpsi[2] - z;
                if (ox * ox + oz * oz > 1000.0f * 1000.0f) continue;
                for (const vec_lod_struct& lod : vec_mod[ins.mod].vec_lod)
                    for (int C = 0; C < (int)lod.vec_act.size(); C++)
                        if (lod.vec_act[C].act == ACT_HARD_QUAD)
                            poly_hard(lod.vec_act, C, ins.xyzpsi[0], ins.xyzpsi[1], ins.xyzpsi[2], ins.xyzpsi[3]);
            }
}
