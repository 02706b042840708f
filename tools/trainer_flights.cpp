// The trainer's first flight flown as a pilot flies it: the pilots' loops, the day, and
// the figures each flight gives.
#include "tools/trainer_flights.h"

#include <cmath>
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/force_phases.h"
#include "flightmodel/physics_step.h"
#include "io/joy_commands.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/world_in_flight.h"

static TR_air_struct day;
static float t_now, last_tick;

void TR_set_air(const TR_air_struct& a) { day = a; }

static void air_at(double y)
{
    float T, P, rho, a;
    find_local_air(0, (float)y, &T, &P, &rho, &a);
    T += day.dT_cel;
    rho *= (T - day.dT_cel + 273.15f) / (T + 273.15f);   // the same pressure, warmer air
    con.lcl_T_cel = T;
    con.lcl_T_cel_total = (T + 273.15f) * (1.0f + 0.2f * flt[0].Mach * flt[0].Mach) - 273.15f;
    con.lcl_P_pas = P;
    con.lcl_r_met = rho;
    con.lcl_sig = rho / con.sl_r_met;
    con.lcl_a = 20.05f * sqrtf(T + 273.15f);
    const double r = con.planet_rad + y;
    con.lcl_g = (float)(con.planet_mu / (r * r));
    // the wind blows from its heading: the air moves the other way
    const float w = day.wind_kts * con.ktstomsc, d = day.wind_from_deg * con.degtorad;
    atm.wind_X_msc = -w * sinf(d);
    atm.wind_Y_msc = 0.0f;
    atm.wind_Z_msc = w * cosf(d);
}

void TR_frame()
{
    flt_struct& f = flt[0];
    air_at(f.dob_y);
    mnw.puff1 = t_now - last_tick >= 1.0f;
    if (mnw.puff1) last_tick = t_now;
    mnw.prd_FM = 0.02f;
    update_autopilot(0);
    update_def_angles(0);
    update_with_fullsim2(0);
    f.dob_ele = f.dob_y;
    if (mnw.puff1) update_world_in_flight();
    t_now += 0.02f;
    mnw.totl_time += 0.02f;
}

// ---- the moments behind the pedal ----

static flt_struct held;

// the yaw and roll moments one phase adds on the state now, the state then put back
template <class F> static void phase_moments(F phase, float* N, float* L)
{
    flt_struct& f = flt[0];
    held = f;
    f.L = f.M = f.N = 0.0f;
    phase();
    *N = f.N;
    *L = f.L;
    f = held;
}

static void roll_moments(TR_moments_struct& r)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float L = 0.0f;
    phase_moments([] { update_prop_forces(); }, &r.N_prop, &r.L_prop);
    const float dir = v.prop_dir[0];
    r.L_torque = -f.POINT_driv_TRQ[0] * dir;
    const float H = v.mi_prop_rpm[0] * f.POINT_tac_rad[0];
    r.N_gyro = -f.Rrad * H + f.Qrad * H * dir;
    phase_moments([&] { update_wing_forces(f.alpha, f.beta); }, &r.N_wing, &L);
    flt_struct& w = flt[0];
    float N_still = 0.0f;
    phase_moments([&] {
        w.POINT_side_wash[0] = 0.0f;
        update_wing_forces(w.alpha, w.beta);
    }, &N_still, &L);
    r.N_swirl = r.N_wing - N_still;
    // the rudders off, then at full right pedal (as the control mixing sets an unreversed one)
    float rudd[VEH_PARTS];
    for (int i = 0; i < VEH_PARTS; i++) rudd[i] = w.rudd_def[i];
    const auto rudders = [&](float pedal) {
        for (int i = 8; i <= 27; i++)
            if (v.rudd[i][0]) w.rudd_def[i] = (v.dihednow[i] < 0.0f ? 1.0f : -1.0f) * pedal * v.rudd_lr * v.lat_sign[i];
    };
    phase_moments([&] {
        rudders(0.0f);
        update_wing_forces(w.alpha, w.beta);
    }, &N_still, &L);
    r.N_rudder = r.N_wing - N_still;
    phase_moments([&] {
        rudders(1.0f);
        update_wing_forces(w.alpha, w.beta);
    }, &r.N_rudder_full, &L);
    r.N_rudder_full -= N_still;
    for (int i = 0; i < VEH_PARTS; i++) w.rudd_def[i] = rudd[i];
    phase_moments([] { update_body_forces(); }, &r.N_body, &L);
    phase_moments([] { update_gear_forces(); }, &r.N_gear, &r.L_gear);
    r.N_total = f.N;
    r.rpm = f.POINT_tac_rad[0] * con.rsctorpm;
    r.nose_load = f.tire_vrt_frc_veh[intlim(v.steer_gear, 0, VEH_PARTS - 1)];
    r.beta = f.beta;
}

