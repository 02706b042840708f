// Wing element build-up. Sections: points along a span, the element basics, the joined
// planform with its efficiency and lift-slope reduction (with the report), slats and
// the stall-speed estimate, the centroid and static margin.
#include "aircraft/plane_build.h"

#include <cmath>
#include <iomanip>
#include "aircraft/acf_parts.h"
#include "aircraft/oswald.h"
#include "aircraft/plane_build_private.h"
#include "shell/in_line.h"

// Writes one number to the report and returns the stream, so the caller can chain its text. The
// width holds for this number only, while fixed notation and precision stay set on cyc.
std::ostream& PLN_num(float v, int w, int prec)
{
    return cyc << std::fixed << std::setw(w) << std::setprecision(prec) << v;
}

// The index is limited to the part range, so a bad part number gives the name of the first or last
// part instead of reading outside the texts.
const char* PLN_part_name(int part)
{
    return mnw.text[820 + intlim(part, 0, VEH_PARTS - 1)];
}

// ---- points along a span ----

float get_el_base_loc(int p, int part, float x, char axis)
{
    // x counts elements from the root: 0 is the root, 1.5 the middle of the second element, the
    // element count the tip. Parts from 8 up give a position from the centre of gravity, while
    // discs give a distance from their own hub. element_len and, from part 8 up, the sine and
    // cosine caches must be filled first.
    const veh_struct& v = veh[p];
    if (part >= 8) {
        const flt_struct& f = flt[p];
        const float run = x * v.element_len[part];
        // Sweep shortens the lateral reach and moves the point aft. Two 1 m elements swept 30
        // degrees without dihedral end 1.73 m out and 1 m behind the root. lat_sign mirrors the
        // lateral part for the other side.
        if (axis == 'X') return v.Xarm[part] + run * f.cos_act_sweep[part] * f.cos_act_dihed[part] * v.lat_sign[part];
        if (axis == 'Y') return v.Yarm[part] + run * f.cos_act_sweep[part] * f.sin_act_dihed[part];
        return v.Zarm[part] + run * f.sin_act_sweep[part];
    }
    if (axis == 'Y') return 0.0f;
    // Blade sweep can differ per element, so the position is a sum over the elements passed. With
    // x = 2.5, elements 0 and 1 count in full and element 2 by half. The limit makes x at the tip
    // end on the last element rather than one past it.
    int n = (int)x;
    n = intlim(n, 0, intlim(v.els[part], 1, VEH_ELS) - 1);
    float sum = 0.0f;
    for (int i = 0; i <= n; i++) {
        const float a = v.bladesweep[part][i] * con.degtorad;
        const float c = axis == 'X' ? cosf(a) : sinf(a);   // stored as a float before use
        sum += fltlim(x - (float)i, 0.0f, 1.0f) * v.element_len[part] * c;
    }
    return sum;
}

// Gives the control's share of the local chord at el. It interpolates the control's own chord in
// metres between its ends and divides by the wing chord there. An unknown control number gives 0.
float control_crat(int p, int en, float el, int control)
{
    const veh_struct& v = veh[p];
    const float *elR, *elT;
    float cratR, cratT;
    switch (control) {
    case 0: elR = v.ail1_elR, elT = v.ail1_elT, cratR = v.ail1_cratR, cratT = v.ail1_cratT; break;
    case 1: elR = v.ail2_elR, elT = v.ail2_elT, cratR = v.ail2_cratR, cratT = v.ail2_cratT; break;
    case 2: elR = v.spo1_elR, elT = v.spo1_elT, cratR = v.spo1_cratR, cratT = v.spo1_cratT; break;
    case 3: elR = v.spo2_elR, elT = v.spo2_elT, cratR = v.spo2_cratR, cratT = v.spo2_cratT; break;
    case 4: elR = v.yawb_elR, elT = v.yawb_elT, cratR = v.yawb_cratR, cratT = v.yawb_cratT; break;
    case 5: elR = v.elev_elR, elT = v.elev_elT, cratR = v.elev_cratR, cratT = v.elev_cratT; break;
    case 6: elR = v.rudd_elR, elT = v.rudd_elT, cratR = v.rudd_cratR, cratT = v.rudd_cratT; break;
    case 7: elR = v.flap_elR, elT = v.flap_elT, cratR = v.flap_cratR, cratT = v.flap_cratT; break;
    case 8: elR = v.sbrk_elR, elT = v.sbrk_elT, cratR = v.sbrk_cratR, cratT = v.sbrk_cratT; break;
    default: return 0.0f;
    }
    const float n = (float)v.els[en], cr = v.Croot[en], ct = v.Ctip[en];
    // With 4 elements and chords from 2 m to 1 m, a control from element 2 to 4 with ratios 0.2
    // and 0.3 is 0.3 m deep at both ends. At el = 3 the chord is 1.25 m, so the result is 0.24,
    // not the mean 0.25.
    auto chord = [&](float x) { return interp(0.0f, cr, n, ct, x, 1); };
    const float r = elR[en], t = elT[en];
    const float local = chord(el);
    // A pointed tip has no chord to divide by.
    if (local == 0.0f) return 0.0f;
    return interp(r, chord(r) * cratR, t, chord(t) * cratT, el, 1) / local;
}

