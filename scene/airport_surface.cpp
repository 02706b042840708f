// The local airport list as the airport pass reads it, and the runway under the user's
// aircraft, tested once a frame over every local airport whatever the view or the
// plug-ins answer. Compiled per program: the simulator's settings record holds the
// arresting-wire state.
#include <cmath>

#include "scene/airport_pass_private.h"
#include "scene/airports.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/region.h"
#include "world/world_lists.h"

int APT_top_local() { return intlim(apt_lcl_max, -1, APT_LCL_SLOTS - 1); }

int APT_local_to_wrl(int lcl)
{
    if (lcl < 0 || lcl > APT_top_local()) return -1;
    const int a = apt_lcl_to_wrl[lcl];
    return a >= 0 && a < (int)vec_apt.size() ? a : -1;
}

const std::vector<vec_rwy_pol_struct>* APT_strip(const vec_rwy_struct& r)
{
    if (r.geo_ind < 0 || r.geo_ind >= (int)vec_rwy_geo.size()) return nullptr;
    const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[r.geo_ind].vec_rwy_pol;
    return p.size() >= 2 ? &p : nullptr;
}

int APT_over_strip(const std::vector<vec_rwy_pol_struct>& p, float x, float z)
{
    return inside_cw_reg_vecs(p.back().xyz[0], p.back().xyz[1], p.front().xyz[1], p.front().xyz[0], x, z, 0.0f);
}

int inside_cw_reg_vecs(const float* p1, const float* p2, const float* p3, const float* p4, float x, float z, float m)
{
    return inside_cw_reg(p1[0], p1[2], p2[0], p2[2], x, z, m) && inside_cw_reg(p2[0], p2[2], p3[0], p3[2], x, z, m) &&
           inside_cw_reg(p3[0], p3[2], p4[0], p4[2], x, z, m) && inside_cw_reg(p4[0], p4[2], p1[0], p1[2], x, z, m);
}

template <class S> static void surface_for(S& s)
{
    if constexpr (is_sim_set<S>) {
        const flt_struct& f = flt[0];
        const float x = (float)f.dob_x, z = (float)f.dob_z;
        const int top = APT_top_local();
        for (int l = 0; l <= top; l++) {
            const int a = APT_local_to_wrl(l);
            if (a < 0) continue;
            const vec_apt_struct& apt = vec_apt[a];
            for (int k = (int)apt.rwy.size() - 1; k >= 0; k--) {
                const vec_rwy_struct& r = apt.rwy[k];
                if (r.surf_tex == 177) continue;   // water: the float model decides
                const std::vector<vec_rwy_pol_struct>* p = APT_strip(r);
                if (!p || !APT_over_strip(*p, x, z)) continue;
                float lat, lon, ele, xx, yy, zz;
                latlonel_with_xyz(&lat, &lon, &ele, f.dob_x, f.dob_y, f.dob_z);
                xyz_with_latlonel(&xx, &yy, &zz, lat, lon, apt.h);
                env.over_obs = 1;
                env.obj_y_top = yy;
                if (!net.getting_terrain) env.surf_tex = r.surf_tex;
                env.roughness = r.roughness;
                env.rwy_wrl_over = k;
                if (r.num_str[0] != 'x' && env.planet == 1 && s.arrest_gear && f.onground_any && !s.wired &&
                    fabsf(f.beta) < 90.0f && f.V_msc > 10.0f) {
                    s.wired = 1;
                    s.trap_accel = 5.0f;
                }
            }
        }
    }
}

void SCN_airport_surface() { surface_for(set); }

