// One joystick pass: controllers' raw axes through calibration, reversal and the
// response curve into role values; their hats and buttons into the 96 button states
// that run the button commands; the mouse as yoke; the serial console's turn.
#include "io/joystick.h"

#include <cmath>
#include <cstring>

#include "flightmodel/engine_controls.h"
#include "io/io_services.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/platform/joystick.h"
#include "shell/trace.h"
#include "shell/window.h"

static int g_JOY_inited;          // set by JOY_init, never cleared
static int o_fire_key_down;       // the fire flag at the previous in_single_fire
static int coll_prev[3];          // collective-head buttons 29-31 at the previous pass

void JOY_init()
{
    g_JOY_inited = 1;
    memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    memset(mnw.o_button_pressed, 0, sizeof mnw.o_button_pressed);
    if (PLAT_joy_init()) PLAT_joy_poll();   // the controllers present at start take their slots
}

void JOY_close()
{
    SHELL_trace("JOY_close");
    if (!g_JOY_inited) return;
    PLAT_joy_close();
}

static int console_replaces_joy()
{
    return (mnw.eq_cirrusII_fun != 0 && mnw.eq_cirrusII_fun != 12) ||
           (mnw.eq_cirrusII_app != 0 && mnw.eq_cirrusII_app != 12);
}

static int console_set() { return mnw.eq_cirrusII_fun != 0 || mnw.eq_cirrusII_app != 0; }

float JOY_curve(float ratio, int curve_axis)
{
    const int a = intlim(curve_axis, 0, 2);
    const int screen_tuning = mnw.top_win == 14 && set.joyW_tab == 1;   // the screen shows the raw response
    if (!screen_tuning && (mnw.has_joy || console_set())) {
        const float nz = mnw.joy_null_rat[a];
        if (ratio < 0.0f) ratio = fminf(ratio + nz, 0.0f);
        else ratio = fmaxf(ratio - nz, 0.0f);
    }
    const float e = fltlim(1.5f - 3.0f * (mnw.joy_power_rat[a] - 1.0f), 1.5f, 4.5f);
    if (ratio == 0.0f) return 0.0f;
    const float sign = ratio < 0.0f ? -1.0f : 1.0f;
    return sign * powf(fabsf(ratio), e);
}

// Raw axes and buttons of every controller, numbered across the slots in order; the
// last raw axis and the last button take whatever overflows them.
static int read_controllers()
{
    memset(mnw.joy_raw_dat, 0, sizeof mnw.joy_raw_dat);
    PLAT_joy_poll();
    int ax = 0, bt = 0;
    plat_joy_struct s;
    for (int slot = 0; slot < PLAT_JOY_SLOTS; slot++) {
        if (!PLAT_joy_read(slot, &s)) continue;
        for (int a = 0; a < s.n_axes; a++) {
            mnw.joy_raw_dat[ax] = s.axis[a];
            if (ax < MNW_AXES - 1) ax++;
        }
        static const int dirs[8] = {0, 4500, 9000, 13500, 18000, 22500, 27000, 31500};
        for (int h = 0; h < s.n_hats; h++)
            for (int d = 0; d < 8; d++) {
                if (s.hat[h] == dirs[d]) mnw.n_button_pressed[bt] = 1;
                if (bt < MNW_BUTTONS - 1) bt++;
            }
        for (int b = 0; b < PLAT_JOY_BUTTONS; b++) {
            if (s.button[b]) mnw.n_button_pressed[bt] = 128;
            if (bt < MNW_BUTTONS - 1) bt++;
        }
    }
    return 1;
}

static void map_axes(const float* old_raw, float* axes, int* moved)
{
    for (int i = 0; i < MNW_AXES; i++) {
        const float raw = mnw.joy_raw_dat[i];
        mnw.lo_raw_dat[i] = fminf(mnw.lo_raw_dat[i], raw);
        mnw.hi_raw_dat[i] = fmaxf(mnw.hi_raw_dat[i], raw);
        const int role = mnw.joy_AXIS_use[i];
        if (role <= 0 || role >= JOY_ROLES || raw == old_raw[i]) continue;
        moved[role] = 1;
        mnw.has_joy = 1;
        const float lo = mnw.lo_raw_dat[i], hi = mnw.hi_raw_dat[i];
        float r = lo == hi ? 0.5f : fltlim((raw - lo) / (hi - lo), 0.0f, 1.0f);
        if (mnw.joy_rev_axis[i]) r = 1.0f - r;
        axes[role] = role <= 3 ? JOY_curve(2.0f * r - 1.0f, role - 1) : r;
    }
}

