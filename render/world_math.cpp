// The per-frame world math, as an ordered script:
//    1 world textures         7 joystick while paused    13 precipitation and storms
//    2 date at midnight       8 weather drift            14 radar image
//    3 sound                  9 wind at the aircraft     15 local air data
//    4 data-output timer     10 waves                    16 computer clock
//    5 motion platform       11 cloud layers             17 replay recording
//    6 data output           12 weather limits
// Steps 13 reads last frame's temperature: step 15 renews it after.
#include "render/world_math.h"

#include <cassert>
#include <cmath>

#include "io/io_services.h"
#include "io/data_sets.h"
#include "io/joystick.h"
#include "io/net.h"
#include "io/sound.h"
#include "render/atmosphere.h"
#include "render/local_wind.h"
#include "render/radar_image.h"
#include "render/storm_field.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/program_kind.h"
#include "shell/random.h"
#include "shell/world_helpers.h"
#include "sim/sim_services.h"

static int   first_call = 1;
static float prev_locl_time;    // s: the time of day of the previous call
static int   old_sound_avail;   // the sound state of the previous call
static float prev_send_time;    // s of REAL_time: the last data-output send

void WORLD_math_reset()
{
    first_call = 1;
    prev_locl_time = 0.0f;
    old_sound_avail = 0;
    prev_send_time = 0.0f;
    WIND_reset();
}

// A setting from a file, a screen or a peer, held to its range; NaN counts as 0.
static float held(float v, float lo, float hi) { return fltlim(v == v ? v : 0.0f, lo, hi); }
static void hold(float& v, float lo, float hi) { v = held(v, lo, hi); }

// Only the simulator's settings carry the warning sounds' switch.
template <class S> static int warn_allowed(const S& s)
{
    if constexpr (is_sim_set<S>) return s.warn_bb;
    else return 0;
}

static int screen_open() { return mnw.top_win != 0; }

static void date_at_midnight()
{
    if (prev_locl_time > 86399.0f && mnw.locl_time < 1.0f) mnw.locl_date_jan1++;
    if (prev_locl_time < 1.0f && mnw.locl_time > 86399.0f) mnw.locl_date_jan1--;
    mnw.locl_date_jan1 = ((mnw.locl_date_jan1 % 360) + 360) % 360;   // a year of 360 days
    prev_locl_time = mnw.locl_time;
}

static void sound_step()
{
    const int state = mnw.sound_on && !mnw.paused && !screen_open() ? 1 : 0;
    if (state != old_sound_avail) {
        old_sound_avail = state;
        SOUND_start_stop(state);
    }
    if (!screen_open() && !mnw.paused) SOUND_maintain();
}

// Sets 0..111 only: a selection above them would send an unfilled row.
enum { DATA_SETS_SENT = 112 };

static void data_output(int send_due)
{
    const int serves_master = net.use_ip[14] || net.use_ip[15] || net.use_ip[16] || net.use_ip[17];
    const int recording = !mnw.replay_mode && !mnw.paused && (!screen_open() || serves_master);
    if (recording && mnw.puff20)
        for (int s = 0, k = 0; s < DATA_SETS_SENT; s++)
            if (mnw.Bgraf[s]) in_out_dat(4, s, k++);
    if (recording && mnw.puff10) {
        DSET_head_changed_columns();
        int k = 0;
        for (int s = 0; s < DATA_SETS_SENT; s++)
            if (mnw.Bdisk[s]) in_out_dat(2, s, k++);
        if (k > 0) dat << "\n";
    }
    if (net.use_ip[20] && send_due) {
        int k = 0;
        for (int s = 0; s < DATA_SETS_SENT; s++)
            if (mnw.Binet[s]) in_out_dat(1, s, k++);
        for (int at = 0; at < k; at += DATA_ROWS_PER_PACKET) {
            const int n = k - at < DATA_ROWS_PER_PACKET ? k - at : DATA_ROWS_PER_PACKET;
            NET_send("DATA", &net_data[at], n * (int)sizeof(data_struct), 20);
        }
    }
}

static void weather_drift(float dt)
{
    if (!(fabsf(atm.rate_change) > 0.01f)) return;
    float c = atm.rate_change * dt;
    // Bad weather never worsens further: the change turns random instead.
    const bool bad[5] = {atm.rain_set > 0.8f, atm.tstm_set > 0.8f, atm.wind_tbl > 0.8f, atm.burst_prob > 0.8f,
                         atm.vis_rep < 3000.0f};
    for (bool b : bad)
        if (b && c < 0.0f) c = dt * flt_rand(-1.0f, 1.0f);
    atm.tops_h_MSL[0] *= 1.0f - 0.001f * c;
    atm.base_h_MSL[0] *= 1.0f + 0.001f * c;
    atm.vis_rep *= 1.0f + 0.001f * c;
    atm.rain_set = held(atm.rain_set - 0.001f * c, 0.0f, 1.0f);
    atm.tstm_set = held(atm.tstm_set - 0.0005f * c, 0.0f, 1.0f);
    atm.wind_tbl = held(atm.wind_tbl - 0.0005f * c, 0.0f, 1.0f);
    atm.burst_prob = held(atm.burst_prob - 0.0005f * c, 0.0f, 1.0f);
    assign_wind_tbl(dt);
}

