// The road surface under the user's aircraft, found once a frame: apart from the drawing
// so that it holds whatever the view, the dome renders or the plug-ins' answers.
#include "scene/roads.h"

#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

namespace {

constexpr int TEX_PAVED = 156;      // "runways:asphalt:rway_pave.bmp": the ground model's pavement

template <class S> void surface_for(const S&)
{
    if constexpr (is_sim_set<S>) {
        if (net.getting_terrain) return;
        if (!buc) return;
        const int i = flt[0].i, j = flt[0].j;
        if (!intrange(i, 0, WORLD_GRID_I - 1) || !intrange(j, 0, WORLD_GRID_J - 1)) return;
        const float x = (float)flt[0].dob_x, z = (float)flt[0].dob_z;
        for (const std::vector<vec_lin_struct>* L : {&buc[i][j].vec_roads, &buc[i][j].vec_trail, &buc[i][j].vec_rails}) {
            for (int k = 0; k < (int)L->size(); k++)
                if (ROAD_on_segment(*L, k, x, z)) {
                    env.surf_tex = TEX_PAVED;
                    return;
                }
        }
    }
}

}  // namespace

int ROAD_on_segment(const std::vector<vec_lin_struct>& L, int k, float x, float z)
{
    if (k < 0 || k + 1 >= (int)L.size() || L[k].data[8] <= 0.0f) return 0;
    const float* a = &L[k].data[0];
    const float* b = &L[k + 1].data[0];
    const float* c = &L[k + 1].data[3];
    const float* d = &L[k].data[3];
    return inside_cw_reg(a[0], a[2], b[0], b[2], x, z, 0.0f) && inside_cw_reg(b[0], b[2], c[0], c[2], x, z, 0.0f) &&
           inside_cw_reg(c[0], c[2], d[0], d[2], x, z, 0.0f) && inside_cw_reg(d[0], d[2], a[0], a[2], x, z, 0.0f);
}

void ROAD_surface_under_user() { surface_for(set); }
