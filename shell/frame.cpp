#include "shell/frame.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "scene/cars.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/mapped_file.h"
#include "shell/pacing.h"
#include "shell/movie.h"
#include "shell/platform/platform.h"
#include "shell/winproc.h"
#include "shell/world_helpers.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "io/sound.h"
#include "render/world_frame.h"
#include "render/world_math.h"
#include "world/world_lists.h"

int return_hit;

// ---- the frame's own statics ----
static const float puff_period[9] = {10.0f, 5.0f, 2.0f, 1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.025f};
static float puff_last[9];
static float start_time;
static int   start_time_taken;
static float last_time_FM, last_time_UI;
static float time1, time2;
static float prev_mx = 999.0f, prev_my = 999.0f;
static int   OS_mouse_showing = 1;
static float m_x1, m_y1, m_x2, m_y2;

void MACIBM_reset_frame_statics()
{
    memset(puff_last, 0, sizeof puff_last);
    start_time = 0;
    start_time_taken = 0;
    last_time_FM = last_time_UI = 0;
    time1 = time2 = 0;
    prev_mx = prev_my = 999.0f;
    OS_mouse_showing = 1;
}

static bool modal_up() { return mnw.top_win >= 996 && mnw.top_win <= 999; }

static void trace(const char* label, int last = 0)
{
    if (mnw.track_cpu) profile_chart(label, last);
}

static void update_pulses()
{
    int32_t* flags[9] = {&mnw.puff01, &mnw.puff02, &mnw.puff05, &mnw.puff1, &mnw.puff2,
                         &mnw.puff5, &mnw.puff10, &mnw.puff20, &mnw.puff40};
    for (int i = 0; i < 9; i++) {
        *flags[i] = 0;
        if (mnw.REAL_time > puff_last[i] + puff_period[i]) {
            *flags[i] = 1;
            puff_last[i] = mnw.REAL_time;
        }
    }
}

// Every tenth frame of its kind a period moves by the fourth root of the measured
// ratio, bounded to 0.5..1.5, so one slow frame cannot swing it.
static void adapt_period(int32_t& cntr, float& last_time, float& rt_rat, float& prd, float lo, float hi)
{
    const int32_t k = cntr++;
    if (k % 10 == 0) {
        rt_rat = fltlim((mnw.REAL_time - last_time) * 0.1f / prd, 0.5f, 1.5f);
        prd = fltlim(prd * powf(rt_rat, 0.25f), lo, hi);
        last_time = mnw.REAL_time;
    }
}

static void update_mouse_timing()
{
    mnw.delay_dragging = mnw.now_dragging && mnw.REAL_time > mnw.m_down_time + 0.25f;
    mnw.mouse_double_clicked = mnw.mouse_clicked && mnw.REAL_time < mnw.m_down_time + 0.25f;
    if (mnw.mouse_clicked) {
        mnw.now_dragging = 1;
        mnw.m_move_time = mnw.m_down_time = mnw.REAL_time;
    }
    if (mnw.mouse_lifted) {
        mnw.now_dragging = 0;
        mnw.delay_dragging = 0;
    }
    if (fabsf(mnw.mx - prev_mx) > 0.5f || fabsf(mnw.my - prev_my) > 0.5f) mnw.m_move_time = mnw.REAL_time;
    prev_mx = mnw.mx;
    prev_my = mnw.my;
}