void WORLD_waves()
{
    atm.wave_length = 12.0f * atm.wave_amp;
    const float l_ft = atm.wave_length * con.mtrstoft;
    atm.wave_speed = l_ft > 0.0f ? 1.34f * sqrtf(l_ft) * con.ktstomsc : 0.0f;
}

void WORLD_cloud_layers(int tops_of)
{
    if (tops_of == 0 || tops_of == 1) {
        const int k = tops_of, t = atm.cld_type[k];
        const float depth = t == 1 || t == 2   ? 0.0f
                            : t == 3 || t == 4 ? 914.4f
                                               : fmaxf(atm.tops_h_MSL[k] - atm.base_h_MSL[k], 914.4f);
        atm.base_h_MSL[k] = atm.tops_h_MSL[k] - depth;
    }
    const float top = 99999.0f * con.fttomtrs;
    hold(atm.base_h_MSL[0], 0.0f, top - 2743.2f);
    hold(atm.tops_h_MSL[0], atm.base_h_MSL[0] + 914.4f, top - 1828.8f);
    hold(atm.base_h_MSL[1], atm.tops_h_MSL[0] + 914.4f, top - 914.4f);
    hold(atm.tops_h_MSL[1], atm.base_h_MSL[1] + 914.4f, top);
    for (int l = 0; l < 2; l++) {
        if (atm.cld_type[l] == 3 || atm.cld_type[l] == 4) atm.tops_h_MSL[l] = atm.base_h_MSL[l] + 914.4f;
        if (atm.cld_type[l] == 1 || atm.cld_type[l] == 2) atm.tops_h_MSL[l] = atm.base_h_MSL[l];
    }
}

static void weather_limits()
{
    if (atm.rain_set > 0.0f && atm.cld_type[0] != 5 && atm.cld_type[1] != 5) atm.cld_type[0] = 5;
    hold(atm.vis_rep, 100.0f, max_vis_ter_mtrs[env.planet == 1 ? 1 : 0]);
    hold(atm.tstm_set, 0.0f, 1.0f);
    hold(atm.rain_set, atm.tstm_set, 1.0f);   // at least as much rain as thunderstorm
    hold(atm.wind_tbl, 0.0f, 1.0f);
    hold(atm.burst_prob, 0.0f, 1.0f);
    for (int i = 0; i < 3; i++) {
        atm.set_wind_dir_mag[i] = fltwrap(atm.set_wind_dir_mag[i], 0.0f, 360.0f);
        hold(atm.set_shear_dir[i], 0.0f, 180.0f);
        hold(atm.set_wind_spd_kts[i], 0.0f, 200.0f);
        hold(atm.set_shear_spd_kts[i], 0.0f, 50.0f);
        hold(atm.set_turb_inc[i], 0.0f, 9.0f);
        hold(atm.set_wind_alt_mtrs[i], -1000.0f, 100000.0f);
    }
    hold(atm.rate_change, -1.0f, 1.0f);
}

static void precipitation_and_storms()
{
    const float e = (float)flt[0].dob_ele;
    float level_rat = 0.0f, prec_rat = 0.0f, T_cld_cel = 999.0f;
    for (int l = 0; l < 2; l++) {
        if (atm.cld_type[l] != 5) continue;
        const float h_bot = atm.base_h_MSL[l], h_top = atm.tops_h_MSL[l], h_cen = (h_bot + h_top) * 0.5f;
        T_cld_cel = find_temp_cel(h_cen);
        if (h_bot <= e && e <= h_top) {
            if (e >= h_cen) level_rat = sqrtf(fltlim((h_top - e) / 457.2f, 0.0f, 1.0f));
            else level_rat = sqrtf(fltlim(0.5f + 0.5f * (e - h_bot) / 457.2f, 0.5f, 1.0f));
        }
        // Full rain below the base, none at the top, at the camera's elevation.
        const float through = h_top != h_bot ? (ren.view_ele - h_bot) / (h_top - h_bot) : 0.5f;
        prec_rat = atm.rain_set * fltlim(1.0f - through, 0.0f, 1.0f);
    }
    assert(!wxr_in_job && "the storm field belongs to the shift job until it is waited for");
    const int wi = ret_wxr_i((float)flt[0].dob_x), wj = ret_wxr_j((float)flt[0].dob_z);
    float wxr_lcl = 0.0f;
    for (int di = -2; di <= 2; di++)
        for (int dj = -2; dj <= 2; dj++) wxr_lcl += raw_wxr[intlim(wi + di, 0, 255)][intlim(wj + dj, 0, 255)] / 25.0f;
    const float T = con.lcl_T_cel;
    atm.level_rat_amb = level_rat * wxr_lcl * atm.tstm_set;
    atm.rain_rat_amb = prec_rat * fltlim((T + 1.0f) * 0.5f, 0.0f, 1.0f);
    atm.snow_rat_amb = prec_rat * fltlim((T - 1.0f) * -0.5f, 0.0f, 1.0f);
    atm.hail_rat_amb = wxr_lcl * atm.tstm_set * fltlim(1.0f - 0.1f * fabsf(T_cld_cel), 0.0f, 1.0f);
}

