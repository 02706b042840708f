// Section coefficients: the table lookup, the subsonic corrections, the supersonic
// double wedge, and the element force that chooses between them.
#include "flightmodel/section_coeffs.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include "flightmodel/cycle_dump.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

static const float SUBSONIC_MACH_MAX = 0.85f;
static const float SUPERSONIC_MACH_MIN = 1.1f, SUPERSONIC_MACH_MAX = 3.0f;

// A divisor that bad data can make zero keeps its sign and at least this size.

// What a part's airfoil slots give that only the aircraft's data changes: worked out
// again whenever the names or constants it read are not bit for bit the last ones.
struct slot_cache_struct {
    bool made;
    char names[4][40];
    float re_num[2][2], clM[2][2], clB[2][2];
    unsigned char same_as[4];
    bool tip_is_root;
    float al_zero_l[2][2];
};
static slot_cache_struct slot_cache[VEH_PARTS];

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
    bool same = c.made && same_bytes<sizeof c.re_num>(c.re_num, a.re_num) && same_bytes<sizeof c.clM>(c.clM, a.clM) &&
                same_bytes<sizeof c.clB>(c.clB, a.clB);
    for (int k = 0; k < 4 && same; k++) same = same_bytes<sizeof c.names[k]>(c.names[k], names[k]);
    if (!same) {
        for (int k = 0; k < 4; k++) memcpy(c.names[k], names[k], sizeof c.names[k]);
        memcpy(c.re_num, a.re_num, sizeof c.re_num);
        memcpy(c.clM, a.clM, sizeof c.clM);
        memcpy(c.clB, a.clB, sizeof c.clB);
        make_slots(v, en, c);
        c.made = true;
    }
    memcpy(pc->same_as, c.same_as, sizeof pc->same_as);
    pc->tip_is_root = c.tip_is_root;
    memcpy(pc->al_zero_l, c.al_zero_l, sizeof pc->al_zero_l);
    pc->slat_s = fltfloor(1.0f + (v.slat_effect[en] - 1.0f) * f.slat_rat, 0.01f);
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

// Inlined into the subsonic correction: its four reads share the part's loads.
static inline __attribute__((always_inline)) void lookup(const sec_part_struct& pc, float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re,
                   int el, int bld)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    const bool has_slat = v.slat[en][el] != 0;
    const float s = has_slat ? pc.slat_s : 1.0f;

    const float al_zero_l = pc.al_zero_l[RT][Re];
    const float turned = (alpha - al_zero_l) * v.al_D_al0[en] * f.Q_centroid_MULT[en][bld];
    float reduced = al_zero_l + (has_slat ? turned / s : turned);   // s is 1 without a slat
    // From 20 deg of geometric angle the table is read ever closer to it, from 90 at it.
    const float abs_alpha = fabsf(alpha);
    if (!(abs_alpha <= 20.0f)) reduced = interp(20.0f, reduced, 90.0f, alpha, abs_alpha);

    float ind;
    if (reduced < -20.0f) ind = fltlim(reduced + 180.0f, 0.0f, 160.0f);
    else if (reduced < 20.0f) ind = fltlim(160.0f + (reduced + 20.0f) * 10.0f, 160.0f, 560.0f);
    else ind = fltlim(560.0f + (reduced - 20.0f), 560.0f, 719.0f);

    // A non-number angle reads row 0 with a non-number weight: the coefficients come out
    // as non-numbers too (the physics step undoes such a sub-step), never a wild index.
    const int lo = ind >= 0.0f && ind <= 719.0f ? (int)ind : 0;
    const int hi = lo + 1;
    const float lo_rat = (float)hi - ind, hi_rat = 1.0f - lo_rat;
    *cl = a.cl[RT][Re][hi] * hi_rat + a.cl[RT][Re][lo] * lo_rat;
    *cd = a.cd[RT][Re][hi] * hi_rat + a.cd[RT][Re][lo] * lo_rat;
    *cm = a.cm[RT][Re][hi] * hi_rat + a.cm[RT][Re][lo] * lo_rat;
    if (*cd < 0.0f) *cd = 0.0f;
    if (has_slat) *cl *= s;
    f.stalled[en] = v.alpha_max[en] * s < reduced ? 1 : 0;
}