static bool mouse_in(float x1, float y1, float x2, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

static int item_enabled(int menu, int item)
{
    if constexpr (APP_IS_SIM) return SVPMenuItemEnabled(menu, item);
    return 1;
}

// The built-in check marks: -1 no mark, 0 unchecked, 1 checked.
template <class S>
static int builtin_check(const S& set, int code, int state)
{
    if constexpr (APP_IS_SIM) {
        switch (code) {
        case 616: return env.planet == 0;
        case 617: return env.planet == 1;
        case 1530: return ren.trans_panel != 0;
        case 1531: return flt[0].smoking != 0;
        case 1532: return ren.night_vision_on != 0;
        case 1533: return mnw.replay_mode != 0;
        case 1534: return ren.show_path != 0;
        case 1538: return ren.view_type_act == 1538;
        case 1807: return msc.show_hotspots != 0;
        case 1810: return msc.show_text_disp != 0;
        case 1813: return msc.show_checklist != 0;
        case 1815: return msc.ai_flys != 0;
        case 1816: return msc.ai_views != 0;
        default:
            if (code >= 1500 && code <= 1525) return ren.view_type_act == code;
            return state;
        }
    } else if constexpr (is_tm_set<S>) {
        switch (code) {
        case 300: return env.planet == 0;
        case 301: return env.planet == 1;
        case 616: return set.show_tex != 0;
        case 617: return set.show_polynum != 0;
        case 618: return set.show_texname != 0;
        case 625: return set.units == 625;
        case 626: return set.units == 626;
        default: return state;
        }
    }
    return state;
}

static void draw_menu_bar()
{
    const bool popup_open = mnw.menu_up == 1519;
    bool show;
    if constexpr (APP_IS_SIM)
        show = (mnw.top_win == 0 && mnw.my > mnw.y_off + 750.0f) || (mnw.menu_up >= 0 && !popup_open);
    else
        show = mnw.top_win == 0 || (mnw.menu_up >= 0 && !popup_open);
    if (!show) return;
    const float xc = APP_IS_SIM ? 0.5f * mnw.x_res_now - mnw.x_off : 0.5f * mnw.x_res_now;
    BTN_frame1(0, xc, mnw.y_off + 759.0f, (float)mnw.x_res_now, 0);
    const int cs = mnw.lang == 5 ? 103 : 100;
    for (int m = 0; m < MNW_MENUS; m++)
        if (mnw.menu_name[m][0] && mnw.menu_prnt[m] == -1)
            OGL_string(34, mnw.menux1[m] + 10, mnw.menuy1[m] + 6, mnw.menu_name[m], 9999, cs);
}

static void draw_open_menu()
{
    const int mu = mnw.menu_up;
    if (mu < 0 || mu >= MNW_MENUS) return;
    bool any = false;
    m_x1 = m_y1 = 9999;
    m_x2 = m_y2 = 0;
    for (int i = 0; i < MNW_ITEMS; i++)
        if (mnw.item_name[mu][i][0]) {
            any = true;
            m_x1 = fminf(m_x1, mnw.itemx1[mu][i]);
            m_y1 = fminf(m_y1, mnw.itemy1[mu][i]);
            m_x2 = fmaxf(m_x2, mnw.itemx2[mu][i]);
            m_y2 = fmaxf(m_y2, mnw.itemy2[mu][i]);
        }
    if (!any) m_x1 = m_y1 = m_x2 = m_y2 = 0;

    int hovered = -1;
    for (int i = 0; i < MNW_ITEMS; i++) {
        const char* n = mnw.item_name[mu][i];
        if (!n[0] || n[0] == '-' || n[0] == '=' || !item_enabled(mu, i)) continue;
        if (mouse_in(mnw.itemx1[mu][i], mnw.itemy1[mu][i], mnw.itemx2[mu][i], mnw.itemy2[mu][i] - 1)) hovered = i;
    }

    BTN_frame2(17, m_x1, m_y1, m_x2 - m_x1, m_y2 - m_y1, "");
    if (mnw.menu_prnt[mu] == -1)
        OGL_fillrect(32, 0.25f, mnw.menux1[mu], mnw.menuy1[mu], mnw.menux2[mu] - mnw.menux1[mu],
                     mnw.menuy2[mu] - mnw.menuy1[mu]);
    if (hovered >= 0)
        OGL_fillrect(32, 0.25f, mnw.itemx1[mu][hovered], mnw.itemy1[mu][hovered],
                     mnw.itemx2[mu][hovered] - mnw.itemx1[mu][hovered],
                     mnw.itemy2[mu][hovered] - mnw.itemy1[mu][hovered]);

    int prev = -1;
    for (int i = 0; i < MNW_ITEMS; i++) {
        if (!mnw.item_name[mu][i][0]) continue;
        if (prev >= 0 && mnw.itemx1[mu][i] != mnw.itemx1[mu][prev]) {
            const float x = mnw.itemx1[mu][i];
            OGL_line(31, 1, x - 1, m_y1 - 1, x - 1, m_y2);
            OGL_line(33, 1, x, m_y2, x, m_y1 - 1);
        }
        prev = i;
    }

    for (int i = 0; i < MNW_ITEMS; i++) {
        const char* n = mnw.item_name[mu][i];
        if (!n[0]) continue;
        const float x1 = mnw.itemx1[mu][i], y1 = mnw.itemy1[mu][i], x2 = mnw.itemx2[mu][i];
        if (n[0] == '-') {
            OGL_line(31, 1, x1, y1 + 1, x2 - 1, y1 + 1);
            OGL_line(33, 1, x1, y1, x2 - 1, y1);
            continue;
        }
        char left[MNW_NAME], right[MNW_NAME];
        const char* br = strrchr(n, '[');
        if (br) {
            snprintf(left, sizeof left, "%.*s", (int)(br - n), n);
            snprintf(right, sizeof right, "%s", br);
        } else {
            snprintf(left, sizeof left, "%s", n);
            right[0] = 0;
        }
        const int col = item_enabled(mu, i) ? 34 : 35;
        const int cs = mnw.is_korean[mu][i] ? 103 : 100;
        OGL_string(col, x1 + (mu == 1519 ? 3.0f : 18.0f), y1 + 3, left, 9999, cs);
        const float w = OGL_str_dx(right);
        OGL_string(col, x2 - 10 - w, y1 + 3, right, 9999, cs);

        int state = -1;
        int leave_to_us = 1;
        if constexpr (APP_IS_SIM) leave_to_us = SVPCheckMenu(mu, i, &state);
        if (leave_to_us) state = builtin_check(set, mnw.item_code[mu][i], state);
        if (state == 1) BTN_util_element(x1 + 8, y1 + 6, 109, 206, 9, 9, 0);
        else if (state == 0) BTN_util_element(x1 + 8, y1 + 6, 109, 187, 9, 9, 0);
    }

    for (int m = 0; m < MNW_MENUS; m++)
        if (mnw.menu_name[m][0] && mnw.menu_prnt[m] == mu && m != mu)
            BTN_util_element(mnw.menux2[m] - 8, mnw.menuy1[m] + 6, 167, 187, 9, 9, 0);
}

static void draw_help_box()
{
    if (!mnw.help_message[0] || mnw.REAL_time - mnw.m_move_time <= 1.0f) return;
    const float w = 400;
    const float h = fltlim((float)((int)(strlen(mnw.help_message) / 50) * 10 + 20), 60, 200);
    const float x = fltlim(mnw.mx - w, 10 - mnw.win_x, 1014 - mnw.win_x - w);
    const float y = fltlim(mnw.my, 10 - mnw.win_y, 748 - mnw.win_y - h);
    BTN_frame2(14, x - 10, y - 10, w + 20, h + 20, "");
    OGL_string(42, x + 3, y + h - 10, mnw.help_message, w - 6, 100);
}

static void draw_cursor()
{
    if (mnw.REAL_time - mnw.m_move_time > 10.0f) mnw.cursor_type = 1;
    const int want_shown = mnw.cursor_type == 0;
    if (want_shown != OS_mouse_showing) {
        PLAT_show_cursor(want_shown);
        OS_mouse_showing = want_shown;
    }
    const int t = mnw.cursor_type;
    if (t < 2 || t > 11) return;
    static const int cell[10][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {2, 0}, {3, 0}, {4, 1}, {4, 0}};
    int c = cell[t - 2][0], r = cell[t - 2][1];
    if (mnw.now_dragging && (t == 10 || t == 11)) c = 5;
    const float s1 = (200 + 32 * c) / 512.0f, s2 = (200 + 32 * c + 30) / 512.0f;
    const float t1 = (293 + 32 * r) / 512.0f, t2 = (293 + 32 * r + 30) / 512.0f;
    const float x = mnw.mx, y = mnw.my;
    OGL_2dquad(468, 45, 1, x - 15, y - 15, s1, t1, x - 15, y + 15, s1, t2, x + 15, y + 15, s2, t2,
               x + 15, y - 15, s2, t1, 1, 5);
}

static void memory_report()
{
    size_t cells = 0;
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) {
            const buc_struct& b = buc[i][j];
            cells += b.vec_roads.size() + b.vec_trail.size() + b.vec_rails.size() + b.vec_power.size() +
                     b.vec_taxis.size() + b.vec_river.size() + b.vec_hwy_car.size() + b.vec_ins.size();
        }
    xer << "mapd_files =" << mapped_files_open.load() << " (should be 0!)\n";
    xer << "vec_awy    =" << vec_awy.size() << "\n" << "vec_fix    =" << vec_fix.size() << "\n"
        << "vec_nav    =" << vec_nav.size() << "\n" << "vec_apt    =" << vec_apt.size() << "\n"
        << "vec_rwy_geo=" << vec_rwy_geo.size() << "\n" << "vec_mod    =" << vec_mod.size() << "\n"
        << "vec_any_car=" << vec_any_car.size() << "\n" << "vec_puf    =" << vec_puf.size() << "\n"
        << "vec_bro    =" << vec_bro.size() << "\n";
    xer << "bucket vectors=" << cells << "\n\n";
}

