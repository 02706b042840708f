// Tow lines, slung load and launch aids: the force build-up's phases that tie the
// user's aircraft to something else. Sections: the rope helpers, the tow rope and
// winch, the slung load, the arresting wire and catapult, the carried launch and the
// tow aircraft's wake.
#include <cmath>
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/frame_turns.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/random.h"

// Module state, for the user's aircraft only; zero at program load and at each flight
// start (FM_reset_lines).
static float ramp_up;                               // winch run-up, 0..1
static float prev_len;                              // m: sling length of the previous sub-step, 0 none
static float dx_acf_old, dy_acf_old, dz_acf_old;    // m: catapult offset of the previous sub-step
static float t_acf_old;                             // its totl_time
static float btime1, btime2, btime3;                // phases of the three wake bumps (roll, pitch, yaw)

void FM_reset_lines()
{
    ramp_up = prev_len = 0.0f;
    dx_acf_old = dy_acf_old = dz_acf_old = t_acf_old = 0.0f;
    btime1 = btime2 = btime3 = 0.0f;
}

// ---- the rope helpers ----

struct rope_struct { float dx, dy, dz, len, ang; };

// end 1 less end 0, its length and its elevation (deg, positive when end 1 is lower)
static rope_struct line_getlenang(const float* e0, const float* e1)
{
    rope_struct r;
    r.dx = e1[0] - e0[0];
    r.dy = e1[1] - e0[1];
    r.dz = e1[2] - e0[2];
    r.len = sqrtf(r.dx * r.dx + r.dy * r.dy + r.dz * r.dz);
    r.ang = fltatan2(-r.dy, sqrtf(r.dx * r.dx + r.dz * r.dz)) * con.radtodeg;
    return r;
}

// A pull T (N) toward end 1 at the body point (xa, ya, za); the body-axis parts it added.
static void line_getforces(float T, const rope_struct& r, float xa, float ya, float za, float* fs, float* fn, float* fa)
{
    const float k = T / fltmax2(r.len, 1.0f);
    FM_w2b_cached(flt[0], k * r.dx, k * r.dy, k * r.dz, fs, fn, fa);
    addFaprop(0, *fa, xa, ya);
    addFsprop(0, *fs, ya, za);
    addFnprop(0, *fn, xa, za);
}

// ---- the tow rope, the winch and the slung load ----

// The smallest axial rope pull the rope angles divide by, N.
static const float MIN_ROPE_AXIAL_N = 0.001f;

static void tow_and_winch(flt_struct& f, const veh_struct& v)
{
    const bool towing = set.tow_waiting || set.tow_inprog, winching = set.win_waiting || set.win_inprog;
    if (!towing && !winching) return;
    const rope_struct r = line_getlenang(env.tow_line[0], env.tow_line[1]);

    float u = 0.0f;
    if (set.win_inprog) {
        u = 45.0f * con.ktstomsc - atm.wind_spd_msc * cosf((atm.wind_dir_true - f.psi) * con.degtorad);
        ramp_up = fltlim(ramp_up + 0.2f * mnw.prd_FM, 0.0f, 1.0f);   // runs up over 5 s
        u *= ramp_up;
        if (fabsf(r.ang) > 45.0f) u *= 0.5f;
        if (fabsf(r.ang) > 60.0f) set.win_inprog = 0;                // the rope lets go
        set.win_len -= u * mnw.prd_FM;
    } else {
        ramp_up = 0.0f;
    }

    const float L0 = winching ? set.win_len : 55.0f;
    const float V1 = winching ? u : flt[1].V_msc;
    const float T = fltmax2(1.0f, ((r.len - L0) + (V1 - f.V_msc)) * f.m_total);
    float fs = 0.0f, fn = 0.0f, fa = 0.0f;
    if (towing) line_getforces(T, r, 0.0f, v.tow_hook_Y, v.tow_hook_Z, &fs, &fn, &fa);
    if (winching) line_getforces(T, r, 0.0f, v.win_hook_Y, v.win_hook_Z, &fs, &fn, &fa);
    // The angles divide by the axial pull: it is floored, keeping its sign, so a rope
    // pulling straight across still has angles (near 90 deg, out of the wake).
    const float fa_use = fa >= 0.0f ? fltmax2(fa, MIN_ROPE_AXIAL_N) : fltmin2(fa, -MIN_ROPE_AXIAL_N);
    env.tow_line_alph = atanf(fn / fa_use) * con.radtodeg;
    env.tow_line_beta = atanf(fs / fa_use) * con.radtodeg;
}

