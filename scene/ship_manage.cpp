// Ship management: the frame pass that sails the carrier and the frigate, rides them on
// the waves, carries their navaids, finds the decks under the user's aircraft and works
// the carrier's wires and catapult, and lays the wakes (the render pass is ship_draw).
// Compiled per program: the simulator's settings record holds the deck state.
#include "scene/ships.h"

#include <cmath>
#include <cstring>
#include "flightmodel/ground_query.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

static int s_ij[6][2];   // each slot's terrain cell {i, j} from its last height query; (0, 0) before

static constexpr float ship_speed[2] = {15.0f, 10.0f};   // m/s: carrier, frigate
static constexpr float D2R = 0.017453292519943295f;

int* SHIP_cell(int b) { return s_ij[intlim(b, 0, 5)]; }

static bool slot_finite(int b)
{
    return std::isfinite(env.boat_x[b]) && std::isfinite(env.boat_y[b]) && std::isfinite(env.boat_z[b]) &&
           std::isfinite(env.boat_psi[b]);
}

int inside_cw_reg_rotated(float x1, float z1, float x2, float z2, float x, float z, float sin_psi, float cos_psi)
{
    const float x1r = x1 * cos_psi - z1 * sin_psi, z1r = x1 * sin_psi + z1 * cos_psi;
    const float x2r = x2 * cos_psi - z2 * sin_psi, z2r = x2 * sin_psi + z2 * cos_psi;
    const float dx = x2r - x1r, dz = z2r - z1r;
    if (dx == 0.0f && dz == 0.0f) return 0;
    return dx * (z - z1r) - dz * (x - x1r) > 0.0f;
}

// ---- steering ----

static bool cell_wet(int i, int j)
{
    const auto w = [](int c) { return c == 14 || c == 15; };
    return w(landuse[i][j]) || w(landuse[i][j + 1]) || w(landuse[i + 1][j + 1]) || w(landuse[i + 1][j]);
}

// Each guard is tested before its cells: a ship near the grid's edge reads nothing
// outside it, and the answer is the same as reading them.
static bool blocked(int i, int j, int di, int dj, int imax, int jmax)
{
    if (di > 0 && i >= imax - 6) return true;
    if (di < 0 && i <= 6) return true;
    if (dj > 0 && j >= jmax - 6) return true;
    if (dj < 0 && j <= 6) return true;
    bool dry = false;
    for (int k = 0; k < 3; k++) dry |= !cell_wet(i + k * di, j + k * dj);   // all three, none skipped
    return dry;
}

void SHIP_steer(int b, float dt)
{
    if (!intrange(b, 0, 1) || !slot_finite(b)) return;
    if (!ret_xz_inreg(env.boat_x[b], env.boat_z[b])) return;
    const float v = ship_speed[b];
    float& psi = env.boat_psi[b];
    env.boat_x[b] += v * sinf(psi * D2R) * dt;
    env.boat_z[b] -= v * cosf(psi * D2R) * dt;

    const int pl = env.planet == 1 ? 1 : 0;
    const int imax = regn_imax[pl], jmax = regn_jmax[pl];
    const int i = intlim(s_ij[b][0], 0, imax - 1), j = intlim(s_ij[b][1], 0, jmax - 1);
    const bool east = blocked(i, j, 1, 0, imax, jmax), west = blocked(i, j, -1, 0, imax, jmax);
    const bool north = blocked(i, j, 0, 1, imax, jmax), south = blocked(i, j, 0, -1, imax, jmax);
    const bool turn = (east && psi >= 0.0f && psi <= 180.0f) || (west && psi >= 180.0f && psi <= 360.0f) ||
                      (north && (psi >= 270.0f || psi <= 90.0f)) || (south && psi >= 90.0f && psi <= 270.0f);
    env.boat_vpsi[b] = turn ? 0.2f * v : 0.0f;   // always to starboard
    psi += env.boat_vpsi[b] * dt;
    while (psi < 0.0f) psi += 360.0f;
    while (psi > 360.0f) psi -= 360.0f;
}

void SHIP_sea_state(int b, float t)
{
    if (!intrange(b, 0, 1) || !slot_finite(b)) return;
    if (!ret_xz_inreg(env.boat_x[b], env.boat_z[b])) return;
    float vx, vy, vz;
    env.boat_y[b] = find_local_y(env.boat_x[b], env.boat_z[b], &vx, &vy, &vz, &s_ij[b][0], &s_ij[b][1], 0);
    const float A = atm.wave_amp;
    const float w = b == 0 ? 0.7f : 1.5f;
    const float pitch = (b == 0 ? 0.5f : 1.5f) * A, roll = (b == 0 ? 1.5f : 3.0f) * A;
    const float s = sinf(w * t), c = cosf(w * t);
    env.boat_the[b] = pitch * s;
    env.boat_phi[b] = roll * s;
    env.boat_vthe[b] = w * pitch * c;
    env.boat_vphi[b] = w * roll * c;
}

