// Gear and skids: the force build-up's phase for everything that touches the ground.
// Sections: the surface coefficients, the wing tips and bodies, the brakes and gear
// legs with the on-ground flags, and the steering with the land-or-water choice.
// Over water the water phase (water_phase.cpp) takes the contact instead.
#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/contact_point.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/gear_airframe.h"
#include "flightmodel/frame_turns.h"
#include "flightmodel/ground_query.h"
#include "flightmodel/water_float.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

// Module state, for the user's aircraft only; cleared by FM_reset_gear at each flight start.
static int   down[VEH_PARTS];       // contact result of each gear part in the last land sub-step
static float wheel_rotation[6];     // deg: rotation of each gear slot's wheel, turned while its tyre is flat
static float brake_hold[VEH_PARTS]; // N*m: torque a gripping brake carries through its tyre's tread

// A held tyre's tread shears this far fore and aft before it carries the wheel's share
// of the maximum weight: the stiffness of a loaded aircraft tyre against the ground.
static const float HOLD_SHEAR_M = 0.02f;
// Damping ratio of the held wheel on that tread: settles a creep without ringing.
static const float HOLD_DAMPING = 0.7f;

enum { GEAR_FIRST = 67, GEAR_LAST = 72 };

static bool pedals_or_outside_input()
{
    return mnw.eq_ped_nobrk || mnw.eq_ped_wibrk || net.getting_rawjoy || net.getting_astab || net.getting_flightcons;
}

// ---- the land steps ----

struct surface_coefs { float mu, rolling, braking; };

static surface_coefs surface_coefficients(const flt_struct& f, const veh_struct& v)
{
    surface_coefs c = {0.4f, v.roll_co, v.brake_co};
    const int t = env.surf_tex;
    float kr = 1.0f, kb = 1.0f, km = 1.0f;
    if (t <= 49 || t == 165 || t == 171 || t == 166) kr = 4.0f, kb = 0.75f, km = 2.0f;   // terrain, dirt, gravel
    else if (t == 164 || t == 170) kr = 2.0f, kb = 0.75f, km = 0.5f;                    // grass
    else if (t == 167) kr = 1.0f, kb = 0.75f, km = 1.0f;                                // lakebed
    else if (atm.rway_fric_code == 2 && v.tire_s_contact > 0.0f) {
        // a wet paved surface: the tyres hydroplane above this speed
        const float V_hp = 0.0116f * sqrtf(f.m_total * con.lcl_g / v.tire_s_contact);
        if (f.V_msc > V_hp) c.rolling = c.braking = 0.01f;
    }
    c.rolling *= kr;
    c.braking *= kb;
    c.mu *= km;
    return c;
}

// The cached turns are numbers: a turned point then lies within its distance of the centre.
static bool turns_finite(const flt_struct& f)
{
    const trig_struct tr = FM_trig_cached(f);
    return std::isfinite(tr.sphi + tr.cphi + tr.sthe + tr.cthe + tr.spsi + tr.cpsi);
}

// The ball of radius r about (x, y, z) clear of the ground: within the cached cell, or
// within the cells about it.
static bool ball_clear(const flt_struct& f, float x, float y, float z, float r)
{
    return GQ_clear_around(x, y, z, r, f.i, f.j) || GQ_clear_near(x, y, z, r, f.i, f.j);
}

static void airframe_points(flt_struct& f, const veh_struct& v, float mu)
{
    const float x0 = (float)f.dob_x, y0 = (float)f.dob_y, z0 = (float)f.dob_z;
    const airframe_struct& a = GEAR_airframe();
    const airframe_point* pts = a.pts;
    const int n = a.n;
    const float mx = a.mx, my = a.my, mz = a.mz;
    // High over the cell every point is clear, and a clear airframe point does nothing:
    // one test for the whole airframe instead of one query per point.
    const bool sized = mx < 1e6f && my < 1e6f && mz < 1e6f;
    if (turns_finite(f) && sized) {
        const float r = 1.001f * sqrtf(mx * mx + my * my + mz * mz) + 1e-3f;
        if (ball_clear(f, x0, y0, z0, r)) return;
    }
    float scratch_steer;
    for (int q = 0; q < n; q++) {
        const airframe_point& p = pts[q];
        // The contact routine's first test, made here: a point it finds clear does nothing
        // but leave the cell the test found.
        float px, py, pz;
        FM_b2w_cached(f, p.x, p.y, p.z, &px, &py, &pz);
        if (find_local_y_clear(px + x0, pz + z0, py + y0, &f.i, &f.j)) continue;
        const float kc = p.body ? v.gearcon[p.k] * 0.25f : v.gearcon[p.k];
        const float kd = p.body ? v.geardmp[p.k] * 0.25f : v.geardmp[p.k];
        scratch_steer = 0.0f;
        handle_contact_point(0, p.k, x0, f.vx, p.x, 0.0f, mu, y0, f.vy, p.y, 0.0f, mu, kc, &scratch_steer, z0, f.vz,
                             p.z, 0.0f, mu, kd);
    }
}

