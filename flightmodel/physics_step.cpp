// The physics step. Sections: the frame rotations, one sub-step (clocks, forces,
// attitude, position, air data, instruments, angles), the state check, and the
// frame's closing work (weapons, stall warning, lines, ground-proximity callouts).
#include "flightmodel/physics_step.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/force_buildup.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/frame_turns.h"
#include "flightmodel/gear_airframe.h"
#include "flightmodel/ground_query.h"
#include "flightmodel/gyro.h"
#include "flightmodel/section_coeffs.h"
#include "panel/gauges/electrics.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"

// The earliest totl_time of the next ground-proximity evaluation: one every 2 s.
// Lives for the program; never reset.
static float next_time;

// Bad states met so far; only the first one is shown to the user.
static int bad_state_count;

// ---- frame rotations ----

// The phases turn several vectors with one attitude: the turns of the last attitude
// asked are kept, keyed by the angles' exact bits (a negative zero turns apart).
static trig_struct trig_of(const flt_struct& f)
{
    static bool made;
    static float key[4];
    static trig_struct last;
    const float d = con.degtorad;
    const float now[4] = {f.phi, f.the, f.psi, d};
    if (!made || memcmp(now, key, sizeof now) != 0) {
        made = true;
        memcpy(key, now, sizeof key);
        last = {sinf(f.phi * d), cosf(f.phi * d), sinf(f.the * d), cosf(f.the * d), sinf(f.psi * d), cosf(f.psi * d)};
    }
    return last;
}

void FM_body_to_wrl(int p, float x, float y, float z, float* X, float* Y, float* Z)
{
    FM_b2w(trig_of(flt[p]), x, y, z, X, Y, Z);
}

void FM_wrl_to_body(int p, float X, float Y, float Z, float* x, float* y, float* z)
{
    FM_w2b(trig_of(flt[p]), X, Y, Z, x, y, z);
}

// ---- helpers of the sub-step ----

static void cache_trig(flt_struct& f)
{
    const float d = con.degtorad;
    f.sin_the = sinf(f.the * d);
    f.cos_the = cosf(f.the * d);
    f.sin_psi = sinf(f.psi * d);
    f.cos_psi = cosf(f.psi * d);
    f.sin_phi = sinf(f.phi * d);
    f.cos_phi = cosf(f.phi * d);
}

