// The deflection update of one aircraft slot. Steps in order: gear extension and
// geometry, doors, vector cant and thrust points, throttle rate, burners, variable
// geometry, speed incidence, element incidence, deployable surfaces, control
// surfaces, rotor pitch, trigonometry. The element incidence uses the deflections of
// the previous call: the control surfaces are recomputed after it.
#include "flightmodel/def_angles.h"

#include <cmath>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "flightmodel/cycle_dump.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/gear_nodes.h"
#include "panel/gauges/electrics.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/program_kind.h"
#include "shell/random.h"

// Zero counts as positive, so a point lying exactly on an axis still gets a side; callers for
// which that matters test the distance first.
static float sgn(float x) { return x < 0.0f ? -1.0f : 1.0f; }
static float fin(float x, float otherwise) { return std::isfinite(x) ? x : otherwise; }
static float sind(float a) { return sinf(a * con.degtorad); }
static float cosd(float a) { return cosf(a * con.degtorad); }

// The control inputs of this call: a non-number from outside is neutral.
struct inputs { float ptch, roll, hdng, trim; };

// Retraction-failure slot of a gear leg: 32-36 for the first five legs; the sixth has
// none of its own (slot 37 is the first tyre's and must not jam it).
static int gear_fail_slot(int g) { return g <= 71 ? g - 35 : -1; }

// A thrust point moves with its vectoring even while hidden at 90 deg, so it comes
// back when the vectoring returns; separation still takes it away.
static bool point_moves(int p, int e)
{
    return e < veh[p].num_thrustpoints && flt[p].fail_stat[58 + e] != FLT_FAILED;
}

// The test point lies a quarter of the root chord behind the arm point, and up to half for a
// delta_fac of 1. With Zarm -0.8 and Croot 2, a delta_fac of 0 gives -0.3, a canard, while 1 gives
// 0.2, a tail.
static bool reversed_part(const veh_struct& v, int part)
{
    return v.Zarm[part] + v.Croot[part] * (0.25f + 0.25f * v.delta_fac[part]) < 0.0f;   // ahead of the CG: canard
}

static void gear(int p)
{
    veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    if (v.gear_retract) {
        for (int g = 67; g <= 72; g++) {
            if (!have_this_part(p, g, 5)) continue;
            const int slot = gear_fail_slot(g);
            // A failed leg keeps the deployment it had, but the loops below still place it and its
            // doors from that value.
            if (slot >= 0 && f.fail_stat[slot] == FLT_FAILED) continue;
            // The seed is part number plus running time cut to an integer, so the factor is not
            // redrawn until the sum passes a whole number, and the legs have different seeds at
            // any moment.
            const float k = flt_seedrand(0.5f, 1.5f, (int)((float)g + mnw.totl_time));
            // A leg without a cycle time covers its whole travel in one call, which also avoids
            // dividing by zero.
            const float step = v.gear_cyctim[g] > 0.0f ? mnw.prd_FM / v.gear_cyctim[g] * k : 1.0f;
            float d = v.gear_deploy[g] + (f.gear_handle ? step : -step);
            if (d < 0.0f) d = 0.0f;
            else if (d > 1.0f) d = 1.0f;
            v.gear_deploy[g] = d;
        }
    }
    for (int g = 67; g <= 72; g++) {
        if (!have_this_part(p, g, 5)) continue;
        const float d = v.gear_deploy[g];
        // Deployment 0 gives the retracted angles (R) and 1 the extended ones (E); the same d
        // drives all three axes, so they arrive together.
        v.gear_latN[g] = interp(0.0f, v.gear_latR[g], 1.0f, v.gear_latE[g], d, 1);
        v.gear_lonN[g] = interp(0.0f, v.gear_lonR[g], 1.0f, v.gear_lonE[g], d, 1);
        v.gear_axiN[g] = interp(0.0f, v.gear_axiR[g], 1.0f, v.gear_axiE[g], d, 1);
        // The leg unloaded, where the editor's recompute measures it: its resting height
        // already carries the static deflection, so lowering the leg by it as well started
        // every aircraft with twice its weight on the tyres.
        v.gear_xnodef[g] = ret_gear_xnodef(p, g);
        v.gear_ynodef[g] = ret_gear_ynodef(p, g);
        v.gear_znodef[g] = ret_gear_znodef(p, g);
    }
    // A door has no link to a leg of its own: it follows the deployment of the leg nearest to it
    // in plan view, height ignored. Without any leg it falls back to part 67.
    for (int n = 0; n < 10; n++) {
        const int type = v.gear_door_typ[n];
        if (!type) continue;
        int near = 67;
        float best = 9.9e9f;
        for (int g = 67; g <= 72; g++) {
            if (!have_this_part(p, g, 5)) continue;
            const float dx = v.Xarm[g] - v.gear_door_loc[n][0], dz = v.Zarm[g] - v.gear_door_loc[n][2];
            const float dist = sqrtf(dx * dx + dz * dz);
            if (dist < best) best = dist, near = g;
        }
        const float d = v.gear_deploy[near], ret = v.gear_door_ret_ang[n], ext = v.gear_door_ext_ang[n];
        // Type 1 reaches its extended angle at deployment 0.2 and type 2 at 1. Type 3 opens by 0.2
        // and shuts again from 0.8 on, so it is closed with the leg up and with it down: at 0.1
        // and at 0.9 it stands halfway.
        if (type == 1) v.gear_door_ang_now[n] = interp(0.0f, ret, 0.2f, ext, d);
        else if (type == 2) v.gear_door_ang_now[n] = interp(0.0f, ret, 1.0f, ext, d);
        else if (type == 3) v.gear_door_ang_now[n] = d <= 0.5f ? interp(0.0f, ret, 0.2f, ext, d) : interp(1.0f, ret, 0.8f, ext, d);
    }
}