TR_roll_struct TR_take_off_roll()
{
    flt_struct& f = flt[0];
    TR_roll_struct r = {};
    const int ped = mnw.eq_ped_nobrk;
    mnw.eq_ped_nobrk = 1;   // pedals: the nose wheel steers with the rudder
    JOY_press_one(25);       // the checklist's trim for take-off, as its button sets it
    // from idle on the brakes, the controls let go, whatever flew before
    for (float& t : f.CONT_thro_ref) t = 0.0f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    f.parkbrake = 1.0f;
    for (int n = 0; n < 150; n++) TR_frame();
    f.parkbrake = 0.0f;
    for (float& t : f.CONT_thro_ref) t = 1.0f;
    const float psi0 = f.psi;
    const int nose = intlim(veh[0].steer_gear, 0, VEH_PARTS - 1);
    double x0 = f.dob_x;
    float sum = 0.0f;
    int n_sum = 0;
    bool probed = false;
    for (int n = 0; n < 60 * 50 && f.v_ind_kts < 55.0f; n++) {
        // the pedals on the heading, with a little of the offset from the centre line
        const float dpsi = fltwrap(psi0 - f.psi, -180.0f, 180.0f) - fltlim(1.0f * (float)(f.dob_x - x0), -5.0f, 5.0f);
        mnw.YK_hdng = fltlim(0.3f * dpsi - 0.1f * f.R, -1.0f, 1.0f);
        mnw.YK_roll = 0.0f;
        if (fabsf(mnw.YK_hdng) > fabsf(r.pedal_peak) && f.v_ind_kts > 3.0f) r.pedal_peak = mnw.YK_hdng;
        if (f.v_ind_kts >= 10.0f && f.v_ind_kts <= 25.0f) sum += mnw.YK_hdng, n_sum++;
        r.heading_dev = fmaxf(r.heading_dev, fabsf(fltwrap(f.psi - psi0, -180.0f, 180.0f)));
        r.x_dev = fmaxf(r.x_dev, fabsf((float)(f.dob_x - x0)));
        if (!probed && f.V_msc >= 20.0f * con.ktstomsc) roll_moments(r.at_20), probed = true;
        if (r.kias_nose_off == 0.0f && f.v_ind_kts > 3.0f && !(f.tire_vrt_frc_veh[nose] > 0.0f)) r.kias_nose_off = f.v_ind_kts;
        TR_frame();
    }
    r.pedal_rot = mnw.YK_hdng;
    roll_moments(r.at_rot);
    r.pedal_10_25 = n_sum ? sum / n_sum : 0.0f;
    mnw.eq_ped_nobrk = ped;
    return r;
}

TR_run_up_struct TR_run_up(float yoke)
{
    flt_struct& f = flt[0];
    f.parkbrake = 1.0f;
    for (int n = 0; n < 150; n++) TR_frame();
    for (float& t : f.CONT_thro_ref) t = 1.0f;
    for (int n = 0; n < 250; n++) {
        mnw.YK_ptch = yoke;
        TR_frame();
    }
    const TR_run_up_struct r = {f.tire_vrt_frc_veh[intlim(veh[0].steer_gear, 0, VEH_PARTS - 1)], f.the, f.POINT_DVinc[0]};
    for (float& t : f.CONT_thro_ref) t = 0.0f;
    mnw.YK_ptch = 0.0f;
    return r;
}

// ---- in flight ----

static float p_int, r_int, the_des;   // the pilot's loops

