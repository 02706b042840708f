// The data-set table and the per-set worker of every channel.
#include "io/data_sets.h"

#include <cmath>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/shared_records.h"

// Maps each data set number to up to eight program variables with their factors, and turns these
// into values, labels and names. in_out_dat is the way in: it checks the number, has DSET_build
// fill a fresh dset_struct and passes it to sub_out_dat. The struct holds pointers and not values,
// so one description serves both output, which reads through DSET_value, and input, which stores
// what NET_handle_data has just put into v_global_rcv. Whatever DSET_build points to must
// therefore outlive its call.
float v_global_rcv[DSET_COLS];
// Target of every unused column. With a factor of 1 it reads as the no-value marker, which drops
// the column from the output, so nothing may write to it.
float dset_empty_slot = DSET_NO_VALUE;

namespace {

int32_t no_flag;
// Derived values and copies: output reads them, input lands here and changes nothing.
float frame_rate, mach, wpn_copy[DSET_COLS];

int clamp_index(int i, int lo, int hi) { return i < lo ? lo : i > hi ? hi : i; }

// Columns count from 1 to 8 here and in the cases below, while p, m and mask count from 0.
struct builder {
    dset_struct& d;
    // Keeps the variable's address, so v must not be a local: frame_rate, mach and wpn_copy live
    // at file level for this.
    void f(int k, float& v, float m = 1.0f) { d.p[k - 1] = &v, d.m[k - 1] = m; }
    void i(int k, int32_t& v) { d.p[k - 1] = &v, d.m[k - 1] = DSET_IS_INT; }
    // column k (1-8) from element first + k - 1 of an array
    template <size_t N> void fs(float (&a)[N], int first = 0, float m = 1.0f, int cols = 8)
    {
        // Ends at the array's last element or after cols columns, whichever comes first; the rest
        // stay empty. A first of 67 with 6 columns takes elements 67-72. More than 8 for cols
        // would run past p.
        for (int k = 1; k <= cols && first + k - 1 < (int)N; k++) f(k, a[first + k - 1], m);
    }
    template <size_t N> void is(int32_t (&a)[N], int first = 0, int cols = 8)
    {
        for (int k = 1; k <= cols && first + k - 1 < (int)N; k++) i(k, a[first + k - 1]);
    }
};

// The last station with a type, free_flyer set and action_mode 1 wins. With none, w stays 0 and
// the values of station 0 are copied.
void weapon_copy(veh_struct& v)
{
    int w = 0;
    for (int s = 0; s < WPN_STATIONS; s++)
        if (v.wpn[s].type != 0 && v.wpn[s].free_flyer && v.wpn[s].action_mode == 1) w = s;
    const wpn_struct& x = v.wpn[w];
    const float c[DSET_COLS] = {x.del_psi, x.del_the, x.Rrad, x.Qrad, x.rudd_rat, x.elev_rat, x.V_msc, x.dist_targ};
    memcpy(wpn_copy, c, sizeof c);
}

} // namespace

