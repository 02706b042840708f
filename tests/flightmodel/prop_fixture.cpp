/*
 * Builds small test aircraft in slot 0 of the global veh and flt records, then steps the
 * propulsion model on them. An aircraft builder calls common_engine first, overrides what differs,
 * and shapes its discs, if it has them, through PF_disc, which also fills the blade's section
 * tables. PF_running comes after a builder, because it reads the redline and gear ratios left
 * there, and PF_step then advances the model. The builders assign fields without clearing the
 * records, so fields they don't write keep earlier values. Unit conversions and air values come
 * from con, which has to be filled beforehand.
 */
#include "tests/flightmodel/prop_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include "aircraft/plane_build.h"
#include "flightmodel/force_phases.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/fm_fixture.h"

// Maps a table row to its angle in degrees: 1-degree rows outside the middle band, 0.1-degree rows
// from -20 to 20. Row 300 gives -20 + 0.1 * 140 = -6. REF_lookup inverts this mapping, so the two
// must change together.
static float row_alpha(int i)
{
    if (i < 160) return -180.0f + (float)i;
    if (i <= 560) return -20.0f + 0.1f * (float)(i - 160);
    return 20.0f + (float)(i - 560);
}

void PF_airfoil(int part)
{
    airfoil_struct& a = veh[0].afl[part];
    // All four slots get the same table and Reynolds number, so blending between them leaves the
    // coefficients unchanged.
    for (int rt = 0; rt < 2; rt++) {
        a.t_rat[rt] = 0.12f;
        a.mach_div[rt] = 0.8f;
        for (int re = 0; re < 2; re++) {
            a.re_num[rt][re] = 1.0f;
            a.clM[rt][re] = 0.1f;
            a.almin[rt][re] = -14.0f;
            a.almax[rt][re] = 14.0f;
            for (int i = 0; i < AFL_ROWS; i++) {
                const float al = row_alpha(i), r = al * 3.14159265f / 180.0f;
                // Lift jumps at the stall: 1.4 at 14 degrees attached, but about 0.56 from the
                // flat-plate formula just beyond it.
                const int attached = fabsf(al) <= 14.0f;
                a.cl[rt][re][i] = attached ? 0.1f * al : 1.2f * sinf(2.0f * r);
                a.cd[rt][re][i] = attached ? 0.01f + 0.0002f * al * al : 0.03f + 1.8f * sinf(r) * sinf(r);
                a.cm[rt][re][i] = 0.0f;
            }
        }
    }
}

void PF_disc(int e, float radius, int els, float chord, float blades, float pitch, float twist)
{
    veh_struct& v = veh[0];
    // The blade is cut into equal elements, so els must be above zero.
    const float l = radius / (float)els;
    v.els[e] = els;
    v.element_len[e] = l;
    v.semilen_SEG[e] = radius;
    v.num_blades[e] = blades;
    v.discarea[e] = 3.14159265f * radius * radius;
    float mi = 0.0f;
    for (int i = 0; i < els; i++) {
        const float r0 = l * (float)i, r1 = l * (float)(i + 1), rm = 0.5f * (r0 + r1);
        v.s[e][i] = chord * l;
        v.mac[e][i] = chord;
        v.bladesweep[e][i] = 0.0f;
        // With 16 degrees of twist on five elements, the innermost middle lies at 0.1 of the
        // radius and gets 16 * 0.65 / 0.75 = 13.9 degrees, the outermost at 0.9 gets -3.2.
        v.incidence[e][i] = twist * (0.75f - rm / radius) / 0.75f;   // zero twist at 3/4 radius
        v.ringarea[e][i] = 3.14159265f * (r1 * r1 - r0 * r0);
        // Each element is a point mass at its middle radius: 4 kg/m times its length, times the
        // radius squared, for all blades.
        mi += 4.0f * l * rm * rm * blades;
    }
    v.prop_mass[e] = 4.0f * radius * blades;
    v.mi_prop_rpm[e] = mi;
    // Equal limits leave a fixed pitch; a builder wanting a range has to set it after this call.
    v.min_pitch[e] = v.max_pitch[e] = pitch;
    flt[0].POINT_pitch_deg_ref[e] = flt[0].POINT_pitch_deg_use[e] = pitch;
    PF_airfoil(e);
    // The section model reads the blade's finite-wing reductions: derive them as the load does.
    v.Croot[e] = v.Ctip[e] = chord;
    PLN_build_wing_elements(0);
    // as at flight start, and no ground effect in reach (the build-up's factors)
    for (float& m : flt[0].Q_centroid_MULT[e]) m = 1.0f;
    flt[0].CL_grndeffect[e] = flt[0].CD_grndeffect[e] = 1.0f;
}