void WORLD_local_air()
{
    const float h = (float)flt[0].dob_ele;
    float T, P, rho, a;
    find_local_air(env.planet, h, &T, &P, &rho, &a);
    con.lcl_T_cel = T;
    con.lcl_P_pas = P;
    con.lcl_r_met = rho;
    con.lcl_sig = rho / 1.225f;
    con.lcl_a = a;
    const float M = a > 0.0f ? flt[0].AV_msc / a : 0.0f;
    con.lcl_T_cel_total = (T + 273.15f) * (1.0f + 0.2f * M * M) - 273.15f;
    const double r = con.planet_rad + flt[0].dob_y;
    if (r > 1.0) con.lcl_g = (float)(con.planet_mu / (r * r));
}

void WORLD_clock_from(time_t t)
{
    struct tm tm;
    if (!localtime_r(&t, &tm)) return;
    mnw.locl_time = (float)(tm.tm_sec + 3600 * tm.tm_hour + 60 * tm.tm_min);
    mnw.locl_date_jan1 = tm.tm_mon * 30 + tm.tm_mday - 1;
    const double lon = std::isfinite(flt[0].dob_lon) ? flt[0].dob_lon : 0.0;
    const float z = (float)round(lon / 15.0);   // halves away from zero
    mnw.zulu_time = fltwrap(mnw.sys_offset_hours * 3600.0f + mnw.locl_time - z * 3600.0f, 0.0f, 86400.0f);
}

static void replay_recording()
{
    pat.cntr_record = (pat.cntr_record + 1 + PAT_SNAPS) % PAT_SNAPS;
    snap_save(pat.snap[pat.cntr_record], 0);
    pat.snap[(pat.cntr_record + 1) % PAT_SNAPS].chr_dat[0] = 0;   // the end of the recording
}

void WORLD_math_per_frame()
{
    const float dt = mnw.prd_FM;
    if (first_call) {
        first_call = 0;
        prev_locl_time = mnw.locl_time;
        old_sound_avail = mnw.sound_on && !mnw.paused && !screen_open() ? 0 : 1;   // the first call acts
    }
    if (!screen_open()) init_world_rendering(2);
    date_at_midnight();
    sound_step();

    const float rate = held(net.data_rate, 1.0f, 50.0f);
    const int send_due = mnw.REAL_time > prev_send_time + 1.0f / rate - 0.5f * dt;
    if (send_due) prev_send_time = mnw.REAL_time;

    if (net.use_ip[19]) motion_platform();
    data_output(send_due);

    if (mnw.paused) {
        float axes[JOY_ROLES];
        int moved[JOY_ROLES];
        JOY_get(axes, moved, 1);   // the buttons act; the axes move nothing
    }

    weather_drift(dt);
    WIND_at_aircraft(warn_allowed(set));
    WORLD_waves();
    WORLD_cloud_layers(-1);
    weather_limits();
    precipitation_and_storms();

    const int shown = atm.rain_set > 0.0f && (veh[0].has_radar || mnw.top_win == 16 || mnw.top_win == 4);
    if (mnw.first_miss_cycle || (shown && mnw.puff1)) radar_tex_update();

    WORLD_local_air();
    if (mnw.use_sys_time) WORLD_clock_from(time(nullptr));

    const int serves_master = net.use_ip[14] || net.use_ip[15] || net.use_ip[16] || net.use_ip[17];
    // Nor while replay waits to start at the view update: the ring is about to be played
    // (a recorder file read into it, say), and a snapshot now would cut it.
    const int recording = !mnw.replay_mode && !mnw.paused && (!screen_open() || serves_master) &&
                          ren.view_menu_ACTION != 1533;
    if (mnw.puff10 && recording) replay_recording();
}
