/*
 * Builds a target wind from the layered wind, terrain, thermals, storm level and turbulence, then
 * pulls the three atm wind components towards it with any running shear added. The horizontal wind
 * comes first, because the slope lift is made from it. The state in wnd carries the turbulence
 * directions and the shear event from call to call, while the smoothed wind itself lives in atm.
 * Direction and speed are derived last, from the smoothed components.
 */
#include "render/local_wind.h"

#include <cmath>

#include "io/sound.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

wind_state_struct wnd = {0, 0, 0, 0, 0, 0, 0, 9.9e9f, 9.9e9f, 0, 0};

// Leaves the smoothed wind in atm alone, so it eases on from its old value. The positional list
// must match the field order and the initialiser above.
void WIND_reset() { wnd = {0, 0, 0, 0, 0, 0, 0, 9.9e9f, 9.9e9f, 0, 0}; }

static float clamp01(float v) { return fltlim(v, 0.0f, 1.0f); }

// Whole degrees 0..359 for the lookup tables; a non-finite direction reads as north.
static int whole_deg(float d)
{
    // Converting a float beyond int's range is undefined; 1e9 still fits.
    if (!std::isfinite(d) || fabsf(d) > 1e9f) return 0;
    // The remainder keeps the sign: -30.7 becomes -30, then 330.
    const int n = (int)d % 360;
    return n < 0 ? n + 360 : n;
}

// A slope along one axis of the terrain grid; a spacing under a metre counts as one.
static float slope(float h0, float h1, float d)
{
    if (d >= -1.0f && d <= 1.0f) d = d < 0.0f ? -1.0f : 1.0f;
    // Held to 45 degrees either way, so a cliff cannot turn all the wind and more into lift.
    return fltlim((h1 - h0) / d, -1.0f, 1.0f);
}

