// Section coefficients: the table lookup, the subsonic corrections, the supersonic
// double wedge, and the element force that chooses between them, worked for up to four
// elements of a part side by side (one element is a batch of one).
#include "flightmodel/section_coeffs.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include "flightmodel/cycle_dump.h"
#include "shell/in_line.h"
#include "shell/lanes.h"
#include "shell/shared_records.h"

static const float SUBSONIC_MACH_MAX = 0.85f;
static const float SUPERSONIC_MACH_MIN = 1.1f, SUPERSONIC_MACH_MAX = 3.0f;

// A divisor that bad data can make zero keeps its sign and at least this size.

// What a part's airfoil slots give that only the aircraft's data changes: worked out
// again whenever the names or constants it read are not bit for bit the last ones.
struct slot_cache_struct {
    bool made;
    uint64_t checked_in;   // the hold in which the slots were last matched
    char names[4][40];
    float re_num[2][2], clM[2][2], clB[2][2];
    unsigned char same_as[4];
    unsigned char stall_from;
    bool tip_is_root;
    float al_zero_l[2][2];
};
static slot_cache_struct slot_cache[VEH_PARTS];

static bool names_differ(const char* a, const char* b) { return strncmp(a, b, 40) != 0; }

static void make_slots(const veh_struct& v, int en, slot_cache_struct& c)
{
    const airfoil_struct& a = v.afl[en];
    // Slots in the order R0, T0, R1, T1; each reads the first one naming its airfoil.
    const char* names[4] = {v.Rafl0[en], v.Tafl0[en], v.Rafl1[en], v.Tafl1[en]};
    for (int k = 0; k < 4; k++) {
        c.same_as[k] = (unsigned char)k;
        for (int m = 0; m < k; m++)   // a slot that reads another's was matched through that one
            if (c.same_as[m] == m && strncmp(names[k], names[m], 40) == 0) {
                c.same_as[k] = (unsigned char)m;
                break;
            }
    }
    // The stall state is the last lookup's when T0 and R1 are matched against R0 alone
    // and T1 against T0 alone; that slot's airfoil is read through its first slot.
    const int last = names_differ(names[3], names[1]) ? 3
                   : names_differ(names[2], names[0]) ? 2
                   : names_differ(names[1], names[0]) ? 1
                                                      : 0;
    c.stall_from = c.same_as[last];
    // The tip's slots read the root's and sit at the same Reynolds numbers.
    c.tip_is_root = c.same_as[1] == 0 && c.same_as[3] == c.same_as[2] && a.re_num[1][0] == a.re_num[0][0] &&
                    a.re_num[1][1] == a.re_num[0][1];
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            const float clM = a.clM[RT][Re];
            c.al_zero_l[RT][Re] = clM != 0.0f ? -a.clB[RT][Re] / clM : 0.0f;
        }
}

// Whether two blocks of n bytes (a multiple of 8) are equal: word by word, inlined, for
// the few dozen bytes checked per part and sub-step.
template <size_t n>
static inline bool same_bytes(const void* a, const void* b)
{
    static_assert(n % 8 == 0, "whole words");
    uint64_t diff = 0;
    for (size_t k = 0; k < n; k += 8) {
        uint64_t x, y;
        memcpy(&x, (const char*)a + k, 8);
        memcpy(&y, (const char*)b + k, 8);
        diff |= x ^ y;
    }
    return diff == 0;
}