// The smallest sling the load is taken to hang on, m: a zero-length sling has no
// direction to pull along.
static const float MIN_SLING_M = 0.01f;

static void slung_load(flt_struct& f, const veh_struct& v)
{
    if (!(v.jett_is_slung && f.m_jettison > 0.01f)) {
        prev_len = 0.0f;
        return;
    }
    const rope_struct r = line_getlenang(env.jet_line[0], env.jet_line[1]);
    const float dt = mnw.prd_FM;
    const float s = r.len - f.jett_len;
    const float rate = (prev_len == 0.0f || s < 0.0f) ? 0.0f : (r.len - prev_len) / dt;
    prev_len = r.len;

    const float m = f.m_jettison, W = m * con.g;
    const float T = fltlim((s + rate) * W * 5.0f, 1.0f, 5.0f * W);   // the line holds five weights
    float fs, fn, fa;
    line_getforces(T, r, v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2], &fs, &fn, &fa);

    f.jett_size = sqrtf(1.5f * m / (2000.0f * con.lbstokgs));   // 2,000 lb: sqrt(1.5) m
    const float A = f.jett_size * f.jett_size;
    const float len = fltmax2(r.len, MIN_SLING_M);
    const float d[3] = {r.dx, r.dy, r.dz};
    float a[3];
    for (int c = 0; c < 3; c++) {
        const float vc = env.jet_vel[c];
        a[c] = (-T * d[c] / len - 1.0f * A * vc * fabsf(vc) * con.lcl_r_met * 0.5f) / m;
    }
    if (env.jet_line[1][1] < f.terrain_y_cg + f.jett_size * 0.5f) {
        // resting on the ground under the aircraft: held up, sliding to a stop
        env.jet_line[1][1] = f.terrain_y_cg + f.jett_size * 0.5f;
        env.jet_vel[1] = 0.0f;
        a[1] = con.lcl_g;
        for (int c = 0; c < 3; c += 2) {
            const float vc = env.jet_vel[c];
            a[c] -= con.lcl_g * fltmin2(fabsf(vc), 1.0f) * (vc > 0.0f ? 1.0f : (vc < 0.0f ? -1.0f : 0.0f));
        }
    }
    env.jet_vel[0] += a[0] * dt;
    env.jet_vel[1] += (a[1] - con.lcl_g) * dt;
    env.jet_vel[2] += a[2] * dt;
}

void update_line_forces()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    tow_and_winch(f, v);
    slung_load(f, v);
}

// ---- the arresting wire and the catapult ----

// The smallest stall speed the stroke is timed for, knots: a design without one still
// gets a stroke that ends.
static const float MIN_CAT_VSO_KTS = 10.0f;

