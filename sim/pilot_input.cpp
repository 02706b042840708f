// The first half of the user's aircraft's frame under the full flight model: the
// pilot's controls into the control requests, or the computer flying it through the
// autopilot; then the yoke held to -1..1 and the autopilot step.
#include <cmath>

#include "flightmodel/autopilot.h"
#include "flightmodel/engine_controls.h"
#include "io/joystick.h"
#include "panel/gauges/electrics.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "sim/flight_start.h"
#include "sim/sim_services.h"
#include "world/world_lists.h"

// ---- computer pilot: kept between frames ----
static float thro_01 = 1.0f;      // common throttle ratio
static float time_hdg_change;     // totl_time of the next random heading
static float time_alt_change;     // and altitude

static int engines() { return intlim(veh[0].num_engines, 0, VEH_ENGINES); }
static int thrustpoints() { return intlim(veh[0].num_thrustpoints, 0, VEH_ENGINES); }

static float thro_limit(int e)
{
    return flt[0].CONT_prop_mode[e] == 3 ? veh[0].throt_max_REV : veh[0].throt_max_FWD;
}

static float prop_rsc(float r)
{
    const float lo = veh[0].RSC_mingreen_PROP, hi = veh[0].RSC_redline_PROP;
    return lo + r * (hi - lo);
}

static int raw_axis_has_role(int role)
{
    for (int i = 0; i < MNW_AXES; i++)
        if (mnw.joy_AXIS_use[i] == role) return 1;
    return 0;
}

// The autothrottle flies the throttles while it is engaged and has its power.
static int autothrottle_owns_throttle()
{
    const flt_struct& f = flt[0];
    return tot_volt_avail() > 0.1f && inverter_working(f, veh[0]) && f.fail_stat[47] != FLT_FAILED &&
           nav.mode_fdir > 0 && nav.mode_thro == 10;
}

static void pilot_input()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int own_ptch = !net.getting_ptch && !net.getting_rawjoy;
    const int own_roll = !net.getting_roll && !net.getting_rawjoy;
    const int own_hdng = !net.getting_hdng && !net.getting_rawjoy;

    float thro_in = 0.0f, coll_01 = 0.0f, sbrk_01 = 0.0f;
    float axis[JOY_ROLES] = {};
    int assigned[JOY_ROLES] = {};
    JOY_get(axis, assigned, 1);
    if (autothrottle_owns_throttle()) assigned[4] = 0;

    for (int c = 1; c < JOY_ROLES; c++) {
        if (!assigned[c]) continue;
        const float a = axis[c];
        switch (c) {
        case 1: if (own_ptch) mnw.YK_ptch = a; break;
        case 2: if (own_roll) mnw.YK_roll = a; break;
        case 3: if (own_hdng) mnw.YK_hdng = a; break;
        case 4: thro_in = a; break;
        case 5: coll_01 = a; break;
        case 6: f.l_brake_add = a; break;
        case 7: f.r_brake_add = a; break;
        case 8:
            for (int k = 0; k < thrustpoints(); k++)
                if (v.prop_type[k] == v.prop_type[0]) f.CONT_prop_rsc[k] = prop_rsc(a);
            break;
        case 9: for (int e = 0; e < engines(); e++) f.CONT_mixt[e] = a; break;
        case 10: for (int e = 0; e < engines(); e++) f.CONT_heat[e] = a; break;
        case 11: f.vect_rqst = a; break;
        case 12: f.swdi_rqst = a; break;
        case 13: sbrk_01 = a; break;
        case 14: f.disp_rat = a; break;
        case 15: case 16: case 17: case 18: f.CONT_thro_ref[c - 15] = a * thro_limit(c - 15); break;
        case 19: case 20: case 21: case 22: {
            const float lo = v.RSC_mingreen_PROP, hi = v.RSC_redline_PROP;
            f.CONT_prop_rsc[c - 19] = fltlim(prop_rsc(a), fminf(lo, hi), fmaxf(lo, hi));
            break;
        }
        case 23: case 24: case 25: case 26: f.CONT_mixt[c - 23] = a; break;
        default: break;
        }
    }

    const int ce = intlim(v.collective_en, 0, VEH_ENGINES - 1);
    const int wants_coll_axis_from_throttle = v.has_collective && v.min_pitch[ce] < v.max_pitch[ce] && !raw_axis_has_role(5);
    if (wants_coll_axis_from_throttle) {
        coll_01 = thro_in;
        assigned[5] = assigned[4];
        assigned[4] = 0;
    }
    const int wants_sbrk_axis_from_throttle =
        (v.num_engines == 0 || (v.engn_type[0] == 6 && v.m_fuel_tot < 0.01f && v.sbrkEQ)) && !raw_axis_has_role(13);
    if (wants_sbrk_axis_from_throttle) {
        sbrk_01 = thro_in;
        assigned[13] = assigned[4];
        assigned[4] = 0;
    }
    if (assigned[13]) f.sbrk_rqst = 1.0f - sbrk_01;
    if (assigned[4])
        for (int e = 0; e < engines(); e++)
            if (!(eng_has_fadec(0, e) && fadec_is_running(0, e))) set_thro(e, thro_in * thro_limit(e));
    if (assigned[5])
        for (int k = 0; k < thrustpoints(); k++)
            if (v.prop_type[k] == 3) set_ptch(k, v.max_pitch[k] + coll_01 * (v.min_pitch[k] - v.max_pitch[k]));
}

