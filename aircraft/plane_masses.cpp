// Masses and moments of inertia: propellers and rotors, engines as point masses at their
// discs, the rest of the empty mass spread over the shell (flying surfaces at half
// weight per unit area, bodies at full weight). Also the order of the whole mass step.
#include <cmath>
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "aircraft/plane_build_private.h"
#include "shell/in_line.h"

// A blade without inertia would make the disc speed divide by zero; no real disc is this
// light.
static const float MIN_DISC_MI_KGM2 = 0.001f;
// Floor for masses used as divisors (m_empty, m_max and the shell's share). The masses printed in
// the report are the unfloored ones.
static const float MIN_MASS_KG = 0.01f;

static void disc_mass(int p, int i)
{
    veh_struct& v = veh[p];
    const airfoil_struct& a = v.afl[i];
    const float R = v.semilen_SEG[i];
    // aluminium blades filling 60 % of their planform-times-thickness volume
    v.prop_mass[i] = 2700.0f * v.rotor_mi_rat * v.num_blades[i] * 0.6f * R * (v.Croot[i] + v.Ctip[i]) / 2.0f *
                     (a.t_rat[1] * v.Ctip[i] + a.t_rat[0] * v.Croot[i]) / 2.0f;
    // 0.707 squared is about 0.5, so this is half of m * R * R: 12.96 kg at R = 1 m gives about
    // 6.48 kg*m*m.
    v.mi_prop_rpm[i] = v.prop_mass[i] * (0.707f * R) * (0.707f * R);
    if (p == 0) {
        cyc << "Before any tip weights, the " << PLN_part_name(i) << " weighs ";
        PLN_num(v.prop_mass[i], 10, 2) << " kg, and the MI is ";
        PLN_num(v.mi_prop_rpm[i], 10, 2) << " kg*m*m.\n";
    }
    const int type = v.prop_type[i];
    if (type == 6) v.mi_prop_rpm[i] *= 2.0f;   // lift fan
    if (type == 3 || type == 7) {
        // tip_weight is per blade and sits at 85 % of the radius, so a small weight adds much
        // inertia.
        v.mi_prop_rpm[i] += v.tip_weight * v.num_blades[i] * (0.85f * R) * (0.85f * R);
        if (p == 0) {
            cyc << "The mass of " << PLN_part_name(i) << "            tip weights is ";
            PLN_num(v.tip_weight * v.num_blades[i], 10, 2) << " kg total (all blades) centered at location ";
            PLN_num(0.85f * R, 10, 2) << " m.\n";
        }
    }
    v.mi_prop_rpm[i] = fltmax2(v.mi_prop_rpm[i], MIN_DISC_MI_KGM2);   // rotor_mi_rat 0, or no blades
    if (p == 0) {
        cyc << "The SEMI-SPAN  of the blades is ";
        PLN_num(R, 7, 2) << " m, and the moment of inertia in rotation about the HUB (for RPM change) is ";
        PLN_num(v.mi_prop_rpm[i], 10, 2) << " kg*m*m.\n\n\n";
    }
}

// Works in pounds from the aircraft-wide maximum power or thrust and converts at the end, so
// engines of the same type weigh the same. A type without a case weighs nothing.
static float engine_mass_kg(const veh_struct& v, int e)
{
    const float hp = v.power_max * con.watttohp, lbf = v.thrust_max * con.ntntolbs;
    const float mp = v.MP_max > 0.01f ? v.MP_max : 29.92f;   // a piston engine without a manifold figure
    float lb = 0.0f;
    switch (v.engn_type[e]) {
    // At a manifold figure of 29.92 the last factor is 1, so 200 hp gives 350 lb. At twice that
    // figure it is 0.5 to the power 1.5, about 0.35.
    case 0: case 1: lb = 1.75f * hp * powf(29.92f / mp, 1.5f); break;   // turbo-charged: lighter per hp
    case 3: lb = 1.75f * hp; break;
    case 2: case 8: lb = 0.5f * hp; break;
    case 4: case 5: lb = 0.18f * lbf; break;
    case 6: case 7: lb = 0.01f * lbf; break;
    default: break;
    }
    return lb * con.lbstokgs;
}