static void thrust_points(int p, const inputs& in, float nace_add, float disc_add)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    for (int e = 0; e < VEH_ENGINES; e++) {
        // A skipped point keeps the cants and position of an earlier call.
        if (!point_moves(p, e)) continue;
        const bool vect = v.inc_vect[e][0] != 0;
        f.vert_nace_cant_vector[e] = v.vert_cant_init[e] + (vect ? nace_add : 0.0f);
        f.vert_disc_cant_vector[e] = v.vert_cant_init[e] + (vect ? disc_add : 0.0f);
        // The point swings about its arm position by the nacelle cant, while the thrust direction
        // follows the disc cant. With vectarmY 0 and vectarmZ -2, a cant of 0 puts it 2 ahead of
        // the pivot and a cant of 90 puts it 2 above.
        const float c = f.vert_nace_cant_vector[e];
        f.POINT_XYZ[e][0] = v.Xarm[e];
        f.POINT_XYZ[e][1] = v.Yarm[e] + cosd(c) * v.vectarmY - sind(c) * v.vectarmZ;
        f.POINT_XYZ[e][2] = v.Zarm[e] + sind(c) * v.vectarmY + cosd(c) * v.vectarmZ;

        float vert_add = 0.0f, side_add = 0.0f;
        if (v.prop_type[e] != 6) {
            // The at_00 terms are weighted by the cosine of the disc cant and the at_90 terms by
            // its sine, so control passes over smoothly as the disc tilts: at 60 deg they count
            // 0.5 and 0.87. The signs of the point's position make points on opposite sides of the
            // CG tilt opposite ways.
            const float s = sind(f.vert_disc_cant_vector[e]), co = cosd(f.vert_disc_cant_vector[e]);
            const float x = f.POINT_XYZ[e][0], y = f.POINT_XYZ[e][1], z = f.POINT_XYZ[e][2];
            if (v.phase_ptch_tvect_in_at_00) vert_add -= sgn(z) * v.tvec_ptch * in.ptch * co;
            if (v.phase_roll_tvect_in_at_00) vert_add -= sgn(x) * v.tvec_roll * in.roll * co;
            if (v.phase_hdng_tvect_in_at_00) side_add -= sgn(z) * v.tvec_hdng * in.hdng * co;
            if (v.phase_ptch_tvect_in_at_90) vert_add += sgn(y) * v.tvec_ptch * in.ptch * s;
            if (v.phase_roll_tvect_in_at_90) side_add += sgn(y) * v.tvec_roll * in.roll * s;
            if (v.phase_hdng_tvect_in_at_90) vert_add += sgn(x) * v.tvec_hdng * in.hdng * s;
        }
        f.vert_disc_cant_cyclic[e] = vert_add + f.vert_disc_cant_vector[e] + f.cyclic_elev_disc_tilt[e];
        f.side_disc_cant_cyclic[e] = side_add + v.side_cant_init[e] + f.cyclic_ailn_disc_tilt[e];
    }
}

