// Floats and waves.
#include "flightmodel/water_float.h"

#include <cmath>
#include "flightmodel/force_accum.h"
#include "flightmodel/frame_turns.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

float wave_h(float x, float y, float z)
{
    if (atm.wave_amp * con.mtrstoft <= 0.1f) return y;
    // The direction comes from the weather screen or a file; wrapped so it indexes the
    // whole-degree tables.
    const int dir = ((atm.wave_dir % 360) + 360) % 360;
    const float sd = lookup_sin[dir], cd = lookup_cos[dir];
    const float D = atm.wave_speed * mnw.totl_time;
    const float wave_x = -D * sd, wave_z = D * cd;
    const float cycles = ((z - wave_z) * cd - (x - wave_x) * sd) / atm.wave_length;
    return (float)(y + 0.5f * atm.wave_amp * sinf(2.0f * con.pi * cycles));
}

int handle_float_point(int en, int s, int r, float x_acf, float y_acf, float z_acf)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float rho = con.planet_rho_water, g = con.g;

    // 1-3. The point and its velocity in the world.
    const float vx_acf = y_acf * f.Prad - z_acf * f.Rrad;
    const float vy_acf = -x_acf * f.Prad - z_acf * f.Qrad;
    const float vz_acf = x_acf * f.Rrad + y_acf * f.Qrad;
    float vx, vy, vz, x, y, z;
    FM_b2w_cached(f, vx_acf, vy_acf, vz_acf, &vx, &vy, &vz);
    vx += f.vx;
    vy += f.vy;
    vz += f.vz;
    FM_b2w_cached(f, x_acf, y_acf, z_acf, &x, &y, &z);
    x = (float)(x + f.dob_x);
    y = (float)(y + f.dob_y);
    z = (float)(z + f.dob_z);

    // 4.
    const float depth = wave_h(x, f.terrain_y_cg, z) - y;
    if (depth < 0.0f) return 0;

    // 5.
    const float hpath = fltwrap(con.radtodeg * fltatan2(vx, -vz), 0.0f, 360.0f);
    const float beta_w = fltwrap(f.psi - hpath, -180.0f, 180.0f) * con.degtorad;
    const float V = sqrtf(vx * vx + vy * vy + vz * vz);

    // 6-8. The patch from the body grid.
    const float(*X)[18] = v.body_X[en];
    const float(*Y)[18] = v.body_Y[en];
    const float(*Z)[18] = v.body_Z[en];
    const float dX = 0.5f * (X[s][r] - X[s][r + 1]) + 0.5f * (X[s][r - 1] - X[s][r]);
    const float dYf = Y[s + 1][r] - Y[s][r], dZf = Z[s + 1][r] - Z[s][r];
    const float dY = dYf * f.cos_the - dZf * f.sin_the;
    const float dZ = dZf * f.cos_the + dYf * f.sin_the;
    const float dZs = fabsf(dZ) > 0.01f ? dZ : (dZ < 0.0f ? -0.01f : 0.01f);   // a flat step does not divide by 0
    const float slope = fltlim(dY / dZs, -2.0f, 0.0f);
    const float wet = fabsf(dZf * dX);
    const float cap = fltmax2(-dX * dY, 0.0f);
    const float side = fabsf(dZ * dY);

    // 9-11.
    const float vol = depth * wet, Q = 0.5f * rho * V * V;
    const float B = vol * rho * g;
    const float D = -vy * wet * fabsf(vy) * rho;
    const float M = -V * slope * cap * fabsf(V) * rho;
    const float sb = sinf(beta_w), cb = cosf(beta_w);
    const float F = Q * (0.0016f * wet + 0.025f * cap + 0.25f * side * fabsf(sb));
    const float P = 0.1f * side * sb * Q * cb;

    // 12-15. Into the world, held to the weight, then into the body.
    const float h = hpath * con.degtorad, ch = cosf(h), shh = sinf(h);
    const float lim = f.m_total * g;
    const float N_w = fltlim(B + D + M, -lim, lim);
    const float Z_w = fltlim(F * ch + P * shh, -lim, lim);
    const float X_w = fltlim(P * ch - F * shh, -lim, lim);
    float fx, fy, fz;
    FM_w2b_cached(f, X_w, N_w, Z_w, &fx, &fy, &fz);
    addFsgear(0, fx, y_acf, z_acf);
    addFngear(0, fy, x_acf, z_acf);
    addFagear(0, fz, x_acf, y_acf);
    return 1;
}

int FM_cell_is_wet(const flt_struct& f)
{
    const int i = intlim(f.i, 0, WORLD_GRID_I - 2), j = intlim(f.j, 0, WORLD_GRID_J - 2);
    const int c[4] = {landuse[i][j], landuse[i][j + 1], landuse[i + 1][j + 1], landuse[i + 1][j]};
    for (int k : c)
        if (k == 14 || k == 15) return 1;
    return 0;
}

// The choice of the gear phase, read by the water phase after it: the contact queries
// between them move the cached cell, and both must act on the same choice.
static int water_chosen;

int FM_choose_water(const flt_struct& f)
{
    water_chosen = FM_cell_is_wet(f) && !env.over_carr && !env.over_frig && !env.over_obs && !net.getting_terrain;
    return water_chosen;
}

int FM_water_chosen() { return water_chosen; }