// The tyre's point (body axes, m) certainly clear of the ground about the cached cell, as
// the airframe's points are tested: the contact routine would find it so.
static bool tire_clear(const flt_struct& f, float px, float py, float pz)
{
    const float d = sqrtf(px * px + py * py + pz * pz);
    if (!(d < 1e6f)) return false;
    return ball_clear(f, (float)f.dob_x, (float)f.dob_y, (float)f.dob_z, 1.001f * d + 1e-3f);
}

// The flat share of a failed tyre by gear type.
static float flat_share(const flt_struct& f, const veh_struct& v, int i)
{
    const int g = i - GEAR_FIRST;
    if (g >= 5 || f.fail_stat[37 + g] != FLT_FAILED) return 0.0f;   // the sixth leg has no tyre failure
    switch (v.gear_type[i]) {
    case 2: return 1.0f;
    case 3: return 0.5f;
    case 4: return 0.75f;
    case 5: return 0.35f;
    case 6: return 0.2f;
    case 7: return 0.25f;
    default: return 0.0f;
    }
}

// A brake ratio comes from the controls, a peer or a plug-in: held to 0..1, and one
// that is not a number releases the brake.
static float brake_ratio(float b) { return std::isnan(b) ? 0.0f : fltlim(b, 0.0f, 1.0f); }

// The brake's torque on wheel i, N*m, against its rotation. A friction brake: it
// slides at its limit (the torque of the wheel's share of the maximum weight at the
// brake ratio) while the wheel turns against it, and a wheel it grips stands still up
// to that limit. On the ground the held torque builds as the tread shears under the
// rolling of the wheel (a spring on the aircraft's creep, damped), so a set brake holds
// the aircraft against its thrust instead of letting it creep; in the air it is what
// stops the wheel's spin this sub-step.
static float brake_torque(const flt_struct& f, const veh_struct& v, int i, float weight_share, float b)
{
    const float r = v.tire_radius[i], om = f.tire_omega[i], dt = mnw.prd_FM;
    const float limit = weight_share * r * b;
    if (!down[i] || !(dt > 0.0f)) {
        brake_hold[i] = 0.0f;
        return fltlim(-om * v.tire_mi[i] / fltfloor(dt, 1e-4f), -limit, limit);
    }
    const float k = weight_share / HOLD_SHEAR_M;                                 // N/m of creep
    const float c = 2.0f * HOLD_DAMPING * sqrtf(k * weight_share / con.g);     // N s/m
    const float u = om * r;                                                      // the tread's speed
    float& hold = brake_hold[i];
    if (!std::isfinite(hold)) hold = 0.0f;
    hold = fltlim(hold - r * k * u * dt, -limit, limit);
    // The damping acts on the wheel's own creep ahead, the aircraft's and its yaw at the
    // wheel's arm, so a yaw rocking on held wheels settles too: the tread's speed also
    // holds the rocking on the struts, whose light mass a damper that strong would overdrive.
    return fltlim(hold + r * c * (f.vz_acf_axis + v.gear_xnodef[i] * f.Rrad), -limit, limit);
}