void subsonic_co_lookup(float alpha, float* cl, float* cd, float* cm, int en, int RT, int Re, int el, int bld)
{
    sec_part_struct pc;
    SEC_prepare_part(en, &pc);
    lookup(pc, alpha, cl, cd, cm, en, RT, Re, el, bld);
}

// The weight of the second value in the extrapolating interp from x1 to x2 at x: one
// division for the three coefficients; equal ends give the mean.
static float blend_weight(float x1, float x2, float x)
{
    return x1 == x2 ? 0.5f : (x - x1) / (x2 - x1);
}

// Inlined into the element force: eleven arguments per element cost more than the call saves.
static inline __attribute__((always_inline)) void fco_subsonic(const sec_part_struct& pc, float drag_div, float Mach, float modcl, float modcd,
                         float modcm, float* cl_out, float* cd_out, float* cm_out, int en, int el, int bld)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    Mach = fltlim(Mach, 0.0f, SUBSONIC_MACH_MAX);

    const float al = f.alpha_el[en][el][bld];
    float clR0, cdR0, cmR0, clT0, cdT0, cmT0, clR1, cdR1, cmR1, clT1, cdT1, cmT1;
    lookup(pc, al, &clR0, &cdR0, &cmR0, en, 0, 0, el, bld);
    if (pc.same_as[1] == 0) clT0 = clR0, cdT0 = cdR0, cmT0 = cmR0;
    else lookup(pc, al, &clT0, &cdT0, &cmT0, en, 1, 0, el, bld);
    if (pc.same_as[2] == 0) clR1 = clR0, cdR1 = cdR0, cmR1 = cmR0;
    else if (pc.same_as[2] == 1) clR1 = clT0, cdR1 = cdT0, cmR1 = cmT0;
    else lookup(pc, al, &clR1, &cdR1, &cmR1, en, 0, 1, el, bld);
    if (pc.same_as[3] == 0) clT1 = clR0, cdT1 = cdR0, cmT1 = cmR0;
    else if (pc.same_as[3] == 1) clT1 = clT0, cdT1 = cdT0, cmT1 = cmT0;
    else if (pc.same_as[3] == 2) clT1 = clR1, cdT1 = cdR1, cmT1 = cmR1;
    else lookup(pc, al, &clT1, &cdT1, &cmT1, en, 1, 1, el, bld);

    const float mu = con.planet_mu_air;
    const float Re_meg = mu > 0.0f ? con.lcl_r_met * f.v_el[en][el][bld] * v.mac[en][el] / mu / 1000000.0f : 0.0f;
    const float r00 = a.re_num[0][0], r01 = a.re_num[0][1], r10 = a.re_num[1][0], r11 = a.re_num[1][1];
    const float wR = blend_weight(r00, r01, fltlim(Re_meg, r00, r01));
    const float clR = clR0 + (clR1 - clR0) * wR, cdR = cdR0 + (cdR1 - cdR0) * wR, cmR = cmR0 + (cmR1 - cmR0) * wR;
    float cl, cd, cm;
    if (pc.tip_is_root && std::isfinite(clR + cdR + cmR)) {
        // The tip blends to the root's own values: the span blend adds an exact zero,
        // which only turns a negative zero positive.
        cl = (clR + 0.0f) + modcl;
        cd = (cdR + 0.0f) + modcd;
        cm = (cmR + 0.0f) + modcm;
    } else {
        const float wT = blend_weight(r10, r11, fltlim(Re_meg, r10, r11));
        const float clT = clT0 + (clT1 - clT0) * wT, cdT = cdT0 + (cdT1 - cdT0) * wT, cmT = cmT0 + (cmT1 - cmT0) * wT;
        const float wS = blend_weight(0.0f, (float)v.els[en], (float)el + 0.5f);
        cl = clR + (clT - clR) * wS + modcl;
        cd = cdR + (cdT - cdR) * wS + modcd;
        cm = cmR + (cmT - cmR) * wS + modcm;
    }
    if (cd < 0.0f) cd = 0.0f;
    if (cl > 0.0f) {
        cl *= f.CL_grndeffect[en];
        cd *= f.CD_grndeffect[en];
    }
    const float machfac = 1.0f / sqrtf(1.0f - Mach * Mach);
    cl *= machfac;
    cm *= machfac;

    const float q = f.Q_centroid_MULT[en][bld];
    const float cdi_den = pc.pi_e_ar * fltlim(q, 0.5f, 2.0f);
    if (cdi_den > 0.0f) cd += cl * cl / cdi_den;   // no Oswald factor or aspect ratio: no induced drag
    cl *= v.cl_D_cl0[en] * q;
    cm *= v.cm_D_cm0[en] * q;

    const float Md = drag_div - fabsf(cl) * 0.2f;
    if (Mach > Md) cd += (Mach - Md) * (Mach - Md) * 2.5f;
    cm -= v.delta_fac[en] * 0.25f * cl;

    const float ice = en <= 7 ? f.prop_ice : f.frame_ice;
    if (ice > 0.0f) {
        cl = cl / (1.0f + 0.5f * ice);
        cd = cd * (1.0f + 4.0f * ice);
    }
    if (mnw.cyc_out) {
        CYC_line("   FINAL LOCAL-VELOCITY COEFFICIENTS: cl=", cl, 10, 5, ", cd=");
        CYC_num(cd, 10, 5);
        CYC_line(", cm=", cm, 10, 5, ".\n");
    }
    if (cd < 0.0f) cd = 0.0f;
    *cl_out = cl;
    *cd_out = cd;
    *cm_out = cm;
}