static void throttles(int p, const inputs& in)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n = intlim(v.num_engines, 0, VEH_ENGINES);
    if (!net.getting_thro) {
        for (int e = 0; e < n; e++) {
            const float s = sind(f.vert_disc_cant_vector[e]), co = cosd(f.vert_disc_cant_vector[e]);
            float del = 0.0f;
            // The 0.01 threshold keeps engines on the axis out of the differential, since sgn
            // would otherwise treat a zero arm as a positive one.
            if (fabsf(v.Zarm[e]) > 0.01f) del -= sgn(v.Zarm[e]) * v.diff_thro_ptch * in.ptch * s;
            if (fabsf(v.Xarm[e]) > 0.01f) {
                // Roll and pitch use the sine, the upward share of the thrust, and yaw uses the
                // cosine, the forward share. This needs the disc cants thrust_points has just set.
                del -= sgn(v.Xarm[e]) * v.diff_thro_roll * in.roll * s;
                del -= sgn(v.Xarm[e]) * v.diff_thro_hdng * in.hdng * co;
            }
            // A request that is not a number is replaced by the present throttle, so the engine
            // holds its setting apart from the differential.
            const float ref = fin(f.CONT_thro_ref[e], f.CONT_thro_use[e]);
            const float target = fltlim(del + ref, 0.0f, v.throt_max_FWD);
            // The spool time limits only the rise; a lower target is taken at once. From 0.2
            // toward 1.0 with a step of 0.1 and a spool time of 5, the next value is 0.22.
            const float spool = v.engn_type[e] == 4 || v.engn_type[e] == 5 ? v.throt_time_jet : v.throt_time_prop;
            // Without a spool time the throttle follows at once.
            f.CONT_thro_use[e] = spool > 0.0f ? fltmin2(target, f.CONT_thro_use[e] + mnw.prd_FM / spool) : target;
        }
    }
    // The burners run outside the network check, so they light and fade even while the throttles
    // are being received.
    for (int e = 0; e < n; e++) {
        const float step = 0.5f * mnw.prd_FM;
        f.ENGN_burner_rat[e] = fltlim(f.ENGN_burner_rat[e] + (f.ENGN_burner_on[e] ? step : -step), 0.0f, 1.0f);
    }
}

static void variable_geometry(int p, const inputs& in)
{
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float roll_tilt = v.wing_tilt_roll * in.roll;
    for (int i = 8; i <= 43; i++) {
        if (!have_this_part(p, i, 5)) continue;
        // Each call starts again from the built angles, so the changes below do not pile up from
        // call to call.
        v.sweepnow[i] = v.sweep1[i];
        v.dihednow[i] = v.dihed1[i];
        v.incnow[i] = 0.0f;
        // The difference is wrapped to take the short way round: from 170 to -170 the part turns
        // 20 deg, not -340. Dihedral is handled alike.
        if (v.varsweep[i]) v.sweepnow[i] = v.sweep1[i] + fltwrap(v.sweep2[i] - v.sweep1[i], -180.0f, 180.0f) * f.swdi_rat;
        if (v.vardihed[i]) v.dihednow[i] = v.dihed1[i] + fltwrap(v.dihed2[i] - v.dihed1[i], -180.0f, 180.0f) * f.swdi_rat;
        if (v.varinc[i]) v.incnow[i] = v.inc2[i] * f.swdi_rat;
        // Roll tilt applies to parts 8-15 and comes before the increments are stored, so
        // foil_dih_inc includes it.
        if (i <= 15) v.dihednow[i] -= roll_tilt * v.lat_sign[i];
        f.foil_swe_inc[i] = v.sweepnow[i] - v.sweep1[i];
        f.foil_dih_inc[i] = v.dihednow[i] - v.dihed1[i];
    }
}