void SEC_prepare_part(int en, sec_part_struct* pc)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    slot_cache_struct& c = slot_cache[en];
    static_assert(sizeof v.Rafl0[0] == sizeof c.names[0], "a name's whole field is compared");
    const char* names[4] = {v.Rafl0[en], v.Tafl0[en], v.Rafl1[en], v.Tafl1[en]};
    bool same = c.made && sec_hold.now != 0 && c.checked_in == sec_hold.now;
    if (!same) {
        same = c.made && same_bytes<sizeof c.re_num>(c.re_num, a.re_num) && same_bytes<sizeof c.clM>(c.clM, a.clM) &&
               same_bytes<sizeof c.clB>(c.clB, a.clB);
        for (int k = 0; k < 4 && same; k++) same = same_bytes<sizeof c.names[k]>(c.names[k], names[k]);
        c.checked_in = sec_hold.now;
    }
    if (!same) {
        for (int k = 0; k < 4; k++) memcpy(c.names[k], names[k], sizeof c.names[k]);
        memcpy(c.re_num, a.re_num, sizeof c.re_num);
        memcpy(c.clM, a.clM, sizeof c.clM);
        memcpy(c.clB, a.clB, sizeof c.clB);
        make_slots(v, en, c);
        c.made = true;
    }
    memcpy(pc->same_as, c.same_as, sizeof pc->same_as);
    pc->stall_from = c.stall_from;
    pc->tip_is_root = c.tip_is_root;
    memcpy(pc->al_zero_l, c.al_zero_l, sizeof pc->al_zero_l);
    pc->slat_s = fltfloor(1.0f + (v.slat_effect[en] - 1.0f) * f.slat_rat, 0.01f);
    // The tables are read at the reduced angle, so the stall is judged on their own
    // angle: the part's alpha_max is stretched for the finite wing and is never reached.
    pc->alpha_stall = 0.25f * (a.almax[0][0] + a.almax[0][1] + a.almax[1][0] + a.almax[1][1]);
    float ar_eff = v.AR[en];
    if (en >= 8 && en <= 43) {
        const float beta_eff = f.beta * f.cos_act_dihed[en];   // the deflection update's cos(dihednow)
        const float c = fabsf(cosf(beta_eff * con.degtorad));
        ar_eff = interp(1.0f, v.AR[en], 0.0f, 1.0f / fltfloor(v.AR[en], 0.01f), c);
    }
    pc->pi_e_ar = con.pi * v.e[en] * ar_eff;
    // interp's slope from the root (0) to the tip (els), taken once for all elements
    const float n = (float)v.els[en];
    pc->mach_div_per_el = n != 0.0f ? (a.mach_div[1] - a.mach_div[0]) / n : 0.0f;
}

// The elements of one part worked side by side: lane k is element el[k] at blade
// position bld[k]. Lanes past the last in use repeat the first, so every load stays in
// the tables and no lane can trap where the first would not; their results are dropped.
struct lane_ctx {
    int en;
    int el[LANES], bld[LANES];
    int run;   // RUN_ELEMENTS, RUN_BLADES or RUN_NONE: how the lanes lie in the rows
    i4 slat;   // the element has a slat
    f4 q;      // the pressure-centroid multiplier at the blade position
};
// The two ways the callers fill all four lanes: four elements in a row at blade 0 (a
// wing), or the four blade positions of one element (a disc). Their per-element values
// then come in one read (or one value for all lanes) instead of four.
enum { RUN_NONE, RUN_ELEMENTS, RUN_BLADES };

// The lanes' vectors are made whole from their scalars, never lane by lane in memory:
// a vector read of four single stores waits for all of them.
static inline __attribute__((always_inline)) lane_ctx lanes_of(int en, int n, const int* el, const int* bld)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    lane_ctx c;
    c.en = en;
    for (int k = 0; k < LANES; k++) {
        const int m = k < n ? k : 0;
        c.el[k] = el[m];
        c.bld[k] = bld[m];
    }
    c.run = RUN_NONE;
    if (n == LANES) {
        const int e = c.el[0];
        if (c.el[1] == e + 1 && c.el[2] == e + 2 && c.el[3] == e + 3 && (c.bld[0] | c.bld[1] | c.bld[2] | c.bld[3]) == 0)
            c.run = RUN_ELEMENTS;
        else if (c.el[1] == e && c.el[2] == e && c.el[3] == e && c.bld[0] == 0 && c.bld[1] == 1 && c.bld[2] == 2 &&
                 c.bld[3] == 3)
            c.run = RUN_BLADES;
    }
    const auto* slat = v.slat[en];
    const float* q = f.Q_centroid_MULT[en];
    const i4 none = {0, 0, 0, 0};
    static_assert(sizeof slat[0] == sizeof(int32_t), "the slat flags read as a lane mask's width");
    if (c.run == RUN_ELEMENTS) {
        i4 flags;
        memcpy(&flags, &slat[c.el[0]], sizeof flags);
        c.slat = flags != none;
        c.q = f4_all(q[0]);
    } else if (c.run == RUN_BLADES) {
        c.slat = i4{slat[c.el[0]], slat[c.el[0]], slat[c.el[0]], slat[c.el[0]]} != none;
        c.q = f4_load(q);
    } else {
        c.slat = i4{slat[c.el[0]], slat[c.el[1]], slat[c.el[2]], slat[c.el[3]]} != none;
        c.q = f4{q[c.bld[0]], q[c.bld[1]], q[c.bld[2]], q[c.bld[3]]};
    }
    return c;
}

