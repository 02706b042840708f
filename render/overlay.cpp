// The 2-D overlay, drawn last in every dome render in the 2-D window projection, in
// this order (each under its own condition):
//   1 head-up display          4 data list (phases 17/18)   7 ATC window or spoken line
//   2 replay bar               5 warnings, 6 status lines   8 night-vision static
//   3 yoke cross               6 text display, checklist    9 g-force and glare tint
// Coordinates are the 1024 x 768 layout's, y upward: top is the window's top edge and
// base the layout's offset in it. Only the simulator has these settings: the other
// programs issue the two phases and draw nothing.
#include "render/overlay.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>

#include "graphics2d/btn_list.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "io/io_services.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "io/speech.h"
#include "panel/glass/hud.h"
#include "render/world_frame.h"
#include "render/world_layers.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/random.h"

ovl_struct ovl;

namespace {

// The simulator's settings, or none in the programs whose record lacks them.
template <class S> const sim_set_struct* sim_settings(const S& s)
{
    if constexpr (is_sim_set<S>) return &s;
    else return nullptr;
}

float top_edge() { return mnw.xy_scale > 0.0f ? (float)mnw.y_res_now / mnw.xy_scale : 768.0f; }

// ---- 1 head-up display ----

void hud()
{
    if (ren.view_type_act != 1500 && ren.view_type_act != 1524) return;
    OGL_assigncolor(44, ren.hud_brt, ren.hud_brt, ren.hud_brt);
    for (int s = 0; s < 300; s++)   // the frames first, then what they frame
        if (veh[0].ins_type[s] == 553) HUD_reg_plot(s);
    for (int s = 0; s < 300; s++)
        if (veh[0].ins_type[s] >= 554 && veh[0].ins_type[s] <= 572) HUD_reg_plot(s);
    mnw.win_x = mnw.win_y = 0.0f;
    ins_size = 1.0f;
}

// ---- 2 replay bar ----

struct replay_button_struct { float x; const char* label; };
constexpr replay_button_struct buttons[10] = {
    {0, nullptr}, {428, nullptr}, {448, "R_FR"}, {471, "R_RR"}, {489, "R_SR"},
    {512, "STOP"}, {535, "R_SF"}, {553, "R_RF"}, {576, "R_FF"}, {596, nullptr}};

void triangle(float a, float tip, float base, float y)
{
    OGL_line(42, a, tip, y, base, y + 5);
    OGL_line(42, a, base, y + 5, base, y - 5);
    OGL_line(42, a, base, y - 5, tip, y);
}

void replay_bar()
{
    if (mnw.replay_mode == 0 || mnw.movie_in_prog) return;
    const float top = top_edge(), y = top - 35;
    OGL_grayrect(412, top - 55, 612, top - 25, 0.5f);
    int minutes;
    float seconds;
    OVL_replay_time(mnw.inet_time, &minutes, &seconds);
    OGL_number(42, 500, top - 50, (float)minutes, 2, 0, 101);
    OGL_string(42, 512, top - 50, ":", 9999, 101);
    OGL_number(42, 519, top - 50, seconds, 4, 2, 101);   // clear of the colon's glyph
    for (int i = 1; i <= 9; i++) {
        const float x = buttons[i].x, a = i == mnw.replay_mode ? 1.0f : 0.5f;
        switch (i) {
        case 1: case 9: OGL_framerect(42, a, x - 5, y - 5, 10, 10); break;
        case 2: triangle(a, x - 10, x, y), triangle(a, x, x + 10, y); break;
        case 3: triangle(a, x - 5, x + 5, y); break;
        case 4: OGL_framerect(42, a, x - 5, y - 5, 4, 10), triangle(a, x, x + 10, y); break;
        case 5: OGL_framerect(42, a, x - 5, y - 5, 4, 10), OGL_framerect(42, a, x + 1, y - 5, 4, 10); break;
        case 6: triangle(a, x, x - 10, y), OGL_framerect(42, a, x + 1, y - 5, 4, 10); break;
        case 7: triangle(a, x + 5, x - 5, y); break;
        case 8: triangle(a, x, x - 10, y), triangle(a, x + 10, x, y); break;
        }
    }
}

// ---- 3 yoke cross ----

int cockpit_picture(int v)
{
    switch (v) {
    case 1505: case 1512: return 7;
    case 1506: case 1513: return 1;
    case 1507: return 6;
    case 1508: return 2;
    case 1509: return 5;
    case 1510: return 3;
    case 1511: return 4;
    case 1500: case 1520: return ren.cockpit_lite_on && ren.view_bmp_avail[8] ? 8 : 0;
    default: return 0;
    }
}

void yoke_cross()
{
    float cx, cy;
    const int kind = OVL_yoke_cross(&cx, &cy);
    if (kind == 1) OGL_framerect(0, 0.5f, cx - 100, cy - 100, 200, 200);
    if (kind == 0) return;
    const float a = kind == 1 ? 0.5f : 1.0f;
    OGL_line(0, a, cx - 5, cy, cx + 5, cy);
    OGL_line(0, a, cx, cy - 5, cx, cy + 5);
}

// ---- 4 data list ----

void data_list()
{
    if (!atc.menu_up && SVPDoDrawingHook(17)) {
        int row = 0;
        for (int s = 0; s < DSET_COUNT; s++) {   // 112-199 name no set: no block
            if (!mnw.Breal[s]) continue;
            in_out_dat(7, s, row);
            in_out_dat(6, s, row);
            row++;
        }
        for (int p = 0; p < 3; p++)
            if (mnw.Psumm[p]) part_rep(p);
    }
    SVPDoDrawingHook(18);
}

// ---- 5 warnings and 6 status lines ----

const char* text(int n) { return mnw.text[n]; }

bool blown_tyre()
{
    for (int p = 67; p <= 72; p++)
        if (veh[0].part_eq[p] && flt[0].fail_stat[p - 30] == 6) return true;
    return false;
}

bool carb_ice()
{
    const int n = intlim(veh[0].num_engines, 0, VEH_ENGINES);
    for (int e = 0; e < n; e++)
        if (flt[0].ENGN_crbice[e] > 0.01f) return true;
    return false;
}

void warnings_and_status(const sim_set_struct& s)
{
    const float top = top_edge();
    if (s.warn_text) {
        const struct { int offset; bool on; int text; } warn[] = {
            {30, mnw.track_net != 0, 377}, {40, mnw.disk_out != 0, 378}, {50, blown_tyre(), 379},
            {60, carb_ice(), 384}, {70, flt[0].over_g != 0, 380}, {80, flt[0].over_vne != 0, 381},
            {90, flt[0].over_vfe != 0, 382}, {100, flt[0].over_vle != 0, 383}};
        for (const auto& w : warn)
            if (w.on) gray_string(71, 898, top - w.offset, text(w.text));
    }
    const struct { int offset; int on; int text; } status[] = {
        {50, s.cat_waiting, 565}, {60, s.tow_waiting, 566}, {70, s.tow_inprog, 567}, {80, s.win_waiting, 568},
        {90, s.win_inprog, 569}, {100, s.car_inprog, 570}, {110, mnw.paused, 571}};
    for (const auto& l : status)
        if (l.on) gray_string(71, 512, top - l.offset, text(l.text));
    if (mnw.typing_message) BTN_enterstring(62, top - 120, net.str_mess_snd, 150, 1, "");
}

// ---- 6 text display and checklist ----

constexpr float CL_X = 200, CL_W = 1024 - 2 * 200, CL_H = 60;
float checklist_y() { return mnw.y_off + 560; }
int checklist_last() { return intlim(msc.checklist_max, 0, 199); }

void text_display_and_checklist()
{
    if (msc.has_text_disp && msc.show_text_disp) {
        char t[sizeof msc.buff_text_disp];
        snprintf(t, sizeof t, "%.*s", (int)sizeof t - 1, msc.buff_text_disp);
        OGL_grayrect(10, mnw.y_off + 430, 1014, mnw.y_off + 750, 0.5f);
        OGL_string(42, 15, mnw.y_off + 735, t, 994, 101);
    }
    if (!msc.has_checklist || !msc.show_checklist) return;
    const float X = CL_X, Y = checklist_y(), W = CL_W, H = CL_H;
    char line[150];
    snprintf(line, sizeof line, "%.149s", msc.buff_checklist[intlim(msc.checklist_now, 0, checklist_last())]);
    OGL_grayrect(X, Y, X + W, Y + H + 4, 0.5f);
    OGL_string(42, X + 9, Y + H - 9, "< >", W - 20, 101);
    OGL_string(42, X + 10, Y + H - 25, line, W - 20, 101);
    OGL_framerect(42, 1.0f, X + 8, Y + H - 12, 9, 10);
    OGL_framerect(42, 1.0f, X + 19, Y + H - 12, 9, 10);
}

// ---- 7 ATC window or the last spoken line ----

void atc_or_spoken(const sim_set_struct& s)
{
    const float base = mnw.y_off;
    // a frame of several dome renders acts on its click once
    if (dome_first && mnw.mouse_clicked && atc.menu_up && mnw.mx >= 2 && mnw.mx <= 1022 && mnw.my >= base + 444 &&
        mnw.my <= base + 747)
        plot_atc_options(1);
    // tested after the click, so a click that closes the menu removes it on this frame
    if (!atc.menu_up) {
        if (s.text_out && mnw.totl_time < mnw.verbal_timeout) {
            char t[sizeof mnw.verbal_string];
            snprintf(t, sizeof t, "%.*s", (int)sizeof t - 1, mnw.verbal_string);
            // The data rows on the screen stand at the top, 38 pixels a row in two
            // columns: the spoken line goes under them instead of over them.
            int rows = 0;
            for (int k = 0; k < DSET_COUNT; k++) rows += mnw.Breal[k] != 0;
            const float drop = rows ? 38.0f * (float)(rows < 8 ? rows : 8) + 12.0f : 0.0f;
            OGL_grayrect(2, base + 660 - drop, 1022, base + 747 - drop, 0.5f);
            OGL_string(42, 25, base + 725 - drop, t, 974, 100);
        }
    } else {
        OGL_grayrect(2, base + 444, 1022, base + 747, 0.5f);
        plot_atc_options(0);
    }
}

// ---- 8 night-vision static ----

float draw_ratio() { return (float)RAND_draw() / 32767.0f; }

void night_static()
{
    if (!ren.night_vision_on) return;
    float* st = ovl.static_st;
    if (dome_dt > 0.0f) {   // a new grain once a frame: every dome render shows one moment
        st[0] = draw_ratio();
        st[1] = st[0] + 2 + 2 * draw_ratio();
        st[2] = draw_ratio();
        st[3] = st[2] + 2 + 2 * draw_ratio();
    }
    const float x1 = mnw.x1_pix, y1 = mnw.y1_pix, x2 = mnw.x2_pix, y2 = mnw.y2_pix;
    OGL_2dquad(223, 46, 0.2f, x1, y1, st[0], st[2], x1, y2, st[0], st[3], x2, y2, st[1], st[3], x2, y1, st[1], st[2],
               1, 5);
}

// ---- 9 g-force and glare tint ----

void tint()
{
    float c[4];
    if (!OVL_tint(c)) return;
    OGL_setstate(1, 0, 3, 5, 9, 11);
    OGL_setcolorINDEX(45, 1.0f);
    glColor4f(c[0], c[1], c[2], c[3]);   // the tint is final: no panel dimming or night green again
    const float ox = mnw.win_x, oy = mnw.win_y;
    glBegin(GL_QUADS);
    glVertex2f(mnw.x1_pix + ox, mnw.y1_pix + oy);
    glVertex2f(mnw.x1_pix + ox, mnw.y2_pix + oy);
    glVertex2f(mnw.x2_pix + ox, mnw.y2_pix + oy);
    glVertex2f(mnw.x2_pix + ox, mnw.y1_pix + oy);
    glEnd();
}

float clamp01(float v) { return fltlim(v, 0.0f, 1.0f); }

}  // namespace

