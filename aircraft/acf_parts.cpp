#include "aircraft/acf_parts.h"

#include <cstring>

#include "shell/program_kind.h"

// The failure states and disc cants live in the flight state, which grows with the
// flight model; until it carries them nothing has failed.
template <class F>
static bool sim_part_lost(const F& f, const veh_struct& v, int part)
{
    if constexpr (requires { f.fail_stat[0]; f.vert_disc_cant_vector[0]; }) {
        if (part <= 7 && f.fail_stat[58 + part] == 6) return true;                  // engine separated
        if (part >= 53 && part <= 60 && f.fail_stat[5 + part] == 6) return true;    // its nacelle with it
        if (part >= 8 && part <= 43 && f.fail_stat[130 + part] == 6) return true;   // structure failed
        if (part <= 7 && v.hide_prop_at_90_vect && f.vert_disc_cant_vector[part] >= 90.0f) return true;
    }
    return false;
}

// sim_part_lost for the parts from 8 up, over the whole row at once: a failed structure
// (8-43) or a nacelle whose engine separated (53-60).
template <class F>
static void lose_parts_past_thrust_points(const F& f, unsigned char* row)
{
    if constexpr (requires { f.fail_stat[0]; f.vert_disc_cant_vector[0]; }) {
        for (int i = 8; i <= 43; i++)
            if (f.fail_stat[130 + i] == 6) row[i] = 0;
        for (int i = 53; i <= 60; i++)
            if (f.fail_stat[5 + i] == 6) row[i] = 0;
    }
}

// The answer for a part that is not lost: 8-72 by part_eq, thrust points by kind.
static int there_unless_lost(const veh_struct& v, int part, int kind)
{
    if (part >= 8) return v.part_eq[part] ? 1 : 0;

    const bool engine = part < v.num_engines;
    const int t = v.engn_type[part];
    const bool turns_disc = t == 0 || t == 1 || t == 2 || t == 8 || t == 3;
    switch (kind) {
    case 0: return engine;
    case 1: return engine && turns_disc;
    case 2: return engine && (t == 0 || t == 1);
    case 3: return engine && (t == 4 || t == 5);
    case 4: return engine && (t == 6 || t == 7);
    case 5: return part < v.num_thrustpoints;
    case 6:
        if (engine) return turns_disc || t == 7;
        return part < v.num_thrustpoints;
    default: return 0;
    }
}

int have_this_part_now(int p, int part, int kind)
{
    if (p < 0 || p >= ACF_SLOTS || part < 0 || part >= VEH_PARTS) return 0;
    const veh_struct& v = veh[p];
    if constexpr (APP_IS_SIM)
        if (sim_part_lost(flt[p], v, part)) return 0;
    return there_unless_lost(v, part, kind);
}

part_presence_struct part_presence;

void PART_presence_begin(int p)
{
    part_presence.slot = -1;
    if (p < 0 || p >= ACF_SLOTS) {   // no such slot: every answer 0
        memset(part_presence.there, 0, sizeof part_presence.there);
        part_presence.slot = p;
        return;
    }
    const veh_struct& v = veh[p];
    // Whether a part is lost is asked once for all its kinds; past the thrust points
    // every kind has the same answer.
    for (int i = 0; i < 8; i++) {
        bool lost = false;
        if constexpr (APP_IS_SIM) lost = sim_part_lost(flt[p], v, i);
        for (int k = 0; k < PART_KINDS; k++)
            part_presence.there[k][i] = lost ? 0 : (unsigned char)there_unless_lost(v, i, k);
    }
    unsigned char* row = part_presence.there[0];
    for (int i = 8; i < VEH_PARTS; i++) row[i] = v.part_eq[i] ? 1 : 0;
    if constexpr (APP_IS_SIM) lose_parts_past_thrust_points(flt[p], row);
    for (int k = 1; k < PART_KINDS; k++) memcpy(part_presence.there[k] + 8, row + 8, VEH_PARTS - 8);
    part_presence.slot = p;
}

void PART_presence_end() { part_presence.slot = -1; }
