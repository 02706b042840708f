// The weapons step of each flight-model sub-step: fire control, store forces, guns and
// rockets, and the released rounds, in that order.
#include "scene/weapons.h"

#include <cfloat>
#include <cmath>
#include "flightmodel/ground_query.h"
#include "io/joystick.h"
#include "render/puffs.h"
#include "scene/wpn_private.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

static float next_fire_time;   // s of totl_time after which the next ripple release may go; one clock for all slots

float WPN_ripple_interval(int fire_rate)
{
    switch (fire_rate) {
    case 0: return 1.0f;
    case 1: return 0.5f;
    case 2: return 0.2f;
    case 3: return 0.1f;
    default: return 0.0f;
    }
}

static int is_bomb_family(int type) { return type == 14 || type == 15 || type == 19 || type == 20 || type == 21 || type == 22; }

static int mirrored(const veh_struct& a, int w1, int w2)
{
    return fabsf(a.x_wpn_att[w1] + a.x_wpn_att[w2]) < 0.01f && fabsf(a.y_wpn_att[w1] - a.y_wpn_att[w2]) < 0.01f &&
           fabsf(a.z_wpn_att[w1] - a.z_wpn_att[w2]) < 0.01f;
}

void WPN_fire_control()
{
    veh_struct& a = veh[0];
    for (int w = 0; w < WPN_STATIONS; w++)
        if (intrange(a.wpn[w].type, 1, 4)) a.wpn[w].action_mode = 0;   // they fire only while the trigger is held

    const int single = in_single_fire();
    const int contin = in_contin_fire();
    if (!single && !contin) return;
    const wpn_switches_struct sw = WPN_switches();
    const float now = mnw.totl_time, interval = WPN_ripple_interval(sw.fire_rate);
    int AA_fired = 0, AG_MISTV_fired = 0, AG_BOMTV_fired = 0, AG_fired = 0;

    for (int w = 0; w < WPN_STATIONS; w++) {
        wpn_struct& s = a.wpn[w];
        if (!WPN_carried(s)) continue;
        const int t = s.type;
        if (sw.gun_armed && contin && (t == 1 || t == 2 || (t == 3 && s.bul_rounds > 0.0f))) s.action_mode = 1;
        if (sw.roc_armed && contin && t == 4 && s.bul_rounds > 0.0f) s.action_mode = 1;
        if (sw.mis_armed && single && t >= 8 && t <= 10 && !AA_fired) {
            s.action_mode = 1;
            AA_fired = 1;
        }
        if (sw.bom_armed && single && t == 14 && !AG_MISTV_fired) {
            s.action_mode = 1;
            AG_MISTV_fired = 1;
        }
        if (sw.bom_armed && single && t == 21 && !AG_BOMTV_fired) {
            s.action_mode = 1;
            AG_BOMTV_fired = 1;
        }
        if (!sw.bom_armed || !is_bomb_family(t)) continue;
        switch (sw.fire_mode) {
        case 2:   // ripple: the press, then one per interval while held
            if (contin && !AG_fired) {
                if (single) {
                    s.action_mode = 1;
                    AG_fired = 1;
                    next_fire_time = now + interval;
                }
                if (now > next_fire_time) {
                    s.action_mode = 1;
                    AG_fired = 1;
                    next_fire_time = now + interval;
                }
            }
            break;
        case 0:
            if (single && !AG_fired) {
                s.action_mode = 1;
                AG_fired = 1;
            }
            break;
        case 3:   // salvo: every one on the press
            if (single) {
                s.action_mode = 1;
                AG_fired = 1;
            }
            break;
        case 1:   // pairs: the first, and the next slot when it is its mirror image
            if (single && !AG_fired) {
                s.action_mode = 1;
                AG_fired = 1;
                const int twin = w + 1;
                if (twin < WPN_STATIONS && WPN_carried(a.wpn[twin]) && a.wpn[twin].type == t && mirrored(a, w, twin))
                    a.wpn[twin].action_mode = 1;
            }
            break;
        default: break;
        }
    }
}