static float rand_ratio() { return (float)RAND_next() / (float)SV_RAND_MAX; }

// The heading of the traffic airport's first runway, or the present one when the
// airport or runway is not in the lists.
static float takeoff_heading_mag()
{
    const int a = msc.ai_apt_wrl_use;
    if (a < 0 || a >= (int)vec_apt.size() || vec_apt[a].rwy.empty()) return flt[0].psi_act_mag;
    return env.mag_var + vec_apt[a].rwy[0].psi_true;
}

// The computer pilot's runway restart, with its reason in the log: a restart that
// nobody asked for must say why.
static void restart(const char* why, int slot)
{
    xer << "computer pilot: " << why;
    if (slot >= 0) xer << " (failure slot " << slot << ")";
    xer << " at " << (int)lroundf(flt[0].h_ind_ft) << " ft, " << (int)lroundf(flt[0].y_agl_mtr * con.mtrstoft)
        << " ft above the ground; the flight restarts on the runway\n";
    xer.flush();
    init_flt_0(608, 601);
}

static void computer_pilot()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float now = mnw.totl_time;
    const float ground_ft = f.terrain_y_cg * con.mtrstoft;

    if (f.y_agl_mtr < 10.0f) {
        nav.mode_thro = 9;
        nav.mode_hdng = 11;
        nav.mode_alt_ = 9;
        nav.hdg_hold_mag = takeoff_heading_mag();
        nav.vvi_hold_fpm = f.Vh_fpm;
        nav.alt_hold_ft_use = ground_ft + 1000.0f;
        time_hdg_change = time_alt_change = now + 10.0f;
        // The nose stays down until the wing can fly: raised from the start of the roll,
        // the tail drags and the aircraft staggers off below its stall speed.
        mnw.YK_ptch = con.ktstomsc * f.AV_sig_kts >= 1.2f * v.est_Vs_msc ? 0.2f : 0.0f;
        // Wrapped, so a runway across north is steered the short way round.
        const float d = fltwrap(nav.hdg_hold_mag - f.psi_act_mag, -180.0f, 180.0f);
        mnw.YK_hdng = (d - 0.1f * f.R) * 0.5f;
        f.elev_trim = 0.0f;
        f.parkbrake = 0.0f;
        f.flap_rqst = 0.33f;
        f.gear_handle = 1;
        thro_01 = 1.0f;
        if (f.V_msc < 1.0f && fabsf(f.phi) > 135.0f) {
            restart("the aircraft lies on its back", -1);
            return;
        }
    } else {
        nav.mode_hdng = 11;
        nav.mode_alt_ = 15;
        nav.mode_thro = 9;
        if (now > time_hdg_change) {
            nav.hdg_hold_mag = rand_ratio() * 360.0f;
            time_hdg_change = now + 30.0f + rand_ratio() * 90.0f;
        }
        if (now > time_alt_change) {
            nav.alt_hold_ft_use = ground_ft + 2000.0f + rand_ratio() * 3000.0f;
            time_alt_change = now + 30.0f + rand_ratio() * 90.0f;
        }
        nav.alt_hold_ft_use = fmaxf(nav.alt_hold_ft_use, ground_ft + 3000.0f);
        if (f.AV_sig_kts > v.Vno_kts) thro_01 *= 1.0f - 0.1f * mnw.prd_FM;
        if (f.AV_sig_kts < v.Vno_kts) thro_01 *= 1.0f + 0.1f * mnw.prd_FM;
        thro_01 = fltlim(thro_01, 0.0f, 1.0f);

        nav.vvi_hold_fpm = 0.25f * con.ktstomsc * f.V_msc * con.msctofpm;
        // From the lift-off on: just off the ground the speed is lowest.
        const int climbing = f.h_ind_ft < nav.alt_hold_ft_use && thro_01 > 0.99f;
        if (climbing && con.ktstomsc * f.AV_sig_kts < 2.0f * v.est_Vs_msc) {
            const float vs_kts = con.msctokts * v.est_Vs_msc;
            const float scale = vs_kts > 0.0f ? fltlim((f.AV_sig_kts - vs_kts) / vs_kts, 0.0f, 1.0f) : 0.5f;
            nav.vvi_hold_fpm *= scale;   // the climb fades out toward the stall
        }
        // A turn raises the stall speed: the bank is held shallow while the speed is low,
        // a standard-rate 30 deg only from 1.6 times the stall speed.
        const float vs_rat = v.est_Vs_msc > 0.0f ? con.ktstomsc * f.AV_sig_kts / v.est_Vs_msc : 2.0f;
        nav.hdg_roll_mode = intlim((int)((vs_rat - 1.0f) * 10.0f), 1, 6);
        mnw.YK_ptch *= 1.0f - 0.1f * mnw.prd_FM;
        mnw.YK_hdng = -0.05f * f.beta - 0.05f * f.R;   // yaw damping
        f.flap_rqst = 0.0f;
        f.gear_handle = 0;
    }

    for (int e = 0; e < engines(); e++) set_thro(e, thro_01 * v.throt_max_FWD);

    for (int i = 0; i < FLT_FAIL_SLOTS; i++)
        if (f.fail_stat[i] == FLT_FAILED) {
            restart("a failure", i);   // the restart clears the failures
            return;
        }

    if (v.num_engines > 0 && f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] < 0.01f) {
        const int tanks = intlim(v.num_tanks, 0, 3);
        for (int k = 0; k < tanks; k++)
            f.m_fuel[k] = v.m_fuel_tot * fltlim(0.5f / tanks, 0.0f, v.tank_rat[k]);
        restart("out of fuel", -1);
    }
}

void update_with_fullsim1(int p)
{
    if (p != 0) {
        __MACIBM_alert(0, "I cannot do an update_with_fullsim1 with p!=0!", "", "", "", ALERT_FATAL, "integ_acf", 386);
        return;
    }
    if (msc.ai_flys) computer_pilot();
    else pilot_input();

    mnw.YK_ptch = fltlim(mnw.YK_ptch, -1.0f, 1.0f);
    mnw.YK_roll = fltlim(mnw.YK_roll, -1.0f, 1.0f);
    mnw.YK_hdng = fltlim(mnw.YK_hdng, -1.0f, 1.0f);
    update_autopilot(p);
}