void Fco_subsonic(float drag_div, float Mach, float modcl, float modcd, float modcm, float* cl_out, float* cd_out,
                  float* cm_out, int en, int el, int bld)
{
    sec_part_struct pc;
    SEC_prepare_part(en, &pc);
    fco_subsonic(pc, drag_div, Mach, modcl, modcd, modcm, cl_out, cd_out, cm_out, en, el, bld);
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

float SEC_el_force(const sec_part_struct& pc, float modcl, float modcd, float modcm, float* lift, float* drag,
                   float* momt, int en, int el, int bld)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    const float vel = f.v_el[en][el][bld];
    const float mach_el = con.lcl_a > 0.0f ? vel / con.lcl_a : 0.0f;
    const float n = (float)v.els[en], t = (float)el + 0.5f;
    float cl, cd, cm;
    if (f.Mach < 1.0f) {
        const float drag_div = n == 0.0f ? (a.mach_div[0] + a.mach_div[1]) * 0.5f : a.mach_div[0] + pc.mach_div_per_el * t;
        fco_subsonic(pc, drag_div, mach_el, modcl, modcd, modcm, &cl, &cd, &cm, en, el, bld);
    } else {
        const float trat = interp(0.0f, a.t_rat[0], n, a.t_rat[1], t, 1);
        Fco_supersonic(trat, mach_el, modcl, modcd, modcm, &cl, &cd, &cm, en, el, bld);
    }

    const float dd = f.del_dir[en][el][bld] * con.degtorad;
    const float sd = sinf(dd), cdd = cosf(dd);
    const float new_cl = cl * cdd + cd * sd;
    const float new_cd = cd * cdd - cl * sd;
    const float new_cm = cm;
    const float s = v.s[en][el], rho = con.lcl_r_met, mac = v.mac[en][el];
    const float q_area = s * vel * vel * rho * 0.5f;
    *lift = new_cl * q_area;
    *drag = new_cd * q_area;
    *momt = new_cm * q_area * mac;
    if (mnw.cyc_out) {
        cyc << "   force=coeff*S*V*V*rho/2\n";
        const float vals[2] = {new_cl, new_cd}, forces[2] = {*lift, *drag};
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
        CYC_line("", *momt, 10, 2, " N-m.\n\n");
    }
    return cl;
}

float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int en, int el,
                 int bld)
{
    sec_part_struct pc;
    SEC_prepare_part(en, &pc);
    return SEC_el_force(pc, modcl, modcd, modcm, lift, drag, momt, en, el, bld);
}