void TR_place_in_flight(double h, float kias)
{
    flt_struct& f = flt[0];
    air_at(h);
    const float tas = kias * con.ktstomsc / sqrtf(fmaxf(con.lcl_sig, 0.05f));
    f.dob_y = f.dob_ele = h;
    f.psi = f.phi = 0.0f;
    f.the = 2.0f;
    init_quaternion(f.psi, f.the, f.phi, f.q);
    f.vx = f.vy = 0.0f;
    f.vz = -tas;
    f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
    f.ENGN_tacrad[0] = f.POINT_tac_rad[0] = veh[0].RSC_redline_ENGN * 0.9f;
    f.elev_trim = f.ailn_trim = f.rudd_trim = 0.0f;
    for (float& c : f.ENGN_crbice) c = 0.0f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    p_int = r_int = 0.0f;
    the_des = f.the;
}

// the pilot's loops: the attitude on the elevator, the wings level on the ailerons
static void pitch_to(float want)
{
    const flt_struct& f = flt[0];
    const float de = want - f.the;
    p_int = fltlim(p_int + 0.02f * de * 0.02f, -1.0f, 1.0f);
    mnw.YK_ptch = fltlim(p_int + 0.05f * de - 0.02f * f.Q, -1.0f, 1.0f);
}
static void wings_level()
{
    const flt_struct& f = flt[0];
    r_int = fltlim(r_int - 0.005f * f.phi * 0.02f, -1.0f, 1.0f);
    mnw.YK_roll = fltlim(r_int - 0.03f * f.phi - 0.01f * f.P, -1.0f, 1.0f);
}

// Level at h on rpm: the elevator flies the path, the throttle the rpm, the ailerons
// the wings level; the controls averaged over the last 20 s stay set.
static void trim_level_rpm(double h, float rpm)
{
    flt_struct& f = flt[0];
    p_int = r_int = 0.0f;
    float t_int = 0.6f;
    double sp = 0.0, sr = 0.0, st = 0.0;
    int n = 0;
    for (int k = 0; k < 100 * 50; k++) {
        pitch_to(fltlim(0.03f * (float)(h - f.dob_y) - 0.5f * f.vy, -6.0f, 6.0f) + f.alpha);
        wings_level();
        mnw.YK_hdng = 0.0f;
        const float dr = (rpm - f.POINT_tac_rad[0] * con.rsctorpm) / 1000.0f;
        t_int = fltlim(t_int + 0.05f * dr * 0.02f, 0.0f, 1.0f);
        for (float& t : f.CONT_thro_ref) t = fltlim(t_int + 0.5f * dr, 0.0f, 1.0f);
        if (k >= 80 * 50) sp += mnw.YK_ptch, sr += mnw.YK_roll, st += f.CONT_thro_ref[0], n++;
        TR_frame();
    }
    mnw.YK_ptch = (float)(sp / n);
    mnw.YK_roll = (float)(sr / n);
    for (float& t : f.CONT_thro_ref) t = (float)(st / n);
}

TR_cruise_struct TR_cruise_hands_off()
{
    flt_struct& f = flt[0];
    TR_cruise_struct c = {};
    const double h = 3000.0 * con.fttomtrs;
    TR_place_in_flight(h, 100.0f);
    trim_level_rpm(h, 2400.0f);
    c.ail_trim = mnw.YK_roll;
    mnw.YK_roll = 0.0f;   // hands off: the ailerons as the rig leaves them
    c.kias = f.v_ind_kts;
    c.rpm = f.POINT_tac_rad[0] * con.rsctorpm;
    const float psi0 = f.psi;
    for (int n = 0; n < 60 * 50; n++) {
        TR_frame();
        c.bank_max = fmaxf(c.bank_max, fabsf(f.phi));
        c.beta_max = fmaxf(c.beta_max, fabsf(f.beta));
    }
    c.heading_drift = fltwrap(f.psi - psi0, -180.0f, 180.0f);
    return c;
}

void TR_hold_kias(float kias)
{
    const flt_struct& f = flt[0];
    the_des = fltlim(the_des + 0.5f * (f.v_ind_kts - kias) * 0.02f, -25.0f, 25.0f);
    pitch_to(the_des + 0.3f * (f.v_ind_kts - kias));
    wings_level();
}