struct sums { float total, pitch, yaw, roll; };

// Stores each engine's mass and spin inertia in the slot and returns the total mass with the
// inertia sums about the centre of gravity. Each axis takes the squares of the two distances
// across it: y and z for pitch, x and z for yaw, x and y for roll.
static sums engines(int p)
{
    veh_struct& v = veh[p];
    sums E{0.0f, 0.0f, 0.0f, 0.0f};
    const int n = intlim(v.num_engines, 0, VEH_ENGINES);
    for (int e = 0; e < n; e++) {
        v.engn_mass[e] = engine_mass_kg(v, e);
        // With this inertia, full torque alone would bring the engine from rest to redline in half
        // a second: 500 N*m and 250 rad/s give 1 kg*m*m. The floor of 1 rad/s covers an engine
        // without a redline.
        v.mi_engn_rpm[e] = 0.5f * v.trq_max_eng / fltmax2(v.RSC_redline_ENGN, 1.0f);
        // The cap acts on the running total: with 1000 kg empty and two engines of 300 kg, the
        // total goes 300, then 500.
        E.total = fltlim(E.total + v.engn_mass[e], 0.0f, 0.5f * v.m_empty);
        // The inertia sums take each engine's own mass, capped or not: the cap only keeps
        // the shell from going negative.
        const float x = v.Xarm[e], y = v.Yarm[e], z = v.Zarm[e];   // at the location of its disc
        E.pitch += v.engn_mass[e] * (z * z + y * y);
        E.yaw += v.engn_mass[e] * (z * z + x * x);
        E.roll += v.engn_mass[e] * (x * x + y * y);
    }
    return E;
}

// the shell: flying surfaces at half weight, then the bodies (which also get their areas)
static sums shell(int p)
{
    // The sums hold weighted area and area times squared arm, not mass. moments_of_inertia turns
    // them into kg*m*m once the mass per weighted area is known.
    veh_struct& v = veh[p];
    sums S{0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 8; k <= 43; k++) {
        if (!have_this_part(p, k, 6)) continue;
        for (int e = 0; e < intlim(v.els[k], 0, VEH_ELS); e++) {
            const float x = get_el_base_loc(p, k, e + 0.75f, 'X'), y = get_el_base_loc(p, k, e + 0.75f, 'Y'),
                        z = get_el_base_loc(p, k, e + 0.75f, 'Z');
            const float dA = 0.5f * v.s[k][e];
            S.total += dA;
            S.pitch += dA * (y * y + z * z);
            S.yaw += dA * (x * x + z * z);
            S.roll += dA * (x * x + y * y);
        }
    }
    for (int k = 44; k <= 66; k++) {
        if (!have_this_part(p, k, 6)) continue;
        v.s[k][0] = v.s[k][1] = v.s[k][2] = 0.0f;
        get_MI_S_body(p, k, 0, v.Xarm[k], v.Yarm[k], v.Zarm[k], &v.s[k][0], &v.s[k][1], &v.s[k][2], &v.X_body_aero[k],
                      &v.Y_body_aero[k], &v.Z_body_aero[k], &S.total, &S.pitch, &S.yaw, &S.roll);
    }
    return S;
}

// J is inertia per unit mass in square metres, so its root is the radius of gyration. The floor
// keeps a negative J from giving NaN.
static void radius_line(const char* label, float J, const char* tail)
{
    cyc << label;
    PLN_num(sqrtf(fltmax2(J, 0.0f)), 7, 2) << tail;
}

static void final_radii(const veh_struct& v)
{
    radius_line("   The radius of gyration in roll is  ", v.Jzz_unitmass, " m.\n");
    radius_line("   The radius of gyration in pitch is ", v.Jxx_unitmass, " m.\n");
    radius_line("   The radius of gyration in yaw is   ", v.Jyy_unitmass, " m.\n\n");
}