static void sub_step(float dt)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    // 1. Clocks.
    mnw.miss_time += dt;
    mnw.totl_time += dt;
    mnw.inet_time += dt;
    if (mnw.timer_running) mnw.timr_time = fltwrap(mnw.timr_time + dt, 0.0f, 3600.0f);
    mnw.zulu_time = fltwrap(mnw.zulu_time + dt, 0.0f, 86400.0f);
    const int zone = intround((float)(f.dob_lon / 15.0));
    mnw.locl_time = fltwrap((float)zone * 3600.0f + mnw.zulu_time, 0.0f, 86400.0f);

    // 2. Forces: velocities and body rates come back at the end of the sub-step.
    set_vel_flight();

    // 3. A carried aircraft takes the carrier's attitude.
    if (set.car_inprog) init_quaternion(flt[1].psi, flt[1].the, flt[1].phi, f.q);

    // 4. Attitude: the body rates as a small rotation in body axes.
    if (!net.getting_loc[0]) {
        float dq[4];
        const float k = dt * con.radtodeg;
        init_quaternion(f.Rrad * k, f.Qrad * k, f.Prad * k, dq);
        mul_quat(f.q, dq, f.q);
        quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
    }

    // 5. Stability kicks; the build-up reports the response and clears the flag.
    if (msc.stab_ptch_test == 2) {
        msc.stab_ptch_test = 1;
        f.the += 1.0f;
        init_quaternion(f.psi, f.the, f.phi, f.q);
    }
    if (msc.stab_hdng_test == 2) {
        msc.stab_hdng_test = 1;
        f.psi -= 1.0f;
        init_quaternion(f.psi, f.the, f.phi, f.q);
    }

    // 6. Position.
    if (!net.getting_loc[0]) {
        if (set.car_inprog) {
            const flt_struct& c = flt[1];
            float X, Y, Z;
            FM_b2w(trig_of(c), veh[1].jett_xyz[0] - v.jett_xyz[0], veh[1].jett_xyz[1] - v.jett_xyz[1],
                        veh[1].jett_xyz[2] - v.jett_xyz[2], &X, &Y, &Z);
            f.dob_x = c.dob_x + X;
            f.dob_y = c.dob_y + Y;
            f.dob_z = c.dob_z + Z;
        } else {
            f.dob_x += (double)f.vx * dt;
            f.dob_y += (double)f.vy * dt;
            f.dob_z += (double)f.vz * dt;
            if (mnw.miss_time < 0.5f) {   // a start placed into the ground settles onto its gear
                float svx, svy, svz;
                const float ground = find_local_y((float)f.dob_x, (float)f.dob_z, &svx, &svy, &svz, &f.i, &f.j, 1);
                const float rest = ground + v.h_eqlbm;
                if ((float)f.dob_y < rest) f.dob_y = rest;
            }
        }
    }

    // 7. Air-relative velocity.
    const float avX = f.vx - atm.wind_X_msc, avY = f.vy - atm.wind_Y_msc, avZ = f.vz - atm.wind_Z_msc;

    // 8. Up component of the velocity in the local vertical at the aircraft.
    const int pl = env.planet == 1 ? 1 : 0;
    const float latc = env.lat_sou + lat_secs_os[pl];
    const float dlat = fltwrap((float)(f.dob_lat - env.lat_sou) - lat_secs_os[pl], -90.0f, 90.0f);
    const float dlon = fltwrap((float)(f.dob_lon - env.lon_wes) - lon_secs_os[pl], -180.0f, 180.0f);
    const float d2r = con.degtorad;
    const float a_half = dlon * 0.5f * d2r;
    const float q_shift[4] = {cosf(a_half) * cosf(dlat * 0.5f * d2r), -sinf(a_half) * cosf((latc - dlat * 0.5f) * d2r),
                              cosf(a_half) * sinf(dlat * 0.5f * d2r), sinf(a_half) * sinf((latc - dlat * 0.5f) * d2r)};
    float ve, vu, vs;
    rot_quat(q_shift, f.vx, f.vy, f.vz, &ve, &vu, &vs);

    // 9, 10. Turn-indicator targets, with electric power.
    const float supply = tot_volt_avail();
    const float term_val_roll_deg = supply > 0.1f ? f.P * 0.1f + f.R * 0.6333f : 0.0f;
    const float term_val_hdng_deg = supply > 0.1f ? f.R * 0.6333f : 0.0f;

    // 11, 12. Speeds; calibrated airspeed from the impact pressure below Mach 1.
    f.V_msc = sqrtf(f.vx * f.vx + f.vy * f.vy + f.vz * f.vz);
    f.AV_msc = sqrtf(avX * avX + avY * avY + avZ * avZ);
    f.Qstatic = 0.5f * con.lcl_r_met * f.AV_msc * f.AV_msc;
    f.Mach = con.lcl_a > 0.0f ? f.AV_msc / con.lcl_a : 0.0f;
    if (f.Mach < 1.0f) {
        const float a0 = sqrtf(con.R * 1.4f * (con.sl_T_cel + 273.15f));
        const float qc = (powf(1.0f + f.Mach * f.Mach / 5.0f, 3.5f) - 1.0f) * con.lcl_P_pas;
        f.AV_sig_kts = a0 * sqrtf(5.0f * (powf(qc / 101325.0f + 1.0f, 2.0f / 7.0f) - 1.0f)) * con.msctokts;
    } else {
        f.AV_sig_kts = (f.Mach == 1.0f ? f.Mach * con.lcl_a : f.AV_msc) * sqrtf(con.lcl_sig) * con.msctokts;
    }

    // 13, 14.
    f.Vh_fpm = vu * con.msctofpm;
    f.psi_act_mag = fltwrap(f.psi + env.mag_var, 0.0f, 360.0f);
    float svx, svy, svz;
    f.terrain_y_cg = find_local_y((float)f.dob_x, (float)f.dob_z, &svx, &svy, &svz, &f.i, &f.j, 1);
    f.y_agl_mtr = (float)(f.dob_y - v.h_eqlbm - f.terrain_y_cg);

    // 15. Instruments: a failed or blocked one keeps its last reading.
    if (f.pitot_ice < 0.1f && f.fail_stat[1] != FLT_FAILED) f.v_ind_kts = f.AV_sig_kts * f.cos_alph;
    if (f.fail_stat[3] != FLT_FAILED)
        f.h_ind_ft = (float)(f.dob_ele * con.mtrstoft) + (nav.baro_setting_HG - con.sl_P_pas * con.pasto_hg) * 1000.0f;
    if (f.fail_stat[4] != FLT_FAILED) {
        const float k = 2.0f * dt;
        f.TR_roll_ind_deg = (1.0f - k) * f.TR_roll_ind_deg + k * fltlim(term_val_roll_deg * 8.696f, -60.0f, 60.0f);
        f.TR_hdng_ind_deg = (1.0f - k) * f.TR_hdng_ind_deg + k * fltlim(term_val_hdng_deg * 8.696f, -60.0f, 60.0f);
    }
    {
        const float k = 0.5f * dt;
        f.slip_ind_deg = (1.0f - k) * f.slip_ind_deg + k * fltlim(fltatan2(f.g_side, f.g_nrml) * con.radtodeg, -8.0f, 8.0f);
    }
    if (f.fail_stat[6] != FLT_FAILED) {
        const float k = 2.0f * dt;
        f.vvi_ind_fpm = (1.0f - k) * f.vvi_ind_fpm + k * f.Vh_fpm;
    }

    // 16. Gyro power: suction, and the electric supply through a working inverter.
    f.gyro_force[0] = f.vacuum;
    f.gyro_force[1] = supply * (inverter_working(f, v) ? 1.0f : 0.0f);

    // 17. Directional-gyro drift: a random rate of -2..2 deg/s less 5 % of the yaw rate.
    const float r = (float)RAND_next();
    f.dg_drift[0] = fltwrap(f.dg_drift[0] + ((r * 4.0f / 32767.0f - 2.0f) - f.R * 0.05f) * dt, -180.0f, 180.0f);

    // 18.
    manage_gyro(0);
    manage_gyro(1);

    // 19. Path angles.
    f.v_path = atanf(f.vy / fltlim(sqrtf(f.vx * f.vx + f.vz * f.vz), 0.01f, 9.9e9f)) * con.radtodeg;
    f.h_path = fltwrap(fltatan2(f.vx, -f.vz) * con.radtodeg, 0.0f, 360.0f);

    // 20-22. Angle caches, body-axis velocities and the relative wind, alpha and beta.
    cache_trig(f);
    const trig_struct t = FM_trig_cached(f);
    FM_w2b(t, f.vx, f.vy, f.vz, &f.vx_acf_axis, &f.vy_acf_axis, &f.vz_acf_axis);
    FM_w2b(t, -avX, -avY, -avZ, &f.vx_air_on_acf, &f.vy_air_on_acf, &f.vz_air_on_acf);
    f.alpha = fltatan2(f.vy_air_on_acf, f.vz_air_on_acf) * con.radtodeg;
    f.beta = fltatan2(f.vx_air_on_acf, fabsf(f.vz_air_on_acf)) * con.radtodeg;
    f.sin_alph = sinf(f.alpha * d2r);
    f.cos_alph = cosf(f.alpha * d2r);
    f.sin_beta = sinf(f.beta * d2r);
    f.cos_beta = cosf(f.beta * d2r);

    // 23. One dump per frame: the first sub-step's.
    mnw.cyc_out = 0;
}