static void element_incidence(int p, const inputs& in, float nace_add)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    // The change grows linearly with airspeed up to Vne and then stays: with a stab_delinc_to_Vne
    // of 2 deg, half of Vne gives 1 deg. It is used for parts 16 and 17 only.
    const float speed_inc = v.Vne_kts > 0.0f ? fltlim(f.v_ind_kts / v.Vne_kts, 0.0f, 1.0f) * v.stab_delinc_to_Vne : 0.0f;
    // Everything is cleared first because the terms below add up, and a part that is no longer
    // present must not keep an old increment.
    for (auto& part : f.elem_inc_inc)
        for (float& x : part) x = 0.0f;
    const bool dump = mnw.cyc_out && p == 0;
    const float tilt = v.wing_tilt_ptch * in.ptch;
    for (int i = 8; i <= 27; i++) {
        if (!have_this_part(p, i, 5)) continue;
        const bool rev = reversed_part(v, i);
        float trim = 0.0f;
        // Trim is scaled by the limit on its own side, so full trim gives the full stabiliser
        // travel. At trim -0.5 with min_trim_elev 1, hstb_trim_dn 4 and hstb_trim_up 3, a tail
        // gets +2 deg and a canard -1.5. A zero limit leaves the term at 0.
        if (in.trim < 0.0f && v.min_trim_elev != 0.0f)
            trim = (rev ? v.hstb_trim_up : -v.hstb_trim_dn) * in.trim / v.min_trim_elev;
        else if (in.trim > 0.0f && v.max_trim_elev != 0.0f)
            trim = (rev ? v.hstb_trim_dn : -v.hstb_trim_up) * in.trim / v.max_trim_elev;
        const int n_el = intlim(v.els[i], 0, VEH_ELS);
        for (int j = 0; j < n_el; j++) {
            float& inc = f.elem_inc_inc[i][j];
            // Every contribution goes through here, so the sum and its line in the dump come from
            // the same condition.
            auto term = [&](bool on, float add, float shown, const char* why) {
                if (!on || !std::isfinite(add)) return;   // a non-number deflection from outside adds nothing
                inc += add;
                if (!dump) return;
                cyc << CYC_partname(i) << "element #";
                CYC_num((float)(j + 1), 2, 0);
                CYC_line(" incidence is being increased by ", shown, 7, 2, why);
            };
            term(tilt != 0.0f, tilt, tilt, " deg thanks to wing tilt for pitch control.\n");
            term(v.inc_ail1[i][j], -f.ail1_def[i], f.ail1_def[i], " deg thanks to aileron-1.\n");
            term(v.inc_ail2[i][j], -f.ail2_def[i], f.ail2_def[i], " deg thanks to aileron-2.\n");
            term(v.inc_elev[i][j], -f.elev_def[i], f.elev_def[i], " deg thanks to elevator.\n");
            term(v.inc_rudd[i][j], -f.rudd_def[i], f.rudd_def[i], " deg thanks to rudder.\n");
            term(v.inc_vect[i][j], nace_add, nace_add, " deg thanks to thrust vector.\n");
            term(v.inc_trim[i][j], trim, trim, " deg thanks to stab trim.\n");
            term(v.varinc[i], v.incnow[i], v.incnow[i], " deg thanks to variable incidence.\n");
            term(i == 16 || i == 17, speed_inc, speed_inc, " deg thanks to incidence change with speed.\n");
        }
    }
}

