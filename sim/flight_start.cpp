// The flight start of the user's aircraft: every start, restart and reposition passes
// through init_flt_0, which places the aircraft, sets its systems and derives the rest.
#include "sim/flight_start.h"

#include <cmath>
#include <cstring>
#include "flightmodel/def_angles.h"
#include "flightmodel/engine_controls.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/flight_reset.h"
#include "flightmodel/ground_query.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "panel/glass/glass_hsi.h"
#include "scene/weapons.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "render/view.h"
#include "sim/approach_trim.h"
#include "sim/sim_services.h"
#include "sim/snapshot.h"
#include "sim/special_starts.h"
#include "world/region.h"
#include "world/world_lists.h"

// The cell the common finish's terrain query will report for the placed position.
static bool start_on_water(const flt_struct& f)
{
    float vx, vy, vz;
    int i = 0, j = 0;
    find_local_y((float)f.dob_x, (float)f.dob_z, &vx, &vy, &vz, &i, &j, 0);
    return poly_is_wet(i, j) != 0;
}

void init_systems_at_start(int start_type, int start_location)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int R = set.start_running || f.V_msc > 1.0f;
    const bool moving = f.V_msc > 1.0f;
    f.parkbrake = ((!start_on_water(f) && f.V_msc < 1.0f) || start_type == 4204 ||
                   (start_type == 608 && start_location != 602 && start_location != 603))
                      ? 1.0f : 0.0f;
    const bool approach = start_location == 602 || start_location == 603;
    // Every engine slot, fitted or not, so a later aircraft change finds them consistent.
    for (int e = 0; e < VEH_ENGINES; e++) {
        set.igniter[e] = 1;
        set.idle_speed[e] = 1;
        set.fadec_on[e] = eng_has_fadec(0, e);
        set.generator[e] = !(R == 0 && set.generator_EQ);
        set.inverter[e] = !(R == 0 && set.inverter_EQ);
        set.fuel_pump[e] = !(R == 0 && set.fuelpump_EQ);
        set.battery = !(R == 0 && set.battery_EQ);
        set.avionics = !(R == 0 && set.avionics_EQ);
        const int clutch = !(R == 0 && v.prop_clutch_EQ[e] && v.has_clutchswitch);
        set.clutch_rat[e] = clutch ? 1.0f : 0.0f;
        set.clutch_trq_engag = clutch;   // one switch: the last engine slot's decides
        f.CONT_thro_ref[e] = f.CONT_thro_use[e] = moving ? 0.75f : 0.0f;
        f.CONT_prop_rsc[e] = v.RSC_redline_PROP;
        f.CONT_mixt[e] = (R == 0 && v.has_mixture) ? 0.0f : 1.0f;
        f.CONT_ignition[e] = R ? 3 : 0;
        f.ENGN_burning_fuel[e] = R;
        f.ENGN_burning_rat[e] = R ? 1.0f : 0.0f;
        f.CONT_prop_mode[e] = 1;
        f.ENGN_oil_quan[e] = 1.0f;
        f.ENGN_oil_temp[e] = R ? 0.5f : 0.0f;
        f.ENGN_bat_volt[e] = 1.0f;
        f.ENGN_sigma[e] = 1.0f;
        f.ENGN_oil_lube_rat[e] = 1.0f;
        f.ENGN_oil_press[e] = 0.5f;
        const float t = f.CONT_thro_ref[e];
        f.ENGN_N1_[e] = f.ENGN_N2_[e] = (50.0f * t + 50.0f) * R;
        const float ie = v.RSC_idlespeed_ENGN, re = v.RSC_redline_ENGN;
        const float ip = v.RSC_idlespeed_PROP, rp = v.RSC_redline_PROP;
        f.ENGN_tacrad[e] = R * fltlim(ie + sqrtf(t) * (re - ie), fltmin2(ie, re), fltmax2(ie, re));
        f.POINT_tac_rad[e] = R * fltlim(ip + sqrtf(t) * (rp - ip), fltmin2(ip, rp), fltmax2(ip, rp));
        f.POINT_pitch_deg_ref[e] =
            f.parkbrake == 0.0f ? (v.min_pitch[e] + v.max_pitch[e]) * 0.5f : v.min_pitch[e];
        if (R) {
            if (v.props_linked) {
                f.ENGN_tacrad[e] = v.RSC_redline_ENGN;
                if (v.prop_gear_rat[e] != 0.0f)
                    f.POINT_tac_rad[e] = v.RSC_redline_PROP * v.prop_gear_rat[0] / v.prop_gear_rat[e];
            }
            if (v.has_prerotate && (v.prop_type[e] == 3 || v.prop_type[e] == 7)) f.POINT_tac_rad[e] = 0.0f;
            if (v.prop_type[e] == 6) f.POINT_tac_rad[e] = 0.0f;
        }
    }
    if ((start_type >= 4800 && start_type <= 4804) || approach) f.flap_rat = f.flap_rqst = 0.5f;
    f.jett_len = 40.0f * con.fttomtrs;
    f.jato_left = v.jato_dur;
    f.disp_rat = 0.5f;
    f.nav_lite = f.str_lite = R && v.has_navlites;
    f.bea_lite = R && (v.has_fuserb1 || v.has_fuserb2);
    f.tax_lite = R && v.has_taxilite;
    f.lan_lite = R && (v.has_lanlite1 || v.has_lanlite2);
    f.gyro_spin[0] = f.gyro_spin[1] = R ? 1.0f : 0.0f;
    f.gear_handle = v.gear_retract ? (f.parkbrake > 0.5f) : 1;
    if (v.vect_EQ) f.vect_rqst = f.vect_rat = f.parkbrake > 0.5f ? 0.75f : 0.0f;

    set.ecam_warning = 0;
    set.auto_brake_lvl = 1;
    set.feather_mode = 1;
    set.yaw_damper_on = set.HUD_on = R;
    set.art_stab_on = 1;
    set.jato_on = set.arrest_gear = set.chute_on = set.prop_sync_on = 0;
    set.pre_rotating = set.pre_rotate_level = 0;
    for (int32_t* ice : {&set.ice_all, &set.ice_pitot_heat, &set.ice_auto_ignite, &set.ice_inert_sep,
                         &set.ice_inlet_heat, &set.ice_prop_heat, &set.ice_surf_heat, &set.ice_surf_boot,
                         &set.ice_window_heat})
        *ice = 0;
    set.fuel_tank_sel = 4;
    set.fuel_tank_xfr = 0;
    set.puffers_on = 1;
    set.dumping_fuel = 0;
    set.cabin_vvi_set_fpm = 500;
    set.ah_bar = 0;
    set.HSI_is_arc = 1;
    set.gun_armed = set.roc_armed = set.mis_armed = set.bom_armed = 0;
    set.master_warning_working = set.master_caution_working = set.master_accept__working = 1;
    set.tran_mode = R ? 3 : 0;

    nav.mode_fdir = 2;
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;   // every mode off
    nav.loc_is_back = 0;
    nav.asi_hold_kts_mac = nav.vvi_hold_fpm = nav.alt_hold_ft_dial = nav.alt_hold_ft_use = 0;
    nav.hdg_roll_mode = 6;
    nav.DME_01 = 0;
    nav.DME_mode = 2;
    nav.EFIS_1_sel = nav.EFIS_2_sel = 2;
}