TR_climb_struct TR_full_throttle_climb(double h, float kias, float settle, float seconds)
{
    flt_struct& f = flt[0];
    TR_climb_struct c = {};
    TR_place_in_flight(h, kias);
    for (float& t : f.CONT_thro_ref) t = 1.0f;
    for (int n = 0; n < (int)(settle * 50); n++) TR_hold_kias(kias), TR_frame();
    c.rpm = f.POINT_tac_rad[0] * con.rsctorpm;
    c.kias = f.v_ind_kts;
    const double h0 = f.dob_y;
    for (int n = 0; n < (int)(seconds * 50); n++) TR_hold_kias(kias), TR_frame();
    c.fpm = (float)(f.dob_y - h0) / seconds * 60.0f * con.mtrstoft;
    c.ice = f.ENGN_crbice[0];
    return c;
}

TR_ice_struct TR_carb_ice()
{
    flt_struct& f = flt[0];
    TR_ice_struct r = {};
    const double h = 6000.0 * con.fttomtrs;
    TR_place_in_flight(h, 100.0f);
    trim_level_rpm(h, 2400.0f);
    f.ENGN_crbice[0] = 0.0f;
    for (int n = 0; n < 600 * 50; n++) TR_frame();
    r.cruise = f.ENGN_crbice[0];
    for (float& t : f.CONT_thro_ref) t = 0.0f;
    the_des = f.the;
    float lo = 1e9f;
    for (int n = 0; n < 300 * 50; n++) {
        TR_hold_kias(70.0f);
        TR_frame();
        lo = fminf(lo, f.POINT_tac_rad[0] * con.rsctorpm);
    }
    r.descent = f.ENGN_crbice[0];
    r.rpm_descent = lo;
    for (float& c : f.CONT_heat) c = 1.0f;
    for (int n = 0; n < 30 * 50; n++) TR_hold_kias(70.0f), TR_frame();
    r.heated = f.ENGN_crbice[0];
    for (float& c : f.CONT_heat) c = 0.0f;
    return r;
}

static void engage_holds()
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    v.has_hdg_set = v.has_alt_set = 1;
    f.elev_trim = fltlim(mnw.YK_ptch, -v.min_trim_elev, v.max_trim_elev);
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    nav.hdg_hold_mag = f.psi_ind_mag[0];
    nav.alt_hold_ft_dial = f.h_ind_ft;
    nav.mode_fdir = 2;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
}

TR_hdg_struct TR_heading_hold(float turn)
{
    flt_struct& f = flt[0];
    TR_hdg_struct r = {};
    const double h = 3000.0 * con.fttomtrs;
    TR_place_in_flight(h, 100.0f);
    trim_level_rpm(h, 2400.0f);
    engage_holds();
    nav.hdg_hold_mag = fltwrap(nav.hdg_hold_mag + turn, 0.0f, 360.0f);
    const auto err = [] { return fabsf(fltwrap(flt[0].psi_ind_mag[0] - nav.hdg_hold_mag, -180.0f, 180.0f)); };
    for (int n = 0; n < 60 * 50; n++) TR_frame();
    r.err_60 = err();
    for (int n = 0; n < 60 * 50; n++) {
        TR_frame();
        r.err_max_60_120 = fmaxf(r.err_max_60_120, err());
    }
    r.bank_120 = f.phi;
    nav.mode_fdir = 0;
    nav.mode_hdng = nav.mode_alt_ = 9;
    return r;
}

TR_hdg_struct TR_heading_hold_climbing(float turn)
{
    flt_struct& f = flt[0];
    TR_hdg_struct r = {};
    TR_place_in_flight(1000.0 * con.fttomtrs, 75.0f);
    for (float& t : f.CONT_thro_ref) t = 1.0f;
    for (int n = 0; n < 30 * 50; n++) TR_hold_kias(75.0f), TR_frame();
    veh[0].has_hdg_set = 1;
    mnw.YK_roll = mnw.YK_hdng = 0.0f;
    nav.hdg_hold_mag = fltwrap(f.psi_ind_mag[0] + turn, 0.0f, 360.0f);
    nav.mode_fdir = 2;
    nav.mode_hdng = 11;
    const auto err = [] { return fabsf(fltwrap(flt[0].psi_ind_mag[0] - nav.hdg_hold_mag, -180.0f, 180.0f)); };
    const auto pilot = [] {
        TR_hold_kias(75.0f);
        mnw.YK_roll = 0.0f;
    };
    for (int n = 0; n < 60 * 50; n++) pilot(), TR_frame();
    r.err_60 = err();
    for (int n = 0; n < 60 * 50; n++) {
        pilot();
        TR_frame();
        r.err_max_60_120 = fmaxf(r.err_max_60_120, err());
    }
    r.bank_120 = f.phi;
    nav.mode_fdir = 0;
    nav.mode_hdng = 9;
    return r;
}

