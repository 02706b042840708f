#include "panel/gauges/clocks.h"

#include <cmath>

#include "aircraft/ins_path.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

namespace {

// One copy for the program, shared by every instrument of its kind on the panel.
int time_is_GMT;      // chronometer's upper row: 1 universal time, 0 local
float date_timeout;   // s of totl_time until which the chronometer shows the date
int mode = 1;         // every timer: 0 universal, 1 local, 2 date, 3 stopwatch

constexpr float DAY_S = 86400.0f;

// A time of day as the faces take it: NaN reads midnight, anything else wraps into the day.
float day_seconds(float t)
{
    if (!std::isfinite(t)) return 0.0f;
    t = std::fmod(t, DAY_S);
    return t < 0.0f ? t + DAY_S : t;
}

// The day of the year held to the calendar's 360 days.
int day_of_year() { return intlim(mnw.locl_date_jan1, 0, 359); }

// The stopwatch in whole seconds, held to what its two fields can show (59:59).
int stopwatch_s()
{
    const float t = mnw.timr_time;
    return std::isfinite(t) ? intlim((int)fltlim(t, 0.0f, 3599.0f), 0, 3599) : 0;
}

struct two_fields {
    int left, right;
};
two_fields hours_minutes(float t)
{
    t = day_seconds(t);
    const int h = (int)(t / 3600.0f);
    return {h, intlim((int)(t / 60.0f - (float)h * 60.0f), 0, 59)};
}
two_fields month_day(int d) { return {d / 30 + 1, d % 30 + 1}; }
two_fields minutes_seconds(int n) { return {n / 60, n % 60}; }

void plot_fields(two_fields f, float x_left, float x_colon, float x_right, float y)
{
    NUM_plot_number(x_left, y, (float)f.left, 2, 0, 0);
    NUM_plot_string(x_colon, y, ":");
    NUM_plot_number(x_right, y, (float)f.right, 2, 0, 0);
}

bool bus_powered() { return tot_volt_avail() > 0.1f; }

struct timer_row {
    int type;
    float dx, y, y_text;
    int lamp_frames;   // 0 none, 3: frame mode - 1 at (0, 2), 4: frame mode at (0, -5)
    int all_modes;     // 0: universal time is skipped
};
constexpr timer_row timer_rows[] = {
    {343, 16, -15, 6, 0, 0},
    {344, 13, -11, 6, 0, 0},
    {345, 15, -22, 9, 3, 0},
    {346, 12, -22, 5, 4, 1},
};

}  // namespace

void CLK_reset()
{
    time_is_GMT = 0;
    date_timeout = 0.0f;
    mode = 1;
}

void update_clock()
{
    const float t = day_seconds(mnw.locl_time);
    const float hours = t / 3600.0f;
    const float minutes = t / 60.0f - std::trunc(hours) * 60.0f;
    const float seconds = t - std::trunc(hours) * 3600.0f - std::trunc(minutes) * 60.0f;
    plot_ins_overlay(0, 0, clock_hour_deg(hours), 2, 3, 0, 1, 2);
    plot_ins_overlay(0, 0, clock_minute_deg(minutes), 1, 3, 0, 1, 2);
    plot_ins_overlay(0, 0, clock_minute_deg(seconds), 0, 3, 0, 1, 2);
}

void update_HM_chrono()
{
    // Held buttons answer in the drawing passes too (their pressed frames), so only
    // the acting pass lets them write.
    const int reset = but_bool(-37, 34, 12, 1);
    if (reset && pan_acting) mnw.timr_time = 0.0f;
    plot_ins_overlay(-37, 34, 0, 4 + reset, 8, 0, 0, 1);

    const int date = but_bool(37, 34, 12, 1);
    if (date && pan_acting) date_timeout = mnw.totl_time + 3.0f;
    plot_ins_overlay(37, 34, 0, 6 + date, 8, 0, 0, 1);

    if (but_bool(-34, -40, 12, 0) && pan_acting) mnw.timer_running = mnw.timer_running ? 0 : 1;
    plot_ins_overlay(-34, -40, 0, mnw.timer_running ? 1 : 0, 8, 0, 0, 1);

    if (but_bool(34, -40, 12, 0) && pan_acting) time_is_GMT = time_is_GMT ? 0 : 1;
    plot_ins_overlay(34, -40, 0, 2 + time_is_GMT, 8, 0, 0, 1);

    const int n = stopwatch_s();
    if (bus_powered()) {
        const two_fields upper = mnw.totl_time < date_timeout
                                     ? month_day(day_of_year())
                                     : hours_minutes(time_is_GMT ? mnw.zulu_time : mnw.locl_time);
        plot_fields(upper, -11, -1, 3, 15);
        plot_fields(minutes_seconds(n), -11, -1, 3, -18);
    }
    const float sweep = std::isfinite(mnw.timr_time) ? fltlim(mnw.timr_time, 0.0f, 3600.0f) : 0.0f;
    plot_ins_overlay(0, 0, sweep / 60.0f * 360.0f, 0, 3, 0, 1, 2);
}

void update_timer()
{
    const timer_row* r = nullptr;
    for (const timer_row& t : timer_rows)
        if (t.type == ins_type) r = &t;
    if (!r) {
        __MACIBM_alert(0, "Bad instrument type!", "", "", ins_row(ins_type), ALERT_FATAL, "p_update", __LINE__);
        return;
    }
    const int left_click = but_bool(-r->dx, r->y, 8, 0), right_click = but_bool(r->dx, r->y, 8, 0);
    const int left_held = but_bool(-r->dx, r->y, 8, 1), right_held = but_bool(r->dx, r->y, 8, 1);
    plot_ins_overlay(-r->dx, r->y, 0, left_held, 4, 0, 0, 1);
    plot_ins_overlay(r->dx, r->y, 0, 2 + right_held, 4, 0, 0, 1);

    if (pan_acting) {
        if (left_click) {
            mode = (mode + 1) % 4;
            if (mode == 0 && !r->all_modes) mode = 1;
        }
        if (right_click) {
            mode = 3;
            if (mnw.timer_running) mnw.timer_running = 0;
            else if (mnw.timr_time == 0.0f) mnw.timer_running = 1;
            else mnw.timr_time = 0.0f;
        }
    }
    if (!bus_powered()) return;
    const int m = intlim(mode, 0, 3);
    if (r->lamp_frames == 3) plot_ins_overlay(0, 2, 0, m - 1, 3, 0, 0, 3);
    if (r->lamp_frames == 4) plot_ins_overlay(0, -5, 0, m, 4, 0, 0, 3);
    two_fields f;
    switch (m) {
    case 0: f = hours_minutes(mnw.zulu_time); break;
    case 1: f = hours_minutes(mnw.locl_time); break;
    case 2: f = month_day(day_of_year()); break;
    default: f = minutes_seconds(stopwatch_s()); break;
    }
    plot_fields(f, -14, -2, 3, r->y_text);
}