// The first n of four values, the rest repeating the first.
static inline f4 first_of(const float* x, int n)
{
    if (n == LANES) return f4{x[0], x[1], x[2], x[3]};
    return f4{x[0], x[n > 1 ? 1 : 0], x[n > 2 ? 2 : 0], x[n > 3 ? 3 : 0]};
}

// One value of each lane's element from an [element][blade] row of part en; a disc's
// four blade positions sit side by side in the row and come in one read.
template <class T>
static inline f4 per_lane(const lane_ctx& c, const T& rows)
{
    if (c.run == RUN_BLADES) return f4_load(&rows[c.el[0]][0]);
    return f4{rows[c.el[0]][c.bld[0]], rows[c.el[1]][c.bld[1]], rows[c.el[2]][c.bld[2]], rows[c.el[3]][c.bld[3]]};
}

// A value of the aircraft's for each lane's element; a wing's four elements in a row
// come in one read.
static inline f4 per_element(const lane_ctx& c, const float* row)
{
    if (c.run == RUN_ELEMENTS) return f4_load(row + c.el[0]);
    if (c.run == RUN_BLADES) return f4_all(row[c.el[0]]);
    return f4{row[c.el[0]], row[c.el[1]], row[c.el[2]], row[c.el[3]]};
}

// Each lane's element number plus a half: the element's middle in element lengths.
static inline f4 element_middles(const lane_ctx& c)
{
    const i4 el = c.run == RUN_ELEMENTS ? c.el[0] + i4{0, 1, 2, 3}
                : c.run == RUN_BLADES   ? i4{c.el[0], c.el[0], c.el[0], c.el[0]}
                                        : i4{c.el[0], c.el[1], c.el[2], c.el[3]};
    return __builtin_convertvector(el, f4) + 0.5f;
}

// Rows lo and lo + 1 of a table for each lane: each lane's two neighbours come in one
// eight-byte read, moved as bits, then dealt out.
static inline void rows_at(const float* tab, i4 lo, f4* at_lo, f4* at_hi)
{
    typedef double d2 __attribute__((vector_size(16)));
    double r[LANES];
    for (int k = 0; k < LANES; k++) memcpy(&r[k], tab + lo[k], sizeof r[k]);
    const f4 p01 = (f4)(d2{r[0], r[1]}), p23 = (f4)(d2{r[2], r[3]});
    *at_lo = __builtin_shufflevector(p01, p23, 0, 2, 4, 6);
    *at_hi = __builtin_shufflevector(p01, p23, 1, 3, 5, 7);
}