// ---- the state check ----

// The integrated state and the air data everyone reads: a bad value in any of them
// means the sub-step blew up (a NaN from outside, a degenerate aircraft).
static bool state_is_bad(const flt_struct& f)
{
    const size_t a = offsetof(flt_struct, vx_air_on_acf), b = offsetof(flt_struct, dob_x);
    static_assert((offsetof(flt_struct, dob_x) - offsetof(flt_struct, vx_air_on_acf)) % sizeof(float) == 0,
                  "the checked block holds floats only");
    const float* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(&f) + a);
    int bad = 0;   // the whole block without an early exit, so the loop runs in vectors
    for (size_t i = 0, n = (b - a) / sizeof(float); i < n; i++) bad |= check_nan(p[i]);
    if (bad) return true;
    for (float x : f.q)
        if (check_nan(x)) return true;
    const double pos[3] = {f.dob_x, f.dob_y, f.dob_z};
    for (double x : pos)
        if (!std::isfinite(x) || fabs(x) >= 1e10) return true;
    const float more[] = {f.v_ind_kts, f.h_ind_ft, f.TR_roll_ind_deg, f.TR_hdng_ind_deg, f.slip_ind_deg,
                          f.vvi_ind_fpm, f.m_total, f.Jxx_total, f.Jyy_total, f.Jzz_total};
    for (float x : more)
        if (check_nan(x)) return true;
    return false;
}

