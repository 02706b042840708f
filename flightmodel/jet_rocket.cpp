// Jet thrust with its power shares for lift fans, blown flaps and pre-rotators, and the
// rocket thrust at the local density.
#include <cmath>
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/propulsion.h"
#include "render/atmosphere.h"
#include "shell/in_line.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"


static void dump_line(const char* label, float value, int w, const char* unit)
{
    cyc.width(0);
    cyc << label;
    cyc.width(w);
    cyc.precision(2);
    cyc << value << unit << "\n";
}

void do_a_jet(int e)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    // 1-3. The core follows N1 cubed from the inlet's ram drag up to full thrust.
    const float n = fltlim(f.ENGN_N1_[e], 0.0f, 100.0f * v.throt_max_FWD);
    const float x = n / 100.0f;
    const float full = v.thrust_max * f.ENGN_sigma[e];
    const float idle = -0.3f * v.face_jet * f.Qstatic;
    const float burn = f.ENGN_burner_on[e] ? v.burner_inc * f.ENGN_sigma[e] : 0.0f;
    const float core = idle + x * x * x * (full - idle);

    // 4. Shares of the core handed on as power. Several lift fans could ask for more
    //    than the whole core: the share is at most all of it.
    int fans = 0;
    for (int k = 0; k < v.num_thrustpoints && k < VEH_ENGINES; k++)
        if (v.prop_type[k] == 6) fans++;
    const float sv = sinf(f.vert_disc_cant_vector[e] * con.degtorad);
    const float Sf = fltlim((float)fans * v.lift_fan_rat * sv * sv, 0.0f, 1.0f);
    const float Sb = f.blown_flap_engage_rat > 0.0f && v.blown_flap_add_speed > 0.0f
                         ? v.blown_flap_throt_red * f.blown_flap_engage_rat
                         : 0.0f;
    const float Sp = set.pre_rotating ? 0.75f : 0.0f;

    // 5-6.
    f.POINT_thrust[e] = (1.0f - Sp) * (1.0f - Sb) * (1.0f - Sf) * core + burn;
    const float rho = fltmax2(con.lcl_r_met, 0.001f);
    const float face = v.face_jet * rho;
    const float u2 = face != 0.0f ? core / face : 0.0f;
    const float u = u2 < 0.0f ? -sqrtf(-u2) : sqrtf(u2);
    f.lift_fan_total_power += 0.75f * core * Sf * u;
    f.pre_rot_total_power += 0.75f * core * Sp * u;

    // 7.
    f.ENGN_power[e] = f.POINT_thrust[e] * f.POINT_DVinc[e];
    const float pface = v.face_jet * con.lcl_P_pas;
    f.ENGN_EPR[e] = pface != 0.0f ? f.POINT_thrust[e] / pface + 1.0f : 1.0f;

    // 8.
    if (f.CONT_prop_mode[e] == 3) f.POINT_thrust[e] *= -0.5f;

    // 9. The wash speed from momentum through the face, at no less than 1 m/s of flow.
    const float w = fltfloor(f.V_msc + f.POINT_DVinc[e], 1.0f);
    const float wash = face != 0.0f ? f.POINT_thrust[e] / (face * fabsf(w)) : 0.0f;
    const float k = fltmin2(mnw.prd_FM, 1.0f);
    f.POINT_DVinc[e] = (1.0f - k) * f.POINT_DVinc[e] + k * wash;

    // 10.
    apply_point_thrust(e);
    const float* P = f.POINT_XYZ[e];
    const float* F = f.force_XYZ[e][0];

    // 11.
    if (mnw.cyc_out) {
        CYC_banner();
        cyc << "\xA5\xA5\xA5JET ENGINE #" << e + 1 << "\n";
        CYC_banner();
        dump_line("   longitudinal thrust vector=", f.vert_disc_cant_cyclic[e], 7, " deg (0=full aft)");
        dump_line("   lateral      thrust vector=", f.side_disc_cant_cyclic[e], 7, " deg (0=full aft)");
        dump_line("   veh[0].thrust_max    =", v.thrust_max, 10, "");
        dump_line("   flt[0].ENGN_sigma    =", f.ENGN_sigma[e], 10, "");
        dump_line("   flt[0].ENGN_N1_      =", f.ENGN_N1_[e], 10, "");
        dump_line("   flt[0].Qstatic       =", f.Qstatic, 10, "");
        dump_line("   full_thrust          =", full, 10, "");
        dump_line("   idle_thrust          =", idle, 10, "");
        dump_line("   burn_thrust          =", burn, 10, "");
        dump_line("   total_thrust         =", core, 10, "");
        dump_line("   thrust               =", f.POINT_thrust[e], 10, " N.");
        dump_line("         x=", P[0], 7, " m.");
        dump_line("         y=", P[1], 7, " m.");
        dump_line("         z=", P[2], 7, " m.");
        dump_line("   f-axil=", F[2], 10, " N.");
        dump_line("   f-nrml=", F[1], 10, " N.");
        dump_line("   f-side=", F[0], 10, " N.");
    }
}

void apply_point_thrust(int e)
{
    flt_struct& f = flt[0];
    float F[3];
    disc_to_veh(0.0f, 0.0f, -f.POINT_thrust[e], &F[0], &F[1], &F[2], 0, e);
    f.force_XYZ[e][0][0] = F[0];
    f.force_XYZ[e][0][1] = F[1];
    f.force_XYZ[e][0][2] = F[2];
    const float* P = f.POINT_XYZ[e];
    addFsprop(0, F[0], P[1], P[2]);
    addFnprop(0, F[1], P[0], P[2]);
    addFaprop(0, F[2], P[0], P[1]);
}

float get_rocket_thrust(int e)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float rho_opt = find_standard_rho(0, v.rock_h_opt);   // Earth's density, also on Mars
    const float rho = con.lcl_r_met;
    // An optimum at sea level makes the sea-level line a point: its mean, rather than a
    // near-vertical line through two densities a rounding apart.
    const float sl_rho = fabsf(rho_opt - 1.225f) < 1e-4f ? rho_opt : 1.225f;
    const float max_thrust = rho > rho_opt ? interp(sl_rho, v.rock_max_sl, rho_opt, v.rock_max_opt, rho, 1)
                                           : interp(rho_opt, v.rock_max_opt, 0.0f, v.rock_max_vac, rho, 1);
    return f.CONT_thro_use[e] * max_thrust * (float)f.ENGN_burning_fuel[e];
}
