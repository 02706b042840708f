// Bodies, gear drag, fuselage speed brakes and the drag chute of the user's aircraft:
// phases 11 (update_body_forces) and 12 (update_drag_forces) of the force build-up.
// Sections: the body phase with its supersonic panel model; gear, speed brakes, chute.
#include <cmath>
#include "flightmodel/body_grid.h"
#include "aircraft/acf_parts.h"
#include "flightmodel/body_coeffs.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/force_accum.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/physics_step.h"
#include "flightmodel/wing_elements.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

// ---- bodies ----


static float body_cd(const veh_struct& v, int i)
{
    float cd = v.fuse_cd;
    // Parts 53 to 60 belong to engines 0 to 7, hence the offset. The tests run in order and a
    // later one overrides an earlier one, so a doubled cowling still ends at 0 if it is wider than
    // its disc. Only the axial coefficient changes; cross-flow drag remains.
    if (i >= 53 && i <= 60) {
        const int e = i - 53, t = v.engn_type[e];
        if (t == 0 || t == 1) cd = 2.0f * v.fuse_cd;            // a piston cowling drags twice
        if (t == 4 || t == 5) cd = 0.0f;                        // a jet's nacelle drag is in the engine model
        const bool turns_disc = t == 0 || t == 1 || t == 2 || t == 8 || t == 3;
        if (turns_disc && v.body_r[i] > v.semilen_SEG[e]) cd = 0.0f;
    }
    return cd;
}

// Linear supersonic theory over the body's surface panels: drag, side force and lift (N).
static void supersonic_body(int i, float V, float alpha_b, float beta_b, float* drag, float* side, float* lift)
{
    const veh_struct& v = veh[0];
    int ns, nr;
    FM_body_grid_size(i, &ns, &nr);
    // K grows without bound towards Mach 1, so the Mach number is held at 1.1 or more, where K is
    // 4.36; at the upper limit of 3 it is 0.71.
    const float M = fltlim(V / con.lcl_a, 1.1f, 3.0f);
    const float K = 2.0f / sqrtf(M * M - 1.0f);
    float A = 0.0f, Cv = 0.0f, Cs = 0.0f, Cd = 0.0f;
    // Each panel uses grid points a, a + 1 and b, b + 1, so both loops stop one short. A part
    // without a grid has ns and nr 0 and adds no panels.
    for (int a = 0; a < ns - 1; a++) {
        for (int b = 0; b < nr - 1; b++) {
            const float dx = v.body_X[i][a][b + 1] - v.body_X[i][a][b];
            const float dy = v.body_Y[i][a][b + 1] - v.body_Y[i][a][b];
            const float w = sqrtf(dx * dx + dy * dy);
            // Mean change of one coordinate from station a to a + 1, taken over the panel's two
            // lengthwise edges.
            auto along = [&](const float (&g)[VEH_PARTS][20][18]) {
                return 0.5f * ((g[i][a + 1][b] - g[i][a][b]) + (g[i][a + 1][b + 1] - g[i][a][b + 1]));
            };
            // The floor keeps the slopes below from dividing by zero where two stations coincide,
            // and replaces a negative length where they run backwards.
            const float l = fltlim(along(v.body_Z), 0.001f, 9.9e9f);
            const float ddy = along(v.body_Y), ddx = along(v.body_X);
            // Local panel angle: half the body's flow angle less the surface slope. With no angle
            // of attack, panels sloping up and down by the same amount get opposite signs and
            // cancel in Cv.
            const float thy = alpha_b * 0.5f - atanf(ddy / l);
            const float thx = beta_b * 0.5f - atanf(ddx / l);
            const float th = sqrtf(thy * thy + thx * thx);
            const float dA = w * l;
            A += dA;
            Cv += thy * K * cosf(thy) * dA * 0.25f;
            Cs += thx * K * cosf(thx) * dA * 0.25f;
            // th is a magnitude, so drag from opposite panels adds up where their lift and side
            // terms cancel.
            Cd += th * K * sinf(th) * dA;
        }
    }
    // A grid without panel area has no coefficients beyond the friction drag.
    const float cl_v = A > 0.0f ? Cv / A : 0.0f, cl_s = A > 0.0f ? Cs / A : 0.0f;
    const float cd = (A > 0.0f ? Cd / A : 0.0f) + 0.0023f;
    // The coefficients are area-weighted means over the panels; they become forces on the front,
    // side and top reference areas, not on the summed panel area.
    const float q = V * V * con.lcl_r_met * 0.5f;
    *drag = cd * v.s[i][0] * q;
    *side = cl_s * v.s[i][1] * q;
    *lift = cl_v * v.s[i][2] * q;
    if (mnw.cyc_out) {
        CYC_line("   body cd                                         =", cd, 10, 5, ".\n");
        CYC_line("   body side     CL (positive right, side ref area)=", cl_s, 10, 5, ".\n");
        CYC_line("   body vertical CL (positive up, top ref area)    =", cl_v, 10, 5, ".\n");
    }
}