static void common_engine(int type, float power_w, float redline_rpm, float idle_rpm)
{
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 1;
    v.engn_type[0] = type;
    v.power_max = power_w;
    v.RSC_redline_ENGN = redline_rpm * con.rpmtorsc;
    v.RSC_idlespeed_ENGN = idle_rpm * con.rpmtorsc;
    // Torque at full power and redline: 160 hp at 2700 rpm gives about 422 N*m. Jets and rockets
    // pass a redline of 0 and get 0 instead of a division by zero.
    v.trq_max_eng = v.RSC_redline_ENGN > 0.0f ? power_w / v.RSC_redline_ENGN : 0.0f;
    v.prop_gear_rat[0] = 1.0f;
    v.prop_dir[0] = 1.0f;
    v.throt_max_FWD = 1.0f;
    v.idle_rat[0] = 0.75f;
    v.idle_rat[1] = 1.0f;
    v.starter_rat = 1.0f;
    v.battery_rat = 1.0f;
    v.max_EGT_C = v.max_ITT_C = 680.0f;
    v.spool_time_jet = 1.0f;
    v.fuel_intro_time_prop = 5.0f;
    v.fuel_intro_time_jet = 10.0f;
    v.inertia_rat_prop = 1.0f;
    v.mi_engn_rpm[0] = 0.5f;
    v.num_tanks = 1;
    flt[0].m_fuel[0] = 100.0f;
}

void PF_piston()
{
    veh_struct& v = veh[0];
    common_engine(0, 160.0f * con.hptowatt, 2700.0f, 700.0f);
    v.prop_type[0] = 0;
    v.MP_max = 29.92f;
    // At 160 hp this comes to 72 lb/h, about 0.0091 kg/s.
    v.SFC[0] = 0.45f * con.lbstokgs * con.watttohp / 3600.0f;   // lb/hp/h to kg/s per W
    v.RSC_redline_PROP = v.RSC_redline_ENGN;
    v.RSC_mingreen_PROP = 2100.0f * con.rpmtorsc;
    v.RSC_maxgreen_PROP = v.RSC_redline_PROP;
    // chord and pitch of a climb propeller that holds the engine below its redline static
    // with the finite-blade reductions of the section model
    PF_disc(0, 0.95f, 5, 0.16f, 2.0f, 20.0f, 16.0f);
}

void PF_turboprop()
{
    veh_struct& v = veh[0];
    common_engine(2, 750.0f * con.hptowatt, 2200.0f, 1200.0f);
    v.prop_type[0] = 1;
    v.SFC[0] = 0.55f * con.lbstokgs * con.watttohp / 3600.0f;
    v.RSC_redline_PROP = v.RSC_redline_ENGN;
    v.RSC_mingreen_PROP = 1600.0f * con.rpmtorsc;
    v.RSC_maxgreen_PROP = v.RSC_redline_PROP;
    v.feathered_pitch = 85.0f;
    PF_disc(0, 1.3f, 6, 0.22f, 3.0f, 12.0f, 18.0f);
    // Widens the pitch range after PF_disc, which has just set both limits to 12 degrees.
    v.min_pitch[0] = 5.0f;
    v.max_pitch[0] = 45.0f;
}

void PF_jet(int afterburner)
{
    veh_struct& v = veh[0];
    common_engine(4, 0.0f, 0.0f, 0.0f);
    v.prop_type[0] = 0;
    v.thrust_max = 50000.0f;
    v.burner_inc = afterburner ? 25000.0f : 0.0f;
    v.face_jet = 0.5f;
    v.max_mach_eff = 2.0f;
    // A pound per pound-force is a kilogram per kilogram-force, so dividing by g gives the flow
    // per newton: about 1.13 kg/s at 50 kN.
    v.SFC[0] = 0.8f / con.g / 3600.0f;   // lb/lbf/h to kg/s per N
}

void PF_rocket()
{
    veh_struct& v = veh[0];
    common_engine(6, 0.0f, 0.0f, 0.0f);
    v.rock_max_sl = 20000.0f;
    v.rock_max_opt = 24000.0f;
    v.rock_max_vac = 26000.0f;
    v.rock_h_opt = 10000.0f;
    v.SFC[0] = 1.0f / (250.0f * con.g);   // kg/s per N at a specific impulse of 250 s
}