// ---- navaids ----

static bool ship_entries_present()
{
    if (vec_nav.size() < 6) return false;
    for (int k = 0; k < 6; k++) {
        const vec_nav_struct& n = vec_nav[k];
        if (strncmp(n.nav_id, "----", sizeof n.nav_id) != 0) return false;
        if (n.nav_name != (k < 3 ? "USS Enterprise" : "USS Quellmont")) return false;
    }
    return true;
}

static void put_nav(int k, double x, double y, double z, float course)
{
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    vec_nav_struct& n = vec_nav[k];
    n.lat = (float)lat;
    n.lon = (float)lon;
    n.h = (float)ele;
    n.psi_true = course;
    n.inreg = 1;
}

void SHIP_navaids()
{
    if (env.planet != 0 || !ship_entries_present()) return;
    if (slot_finite(0)) {
        const float sp = sinf(env.boat_psi[0] * D2R), cp = cosf(env.boat_psi[0] * D2R);
        const float* l = carr_lxyz[30];
        const double x = env.boat_x[0] + (l[0] * cp - l[2] * sp), z = env.boat_z[0] + (l[0] * sp + l[2] * cp);
        float course = env.boat_psi[0] - 8.0f;
        while (course < 0.0f) course += 360.0f;
        while (course > 360.0f) course -= 360.0f;
        put_nav(0, x, env.boat_y[0] + l[1], z, course);
        put_nav(1, x, env.boat_y[0] + l[1], z, course + 400000.0f);
        put_nav(2, x, env.boat_y[0] + l[1], z, 0.0f);
    }
    if (slot_finite(1)) {
        const float psi = env.boat_psi[1];
        const double x = env.boat_x[1] - 55.0f * sinf(psi * D2R), z = env.boat_z[1] + 55.0f * cosf(psi * D2R);
        put_nav(3, x, env.boat_y[1] + 7.0f, z, psi);
        put_nav(4, x, env.boat_y[1] + 7.0f, z, psi + 400000.0f);
        put_nav(5, x, env.boat_y[1] + 7.0f, z, 0.0f);
    }
}

// ---- decks ----

static const int carr_main[6] = {12, 13, 14, 15, 16, 17};
static const int carr_port[4] = {18, 19, 20, 13};
static const int carr_stbd[4] = {16, 22, 23, 21};

static bool in_region(const float (*pts)[2][3], const int* idx, int n, float dx, float dz, float sp, float cp)
{
    for (int k = 0; k < n; k++) {
        const float* a = pts[idx[k]][1];
        const float* c = pts[idx[(k + 1) % n]][1];
        if (!inside_cw_reg_rotated(a[0], a[2], c[0], c[2], dx, dz, sp, cp)) return false;
    }
    return true;
}

static bool in_square(float x1, float x2, float z1, float z2, float dx, float dz)
{
    // the pad's corners clockwise from (x1, z2): its edges, none widened
    return inside_cw_reg(x1, z2, x1, z1, dx, dz, 0.0f) && inside_cw_reg(x1, z1, x2, z1, dx, dz, 0.0f) &&
           inside_cw_reg(x2, z1, x2, z2, dx, dz, 0.0f) && inside_cw_reg(x2, z2, x1, z2, dx, dz, 0.0f);
}

static bool in_poly(const float (*xz)[2], int n, float dx, float dz, float sp, float cp)
{
    for (int k = 0; k < n; k++)
        if (!inside_cw_reg_rotated(xz[k][0], xz[k][1], xz[(k + 1) % n][0], xz[(k + 1) % n][1], dx, dz, sp, cp))
            return false;
    return true;
}

int SHIP_over_deck(int b, float dx, float dz)
{
    if (!intrange(b, 0, 5)) return 0;
    const float sp = sinf(env.boat_psi[b] * D2R), cp = cosf(env.boat_psi[b] * D2R);
    switch (b) {
    case SHIP_CARR:
        return in_region(carr_pxyz, carr_main, 6, dx, dz, sp, cp) || in_region(carr_pxyz, carr_port, 4, dx, dz, sp, cp) ||
               in_region(carr_pxyz, carr_stbd, 4, dx, dz, sp, cp);
    case SHIP_FRIG: {
        static const int sq[4] = {2, 3, 9, 10};
        return in_region(frig_pxyz, sq, 4, dx, dz, sp, cp);
    }
    case SHIP_OPLA: return in_square(-12.0f, 12.0f, 53.0f, 77.0f, dx, dz);
    case SHIP_ORIG: return in_square(-14.0f, 14.0f, 76.0f, 104.0f, dx, dz);
    default: return 0;
    }
}

float SHIP_ball_offset(const float* d)
{
    const float h = sqrtf(d[0] * d[0] + d[2] * d[2]);
    const float e = atan2f(d[1], h) / D2R;   // atan2: straight above is 90, not a division by 0
    if (!std::isfinite(e)) return 0.0f;
    return fltlim(2.0f * (e - 4.0f), -4.0f, 4.0f);
}

