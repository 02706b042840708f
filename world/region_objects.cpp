// The region's queued objects: found while a region loads (on the jobs and by the tile
// reader), built on the main thread at its end.
#include <cstdio>
#include "shell/shared_records.h"
#include "world/objects.h"
#include "world/region.h"

std::vector<obs_lis_struct> obs_lis;
const obs_lis_struct zero_obs_lis{};

void MPSP_manage_obs_lis(float x_cent, float z_cent, float psi, float dh, const char* path, int typ, int op)
{
    if (op == 0) {
        obs_lis.clear();
    } else if (op == 1) {
        obs_lis_struct o = zero_obs_lis;
        o.typ = typ;
        snprintf(o.basic_path, sizeof o.basic_path, "%s", path ? path : "");
        snprintf(o.scene_path, sizeof o.scene_path, "%s", env.custom_scene_path);
        o.x_cent = x_cent;
        o.z_cent = z_cent;
        o.psi = psi;
        o.dh = dh;
        obs_lis.push_back(o);
    } else if (op == 2) {
        for (obs_lis_struct& o : obs_lis) {
            snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "%s", o.scene_path);
            build_obs(o.x_cent, o.z_cent, o.psi, o.dh, o.basic_path, o.typ, 10);
        }
    }
}