// ---- the ILS and a coupled approach ----

void TR_ils_struct::place(float crs, double dist, double right, double runway_m)
{
    const flt_struct& f = flt[0];
    const double s = sin(crs * con.degtorad), c = cos(crs * con.degtorad);
    course = crs;
    slope = 3.0f;
    x_gs = f.dob_x + s * dist + c * right;    // along: (sin, -cos) in x east, z south
    z_gs = f.dob_z - c * dist + s * right;    // right: (cos, sin)
    x_loc = x_gs + s * runway_m;
    z_loc = z_gs - c * runway_m;
    h_gs = 0.0;
    nav.HSIsel = 0;
    nav.loc_is_back = 0;
    nav.course_true[0] = course;
    nav.slope[0] = slope;
    nav.hdef_dot[0] = nav.vdef_dot[0] = 0.0f;
}
void TR_ils_struct::receive() const
{
    const flt_struct& f = flt[0];
    const float brg = atan2f((float)(x_loc - f.dob_x), (float)(f.dob_z - z_loc)) * con.radtodeg;
    const float hdefdeg = fltwrap(brg - course, -180.0f, 180.0f);
    const double d_gs = hypot(x_gs - f.dob_x, z_gs - f.dob_z);
    const float vdefdeg = (float)(atan2(f.dob_ele - h_gs, d_gs) * con.radtodeg) - slope;
    const float h = fltlim(hdefdeg / 3.0f * 2.5f, -2.5f, 2.5f), v = fltlim(vdefdeg / 0.7f * 2.5f, -2.5f, 2.5f);
    nav.hdef_dot[0] = h * mnw.prd_FM + nav.hdef_dot[0] * (1.0f - mnw.prd_FM);
    nav.vdef_dot[0] = v * mnw.prd_FM + nav.vdef_dot[0] * (1.0f - mnw.prd_FM);
}
void TR_ils_struct::settle() const
{
    for (int k = 0; k < (int)lroundf(10.0f / mnw.prd_FM); k++) receive();
}
double TR_ils_struct::cross_track() const
{
    const flt_struct& f = flt[0];
    const double s = sin(course * con.degtorad), c = cos(course * con.degtorad);
    return (f.dob_x - x_gs) * c + (f.dob_z - z_gs) * s;
}
double TR_ils_struct::above_path() const
{
    const flt_struct& f = flt[0];
    return f.dob_y - h_gs - hypot(x_gs - f.dob_x, z_gs - f.dob_z) * tan(slope * con.degtorad);
}