static void mouse_yoke(float* axes, int* moved)
{
    if (mnw.top_win != 0) return;
    const int v = ren.view_type_act;
    float rx = 512.0f, ry = mnw.y_res_now * 0.5f / (mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f);
    if ((v >= 1500 && v <= 1513) || v == 1520) {
        rx = veh[0].HUD_ctr_x;
        ry = veh[0].HUD_ctr_y[return_cockpit_array()] - mnw.look_up;
    }
    if (mnw.mouse_is_joy) {
        moved[2] = 1;
        axes[2] = fltlim((mnw.mx - rx) * 0.01f, -1.0f, 1.0f);
        moved[1] = 1;
        axes[1] = -fltlim((mnw.my - ry) * 0.01f, -1.0f, 1.0f);
    }
    if (mnw.mouse_clicked && fabsf(mnw.mx - rx) <= 100.0f && fabsf(mnw.my - ry) <= 100.0f)
        mnw.mouse_is_joy = !mnw.mouse_is_joy;
    // A real stick, a console or a peer that flies the aircraft takes the yoke back.
    if (mnw.has_joy || console_set() || net.use_ip[14] || net.use_ip[15] || net.use_ip[16] || net.use_ip[17] ||
        net.getting_rawjoy || net.getting_astab || net.getting_flightcons)
        mnw.mouse_is_joy = 0;
}

static int down(int b) { return mnw.n_button_pressed[b] != 0; }
static int was_down(int b) { return mnw.o_button_pressed[b] != 0; }

static void button_commands()
{
    for (int b = 0; b < MNW_BUTTONS; b++)
        if (down(b) && !was_down(b)) JOY_press_one(mnw.joy_BUTN_use[b]);
    for (int b = 0; b < MNW_BUTTONS; b++)
        if (!down(b) && was_down(b)) JOY_release_one(mnw.joy_BUTN_use[b]);
    for (int b = 0; b < MNW_BUTTONS; b++)
        if (down(b)) JOY_press_always(mnw.joy_BUTN_use[b]);
    for (int b = 0; b < MNW_BUTTONS; b++)
        if (!down(b)) JOY_release_always(mnw.joy_BUTN_use[b]);
}

// The collective's twist grip: 30 and 29 step engine 0's throttle, 31 with either sets
// its ends. A held button steps once per press.
static void collective_head()
{
    if (!veh[0].has_collective || !mnw.eq_FLcollec) return;
    const int now[3] = {down(29), down(30), down(31)};
    if (now[1] && !coll_prev[1]) set_thro(0, flt[0].CONT_thro_ref[0] - 0.1f);
    if (now[0] && !coll_prev[0]) set_thro(0, flt[0].CONT_thro_ref[0] + 0.1f);
    if (now[2] && now[1]) set_thro(0, 0.0f);
    if (now[2] && now[0]) set_thro(0, veh[0].throt_max_FWD);
    memcpy(coll_prev, now, sizeof now);
    mnw.n_button_pressed[29] = mnw.n_button_pressed[30] = mnw.n_button_pressed[31] = 0;
}

void JOY_get(float* axes, int* moved, int apply)
{
    memcpy(mnw.o_button_pressed, mnw.n_button_pressed, sizeof mnw.o_button_pressed);
    memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    float old_raw[MNW_AXES];
    memcpy(old_raw, mnw.joy_raw_dat, sizeof old_raw);
    memset(moved, 0, JOY_ROLES * sizeof *moved);

    const int console = console_replaces_joy();
    if (!console) {
        read_controllers();
        if (!mnw.first_totl_cycle) map_axes(old_raw, axes, moved);
    }
    mouse_yoke(axes, moved);
    update_hardware_out();
    if (apply && (mnw.has_joy || console)) button_commands();
    collective_head();
}

void start_fire() { mnw.fire_key_is_down = 1; }
void stop_fire() { mnw.fire_key_is_down = 0; }
int  in_contin_fire() { return mnw.fire_key_is_down; }

int in_single_fire()
{
    const int fire = mnw.fire_key_is_down && !o_fire_key_down;
    o_fire_key_down = mnw.fire_key_is_down;
    return fire;
}