// ---- rest: a window with nothing new to show waits for input ----

// The simulator rests only while its world stands still: the flight paused, or an alert
// or a dialog up (its world waits for them). Nothing rests while a movie is being written.
static bool may_rest()
{
    if (!PLAT_paced() || mnw.movie_in_prog || mnw.now_dragging || mnw.any_key_is_down) return false;
    if constexpr (APP_IS_SIM) return mnw.paused || modal_up();
    return true;
}

static uint64_t frame_signature()
{
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    if (w <= 0 || h <= 0) return 0;
    static std::vector<uint32_t> px;
    px.resize((size_t)w * h);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    uint64_t sig = 1469598103934665603ull;
    for (uint32_t p : px) sig = (sig ^ p) * 1099511628211ull;
    return sig ^ ((uint64_t)w << 32 | (uint32_t)h);
}

// A frame that came without input and drew the same picture as the one before starts a
// rest: the loop waits for input, and draws again after a quarter of a second to see
// whether a timer of its own changed the picture, then after twice as long each time
// the picture stayed the same, up to 2 s.
static void rest_when_unchanged(bool input)
{
    static uint64_t last;
    static double interval;
    if (input || !may_rest()) {
        last = 0;
        interval = 0;
        return;
    }
    const uint64_t sig = frame_signature();
    const bool same = sig == last;
    last = sig;
    if (!same) {
        interval = 0;
        return;
    }
    interval = interval > 0 ? std::min(interval * 2, 2.0) : 0.25;
    PACE_rest(interval);
}