// The glide path of the approach starts: steeper for an aircraft without engines.
static float approach_path_deg() { return veh[0].num_engines == 0 ? 6.0f : 3.0f; }

// Normal start 608 at the selected airport; false when there is nothing to start on.
static bool place_at_airport(int* location)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int n_apt = (int)vec_apt.size();
    msc.loc_apt_wrl = intlim(msc.loc_apt_wrl, 0, n_apt - 1);
    if (n_apt == 0 || vec_apt[msc.loc_apt_wrl].rwy.empty()) {
        xer << "init_flt_0: " << (n_apt == 0 ? "no airports are loaded" : "the start airport has no runways")
            << "; the aircraft starts at the region centre\n";
        xer.flush();
        return false;
    }
    const vec_apt_struct& apt = vec_apt[msc.loc_apt_wrl];
    if (*location == 600 && apt.sta.empty()) *location = 601;   // no ramp: the first runway instead
    const int n = *location == 600 ? (int)apt.sta.size() : (int)apt.rwy.size();
    msc.lcl_rwy_ram = intlim(msc.lcl_rwy_ram, 0, n - 1);

    double x, y, z;
    if (*location == 600) {
        const vec_sta_struct& st = apt.sta[msc.lcl_rwy_ram];
        f.psi = st.psi;
        xdob_xyz_with_latlonel(&x, &y, &z, st.lat, st.lon, apt.h + v.h_eqlbm);
    } else {
        const vec_rwy_struct& rw = apt.rwy[msc.lcl_rwy_ram];
        xdob_xyz_with_latlonel(&x, &y, &z, rw.lat, rw.lon, apt.h + v.h_eqlbm);
        const float true_psi = msc.backwards ? (float)dobwrap(rw.psi_true + 180.0, 0.0, 360.0) : rw.psi_true;
        f.psi = true_psi + z_north_os(rw.lat, rw.lon);
        const double s = sin(f.psi * con.degtorad), c = cos(f.psi * con.degtorad);
        if (apt.apt_type != 17 && apt.apt_type != 20) {
            const double back = (rw.len - 20.0) * 0.5;   // 10 m inside the threshold
            x -= back * s;
            z += back * c;
        }
        if (*location == 602 || *location == 603) {
            const double d = (*location == 602 ? 3.0 : 10.0) * con.nmtomtrs;
            const double gamma = approach_path_deg() * con.degtorad;
            x -= d * s;
            z += d * c;
            y += d * sin(gamma);
            f.the = 0.0f;
            f.V_msc = 1.5f * v.est_Vs_msc * sqrtf(1.225f / con.sl_r_met) *
                      sqrtf((con.planet_mu / (con.planet_rad * con.planet_rad)) / con.g);
        }
    }
    f.dob_x = x;
    f.dob_y = y;
    f.dob_z = z;
    if (*location == 600 || *location == 601) {
        // At rest on a flat surface at the airport's elevation, whatever the mesh holds there.
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
        lon = dobwrap(lon, -180.0, 180.0);
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, apt.h);
        f.dob_x = x;
        f.dob_z = z;
        env.obj_y_top = (float)y;
        env.over_obs = 1;
        f.dob_y = env.obj_y_top + v.h_eqlbm;
        f.the = v.the_eqlbm;
        f.V_msc = 0.0f;
    }
    return true;
}

