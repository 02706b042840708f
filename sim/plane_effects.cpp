// The effects step of the per-aircraft cycle: exhaust, smoke and contrails of the
// engines, visible wash and the dust or spray under it, the take-off rockets' plume and
// dumped water. 40 times a second; the particles themselves live in the scene.
#include <algorithm>
#include <cmath>

#include "aircraft/veh_struct.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/force_accum.h"
#include "render/atmosphere.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "sim/sim_services.h"
#include "world/world_lists.h"

namespace {

struct vec3 {
    float x, y, z;
};

// a body vector into the local frame: roll, then pitch, then heading
vec3 body_to_local(const flt_struct& f, float X, float Y, float Z)
{
    const float x1 = X * f.cos_phi + Y * f.sin_phi;
    const float y1 = Y * f.cos_phi - X * f.sin_phi;
    const float y2 = y1 * f.cos_the - Z * f.sin_the;
    const float z2 = Z * f.cos_the + y1 * f.sin_the;
    return {x1 * f.cos_psi - z2 * f.sin_psi, y2, z2 * f.cos_psi + x1 * f.sin_psi};
}

vec3 at(const flt_struct& f, vec3 off)
{
    return {(float)f.dob_x + off.x, (float)f.dob_y + off.y, (float)f.dob_z + off.z};
}

// position and wash velocity of part e in the local frame
void part_pos_vel(int p, int e, vec3* pos, vec3* vel)
{
    const flt_struct& f = flt[p];
    *pos = at(f, body_to_local(f, veh[p].Xarm[e], veh[p].Yarm[e], veh[p].Zarm[e]));
    float bx, by, bz;
    disc_to_veh(0, 0, f.POINT_DVinc[e], &bx, &by, &bz, p, e);
    *vel = body_to_local(f, bx, by, bz);
}

float jet_radius(int p) { return std::sqrt(std::max(veh[p].face_jet, 0.0f) / (float)M_PI); }

float signed_root(float thrust) { return std::copysign(std::sqrt(std::fabs(thrust)), thrust); }

void engine_exhaust(int p, int e)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const int type = v.engn_type[e], prop = v.prop_type[e];
    if (type == 3 || type == 7 || prop == 5 || prop == 6 || f.fail_stat[58 + e] == 6) return;
    const float thr = (0.5f * f.CONT_thro_use[e] + 0.5f) * (float)f.ENGN_burning_fuel[e];
    const float k = (prop == 3 || prop == 7) ? 0.25f : 1.0f;
    float size = -1, amount = -1;
    int kind = -1;
    switch (type) {
    case 0: case 1: size = 0.5f * k * v.semilen_SEG[e]; kind = 21; amount = thr * 0.04f * con.lcl_sig * v.exhaust_rat; break;
    case 2: case 8: size = 0.75f * k * v.semilen_SEG[e]; kind = 21; amount = thr * 0.06f * con.lcl_sig * v.exhaust_rat; break;
    case 4: size = jet_radius(p); kind = 21; amount = thr * 0.12f * con.lcl_sig * v.exhaust_rat; break;
    case 5: size = jet_radius(p); kind = 21; amount = thr * 0.06f * con.lcl_sig * v.exhaust_rat; break;
    case 6: size = 0.003f * signed_root(f.POINT_thrust[e]); kind = 22; amount = thr * 10.0f * v.exhaust_rat; break;
    default: return;
    }
    bool contrail = false;
    if (type != 6) {
        const float T = find_temp_cel((float)f.dob_y) + 273.0f;
        const float c = std::clamp(-0.1f * (T - 240.0f), 0.0f, 2.0f);
        const float trail = thr * c;
        if (trail > amount) {
            kind = 23;
            size *= trail + 1.0f;
            amount = trail;
            contrail = true;
        }
        if (f.smoking) {
            kind = 22;
            amount = thr;
        }
        if (f.fail_stat[50 + e] == 6) {
            kind = 21;
            amount = 0.5f;
        }
    }
    if (!(size > 0.01f && kind >= 0 && amount > 0.001f)) return;
    vec3 pos, vel;
    part_pos_vel(p, e, &pos, &vel);
    if (contrail && kind == 23) pos = {pos.x + 0.2f * vel.x, pos.y + 0.2f * vel.y, pos.z + 0.2f * vel.z};
    if (f.CONT_prop_mode[e] == 3 && kind >= 21 && kind <= 23) kind += 5;
    spawn_puff(pos.x, pos.y, pos.z, vel.x, vel.y, vel.z, size, kind, amount);
}

bool dusty_ground(const flt_struct& f)
{
    // the cell and its neighbours, held inside the grid
    const int i = std::clamp((int)f.i, 0, WORLD_GRID_I - 2);
    const int j = std::clamp((int)f.j, 0, WORLD_GRID_J - 2);
    const uint16_t codes[4] = {landuse[i][j], landuse[i][j + 1], landuse[i + 1][j + 1], landuse[i + 1][j]};
    for (uint16_t c : codes)
        if (c == 14 || c == 15) return true;
    return false;
}

void wash(int p, int e)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    float s = -1;
    switch (v.engn_type[e]) {
    case 0: case 1: case 2: case 8: s = v.semilen_SEG[e]; break;
    case 4: case 5: s = jet_radius(p); break;
    case 6: s = 0.02f * signed_root(f.POINT_thrust[e]); break;
    default: break;
    }
    const float w = s * std::min(std::fabs(0.05f * f.POINT_DVinc[e]), 1.0f);
    if (!(w > 0.1f)) return;
    vec3 pos, vel;
    part_pos_vel(p, e, &pos, &vel);
    if (scn.vis_math_level == 5 && p == 0) spawn_vis_wash(pos.x, pos.y, pos.z, vel.x, vel.y, vel.z, w, w, std::sqrt(w), e);
    const bool dust = dusty_ground(f) && !env.over_carr && !env.over_frig && !env.over_obs;
    if (dust || atm.rway_fric_code > 0)
        spawn_puff(pos.x, pos.y, pos.z, vel.x, vel.y, vel.z, w, f.CONT_prop_mode[e] == 3 ? 25 : 20, 1.0f);
}

}  // namespace

void update_plane_effects(int p)
{
    if (!mnw.puff40 || p < 0 || p >= ACF_SLOTS) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const int engines = std::clamp((int)v.num_engines, 0, (int)VEH_ENGINES);
    const int points = std::clamp((int)v.num_thrustpoints, 0, (int)VEH_ENGINES);
    for (int e = 0; e < engines; e++) engine_exhaust(p, e);
    for (int e = 0; e < points; e++) wash(p, e);
    if (p == 0 && set.jato_on) {
        const vec3 pos = at(f, body_to_local(f, 0, v.jato_Y, v.jato_Z));
        const float th = v.jato_theta * con.degtorad, a = con.lcl_a;
        const vec3 vel = body_to_local(f, 0, -a * std::sin(th), a * std::cos(th));
        spawn_puff(pos.x, pos.y, pos.z, vel.x, vel.y, vel.z, 0.005f * std::sqrt(std::max(v.jato_thrust, 0.0f)), 11, 2.0f);
    }
    if (v.jett_is_water && f.is_dumping_water) {
        const vec3 pos = at(f, body_to_local(f, 0, v.body_Y[44][10][8], 0));
        spawn_puff(pos.x, pos.y, pos.z, f.vx, f.vy, f.vz, 1.0f, 3, 2.0f);
    }
}