TR_approach_struct TR_coupled_approach(float crosswind_kts)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    TR_approach_struct r = {};
    const double h = 2000.0 * con.fttomtrs;
    TR_place_in_flight(h, 90.0f);
    trim_level_rpm(h, 2250.0f);
    engage_holds();
    v.has_asi_set = 1;
    nav.asi_hold_kts_mac = f.v_ind_kts;
    nav.mode_thro = 10;
    TR_ils_struct ils;
    const float course = fltwrap(f.psi - 30.0f, 0.0f, 360.0f);
    ils.place(course, 16000.0, 1500.0, 1500.0);
    ils.settle();
    TR_air_struct a = day;
    a.wind_from_deg = course + (crosswind_kts < 0.0f ? -90.0f : 90.0f);
    a.wind_kts = fabsf(crosswind_kts);
    TR_set_air(a);
    for (float& c : f.CONT_heat) c = 1.0f;   // the approach checks: carburettor heat on
    nav.mode_hnav = 18;
    nav.mode_vnav = 20;
    float t_capture = -1.0f, t = 0.0f;
    for (int n = 0; n < 900 * 50; n++, t += 0.02f) {
        ils.receive();
        TR_frame();
        if (t_capture < 0.0f && nav.mode_hnav == 19) t_capture = t;
        if (t_capture >= 0.0f && t > t_capture + 120.0f) {
            r.loc_max = fmaxf(r.loc_max, fabsf(nav.hdef_dot[0]));
            if (nav.mode_vnav == 21) r.gs_max = fmaxf(r.gs_max, fabsf(nav.vdef_dot[0]));
        }
        if (f.dob_y - ils.h_gs < 200.0 * con.fttomtrs) {
            r.reached_200 = true;
            break;
        }
    }
    r.captured = t_capture >= 0.0f && nav.mode_vnav == 21;
    for (float& c : f.CONT_heat) c = 0.0f;
    r.loc_at_200 = nav.hdef_dot[0];
    r.gs_at_200 = nav.vdef_dot[0];
    nav.mode_fdir = 0;
    nav.mode_hdng = nav.mode_alt_ = nav.mode_thro = nav.mode_hnav = nav.mode_vnav = 9;
    return r;
}

TR_idle_struct TR_idle_on_the_brakes()
{
    flt_struct& f = flt[0];
    TR_idle_struct r = {1e9f, 0.0f, 1e9f, 0.0f};
    f.parkbrake = 1.0f;
    for (float& t : f.CONT_thro_ref) t = 0.0f;
    for (int n = 0; n < 60 * 50; n++) TR_frame();
    for (int n = 0; n < 30 * 50; n++) {
        TR_frame();
        const float rpm = f.ENGN_tacrad[0] * con.rsctorpm;
        r.rpm_lo = fminf(r.rpm_lo, rpm), r.rpm_hi = fmaxf(r.rpm_hi, rpm);
        r.oil_lo = fminf(r.oil_lo, f.ENGN_oil_press[0]), r.oil_hi = fmaxf(r.oil_hi, f.ENGN_oil_press[0]);
    }
    return r;
}

TR_stall_struct TR_held_stall(float pull, float flaps)
{
    flt_struct& f = flt[0];
    TR_stall_struct r = {0.0f, 0.0f, 1e9f, 0.0f};
    const double h = 5000.0 * con.fttomtrs;
    TR_place_in_flight(h, 62.0f);
    for (float& t : f.CONT_thro_ref) t = 0.0f;
    f.flap_rqst = flaps;
    for (int n = 0; n < 40 * 50; n++) TR_hold_kias(62.0f), TR_frame();
    f.elev_trim = fltlim(mnw.YK_ptch, -veh[0].min_trim_elev, veh[0].max_trim_elev);   // trimmed: the yoke at rest
    const float yoke0 = mnw.YK_ptch - f.elev_trim;
    float ped_int = 0.0f;
    const auto ball = [&] {
        ped_int = fltlim(ped_int + 0.15f * f.slip_ind_deg * 0.02f, -1.0f, 1.0f);
        mnw.YK_hdng = -fltlim(ped_int + 0.1f * f.slip_ind_deg, -1.0f, 1.0f);
    };
    const int n_pull = (int)(pull * 50);
    for (int n = 0; n < n_pull; n++) {
        mnw.YK_ptch = yoke0 + (1.0f - yoke0) * (float)(n + 1) / (float)n_pull;
        wings_level();
        ball();
        TR_frame();
    }
    for (int n = 0; n < 10 * 50; n++) {
        mnw.YK_ptch = 1.0f;
        mnw.YK_roll = 0.0f;
        ball();
        TR_frame();
        r.bank_max = fmaxf(r.bank_max, fabsf(f.phi));
        r.roll_rate_max = fmaxf(r.roll_rate_max, fabsf(f.P));
        r.kias_min = fminf(r.kias_min, f.v_ind_kts);
        r.alpha_max = fmaxf(r.alpha_max, f.alpha);
    }
    mnw.YK_hdng = mnw.YK_ptch = 0.0f;
    f.flap_rqst = 0.0f;
    return r;
}