void OVL_replay_time(float t, int* minutes, float* seconds)
{
    *minutes = (int)(t / 60.0f);
    *seconds = t - 60.0f * (float)*minutes;
}

int OVL_replay_click(float top)
{
    if constexpr (!APP_IS_SIM) return 0;
    if (mnw.replay_mode == 0 || mnw.movie_in_prog || !mnw.mouse_clicked) return 0;
    const float y = top - 35;
    for (int i = 1; i <= 9; i++) {
        if (fabsf(mnw.mx - buttons[i].x) > 10 || fabsf(mnw.my - y) > 10) continue;
        mnw.replay_mode = i;
        // the instructor station follows the replay, once it has answered
        if (buttons[i].label && net.use_ip[17] && net.got_ip[17]) NET_send(buttons[i].label, "", 0, 17);
        return i;
    }
    return 0;
}

int OVL_yoke_cross(float* cx, float* cy)
{
    const int v = ren.view_type_act;
    if ((v >= 1500 && v <= 1513) || v == 1520) {
        *cx = veh[0].HUD_ctr_x;
        *cy = veh[0].HUD_ctr_y[cockpit_picture(v)] - mnw.look_up;
    } else {
        *cx = 512;
        *cy = top_edge() * 0.5f;
    }
    if (mnw.mouse_is_joy) return 1;
    const bool input = mnw.has_joy || mnw.eq_cirrusII_fun || mnw.eq_cirrusII_app || net.use_ip[14] || net.use_ip[15] ||
                       net.use_ip[16] || net.use_ip[17] || net.getting_rawjoy || net.getting_astab ||
                       net.getting_flightcons;
    if (input) return 0;
    *cx += mnw.YK_roll * 100;
    *cy -= mnw.YK_ptch * 100;
    return 2;
}