static void catapult(flt_struct& f, const veh_struct& v)
{
    if (set.cat_waiting) set.cat_start_time = mnw.totl_time;

    // The track on the carrier's deck, ship frame, and its length.
    static const float start_b[3] = {-12.5f, 21.0f, -60.0f}, end_b[3] = {-9.1f, 21.0f, -152.0f};
    const float track = sqrtf(8475.56f);
    float s0[3], s1[3];
    boat_to_wrl(start_b[0], start_b[1], start_b[2], &s0[0], &s0[1], &s0[2], 0);
    boat_to_wrl(end_b[0], end_b[1], end_b[2], &s1[0], &s1[1], &s1[2], 0);
    const float boat[3] = {env.boat_x[0], env.boat_y[0], env.boat_z[0]};

    // The tow point: the contact point of the first gear leg.
    const int g = 67;
    const float gx = v.gear_xnodef[g], gy = v.gear_ynodef[g] - v.tire_radius[g], gz = v.gear_znodef[g];
    float G[3];
    FM_b2w_cached(f, gx, gy, gz, &G[0], &G[1], &G[2]);
    G[0] = (float)(G[0] + f.dob_x);
    G[1] = (float)(G[1] + f.dob_y);
    G[2] = (float)(G[2] + f.dob_z);

    // A steady pull to 1.5 times the stall speed at the end of the track.
    const float vso = fltmax2(v.Vso_kts, MIN_CAT_VSO_KTS);
    const float t_s = 2.0f * track / (1.5f * vso * con.ktstomsc);
    const float phase = (mnw.totl_time - set.cat_start_time) / t_s;
    if (phase > 1.0f) {
        set.cat_inprog = 0;
        return;
    }
    const float ph = fltlim(phase, 0.0f, 1.0f);
    float o_w[3];
    for (int c = 0; c < 3; c++) o_w[c] = boat[c] + s0[c] + (s1[c] - s0[c]) * ph - G[c];
    float o[3];
    FM_w2b_cached(f, o_w[0], o_w[1], o_w[2], &o[0], &o[1], &o[2]);

    float rate[3] = {(o[0] - dx_acf_old) / mnw.prd_FM, (o[1] - dy_acf_old) / mnw.prd_FM,
                     (o[2] - dz_acf_old) / mnw.prd_FM};
    if (mnw.totl_time - t_acf_old > 1.0f) rate[0] = rate[1] = rate[2] = 0.0f;   // a new launch: no rate yet
    dx_acf_old = o[0];
    dy_acf_old = o[1];
    dz_acf_old = o[2];
    t_acf_old = mnw.totl_time;

    const float m = f.m_total;
    const float side = (o[0] + 0.1f * rate[0]) * m;
    const float normal = fltmin2(0.0f, (o[1] + 0.1f * rate[1]) * m * 5.0f);   // only down onto the deck
    const float axial = (o[2] + 0.1f * rate[2]) * m;
    // at the leg's node
    addFsgear(0, side, v.gear_ynodef[g], gz);
    addFngear(0, normal, gx, gz);
    addFagear(0, axial, gx, v.gear_ynodef[g]);
}

void update_launch_forces()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (set.wired) {
        // the wire's pull takes the place of every axial aero force of this sub-step
        f.faxil_aero_acf = f.m_total * set.trap_accel;
        f.M -= f.m_total * set.trap_accel * 3.0f * f.sin_alph;
        f.N -= f.m_total * set.trap_accel * 3.0f * f.sin_beta;
    }
    if (set.cat_waiting || set.cat_inprog) catapult(f, v);
}

// ---- the carried launch and the tow wake ----

void update_car_launch()
{
    if (!set.car_inprog) return;
    flt_struct& f = flt[0];
    f.ax = f.ay = f.az = 0.0f;
    f.P = f.Q = f.R = 0.0f;
    f.Pdot = f.Qdot = f.Rdot = 0.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    f.vx = flt[1].vx;
    f.vy = flt[1].vy;
    f.vz = flt[1].vz;
}

static void wake_bump(float* btime, float* rate_dot)
{
    *btime = fltwrap(*btime + mnw.prd_FM * (1.0f + 3.0f * (float)RAND_next() / 32767.0f), 0.0f, con.pim2);
    if (*btime >= con.pim2) *btime -= con.pim2;
    *rate_dot += (50.0f + 50.0f * (float)RAND_next() / 32767.0f) * sinf(10.0f * *btime);
}

void update_tow_wake()
{
    flt_struct& f = flt[0];
    if (!set.tow_inprog || f.onground_all) return;
    if (!(fabsf(env.tow_line_alph - f.the + flt[1].the) < 4.0f)) return;
    // headings either side of north are a few degrees apart, not 360
    if (!(fabsf(fltwrap(-env.tow_line_beta - f.psi + flt[1].psi, -180.0f, 180.0f)) < 4.0f)) return;
    wake_bump(&btime1, &f.Pdot);
    wake_bump(&btime2, &f.Qdot);
    wake_bump(&btime3, &f.Rdot);
}
