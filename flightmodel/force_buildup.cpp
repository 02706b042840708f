// The force and moment build-up. Sections: the prediction, the cycle-dump header, the
// ground-effect factors, the phases in their order, the accelerations, the integration
// and damping, the grand totals, the overall coefficients and the stability report.
#include "flightmodel/force_buildup.h"

#include <cmath>
#include <iomanip>
#include "aircraft/acf_parts.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/force_phases.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

// The previous sub-step's alpha, beta (deg) and body rates (rad/s): the base of the
// prediction. Zero at program start and at each flight start (FM_reset_force_buildup);
// within a flight the first prediction after a jump uses the values before it.
static float o_A, o_B, o_P, o_Q, o_R;

void FM_reset_force_buildup() { o_A = o_B = o_P = o_Q = o_R = 0.0f; }

// Floors for divisions by quantities a damaged aircraft file can make zero: a mass or
// an inertia that small never occurs in a real build.
static const float MIN_MASS_KG = 0.001f, MIN_MI_KGM2 = 0.001f;

// Fixed notation with the given width and precision; the precision stays in force.
static std::ostream& num(float v, int w, int p)
{
    return cyc << std::setw(w) << std::setprecision(p) << v;
}

static void line(const char* before, float v, int w, int p, const char* after)
{
    cyc << before;
    num(v, w, p) << after;
}

// ---- cycle dump: the header of the sub-step ----

static void dump_header(float alpha_use, float beta_use, float P_use, float Q_use, float R_use)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const char A5 = (char)0xA5;
    cyc << "\n";
    CYC_banner();
    CYC_banner();
    for (int i = 0; i < 3; i++) cyc.put(A5);
    cyc << "AT TIME COUNTER " << std::setw(6) << mnw.cntr_FM;
    for (int i = 0; i < 75; i++) cyc.put(A5);
    cyc << "\n";
    CYC_banner();
    CYC_banner();

    cyc << "update type=" << std::setw(7) << std::setprecision(2) << f.update_type << ".\n";
    line("h       =", (float)f.dob_y, 7, 2, " meters.\n");
    line("rho     =", con.lcl_r_met, 7, 4, " kg/cubic meter, density ratio=");
    num(con.lcl_sig, 7, 4) << ".\n";
    cyc << "vx      =" << f.vx << "\n";
    cyc << "vy      =" << f.vy << "\n";
    cyc << "vz      =" << f.vz << "\n";
    cyc << "\n";
    line("mach-1  =", con.lcl_a, 7, 2, " m/s\n");
    line("airspeed=", f.AV_msc, 7, 2, " m/s\n");
    line("mach    =", f.Mach, 7, 4, ".\n");
    cyc << "\n";
    line("flight control ptch=", f.FC_ptch, 7, 4, " ratio.\n");
    line("flight control hdng=", f.FC_hdng, 7, 4, " ratio.\n");
    line("flight control roll=", f.FC_roll, 7, 4, " ratio.\n");
    cyc << "\n";
    line("psi=", f.psi, 7, 2, " deg.\n");
    line("the=", f.the, 7, 2, " deg.\n");
    line("phi=", f.phi, 7, 2, " deg.\n");
    cyc << "\n";
    line("alpha=", f.alpha, 7, 2, " deg. (pos nose up)\n");
    line("beta =", f.beta, 7, 2, " deg. (pos nose right)\n");
    cyc << "\n";
    line("P=", f.Prad * con.radtodeg, 7, 2, " deg/second.\n");
    line("Q=", f.Qrad * con.radtodeg, 7, 2, " deg/second.\n");
    line("R=", f.Rrad * con.radtodeg, 7, 2, " deg/second.\n");
    cyc << "\n";
    line("y-value of terrain under aircraft      =", f.terrain_y_cg, 7, 2, " m.\n");
    line("resting height of aircraft above ground=", v.h_eqlbm, 7, 2, " m.\n");
    cyc << "\n";
    const int n_tp = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    for (int i = 0; i < n_tp; i++) {
        cyc << "current vertcant[" << i << "]=";
        num(f.vert_disc_cant_cyclic[i], 7, 2) << " deg.\n";
        cyc << "current sidecant[" << i << "]=";
        num(f.side_disc_cant_cyclic[i], 7, 2) << " deg.\n";
    }
    line("alpha_use (after prediction)=", alpha_use, 7, 2, " deg.\n");
    line("beta_use  (after prediction)=", beta_use, 7, 2, " deg.\n");
    cyc << "\n";
    line("P_use (after prediction)=", P_use * con.radtodeg, 7, 2, " deg/second.\n");
    line("Q_use (after prediction)=", Q_use * con.radtodeg, 7, 2, " deg/second.\n");
    line("R_use (after prediction)=", R_use * con.radtodeg, 7, 2, " deg/second.\n");
    cyc.flush();
}

