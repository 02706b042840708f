// Section coefficients and the element force of one element of the user's aircraft
// (veh[0], flt[0]): the airfoil tables below Mach 1, a double wedge above it. en is the
// part (0-7 discs, 8-43 surfaces), el the element from the root, bld the blade position
// (0-3 on discs, 0 elsewhere). Angles in degrees. None allocates; each writes its
// lines to the cycle dump while cyc_out of mnw is set.
#pragma once
#include <cstdint>

void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re, int el, int bld);
// cl, cd, cm of airfoil slot [RT][Re] of part en at geometric angle alpha, read at the
// angle reduced for the finite wing, the pressure centroid and a slat; sets stalled[en]

void Fco_subsonic(float drag_div, float Mach, float modcl, float modcd, float modcm, float* cl, float* cd,
                  float* cm, int en, int el, int bld);
// the element's coefficients from its four airfoils blended by Reynolds number and
// span, plus the control increments mod*, with ground effect, compressibility (Mach
// held at 0.85 at most), induced drag, finite wing, drag rise, delta moment and ice

void Fco_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, float* cl, float* cd,
                    float* cm, int en, int el, int bld);
// linear theory of a double wedge of thickness ratio trat, Mach held within 1.1..3.0,
// plus the increments; no floor on cd

float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int en, int el,
                 int bld);
// lift and drag (N) of the element turned through its del_dir, and its pitching moment
// (N*m), from v_el, alpha_el, del_dir; the aircraft's Mach picks the model. Returns the
// section lift coefficient before the turn (the downwash uses it)

// What the coefficients of one part need that stays fixed over its elements within a
// sub-step: the element loops work it out once per part and pass it to SEC_el_force.
struct sec_part_struct {
    unsigned char same_as[4];             // slots R0, T0, R1, T1: the first slot naming the same airfoil
    unsigned char stall_from;             // the slot whose lookup leaves stalled[en] (see make_slots)
    bool  tip_is_root;                    // the tip's slots give the root's values
    float al_zero_l[2][2];                // zero-lift angle of each airfoil slot [RT][Re], degrees
    float slat_s;                         // lift-curve factor of a slatted element at the slat's position
    float alpha_stall;                    // the sections' mean stall angle, on the reduced angle's scale
    float pi_e_ar;                        // pi * Oswald factor * aspect ratio at this sideslip
    float mach_div_per_el;                // rise of the drag-divergence Mach per element, root to tip
};

void SEC_prepare_part(int en, sec_part_struct* pc);
// from veh[0]'s part en, slat_rat, beta and the dihedral cache of flt[0]: valid until any
// of them changes (for the rest of the force phase that calls it)

// While held (the physics step's sub-steps, which change no aircraft data), a part's
// airfoil slots are matched against the aircraft's names and constants once, not at
// every SEC_prepare_part. Inline: the step's own tests stand in for the element code.
struct sec_hold_struct { uint64_t now = 0, count = 0; };   // now: the hold's number, 0 when not held
inline sec_hold_struct sec_hold;
inline void SEC_hold_slots(int on) { sec_hold.now = on ? ++sec_hold.count : 0; }

float SEC_el_force(const sec_part_struct& pc, float modcl, float modcd, float modcm, float* lift, float* drag,
                   float* momt, int en, int el, int bld);
// F_el_force with the part's constants worked out by SEC_prepare_part

// Up to SEC_LANES elements of one part at once, worked side by side: each lane gives
// what SEC_el_force gives for its element, to the bit, and the cycle dump takes the
// lanes in order. stalled[en] is left as the last lane's section leaves it.
constexpr int SEC_LANES = 4;
struct sec_lanes_struct {
    int   n;                                          // lanes in use, 1 to SEC_LANES
    int   el[SEC_LANES], bld[SEC_LANES];              // each lane's element and blade position
    float modcl[SEC_LANES], modcd[SEC_LANES], modcm[SEC_LANES];   // control increments
    float lift[SEC_LANES], drag[SEC_LANES], momt[SEC_LANES];      // out: N, N, N*m
    float cl[SEC_LANES];                              // out: section lift coefficient before the turn
    bool  stalled[SEC_LANES];                         // out: the part's stall state after each lane
};

void SEC_el_forces(const sec_part_struct& pc, int en, sec_lanes_struct* lanes);