// The file name without its extension (a '.' among its last four characters), cut at its first blank.
static void set_callsign(const char* name)
{
    char cs[500];
    snprintf(cs, sizeof cs, "%s", name);
    const size_t n = strlen(cs);
    for (size_t k = n >= 4 ? n - 4 : 0; k < n; k++)
        if (cs[k] == '.') {
            cs[k] = 0;
            break;
        }
    if (char* blank = strchr(cs, ' ')) *blank = 0;
    snprintf(atc.callsign_for_us, sizeof atc.callsign_for_us, "%s", cs);
}

// restored: the state is a snapshot's, moving and at its own time of day.
static void common_finish(float path_deg, bool restored)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];

    float svx, svy, svz;
    const float ys = find_local_y((float)f.dob_x, (float)f.dob_z, &svx, &svy, &svz, &f.i, &f.j, 1);
    ren.local_y_vp = ys;
    f.terrain_y_cg = ys;
    if ((float)f.dob_y < ys + v.h_eqlbm) f.dob_y = ys + v.h_eqlbm;

    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.dob_lon = dobwrap(f.dob_lon, -180.0, 180.0);
    f.h_ind_ft = (float)(f.dob_ele * con.mtrstoft);

    const float sp = sinf(f.psi * con.degtorad), cp = cosf(f.psi * con.degtorad);
    if (!restored) {
        f.vx = f.V_msc * sp;
        f.vz = -f.V_msc * cp;
    }

    for (int k = 0; k < 2; k++) {
        env.jet_line[k][0] = env.tow_line[k][0] = (float)f.dob_x;
        env.jet_line[k][1] = env.tow_line[k][1] = (float)f.dob_y;
        env.jet_line[k][2] = env.tow_line[k][2] = (float)f.dob_z;
    }
    f.dob_x = (float)f.dob_x;
    f.dob_y = (float)f.dob_y;
    f.dob_z = (float)f.dob_z;

    set.win_len = 2000.0f;
    set.winxyz[0] = (float)f.dob_x + 2000.0f * sp;
    set.winxyz[1] = (float)f.dob_y;
    set.winxyz[2] = (float)f.dob_z - 2000.0f * cp;

    memset(scn.cont_inited, 0, sizeof scn.cont_inited);
    memset(&atc, 0, sizeof atc);
    memset(&fpl, 0, sizeof fpl);
    fpl.ifr = fpl.mr = 1;
    snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "KMMM");
    snprintf(fpl.arr_id_str, sizeof fpl.arr_id_str, "KMMM");
    set_callsign(v.name);

    mnw.cntr_FM = 0;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;

    const double zone = REGION_whole(f.dob_lon / 15.0);
    if (restored) {
        // The clock runs on zulu time: it follows the snapshot's local time.
        mnw.zulu_time = fltwrap((float)(mnw.locl_time - zone * 3600.0), 0.0f, 86400.0f);
    } else {
        double t = mnw.zulu_time + zone * 3600.0;
        t = dobwrap(t, 0.0, 86400.0);
        mnw.locl_time = (float)t;
    }
    mnw.miss_time = 0.0f;
    mnw.first_miss_cycle = 1;

    nav.arg_mode = 8;
    nav.map_mode = 2;
    nav.map_mode_is_HSI = 0;
    nav.map_range_sel = 2;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    nav.marker_audio_working = nav.gear_audio_working = 1;

    set.cabin_vvi_act_fpm = 0.0f;
    set.cabin_alt_set_ft = set.cabin_alt_act_ft = 2000.0f;
    set.bleed_air_on = 1;
    msc.stab_ptch_test = msc.stab_hdng_test = 0;
    con.lcl_sig = 1.0f;

    const bool down = f.gear_handle != 0;
    for (int g = 67; g <= 72; g++) {
        v.gear_deploy[g] = down ? 1.0f : 0.0f;
        v.gear_latN[g] = down ? v.gear_latE[g] : v.gear_latR[g];
        v.gear_lonN[g] = down ? v.gear_lonE[g] : v.gear_lonR[g];
        v.gear_axiN[g] = down ? v.gear_axiE[g] : v.gear_axiR[g];
    }

    f.update_type = 0;
    f.last_time_rcvd = -9999.0f;
    f.pitot_ice = f.frame_ice = f.prop_ice = f.window_ice = f.inlet_ice = 0.0f;
    memset(net.getting_loc, 0, sizeof net.getting_loc);

    for (int k = 0; k < 100; k++) {
        nav.fms_type[k] = 0;
        snprintf(nav.fms_idstr[k], sizeof nav.fms_idstr[k], "     ");
        memset(nav.fms_altstr[k], 0, sizeof nav.fms_altstr[k]);
        nav.fms_lat[k] = nav.fms_lon[k] = 0.0f;
    }
    nav.fms_disp_index = 0;
    set_dataoutput_params();

    init_quaternion(f.psi, f.the, f.phi, f.q);
    f.sin_psi = sp;
    f.cos_psi = cp;
    f.cos_the = cosf(f.the * con.degtorad);
    f.cos_phi = cosf(f.phi * con.degtorad);
    update_def_angles(0);
    // Level at the approach speed with the approach's flap and power the aircraft is
    // far from its balance: it would rear up and stall. It starts trimmed down the path.
    if (path_deg > 0.0f) trim_for_approach(path_deg);
    for (int p = 0; p < set.numacf && p < ACF_SLOTS; p++) WPN_seat_stores(p);

    APPLICATION_handlemenu(v.m_max < 100.0f * con.lbstokgs ? 1516 : 1500);
    SVPEventHook(4, mnw.REAL_time, 0.0f, 0, 0);
}

