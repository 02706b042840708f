// Stand-ins until the flight starts land: the user's aircraft is put at rest on the
// flat ground under the region's centre, heading north, flown by the full model, with
// its systems set as a real start leaves them (engines running by default).
#include "sim/flight_start.h"

#include <cmath>
#include <cstring>
#include "flightmodel/engine_controls.h"
#include "flightmodel/fm_services.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"

// The region stand-in lays only land: no start is on water until the terrain query lands.
static bool start_on_water() { return false; }

void init_systems_at_start(int start_type, int start_location)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int R = set.start_running || f.V_msc > 1.0f;
    const bool moving = f.V_msc > 1.0f;
    f.parkbrake = ((!start_on_water() && f.V_msc < 1.0f) || start_type == 4204 ||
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
    // The DME and EFIS selectors join when the radios' record carries them.
}

void init_flt_0(int start_type, int start_location)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    f.update_type = 0;
    f.dob_x = f.dob_z = 0.0;
    f.dob_y = v.h_eqlbm;
    f.vx = f.vy = f.vz = 0.0f;
    f.P = f.Q = f.R = 0.0f;
    f.psi = 0.0f;
    f.the = v.the_eqlbm;
    f.phi = 0.0f;
    f.sin_psi = 0.0f;
    f.cos_psi = f.cos_phi = 1.0f;
    f.cos_the = cosf(f.the * con.degtorad);
    init_quaternion(f.psi, f.the, f.phi, f.q);
    // The wing phase writes the wash multipliers after its first use of them: start
    // them at 1 so the first sub-step has its lift.
    for (auto& part : f.Q_centroid_MULT)
        for (float& m : part) m = 1.0f;
    f.V_msc = 0.0f;
    init_systems_at_start(start_type, start_location);
    memset(net.getting_loc, 0, sizeof net.getting_loc);
    memset(&atc, 0, sizeof atc);
    memset(&fpl, 0, sizeof fpl);
    SVPEventHook(4, mnw.REAL_time, 0.0f, 0, 0);
}

void init_flt_p_other_ai(int) {}
void get_random_plane(int) {}