// Angles arrive in radians and are printed in degrees. The air is listed twice, before and after
// propwash, so the wash on this body can be read as the difference.
static void dump_body(int i, const float u[3], float V, float ab, float bb, float tb)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const float r2d = con.radtodeg;
    cyc << "\n" << CYC_partname(i) << ":\n\n";
    CYC_line("   lat arm of centroid                     =", v.X_body_aero[i], 7, 2, " m pos right.\n");
    CYC_line("   vrt arm of centroid                     =", v.Y_body_aero[i], 7, 2, " m pos up.\n");
    CYC_line("   lon arm of centroid                     =", v.Z_body_aero[i], 7, 2, " m pos aft.\n\n");
    CYC_line("   air attacking aft from ahead            =", f.vz_air_on_acf, 7, 2, " m/s.\n");
    CYC_line("   air attacking up from below             =", f.vy_air_on_acf, 7, 2, " m/s.\n");
    CYC_line("   air attacking to the right              =", f.vx_air_on_acf, 7, 2, " m/s.\n\n");
    CYC_line("   post-prowash (if any) air aft from ahead=", u[2], 7, 2, " m/s.\n");
    CYC_line("   post-prowash (if any) air up from below =", u[1], 7, 2, " m/s.\n");
    CYC_line("   post-prowash (if any) air to the  right =", u[0], 7, 2, " m/s.\n\n");
    CYC_line("   resultant total speed of air on body    =", V, 7, 2, " m/s.\n\n");
    CYC_line("   angle of attack of body                 =", ab * r2d, 7, 2, " deg.\n");
    CYC_line("   sideslip        of body                 =", bb * r2d, 7, 2, " deg.\n");
    CYC_line("   total body angle to airflow             =", tb * r2d, 7, 2, " deg.\n\n");
    CYC_line("   body front   area                       =", v.s[i][0], 8, 3, " square meters.\n");
    CYC_line("   body side    area for side force        =", v.s[i][1], 8, 3, " square meters.\n");
    CYC_line("   body top     area for lift force        =", v.s[i][2], 8, 3, " square meters.\n\n");
}

// For each body part present, builds the local air from free stream plus propwash, derives its
// angles, picks the subsonic or supersonic model by local speed, and adds the result at the part's
// aerodynamic centroid.
void update_body_forces()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    // Bounds the count by the engine arrays' size, since k indexes them below.
    const int n_tp = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    for (int i = 44; i <= 66; i++) {
        if (!have_this_part(0, i, 6)) continue;
        const float cd = body_cd(v, i);

        float u[3] = {f.vx_air_on_acf, f.vy_air_on_acf, f.vz_air_on_acf};
        for (int k = 0; k < n_tp; k++) {
            if (!have_this_part(0, k, 6)) continue;
            const int pt = v.prop_type[k];
            if (pt == 3 || pt == 5 || pt == 6 || pt == 7) continue;
            const float dx = v.X_body_aero[i] - v.Xarm[k], dy = v.Y_body_aero[i] - v.Yarm[k];
            const float dz = v.Z_body_aero[i] - v.Zarm[k];
            const float R = v.semilen_SEG[k];
            // Arms are positive aft, so dz > 0 means the centroid lies behind the disc; it must
            // also lie within the disc radius of the hub. The share starts at 0.5 just behind the
            // disc and reaches 0.854 one radius back.
            if (dz > 0.0f && sqrtf(dx * dx + dy * dy) < R) {
                // The wash is the far wake's gain; behind an actuator disc the flow gains
                // half of it at the disc and the rest over the next few radii, so a body
                // takes the share of its own station.
                const float share = 0.5f * (1.0f + dz / sqrtf(dz * dz + R * R));
                float wx, wy, wz;
                // The wash is given along the disc's own axis and turned into aircraft axes, so a
                // tilted disc also adds side or vertical flow. Washes of several discs add up.
                disc_to_veh(0.0f, 0.0f, f.POINT_DVinc[k] * share, &wx, &wy, &wz, 0, k);
                u[0] += wx;
                u[1] += wy;
                u[2] += wz;
            }
        }
        const float V = sqrtf(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        const float ab = fltatan2(u[1], u[2]), bb = fltatan2(u[0], u[2]);
        // The absolute value folds reversed flow into 0 to 90 degrees, while ab and bb keep the
        // full direction. Air moving up at 10 and forward at 10 m/s gives ab 135 degrees but tb
        // 45.
        const float tb = fltatan2(sqrtf(u[0] * u[0] + u[1] * u[1]), fabsf(u[2]));
        if (mnw.cyc_out) dump_body(i, u, V, ab, bb, tb);

        float lift, side, drag;
        // Without a speed of sound (no air data yet) a body is subsonic, not a 0/0 Mach.
        const bool supersonic = con.lcl_a > 0.0f && V >= con.lcl_a;
        // Only the subsonic model uses cd from body_cd; the supersonic one derives its own drag
        // from the panels.
        if (!supersonic) get_body_coeffs(v.s[i][0], v.s[i][1], v.s[i][2], cd, V, ab, &lift, bb, &side, tb, &drag);
        else supersonic_body(i, V, ab, bb, &drag, &side, &lift);
        addFaero(drag, side, lift, v.X_body_aero[i], v.Y_body_aero[i], v.Z_body_aero[i], i, -1);
        if (mnw.cyc_out) {
            CYC_line("   body drag force=", drag, 10, 2, " N.\n");
            CYC_line("   body side force=", side, 10, 2, " N.\n");
            CYC_line("   body lift force=", lift, 10, 2, " N.\n\n");
            aero_forcerep("After body forces:");
        }
    }
}