static void report_bad_state()
{
    if (bad_state_count++ > 0) return;
    xer << "The flight model met a value that is not a number; the aircraft keeps its last good state.\n";
    xer.flush();
    MACIBM_alert(0, "The flight model met a value that is not a number.",
                 "The aircraft keeps its last good state.", "", "", ALERT_MESSAGE);
}

// ---- the frame ----

// The state at the frame's start, put back when a sub-step goes bad. Static: the
// record is too large for the stack of every caller.
static flt_struct flt_before;

// What a sub-step can write of the record: all of it but element rows and what the
// deflection update leaves for it. Parts past the wings (bodies and gear) have no
// elements of their own, and a wing part that is absent at the frame's start is not
// written in it (a failure only takes parts away): with a few wings the copy made once
// a frame is well under half the record. A disc's element rows go with it when the drive
// train works it; the force rows of all eight discs always go (jets and rockets write
// theirs too).
constexpr size_t ROW_EL = sizeof(flt_struct::v_el[0]), ROW_F = sizeof(flt_struct::force_XYZ[0]);
constexpr size_t ROW_W = sizeof(flt_struct::downwash_deg[0]);   // a row of the element arrays without blades
constexpr int FIRST_WING = 8, LAST_ELEMENT_PART = 43;   // discs 0-7, wings 8-43
static_assert(offsetof(flt_struct, alpha_el) == offsetof(flt_struct, v_el) + sizeof(flt_struct::v_el) &&
                  offsetof(flt_struct, downwash_deg) == offsetof(flt_struct, alpha_el) + sizeof(flt_struct::alpha_el) &&
                  offsetof(flt_struct, propwash_rat) ==
                      offsetof(flt_struct, downwash_deg) + sizeof(flt_struct::downwash_deg) &&
                  offsetof(flt_struct, del_dir) == offsetof(flt_struct, propwash_rat) + sizeof(flt_struct::propwash_rat) &&
                  offsetof(flt_struct, CL_grndeffect) == offsetof(flt_struct, del_dir) + sizeof(flt_struct::del_dir) &&
                  offsetof(flt_struct, tire_trq) == offsetof(flt_struct, force_XYZ) + sizeof(flt_struct::force_XYZ),
              "the spans skip only element rows");
static_assert(offsetof(flt_struct, ail1_def) > offsetof(flt_struct, tire_trq) &&
                  offsetof(flt_struct, vert_nace_cant_vector) ==
                      offsetof(flt_struct, cos_act_sweep) + sizeof(flt_struct::cos_act_sweep),
              "the deflections and the turned part geometry lie together before the nacelle cants");

struct span_struct { size_t from, to; };
enum { MAX_SPANS = 5 * (LAST_ELEMENT_PART - FIRST_WING + 2) + 8 };
struct spans_struct { span_struct s[MAX_SPANS]; int n = 0; };

static void add_span(spans_struct& l, size_t from, size_t to)
{
    if (l.n > 0 && l.s[l.n - 1].to == from) l.s[l.n - 1].to = to;   // runs merge into one copy
    else l.s[l.n++] = {from, to};
}

// The rows of the wing parts that are there in one element array.
static void add_wing_rows(spans_struct& l, size_t base, size_t row, const bool* wing_there)
{
    for (int k = FIRST_WING; k <= LAST_ELEMENT_PART; k++)
        if (wing_there[k]) add_span(l, base + k * row, base + (k + 1) * row);
}

