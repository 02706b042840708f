// Which parts and engines an aircraft has: the engine-type predicates and the
// part-presence test that every loop over parts goes through.
#pragma once
#include "shell/in_line.h"
#include "shell/shared_records.h"

// Engine types (engn_type): 0 carburetted piston, 1 piston, 2 free turbine, 3 electric,
// 4 and 5 jets, 6 rocket, 7 rotor-tip rocket, 8 fixed-shaft turbine.
// The predicates read engn_type[e] of slot p only and check no range: p 0-9, e 0-7.
inline int en_is_recip(int p, int e) { const int t = veh[p].engn_type[e]; return t == 0 || t == 1; }
inline int en_is_elec(int p, int e) { return veh[p].engn_type[e] == 3; }
inline int en_is_jet(int p, int e) { const int t = veh[p].engn_type[e]; return t == 4 || t == 5; }
inline int en_is_roc(int p, int e) { const int t = veh[p].engn_type[e]; return t == 6 || t == 7; }
inline int flap_full_detent(const veh_struct& v)
{
    return intlim(v.flap_detents, 0, (int)(sizeof v.flap_dn / sizeof v.flap_dn[0]) - 1);
}
// the last flap detent, held inside flap_dn

inline int en_is_prop(int p, int e)
{
    const int t = veh[p].engn_type[e];
    return t == 0 || t == 1 || t == 2 || t == 8 || t == 3;   // every engine that turns a disc
}

int have_this_part_now(int p, int part, int kind);
// 1 when part (0-72) of slot p is there for the flight model. Parts 8-72 follow
// part_eq. Thrust points 0-7 answer by kind: 0 an engine; 1 an engine turning a disc;
// 2 a piston engine; 3 a jet; 4 a rocket; 5 a thrust point; 6 a disc (an engine that
// turns one or drives tip rockets, or a thrust point from num_engines up to
// num_thrustpoints: jets and plain rockets are not discs); other kinds 0. In the simulator a separated
// engine or nacelle, a failed wing and a prop hidden by vectoring count as absent.
// Out-of-range p or part: 0.

// The flight model's frame asks the same parts many times over. Between
// PART_presence_begin(p) and PART_presence_end() the answers for slot p come from a
// table made at the begin: nothing they depend on may change in between.
enum { PART_KINDS = 7 };
struct part_presence_struct {
    int slot = -1;                          // -1: no table held
    unsigned char there[PART_KINDS][VEH_PARTS];
};
extern part_presence_struct part_presence;
void PART_presence_begin(int p);
void PART_presence_end();

inline int have_this_part(int p, int part, int kind)
{
    if (p >= 0 && p == part_presence.slot && (unsigned)part < (unsigned)VEH_PARTS && (unsigned)kind < (unsigned)PART_KINDS)
        return part_presence.there[kind][part];
    return have_this_part_now(p, part, kind);
}