// Inlined into the subsonic correction: its four reads share the part's loads.
static inline __attribute__((always_inline)) void lookup(const sec_part_struct& pc, const lane_ctx& c, f4 alpha,
                                                         int RT, int Re, f4* cl, f4* cd, f4* cm, i4* stalled)
{
    const veh_struct& v = veh[0];
    const int en = c.en;
    const airfoil_struct& a = v.afl[en];
    const f4 zero = f4_all(0.0f);
    const f4 s = c.slat ? f4_all(pc.slat_s) : f4_all(1.0f);   // dividing by 1 leaves the angle of a plain element

    const float al_zero_l = pc.al_zero_l[RT][Re];
    const f4 turned = (alpha - al_zero_l) * v.al_D_al0[en] * c.q;
    // The divisions only where a lane needs them: they are the slow steps of the chain.
    f4 reduced = al_zero_l + (f4_any(c.slat) ? turned / s : turned);
    // From 20 deg of geometric angle the table is read ever closer to it, from 90 at it.
    const f4 abs_alpha = f4_abs(alpha);
    const i4 near = abs_alpha <= f4_all(20.0f);
    if (!f4_all_of(near)) {
        const f4 x = near ? f4_all(20.0f) : abs_alpha;   // the lanes that keep their angle add nothing
        const f4 toward = f4_clamp(reduced + (alpha - reduced) / (90.0f - 20.0f) * (x - 20.0f),
                                   f4_min2(reduced, alpha), f4_max2(reduced, alpha));
        reduced = near ? reduced : toward;
    }

    // The middle rows' scale is taken only of angles inside them, so no lane overflows.
    const f4 mid = f4_clamp(reduced, f4_all(-20.0f), f4_all(20.0f));
    const f4 ind = reduced < f4_all(-20.0f) ? f4_clamp(reduced + 180.0f, zero, f4_all(160.0f))
                 : reduced < f4_all(20.0f)  ? f4_clamp(160.0f + (mid + 20.0f) * 10.0f, f4_all(160.0f), f4_all(560.0f))
                                            : f4_clamp(560.0f + (reduced - 20.0f), f4_all(560.0f), f4_all(719.0f));

    // A non-number angle reads row 0 with a non-number weight: the coefficients come out
    // as non-numbers too (the physics step undoes such a sub-step), never a wild index.
    const i4 inside = (ind >= zero) & (ind <= f4_all(719.0f));
    static_assert(AFL_ROWS > 720, "the neighbour of the last index read is in the table");
    const i4 lo = __builtin_convertvector(inside ? ind : zero, i4);
    const f4 lo_rat = __builtin_convertvector(lo + 1, f4) - ind, hi_rat = 1.0f - lo_rat;
    f4 t_lo, t_hi;
    rows_at(a.cl[RT][Re], lo, &t_lo, &t_hi);
    *cl = t_hi * hi_rat + t_lo * lo_rat;
    rows_at(a.cd[RT][Re], lo, &t_lo, &t_hi);
    const f4 d = t_hi * hi_rat + t_lo * lo_rat;
    *cd = f4_max2(zero, d);   // d < 0 ? 0 : d
    rows_at(a.cm[RT][Re], lo, &t_lo, &t_hi);
    *cm = t_hi * hi_rat + t_lo * lo_rat;
    *cl = c.slat ? *cl * s : *cl;
    *stalled = f4_all(pc.alpha_stall) < reduced;   // a slat's stretch is in the reduced angle already
}

void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re, int el, int bld)
{
    sec_part_struct pc;
    SEC_prepare_part(en, &pc);
    const lane_ctx c = lanes_of(en, 1, &el, &bld);
    f4 l, d, m;
    i4 stalled;
    lookup(pc, c, f4_all(alpha), RT, Re, &l, &d, &m, &stalled);
    *cl = l[0], *cd = d[0], *cm = m[0];
    flt[0].stalled[en] = stalled[0] ? 1 : 0;
}

// The weight of the second value in the extrapolating interp from x1 to x2 at x: one
// division for the three coefficients; equal ends give the mean.
static inline f4 blend_weight(float x1, float x2, f4 x)
{
    return x1 == x2 ? f4_all(0.5f) : (x - x1) / (x2 - x1);
}

// The coefficients of the lanes, and cd as the cycle dump shows it (before its floor).
struct coeffs_struct { f4 cl, cd, cm, cd_shown; i4 stalled; };

