// The simulator's entry point and application callbacks. The frame update runs as an
// ordered script:
//   1 arresting wire    2 launches    3 "STAT" state sync    4 "TEST"/"PING"/"VEHN"
//   5 all-cases world update    6 an open screen (and nothing else)    7 plug-in event 0
//   8 type-3 fallback    9 in-flight world update    10 the aircraft, user last
//   11 region shift and reload    12 the panel's acting pass    13 the scene
#include <cmath>
#include <cstdio>
#include <cstring>

#include "flightmodel/fm_services.h"
#include "graphics2d/draw2d.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/vario_energy.h"
#include "render/world_frame.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"
#include "shell/movie.h"
#include "shell/in_line.h"
#include "shell/world_helpers.h"
#include "sim/failures.h"
#include "sim/plane_cycle.h"
#include "sim/sim_services.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "world/region.h"

// A previous instance means nothing here: every start runs.
int WinMain(void*, void*, char*, int show)
{
    return MACIBM_run(init_sim, show);
}

// ---- state kept between frames ----
static int o_win;                   // top_win at the previous state check
static int must_send_state[NET_SLOTS];
static float state_sent_at[NET_SLOTS];   // REAL_time of each peer's last "STAT"
static int ip_index_for_sta;        // 0-18: slot the state sender visits
static int frame_TYPE;              // 0-10: which periodic send runs on a 20 Hz tick
static int p_index_for_tst;         // 0-18: slot of the link test
static int ip_index_for_acf;        // 0-18: slot of the next aircraft announcement
static int p_index_for_acf;         // its aircraft
static int lat_sou_really_read, lon_wes_really_read;   // origin whose tiles were read with the ground visible
static int really_read_set;
static int old_vis_atmostuff = 1;   // ground_is_vis of the previous flying frame

static int usable(int slot) { return net.use_ip[slot] && net.got_ip[slot]; }

static void trace(const char* label)
{
    if (mnw.track_cpu) profile_chart(label, 0);
}

// ---- 1, 2: arresting wire and launches ----

static void wire_and_launches()
{
    if (set.wired) {
        const float d = fltwrap(flt[0].psi - flt[0].h_path, -180.0f, 180.0f);
        if (flt[0].V_msc < 2.0f || fabsf(d) > 60.0f) set.wired = 0;
    }
    const int released = flt[0].parkbrake < 0.01f;
    if (set.cat_waiting && released) {
        set.cat_waiting = 0;
        set.cat_inprog = 1;
        set.cat_start_time = mnw.totl_time;
    }
    if (set.tow_waiting && released) {
        set.tow_waiting = 0;
        set.tow_inprog = 1;
    }
    if (set.win_waiting && released) {
        set.win_waiting = 0;
        set.win_inprog = 1;
    }
}

// ---- 3: the state sync. Every field of net_stat is compared with its source against
// its threshold and then overwritten; the receiver stores what it gets into the same
// record, so a received change is not sent back. ----

static void cmp_byte(uint8_t& field, int src, int& changed)
{
    if (field != (uint8_t)src) changed = 1;
    field = (uint8_t)src;
}
static void cmp_flt(float& field, float src, float threshold, int& changed)
{
    if (fabsf(field - src) > threshold) changed = 1;
    field = src;
}
static void cmp_flts(float* field, const float* src, int n, float threshold, int& changed)
{
    for (int i = 0; i < n; i++) cmp_flt(field[i], src[i], threshold, changed);
}

