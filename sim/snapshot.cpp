/*
 * Packs one aircraft's state, with the cockpit and boat values, into a fixed-size record, and
 * restores a blend of two such records. snap_save keeps position, velocity, attitude and weights
 * at full precision, on/off states as bits of int_sit, and most other values as one byte scaled to
 * a range. snap_recall checks both records, places or steers the aircraft according to its
 * update_type, then restores switches, instruments and engines into the shared records. The two
 * functions mirror each other: an index, bit or scale changed in one must change in the other.
 */
#include "sim/snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "panel/gauges/fuel_flow.h"
#include "scene/stores.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/region.h"

typedef unsigned char byte_t;

// ---- one byte per quantity ----

// 255 v rounded half away from zero and held in 0..255; not finite (a quotient by a
// limit of 0) gives 0, tested before any conversion to an integer.
static byte_t q_byte(float v)
{
    const float x = 255.0f * v;
    if (!std::isfinite(x) || x <= 0.0f) return 0;
    if (x >= 255.0f) return 255;
    // 0.5 gives 127.5 and is stored as 128.
    return (byte_t)roundf(x);
}

// For values from 0 to scale: 250 on a scale of 500 is stored as 128 and comes back as about 251,
// so one step is about 2.
static byte_t enc_u(float x, float scale) { return q_byte(x / scale); }
// For values from -scale to scale. Zero falls on 127.5 and is stored as 128, which dec returns as
// about 0.004 of the scale.
static byte_t enc_s(float x, float scale) { return q_byte((x / scale + 1.0f) * 0.5f); }

static float dec(byte_t b, int is_signed)
{
    const float d = (float)b / 255.0f;
    return is_signed ? 2.0f * d - 1.0f : d;
}

// Decodes each byte before blending and returns a fraction that the caller multiplies by the scale
// used in saving. Unsigned bytes 51 and 102 are 0.2 and 0.4, so a rat of 0.5 gives 0.3. An index
// outside the array gives 0.
float reco_data(const snap_struct& a, const snap_struct& b, float rat, int i, int is_signed)
{
    if (i < 0 || i >= (int)sizeof a.chr_dat) return 0.0f;
    const float d1 = dec((byte_t)a.chr_dat[i], is_signed), d2 = dec((byte_t)b.chr_dat[i], is_signed);
    return d1 + (d2 - d1) * rat;
}

static int flag(int v, int bit) { return (v != 0) << bit; }
// The shift is done unsigned, so the top bit brings no sign bits down with it.
static int bit_of(int32_t word, int bit) { return (int)(((uint32_t)word >> bit) & 1u); }

// ---- saving ----

// NAV x 1000 + ADF: the ADF frequency is held in 0..999 kHz so that it cannot spill into
// the NAV frequency, and the NAV frequency so that the word cannot overflow.
static int32_t radio_word(int32_t nav_freq, int32_t adf_freq)
{
    // NAV 11170 with ADF 210 makes 11170210, which snap_recall splits again by / and % 1000. The
    // largest word, 2147482999, still fits in 32 bits.
    return intlim(nav_freq, 0, 2147482) * 1000 + intlim(adf_freq, 0, 999);
}

// The whole feet of the altitude-hold dial (0 when it is not finite), for its two bytes.
static long long dial_feet(float ft)
{
    if (!std::isfinite(ft)) return 0;
    // The clamp comes before the conversion because a float can exceed what a long long holds.
    return (long long)std::clamp((double)std::trunc(ft), -1e15, 1e15);
}

// Returns -1 when the vehicle names no valid steered gear, so callers can test the result before
// indexing.
static int steer_gear(int p)
{
    const int g = veh[p].steer_gear;
    return g >= 0 && g < VEH_PARTS ? g : -1;
}