// Inlined into the element force: eleven arguments per element cost more than the call saves.
static inline __attribute__((always_inline)) coeffs_struct fco_subsonic(const sec_part_struct& pc, const lane_ctx& c,
                                                                        f4 drag_div, f4 Mach, f4 modcl, f4 modcd,
                                                                        f4 modcm)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int en = c.en;
    const airfoil_struct& a = v.afl[en];
    const f4 zero = f4_all(0.0f);
    Mach = f4_clamp(Mach, zero, f4_all(SUBSONIC_MACH_MAX));

    const f4 al = per_lane(c, f.alpha_el[en]);
    coeffs_struct out;
    f4 clR0, cdR0, cmR0, clT0, cdT0, cmT0, clR1, cdR1, cmR1, clT1, cdT1, cmT1;
    // Slot 0 is always read; a later slot's stall state replaces it if it is the one kept.
    i4 st;
    lookup(pc, c, al, 0, 0, &clR0, &cdR0, &cmR0, &out.stalled);
    if (pc.same_as[1] == 0) clT0 = clR0, cdT0 = cdR0, cmT0 = cmR0;
    else if (lookup(pc, c, al, 1, 0, &clT0, &cdT0, &cmT0, &st); pc.stall_from == 1) out.stalled = st;
    if (pc.same_as[2] == 0) clR1 = clR0, cdR1 = cdR0, cmR1 = cmR0;
    else if (pc.same_as[2] == 1) clR1 = clT0, cdR1 = cdT0, cmR1 = cmT0;
    else if (lookup(pc, c, al, 0, 1, &clR1, &cdR1, &cmR1, &st); pc.stall_from == 2) out.stalled = st;
    if (pc.same_as[3] == 0) clT1 = clR0, cdT1 = cdR0, cmT1 = cmR0;
    else if (pc.same_as[3] == 1) clT1 = clT0, cdT1 = cdT0, cmT1 = cmT0;
    else if (pc.same_as[3] == 2) clT1 = clR1, cdT1 = cdR1, cmT1 = cmR1;
    else if (lookup(pc, c, al, 1, 1, &clT1, &cdT1, &cmT1, &st); pc.stall_from == 3) out.stalled = st;

    const float mu = con.planet_mu_air;
    const f4 Re_meg = mu > 0.0f ? con.lcl_r_met * per_lane(c, f.v_el[en]) * per_element(c, v.mac[en]) / mu / 1000000.0f
                                : zero;
    const float r00 = a.re_num[0][0], r01 = a.re_num[0][1], r10 = a.re_num[1][0], r11 = a.re_num[1][1];
    const f4 wR = blend_weight(r00, r01, f4_lim(Re_meg, f4_all(r00), f4_all(r01)));
    const f4 clR = clR0 + (clR1 - clR0) * wR, cdR = cdR0 + (cdR1 - cdR0) * wR, cmR = cmR0 + (cmR1 - cmR0) * wR;
    // The tip blends to the root's own values: the span blend adds an exact zero, added
    // here too, so a negative zero turns positive as in the blend, to the bit.
    const i4 root = pc.tip_is_root ? f4_finite(clR + cdR + cmR) : i4{0, 0, 0, 0};
    f4 cl = (clR + 0.0f) + modcl, cd = (cdR + 0.0f) + modcd, cm = (cmR + 0.0f) + modcm;
    if (!f4_all_of(root)) {
        const f4 wT = blend_weight(r10, r11, f4_lim(Re_meg, f4_all(r10), f4_all(r11)));
        const f4 clT = clT0 + (clT1 - clT0) * wT, cdT = cdT0 + (cdT1 - cdT0) * wT, cmT = cmT0 + (cmT1 - cmT0) * wT;
        const f4 t = element_middles(c);
        const f4 wS = blend_weight(0.0f, (float)v.els[en], t);
        cl = root ? cl : clR + (clT - clR) * wS + modcl;
        cd = root ? cd : cdR + (cdT - cdR) * wS + modcd;
        cm = root ? cm : cmR + (cmT - cmR) * wS + modcm;
    }
    cd = f4_max2(zero, cd);
    const i4 lifting = cl > zero;
    cl = lifting ? cl * f.CL_grndeffect[en] : cl;
    cd = lifting ? cd * f.CD_grndeffect[en] : cd;
    const f4 machfac = 1.0f / f4_sqrt(1.0f - Mach * Mach);
    cl *= machfac;
    cm *= machfac;

    const f4 q = c.q;
    const f4 cdi_den = pc.pi_e_ar * f4_clamp(q, f4_all(0.5f), f4_all(2.0f));
    const i4 induced = cdi_den > zero;   // no Oswald factor or aspect ratio: no induced drag
    cd = induced ? cd + cl * cl / (induced ? cdi_den : f4_all(1.0f)) : cd;
    cl *= v.cl_D_cl0[en] * q;
    cm *= v.cm_D_cm0[en] * q;

    const f4 Md = drag_div - f4_abs(cl) * 0.2f;
    cd = Mach > Md ? cd + (Mach - Md) * (Mach - Md) * 2.5f : cd;
    cm -= v.delta_fac[en] * 0.25f * cl;

    const float ice = en <= 7 ? f.prop_ice : f.frame_ice;
    if (ice > 0.0f) {
        cl = cl / (1.0f + 0.5f * ice);
        cd = cd * (1.0f + 4.0f * ice);
    }
    out.cd_shown = cd;
    out.cl = cl;
    out.cd = f4_max2(zero, cd);
    out.cm = cm;
    return out;
}