// One ratio a step toward its request: no further than the gap, not for a gap of
// 0.0001 or less, and not toward a request that is not a number.
static void step_toward(float* rat, float rqst, float rate)
{
    const float gap = rqst - *rat;
    // The comparison is negated on purpose: a NaN gap compares false and returns here, whereas a
    // plain "less or equal" test would let it through.
    if (!(fabsf(gap) > 0.0001f)) return;
    *rat += sgn(gap) * fltlim(rate, 0.0f, fabsf(gap));
}

static void deployables(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    // The editor's preview has no electrical system: its surfaces always move.
    if constexpr (APP_IS_SIM)
        if (!(tot_volt_avail() > 0.1f)) return;
    const float dt = mnw.prd_FM, full = 1.0f;
    // Without a deployment time the flaps and slats move at once.
    const float flap_rate = v.flapEQ ? (v.flap_deftime > 0.0f ? dt / v.flap_deftime : full) : 0.0f;
    // Slats share the flaps' deployment time but run four times as fast.
    const float slat_rate = v.slatEQ ? (v.flap_deftime > 0.0f ? 4.0f * dt / v.flap_deftime : full) : 0.0f;
    // Sweep, dihedral and incidence share one ratio, so a wing with several of them moves them
    // together. variable_geometry has already run, so it sees this step at the next call.
    if (v.varsweepEQ || v.vardihedEQ || v.varincEQ) step_toward(&f.swdi_rat, f.swdi_rqst, 0.1f * dt);
    if (v.vect_EQ) step_toward(&f.vect_rat, f.vect_rqst, dt * v.vect_rate);
    if (v.flapEQ) step_toward(&f.flap_rat, f.flap_rqst, flap_rate);
    if (v.slatEQ && f.fail_stat[30] != FLT_FAILED) step_toward(&f.slat_rat, f.slat_rqst, slat_rate);
    const float k = 3.0f * dt;
    // The speed brake closes a share k of the gap per call instead of moving at a fixed rate: at
    // dt 0.02 a request of 1 gives 0.06, then 0.1164. A negative request, which the touchdown
    // automation reads as armed, ends at 0 through the lower limit.
    if (std::isfinite(f.sbrk_rqst)) f.sbrk_rat = fltlim(f.sbrk_rqst * k + (1.0f - k) * f.sbrk_rat, 0.0f, 1.0f);
}

// Roll part, pitch and flap mixing, limits and the speed cut-out of one aileron set.
static float aileron(const inputs& in, float flap_rat, float v_ind_kts, bool left, float up, float dn, float flaps,
                     float pitch, float vmax)
{
    // Positive is up. The limits widen for pitch but not for flap droop on top of roll: with up
    // 20, dn 15, flaps 10 and no pitch mixing, full flaps and a full down-roll ask for -25 and get
    // -15.
    const float low = -fltmax2(dn, flaps) - fabsf(pitch), high = fltmax2(up, flaps) + fabsf(pitch);
    float d;
    if (left) d = in.roll < 0.0f ? -in.roll * up : -in.roll * dn;
    else d = in.roll < 0.0f ? in.roll * dn : in.roll * up;
    d = fltlim(d + in.ptch * pitch - flap_rat * flaps, low, high);
    return v_ind_kts > vmax ? 0.0f : d;
}

// A roll spoiler comes up once the roll input passes its engagement ratio r.
static float roll_spoiler(float roll_toward, float r, float up, float v_ind_kts, float vmax)
{
    // With r 0.2 and up 50, a roll of 0.6 gives 25 deg. The floor of 0.01 keeps the division
    // defined when r is 1.
    const float d = fltmax2(0.0f, (roll_toward - r) / fltmax2(1.0f - r, 0.01f) * up);
    return v_ind_kts > vmax ? 0.0f : d;
}