static int state_changed()
{
    int changed = o_win != mnw.top_win;
    o_win = mnw.top_win;
    stat_struct& s = net_stat;
    cmp_byte(s.chr_dat[0], mnw.paused, changed);
    cmp_byte(s.chr_dat[1], set.numacf, changed);
    cmp_byte(s.chr_dat[2], atm.weather_seed, changed);
    for (int i = 0; i < 2; i++) cmp_byte(s.cld_type[i], atm.cld_type[i], changed);   // whole codes: 0.5 is any change
    cmp_flts(s.tops_h_MSL, atm.tops_h_MSL, 2, 50.0f, changed);
    cmp_flts(s.base_h_MSL, atm.base_h_MSL, 2, 50.0f, changed);
    cmp_flts(s.set_turb_inc, atm.set_turb_inc, 3, 0.5f, changed);
    cmp_flts(s.set_wind_dir_mag, atm.set_wind_dir_mag, 3, 0.5f, changed);
    cmp_flts(s.set_wind_spd_kts, atm.set_wind_spd_kts, 3, 0.5f, changed);
    cmp_flts(s.set_shear_dir, atm.set_shear_dir, 3, 0.5f, changed);
    cmp_flts(s.set_shear_spd_kts, atm.set_shear_spd_kts, 3, 0.5f, changed);
    cmp_flts(s.set_wind_alt_mtrs, atm.set_wind_alt_mtrs, 3, 50.0f, changed);
    cmp_flt(s.z_time, mnw.zulu_time, 120.0f, changed);
    cmp_flt(s.local_date, (float)mnw.locl_date_jan1, 0.1f, changed);
    cmp_flt(s.vis_rep, atm.vis_rep, 250.0f, changed);
    cmp_flt(s.rain_set, atm.rain_set, 0.1f, changed);
    cmp_flt(s.tstm_set, atm.tstm_set, 0.1f, changed);
    cmp_flt(s.sl_T_cel, con.sl_T_cel, 0.5f, changed);
    cmp_flt(s.sl_P_pas, con.sl_P_pas, 1.0f, changed);
    cmp_flt(s.wave_amp, atm.wave_amp, 0.5f, changed);
    cmp_flt(s.wave_dir, (float)atm.wave_dir, 0.5f, changed);
    cmp_flts(s.m_fuel, flt[0].m_fuel, 3, 1.0f, changed);
    cmp_flt(s.m_fixed, flt[0].m_fixed, 1.0f, changed);
    cmp_flt(s.m_jettison, flt[0].m_jettison, 1.0f, changed);
    cmp_flt(s.cgz_ref_to_default, flt[0].cgz_ref_to_default, 0.01f, changed);
    for (int i = 0; i < FLT_FAIL_SLOTS; i++) {
        if (s.fail_stat[i] != flt[0].fail_stat[i]) changed = 1;
        s.fail_stat[i] = flt[0].fail_stat[i];
    }
    return changed;
}

// Peers of this machine's state: multiplayer aircraft, external monitors, the master of
// this instructor station and the instructor station of this master.
static int state_peer(int slot) { return slot <= 13 || slot == 17 || slot == 18; }

// Sent again now and then though nothing changed, so a peer that joins late or lost a
// datagram has the weather and time within this many seconds.
static const float STATE_PERIOD = 10.0f;

static int sync_state()
{
    int any = 0;
    for (int i = 0; i < NET_SLOTS; i++)
        if (state_peer(i) && net.use_ip[i]) any = 1;
    if (!any) return 0;
    if (state_changed())
        for (int i = 0; i < NET_SLOTS; i++)
            if (state_peer(i)) must_send_state[i] = 1;
    // One slot a frame: a change reaches every peer within 19 frames.
    ip_index_for_sta = (ip_index_for_sta + 1) % 19;
    int sent = 0;
    const int i = ip_index_for_sta;
    const float since = mnw.REAL_time - state_sent_at[i];
    const bool due = since >= STATE_PERIOD || since < 0.0f;
    if ((must_send_state[i] || (due && state_peer(i))) && usable(i)) {
        NET_send("STAT", &net_stat, sizeof net_stat, i);
        state_sent_at[i] = mnw.REAL_time;
        sent = 1;
    }
    must_send_state[ip_index_for_sta] = 0;
    return sent;
}

// ---- 4: the periodic sends on 20 Hz ticks ----

static void link_test()
{
    p_index_for_tst = (p_index_for_tst + 1) % 19;
    if (usable(p_index_for_tst)) NET_send("TEST", nullptr, 0, p_index_for_tst);
}

static void address_scan()
{
    if (!net.auto_set_mp) return;
    if (!g_NET_inited) NET_re_init();
    for (int32_t& d : net.mp_dig) d = ((d % 256) + 256) % 256;   // the digits come from the preferences
    net.mp_dig[3] = (net.mp_dig[3] + 1) % 256;
    snprintf(net.their_ip_str[21], sizeof net.their_ip_str[21], "%03d.%03d.%03d.%03d", (uint8_t)net.mp_dig[0],
             (uint8_t)net.mp_dig[1], (uint8_t)net.mp_dig[2], (uint8_t)net.mp_dig[3]);
    update_ip_with_str(21);
    if (net.got_ip[21] && net.ip_addr[21] != net.our_ip_int) {
        net.use_ip[21] = 1;
        NET_send("PING", nullptr, 0, 21);
    }
}

