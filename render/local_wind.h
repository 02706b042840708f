// The wind at the user's aircraft: the layered wind with gusts, turbulence, storm
// motion, slope lift and thermals, and random wind shear and microbursts near the
// ground, smoothed by a first-order lag. Writes atm.wind_X/Y/Z_msc, wind_dir_true,
// wind_spd_msc and in_shear once a frame; the flight model flies through them.
#pragma once

struct wind_state_struct {
    float target_x_msc, target_y_msc, target_z_msc;  // m/s: last frame's unsmoothed wind
    float turb_x_rat, turb_y_rat, turb_z_rat;        // -1..1: turbulence directions, renewed once a second
    int   shear_type;                                // 0 none, 1 headwind gust, 2 tailwind gust, 3 microburst
    float shear_strt_time, shear_stop_time;          // s of mnw.totl_time; 9.9e9 when none has run
    float shear_speed_msc, shear_vertv_msc;          // m/s: the running event's strengths
};
extern wind_state_struct wnd;
// written only by WIND_at_aircraft (and WIND_reset); lives for the run

void WIND_reset();
// the state of program load: no event, calm targets

void WIND_at_aircraft(int alert_allowed);
// one frame (dt mnw.prd_FM; also while paused and in replay). alert_allowed: the
// settings let the wind-shear alert sound (slot 50) play for aircraft with warning
// equipment. Draws from the flight's generator, so every frame draws the same count.