static void control_surfaces(int p, const inputs& in)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    // While the surface positions come over the network, the received deflections must not be
    // overwritten.
    if (net.getting_indcons) return;
    const float flap_lo = v.flap_dn[0], flap_hi = v.flap_dn[flap_full_detent(v)];
    for (int i = 8; i <= 27; i++) {
        if (!have_this_part(p, i, 5)) continue;
        const bool rev = reversed_part(v, i), left = v.is_left[i] != 0;
        const float ls = v.lat_sign[i], kts = f.v_ind_kts, rs = rev ? -1.0f : 1.0f;
        f.ail1_def[i] = aileron(in, f.flap_rat, kts, left, v.ail1_up, v.ail1_dn, v.ail1_flaps, v.ail1_pitch, v.ail1_vmax);
        f.ail2_def[i] = aileron(in, f.flap_rat, kts, left, v.ail2_up, v.ail2_dn, v.ail2_flaps, v.ail2_pitch, v.ail2_vmax);
        const float roll_toward = left ? -in.roll : in.roll;
        f.spo1_def[i] = roll_spoiler(roll_toward, v.roll_to_eng_spo1, v.spo1_up, kts, v.spo1_vmax);
        f.spo2_def[i] = roll_spoiler(roll_toward, v.roll_to_eng_spo2, v.spo2_up, kts, v.spo2_vmax);
        // Only the side toward the yaw input opens; the other is held at 0.
        f.yawb_def[i] = fltmax2(0.0f, (left ? -in.hdng : in.hdng) * v.yawb_ud);

        // A canard must move the opposite way to pitch the aircraft alike, so sign and travel are
        // both swapped: at full positive pitch with elev_up 20 and elev_dn 15, a tail gets 20 and
        // a canard -15.
        const float e = in.ptch > 0.0f ? in.ptch * (rev ? -v.elev_dn : v.elev_up) : in.ptch * (rev ? -v.elev_up : v.elev_dn);
        f.elev_def[i] = e + in.roll * v.stab_roll * ls - in.hdng * v.stab_hdng * ls - rs * v.elev_with_flap * f.flap_rat;
        f.rudd_def[i] = sgn(v.dihednow[i]) * (-in.hdng * v.rudd_lr) * rs * ls;

        float flap = flap_lo + (flap_hi - flap_lo) * f.flap_rat;
        flap -= v.flap_roll * in.roll * ls;
        flap -= sgn(v.Zarm[i]) * v.flap_ptch * in.ptch;
        // Clamping after the mixing means retracted flaps can only go down: with a range of 0 to
        // 40 and flap_roll 5, full roll lowers one side by 5 while the other stays at 0.
        if (flap < flap_lo) flap = flap_lo;
        else if (flap > flap_hi) flap = flap_hi;
        // This follows the clamp, so a failed flap reads 0 even where the first detent is not 0.
        if ((ls < 0.0f && f.fail_stat[26] == FLT_FAILED) || (ls > 0.0f && f.fail_stat[27] == FLT_FAILED)) flap = 0.0f;
        f.flap_def[i] = flap;
    }
}

static void rotor_pitch(int p, const inputs& in)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n = intlim(v.num_thrustpoints, 0, VEH_ENGINES);
    float coll = 0.0f;
    // The collective share must be known before any tail point is set, whatever the order of the
    // points, hence a loop of its own. If several points are of type 3 the last one counts; with
    // none the share is 0.
    for (int e = 0; e < n; e++)
        if (v.prop_type[e] == 3)
            coll = v.min_pitch[e] == v.max_pitch[e] ? 0.5f
                                                    : interp(v.min_pitch[e], 0.0f, v.max_pitch[e], 1.0f, f.POINT_pitch_deg_ref[e]);
    for (int e = 0; e < n; e++) {
        if (v.prop_type[e] == 5) {
            // Yaw sweeps the whole pitch range, its direction set by the rotation: from -5 to 15
            // with a positive prop_dir, input -1 gives 15, 0 gives 5 and 1 gives -5.
            const float t = v.prop_dir[e] > 0.0f ? interp(-1.0f, v.max_pitch[e], 1.0f, v.min_pitch[e], in.hdng)
                                                 : interp(-1.0f, v.min_pitch[e], 1.0f, v.max_pitch[e], in.hdng);
            f.POINT_pitch_deg_ref[e] = coll * v.tail_with_coll + t;
            f.POINT_pitch_deg_use[e] = f.POINT_pitch_deg_ref[e];
        } else {
            const float s = sind(f.vert_disc_cant_vector[e]), co = cosd(f.vert_disc_cant_vector[e]);
            const float sx = sgn(v.Xarm[e]), sz = sgn(v.Zarm[e]);
            // The differential goes into the use value only. Writing it back to ref would add it
            // again at every call.
            f.POINT_pitch_deg_use[e] = f.POINT_pitch_deg_ref[e] - sx * s * v.diff_coll_with_roll * in.roll -
                                       sx * co * v.diff_coll_with_hdng * in.hdng - sz * s * v.diff_coll_with_ptch * in.ptch;
        }
    }
}