void MACIBM_event_proc()
{
    update_pulses();
    trace("init");
    return_hit = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_lifted = 0;
    mnw.key_hit = 0;
    mnw.help_message[0] = 0;
    if (mnw.top_win == -1) mnw.top_win = 0;

    plat_msg_struct m;
    int messages = 0;
    while (PLAT_get_msg(&m)) IBM_handlewin(&m), messages++;

    if constexpr (APP_IS_SIM) {
        NET_listen();
        if (mnw.mouse_clicked) SOUND_play_buffer(220, 1, 1);
        SPEECH_pump();
    }

    if (!have_done_first_update) return;

    trace("event");
    if (!start_time_taken) {
        start_time = time_sec();
        start_time_taken = 1;
    }
    mnw.REAL_time = time_sec() - start_time;

    if (mnw.top_win == 0) {
        adapt_period(mnw.cntr_FM, last_time_FM, mnw.rt_rat_FM, mnw.prd_FM, 0.001f, 0.08f);
        last_time_UI = mnw.REAL_time;
    } else {
        last_time_FM = mnw.REAL_time;
        adapt_period(mnw.cntr_UI, last_time_UI, mnw.rt_rat_UI, mnw.prd_UI, 0.0001f, 9999.9f);
    }

    update_mouse_timing();

    const float v = 0.7f + 0.3f * sinf(15.0f * mnw.REAL_time);
    OGL_assigncolor(71, v, v, v);
    OGL_assigncolor(72, v, 0.2f * v, 0.2f * v);
    OGL_assigncolor(73, v, v, 0.2f * v);
    OGL_assigncolor(74, 0.2f * v, v, 0.2f * v);

    if (mnw.cntr_FM == 5) time1 = mnw.REAL_time;
    if (mnw.cntr_FM == 6) {
        time2 = mnw.REAL_time;
        if (time2 - time1 < 0.4f) mnw.framerateOK = 1;
    }

    mnw.cursor_type = 0;

    if (mnw.menu_up >= 0)
        for (int mi = 0; mi < MNW_MENUS; mi++)
            if (mi != mnw.menu_up && mnw.menu_prnt[mi] == -1 && mnw.menu_name[mi][0] &&
                mouse_in(mnw.menux1[mi], mnw.menuy1[mi], mnw.menux2[mi], mnw.menuy2[mi])) {
                MACIBM_handleclick(0);
                break;
            }
    trace("menu");

    if (!modal_up()) {
        if constexpr (APP_IS_SIM) {
            WORLD_math_per_frame();
            trace("math_frame");
        } else {
            OGL_plot_background();
        }
        APPLICATION_update();
        trace("APP_update");
        // The simulator clears it after the first frame that flies the new flight.
        if constexpr (!APP_IS_SIM) mnw.first_miss_cycle = 0;
        mnw.first_totl_cycle = 0;
    }
    trace("fill");

    draw_menu_bar();
    draw_open_menu();
    draw_help_box();
    trace("help");
    draw_cursor();

    rest_when_unchanged(messages > 0);
    // The movie takes the frame before the swap: the back buffer is undefined after it.
    if (mnw.movie_in_prog) MOV_addframe();
    OGL_sbuf();
    trace("end", 1);

    if constexpr (APP_IS_SIM)
        if (mnw.track_cpu && mnw.puff1) memory_report();
}
