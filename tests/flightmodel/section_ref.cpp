// One element at a time, in the order of the model's steps. Where the model fixes how a
// step rounds, this does the same, said where it is done: an extrapolating blend takes
// its weight once, (x - x1) / (x2 - x1), for its three coefficients; a product of three
// factors is taken left to right unless written otherwise. Divisors that bad data can
// make zero are guarded as the model guards them.
#include "tests/flightmodel/section_ref.h"

#include <cmath>
#include <cstring>
#include "shell/in_line.h"
#include "shell/shared_records.h"

namespace {

// The weight of the second value of the extrapolating interp from x1 to x2 at x; equal
// ends give the mean.
float weight(float x1, float x2, float x) { return x1 == x2 ? 0.5f : (x - x1) / (x2 - x1); }

ref_coeffs_struct blend(const ref_coeffs_struct& a, const ref_coeffs_struct& b, float w)
{
    return {a.cl + (b.cl - a.cl) * w, a.cd + (b.cd - a.cd) * w, a.cm + (b.cm - a.cm) * w, 0};
}

bool same_name(const char* a, const char* b) { return strncmp(a, b, sizeof veh[0].Rafl0[0]) == 0; }

}  // namespace

ref_coeffs_struct REF_lookup(float alpha, int en, int RT, int Re, int el, int bld)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    const bool slat = v.slat[en][el] != 0;

    // The slat's stretch of the stall, held 0.01 from zero.
    const float s = slat ? fltfloor(1.0f + (v.slat_effect[en] - 1.0f) * f.slat_rat, 0.01f) : 1.0f;

    // The zero-lift angle; a slot without a lift slope has it at 0.
    const float clM = a.clM[RT][Re];
    const float al_zero_l = clM != 0.0f ? -a.clB[RT][Re] / clM : 0.0f;

    // The angle reduced for the finite wing and the slat, up to 20 deg of geometric
    // angle; from there blended towards the geometric angle, reached at 90.
    float reduced = al_zero_l + (alpha - al_zero_l) * v.al_D_al0[en] * f.Q_centroid_MULT[en][bld] / s;
    if (!(fabsf(alpha) <= 20.0f)) reduced = interp(20.0f, reduced, 90.0f, alpha, fabsf(alpha));

    // The fractional row of the alpha grid.
    float ind;
    if (reduced < -20.0f) ind = fltlim(reduced + 180.0f, 0.0f, 160.0f);
    else if (reduced < 20.0f) ind = fltlim(160.0f + (reduced + 20.0f) * 10.0f, 160.0f, 560.0f);
    else ind = fltlim(560.0f + (reduced - 20.0f), 560.0f, 719.0f);
    const int lo = ind >= 0.0f && ind <= 719.0f ? (int)ind : 0;   // a non-number reads row 0
    const int hi = lo + 1;
    const float lo_rat = (float)hi - ind, hi_rat = 1.0f - lo_rat;

    ref_coeffs_struct r;
    r.cl = a.cl[RT][Re][hi] * hi_rat + a.cl[RT][Re][lo] * lo_rat;
    r.cd = a.cd[RT][Re][hi] * hi_rat + a.cd[RT][Re][lo] * lo_rat;
    r.cm = a.cm[RT][Re][hi] * hi_rat + a.cm[RT][Re][lo] * lo_rat;
    if (r.cd < 0.0f) r.cd = 0.0f;
    if (slat) r.cl *= s;
    r.stalled = 0.25f * (a.almax[0][0] + a.almax[0][1] + a.almax[1][0] + a.almax[1][1]) < reduced ? 1 : 0;
    return r;
}