// Slot p supplies the flight and vehicle values, while nav, set, ren, con and env are single
// shared records and are saved as they stand whatever p is. snap_recall therefore restores the nav
// part only for slot 0.
void snap_save(snap_struct& s, int p)
{
    byte_t* c = reinterpret_cast<byte_t*>(s.chr_dat);
    if (p < 0 || p >= ACF_SLOTS) {
        // A zero first byte marks the record as empty; snap_recall and the replay scan both skip
        // it.
        c[0] = 0;
        return;
    }
    const flt_struct& f = flt[p];
    const veh_struct& v = veh[p];

    s.lcl_net_time[0] = mnw.locl_time;
    // This is the stamp that update_with_replay searches by.
    s.lcl_net_time[1] = mnw.inet_time;
    s.lat_lon_ele[0] = f.dob_lat;
    s.lat_lon_ele[1] = f.dob_lon;
    s.lat_lon_ele[2] = f.dob_ele;
    s.pln_vel_ang[0] = f.vx;
    s.pln_vel_ang[1] = f.vy;
    s.pln_vel_ang[2] = f.vz;
    s.pln_vel_ang[3] = f.the;
    s.pln_vel_ang[4] = f.psi;
    s.pln_vel_ang[5] = f.phi;
    s.weights[0] = f.m_jettison;
    for (int t = 0; t < 3; t++) s.weights[1 + t] = f.m_fuel[t];
    s.radio_frqs[0] = radio_word(nav.Nfreq[0], nav.Nfreq[2]);
    s.radio_frqs[1] = radio_word(nav.Nfreq[1], nav.Nfreq[3]);

    int w = flag(ren.night_vision_on, 27) | flag(f.onground_any, 26) | flag(f.onground_all, 25) |
            flag(f.smoking, 24) | flag(f.is_dumping_water, 23) | flag(f.stall_warning, 22) | flag(f.gear_handle, 21);
    // Engines 0 to 3 take bits 20 down to 17 for burning fuel and 16 down to 13 for the burner.
    // With bit 27 the highest in use, the word is never negative.
    for (int e = 0; e < 4; e++) w |= flag(f.ENGN_burning_fuel[e], 20 - e) | flag(f.ENGN_burner_on[e], 16 - e);
    w |= flag(f.nav_lite, 12) | flag(f.bea_lite, 11) | flag(f.str_lite, 10) | flag(f.lan_lite, 9) | flag(f.tax_lite, 8);
    w |= flag(nav.ovr_OM, 7) | flag(nav.ovr_MM, 6) | flag(nav.ovr_IM, 5) | flag(nav.km_is_mach, 4) |
         flag(nav.loc_is_back, 3) | flag(set.BB_pullup, 2) | flag(set.ann_code[0], 1) | flag(set.ann_code[1], 0);
    s.int_sit = w;

    c[0] = 1;
    // The slot travels with the record, and snap_recall uses it to choose the aircraft.
    c[1] = (byte_t)(p & 0xFF);
    c[2] = enc_s(f.FC_ptch, 1.0f);
    c[3] = enc_s(f.FC_roll, 1.0f);
    c[4] = enc_s(f.FC_hdng, 1.0f);
    c[5] = enc_u(f.flap_rqst, 1.0f);
    c[6] = enc_u(f.flap_rat, 1.0f);
    c[7] = enc_u(f.slat_rat, 1.0f);
    c[8] = enc_u(f.sbrk_rat, 1.0f);
    c[9] = enc_u(f.vect_rat, 1.0f);
    c[10] = enc_u(f.swdi_rat, 1.0f);
    c[11] = enc_s(f.elev_trim, 1.0f);
    c[12] = enc_u(f.frame_ice, 1.0f);
    // The five gear legs are parts 67 to 71 of the vehicle arrays.
    for (int k = 0; k < 5; k++) c[13 + k] = enc_u(v.gear_deploy[67 + k], 1.0f);
    for (int k = 0; k < 5; k++) c[18 + k] = enc_u(f.tire_vrt_def_veh[67 + k], 1.0f);
    c[23] = enc_s(f.cyclic_elev_disc_tilt[0], 30.0f);
    c[24] = enc_s(f.cyclic_ailn_disc_tilt[0], 30.0f);
    c[25] = enc_s(f.cyclic_elev_disc_tilt[1], 30.0f);
    c[26] = enc_s(f.cyclic_ailn_disc_tilt[1], 30.0f);
    c[27] = enc_u(f.v_ind_kts, 500.0f);
    c[28] = enc_u(f.Mach, 2.0f);
    c[29] = enc_u(f.y_agl_mtr, 1000.0f);
    c[30] = enc_s(f.vvi_ind_fpm, 5000.0f);
    c[31] = enc_s(f.alpha, 20.0f);
    c[32] = enc_s(f.TR_roll_ind_deg, 60.0f);
    c[33] = enc_s(f.g_nrml, 10.0f);
    c[34] = enc_s(f.slip_ind_deg, 8.0f);
    const int g = steer_gear(p);
    // Without a steered gear a centred value is stored, and recall leaves the steering alone.
    c[35] = enc_s(g >= 0 ? f.tire_steer[g] : 0.0f, 90.0f);
    c[36] = (byte_t)(nav.mode_fdir & 0xFF);
    c[37] = enc_s(nav.fd_ptch, 30.0f);
    c[38] = enc_s(nav.fd_roll, 30.0f);
    c[39] = (byte_t)(nav.mode_thro & 0xFF);
    c[40] = (byte_t)(nav.mode_hdng & 0xFF);
    c[41] = (byte_t)(nav.mode_alt_ & 0xFF);
    c[42] = (byte_t)(nav.mode_hnav & 0xFF);
    c[43] = (byte_t)(nav.mode_vnav & 0xFF);
    c[44] = enc_u(nav.OBS_mag[0], 360.0f);
    c[45] = enc_u(nav.OBS_mag[1], 360.0f);
    c[46] = enc_u(nav.dme_dist_nm[0], 100.0f);
    c[47] = enc_u(nav.dme_dist_nm[1], 100.0f);
    c[48] = enc_s(nav.hdef_dot[0], 2.5f);
    c[49] = enc_s(nav.hdef_dot[1], 2.5f);
    c[50] = enc_s(nav.vdef_dot[0], 2.5f);
    c[51] = enc_s(nav.vdef_dot[1], 2.5f);
    c[52] = enc_u(nav.asi_hold_kts_mac, 500.0f);
    c[53] = enc_u(nav.hdg_hold_mag, 360.0f);
    c[54] = enc_s(nav.vvi_hold_fpm, 2500.0f);
    const long long ft = dial_feet(nav.alt_hold_ft_dial);
    // High byte, then low byte: 35000 ft is stored as 136 and 184. Whole feet from 0 to 65535 come
    // back exactly.
    c[55] = (byte_t)((ft / 256) & 0xFF);
    c[56] = (byte_t)((ft % 256) & 0xFF);
    // Stored as the distance from 30 inches, which covers 29 to 31: 29.92 becomes byte 117 and
    // returns as about 29.918.
    c[57] = enc_s(nav.baro_setting_HG - 30.0f, 1.0f);
    c[58] = enc_u(nav.radalt_bug_ft, 2500.0f);
    c[59] = enc_s(con.lcl_T_cel, 100.0f);
    for (int i = 0; i < 4; i++) {
        // Engine values are stored as fractions of the aircraft's own limits, so recall needs the
        // same limits loaded. A limit of 0 gives a quotient that is not finite, or an infinite
        // one, and q_byte stores 0.
        c[60 + i] = enc_u(f.CONT_thro_ref[i] / v.throt_max_FWD, 1.0f);
        c[64 + i] = enc_u(f.CONT_prop_rsc[i] / v.RSC_redline_PROP, 1.0f);
        c[68 + i] = enc_u(f.CONT_mixt[i], 1.0f);
        c[72 + i] = enc_u(f.ENGN_N1_[i], 110.0f);
        c[76 + i] = enc_u(f.ENGN_N2_[i], 110.0f);
        c[80 + i] = enc_u(f.ENGN_MPR[i] / v.MP_max, 1.0f);
        c[84 + i] = enc_u(f.ENGN_EPR[i] / v.EPR_max, 1.0f);
        c[88 + i] = enc_u(f.ENGN_TRQ_nm[i] / v.trq_max_eng, 1.0f);
        c[92 + i] = enc_u(f.ENGN_FF_kgs[i] / ret_ff_max_kgs(i), 1.0f);
        c[96 + i] = enc_u(f.ENGN_ITT_cel[i] / v.max_ITT_C, 1.0f);
        c[100 + i] = enc_u(f.ENGN_EGT_cel[i] / v.max_EGT_C, 1.0f);
        c[104 + i] = enc_u(f.POINT_pitch_deg_ref[i] / v.max_pitch[i], 1.0f);
        c[108 + i] = enc_u(f.POINT_tac_rad[i] / v.RSC_redline_PROP, 1.0f);
        c[112 + i] = enc_u(f.POINT_DVinc[i], 350.0f);
        // Codes 0 to 127 lie about two byte steps apart, so each survives: 5 is stored as 10, read
        // as 4.98 and rounded back to 5.
        c[116 + i] = enc_u((float)f.fail_stat[i] / 127.0f, 1.0f);
    }
    c[120] = enc_u(env.boat_psi[0], 360.0f);
    c[121] = enc_u(env.boat_psi[1], 360.0f);
    s.boat_loc[0] = env.boat_x[0];
    s.boat_loc[1] = env.boat_z[0];
    s.boat_loc[2] = env.boat_x[1];
    s.boat_loc[3] = env.boat_z[1];
}