// A part's sines of its dihedral and sweep, kept by the bits of the angles they came
// from: those move only while the wings sweep or fold.
struct part_turn_struct {
    // False until the entry is first filled, so the zero cosines of a fresh entry are not taken
    // for results.
    bool made;
    float dihed, sweep, d2r;
    float sd, cd, ss, cs;
};

static void trigonometry(int p)
{
    static part_turn_struct kept[ACF_SLOTS][VEH_PARTS];
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    f.sin_the = sind(f.the);
    f.cos_the = cosd(f.the);
    f.sin_psi = sind(f.psi);
    f.cos_psi = cosd(f.psi);
    f.sin_phi = sind(f.phi);
    f.cos_phi = cosd(f.phi);
    for (int i = 8; i <= 43; i++) {
        if (!have_this_part(p, i, 5)) continue;
        part_turn_struct& k = kept[p][i];
        // Comparing bits lets an unchanged NaN angle match itself, which == would not, and a
        // change of the conversion factor also renews the entry.
        if (!k.made || memcmp(&k.dihed, &v.dihednow[i], sizeof(float)) != 0 ||
            memcmp(&k.sweep, &v.sweepnow[i], sizeof(float)) != 0 || memcmp(&k.d2r, &con.degtorad, sizeof(float)) != 0) {
            k = {true, v.dihednow[i], v.sweepnow[i], con.degtorad, sind(v.dihednow[i]), cosd(v.dihednow[i]),
                 sind(v.sweepnow[i]), cosd(v.sweepnow[i])};
        }
        f.sin_act_dihed[i] = k.sd;
        f.cos_act_dihed[i] = k.cd;
        f.sin_act_sweep[i] = k.ss;
        f.cos_act_sweep[i] = k.cs;
    }
}

void update_def_angles(int p)
{
    if (p < 0 || p >= ACF_SLOTS) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    // One cleaned copy of the inputs serves all steps, so they agree with each other within a
    // call.
    const inputs in = {fin(f.FC_ptch, 0.0f), fin(f.FC_roll, 0.0f), fin(f.FC_hdng, 0.0f), fin(f.elev_trim, 0.0f)};

    gear(p);
    // The vector ratio is read before deployables moves it, so the cants trail it by one call,
    // while the flap ratio is moved before control_surfaces reads it.
    const float nace_add = interp(0.0f, v.vect_min_nace, 1.0f, v.vect_max_nace, f.vect_rat);
    const float disc_add = interp(0.0f, v.vect_min_disc, 1.0f, v.vect_max_disc, f.vect_rat);
    thrust_points(p, in, nace_add, disc_add);
    // The disc cants are set: nothing below changes a part's presence, so the parts
    // asked part by part in every step below are asked once.
    const bool table = part_presence.slot == -1;
    // If a caller already has a presence table open, it is used as it is and left open; only a
    // table begun here is ended here.
    if (table) PART_presence_begin(p);
    throttles(p, in);
    variable_geometry(p, in);
    element_incidence(p, in, nace_add);
    deployables(p);
    control_surfaces(p, in);
    rotor_pitch(p, in);
    trigonometry(p);
    if (table) PART_presence_end();
}