int OVL_checklist_click()
{
    if constexpr (!APP_IS_SIM) return 0;
    if (!msc.has_checklist || !msc.show_checklist || !mnw.mouse_clicked) return 0;
    const float X = CL_X, Y = checklist_y(), H = CL_H;
    if (mnw.my < Y + H - 12 || mnw.my > Y + H - 2) return 0;
    int dir = 0;
    if (mnw.mx >= X + 8 && mnw.mx <= X + 18) dir = -1;
    else if (mnw.mx >= X + 19 && mnw.mx <= X + 29) dir = 1;
    if (!dir) return 0;
    const int last = checklist_last();
    msc.checklist_now = intlim(intlim(msc.checklist_now, 0, last) + dir, 0, last);
    char line[150];
    snprintf(line, sizeof line, "%.149s", msc.buff_checklist[msc.checklist_now]);
    SPEECH_speakstring(line, 0);
    return dir;
}

void OVL_clicks_per_frame()
{
    OVL_replay_click(top_edge());
    OVL_checklist_click();
}

void OVL_tint_step(float dt)
{
    const sim_set_struct* s = sim_settings(set);
    if (!s) return;
    const float g = flt[0].g_nrml, k = fltlim(dt, 0.0f, 1.0f);
    auto follow = [](float& v, float target, float rate) {
        v = (1.0f - rate) * v + rate * target;
        if (!std::isfinite(v)) v = 0.0f;   // a broken load factor is no tint
    };
    follow(ovl.g_redout, clamp01(-(g + 2.5f)), k);
    follow(ovl.g_blackout, clamp01((g - 7.0f) / 3.0f), k);
    if (veh[0].has_press_controls) follow(ovl.o2_blackout, clamp01((s->cabin_alt_act_ft - 12500.0f) * 0.0004f), 0.1f * k);
    ovl.sunglare = ren.glare_rat * 0.75f;
    if (!s->draw_g_load || mnw.first_miss_cycle) ovl.g_redout = ovl.g_blackout = ovl.o2_blackout = 0.0f;
}