void WIND_at_aircraft(int alert_allowed)
{
    const float dt = mnw.prd_FM;
    const flt_struct& f = flt[0];
    const float ele = (float)f.dob_ele;
    float spd, dir, shr_spd, shr_dir, trb;
    get_wind(ele, &spd, &dir, &shr_spd, &shr_dir, &trb);

    // Cumulus are bumpy inside whenever any turbulence is set.
    if (atm.set_turb_inc[0] > 0.0f || atm.set_turb_inc[1] > 0.0f || atm.set_turb_inc[2] > 0.0f)
        for (int l = 0; l < 2; l++)
            if ((atm.cld_type[l] == 3 || atm.cld_type[l] == 4) && atm.base_h_MSL[l] <= ele && ele <= atm.tops_h_MSL[l])
                trb = fltmax2(trb, 2.0f);

    const float r1 = flt_rand(-1.0f, 1.0f);
    // Gusts are redrawn every call: 20 kt with a shear of 10 and a draw of -0.5 gives 15 kt. The
    // lag at the end smooths them.
    const float crt_spd = (spd + shr_spd * r1) * con.ktstomsc;
    const float r2 = flt_rand(-1.0f, 1.0f);
    const int crt_dir = whole_deg(dir - env.mag_var + shr_dir * r2);
    // The direction is where the wind comes from: from 90 it blows towards -x, from 0 towards +z.
    const float basic_x = -crt_spd * lookup_sin[crt_dir];
    const float basic_z = crt_spd * lookup_cos[crt_dir];

    // The slope reads the next node along each axis: hold the cell inside the grid.
    const int pl = env.planet == 1 ? 1 : 0;
    const int i = intlim(f.i, 0, regn_imax[pl] - 1), j = intlim(f.j, 0, regn_jmax[pl] - 1);
    const float* n00 = planexyz[i][j];
    const float* n10 = planexyz[i + 1][j];
    const float* n01 = planexyz[i][j + 1];
    const float slope_x = slope(n00[1], n10[1], n10[0] - n00[0]);
    // Nodes are swapped against the x case, yet both slopes are the rise per metre along the
    // positive axis.
    const float slope_z = slope(n01[1], n00[1], n00[2] - n01[2]);

    float therm_rat = 0.0f;
    // Table entries picked by the cell keep a thermal in place from frame to frame; its strength
    // factor is 0.5 to 1.5.
    if (atm.therm_prt > randrat[(i * j) % 10000]) therm_rat = randrat[(i + j) % 10000] + 0.5f;

    const float y = f.y_agl_mtr;
    const float T = atm.therm_alt_ft * con.fttomtrs;
    // Full up to 500 m below the thermal top, half at the top, zero 500 m above it.
    const float alt_smooth = clamp01(1.0f - (y - (T - 500.0f)) / 1000.0f);
    const float therm_ground = clamp01(0.01f * y);
    const float slope_fac = clamp01(1.0f - 0.001f * y);
    // Near the ground sideways turbulence keeps half its strength, while the vertical part below
    // fades to nothing.
    const float facXZ = fltlim(y / 20.0f, 0.5f, 1.0f);
    const float facY = clamp01(y / 100.0f);
    // With the 6000 m floor, turbulence is full up to 7000 m and down to a tenth from 7900 m.
    const float facAL = fltlim((fltmax2(6000.0f, atm.set_wind_alt_mtrs[2]) + 2000.0f - ele) / 1000.0f, 0.1f, 1.0f);
    // Aircraft stalling faster than 35 m/s are shaken less; no stall speed, no easing.
    const float Vs = veh[0].est_Vs_msc;
    const float facWS = Vs > 0.0f ? fltlim(sqrtf(35.0f / Vs), 0.1f, 1.0f) : Vs < 0.0f ? 0.1f : 1.0f;

    // Wind blowing uphill rises: 10 m/s against a slope of 0.1 adds 1 m/s, fading out by 1000 m
    // above ground.
    const float basic_y = therm_rat * atm.therm_vvi_fpm * con.fpmtomsc * alt_smooth * therm_ground +
                          (basic_x * slope_x + basic_z * slope_z) * slope_fac;

    const float lvl = atm.level_rat_amb;
    const float strm_x = 30.0f * lvl, strm_y = 60.0f * lvl, strm_z = 30.0f * lvl;
    if (mnw.puff1) {
        wnd.turb_x_rat = flt_rand(-1.0f, 1.0f);
        wnd.turb_y_rat = flt_rand(-1.0f, 1.0f);
        wnd.turb_z_rat = flt_rand(-1.0f, 1.0f);
    }
    // Shear stays out of the targets and joins only in the lag below.
    wnd.target_x_msc = (strm_x + trb) * wnd.turb_x_rat * facXZ * facAL * facWS + basic_x;
    wnd.target_y_msc = (strm_y + 2.0f * trb) * wnd.turb_y_rat * facY * facAL * facWS + basic_y;
    wnd.target_z_msc = (strm_z + trb) * wnd.turb_z_rat * facXZ * facAL * facWS + basic_z;

    float shear_x = 0.0f, shear_y = 0.0f, shear_z = 0.0f;
    atm.in_shear = 0;
    const float now = mnw.totl_time;
    if (wnd.shear_type == 0) {
        const float sec_to_shear = 600.0f - 540.0f * atm.burst_prob;
        // Dividing the frame time by the mean wait keeps the odds independent of frame rate: at
        // burst_prob 0.5 the wait is 330 s, so a 0.02 s frame has 1 chance in 16500. A new event
        // first blows on the next call.
        if (atm.burst_prob > 0.01f && y < 300.0f && flt_rand(0.0f, sec_to_shear) < dt) {
            wnd.shear_type = 1 + (3 * RAND_next()) / 32768;
            wnd.shear_strt_time = now;
            wnd.shear_stop_time = now + flt_rand(10.0f, 20.0f);
            wnd.shear_speed_msc = flt_rand(30.0f, 90.0f) * con.ktstomsc;
            wnd.shear_vertv_msc = flt_rand(2000.0f, 8000.0f) * con.fpmtomsc;
            if ((veh[0].warn1_EQ || veh[0].warn2_EQ) && alert_allowed) SOUND_play_buffer(50, 1.0f, 1.0f);
        }
    } else {
        const float span = wnd.shear_stop_time - wnd.shear_strt_time;
        // Fraction of the event elapsed; a zero span counts as its midpoint.
        const float part = span != 0.0f ? (now - wnd.shear_strt_time) / span : 0.5f;
        const float pi = 3.14159265f;
        float srat = 0.0f, vrat = 0.0f;
        if (wnd.shear_type == 1) srat = sinf(pi * part);
        else if (wnd.shear_type == 2) srat = -sinf(pi * part);
        else {
            // Headwind, then tailwind, with the downdraft strongest at half time, where the
            // horizontal part crosses zero.
            srat = sinf(2.0f * pi * part);
            vrat = (cosf(2.0f * pi * part) - 1.0f) * 0.5f;
        }
        // Uses the current heading, so the gust stays along the nose as the aircraft turns.
        shear_x = -wnd.shear_speed_msc * srat * f.sin_psi;
        shear_y = wnd.shear_vertv_msc * vrat;
        shear_z = wnd.shear_speed_msc * srat * f.cos_psi;
        atm.in_shear = 1;
    }
    if (now > wnd.shear_stop_time) wnd.shear_type = 0;

    // A time constant of half a second: a 0.02 s frame closes 4 percent of the gap.
    const float k = 2.0f * dt;
    atm.wind_X_msc = (1.0f - k) * atm.wind_X_msc + k * (wnd.target_x_msc + shear_x);
    atm.wind_Y_msc = (1.0f - k) * atm.wind_Y_msc + k * (wnd.target_y_msc + shear_y);
    atm.wind_Z_msc = (1.0f - k) * atm.wind_Z_msc + k * (wnd.target_z_msc + shear_z);
    // A wind gone bad (settings never held before a peer's packet) must not stay bad.
    for (float* w : {&atm.wind_X_msc, &atm.wind_Y_msc, &atm.wind_Z_msc})
        if (!std::isfinite(*w)) *w = 0.0f;

    // The inverse of the direction rule above: a wind of x -10, z 0 reads as 90.
    atm.wind_dir_true = fltwrap(atan2f(-atm.wind_X_msc, atm.wind_Z_msc) * 57.2957795f, 0.0f, 360.0f);
    atm.wind_spd_msc = fltlim(sqrtf(atm.wind_X_msc * atm.wind_X_msc + atm.wind_Z_msc * atm.wind_Z_msc), 0.0f, 999.0f);
}