// The rows of one element array: those of the discs and of the wing parts that are there.
static void add_rows(spans_struct& l, size_t base, size_t row, const bool* there)
{
    for (int k = 0; k < FIRST_WING; k++)
        if (there[k]) add_span(l, base + k * row, base + (k + 1) * row);
    add_wing_rows(l, base, row, there);
}

static spans_struct spans_for(const bool* there)
{
    bool all_discs[LAST_ELEMENT_PART + 1];
    for (int k = 0; k <= LAST_ELEMENT_PART; k++) all_discs[k] = k < FIRST_WING || there[k];
    spans_struct l;
    add_span(l, 0, offsetof(flt_struct, v_el));
    add_rows(l, offsetof(flt_struct, v_el), ROW_EL, there);
    add_rows(l, offsetof(flt_struct, alpha_el), ROW_EL, there);
    // The downwash update clears the rows of wings 8-27 whether they are there or not;
    // only the wings write prop-wash shares.
    const size_t dw = offsetof(flt_struct, downwash_deg);
    add_span(l, dw + FIRST_WING * ROW_W, dw + 28 * ROW_W);
    add_wing_rows(l, offsetof(flt_struct, propwash_rat), ROW_W, there);
    add_rows(l, offsetof(flt_struct, del_dir), ROW_EL, there);
    add_span(l, offsetof(flt_struct, CL_grndeffect), offsetof(flt_struct, force_XYZ));
    add_rows(l, offsetof(flt_struct, force_XYZ), ROW_F, all_discs);
    // The surface deflections and the turned geometry of the parts come from the
    // deflection update before the frame: the sub-steps only read them.
    add_span(l, offsetof(flt_struct, tire_trq), offsetof(flt_struct, ail1_def));
    add_span(l, offsetof(flt_struct, vert_nace_cant_vector), sizeof(flt_struct));
    return l;
}

// The spans depend on nothing but which element parts are there: made again only when
// that changes.
static const spans_struct& written_spans()
{
    static bool last[LAST_ELEMENT_PART + 1];
    static spans_struct l;
    static bool made = false;
    bool there[LAST_ELEMENT_PART + 1] = {};
    const int points = intlim(veh[0].num_thrustpoints, 0, VEH_ENGINES);
    for (int k = 0; k < points; k++) there[k] = have_this_part(0, k, 6);
    for (int k = FIRST_WING; k <= LAST_ELEMENT_PART; k++) there[k] = have_this_part(0, k, 6);
    if (!made || memcmp(there, last, sizeof there) != 0) {
        l = spans_for(there);
        memcpy(last, there, sizeof there);
        made = true;
    }
    return l;
}

static void copy_written(flt_struct& to, const flt_struct& from, const spans_struct& l)
{
    for (int i = 0; i < l.n; i++)
        memcpy(reinterpret_cast<char*>(&to) + l.s[i].from, reinterpret_cast<const char*>(&from) + l.s[i].from,
               l.s[i].to - l.s[i].from);
}