static void announce_aircraft()
{
    const int n = intlim(SVPGetNumberPlanesToHandle(set.numacf, 0), 1, ACF_SLOTS);
    if (++p_index_for_acf >= n) {
        p_index_for_acf = 0;
        ip_index_for_acf = (ip_index_for_acf + 1) % 19;
    }
    const int i = ip_index_for_acf, p = p_index_for_acf;
    // Multiplayer peers hear only of the user's aircraft; monitors and the master of
    // this instructor station of every aircraft.
    const int wanted = (i <= 8 && p == 0) || (i >= 9 && i <= 13) || i == 17;
    if (!wanted || !usable(i)) return;
    memset(&net_vehN, 0, sizeof net_vehN);
    net_vehN.p = p;
    const size_t pre = strnlen(app_path, sizeof app_path);
    const char* rel = strncmp(veh[p].path, app_path, pre) == 0 ? veh[p].path + pre : veh[p].path;
    snprintf(net_vehN.path, sizeof net_vehN.path, "%s", rel);
    NET_send("VEHN", &net_vehN, sizeof net_vehN, i);
}

static void periodic_sends()
{
    frame_TYPE = (frame_TYPE + 1) % 11;
    if (frame_TYPE == 0) link_test();
    else if (frame_TYPE % 2) address_scan();
    else announce_aircraft();
}

// ---- 6: the open screen ----

static void manage_screen()
{
    OGL_plot_background();
    switch (mnw.top_win) {
    case 2: manage_apt(); break;
    case 3: manage_dat(); break;
    case 4: manage_wxr(); break;
    case 5: manage_tim(); break;
    case 6: manage_wgt(); break;
    case 7: manage_rel(); break;
    case 8: manage_acf(); break;
    case 9: manage_qfl(); break;
    case 10: manage_snd(); break;
    case 11: manage_ren(); break;
    case 12: manage_mov(); break;
    case 13: manage_fdr(); break;
    case 14: manage_joy(); break;
    case 15: manage_wrn(); break;
    case 16: case 19: case 23: manage_map(); break;
    case 17: manage_thr(); break;
    case 18: manage_wrl(); break;
    case 20: manage_log(); break;
    case 21: manage_ins(); break;
    case 22: manage_env(); break;
    case 24: manage_pln(); break;
    default: break;   // 1 and the shell's 996-999
    }
}

// ---- 11: the region ----

static void region_check()
{
    check_for_shift(flt[0].dob_lat, flt[0].dob_lon);
    if (!really_read_set) {
        really_read_set = 1;
        lat_sou_really_read = (int)env.lat_sou;
        lon_wes_really_read = (int)env.lon_wes;
    }
    // While the ground was hidden the tile reader skipped every shift's tiles: read them now.
    if (!old_vis_atmostuff && ren.ground_is_vis &&
        (env.lat_sou != lat_sou_really_read || env.lon_wes != lon_wes_really_read))
        load_region(1);
    if (ren.ground_is_vis) {
        lat_sou_really_read = (int)env.lat_sou;
        lon_wes_really_read = (int)env.lon_wes;
    }
    old_vis_atmostuff = ren.ground_is_vis;
}

void APPLICATION_update()
{
    wire_and_launches();
    const int stat_sent = sync_state();
    if (mnw.puff20 && !stat_sent) periodic_sends();   // at most one "STAT" or one periodic send a frame

    update_world_all_cases();
    trace("world_all_cases");

    if (mnw.top_win != 0) {   // a screen: nothing moves, no scene
        // the panel still acts once a frame, its lags and latches with it; the pass sees
        // no mouse while a screen is open
        PANEL_update_per_frame();
        VARIO_silence();   // and sounds no tone
        manage_screen();
        return;
    }

    SVPEventHook(0, mnw.REAL_time, 0.0f, 0, 0);   // the plug-ins' flight loops

    // A machine that is no external display of a master flies its own aircraft.
    if (!net.use_ip[14] && !net.use_ip[15] && !net.use_ip[16] && !net.use_ip[17] && flt[0].update_type == 3)
        flt[0].update_type = 0;

    const int flies = !mnw.paused && !mnw.replay_mode;
    if (flies) {
        update_world_in_flight();
        trace("world");
    }

    // Traffic first: the user's aircraft is cycled last, after what it may meet.
    const int n = intlim(SVPGetNumberPlanesToHandle(set.numacf, 0), 0, ACF_SLOTS);
    if (!fail_crash_waiting())   // after a crash the flight stands while the frames run on
        for (int p = n - 1; p >= 0; p--) update_plane_cycle(p);
    trace("plane");

    region_check();

    // The panel acts once a frame, whatever is drawn; the scene's renders only draw it.
    PANEL_update_per_frame();
    trace("panel");

    WORLD_scene_per_frame();
    trace("scene_frame");

    // A start made on a screen, or while paused, is still new until a frame has flown
    // it: the logbook entry, the clean windshield and the gyro errors come then.
    if (flies) mnw.first_miss_cycle = 0;
}

