// The worker half of a load's first phase: moving things into the new frame after a
// one-degree shift, the new tiles' weather, and the reset grid.
#include <cmath>
#include <cstring>
#include "render/storm_field.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "world/region.h"
#include "world/tile_reader.h"
#include "world/world_lists.h"

static int job_planes = 1;   // the main thread writes it before it submits the job

void REGION_set_job_planes(int count) { job_planes = count < 0 ? 0 : count > ACF_SLOTS ? ACF_SLOTS : count; }

// A point turns about the planet centre, (0, -planet_rad, 0); a direction turns as it is.
static void rot_point(const float* q, float* x, float* y, float* z)
{
    const float r = con.planet_rad;
    rot_quat(q, *x, *y + r, *z, x, y, z);
    *y -= r;
}

static void rot_point_dob(const float* q, double* x, double* y, double* z)
{
    float fx = (float)*x, fy = (float)*y, fz = (float)*z;
    rot_point(q, &fx, &fy, &fz);
    *x = fx;
    *y = fy;
    *z = fz;
}

static void rot_dir(const float* q, float* x, float* y, float* z) { rot_quat(q, *x, *y, *z, x, y, z); }

static void shift_quaternion(int mode, float* q)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const float dphi = mode == 5 ? -1.0f : mode == 4 ? 1.0f : 0.0f;
    const float dlam = mode == 2 ? -1.0f : mode == 3 ? 1.0f : 0.0f;
    const float phn = (env.lat_sou + lat_secs_os[pl]) * con.degtorad;
    const float pho = phn - dphi * con.degtorad;
    const float h = dlam * con.degtorad * 0.5f;
    const float cn = cosf(phn * 0.5f), sn = sinf(phn * 0.5f), co = cosf(pho * 0.5f), so = sinf(pho * 0.5f);
    q[0] = cosf(h) * (cn * co + sn * so);
    q[1] = sinf(h) * (sn * so - cn * co);
    q[2] = cosf(h) * (sn * co - cn * so);
    q[3] = sinf(h) * (sn * co + cn * so);
}

static void shift_radar(int mode)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int di = mode == 2 ? 256 / lon_secs[pl] : mode == 3 ? -(256 / lon_secs[pl]) : 0;
    const int dj = mode == 5 ? 256 / lat_secs[pl] : mode == 4 ? -(256 / lat_secs[pl]) : 0;
    // Walk from the far side so no source is overwritten before it is read.
    for (int a = 0; a < 256; a++) {
        const int i = di > 0 ? 255 - a : a;
        for (int b = 0; b < 256; b++) {
            const int j = dj > 0 ? 255 - b : b;
            const int ti = i + di, tj = j + dj;
            if (ti >= 0 && ti < 256 && tj >= 0 && tj < 256) raw_wxr[ti][tj] = raw_wxr[i][j];
        }
    }
}