int OVL_tint(float c[4])
{
    const float sum = clamp01(ovl.g_redout + ovl.g_blackout + ovl.o2_blackout + ovl.sunglare);
    if (!(sum > 0.01f)) return 0;
    // black-out and oxygen starvation darken, red-out reddens, glare whitens
    float r = clamp01((ovl.g_redout + ovl.sunglare) / sum), g = clamp01(ovl.sunglare / sum), b = g;
    r *= r_manual_lighting, g *= g_manual_lighting, b *= b_manual_lighting;
    if (ren.night_vision_on) {
        g = clamp01(r + g + b);
        r = b = 0.0f;
    }
    c[0] = r, c[1] = g, c[2] = b, c[3] = ren.current_alpha * sum;
    return 1;
}

void WORLD_scene_2d_overlay()
{
    const sim_set_struct* s = sim_settings(set);
    if constexpr (!APP_IS_SIM) {   // the sim's modules (network, screens, glass) are not linked
        SVPDoDrawingHook(17);
        SVPDoDrawingHook(18);
        return;
    }
    hud();
    replay_bar();
    yoke_cross();
    data_list();
    warnings_and_status(*s);
    text_display_and_checklist();
    atc_or_spoken(*s);
    night_static();
    OVL_tint_step(dome_dt);
    tint();
}