static void dump_coeffs(float cl, float cd, float cm)
{
    CYC_line("   FINAL LOCAL-VELOCITY COEFFICIENTS: cl=", cl, 10, 5, ", cd=");
    CYC_num(cd, 10, 5);
    CYC_line(", cm=", cm, 10, 5, ".\n");
}

void Fco_subsonic(float drag_div, float Mach, float modcl, float modcd, float modcm, float* cl_out, float* cd_out,
                  float* cm_out, int en, int el, int bld)
{
    sec_part_struct pc;
    SEC_prepare_part(en, &pc);
    const lane_ctx c = lanes_of(en, 1, &el, &bld);
    const coeffs_struct o =
        fco_subsonic(pc, c, f4_all(drag_div), f4_all(Mach), f4_all(modcl), f4_all(modcd), f4_all(modcm));
    flt[0].stalled[en] = o.stalled[0] ? 1 : 0;
    if (mnw.cyc_out) dump_coeffs(o.cl[0], o.cd_shown[0], o.cm[0]);
    *cl_out = o.cl[0];
    *cd_out = o.cd[0];
    *cm_out = o.cm[0];
}

void Fco_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, float* cl_out, float* cd_out,
                    float* cm_out, int en, int el, int bld)
{
    const float M = fltlim(Mach, SUPERSONIC_MACH_MIN, SUPERSONIC_MACH_MAX);
    const float k = 2.0f / sqrtf(M * M - 1.0f);
    const float a = flt[0].alpha_el[en][el][bld];
    const float ang = atanf(trat) * con.radtodeg;
    const float faces[4] = {a - ang, a + ang, a + ang, a - ang};
    float cl = 0.0f, cd = 0.0f;
    for (float th_deg : faces) {
        const float th = th_deg * con.degtorad;
        const float p = k * th;
        cl += 0.5f * p * cosf(th);
        cd += 0.5f * p * sinf(th);
    }
    cd += 0.0046f;
    const float cm = -0.24f * cl;
    *cl_out = cl + modcl;
    *cd_out = cd + modcd;
    *cm_out = cm + modcm;
}

static void dump_force(float new_cl, float new_cd, float new_cm, float lift, float drag, float momt, float s, float vel,
                       float rho, float mac)
{
    cyc << "   force=coeff*S*V*V*rho/2\n";
    const float vals[2] = {new_cl, new_cd}, forces[2] = {lift, drag};
    const char* heads[2] = {"   lift=", "   drag="};
    for (int i = 0; i < 2; i++) {
        CYC_line(heads[i], vals[i], 10, 5, "* ");
        CYC_line("", s, 8, 3, "* sqr(");
        CYC_line("", vel, 7, 2, ") * ");
        CYC_line("", rho, 7, 4, " / 2          =");
        CYC_line("", forces[i], 10, 2, " N.\n");
    }
    CYC_line("   momt=", new_cm, 10, 5, "* ");
    CYC_line("", s, 8, 3, "* sqr(");
    CYC_line("", vel, 7, 2, ") * ");
    CYC_line("", rho, 7, 4, " / 2 * ");
    CYC_line("", mac, 7, 2, "=");
    CYC_line("", momt, 10, 2, " N-m.\n\n");
}