void WPN_fire_guns(int planes)
{
    // Nothing is freed while guns fire: every record before the last one taken is live,
    // so the search for the first free record goes on from there.
    size_t next = 0;
    for (int p = 0; p < planes; p++)
        for (int en = 0; en < WPN_STATIONS; en++) {
            wpn_struct& w = veh[p].wpn[en];
            if (w.type != 3 && w.type != 4) continue;
            if (w.action_mode != 1 || !(WPN_carried(w) || WPN_in_flight(w))) continue;
            if (!(mnw.totl_time > w.next_bull_time)) continue;
            // A rate of 0 or less fires once and never again.
            w.next_bull_time = w.bul_rounds_per_sec > 0.0f ? mnw.totl_time + 1.0f / w.bul_rounds_per_sec : FLT_MAX;
            w.bul_rounds -= 1.0f;

            while (next < vec_bro.size() && vec_bro[next].type != 0) next++;
            if (next == vec_bro.size()) {
                if (vec_bro.size() >= WPN_BRO_MAX) continue;   // the list is full: the round is lost
                vec_bro.push_back(vec_bro_struct{});
            }
            vec_bro_struct& b = vec_bro[next];
            const float tg = w.gun_del_the_deg_now * con.degtorad, pg = w.gun_del_psi_deg_now * con.degtorad;
            WPN_acf_to_wrl(p, cosf(tg) * sinf(pg), sinf(tg), -cosf(tg) * cosf(pg), &b.ratx, &b.raty, &b.ratz);
            b.type = w.type;
            b.i = flt[p].i;
            b.j = flt[p].j;
            b.S = w.bul_area;
            b.mass = w.total_weapon_mass_max;
            for (int k = 0; k < 3; k++) {
                b.burn_duration[k] = w.mis_duration[k];
                b.burn_thrust[k] = w.mis_thrust[k];
            }
            b.vx = w.bul_muzzle_speed * b.ratx + w.vx;
            b.vy = w.bul_muzzle_speed * b.raty + w.vy;
            b.vz = w.bul_muzzle_speed * b.ratz + w.vz;
            b.x = w.x, b.y = w.y, b.z = w.z;
            if (w.type == 3)
                spawn_puff(b.x, b.y, b.z, 0.1f * b.vx, 0.1f * b.vy, 0.1f * b.vz,
                           4.0f * sqrtf(fltmax2(w.total_weapon_mass_max, 0.0f)), 0, 2.0f);
        }
}

// A round inside the box of its cached cell's corners lies in that cell or a neighbour,
// and the bare terrain there lies nowhere above their highest node: a round above that
// needs no ground query (the query would find it above the surface too).
static int above_its_cells(const vec_bro_struct& b)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const int i = b.i, j = b.j;
    if (i < 1 || j < 1 || i > regn_imax[pl] - 2 || j > regn_jmax[pl] - 2) return 0;
    float x0 = planexyz[i][j][0], x1 = x0, z0 = planexyz[i][j][2], z1 = z0;
    for (int di = 0; di <= 1; di++)
        for (int dj = 0; dj <= 1; dj++) {
            const float* n = planexyz[i + di][j + dj];
            x0 = n[0] < x0 ? n[0] : x0, x1 = n[0] > x1 ? n[0] : x1;
            z0 = n[2] < z0 ? n[2] : z0, z1 = n[2] > z1 ? n[2] : z1;
        }
    if (!(b.x >= x0 && b.x <= x1 && b.z >= z0 && b.z <= z1)) return 0;
    for (int di = -1; di <= 2; di++)
        for (int dj = -1; dj <= 2; dj++)
            if (!(planexyz[i + di][j + dj][1] < b.y)) return 0;
    return 1;
}

void WPN_fly_ordnance()
{
    const float dt = mnw.prd_FM;
    for (vec_bro_struct& b : vec_bro) {
        if (b.type == 0) continue;
        if (!(b.mass > 0.0f) || !WPN_finite(b.x, b.y, b.z) || !WPN_finite(b.vx, b.vy, b.vz)) {
            b.type = 0;
            continue;
        }
        float V = sqrtf(b.vx * b.vx + b.vy * b.vy + b.vz * b.vz);
        if (V <= 1.0f) V = 1.0f;
        float T = 0.0f;
        int burning = 0;
        for (int k = 0; k < 3; k++)
            if (b.burn_duration[k] > 0.0f) {
                b.burn_duration[k] -= dt;
                T = b.burn_thrust[k];
                burning = 1;
                break;
            }
        // (T rat - D v / V) / mass with the drag D = S 0.1 V^2 sig 0.5: one division
        const float per_m = 1.0f / b.mass, drag = b.S * 0.05f * con.lcl_sig * V * per_m, push = T * per_m;
        const float ax = push * b.ratx - drag * b.vx;
        const float ay = push * b.raty - drag * b.vy - con.g;
        const float az = push * b.ratz - drag * b.vz;
        b.vx += ax * dt;
        b.x += b.vx * dt;
        b.vy += ay * dt;
        b.y += b.vy * dt;
        b.vz += az * dt;
        b.z += b.vz * dt;
        float svx, svy, svz;
        if (!above_its_cells(b) && find_local_y(b.x, b.z, &svx, &svy, &svz, &b.i, &b.j, 0) > b.y) b.type = 0;
        if (burning) spawn_puff(b.x, b.y, b.z, b.vx, b.vy, b.vz, 0.1f * sqrtf(b.mass), 8, 2.0f);
    }
}

void force_weapons()
{
    const int planes = WPN_planes();
    WPN_fire_control();
    // A store spent here ends only its own turn: the others, the guns and the rounds still run.
    for (int p = 0; p < planes; p++)
        for (int en = 0; en < WPN_STATIONS; en++) {
            const wpn_struct& w = veh[p].wpn[en];
            if (w.free_flyer && (WPN_carried(w) || WPN_in_flight(w))) WPN_store_forces(p, en, planes);
        }
    WPN_fire_guns(planes);
    WPN_fly_ordnance();
}