static void moments_of_inertia(int p)
{
    veh_struct& v = veh[p];
    // Both calls are needed even when the radii are given by hand, because they also store engine
    // masses, engine spin inertias and body areas in the slot.
    const sums E = engines(p);
    sums S = shell(p);
    const float Ms = v.m_empty - E.total;
    // Spreads what the engines leave over the weighted area: 800 kg over 40 weighted square metres
    // is 20 kg for each.
    const float per_area = S.total > 0.0f ? Ms / S.total : 0.0f;   // no surfaces: the shell has no spread
    S.pitch *= per_area;
    S.yaw *= per_area;
    S.roll *= per_area;

    // On entry the three fields hold radii in feet, on exit squared radii in metres: 5 ft becomes
    // 1.524 m and then 2.32. The conversion is done in place, so it may run only once per load.
    if (v.manual_rad_gyr) {
        const float ft = con.fttomtrs;
        v.Jxx_unitmass = (ft * v.Jxx_unitmass) * (ft * v.Jxx_unitmass);
        v.Jyy_unitmass = (ft * v.Jyy_unitmass) * (ft * v.Jyy_unitmass);
        v.Jzz_unitmass = (ft * v.Jzz_unitmass) * (ft * v.Jzz_unitmass);
        cyc << "As specified in the manual radius of gyration in the Weight and Balance screen in Hullwright:\n";
        final_radii(v);
        return;
    }
    const float m = fltmax2(v.m_empty, MIN_MASS_KG);
    v.Jxx_unitmass = (E.pitch + S.pitch) / m;
    v.Jyy_unitmass = (E.yaw + S.yaw) / m;
    v.Jzz_unitmass = (E.roll + S.roll) / m;
    if (p != 0) return;

    // The percentages are taken of the maximum mass, not of the empty mass that engines and shell
    // add up to.
    const float m_max = fltmax2(v.m_max, MIN_MASS_KG);
    if (E.total > 0.0f) {
        cyc << "Engines have mass ";
        PLN_num(E.total, 3, 2) << " kg (";
        PLN_num(100.0f * E.total / m_max, 4, 2) << "% of total):\n";
        const char* const tail = " m, based on all engine powers/thrusts and locations.\n";
        radius_line("   The radius of gyration of the engines in roll is  ", E.roll / E.total, tail);
        radius_line("   The radius of gyration of the engines in pitch is ", E.pitch / E.total, tail);
        radius_line("   The radius of gyration of the engines in yaw is   ", E.yaw / E.total,
                    " m, based on all engine powers/thrusts and locations.\n\n");
    }
    const float ms = fltmax2(Ms, MIN_MASS_KG);
    cyc << "Remainder of the craft has mass ";
    PLN_num(Ms, 3, 2) << " (";
    PLN_num(100.0f * Ms / m_max, 4, 2) << "% of total):\n";
    const char* const tail =
        " m, based on mass-distribution across the shell of the craft with a 50% weighting on all of the flying "
        "surfaces.\n";
    radius_line("   The radius of gyration of the shell   in roll is  ", S.roll / ms, tail);
    radius_line("   The radius of gyration of the shell   in pitch is ", S.pitch / ms, tail);
    radius_line("   The radius of gyration of the shell   in yaw is   ", S.yaw / ms,
                " m, based on mass-distribution across the shell of the craft with a 50% weighting on all of the "
                "flying surfaces.\n\n");
    cyc << "Final combined results:\n";
    final_radii(v);
}

// Runs after PLN_build_wing_elements: the shell's arms need element_len and the angle caches, the
// slats need alpha_max, the downwash needs AR, TR and the joined semi-spans, and the centroid
// needs delta_fac.
void PLN_build_masses(int p)
{
    veh_struct& v = veh[p];
    const int discs = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    for (int i = 0; i < discs; i++) {
        if (!have_this_part(p, i, 6)) continue;
        PLN_disc_rings(p, i);
        disc_mass(p, i);
    }
    moments_of_inertia(p);   // engines, shell and bodies
    PLN_slats_and_stall(p);
    PLN_downwash(p);
    PLN_centroid(p);
}