void SEC_el_forces(const sec_part_struct& pc, int en, sec_lanes_struct* l)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    const int n_lanes = l->n < 1 ? 1 : (l->n > SEC_LANES ? SEC_LANES : l->n);
    const lane_ctx c = lanes_of(en, n_lanes, l->el, l->bld);
    // The turns first: the library calls keep no vector alive across them.
    float sd_k[LANES], cd_k[LANES];
    for (int k = 0; k < LANES; k++) {
        const float dd = f.del_dir[en][c.el[k]][c.bld[k]] * con.degtorad;
        sd_k[k] = sinf(dd), cd_k[k] = cosf(dd);
    }
    const f4 sd = {sd_k[0], sd_k[1], sd_k[2], sd_k[3]}, cdd = {cd_k[0], cd_k[1], cd_k[2], cd_k[3]};
    const f4 modcl = first_of(l->modcl, n_lanes), modcd = first_of(l->modcd, n_lanes), modcm = first_of(l->modcm, n_lanes);
    const f4 zero = f4_all(0.0f);
    const f4 vel = per_lane(c, f.v_el[en]);
    const f4 mach_el = con.lcl_a > 0.0f ? vel / con.lcl_a : zero;
    const float n = (float)v.els[en];
    const f4 t = element_middles(c);
    const bool subsonic = f.Mach < 1.0f;
    coeffs_struct co;
    if (subsonic) {
        const f4 drag_div =
            n == 0.0f ? f4_all((a.mach_div[0] + a.mach_div[1]) * 0.5f) : a.mach_div[0] + pc.mach_div_per_el * t;
        co = fco_subsonic(pc, c, drag_div, mach_el, modcl, modcd, modcm);
        f.stalled[en] = co.stalled[n_lanes - 1] ? 1 : 0;
    } else {
        co = coeffs_struct{};
        for (int k = 0; k < n_lanes; k++) {
            const float trat = interp(0.0f, a.t_rat[0], n, a.t_rat[1], t[k], 1);
            float cl, cd, cm;
            Fco_supersonic(trat, mach_el[k], modcl[k], modcd[k], modcm[k], &cl, &cd, &cm, en, c.el[k], c.bld[k]);
            co.cl[k] = cl, co.cd[k] = cd, co.cm[k] = cm;
        }
        for (int k = n_lanes; k < LANES; k++) co.cl[k] = co.cl[0], co.cd[k] = co.cd[0], co.cm[k] = co.cm[0];
    }

    const f4 new_cl = co.cl * cdd + co.cd * sd;
    const f4 new_cd = co.cd * cdd - co.cl * sd;
    const f4 new_cm = co.cm;
    const f4 s = per_element(c, v.s[en]), mac = per_element(c, v.mac[en]);
    const float rho = con.lcl_r_met;
    const f4 q_area = s * vel * vel * rho * 0.5f;
    const f4 lift = new_cl * q_area, drag = new_cd * q_area, momt = new_cm * q_area * mac;
    // Whole vectors out: the record has a slot for every lane.
    static_assert(sizeof l->lift == sizeof(f4) && sizeof l->cl == sizeof(f4), "four lanes out");
    f4_store(l->lift, lift);
    f4_store(l->drag, drag);
    f4_store(l->momt, momt);
    f4_store(l->cl, co.cl);
    const bool held = f.stalled[en] != 0;
    for (int k = 0; k < n_lanes; k++) l->stalled[k] = subsonic ? co.stalled[k] != 0 : held;
    if (!mnw.cyc_out) return;
    for (int k = 0; k < n_lanes; k++) {
        if (subsonic) dump_coeffs(co.cl[k], co.cd_shown[k], co.cm[k]);
        dump_force(new_cl[k], new_cd[k], new_cm[k], lift[k], drag[k], momt[k], s[k], vel[k], rho, mac[k]);
    }
}

float SEC_el_force(const sec_part_struct& pc, float modcl, float modcd, float modcm, float* lift, float* drag,
                   float* momt, int en, int el, int bld)
{
    sec_lanes_struct l;
    l.n = 1;
    l.el[0] = el, l.bld[0] = bld;
    l.modcl[0] = modcl, l.modcd[0] = modcd, l.modcm[0] = modcm;
    SEC_el_forces(pc, en, &l);
    *lift = l.lift[0];
    *drag = l.drag[0];
    *momt = l.momt[0];
    return l.cl[0];
}

float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int en, int el,
                 int bld)
{
    sec_part_struct pc;
    SEC_prepare_part(en, &pc);
    return SEC_el_force(pc, modcl, modcd, modcm, lift, drag, momt, en, el, bld);
}