// ---- gear, speed brakes and the chute ----

static float tire_type_factor(int type)
{
    // Multiplies the tyre area of gear_drag; codes not listed count as 1.
    switch (type) {
    case 3: return 2.0f;
    case 4: return 1.2f;
    case 5: return 2.4f;
    case 6: return 2.8f;
    case 7: return 4.0f;
    default: return 1.0f;
    }
}

// Adds strut, tyre and door drag for each leg that is present and more than 1% deployed, all as
// pure drag at the leg's gear node.
static void gear_drag()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    for (int i = 67; i <= 72; i++) {
        if (!have_this_part(0, i, 6) || !(v.gear_deploy[i] > 0.01f)) continue;
        const bool retracts = v.gear_retract != 0;
        const float r = v.tire_radius[i];
        float strut_area = v.gear_leglen[i] * r * 0.5f;
        const float strut_cd = retracts ? 0.3f : 0.05f;
        // Door area comes from the bare strut area, so it must be taken before the 1.5 below. A
        // retractable 1 m leg with a 0.3 m tyre has 0.15 m^2 bare, giving 0.0375 of door and 0.225
        // of strut.
        const float door_cd = retracts ? 0.5f : 0.0f, door_area = retracts ? strut_area * 0.25f : 0.0f;
        if (retracts) strut_area *= 1.5f;                       // the actuating struts show too
        float tire_area = r * 2.0f * r * 0.7f;
        if (!retracts) tire_area *= 0.1f;                       // fixed gear: wheel pants hide most of it
        tire_area *= tire_type_factor(v.gear_type[i]);
        const float tire_cd = 0.25f;
        // Drag is linear in deployment: a half-extended leg has half the drag.
        const float k = f.Qstatic * v.gear_deploy[i];
        const float drags[3] = {strut_cd * strut_area * k, tire_cd * tire_area * k, door_cd * door_area * k};
        for (float d : drags) addFaero(d, 0.0f, 0.0f, v.gear_xnodef[i], v.gear_ynodef[i], v.gear_znodef[i], i, -1);
        if (mnw.cyc_out) {
            cyc << "Landing gear #" << i - 67;
            CYC_line(", deployed ", v.gear_deploy[i], 7, 4, ":\n");
            CYC_line("   STRUT area exposed (including actuating struts if retract)=", strut_area, 8, 3, " square meters.\n");
            CYC_line("   TIRES area exposed (tire may be largely hidden by fairing)=", tire_area, 8, 3, " square meters.\n");
            CYC_line("   DOORS area exposed (all gear doors, 0 for fixed-gear)     =", door_area, 8, 3, " square meters.\n");
            CYC_line("   STRUT Cd                                                  =", strut_cd, 10, 5, ".\n");
            CYC_line("   TIRES Cd                                                  =", tire_cd, 10, 5, ".\n");
            CYC_line("   DOORS Cd                                                  =", door_cd, 10, 5, ".\n");
            CYC_line("   drag of exposed STRUT                                     =", drags[0], 10, 2, " N.\n");
            CYC_line("   drag of exposed TIRES                                     =", drags[1], 10, 2, " N.\n");
            CYC_line("   drag of exposed DOORS                                     =", drags[2], 10, 2, " N.\n");
            CYC_line("   X/Y/Z=", v.gear_xnodef[i], 7, 2, " ");
            CYC_line("", v.gear_ynodef[i], 7, 2, " ");
            CYC_line("", v.gear_znodef[i], 7, 2, " m.\n\n");
        }
    }
    if (mnw.cyc_out) aero_forcerep("After gear forces:");
}