ref_coeffs_struct REF_subsonic(float drag_div, float Mach, float modcl, float modcd, float modcm, int en, int el,
                               int bld)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    Mach = fltlim(Mach, 0.0f, 0.85f);

    // The four airfoils; a slot naming the airfoil of the slot it is compared with copies
    // that slot's values. The last lookup made leaves the stall state.
    const float al = f.alpha_el[en][el][bld];
    const ref_coeffs_struct R0 = REF_lookup(al, en, 0, 0, el, bld);
    int stalled = R0.stalled;
    ref_coeffs_struct T0 = R0, R1 = R0;
    if (!same_name(v.Tafl0[en], v.Rafl0[en])) T0 = REF_lookup(al, en, 1, 0, el, bld), stalled = T0.stalled;
    if (!same_name(v.Rafl1[en], v.Rafl0[en])) R1 = REF_lookup(al, en, 0, 1, el, bld), stalled = R1.stalled;
    ref_coeffs_struct T1 = T0;
    if (!same_name(v.Tafl1[en], v.Tafl0[en])) T1 = REF_lookup(al, en, 1, 1, el, bld), stalled = T1.stalled;

    // Blended by the element's Reynolds number (millions) at root and tip, then along
    // the span at the element's middle.
    const float mu = con.planet_mu_air;
    const float Re_meg = mu > 0.0f ? con.lcl_r_met * f.v_el[en][el][bld] * v.mac[en][el] / mu / 1000000.0f : 0.0f;
    const float r00 = a.re_num[0][0], r01 = a.re_num[0][1], r10 = a.re_num[1][0], r11 = a.re_num[1][1];
    const ref_coeffs_struct R = blend(R0, R1, weight(r00, r01, fltlim(Re_meg, r00, r01)));
    const ref_coeffs_struct T = blend(T0, T1, weight(r10, r11, fltlim(Re_meg, r10, r11)));
    const ref_coeffs_struct S = blend(R, T, weight(0.0f, (float)v.els[en], (float)el + 0.5f));

    float cl = S.cl + modcl, cd = S.cd + modcd, cm = S.cm + modcm;
    if (cd < 0.0f) cd = 0.0f;
    if (cl > 0.0f) {
        cl *= f.CL_grndeffect[en];
        cd *= f.CD_grndeffect[en];
    }
    const float machfac = 1.0f / sqrtf(1.0f - Mach * Mach);
    cl *= machfac;
    cm *= machfac;

    // Induced drag, at the aspect ratio the sideslip leaves a surface; none without an
    // Oswald factor or aspect ratio.
    float ar_eff = v.AR[en];
    if (en >= 8 && en <= 43) {
        const float beta_eff = f.beta * cosf(v.dihednow[en] * con.degtorad);
        const float c = fabsf(cosf(beta_eff * con.degtorad));
        ar_eff = interp(1.0f, v.AR[en], 0.0f, 1.0f / fltfloor(v.AR[en], 0.01f), c);
    }
    const float q = f.Q_centroid_MULT[en][bld];
    const float cdi_den = con.pi * v.e[en] * ar_eff * fltlim(q, 0.5f, 2.0f);
    if (cdi_den > 0.0f) cd += cl * cl / cdi_den;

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
    if (cd < 0.0f) cd = 0.0f;
    return {cl, cd, cm, stalled};
}

ref_coeffs_struct REF_supersonic(float trat, float Mach, float modcl, float modcd, float modcm, int en, int el,
                                 int bld)
{
    const float M = fltlim(Mach, 1.1f, 3.0f);
    const float k = 2.0f / sqrtf(M * M - 1.0f);   // linear theory: p = k theta
    const float a = flt[0].alpha_el[en][el][bld];
    const float ang = atanf(trat) * con.radtodeg;
    const float faces[4] = {a - ang, a + ang, a + ang, a - ang};
    float cl = 0.0f, cd = 0.0f;
    for (const float face : faces) {
        const float th = face * con.degtorad;
        const float p = k * th;
        cl += 0.5f * p * cosf(th);
        cd += 0.5f * p * sinf(th);
    }
    cd += 0.0046f;
    const float cm = -0.24f * cl;
    return {cl + modcl, cd + modcd, cm + modcm, flt[0].stalled[en]};
}

ref_force_struct REF_el_force(float modcl, float modcd, float modcm, int en, int el, int bld)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const airfoil_struct& a = v.afl[en];
    const float vel = f.v_el[en][el][bld];
    const float mach_el = con.lcl_a > 0.0f ? vel / con.lcl_a : 0.0f;
    const float n = (float)v.els[en], t = (float)el + 0.5f;
    const ref_coeffs_struct c =
        f.Mach < 1.0f
            ? REF_subsonic(interp(0.0f, a.mach_div[0], n, a.mach_div[1], t, 1), mach_el, modcl, modcd, modcm, en, el, bld)
            : REF_supersonic(interp(0.0f, a.t_rat[0], n, a.t_rat[1], t, 1), mach_el, modcl, modcd, modcm, en, el, bld);

    // Lift and drag turned through the flow's deflection, times the dynamic pressure and area.
    const float dd = f.del_dir[en][el][bld] * con.degtorad;
    const float new_cl = c.cl * cosf(dd) + c.cd * sinf(dd);
    const float new_cd = c.cd * cosf(dd) - c.cl * sinf(dd);
    const float q_area = v.s[en][el] * vel * vel * con.lcl_r_met * 0.5f;
    return {new_cl * q_area, new_cd * q_area, c.cm * q_area * v.mac[en][el], c.cl, c.stalled};
}