static void gear_legs(flt_struct& f, const veh_struct& v, const surface_coefs& c)
{
    int n_b = 0;
    for (int i = GEAR_FIRST; i <= GEAR_LAST; i++)
        if (have_this_part(0, i, 6) && v.gear_steers[i] == 0) n_b++;
    if (n_b < 1) n_b = 1;
    const float k = fltlim(interp(15.0f, 5.0f, 30.0f, 1.0f, mnw.prd_FM), 1.0f, 5.0f);
    const bool tyres_may_skip = !(set.cat_waiting || set.cat_inprog) && turns_finite(f);

    for (int i = GEAR_FIRST; i <= GEAR_LAST; i++) {
        if (!have_this_part(0, i, 6)) continue;
        const float om = f.tire_omega[i];
        float b = 0.001f;
        if (v.gear_steers[i] == 0) {
            b += brake_ratio(f.parkbrake);
            if (om > 2.0f * k) {   // anti-skid: ease the brake while the tyre slips
                const float s = (f.term_omega[i] - om) * v.tire_radius[i];
                b *= fltlim(1.0f - 2.0f * s, 0.25f, 1.0f);
            }
            if (v.gear_xnodef[i] < -0.05f) b += brake_ratio(f.l_brake_add);
            if (v.gear_xnodef[i] > 0.05f) b += brake_ratio(f.r_brake_add);
        }
        f.tire_trq[i] = brake_torque(f, v, i, v.m_max * con.g / (float)n_b, b);

        const float flat = flat_share(f, v, i);
        float rolling = c.rolling, stat = c.braking;
        if (v.gear_type[i] == 1) rolling = stat = c.mu;
        float h = 0.0f;
        if (flat > 0.0f) {
            // a flat tyre bobs the leg and its friction once per wheel turn
            float& wr = wheel_rotation[i - GEAR_FIRST];
            wr = fltwrap(wr + f.term_omega[i] * con.radtodeg * mnw.prd_FM, 0.0f, 360.0f);
            if (wr >= 360.0f) wr -= 360.0f;
            const float a = wr * con.degtorad;
            const float bump = 0.45f + 0.2f * (sinf(a) + cosf(a) + sinf(2.0f * a) + cosf(2.0f * a));
            rolling += bump * flat;
            stat += bump * flat;
            h = (0.8f - 0.4f * bump) * v.tire_radius[i] * flat;
        }
        const float px = v.gear_xnodef[i], py = v.gear_ynodef[i] - v.tire_radius[i] + h, pz = v.gear_znodef[i];
        if (tyres_may_skip && tire_clear(f, px, py, pz)) {
            CP_tire_clear(0, i);   // in the air: only its spin changes
            down[i] = 0;
            continue;
        }
        down[i] = handle_contact_point(0, i, (float)f.dob_x, f.vx, px, 0.0f, rolling, (float)f.dob_y, f.vy, py, 0.0f,
                                       stat, v.gearcon[i], &f.tire_steer[i], (float)f.dob_z, f.vz, pz, 0.0f,
                                       stat * 0.7f, v.geardmp[i]);
    }

    for (int i = GEAR_FIRST; i <= GEAR_LAST; i++)
        if (have_this_part(0, i, 6) && down[i]) f.onground_any = f.onground_all = 1;
    for (int i = GEAR_FIRST; i <= GEAR_LAST; i++)   // a lifted skid does not count
        if (have_this_part(0, i, 6) && !down[i] && v.gear_type[i] != 1) f.onground_all = 0;
}

void FM_reset_gear()
{
    for (int& d : down) d = 0;
    for (float& w : wheel_rotation) w = 0.0f;
    for (float& h : brake_hold) h = 0.0f;
}

void update_gear_forces()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    const int steer_gear = intlim(v.steer_gear, 0, VEH_PARTS - 1);
    for (int i = GEAR_FIRST; i <= GEAR_LAST; i++) {
        if (!have_this_part(0, i, 6)) continue;
        f.tire_steer[i] = 0.0f;
        if (!v.gear_steers[i]) continue;
        if (v.nw_steerdeg1 < 0.01f) {
            f.tire_steer[i] = -f.beta;   // castors with the sideslip
            continue;
        }
        float input = pedals_or_outside_input() ? mnw.YK_hdng : mnw.YK_roll;
        if (v.gear_znodef[i] > 0.0f) input = -input;   // a tail wheel steers the other way
        const float range = f.tire_omega[steer_gear] < v.nw_cutoff_omega ? v.nw_steerdeg1 : v.nw_steerdeg2;
        f.tire_steer[i] = input * range;
    }

    f.onground_any = f.onground_all = 0;
    for (int i = GEAR_FIRST; i <= GEAR_LAST; i++)
        if (have_this_part(0, i, 6)) f.tire_vrt_def_veh[i] = f.tire_skid_rat[i] = 0.0f;

    if (FM_choose_water(f)) return;
    const surface_coefs c = surface_coefficients(f, v);
    airframe_points(f, v, c.mu);
    gear_legs(f, v, c);
}