// ---- recalling ----

// A snapshot from a file or a peer may carry anything: its full-precision values must
// be finite, its latitude on the planet and its elevation within a million kilometres
// before it moves an aircraft.
static bool sane(const snap_struct& s)
{
    const float* fl[] = {s.lcl_net_time, s.pln_vel_ang, s.weights, s.boat_loc};
    // The lengths belong to the arrays of fl in the same order. Integers and bytes need no such
    // test, as any bit pattern in them is a number.
    const int n[] = {2, 6, 4, 4};
    for (int k = 0; k < 4; k++)
        for (int i = 0; i < n[k]; i++)
            if (!std::isfinite(fl[k][i])) return false;
    for (double d : s.lat_lon_ele)
        if (!std::isfinite(d)) return false;
    // Longitude has no limit here because snap_recall wraps it.
    return std::fabs(s.lat_lon_ele[0]) <= 90.0 && std::fabs(s.lat_lon_ele[2]) < 1e9;
}

bool snap_usable(const snap_struct& s)
{
    const byte_t* c = reinterpret_cast<const byte_t*>(s.chr_dat);
    return c[0] && c[1] < ACF_SLOTS && sane(s);
}

// Angles blend the short way round, then come back into lo..hi (a bound itself kept).
static float blend_angle(float u, float w, float rat, float lo, float hi)
{
    // From 350 to 10 the difference of -340 wraps to 20, so a rat of 0.25 gives 355 and 0.75 gives
    // 5.
    return fltwrap(u + rat * fltwrap(w - u, -180.0f, 180.0f), lo, hi);
}