// The air velocity at a point of the symmetry plane: free stream plus rotation.
static void air_at(float y, float z, float u[3])
{
    const flt_struct& f = flt[0];
    u[0] = f.vx_air_on_acf;
    u[1] = f.vy_air_on_acf;
    u[2] = f.vz_air_on_acf;
    // inc_v works on u in place, so the free stream has to be stored first.
    inc_v(&u[0], &u[1], &u[2], 0.0f, y, z);
}

static void speed_brakes()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    if (!(v.brake_area > 0.0f && f.sbrk_rat > 0.0f)) return;
    float u[3];
    air_at(v.brake_Y, v.brake_Z, u);
    const float uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
    // uu is already the squared speed. Fully open, 1 m^2 at 100 m/s and 1.225 kg/m^3 gives about
    // 7534 N.
    const float drag = uu * f.sbrk_rat * v.brake_area * 1.23f * con.lcl_r_met * 0.5f;
    addFaero(drag, 0.0f, 0.0f, 0.0f, v.brake_Y, v.brake_Z, -1, -1);
    if (mnw.cyc_out) {
        CYC_line("   Fuselage-mounted speedbrakes adding ", drag, 10, 2, " N of drag.\n");
        aero_forcerep("After speedbrake forces:");
    }
}

// Applies the chute's drag, then advances its direction and opening for the next step.
static void drag_chute()
{
    const veh_struct& v = veh[0];
    if (!(v.chute_area > 0.0f && set.chute_on)) {
        // Switching the chute off closes it at once, so the next release opens from zero again.
        set.chute_deploy_rat = 0.0f;
        return;
    }
    float u[3];
    air_at(v.chute_Y, v.chute_Z, u);
    // Twice the dynamic pressure; the drag line supplies the half, and the same value sets how
    // quickly the chute swings.
    const float q2 = con.lcl_r_met * (u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const float drag = set.chute_deploy_rat * v.chute_area * 1.2f * q2 * 0.5f;
    addFaero(drag, 0.0f, 0.0f, 0.0f, v.chute_Y, v.chute_Z, -1, -1);
    if (mnw.cyc_out) {
        CYC_line("  chute adding ", drag, 10, 2, " N of drag.\n");
        aero_forcerep("After chute forces:");
    }
    // The chute trails with the air and hangs down when slack.
    float W[3];
    FM_body_to_wrl(0, u[0], u[1], u[2], &W[0], &W[1], &W[2]);
    // The floor of 1 m/s avoids dividing by zero in still air, where the target becomes (0, -1,
    // 0), straight down.
    const float n = fltmax2(sqrtf(W[0] * W[0] + W[1] * W[1] + W[2] * W[2]), 1.0f);
    const float target[3] = {W[0] / n, (W[1] - 1.0f) / n, W[2] / n};
    // Share of the way to the target covered in this step. More dynamic pressure swings the chute
    // faster, and the limit of 1 stops it overshooting on long steps.
    const float k = fltlim(mnw.prd_FM * (q2 + 1.0f) * 0.05f, 0.0f, 1.0f);
    for (int a = 0; a < 3; a++) set.chute_vector_wrl[a] = target[a] * k + (1.0f - k) * set.chute_vector_wrl[a];
    // Opens fully in 2 s. This follows the drag line, so the first step after release has no chute
    // drag.
    set.chute_deploy_rat = fltlim(set.chute_deploy_rat + 0.5f * mnw.prd_FM, 0.0f, 1.0f);
}

// Call it once per physics step: the chute part also moves its state on by prd_FM, so a second
// call would open it twice as fast.
void update_drag_forces()
{
    gear_drag();
    speed_brakes();
    drag_chute();
}