// ---- cycle dump: the grand totals after the integration ----

static void group(const char* title)
{
    CYC_title(title);
}

static void dump_grand_totals()
{
    const flt_struct& f = flt[0];
    CYC_section("GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP");
    cyc << "\n";

    group("\nFINAL PROPULSIVE (ENGINE) FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    line("f_axial   =", f.faxil_prop_acf, 10, 2, " N.\n");
    line("f_side    =", f.fside_prop_acf, 10, 2, " N.\n");
    line("f_normal  =", f.fnrml_prop_acf, 10, 2, " N.\n");
    cyc << "\n";
    group("\nFINAL GEAR FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    line("f_axial   =", f.faxil_gear_acf, 10, 2, " N.\n");
    line("f_side    =", f.fside_gear_acf, 10, 2, " N.\n");
    line("f_vertical=", f.fnrml_gear_acf, 10, 2, " N.\n");
    cyc << "\n";
    group("\nFINAL AERODYNAMIC FORCES, ALONG AIRCRAFT AXIS (pos forward/back/up)");
    line("f_axial   =", f.faxil_aero_acf, 10, 2, " N.\n");
    line("f_side    =", f.fside_aero_acf, 10, 2, " N.\n");
    line("f_normal  =", f.fnrml_aero_acf, 10, 2, " N.\n");
    cyc << "\n";
    group("\nFINAL MOMENTS BEFORE ASSYMETRIC LOADING EFFECTS");
    line("L         =", f.L, 10, 2, " N-m, pos right.\n");
    line("M         =", f.M, 10, 2, " N-m, pos up.\n");
    line("N         =", f.N, 10, 2, " N-m, pos right.\n");
    cyc << "\n";
    group("\nMASSES TO GET FROM FORCES TO ACCELERATIONS");
    line("mass      =", f.m_total, 10, 2,
         " kg (ice accretion will change mass and MI if present! Ice accretion mass ratio is ");
    cyc << f.frame_ice << " now)\n";
    line("roll  MI  =", f.Jzz_total, 10, 2, " kg-m-m... M/mi=accel in RADIANS per sec.\n");
    line("pitch MI  =", f.Jxx_total, 10, 2, " kg-m-m... M/mi=accel in RADIANS per sec.\n");
    line("yaw   MI  =", f.Jyy_total, 10, 2, " kg-m-m... M/mi=accel in RADIANS per sec.\n");
    cyc << "\n";
    group("\nFINAL TOTAL LINEAR ACCELS, ALONG GLOBAL AXIS (pos north/east/up)");
    line("a_x=", f.ax, 7, 2, " m/ss.\n");
    line("a_y=", f.ay, 7, 2, " m/ss.\n");
    line("a_z=", f.az, 7, 2, " m/ss.\n");
    cyc << "\n";
    group("\nFINAL TOTAL ANGULAR ACCELS, ABOUT AIRCRAFT AXIS (pos right/up/right)");
    line("Pdot (roll) =", f.Pdot, 7, 2, " deg/ss.\n");
    line("Qdot (pitch)=", f.Qdot, 7, 2, " deg/ss.\n");
    line("Rdot (yaw)  =", f.Rdot, 7, 2, " deg/ss.\n");
    cyc << "\n";
    group("\nFINAL TOTAL LINEAR VELOCITIES, ALONG GLOBAL AXIS (pos north/east/up)");
    line("v_x=", f.vx, 7, 2, " m/s.\n");
    line("v_y=", f.vy, 7, 2, " m/s.\n");
    line("v_z=", f.vz, 7, 2, " m/s.\n\n");
    cyc.flush();
}

// ---- reference geometry, path-axis forces and overall coefficients ----

static void overall_coefficients(float* Sref_out, float* Bref_out, float* Cref_out)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    int n = 0;
    float Sref = 0.0f, Bref = 0.0f, chords = 0.0f;
    // The wings make the reference, as the stability report's labels say: the
    // stabilisers (16-19) would add their area and pull the mean chord down.
    for (int k = 8; k <= 27; k++) {
        if (k >= 16 && k <= 19) continue;
        if (!have_this_part(0, k, 6) || !(fabsf(v.dihednow[k]) < 45.0f)) continue;
        const float chord = 0.5f * (v.Croot[k] + v.Ctip[k]);
        n++;
        Sref += chord * v.semilen_SEG[k] * f.cos_act_sweep[k];
        chords += chord;
        Bref = fltmax2(Bref, 2.0f * (v.semilen_SEG[k] * f.cos_act_sweep[k] * f.cos_act_dihed[k] + v.Xarm[k]));
    }
    const float Cref = n > 0 ? chords / (float)n : 0.0f;

    f.lift_path_axis = f.fnrml_aero_acf * f.cos_alph - f.faxil_aero_acf * f.sin_alph;
    f.side_path_axis = f.fside_aero_acf * f.cos_beta - f.faxil_aero_acf * f.sin_beta;
    f.drag_path_axis = f.fnrml_aero_acf * f.sin_alph + f.faxil_aero_acf * f.cos_alph + f.fside_aero_acf * f.sin_beta;

    // Without a reference area, a dynamic pressure or a drag the coefficients have no
    // meaning: they read 0 (display, data output and the stability report only).
    const float qS = Sref * f.Qstatic;
    auto ratio = [](float a, float b) { return b != 0.0f && std::isfinite(b) ? a / b : 0.0f; };
    f.C_m = ratio(f.M, qS * Cref);
    f.C_n = ratio(f.N, qS * Bref);
    f.cl_overall = ratio(f.lift_path_axis, qS);
    f.cd_overall = ratio(f.drag_path_axis, qS);
    f.l_o_d = ratio(f.lift_path_axis, f.drag_path_axis);
    *Sref_out = Sref;
    *Bref_out = Bref;
    *Cref_out = Cref;
}

// ---- the stability-derivative report after a 1 deg kick ----

static void stability_report(float Sref, float Bref, float Cref)
{
    const flt_struct& f = flt[0];
    const bool pitch = msc.stab_ptch_test == 1;
    cyc << "\n";
    CYC_banner();
    cyc << (pitch ? "OK I have offset the  pitch  by exactly 1 degree  up  (at "
                  : "OK I have offset the heading by exactly 1 degree left (at ");
    num(f.AV_sig_kts, 7, 2) << " KIAS, CG=";
    num(f.cgz_ref_to_default, 7, 2) << " m from ref, pos aft) to find the stability derivative!\n";
    cyc << "\n";
    cyc << (pitch ? "Pitch stability derivative is: Cm =  M / (Sref * Cref * Q).\n"
                  : " Yaw  stability derivative is: Cn =  N / (Sref * Bref * Q).\n");
    cyc << "\n";
    if (pitch) line("   M   =", f.M, 10, 2, " N*m.     (pitch-moment when offset by 1 degree)\n");
    else line("   N   =", f.N, 10, 2, " N*m.     ( yaw -moment when offset by 1 degree)\n");
    line("   Sref=", Sref, 10, 2, " m*m.     (total wing area of the craft, based on all wings, but not stabs)\n");
    if (pitch) line("   Cref=", Cref, 10, 2, " m.       (average chord   of the craft, based on all wings, but not stabs)\n");
    else line("   Bref=", Bref, 10, 2, " m.       (wingspan        of the craft, checking all wings, but not stabs)\n");
    line("   Q   =", f.Qstatic, 10, 2, " N/(m*m). (dynamic pressure at current flight condition)\n");
    const float c = pitch ? f.C_m : f.C_n;
    cyc << (pitch ? "so Cm  =" : "so Cn  =");
    num(c, 10, 5) << ".         (stability derivative from the equation above, /degree, or ";
    num(c * con.radtodeg, 10, 5) << "/radian).\n";
    CYC_banner();
    cyc << "\n";
    cyc.flush();
    msc.stab_ptch_test = 0;
    msc.stab_hdng_test = 0;
}

// ---- the build-up ----

// Whether part k is certainly two spans or more above the ground, where its ground
// effect factor is exactly 1 (it is from a ratio of about 1.36): the height of the
// reference point less the farthest the part's point (ret_ge_hgt_rat's: the disc
// centre, or the wing at mid-span) can lie below it in any attitude. Saves turning the
// point for a high aircraft; never with the cycle dump, which shows every height.
static bool out_of_ground_reach(int k)
{
    if (mnw.cyc_out) return false;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const bool disc = k <= 7;
    const float span = disc ? 2.0f * v.semilen_JND[k] : v.semilen_JND[k];
    if (!(span > 0.0f)) return false;   // no span, no ratio: the part's own answer is quick
    const float arm = sqrtf(v.Xarm[k] * v.Xarm[k] + v.Yarm[k] * v.Yarm[k] + v.Zarm[k] * v.Zarm[k]);
    const float reach = arm + (disc ? 0.0f : 0.5f * fabsf((float)v.els[k] * v.element_len[k]));
    // A metre and a per cent to spare for the rounding of the turned point.
    const double clear = f.dob_y - (double)f.terrain_y_cg - 1.01 * (double)reach - 1.0;
    return clear >= 2.0 * (double)span;   // a non-number anywhere: not certain
}

void set_vel_flight()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float dt = mnw.prd_FM;

    // 1. Prediction: the wings see the angles a little ahead, which damps the lag of a
    // sub-step that uses the previous sub-step's angles.
    const float alpha_use = f.alpha + 0.75f * (f.alpha - o_A);
    const float beta_use = f.beta + 0.75f * (f.beta - o_B);
    const float P_use = f.Prad + 0.75f * (f.Prad - o_P);
    const float Q_use = f.Qrad + 0.75f * (f.Qrad - o_Q);
    const float R_use = f.Rrad + 0.75f * (f.Rrad - o_R);
    o_A = f.alpha;
    o_B = f.beta;
    o_P = f.Prad;
    o_Q = f.Qrad;
    o_R = f.Rrad;

    // 2. Per-part sums that the phases add to.
    for (int k = 0; k < VEH_PARTS; k++) {
        f.nrml_force_path[k] = 0.0f;
        f.axil_force_path[k] = 0.0f;
        f.tire_trq[k] = 0.0f;
    }

    // 3.
    if (mnw.cyc_out) dump_header(alpha_use, beta_use, P_use, Q_use, R_use);

    // 4. Ground effect: parts in reach of the ground lift more and drag less.
    for (int k = 0; k < VEH_PARTS; k++) {
        f.CL_grndeffect[k] = 1.0f;
        f.CD_grndeffect[k] = 1.0f;
    }
    for (int k = 0; k <= 27; k++) {
        if (!have_this_part(0, k, 6)) continue;
        if (out_of_ground_reach(k)) continue;
        const float r = ret_ge_hgt_rat(k);
        if (!(r > 0.0f)) continue;
        const float k_ge = fltlim(1.0f / (4.5f * (r + 0.75f) * (r + 0.75f)) + 0.95f, 1.0f, 2.0f);
        f.CL_grndeffect[k] = k_ge;
        f.CD_grndeffect[k] = 2.0f - k_ge;
    }

    // 5. Totals: only the accumulators add to them from here on.
    f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
    f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = 0.0f;
    f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;

    // 6.
    f.blown_flap_engage_rat = fltlim(interp(v.blown_flap_min_engag, 0.0f, 1.0f, 1.0f, f.flap_rat), 0.0f, 1.0f);
    f.lift_fan_total_power = 0.0f;
    f.pre_rot_total_power = 0.0f;

    // 7-17. Engines first (the wings need this sub-step's prop wash), masses last (the
    // stores and fuel they count may have changed in the phases before).
    update_prop_forces();
    update_electrics();
    update_line_forces();
    update_wing_forces(alpha_use, beta_use);
    update_body_forces();
    update_drag_forces();
    update_gear_forces();
    update_water_forces();
    update_launch_forces();
    force_weapons();
    update_mass_mi();

    // 18. Accelerations. The load factors exclude gravity.
    const float g = con.g;
    const float m = fltmax2(f.m_total, MIN_MASS_KG);
    f.g_nrml = fltlim((f.fnrml_prop_acf + f.fnrml_aero_acf + f.fnrml_gear_acf) / m / g, -1000.0f, 1000.0f);
    f.g_axil = fltlim((f.faxil_prop_acf + f.faxil_aero_acf + f.faxil_gear_acf) / m / g, -1000.0f, 1000.0f);
    f.g_side = fltlim((f.fside_prop_acf + f.fside_aero_acf + f.fside_gear_acf) / m / g, -1000.0f, 1000.0f);
    const float n = f.g_nrml * g, s = f.g_side * g, a = f.g_axil * g;
    const float u = n * f.cos_phi - s * f.sin_phi;
    const float w = n * f.sin_phi + s * f.cos_phi;
    const float h = u * f.sin_the + a * f.cos_the;
    f.ax = w * f.cos_psi - h * f.sin_psi;
    f.ay = u * f.cos_the - a * f.sin_the;
    f.az = w * f.sin_psi + h * f.cos_psi;

    // Gravity points to the planet's centre, below the region's origin.
    const double dx = f.dob_x, dy = f.dob_y + con.planet_rad, dz = f.dob_z;
    const double d = sqrt(dx * dx + dy * dy + dz * dz);
    if (d > 0.0) {
        f.ax -= con.lcl_g * (float)(dx / d);
        f.ay -= con.lcl_g * (float)(dy / d);
        f.az -= con.lcl_g * (float)(dz / d);
    }

    const float B = v.m_displaced * g * f.disp_rat * con.lcl_sig;    // displacement lift
    f.ay += B / m;
    f.M -= B * f.sin_the * v.m_displaced_y;
    f.L -= B * f.sin_phi * v.m_displaced_y;

    const float sdx = v.mass_shift_dx * f.FC_roll, sdz = v.mass_shift_dz * f.FC_ptch, sm = v.mass_shift;
    f.N -= a * sdx * sm;
    f.N += s * sdz * sm;
    f.L += n * sdx * sm;
    f.M += n * sdz * sm;

    f.N += s * f.cgz_ref_to_default * f.m_total;
    f.M += n * f.cgz_ref_to_default * f.m_total;

    f.g_total = sqrtf(f.ax * f.ax + (f.ay + con.lcl_g) * (f.ay + con.lcl_g) + f.az * f.az) / g;

    f.Pdot = f.L / fltmax2(f.Jzz_total, MIN_MI_KGM2) * con.radtodeg;
    f.Qdot = f.M / fltmax2(f.Jxx_total, MIN_MI_KGM2) * con.radtodeg;
    f.Rdot = f.N / fltmax2(f.Jyy_total, MIN_MI_KGM2) * con.radtodeg;

    // The user's artificial stability: bank and pitch count up to 10 deg only.
    f.Pdot -= (4.0f * fltlim(f.phi, -10.0f, 10.0f) + f.P) * mnw.damp_rat[1];
    f.Qdot -= (6.0f * fltlim(f.the, -10.0f, 10.0f) + f.Q) * mnw.damp_rat[0];
    f.Rdot -= mnw.damp_rat[2] * f.R;
    f.Pdot = fltlim(f.Pdot, -10000.0f, 10000.0f);
    f.Qdot = fltlim(f.Qdot, -10000.0f, 10000.0f);
    f.Rdot = fltlim(f.Rdot, -10000.0f, 10000.0f);

    // 19, 20.
    update_car_launch();
    update_tow_wake();

    // 21. A parked aircraft resting on its gear does not creep round in yaw.
    const bool skids = v.gear_type[67] == 1 && v.gear_type[68] == 1 && v.gear_type[69] == 1 && v.gear_type[70] == 1;
    if (f.V_msc < 1.0f && f.fnrml_gear_acf > 0.5f * f.m_total * g &&
        (skids || (set.pre_rotating && f.parkbrake > 0.5f))) {
        f.Rdot = 0.0f;
        f.R = 0.0f;
        f.Rrad = 0.0f;
    }

    // Semi-implicit Euler: rates and velocity here, attitude and position afterwards
    // from these new values.
    f.P += f.Pdot * dt;
    f.Q += f.Qdot * dt;
    f.R += f.Rdot * dt;
    f.vx += f.ax * dt;
    f.vy += f.ay * dt;
    f.vz += f.az * dt;

    if (mnw.totl_time < msc.crash_damp_timeout) {
        const float k = 1.0f - 5.0f * dt;
        f.P *= k;
        f.Q *= k;
        f.R *= k;
        f.vx *= k;
        f.vy *= k;
        f.vz *= k;
    }
    if (v.chute_area > 0.0f && set.chute_on) {
        const float k = 1.0f - dt * set.chute_deploy_rat * 0.1f;
        f.P *= k;
        f.Q *= k;
        f.R *= k;
    }
    f.Prad = f.P * con.degtorad;
    f.Qrad = f.Q * con.degtorad;
    f.Rrad = f.R * con.degtorad;

    // 22.
    if (mnw.cyc_out) dump_grand_totals();

    // 23, 24.
    float Sref, Bref, Cref;
    overall_coefficients(&Sref, &Bref, &Cref);
    if (msc.stab_ptch_test == 1 || msc.stab_hdng_test == 1) stability_report(Sref, Bref, Cref);
}