void init_flt_0(int start_type, int start_location)
{
    flt_struct& f = flt[0];
    // A recording being watched (a recorder file's, say) is not the new flight.
    WORLD_drop_replay();
    if (start_type == 303 || start_type == 306) {
        // A snapshot refused, or one of another aircraft, leaves the user's flight as it flies.
        const bool own = snap_usable(pat.snap[0]) && pat.snap[0].chr_dat[1] == 0;
        snap_recall(pat.snap[0], pat.snap[0], 0.5f);
        if (own) {
            // A snapshot holds no body rates: the last flight's turning is no part of it.
            f.P = f.Q = f.R = 0.0f;
            f.Prad = f.Qrad = f.Rrad = 0.0f;
            FM_reset_for_flight();   // nor does any other memory of the flight model
        }
        common_finish(0.0f, own);
        return;
    }
    memset(&pat, 0, sizeof pat);

    SPC_prepare(start_type);
    env.obj_y_top = -9999.0f;
    env.over_obs = 0;
    set.pln1_is_tow = set.pln1_is_set = set.cat_waiting = set.cat_inprog = 0;
    set.tow_waiting = set.tow_inprog = set.win_waiting = set.win_inprog = set.car_inprog = 0;
    SPC_after_flags(&start_type, &start_location);

    // Fuel, payload and the jettisonable load chosen before the start survive it.
    const float m_fuel0 = f.m_fuel[0], m_fuel1 = f.m_fuel[1], m_fuel2 = f.m_fuel[2];
    const float m_fixed = f.m_fixed, m_jettison = f.m_jettison;
    memset(&f, 0, sizeof f);
    f.m_fuel[0] = m_fuel0;
    f.m_fuel[1] = m_fuel1;
    f.m_fuel[2] = m_fuel2;
    f.m_fixed = m_fixed;
    f.m_jettison = veh[0].jett_is_slung ? 0.0f : m_jettison;
    // The wing phase writes the wash multipliers after its first use of them: start
    // them at 1 so the first sub-step has its lift.
    for (auto& part : f.Q_centroid_MULT)
        for (float& m : part) m = 1.0f;

    if (start_type == 1200) {
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, set.cus_lat, set.cus_lon, set.cus_alt);
        f.psi = set.cus_psi;
        f.the = 0.0f;
        f.V_msc = set.cus_v;
    }
    set.cat_waiting = set.cat_inprog = set.wired = 0;
    SPC_place(&start_type, &start_location);

    if (start_type == 608) {
        if (place_at_airport(&start_location)) SPC_tow_plane();
        else start_type = 0;   // nothing to start on: the region centre
    }
    init_systems_at_start(start_type, start_location);
    FM_reset_for_flight();   // no memory of the flight model outlives a flight
    GLASS_trend_restart();   // nor the airspeed trend: a start at speed is no acceleration
    const bool approach = start_type == 608 && (start_location == 602 || start_location == 603);
    common_finish(approach ? approach_path_deg() : 0.0f, false);
}