// s must lie within 0 to DSET_COUNT - 1, as it indexes both tables unchecked. Each call starts
// from eight empty columns, a mask without 'x' and no_flag, and the case then fills in what the
// set has. A new set needs an entry in text, one in kind and a case.
void DSET_build(int s, dset_struct& d)
{
    // Index of each set's caption in mnw.text, in set order. An entry left out at the end would
    // silently be 0, and the set would take its name and labels from caption 0.
    static const int text[DSET_COUNT] = {
        409, 410, 411, 412, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 413, 427, 428,
        429, 430, 431, 432, 433, 434, 435, 436, 437, 438, 439, 440, 441, 522, 442, 443, 444, 446, 9,   445,
        447, 448, 450, 449, 451, 452, 519, 453, 454, 455, 456, 457, 370, 10,  458, 476, 477, 459, 460, 461,
        462, 463, 464, 465, 262, 466, 40,  467, 468, 469, 470, 471, 472, 473, 474, 475, 478, 479, 480, 481,
        482, 483, 484, 485, 486, 487, 488, 489, 490, 491, 492, 493, 494, 495, 498, 499, 500, 501, 497, 506,
        507, 496, 201, 503, 502, 505, 524, 579, 508, 509, 504, 7};
    // Tells DSET_col_present which columns exist: 8 shows all eight, the other kinds ask for a
    // part of the aircraft.
    static const signed char kind[DSET_COUNT] = {
        8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 6, 0, 6, 0, 6,
        5, 5, 1, 0, 6, 6, 5, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 7,
        7, 8, 6, 8, 8, 8, 8, 8, 8, 8, 5, 5, 5, 5, 6, 6, 9, 9, 10, 10, 6, 6, 9, 9, 10, 10, 8, 8, 8, 8,
        8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    d.text = text[s];
    d.kind = kind[s];
    d.mask = "........";
    d.flag = &no_flag;
    for (int k = 0; k < DSET_COLS; k++) d.p[k] = &dset_empty_slot, d.m[k] = 1.0f;

    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    builder b{d};
    // A null flag keeps the mask but sends the result to no_flag: set 55 stores what it receives
    // without raising a flag in net.
    const auto input = [&d](const char* mask, int32_t* flag) { d.mask = mask, d.flag = flag ? flag : &no_flag; };
    switch (s) {
    case 0:
        frame_rate = mnw.prd_FM > 0.0f ? 1.0f / mnw.prd_FM : 0.0f;
        b.f(1, frame_rate), b.f(2, mnw.rt_rat_FM);
        break;
    case 1:
        b.f(1, mnw.totl_time), b.f(2, mnw.timr_time), b.f(3, mnw.locl_time, 1.0f / 3600.0f);
        b.f(4, mnw.zulu_time, 1.0f / 3600.0f), b.i(8, mnw.paused);
        break;
    case 2:
        // One variable can feed two columns with different factors. On input the columns are
        // stored in order, so column 3 overwrites what column 1 put into AV_msc.
        b.f(1, f.AV_msc, con.msctokts), b.f(2, f.v_ind_kts), b.f(3, f.AV_msc, con.msctokts * con.nm_to_sm);
        b.f(4, f.v_ind_kts, con.nm_to_sm), b.f(5, f.vvi_ind_fpm), b.f(7, f.V_msc, con.msctokts);
        b.f(8, f.V_msc, con.msctokts * con.nm_to_sm);
        break;
    case 3:
        // Computed anew on each build, so a received value is lost at the next one. With lcl_a at
        // 0 the result is 0 and not a division by zero.
        mach = con.lcl_a > 0.0f ? f.AV_msc / con.lcl_a : 0.0f;
        // The factor -1 turns the sign for output, and the division in apply_row turns it back.
        b.f(1, mach), b.f(2, f.g_nrml), b.f(3, f.g_axil, -1.0f), b.f(4, f.g_side);
        break;
    case 4:
        b.f(1, con.sl_P_pas, con.pasto_hg), b.f(2, con.sl_T_cel), b.f(3, atm.wind_spd_msc, con.msctokts);
        b.f(4, atm.wind_dir_true);
        break;
    case 5:
        b.f(1, con.lcl_P_pas, con.pasto_hg), b.f(2, con.lcl_T_cel), b.f(3, con.lcl_T_cel_total);
        b.f(4, con.lcl_g, con.mtrstoft), b.f(5, con.lcl_sig), b.f(6, f.Qstatic, con.meptoenp);
        b.f(7, con.lcl_a, con.msctokts);
        break;
    case 6:
        b.f(1, nav.baro_setting_HG), b.f(2, f.ENGN_sigma[0]), b.f(4, f.gyro_force[0]), b.f(5, f.gyro_force[1]);
        b.f(7, f.gyro_spin[0]), b.f(8, f.gyro_spin[1]);
        break;
    case 7:
        b.f(1, mnw.YK_ptch), b.f(2, mnw.YK_roll), b.f(3, mnw.YK_hdng), b.f(4, f.swdi_rqst), b.f(5, f.vect_rqst);
        // One accepted value in columns 1-5 raises net.getting_rawjoy; a row without any leaves it
        // at 0.
        input("xxxxx...", &net.getting_rawjoy);
        break;
    case 8:
        b.f(1, mnw.AS_ptch), b.f(2, mnw.AS_roll), b.f(3, mnw.AS_hdng);
        input("xxx.....", &net.getting_astab);
        break;
    case 9:
        b.f(1, f.FC_ptch), b.f(2, f.FC_roll), b.f(3, f.FC_hdng);
        // The index is held to 0 to VEH_PARTS - 1, because the address is taken for every mode,
        // even when only labels are wanted.
        b.f(4, f.tire_steer[clamp_index(v.steer_gear, 0, VEH_PARTS - 1)]);
        input("xxxx....", &net.getting_flightcons);
        break;
    case 10:
        b.f(1, f.swdi_rat), b.f(2, v.sweepnow[8]), b.f(3, v.sweepnow[10]), b.f(4, v.sweepnow[12]);
        b.f(5, v.sweepnow[16]), b.f(6, f.vect_rat);
        break;
    case 11:
        b.f(1, f.elev_trim), b.f(2, f.ailn_trim), b.f(3, f.rudd_trim), b.f(4, f.rotr_trim), b.f(5, f.flap_rqst);
        b.f(6, f.flap_rat), b.f(7, f.slat_rat), b.f(8, f.sbrk_rqst);
        break;
    case 12:
        b.i(1, f.gear_handle), b.f(2, f.parkbrake), b.f(3, f.l_brake_add), b.f(4, f.r_brake_add);
        input("xxxx....", &net.getting_gearbrake);
        break;
    case 13: b.f(1, f.M, con.nmtoftlb), b.f(2, f.L, con.nmtoftlb), b.f(3, f.N, con.nmtoftlb); break;
    case 14: b.f(1, f.Qdot), b.f(2, f.Pdot), b.f(3, f.Rdot); break;
    case 15: b.f(1, f.Q), b.f(2, f.P), b.f(3, f.R); break;
    case 16:
        b.f(1, f.the), b.f(2, f.phi), b.f(3, f.psi), b.f(4, f.psi_act_mag), b.f(5, env.mag_var);
        b.f(6, nav.hdg_hold_mag);
        // Set 19 uses the same flag. apply_row clears it before it looks at the columns, so the
        // set applied last decides how it stands.
        input("xxxx....", &net.getting_loc[0]);
        break;
    case 17: b.f(1, f.alpha), b.f(2, f.beta), b.f(3, f.h_path), b.f(4, f.v_path), b.f(8, f.slip_ind_deg); break;
    case 18:
        b.f(1, f.dat_lat), b.f(2, f.dat_lon), b.f(3, f.dat_ele, con.mtrstoft), b.f(4, f.y_agl_mtr, con.mtrstoft);
        b.f(6, f.h_ind_ft), b.f(7, env.lat_sou), b.f(8, env.lon_wes);
        break;
    case 19:
        b.f(1, f.dat_x), b.f(2, f.dat_y), b.f(3, f.dat_z), b.f(7, mnw.dis_travelled, con.mtrstoft);
        b.f(8, mnw.dis_travelled, con.mtrstonm);
        input("xxx.....", &net.getting_loc[0]);
        break;
    // In sets 20-22 a column stands for an airplane and not for a quantity: column 1 is flt[0],
    // column 8 is flt[7].
    case 20: for (int k = 1; k <= 8; k++) b.f(k, flt[k - 1].dat_lat); break;
    case 21: for (int k = 1; k <= 8; k++) b.f(k, flt[k - 1].dat_lon); break;
    case 22: for (int k = 1; k <= 8; k++) b.f(k, flt[k - 1].dat_ele, con.mtrstoft); break;
    case 23: b.fs(f.CONT_thro_ref); break;
    case 24: b.is(f.CONT_prop_mode); break;
    case 25: b.fs(f.CONT_prop_rsc, 0, con.rsctorpm); break;
    case 26: b.fs(f.CONT_mixt); break;
    case 27: b.fs(f.CONT_heat); break;
    case 28: b.is(f.CONT_ignition); break;
    case 29: b.fs(f.CONT_cowl); break;
    case 30: b.fs(f.ENGN_power, 0, con.watttohp); break;
    case 31: b.fs(f.POINT_thrust, 0, con.ntntolbs); break;
    case 32: b.fs(f.ENGN_TRQ_nm, 0, con.nmtoftlb); break;
    case 33: b.fs(f.ENGN_tacrad, 0, con.rsctorpm); break;
    case 34: b.fs(f.POINT_tac_rad, 0, con.rsctorpm); break;
    case 35: b.fs(f.POINT_pitch_deg_use); break;
    case 36: b.fs(f.POINT_DVinc, 0, con.msctokts); break;
    case 37: b.fs(f.ENGN_N1_); break;
    case 38: b.fs(f.ENGN_N2_); break;
    case 39: b.fs(f.ENGN_MPR); break;
    case 40: b.fs(f.ENGN_EPR); break;
    case 41: b.fs(f.ENGN_FF_kgs, 0, con.kgstolbh), input("xxxxxxxx", &net.getting_ff); break;
    case 42: b.fs(f.ENGN_ITT_cel); break;
    case 43: b.fs(f.ENGN_EGT_cel); break;
    case 44: b.fs(f.ENGN_oil_press); break;
    case 45: b.fs(f.ENGN_oil_temp); break;
    case 46: b.fs(f.ENGN_gen_amp); break;
    case 47: b.fs(f.ENGN_bat_amp); break;
    case 48: b.fs(f.ENGN_bat_volt); break;
    case 49: b.is(set.fuel_pump); break;
    case 50: b.is(set.generator); break;
    case 51: b.is(set.inverter); break;
    case 52: b.is(set.idle_speed); break;
    case 53: b.is(set.fadec_on); break;
    case 54: b.fs(set.start_time); break;
    case 55:
        b.f(1, f.m_fixed, con.kgstolbs), b.f(2, f.m_fuel_total, con.kgstolbs), b.f(3, f.m_fuel[0], con.kgstolbs);
        b.f(4, f.m_fuel[1], con.kgstolbs), b.f(5, f.m_fuel[2], con.kgstolbs), b.f(6, f.m_jettison, con.kgstolbs);
        input("xxxxx...", nullptr);
        break;
    case 56:
        b.f(1, v.m_empty, con.kgstolbs), b.f(2, f.m_total, con.kgstolbs), b.f(3, v.m_max, con.kgstolbs);
        b.f(5, f.cgz_ref_to_default, con.mtrstoft);
        break;
    case 57:
        b.f(1, f.lift_path_axis, con.ntntolbs), b.f(2, f.drag_path_axis, con.ntntolbs);
        b.f(3, f.side_path_axis, con.ntntolbs);
        break;
    case 58:
        b.f(1, f.fnrml_prop_acf, con.ntntolbs), b.f(2, f.faxil_prop_acf, -con.ntntolbs);
        b.f(3, f.fside_prop_acf, con.ntntolbs);
        break;
    case 59: b.fs(f.tire_vrt_frc_veh, 67, con.ntntolbs, 6); break;
    case 60: b.fs(f.tire_vrt_def_veh, 67, con.mtrstoft, 6); break;
    case 61: b.f(1, f.l_o_d), b.f(3, f.cl_overall), b.f(4, f.cd_overall); break;
    case 62: b.fs(f.POINT_prop_eff); break;
    // Sets 63-69 have no 'x' in their masks: a received row is stored, but leaves getting_indcons
    // at 0.
    case 63: b.fs(f.ail1_def, 8), input("........", &net.getting_indcons); break;
    case 64: b.fs(f.ail2_def, 8), input("........", &net.getting_indcons); break;
    case 65: b.fs(f.spo1_def, 8), input("........", &net.getting_indcons); break;
    case 66: b.fs(f.spo2_def, 8), input("........", &net.getting_indcons); break;
    case 67: b.f(1, f.elev_def[16]), b.f(2, f.elev_def[17]), input("........", &net.getting_indcons); break;
    case 68: b.f(1, f.rudd_def[18]), b.f(2, f.rudd_def[19]), input("........", &net.getting_indcons); break;
    case 69: b.fs(f.yawb_def, 8), input("........", &net.getting_indcons); break;
    case 70: b.fs(f.vert_disc_cant_cyclic); break;
    case 71: b.fs(f.side_disc_cant_cyclic); break;
    case 72: b.fs(f.cyclic_elev_disc_tilt); break;
    case 73: b.fs(f.cyclic_ailn_disc_tilt); break;
    case 74: b.fs(f.cyclic_elev_blad_alph); break;
    case 75: b.fs(f.cyclic_ailn_blad_alph); break;
    // Sets 76-81 spread CL_grndeffect and CD_grndeffect over three ranges: elements 8-15 here,
    // 16-19 in 78 and 79, 0-7 in 80 and 81. Their kinds 9, 10 and 6 shift the part test by the
    // same amounts, so ranges and kinds must change together.
    case 76: b.fs(f.CL_grndeffect, 8); break;
    case 77: b.fs(f.CD_grndeffect, 8); break;
    case 78: b.fs(f.CL_grndeffect, 16, 1.0f, 4); break;
    case 79: b.fs(f.CD_grndeffect, 16, 1.0f, 4); break;
    case 80: b.fs(f.CL_grndeffect); break;
    case 81: b.fs(f.CD_grndeffect); break;
    case 82: b.fs(f.nrml_force_path, 8, con.ntntolbs); break;
    case 83: b.fs(f.axil_force_path, 8, con.ntntolbs); break;
    case 84: b.fs(f.nrml_force_path, 16, con.ntntolbs, 4); break;
    case 85: b.fs(f.axil_force_path, 16, con.ntntolbs, 4); break;
    case 86: b.i(1, nav.Cfreq[0]), b.i(2, nav.CfreqSTDBY[0]), b.i(3, nav.Cfreq[1]), b.i(4, nav.CfreqSTDBY[1]); break;
    case 87:
        b.i(1, nav.Nfreq[0]), b.i(2, nav.NfreqSTDBY[0]), b.i(3, nav.Nfreq[1]), b.i(4, nav.NfreqSTDBY[1]);
        b.i(5, nav.type[0]), b.i(6, nav.type[1]), b.f(7, nav.course_true[0]), b.f(8, nav.course_true[1]);
        break;
    case 88: b.f(1, nav.OBS_mag[0]), b.i(2, nav.ntf[0]), b.f(3, nav.OBS_mag[1]), b.i(4, nav.ntf[1]); break;
    case 89:
        for (int r = 0; r < 2; r++) {
            b.f(4 * r + 1, nav.hdef_dot[r]), b.f(4 * r + 2, nav.vdef_dot[r]), b.f(4 * r + 3, nav.rel_bearing[r]);
            b.f(4 * r + 4, nav.dme_dist_nm[r]);
        }
        input("xxxxxxxx", &net.getting_nav_NC);
        break;
    case 90:
        b.i(1, nav.Nfreq[2]), b.f(2, nav.OBS_mag[2]), b.f(3, nav.rel_bearing[2]);
        b.i(5, nav.Nfreq[3]), b.f(6, nav.OBS_mag[3]), b.f(7, nav.rel_bearing[3]);
        input("..xxxxx.", &net.getting_nav_ADF);
        break;
    case 91: {
        // The selector can arrive from a peer or a plug-in: it indexes only 0 or 1.
        const int dm = clamp_index(nav.DME_01, 0, 1);
        // dm comes from the selector as it stood before the row is applied: when column 6 changes
        // DME_01, columns 2-5 of that same row still go to the old index.
        b.i(1, nav.DME_mode), b.f(2, nav.dme_dist_nm[dm]), b.f(3, nav.dme_sped[dm]), b.f(4, nav.dme_time[dm]);
        b.i(5, nav.has_dme[dm]), b.i(6, nav.DME_01), b.i(7, nav.Nfreq[5]), b.i(8, nav.has_dme[5]);
        input(".xxxxxxx", &net.getting_nav_DME);
        break;
    }
    case 92:
        b.i(1, nav.gps_type), b.i(2, nav.gps_use_index), b.f(3, nav.dme_dist_nm[4]), b.f(4, nav.OBS_mag[4]);
        b.f(5, nav.course_true[4]), b.f(6, nav.hdef_dot[4]), b.i(7, nav.ntf[4]), b.f(8, nav.rel_bearing[4]);
        input("..xxxxxx", &net.getting_nav_GPS);
        break;
    case 93: b.i(1, nav.transponder), b.i(2, set.tran_ID), b.i(3, set.tran_lite); break;
    case 94: b.i(1, nav.OM_lit), b.i(2, nav.MM_lit), b.i(3, nav.IM_lit), b.i(4, nav.marker_audio_working); break;
    case 95:
        b.i(1, set.battery), b.i(2, set.avionics), b.i(3, f.nav_lite), b.i(4, f.bea_lite), b.i(5, f.str_lite);
        b.i(6, f.lan_lite), b.i(7, set.HUD_on), b.f(8, ren.hud_brt);
        break;
    case 96:
        b.i(1, set.ice_pitot_heat), b.i(2, set.ice_all), b.i(3, set.auto_brake_lvl), b.i(4, f.tax_lite);
        b.i(5, set.yaw_damper_on), b.i(6, set.art_stab_on), b.i(7, nav.EFIS_1_sel), b.i(8, nav.EFIS_2_sel);
        break;
    case 97:
        b.i(1, set.prop_sync_on), b.i(2, set.arrest_gear), b.i(3, nav.mode_ecam), b.f(4, nav.radalt_bug_ft);
        b.i(5, set.pre_rotating), b.i(6, set.pre_rotate_level), b.i(7, set.fuel_tank_sel), b.i(8, set.feather_mode);
        break;
    case 98:
        b.i(1, nav.mode_fdir), b.f(2, nav.fd_ptch), b.f(3, nav.fd_roll), b.i(4, nav.HSIsel), b.i(5, nav.RMIsel);
        b.i(6, nav.audio_sel), b.i(7, nav.map_range_sel);
        input(".xx.....", &net.getting_FD);
        break;
    case 99:
        // ann_code is split over two sets: elements 0-6 here and from 7 on in set 100, which
        // leaves column 8 for the timeout.
        b.is(set.ann_code, 0, 7), b.f(8, f.prop_ospeed_test_timeout);
        input("xxxxxxx.", &net.getting_annuns);
        break;
    case 100: b.is(set.ann_code, 7), input("xxxxxxxx", &net.getting_annuns); break;
    case 101:
        b.i(1, nav.mode_thro), b.i(2, nav.mode_hdng), b.i(3, nav.mode_alt_), b.i(4, nav.mode_hnav);
        b.i(5, nav.mode_vnav), b.i(6, nav.loc_is_back);
        input("xxxxxxxx", &net.getting_auto_mode);
        break;
    case 102:
        b.f(1, nav.asi_hold_kts_mac), b.f(2, nav.hdg_hold_mag), b.f(3, nav.vvi_hold_fpm), b.f(4, nav.alt_hold_ft_dial);
        b.f(5, nav.alt_hold_ft_use), b.f(6, nav.syn_hold_deg);
        break;
    // The copy is renewed on each build, so what a peer sends for this set is lost at the next
    // one.
    case 103: weapon_copy(v), b.fs(wpn_copy); break;
    case 104:
        b.f(1, set.cabin_alt_set_ft), b.f(2, set.cabin_vvi_set_fpm), b.f(3, set.cabin_alt_act_ft);
        b.f(4, set.cabin_vvi_act_fpm), b.f(5, set.press_test_timeout), b.i(6, set.bleed_air_on);
        break;
    case 105:
        b.f(1, set.annunciator_test_timeout), b.i(2, set.master_accept__working), b.i(3, set.master_caution_working);
        b.i(4, nav.gear_audio_working), b.i(5, f.stall_warning), b.i(6, f.lo_rotor_warning);
        break;
    case 106: b.is(f.comp_fail_stat); break;
    case 107:
        b.f(1, f.pitot_ice), b.f(2, f.prop_ice), b.f(3, f.inlet_ice), b.f(4, f.window_ice), b.f(5, f.frame_ice);
        break;
    case 108:
        b.f(1, v.Vso_kts), b.f(2, v.Vs_kts), b.f(3, v.Vfe_kts), b.f(4, v.Vle_kts), b.f(5, v.Vno_kts);
        b.f(6, v.Vne_kts), b.f(7, v.Mmo);
        break;
    case 109:
        b.i(1, mnw.eq_ped_nobrk), b.i(2, mnw.eq_ped_wibrk), b.i(3, mnw.eq_cirrusII_fun), b.i(4, mnw.eq_cirrusII_app);
        b.i(5, mnw.eq_pfc_pedals), b.i(6, mnw.eq_pfc_cirrus);
        break;
    case 110:
        b.fs(ren.view_xyz, 0, 1.0f, 3), b.f(4, ren.basic_the), b.f(5, ren.basic_psi), b.f(6, ren.basic_phi);
        b.f(7, ren.zoom_act);
        input("xxxxxxx.", &net.getting_camera);
        break;
    case 111:
        b.fs(env.terrain_ctr, 0, 1.0f, 3), b.f(4, env.terrain_nrm[0]), b.f(5, env.terrain_nrm[2]);
        input("xxxxx...", &net.getting_terrain);
        break;
    default: break;
    }
}

// The row worker has the same test, and both must stay alike, or a field would be read one way and
// written the other.
static int is_int_col(const dset_struct& d, int k) { return fabsf(d.m[k] - DSET_IS_INT) < 0.001f; }

// k counts from 0. The kind sets both the first part and the part kind asked for: kind 7 looks at
// parts 67 + k as kind 6, kind 10 at 16 + k. Columns 5-8 of kind 10 count as present, but the sets
// that use it leave them empty, so they still give no value.
int DSET_col_present(const dset_struct& d, int k)
{
    switch (d.kind) {
    case 8: return 1;
    case 7: return have_this_part(0, 67 + k, 6);
    case 9: return have_this_part(0, 8 + k, d.kind);
    case 10: return k < 4 ? have_this_part(0, 16 + k, d.kind) : 1;
    default: return have_this_part(0, k, d.kind);
    }
}

float DSET_value(const dset_struct& d, int k)
{
    float x;
    if (is_int_col(d, k)) {
        int32_t i;
        memcpy(&i, d.p[k], 4);
        x = (float)i;
    } else {
        x = *(const float*)d.p[k] * d.m[k];
    }
    // NaN has to be caught here: both comparisons below are false for it, so it would pass the
    // limits. Infinity is limited, to 9.9e9 with its sign.
    if (!DSET_col_present(d, k) || std::isnan(x)) return DSET_NO_VALUE;
    return x < -9.9e9f ? -9.9e9f : x > 9.9e9f ? 9.9e9f : x;
}

namespace {
// The label line: what follows the caption's last '|'; a caption without one uses its
// text from the second character on.
const char* label_line(const char* cap)
{
    const char* bar = strrchr(cap, '|');
    return bar ? bar + 1 : (cap[0] ? cap + 1 : cap);
}
// Gives exactly five characters and a zero byte, with blanks past the end of a short line; from
// may lie beyond len.
void cut(const char* line, size_t len, size_t from, char out[6])
{
    for (size_t c = 0; c < 5; c++) out[c] = from + c < len ? line[from + c] : ' ';
    out[5] = 0;
}
} // namespace

// Each column takes 12 characters of the label line, five of name from 12 * k and five of unit
// from 12 * k + 6: for k = 2 these start at 24 and 30. An empty name means the column has no
// label, which is what the callers test.
void DSET_labels(const dset_struct& d, char name[DSET_COLS][6], char unit[DSET_COLS][6])
{
    const char* cap = mnw.text[d.text];
    const char* line = label_line(cap);
    const size_t len = strnlen(line, sizeof mnw.text[0] - (size_t)(line - cap));
    for (int k = 0; k < DSET_COLS; k++) {
        cut(line, len, 12 * (size_t)k, name[k]);
        cut(line, len, 12 * (size_t)k + 6, unit[k]);
        // The fifth character of the name decides: a name must fill it, as "V ind" does, or the
        // column counts as unlabelled. Past the end of a short line cut() gives blanks, so those
        // columns drop out too.
        if (name[k][4] == ' ' || !DSET_col_present(d, k)) name[k][0] = 0, unit[k][0] = 0;
    }
}

// Gives what stands before the last '|'; a caption without one gives an empty name. size must be
// at least 1, and a longer name is cut to size - 1 characters.
void DSET_set_name(const dset_struct& d, char* out, int size)
{
    const char* cap = mnw.text[d.text];
    const char* bar = strrchr(cap, '|');
    size_t n = bar ? (size_t)(bar - cap) : 0;
    if (n > (size_t)size - 1) n = (size_t)size - 1;
    memcpy(out, cap, n);
    out[n] = 0;
}

void in_out_dat(int mode, int set, int row)
{
    // The number can come straight from a peer's row in NET_handle_data, and DSET_build would
    // index its tables with it.
    if (set < 0 || set >= DSET_COUNT) return;
    dset_struct d;
    DSET_build(set, d);
    sub_out_dat(mode, set, row, d);
}