void update_with_fullsim2(int p)
{
    if (p != 0) {
        MACIBM_alert(0, "I cannot do a update_with_fullsim2 with p!=0!", "", "", "", ALERT_FATAL);
        return;
    }
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    // Restored from the saved value, not doubled back, so the period comes back exact.
    const float T = mnw.prd_FM;
    mnw.prd_FM = T * 0.5f;
    PART_presence_begin(0);   // the sub-steps change no part's presence
    const spans_struct& spans = written_spans();
    GQ_hold_cell_bound(1);    // nor the ground: its bound serves both sub-steps
    GEAR_hold_airframe(1);    // nor the turned part geometry
    SEC_hold_slots(1);        // nor the aircraft's airfoils
    // One copy a frame: nothing outside the flight model sees the state between the
    // sub-steps, so a sub-step that goes bad takes the aircraft back to the state the
    // frame started from, the last one anyone saw.
    copy_written(flt_before, f, spans);
    for (int s = 0; s < 2; s++) {
        sub_step(mnw.prd_FM);
        if (state_is_bad(f)) {
            copy_written(f, flt_before, spans);
            GQ_hold_cell_bound(0);   // the alert may let the world change under us
            SEC_hold_slots(0);
            report_bad_state();
            GQ_hold_cell_bound(1);
            SEC_hold_slots(1);
        }
    }
    GQ_hold_cell_bound(0);
    GEAR_hold_airframe(0);
    SEC_hold_slots(0);
    PART_presence_end();
    mnw.prd_FM = T;

    mnw.dis_travelled += f.V_msc * T;
    integ_weapons(p);

    f.stall_warning = f.v_ind_kts > v.est_Vs_msc * con.msctokts * 0.33f && f.alpha > v.stall_warn_aoa;

    // Tow and winch lines: end 0 the user's hook, end 1 the tow aircraft's hook or the
    // winch. The build-up pulls on them in the next frame.
    const bool towing = set.tow_waiting || set.tow_inprog, winching = set.win_waiting || set.win_inprog;
    if (towing || winching) {
        const trig_struct t = FM_trig_cached(f);
        float* e0 = env.tow_line[0];
        float* e1 = env.tow_line[1];
        if (towing) FM_b2w(t, 0.0f, v.tow_hook_Y, v.tow_hook_Z, &e0[0], &e0[1], &e0[2]);
        if (winching) FM_b2w(t, 0.0f, v.win_hook_Y, v.win_hook_Z, &e0[0], &e0[1], &e0[2]);
        if (towing) FM_b2w(trig_of(flt[1]), 0.0f, veh[1].win_hook_Y, veh[1].win_hook_Z, &e1[0], &e1[1], &e1[2]);
        e0[0] = (float)(e0[0] + f.dob_x);
        e0[1] = (float)(e0[1] + f.dob_y);
        e0[2] = (float)(e0[2] + f.dob_z);
        e1[0] = (float)(e1[0] + flt[1].dob_x);
        e1[1] = (float)(e1[1] + flt[1].dob_y);
        e1[2] = (float)(e1[2] + flt[1].dob_z);
        if (winching)
            for (int i = 0; i < 3; i++) e1[i] = set.winxyz[i];
    }

    // Slung load: the load moves on its own velocity, kept by the build-up.
    if (v.jett_is_slung && f.m_jettison > 0.01f) {
        const trig_struct t = FM_trig_cached(f);
        float* e0 = env.jet_line[0];
        FM_b2w(t, v.jett_xyz[0], v.jett_xyz[1], v.jett_xyz[2], &e0[0], &e0[1], &e0[2]);
        e0[0] = (float)(e0[0] + f.dob_x);
        e0[1] = (float)(e0[1] + f.dob_y);
        e0[2] = (float)(e0[2] + f.dob_z);
        for (int i = 0; i < 3; i++) env.jet_line[1][i] += env.jet_vel[i] * T;
    } else {
        env.jet_line[1][0] = (float)f.dob_x;
        env.jet_line[1][1] = (float)(f.dob_y - f.jett_len);
        env.jet_line[1][2] = (float)f.dob_z;
        env.jet_vel[0] = f.vx;
        env.jet_vel[1] = f.vy;
        env.jet_vel[2] = f.vz;
    }

    // Ground-proximity callouts: a flag lives until the next one-second tick.
    if (mnw.puff1 && (v.warn1_EQ || v.warn2_EQ) && set.warn_bb) {
        const float h = f.y_agl_mtr * con.mtrstoft;
        set.BB_pullup = set.BB_sinkrate = set.BB_gear = 0;
        if (h < 2500.0f && mnw.totl_time > next_time) {
            next_time = mnw.totl_time + 2.0f;
            const float vvi = f.vy * con.msctofpm;
            float crit_1 = -1.6f * h - 1000.0f, crit_2 = -2.2f * h - 1500.0f;
            if (v.warn2_EQ) {
                crit_1 = -4.0f * h - 1000.0f;
                crit_2 = -5.5f * h - 1500.0f;
            }
            if (vvi < crit_2) set.BB_pullup = 1;
            else if (vvi < crit_1) set.BB_sinkrate = 1;
            else if (f.gear_handle == 0 && h < 500.0f && f.vy < 0.0f && f.v_ind_kts < v.Vfe_kts) set.BB_gear = 1;
        }
    }
}