struct point { float x, y, z; };

static point el_point(int p, int part, float x)
{
    return {get_el_base_loc(p, part, x, 'X'), get_el_base_loc(p, part, x, 'Y'), get_el_base_loc(p, part, x, 'Z')};
}

// Compares axis by axis with a strict limit, so a tolerance of 0 matches nothing. A segment with a
// pointed tip therefore never joins another at that tip.
static bool near(point a, point b, float tol)
{
    return fabsf(a.x - b.x) < tol && fabsf(a.y - b.y) < tol && fabsf(a.z - b.z) < tol;
}

static float dist(point a, point b)
{
    return sqrtf((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// asin in degrees of rise / run; a part without length has no sweep
static float sweep_deg(float rise, float run)
{
    // run is the length along the slanted line, not its lateral projection, hence asin and not
    // atan: 1 m of rise over 2 m of length is 30 degrees. The limits catch a ratio that rounding
    // pushed just past 1.
    if (!(run > 1e-6f)) return 0.0f;
    return asinf(fltlim(rise / run, -1.0f, 1.0f)) * con.radtodeg;
}

// ---- the report block of one part ----

static void element_report(int p, int k)
{
    // Shows the part on its own, before any joining: the 2-D stall angles of its airfoils, then
    // area, chord and incidence of each element.
    const veh_struct& v = veh[p];
    const airfoil_struct& a = v.afl[k];
    cyc << "Finite-Wing & Element Build-Up for " << PLN_part_name(k) << ":\n";
    struct foil { const char* label; int rt, re; const char* name; };
    const foil foils[4] = {{"   root lo Re: alphamax=", 0, 0, v.Rafl0[k]}, {"   root hi Re: alphamax=", 0, 1, v.Rafl1[k]},
                           {"   tip  lo Re: alphamax=", 1, 0, v.Tafl0[k]}, {"   tip  hi Re: alphamax=", 1, 1, v.Tafl1[k]}};
    for (const foil& f : foils) {
        cyc << f.label;
        PLN_num(a.almax[f.rt][f.re], 7, 2) << " deg, trat=";
        PLN_num(a.t_rat[f.rt], 7, 4) << ", Re=";
        PLN_num(a.re_num[f.rt][f.re], 7, 4) << " meg for " << f.name << ".\n";
    }
    for (int e = 0; e < PLN_els_of(v, k); e++) {
        cyc << "   Element #";
        PLN_num((float)(e + 1), 2, 0) << ": S=";
        PLN_num(v.s[k][e], 8, 3) << " sqr mtrs, MAC=";
        PLN_num(v.mac[k][e], 7, 2) << " mtrs, incidence=";
        PLN_num(v.incidence[k][e], 7, 2) << " deg.\n";
    }
}

static void join_note(int p, int k, int j)
{
    if (p == 0)
        cyc << "   NOTE! I AM JOINING " << PLN_part_name(k) << " TO " << PLN_part_name(j)
            << " TO FORM ONE CONTINUOUS WING!\n";
}

// ---- the joined planform ----

struct planform {
    point R, T;          // root and tip quarter-chord points
    float Cr, Ct;        // root and tip chords
    float ir, it;        // root and tip incidence
};

// The starting shape, which join_segments then extends. It is a working copy, so the part's own
// chords and lengths in the slot stay as they are. The element count must be at least 1 for the
// tip incidence to exist.
static planform own_planform(int p, int k)
{
    const veh_struct& v = veh[p];
    const int n = PLN_els_of(v, k);
    return {el_point(p, k, 0.0f), el_point(p, k, (float)n), v.Croot[k], v.Ctip[k], v.incidence[k][0],
            v.incidence[k][n - 1]};
}

// Segments whose tip meets another's root within a tenth of the chord are one wing; the
// pass repeats so chains of segments join fully.
static void join_segments(int p, int k, planform& w)
{
    const veh_struct& v = veh[p];
    int passes = 0;
    // One pass per surface present is enough for the longest possible chain. Take inner, middle
    // and outer segments 8, 10 and 12: starting from 12, the first pass meets 8 too early and
    // joins only 10, and the second pass then joins 8.
    for (int j = 8; j <= 27; j++) passes += have_this_part(p, j, 6) ? 1 : 0;
    for (int pass = 0; pass < passes; pass++)
        for (int j = 8; j <= 27; j++) {
            if (j == k || !have_this_part(p, j, 6)) continue;
            const int nj = PLN_els_of(v, j);
            // Another segment's tip at this root extends the wing inward. Root point, chord and
            // incidence move together, so the next comparison uses the new root and a tenth of its
            // chord.
            if (near(w.R, el_point(p, j, (float)nj), 0.1f * w.Cr)) {
                w.R = el_point(p, j, 0.0f);
                w.Cr = v.Croot[j];
                w.ir = v.incidence[j][0];
                join_note(p, k, j);
            }
            // The mirror case: another segment's root at this tip extends the wing outward.
            if (near(w.T, el_point(p, j, 0.0f), 0.1f * w.Ct)) {
                w.T = el_point(p, j, (float)nj);
                w.Ct = v.Ctip[j];
                w.it = v.incidence[j][nj - 1];
                join_note(p, k, j);
            }
        }
}

// Stacked wings of nearly equal span, a small gap apart, share their induced drag.
static void biplane(int p, int k)
{
    // Replaces the efficiency that ret_e gave when part j pairs with k as a biplane. It uses the
    // parts' own tip chords and lengths, not the joined planform. The partner gets its own figure
    // when it is built.
    veh_struct& v = veh[p];
    for (int j = 8; j <= 27; j++) {
        if (j == k || !have_this_part(p, j, 6)) continue;
        const float dX = fabsf(v.Xarm[k] - v.Xarm[j]), dY = fabsf(v.Yarm[k] - v.Yarm[j]);
        const float dZ = fabsf(v.Zarm[k] - v.Zarm[j]), dS = fabsf(v.semilen_SEG[k] - v.semilen_SEG[j]);
        const float ck = v.Ctip[k], cj = v.Ctip[j];
        // Both wings must be mainly horizontal and within 10 degrees of the same dihedral.
        if (!(fabsf(v.dihed1[k]) < 45.0f && fabsf(v.dihed1[j]) < 45.0f && fabsf(v.dihed1[k] - v.dihed1[j]) < 10.0f))
            continue;
        if (!(dX < ck && dX < cj && dS < 2.0f * ck && dS < 2.0f * cj)) continue;
        // The gap must lie between 0.1 and 2 tip chords of both wings: with chords of 1.5 m, from
        // 0.15 m to 3 m. The next line also wants it larger than the lateral offset and the
        // stagger.
        if (!(dY > 0.1f * ck && dY > 0.1f * cj && dY < 2.0f * ck && dY < 2.0f * cj)) continue;
        if (!(dY > dX && dZ < dY)) continue;
        const float span = v.semilen_SEG[k] + v.semilen_SEG[j];
        // The sum of the two semi-spans equals the mean full span, so r is gap over span. sigma is
        // the interference between the wings, which falls as the gap grows; at r = 0.1 it is about
        // 0.65.
        const float r = span > 0.0f ? dY / span : 0.0f;
        const float sigma = 0.9962f - 4.896f * r + 17.98f * r * r - 37.8f * r * r * r + 31.0f * r * r * r * r;
        float m = v.semilen_SEG[j] > 0.0f ? v.semilen_SEG[k] / v.semilen_SEG[j] : 1.0f;
        // Turns the length ratio so that it is at most 1, whichever wing is longer.
        if (m > 1.0f) m = 1.0f / m;
        // Equal wings with sigma 0.65 give 2 / (2 + 1.3), about 0.61. The result does not go below
        // 0.5.
        v.e[k] = fltmax2(2.0f * m * m / (1.0f + 2.0f * sigma * m + m * m), 0.5f);
        if (p == 0)
            cyc << "   Applying biplane interference factor to Oswalds Efficiency! between " << PLN_part_name(k)
                << " and " << PLN_part_name(j) << "\n";
    }
}

static void summary_line(const char* label, float v, const char* tail)
{
    cyc << label;
    PLN_num(v, 8, 2) << tail;
}

// Derives a part's finite-wing figures from its joined planform: efficiency, lift-slope split,
// moment factor and stall angle. element_len must already be set for every part, since joining
// measures the neighbours too.
static void build_part(int p, int k)
{
    veh_struct& v = veh[p];
    if (p == 0) element_report(p, k);
    planform w = own_planform(p, k);
    if (k >= 8 && k <= 27) join_segments(p, k, w);
    // The carry-through across the fuselage counts as span: a root at 0.5 m and a tip at 5 m give
    // a semi-span of 5 m, not 4.5 m. This follows the joining, which needs the true root position.
    if (fabsf(v.dihed1[k]) < 45.0f) w.R.x = 0.0f;   // a mainly horizontal surface spans from the centre line

    const float s1 = dist(w.R, w.T);
    v.semilen_JND[k] = s1;
    // The points are at the quarter chord and Z grows aft, so the leading edge lies a quarter
    // chord lower in Z.
    const point le_R{w.R.x, w.R.y, w.R.z - 0.25f * w.Cr}, le_T{w.T.x, w.T.y, w.T.z - 0.25f * w.Ct};
    const float s2 = dist(le_R, le_T);
    const float sweep_q = sweep_deg(w.T.z - w.R.z, s1);
    const float sweep_le = sweep_deg(le_T.z - le_R.z, s2);
    const float taper = w.Cr > 0.0f ? w.Ct / w.Cr : 0.0f;
    const float mean_chord = 0.5f * (w.Cr + w.Ct);
    v.TR[k] = taper;
    // Full span over mean chord: a semi-span of 5 m with chords of 1.5 m and 0.5 m gives 10. The
    // floor of 0.5 keeps the slope formula below from dividing by zero.
    v.AR[k] = fltmax2(mean_chord > 0.0f ? 2.0f * s1 / mean_chord : 0.0f, 0.5f);
    // highly swept, pointed, stubby surfaces have their aerodynamic centre nearer mid-chord
    v.delta_fac[k] = interp(0.0f, 0.0f, 65.0f, 1.0f, sweep_le) * interp(0.0f, 1.0f, 1.0f, 0.0f, v.TR[k]) *
                     interp(0.5f, 1.0f, 10.0f, 0.0f, v.AR[k]);
    const float washout = k < 8 ? 0.0f : w.ir - w.it;
    v.e[k] = ret_e(v.AR[k], washout, sweep_q, taper);
    // Has to follow ret_e, whose value it overwrites for a wing with a partner.
    if (k >= 8 && k <= 27) biplane(p, k);
    // A ducted blade counts as nearly free of tip loss. The tenfold aspect ratio comes after
    // delta_fac and ret_e, which therefore still see the real one.
    if (k < 8 && v.is_ducted[k]) {
        v.e[k] = 1.0f;
        v.AR[k] *= 10.0f;
    }

    // An open disc's blades get their induced flow from the rings' momentum wash and its
    // tip loss: an isolated wing's downwash and induced drag on top would count it twice.
    const bool open_disc = k < 8 && !v.is_ducted[k];
    if (open_disc) v.e[k] = 0.0f;   // no induced drag of the blade's own
    const float section_slope = 18.0f / con.pi;   // 0.1 per degree, per radian
    // Lift slope of the finite wing as a part of the 2-D slope. With e = 0.8 and AR = 8 it is 1 /
    // (1 + 5.73 / 20.1) = 0.78. An open disc takes 1 directly, because its e of 0 would divide by
    // zero.
    const float r = open_disc ? 1.0f : 1.0f / (1.0f + section_slope / (con.pi * v.e[k] * v.AR[k]));
    const float cq = cosf(sweep_q * con.degtorad);
    // Splits r into a factor on lift and one on angle whose product is r, the angle being cut by
    // twice as much as the lift. r = 0.778 gives 0.922 and 0.844; r = 1 leaves both at 1.
    v.cl_D_cl0[k] = (1.0f + sqrtf(1.0f + 8.0f * r)) / 4.0f;
    v.al_D_al0[k] = r / v.cl_D_cl0[k];
    // Without sweep an aspect ratio of 8 gives 8 / 10 = 0.8. The factor approaches the cosine
    // squared of the sweep as the aspect ratio grows.
    v.cm_D_cm0[k] = v.AR[k] * cq * cq / (v.AR[k] + 2.0f * cq);
    // Coefficients are looked up at a reduced angle, so the real wing stalls later: 16 degrees
    // becomes about 19 at 0.844. This changes the value in place and relies on
    // PLN_build_wing_elements having just reset it to the 2-D average.
    v.alpha_max[k] /= v.al_D_al0[k];

    if (p != 0) return;
    const char* const jnd = " mtrs. (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    const char* const pure = ".      (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    summary_line("   After any wing-joining, our semi-length        is ", s1, jnd);
    summary_line("   After any wing-joining, our root chord         is ", w.Cr, jnd);
    summary_line("   After any wing-joining, our tip chord          is ", w.Ct, jnd);
    summary_line("   After any wing-joining, our leading-edge sweep is ", sweep_le,
                 " deg.  (for purposes of                        Delta-Wing factor determination only)\n");
    summary_line("   After any wing-joining, our mean aero    sweep is ", sweep_q,
                 " deg.  (for purposes of Oswalds Efficiency                       determination only)\n");
    summary_line("   After any wing-joining, our aspect ratio       is ", v.AR[k], pure);
    summary_line("   After any wing-joining, our taper ratio        is ", taper, pure);
    summary_line("   After any wing-joining, our washout            is ", washout, pure);
    cyc << "   Oswalds efficiency is therefore ";
    PLN_num(v.e[k], 7, 4) << ", for lift-slope reduction to ";
    PLN_num(100.0f * r, 4, 2) << "% of the 2-D value.\n";
    cyc << "   We will accomplish this by:\n";
    cyc << "      using coefficient data at an angle of attack that is ";
    PLN_num(100.0f * v.al_D_al0[k], 4, 2) << "% of actual (stall alpha=";
    PLN_num(v.alpha_max[k], 7, 2) << " deg),\n";
    cyc << "      and reducing airfoil lift coefficients to            ";
    PLN_num(100.0f * v.cl_D_cl0[k], 4, 2) << "% of their 2-D value.\n";
    cyc << "      Based on AR and sweep, cm change is to               ";
    PLN_num(100.0f * v.cm_D_cm0[k], 4, 2) << "% of the 2-D value.\n";
    cyc << "      Based on AR and TR, aerodynamic center is moved      ";
    PLN_num(100.0f * v.delta_fac[k], 4, 2) << "% of the way from the the 25% chord to the 50% chord.\n\n";
}

void PLN_build_wing_elements(int p)
{
    // Works in three passes: angle caches for all parts, basic figures for the foil parts present,
    // then the finite-wing figures. The second must finish before the third, because build_part
    // reads the lengths of parts with higher numbers.
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    // every part gets its caches, so nothing of a previous aircraft stays behind
    for (int k = 0; k < VEH_PARTS; k++) {
        const float d = v.dihed1[k] * con.degtorad, s = v.sweep1[k] * con.degtorad;
        f.sin_act_dihed[k] = sinf(d);
        f.cos_act_dihed[k] = cosf(d);
        f.sin_act_sweep[k] = sinf(s);
        f.cos_act_sweep[k] = cosf(s);
    }
    for (int k = 0; k < VEH_FOIL_PARTS; k++) {
        if (!have_this_part(p, k, 6)) continue;
        const airfoil_struct& a = v.afl[k];
        v.element_len[k] = v.semilen_SEG[k] / (float)PLN_els_of(v, k);
        // Plain average over root and tip at low and high Reynolds number: 14, 16, 15 and 17
        // degrees give 15.5.
        v.alpha_max[k] = 0.25f * (a.almax[0][0] + a.almax[0][1] + a.almax[1][0] + a.almax[1][1]);
        // The current angles start at the built ones. map_downwash compares dihednow, so this has
        // to come before it.
        v.sweepnow[k] = v.sweep1[k];
        v.dihednow[k] = v.dihed1[k];
    }
    for (int k = 0; k < VEH_FOIL_PARTS; k++)
        if (have_this_part(p, k, 6)) build_part(p, k);
}

// ---- slats and the stall-speed estimate ----

void PLN_slats_and_stall(int p)
{
    veh_struct& v = veh[p];
    // Starts just above zero so that an aircraft without surfaces does not divide by zero in the
    // stall estimate.
    float S = 0.1f;
    for (int k = 8; k <= 27; k++) {
        if (!have_this_part(p, k, 6)) continue;
        bool slats = false;
        // One element with a slat is enough for the whole part to get the effect.
        for (int e = 0; e < PLN_els_of(v, k); e++) slats = slats || v.slat[k][e];
        if (slats && v.alpha_max[k] != 0.0f) {
            // alpha_max is already the finite-wing angle here. A slat_inc of 8 on a stall angle of
            // 16 degrees gives 1.5.
            v.slat_effect[k] = (v.slat_inc + v.alpha_max[k]) / v.alpha_max[k];
            if (p == 0) {
                cyc << "For " << PLN_part_name(k) << ":\n";
                cyc << "Full slat deployment will cause coefficient data to spread out alpha-wise to ";
                PLN_num(100.0f * v.slat_effect[k], 4, 2) << "% of original.\n";
                cyc << "Full slat deployment will also change the lift coefficient by the same amount (keeping the "
                       "lift SLOPE the same).\n\n";
            }
        } else {
            // Written out so that a value from before does not remain on a part without slats.
            v.slat_effect[k] = 1.0f;
        }
        S += (v.Croot[k] + v.Ctip[k]) * v.semilen_SEG[k];
    }
    v.est_Vs_msc = sqrtf(fltmax2(2.0f * v.m_max * con.g / (1.225f * S), 0.0f));   // lift coefficient 1 at sea level
    // The order of these three lines decides which one holds. The wing estimate is capped at 250
    // knots, a craft displacing more than half its maximum mass gets 40, and one with a collective
    // but no vect_EQ gets 50 whatever came before.
    if (v.est_Vs_msc > 250.0f * con.ktstomsc) v.est_Vs_msc = 250.0f * con.ktstomsc;
    if (v.m_displaced > 0.5f * v.m_max) v.est_Vs_msc = 40.0f * con.ktstomsc;
    if (v.has_collective && !v.vect_EQ) v.est_Vs_msc = 50.0f * con.ktstomsc;
}

// ---- centroid of the lifting surfaces and the static margin ----

void PLN_centroid(int p)
{
    // A and C1 give the area-weighted Z of the foils. C2 does the same with each element moved aft
    // by up to a quarter of its chord: delta_fac 1 takes it from the 25% to the 50% chord.
    veh_struct& v = veh[p];
    double A = 0.0, C1 = 0.0, C2 = 0.0, M = 0.0;
    int n = 0;
    for (int k = 8; k <= 27; k++) {
        if (!have_this_part(p, k, 6)) continue;
        for (int e = 0; e < PLN_els_of(v, k); e++) {
            const float z = get_el_base_loc(p, k, (float)e, 'Z');   // the element's inboard edge
            A += v.s[k][e];
            C1 += v.s[k][e] * z;
            C2 += v.s[k][e] * (z + 0.25f * v.delta_fac[k] * v.mac[k][e]);
            M += v.mac[k][e];
            n++;
        }
    }
    // A mean over elements, each counting once whatever its area. It is stored for every slot,
    // while the centroids serve only the report of slot 0.
    v.average_MAC = n > 0 ? (float)(M / n) : 0.0f;
    if (p != 0) return;
    // without surfaces or chords the report shows zeros rather than undefined figures
    const float c1 = A > 0.0 ? (float)(C1 / A) : 0.0f, c2 = A > 0.0 ? (float)(C2 / A) : 0.0f;
    // Stands in as divisor when there is no chord, so the margins below come out finite.
    const float mac = v.average_MAC > 0.0f ? v.average_MAC : 1.0f;
    cyc << "\nThe centroid of all foils is at       ";
    PLN_num(c1, 7, 2) << " m (positive aft from CG) when the 25% chord is assumed to be the element location.\n";
    cyc << "The centroid of all foils is at       ";
    PLN_num(c2, 7, 2) << " m (positive aft from CG) when the wing is looked at partially as a delta-wing based on "
                         "taper ratio.\n";
    cyc << "The average chord of all foils is     ";
    PLN_num(v.average_MAC, 7, 2) << " m.\n";
    cyc << "So you could say the static margin is ";
    // Z is measured from the centre of gravity, so the centroid itself is the lever: 0.3 m aft
    // with a mean chord of 1.5 m gives 0.2.
    PLN_num(c1 / mac, 7, 2) << " (positive stable) when the 25% chord is assumed to be the element location.\n";
    cyc << "So you could say the static margin is ";
    PLN_num(c2 / mac, 7, 2) << " (positive stable) when the wing is looked at partially as a delta-wing based on "
                               "taper ratio.\n\n";
}