// The first record names the aircraft and supplies whatever cannot be blended, such as bits and
// mode codes. Blended values are worked out before the aircraft is touched, then position,
// switches, instruments and engines follow, and last the values derived from them.
void snap_recall(const snap_struct& first, const snap_struct& second, float rat)
{
    // Own copies: the caller may pass a slot or packet that a step below rewrites.
    const snap_struct a = first, b = second;
    const byte_t* ca = reinterpret_cast<const byte_t*>(a.chr_dat);
    // Nothing has been written yet, so a refused pair leaves the simulator as it was.
    if (!snap_usable(a) || !b.chr_dat[0] || !std::isfinite(rat) || !sane(b)) return;
    const int p = ca[1];
    rat = fltlim(rat, 0.0f, 1.0f);   // between the two, never beyond
    flt_struct& f = flt[p];
    veh_struct& v = veh[p];
    const auto mixf = [rat](float u, float w) { return u + (w - u) * rat; };
    const auto mixd = [rat](double u, double w) { return u + (w - u) * (double)rat; };

    const float clock0 = mixf(a.lcl_net_time[0], b.lcl_net_time[0]);
    const float clock1 = mixf(a.lcl_net_time[1], b.lcl_net_time[1]);
    const double lat = mixd(a.lat_lon_ele[0], b.lat_lon_ele[0]);
    // The short way across the date line: 179.9 to -179.9 passes 180, not 0.
    const double lon = dobwrap(a.lat_lon_ele[1] + dobwrap(b.lat_lon_ele[1] - a.lat_lon_ele[1], -180.0, 180.0) * (double)rat,
                               -180.0, 180.0);
    const double ele = mixd(a.lat_lon_ele[2], b.lat_lon_ele[2]);
    float vel[3], wgt[4], boat[4];
    for (int k = 0; k < 3; k++) vel[k] = mixf(a.pln_vel_ang[k], b.pln_vel_ang[k]);
    for (int k = 0; k < 4; k++) wgt[k] = mixf(a.weights[k], b.weights[k]);
    for (int k = 0; k < 4; k++) boat[k] = mixf(a.boat_loc[k], b.boat_loc[k]);
    // Equal words differ by 0 and come through unchanged, so both frequencies unpack exactly.
    const int32_t radio0 = (int32_t)mixd(a.radio_frqs[0], b.radio_frqs[0]);
    const int32_t radio1 = (int32_t)mixd(a.radio_frqs[1], b.radio_frqs[1]);

    if (p == 0) check_for_shift(lat, lon);   // the region first, so the position lands in its frame
    double x, y, z;
    // Converted after the region check, because a shift changes the local frame that x, y and z
    // refer to.
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);

    const float the = blend_angle(a.pln_vel_ang[3], b.pln_vel_ang[3], rat, -180.0f, 180.0f);
    const float psi = blend_angle(a.pln_vel_ang[4], b.pln_vel_ang[4], rat, 0.0f, 360.0f);
    const float phi = blend_angle(a.pln_vel_ang[5], b.pln_vel_ang[5], rat, -180.0f, 180.0f);

    bool placed = false;   // the position is the snapshot's own
    // Decides who owns the motion: types 0 and 3 take the blended state outright, type 2 is drawn
    // toward it, and others keep their own position and attitude.
    switch (f.update_type) {
    case 0:
    case 3:
        mnw.locl_time = clock0;
        // During playback update_with_replay sets this clock again after its scan whenever the
        // recording has any length.
        mnw.inet_time = clock1;
        f.dob_x = x;
        f.dob_y = y;
        f.dob_z = z;
        f.vx = vel[0];
        f.vy = vel[1];
        f.vz = vel[2];
        f.the = the;
        f.psi = psi;
        f.phi = phi;
        placed = true;
        break;
    case 2: {
        // A peer is steered towards its packet, so it moves smoothly between packets.
        mnw.locl_time += 0.01f * (clock0 - mnw.locl_time);
        mnw.inet_time += 0.01f * (clock1 - mnw.inet_time);
        const float dx = (float)(x - f.dob_x), dy = (float)(y - f.dob_y), dz = (float)(z - f.dob_z);
        // The packet's velocity plus half the remaining gap: 10 behind adds 5 to the speed, and
        // the correction shrinks as the gap closes.
        f.vx = vel[0] + 0.5f * dx;
        f.vy = vel[1] + 0.5f * dy;
        f.vz = vel[2] + 0.5f * dz;
        // The rates close the attitude gap in the same way, the short way round: heading 350
        // toward 10 gives R = 10.
        f.Q = 0.5f * fltwrap(the - f.the, -180.0f, 180.0f);
        f.R = 0.5f * fltwrap(psi - f.psi, -180.0f, 180.0f);
        f.P = 0.5f * fltwrap(phi - f.phi, -180.0f, 180.0f);
        const double dist = std::sqrt((x - f.dob_x) * (x - f.dob_x) + (y - f.dob_y) * (y - f.dob_y) + (z - f.dob_z) * (z - f.dob_z));
        // Too far to catch up smoothly, so the aircraft jumps to the packet's position.
        if (dist > 1000.0) {
            f.dob_x = x;
            f.dob_y = y;
            f.dob_z = z;
            placed = true;
        }
        break;
    }
    default: break;   // AI traffic flies itself
    }
    if (placed) {
        // Exactly the snapshot's position, without a round trip through the local frame.
        f.dob_lat = lat;
        f.dob_lon = lon;
    } else {
        // The aircraft is not at the snapshot's position, so latitude and longitude follow from
        // where it is in the local frame.
        xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
        f.dob_lon = dobwrap(f.dob_lon, -180.0, 180.0);
    }

    if (mnw.top_win != 6) {   // the weight-and-balance screen owns the weights while open
        f.m_jettison = wgt[0];
        for (int t = 0; t < 3; t++) f.m_fuel[t] = wgt[1 + t];
    }
    if (p == 0) {
        nav.Nfreq[0] = radio0 / 1000;
        nav.Nfreq[1] = radio1 / 1000;
        nav.Nfreq[2] = radio0 % 1000;
        nav.Nfreq[3] = radio1 % 1000;
    }

    // Switches come from the first record alone, since a bit has no halfway value.
    const int32_t w = a.int_sit;
    f.onground_any = bit_of(w, 26);
    f.onground_all = bit_of(w, 25);
    f.smoking = bit_of(w, 24);
    f.is_dumping_water = bit_of(w, 23);
    f.stall_warning = bit_of(w, 22);
    f.gear_handle = bit_of(w, 21);
    for (int e = 0; e < 4; e++) {
        f.ENGN_burning_fuel[e] = bit_of(w, 20 - e);
        f.ENGN_burner_on[e] = bit_of(w, 16 - e);
    }
    f.nav_lite = bit_of(w, 12);
    f.bea_lite = bit_of(w, 11);
    f.str_lite = bit_of(w, 10);
    f.lan_lite = bit_of(w, 9);
    f.tax_lite = bit_of(w, 8);
    if (p == 0) {   // the cockpit's own lamps: a peer passing a marker lights nothing here
        ren.night_vision_on = bit_of(w, 27);
        nav.ovr_OM = bit_of(w, 7);
        nav.ovr_MM = bit_of(w, 6);
        nav.ovr_IM = bit_of(w, 5);
        nav.km_is_mach = bit_of(w, 4);
        nav.loc_is_back = bit_of(w, 3);
        set.BB_pullup = bit_of(w, 2);
        set.ann_code[0] = bit_of(w, 1);
        set.ann_code[1] = bit_of(w, 0);
    }

    // U reads bytes written by enc_u and S those written by enc_s; the wrong one shifts the whole
    // range.
    const auto U = [&](int i) { return reco_data(a, b, rat, i, 0); };
    const auto S = [&](int i) { return reco_data(a, b, rat, i, 1); };
    f.FC_ptch = S(2);
    f.FC_roll = S(3);
    f.FC_hdng = S(4);
    f.flap_rqst = U(5);
    f.flap_rat = U(6);
    f.slat_rat = U(7);
    f.sbrk_rat = U(8);
    f.vect_rat = U(9);
    f.swdi_rat = U(10);
    f.elev_trim = S(11);
    // Only the frame ice is saved, and its one byte sets all five ice values.
    f.frame_ice = f.window_ice = f.inlet_ice = f.prop_ice = f.pitot_ice = U(12);
    for (int k = 0; k < 5; k++) {
        v.gear_deploy[67 + k] = U(13 + k);
        f.tire_vrt_def_veh[67 + k] = U(18 + k);
    }
    f.cyclic_elev_disc_tilt[0] = 30.0f * S(23);
    f.cyclic_ailn_disc_tilt[0] = 30.0f * S(24);
    f.cyclic_elev_disc_tilt[1] = 30.0f * S(25);
    f.cyclic_ailn_disc_tilt[1] = 30.0f * S(26);
    f.v_ind_kts = 500.0f * U(27);
    f.Mach = 2.0f * U(28);
    f.y_agl_mtr = 1000.0f * U(29);
    f.vvi_ind_fpm = 5000.0f * S(30);
    f.alpha = 20.0f * S(31);
    f.TR_roll_ind_deg = 60.0f * S(32);
    f.g_nrml = 10.0f * S(33);
    f.slip_ind_deg = 8.0f * S(34);
    const int g = steer_gear(p);
    if (g >= 0) f.tire_steer[g] = 90.0f * S(35);

    if (p == 0) {
        // Mode numbers are copied, not blended: halfway between two modes would be a different
        // mode.
        nav.mode_fdir = ca[36];
        nav.fd_ptch = 30.0f * S(37);
        nav.fd_roll = 30.0f * S(38);
        nav.mode_thro = ca[39];
        nav.mode_hdng = ca[40];
        nav.mode_alt_ = ca[41];
        nav.mode_hnav = ca[42];
        nav.mode_vnav = ca[43];
        nav.OBS_mag[0] = 360.0f * U(44);
        nav.OBS_mag[1] = 360.0f * U(45);
        nav.dme_dist_nm[0] = 100.0f * U(46);
        nav.dme_dist_nm[1] = 100.0f * U(47);
        nav.hdef_dot[0] = 2.5f * S(48);
        nav.hdef_dot[1] = 2.5f * S(49);
        nav.vdef_dot[0] = 2.5f * S(50);
        nav.vdef_dot[1] = 2.5f * S(51);
        nav.asi_hold_kts_mac = 500.0f * U(52);
        // Decoded here and not through U, so that the bug crosses north the short way.
        const float h1 = 360.0f * dec((byte_t)a.chr_dat[53], 0), h2 = 360.0f * dec((byte_t)b.chr_dat[53], 0);
        nav.hdg_hold_mag = blend_angle(h1, h2, rat, 0.0f, 360.0f);
        nav.vvi_hold_fpm = 2500.0f * S(54);
        // Joins the two bytes again: 136 x 256 + 184 = 35000.
        nav.alt_hold_ft_dial = (float)(ca[56] + 256 * ca[55]);
        nav.baro_setting_HG = S(57) + 30.0f;
        nav.radalt_bug_ft = 2500.0f * U(58);
        con.lcl_T_cel = 100.0f * S(59);
    }

    for (int i = 0; i < 4; i++) {
        // The inverse of the division in snap_save; where the limit is 0 the result is 0.
        f.CONT_thro_ref[i] = U(60 + i) * v.throt_max_FWD;
        f.CONT_prop_rsc[i] = U(64 + i) * v.RSC_redline_PROP;
        f.CONT_mixt[i] = U(68 + i);
        f.ENGN_N1_[i] = 110.0f * U(72 + i);
        f.ENGN_N2_[i] = 110.0f * U(76 + i);
        f.ENGN_MPR[i] = U(80 + i) * v.MP_max;
        f.ENGN_EPR[i] = U(84 + i) * v.EPR_max;
        f.ENGN_TRQ_nm[i] = U(88 + i) * v.trq_max_eng;
        f.ENGN_FF_kgs[i] = U(92 + i) * ret_ff_max_kgs(i);
        f.ENGN_ITT_cel[i] = U(96 + i) * v.max_ITT_C;
        f.ENGN_EGT_cel[i] = U(100 + i) * v.max_EGT_C;
        f.POINT_pitch_deg_ref[i] = U(104 + i) * v.max_pitch[i];
        f.POINT_tac_rad[i] = U(108 + i) * v.RSC_redline_PROP;
        f.POINT_DVinc[i] = 350.0f * U(112 + i);
        // Rounded to the nearest code, because the decoded value falls slightly to one side of it.
        f.fail_stat[i] = (int8_t)lroundf(U(116 + i) * 127.0f);
    }

    env.boat_psi[0] = 360.0f * U(120);
    env.boat_psi[1] = 360.0f * U(121);
    env.boat_x[0] = boat[0];
    env.boat_z[0] = boat[1];
    env.boat_x[1] = boat[2];
    env.boat_z[1] = boat[3];

    for (int k = 0; k < 24; k++) {
        const wpn_struct& wp = v.wpn[k];
        // Attached stores are locked on again now that the aircraft has its new position and
        // attitude.
        if (wp.type != 0 && !(wp.free_flyer && wp.action_mode)) lock_wpn_to_acf(p, k);   // released stores fly on
    }

    f.dob_ele = ele;
    // Comes after the altimeter setting is restored, which it reads. Each inch of setting above
    // the sea-level pressure adds 1000 ft: 30.02 against 29.92 reads 100 ft above the elevation.
    f.h_ind_ft = (nav.baro_setting_HG - con.sl_P_pas * con.pasto_hg) * 1000.0f + con.mtrstoft * (float)f.dob_ele;
    f.TR_hdng_ind_deg = f.TR_roll_ind_deg;
    f.the_ind[0] = f.the_ind[1] = f.the;
    f.phi_ind[0] = f.phi_ind[1] = f.phi;
    // The indicated values are not stored but derived, the same for both sides; a heading of 90
    // with a variation of 10 shows 100.
    f.psi_ind_mag[0] = f.psi_ind_mag[1] = f.psi + env.mag_var;
}