void PF_helicopter()
{
    veh_struct& v = veh[0];
    common_engine(8, 300000.0f, 6000.0f, 3000.0f);
    // Replaces the single thrust point set by common_engine, so that PF_running's loop reaches the
    // tail rotor too.
    v.num_thrustpoints = 2;
    v.props_linked = 1;
    v.has_collective = 1;
    v.SFC[0] = 0.6f * con.lbstokgs * con.watttohp / 3600.0f;
    const float rotor_rpm = 395.0f, tail_rpm = 2000.0f;
    v.prop_gear_rat[0] = 6000.0f / rotor_rpm;
    v.prop_gear_rat[1] = 6000.0f / tail_rpm;
    // Propeller speeds here are the main rotor's: 6000 rpm over a ratio of about 15.2 is 395 rpm,
    // or 41.4 rad/s.
    v.RSC_redline_PROP = v.RSC_redline_ENGN / v.prop_gear_rat[0];
    v.RSC_mingreen_PROP = 0.9f * v.RSC_redline_PROP;
    v.RSC_maxgreen_PROP = v.RSC_redline_PROP;
    v.prop_type[0] = 3;
    v.prop_type[1] = 5;
    v.prop_dir[0] = 1.0f;
    v.prop_dir[1] = 1.0f;
    v.m_empty = 1100.0f;
    PF_disc(0, 5.1f, 10, 0.27f, 2.0f, 8.0f, 8.0f);
    PF_disc(1, 0.85f, 5, 0.16f, 2.0f, 6.0f, 0.0f);
    // the main rotor turns in the horizontal: the disc's aft axis points down
    flt[0].vert_disc_cant_cyclic[0] = 90.0f;
    flt[0].POINT_XYZ[0][1] = 2.0f;
    flt[0].POINT_XYZ[1][2] = 7.5f;
    flt[0].vert_disc_cant_cyclic[1] = 0.0f;
    flt[0].side_disc_cant_cyclic[1] = 90.0f;   // the tail rotor blows sideways
}

void PF_running(int e)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    f.CONT_ignition[e] = 3;
    f.CONT_mixt[e] = 1.0f;
    f.CONT_thro_ref[e] = f.CONT_thro_use[e] = 1.0f;
    f.CONT_prop_mode[e] = 1;
    f.ENGN_oil_lube_rat[e] = 1.0f;
    f.ENGN_bat_volt[e] = 1.0f;
    f.ENGN_burning_rat[e] = 1.0f;
    f.ENGN_sigma[e] = con.lcl_sig;
    f.ENGN_tacrad[e] = v.RSC_redline_ENGN;
    f.ENGN_N1_[e] = f.ENGN_N2_[e] = 100.0f;
    // Sets every thrust point whatever e is, so one call spins up both helicopter discs. A gear
    // ratio of 0 counts as 1.
    for (int d = 0; d < v.num_thrustpoints; d++) {
        const float g = v.prop_gear_rat[d] != 0.0f ? v.prop_gear_rat[d] : 1.0f;
        f.POINT_tac_rad[d] = v.RSC_redline_ENGN / g;
    }
    // Taken from dob_y at the time of the call, so set the aircraft's height first.
    f.terrain_y_cg = (float)f.dob_y - 5.0f;   // the ground well below the blade tips
    set.fuel_tank_sel = 1;
    set.battery = 1;
    set.generator[e] = 1;
    set.clutch_trq_engag = 1;
    set.clutch_rat[e] = 1.0f;
}

void PF_step(int n)
{
    flt_struct& f = flt[0];
    for (int k = 0; k < n; k++) {
        // Cleared inside the loop, so the totals left on return carry nothing over from earlier
        // sub-steps.
        f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
        f.L = f.M = f.N = 0.0f;
        f.lift_fan_total_power = f.pre_rot_total_power = 0.0f;
        update_prop_forces();
        // Runs after the engine phase, so the first sub-step following PF_disc still uses
        // multipliers of 1.
        update_wing_forces(0.0f, 0.0f);   // the discs' wash multipliers from their element speeds
    }
}

void PF_store(int s, int type, float added_kg, float total_kg, float fuel_kg, const float station_m[3], const float own_m[3])
{
    veh_struct& v = veh[0];
    snprintf(v.wpn_name[s], sizeof v.wpn_name[s], "store%d.wpn", s);
    v.x_wpn_att[s] = station_m[0];
    v.y_wpn_att[s] = station_m[1];
    v.z_wpn_att[s] = station_m[2];
    wpn_struct& w = v.wpn[s];
    // Wipes any earlier store at this station, so it has to precede the field writes below.
    memset(&w, 0, sizeof w);
    w.type = type;
    w.free_flyer = type >= 1 && type <= 4 ? 0 : 1;
    w.added_mass = added_kg;
    w.total_weapon_mass_max = w.total_weapon_mass_now = total_kg;
    w.fuel_warhead_mass_max = w.fuel_warhead_mass_now = fuel_kg;
    w.x_wpn_att = own_m[0];
    w.y_wpn_att = own_m[1];
    w.z_wpn_att = own_m[2];
}