static void shift_moving_things(int mode)
{
    float q[4];
    shift_quaternion(mode, q);
    for (int p = 0; p < job_planes; p++) {
        flt_struct& f = flt[p];
        rot_point_dob(q, &f.dob_x, &f.dob_y, &f.dob_z);
        rot_dir(q, &f.vx, &f.vy, &f.vz);
        mul_quat(q, f.q, f.q);
        quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
    }
    for (int s = 0; s < 8; s++)
        for (int k = 0; k < 1000; k++)
            if (scn.cont_inited[s][k]) rot_point(q, &scn.cont_xyz[s][k][0], &scn.cont_xyz[s][k][1], &scn.cont_xyz[s][k][2]);
    for (auto& fire : scn.firexyz) rot_point(q, &fire[0], &fire[1], &fire[2]);
    rot_point(q, &ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2]);
    rot_point(q, &ren.spot_x, &ren.spot_y, &ren.spot_z);
    for (int b = 0; b < 6; b++) {
        rot_point(q, &env.boat_x[b], &env.boat_y[b], &env.boat_z[b]);
        float y = env.boat_y[b];
        rot_point(q, &scn.xlast[b], &y, &scn.zlast[b]);
        for (auto& entry : scn.cp[b])
            for (auto& pt : entry) {
                y = env.boat_y[b];
                rot_point(q, &pt[0], &y, &pt[1]);
            }
    }
    for (vec_puf_struct& puf : vec_puf)
        if (puf.in_play) {
            const float y0 = puf.s_y;
            rot_point(q, &puf.s_x, &puf.s_y, &puf.s_z);
            puf.s_miny += puf.s_y - y0;
        }
    for (vec_bro_struct& bro : vec_bro)
        if (bro.type != 0) {
            rot_dir(q, &bro.vx, &bro.vy, &bro.vz);
            rot_dir(q, &bro.ratx, &bro.raty, &bro.ratz);   // a rocket's motor keeps pushing along its bore
            rot_point(q, &bro.x, &bro.y, &bro.z);
        }
    for (int p = 0; p < job_planes; p++)
        for (int w = 0; w < 24; w++) {
            wpn_struct& wp = veh[p].wpn[w];
            // carried ones too: the next force step reaches them before they are seated
            // again, and a tile away the ground or the region's edge would spend them
            const bool carried = !(wp.free_flyer && wp.action_mode);
            if (wp.type == 0 || !(carried || wp.action_mode == 1)) continue;
            rot_dir(q, &wp.vx, &wp.vy, &wp.vz);
            rot_point(q, &wp.x, &wp.y, &wp.z);
        }
    if (ren.cld_buc_s_dx > 0.0f && ren.cld_buc_s_dz > 0.0f)
        rot_point(q, &ren.cld_buc00_centerxyz[0], &ren.cld_buc00_centerxyz[1], &ren.cld_buc00_centerxyz[2]);
    shift_radar(mode);
}

static void reset_grid()
{
    const int pl = env.planet == 1 ? 1 : 0;
    memset(is_apt, 0, sizeof is_apt);
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            buc_struct& b = buc[i][j];
            for (auto* v : {&b.vec_roads, &b.vec_trail, &b.vec_rails, &b.vec_power, &b.vec_taxis, &b.vec_river})
                v->clear();
            b.vec_hwy_car.clear();
            b.vec_ins.clear();
        }
    TILE_forget_lines();
    static const float corner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i <= regn_imax[pl]; i++)
        for (int j = 0; j <= regn_jmax[pl]; j++) {
            landuse[i][j] = 15;
            memcpy(planest[i][j], corner, sizeof corner);
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, env.lat_sou + (double)j / file_jmax[pl],
                                   env.lon_wes + (double)i / file_imax[pl], 0.0);
            planexyz[i][j][0] = (float)x;
            planexyz[i][j][1] = (float)y;
            planexyz[i][j][2] = (float)z;
        }
}

int MP_shift_and_clear(int mode)
{
    // The storm field is this job's until the main thread waits for it.
    struct Own { Own() { wxr_in_job = 1; } ~Own() { wxr_in_job = 0; } } own;
    const int pl = env.planet == 1 ? 1 : 0;
    if (mode == 1) {
        // Parked far away, so the planet finishing places them anew.
        for (int b : {0, 1, 3, 4}) env.boat_x[b] = env.boat_z[b] = -9.9e9f;
        env.boat_psi[0] = env.boat_psi[1] = 0.0f;
    } else if (mode >= 2 && mode <= 5) {
        shift_moving_things(mode);
    }
    for (int i = 0; i < lat_secs[pl]; i++)
        for (int j = 0; j < lon_secs[pl]; j++) {
            const bool fresh = mode == 1 || (mode == 2 && j == 0) || (mode == 3 && j == lon_secs[pl] - 1) ||
                               (mode == 5 && i == 0) || (mode == 4 && i == lat_secs[pl] - 1);
            if (fresh) gen_wx_for_sec(j, i);
        }
    reset_grid();
    return 1;
}