static bool carrier_wire;   // the wire that holds the user's aircraft is the carrier's

// The wire and the catapult act on the user's aircraft at P from the carrier's origin;
// speeds are taken less the carrier's 15 m/s.
template <class S> static void carrier_gear(S& s, float dx, float dz, float sp, float cp)
{
    if constexpr (is_sim_set<S>) {
        flt_struct& f = flt[0];
        const float rel = f.V_msc - 15.0f;
        static const float wire_zone[4][2] = {{-16, 136}, {-23, 80}, {5, 76}, {13, 131}};
        static const float cat_spot[4][2] = {{-16.5f, -51}, {-16.5f, -59}, {-8.5f, -59}, {-8.5f, -51}};
        if (s.arrest_gear && f.onground_any && !s.wired && fabsf(f.beta) < 90.0f && rel > 10.0f &&
            in_poly(wire_zone, 4, dx, dz, sp, cp)) {
            s.wired = 1;
            s.trap_accel = rel * rel / 200.0f;   // stops it on the deck within 100 m
            carrier_wire = true;
        }
        if (s.wired && rel < -2.0f) s.wired = 0;
        if (f.onground_all && !s.wired && !s.cat_inprog && rel < 20.0f && !s.cat_waiting &&
            in_poly(cat_spot, 4, dx, dz, sp, cp)) {
            f.parkbrake = 1.0f;
            s.cat_waiting = 1;
        }
    }
}

template <class S> static void decks_for(S& s)
{
    if constexpr (is_sim_set<S>) {
        const double ax = flt[0].dob_x, az = flt[0].dob_z;
        for (int b : {SHIP_CARR, SHIP_FRIG, SHIP_OPLA, SHIP_ORIG}) {
            if (!slot_finite(b)) continue;
            const float dx = (float)(ax - env.boat_x[b]), dz = (float)(az - env.boat_z[b]);
            if (!SHIP_over_deck(b, dx, dz)) continue;
            env.surf_tex = 156;
            if (b == SHIP_CARR) env.over_carr = 1;
            else if (b == SHIP_FRIG) env.over_frig = 1;
            else {
                env.over_obs = 1;
                env.obj_y_top = env.boat_y[b] + (b == SHIP_OPLA ? 60.0f : 97.0f);
            }
        }
        // The wire and catapult act on the carrier's deck only: a wire an airport caught
        // is not let go by the carrier's rule, but the carrier's own lets go of an
        // aircraft that has left its deck.
        if (!s.wired) carrier_wire = false;
        if (env.over_carr && slot_finite(SHIP_CARR)) {
            const float sp = sinf(env.boat_psi[0] * D2R), cp = cosf(env.boat_psi[0] * D2R);
            carrier_gear(s, (float)(ax - env.boat_x[0]), (float)(az - env.boat_z[0]), sp, cp);
        } else if (carrier_wire) {
            s.wired = 0;
        }
        if (!s.wired) carrier_wire = false;
    }
}

// ---- the frame pass ----

template <class S> static void per_frame_for(S& s)
{
    if constexpr (is_sim_set<S>) {
        const flt_struct& f = flt[0];
        if (s.drawboats) {
            if (!mnw.paused && !mnw.replay_mode) {
                SHIP_steer(0, mnw.prd_FM);
                SHIP_steer(1, mnw.prd_FM);
            }
            SHIP_sea_state(0, mnw.inet_time);
            SHIP_sea_state(1, mnw.inet_time);
            SHIP_navaids();
            if (slot_finite(0)) {
                atc.carr_dxyz[0] = ren.view_xyz[0] - env.boat_x[0];
                atc.carr_dxyz[1] = ren.view_xyz[1] - (env.boat_y[0] + 17.0f);
                atc.carr_dxyz[2] = ren.view_xyz[2] - env.boat_z[0];
            }
            decks_for(s);
        }
        // a launch ends once the aircraft leaves the deck of a carrier in the region
        if (s.drawboats && !env.over_carr && slot_finite(0) && ret_xz_inreg(env.boat_x[0], env.boat_z[0]))
            s.cat_inprog = 0;
        // the decks first: the aircraft's wake stops on a deck
        SHIP_wake_lay(2, (float)f.dob_x, (float)f.dob_z, f.V_msc > 1.0f ? f.V_msc : 1.0f, f.h_path);
        if (s.drawboats) {
            if (slot_finite(0)) SHIP_wake_lay(0, env.boat_x[0], env.boat_z[0], 15.0f, env.boat_psi[0]);
            if (slot_finite(1)) SHIP_wake_lay(1, env.boat_x[1], env.boat_z[1], 10.0f, env.boat_psi[1]);
        }
    }
}

void SHIP_update_per_frame() { per_frame_for(set); }
