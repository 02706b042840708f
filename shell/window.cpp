#include "shell/window.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "shell/trace.h"
#include "shell/winproc.h"
#include "shell/world_helpers.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "io/sound.h"
#include "render/world_init.h"
#include "screens/atc_speech.h"
#include "screens/fdr_file.h"
#include "sim/flight_start.h"
#include "sim/traffic_setup.h"
#include "world/region.h"
#include "world/world_lists.h"

int have_created_ibm_win;
int plot_init_lights;
int active_windstyle = 1;

int MACIBM_getcontext()
{
    have_created_ibm_win = 0;   // a second start waits for its own window's creation
    if (!PLAT_create_window("Aerodeck", mnw.x_res_now, mnw.y_res_now, mnw.col_res_now)) return 0;
    OGL_forget_binds();   // a new context has nothing bound
    if constexpr (APP_IS_SIM || APP_KIND == PROG_TERRAMOLD) WORLD_init_forget();   // nor any world texture
    gl_contexts++;
    mnw.window = reinterpret_cast<void*>(1);
    plat_msg_struct m;
    while (!have_created_ibm_win && PLAT_get_msg(&m)) IBM_handlewin(&m);
    return 1;
}

int MACIBM_setres(int init_call)
{
    if (!init_call) SHELL_trace("MACIBM_setres(0)");
    if (!mnw.set_res_now) return 1;
    if (!init_call) {
        PLAT_restore_display_mode();
        return 1;
    }
    // The mode itself is set on the window as it is created; a refusal there fails
    // the context, which leads to the same reset and alert.
    return PLAT_choose_display_mode(mnw.x_res_now, mnw.y_res_now, mnw.col_res_now) != 0;
}

// ---- screen tables ----

struct screen_row { int screen; int text_line; const char* literal; float dx, dy; };
static const float FULL = -1.0f;   // the whole window

static const screen_row sim_screens[] = {
    {2, 351, nullptr, 631, 328},   {3, 353, nullptr, 1024, 762},  {4, 358, nullptr, 1002, 766},
    {5, 357, nullptr, 572, 268},   {6, 359, nullptr, 1000, 650},  {7, 360, nullptr, 1009, 756},
    {8, 363, nullptr, 810, 410},   {9, 362, nullptr, 977, 766},   {10, 352, nullptr, 620, 306},
    {11, 355, nullptr, 840, 766},  {12, 356, nullptr, 700, 500},
    {13, -1, "Flight Data Recorder", 1020, 750},
    {14, 354, nullptr, 1024, 768}, {15, 361, nullptr, 374, 452},  {16, 364, nullptr, 1024, 768},
    {17, 365, nullptr, 1020, 760}, {18, 366, nullptr, 1020, 750}, {19, 364, nullptr, 1024, 768},
    {20, 368, nullptr, 831, 636},  {21, 371, nullptr, 835, 674},
    {23, -2, nullptr, 1024, 768},  // the airport title, built below
    {24, 369, nullptr, 590, 356},
};
static const screen_row modal_screens[] = {
    {996, 600, nullptr, 400, 220}, {997, 601, nullptr, 300, 166},
    {998, 601, nullptr, 341, 484}, {999, 601, nullptr, 341, 484},
};
static const screen_row hw_screens[] = {
    {600, 350, nullptr, 1024, 740}, {601, 383, nullptr, 1020, 766}, {602, 351, nullptr, FULL, FULL},
    {604, 353, nullptr, 1024, 768}, {605, 352, nullptr, 417, 466},  {607, 355, nullptr, 1020, 724},
    {608, 386, nullptr, 1020, 724}, {609, 362, nullptr, 1020, 724}, {611, 364, nullptr, 1024, 768},
    {612, 500, nullptr, 1024, 768}, {613, 365, nullptr, 1024, 768}, {614, 374, nullptr, 1024, 768},
    {616, 375, nullptr, 902, 742},  {618, 376, nullptr, 1020, 764}, {620, 378, nullptr, 1006, 660},
    {900, 379, nullptr, 1024, 722}, {902, 381, nullptr, 1014, 750}, {903, 380, nullptr, 1024, 764},
    {905, 382, nullptr, 1020, 696}, {907, 462, nullptr, 870, 674},  {908, 588, nullptr, 1024, 768},
};

template <size_t N>
static const screen_row* find_row(const screen_row (&rows)[N], int screen)
{
    for (const screen_row& r : rows)
        if (r.screen == screen) return &r;
    return nullptr;
}

int MACIBM_screen_spec(int screen, screen_spec_struct* out)
{
    const screen_row* r = find_row(modal_screens, screen);
    if (!r) {
        if constexpr (APP_IS_SIM) r = find_row(sim_screens, screen);
        if constexpr (APP_KIND == PROG_HULLWRIGHT) r = find_row(hw_screens, screen);
    }
    if (!r) return 0;
    out->text_line = r->text_line;
    out->literal = r->literal;
    out->dx = r->dx;
    out->dy = r->dy;
    return 1;
}

static void airport_title(char* out)
{
    const int i = msc.plt_apt_wrl;
    if (i < 0 || i >= (int)vec_apt.size()) { out[0] = 0; return; }
    const vec_apt_struct& a = vec_apt[i];
    snprintf(out, 500, "%s (%s) elev %d ft.", a.apt_name.c_str(), a.apt_id, (int)(a.h * con.mtrstoft));
}

static void set_title_and_size(int screen)
{
    mnw.win_dx = (float)mnw.x_res_now;
    mnw.win_dy = (float)mnw.y_res_now;
    mnw.win_name[0] = 0;
    screen_spec_struct s;
    if (!MACIBM_screen_spec(screen, &s)) return;
    if (s.literal) snprintf(mnw.win_name, sizeof mnw.win_name, "%s", s.literal);
    else if (s.text_line == -2) airport_title(mnw.win_name);
    else if (s.text_line >= 0 && s.text_line < MNW_TEXT_LINES)
        snprintf(mnw.win_name, sizeof mnw.win_name, "%s", mnw.text[s.text_line]);
    if (s.dx != FULL) {
        mnw.win_dx = s.dx;
        mnw.win_dy = s.dy;
    }
}

// The work of leaving or entering certain simulator screens.
template <class S>
static void sim_screen_change(S& set, int old_win, int new_win, const char* from_str)
{
  if constexpr (is_sim_set<S>) {
    if (old_win == 3 && new_win != 3 && set.datW_tab == 0) set_dataoutput_params();

    if (strcmp(from_str, "select airport") == 0) {
        const int a = msc.loc_apt_wrl;
        if (a >= 0 && a < (int)vec_apt.size()) {
            if (net.use_ip[17]) {
                papt_struct pk{};
                memcpy(pk.apt_id, vec_apt[a].apt_id, 4);
                pk.type_start = 601;
                pk.rwy_ram = 0;
                pk.backwards = 0;
                NET_send("PAPT", &pk, sizeof pk, 17);
            }
            if (!vec_apt[a].rwy.empty())
                check_for_shift((float)vec_apt[a].rwy[0].lat, (float)vec_apt[a].rwy[0].lon);
            init_flt_0(608, set.start_ramp ? 600 : 601);
        }
    }
    if (new_win == 0 && old_win == 18 && strcmp(from_str, "planet region") == 0) {
        check_for_shift(set.cus_lat, set.cus_lon);
        init_flt_0(1200, 0);
    }

    const int n = SVPGetNumberPlanesToHandle(set.numacf, 1);
    for (int p = 0; p < n && p < ACF_SLOTS; p++)
        if (veh[p].name[0] == 0) {
            get_random_plane(p);
            init_flt_p_other_ai(p);
        }

    if (new_win == 13 && old_win != 13) FDR_opened();

    if (new_win == 14 && set.joyW_tab == 1)
        for (int i = 0; i < MNW_THRO_CHANS; i++) {
            mnw.PFC_thro_min[i] = 9999.9f;
            mnw.PFC_thro_max[i] = -9999.9f;
        }

    if (old_win == 24 && new_win != 24) {
        int idx = 0;
        char id[500];
        snprintf(id, sizeof id, "%s", fpl.arr_id_str);
        std::string call;
        if (get_index_from_id(id, 1, &idx, (float)flt[0].dob_lat, (float)flt[0].dob_lon)) {
            atc.plan_apt_wrl = idx;
            atc.vectors_in_progress = 0;
            if (fpl.activated) {
                start_command_string(call, 1);
                call += "flight plan amended as requested.";
                SPEECH_speakstring(call.c_str(), 1);
            } else {
                fpl.onfile = 1;
                fpl.activated = 0;
            }
        } else {
            start_command_string(call, 1);
            call += "I am unable to find an airport with that identifier. You will need to file to an airport that I have in my computer.";
            SPEECH_speakstring(call.c_str(), 1);
        }
    }

    if (old_win == 14 && new_win != 14)
        for (int i = 0; i < MNW_AXES; i++)
            if (mnw.joy_AXIS_use[i] == 3) set.auto_coord_helos = 0;
  }
}

void MACIBM_title_window()
{
    const float dx = mnw.win_dx, dy = mnw.win_dy;
    set_title_and_size(mnw.top_win);
    mnw.win_dx = dx;
    mnw.win_dy = dy;
}

void MACIBM_startwind(int new_top_win, const char* from_str)
{
    const int old_win = mnw.top_win;
    plot_init_lights = 1;
    OGL_viewport(2, 0, 0, 1, 1, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, -1, 1, 1);

    if constexpr (APP_IS_SIM) {
        SOUND_start_stop(new_top_win == 0 ? 1 : 0);
        if (new_top_win != 996) sim_screen_change(set, old_win, new_top_win, from_str);
    }

    set_title_and_size(new_top_win);
    mnw.entry_field = -1;
    mnw.menu_up = -1;
    mnw.top_win = new_top_win;
    mnw.win_x = (float)intround((1024.0f - mnw.win_dx) / 2.0f);
    mnw.win_y = (float)intround((768.0f - mnw.win_dy) / 2.0f);
    mnw.now_dragging = 0;
    mnw.mouse_clicked = 0;
    mnw.mouse_wheel = 0;
    mnw.mouse_is_joy = 0;
    mnw.menux1[1519] = mnw.menuy1[1519] = mnw.menux2[1519] = mnw.menuy2[1519] = -1;
    if constexpr (APP_IS_SIM) {
        if (mnw.win_x < 0) mnw.win_x = 0;
    }
    if (mnw.win_y < 0) mnw.win_y = 0;

    if (!APP_IS_SIM || mnw.top_win != 0) {
        const unsigned char r = (unsigned char)(col_rgb[30][0] * 255.0f);
        const unsigned char g = (unsigned char)(col_rgb[30][1] * 255.0f);
        const unsigned char b = (unsigned char)(col_rgb[30][2] * 255.0f);
        for (int i = 0; i < 1024 * 1024; i++) {
            unsigned char* px = scratch_array + 4 * i;
            px[0] = r; px[1] = g; px[2] = b; px[3] = 255;
        }
    }
    if (new_top_win == -1) OGL_texbmp(-102, 0, -107, "intro.bmp");
    MACIBM_update_back_texes();
}

int return_cockpit_array()
{
    if constexpr (!APP_IS_SIM) return 0;
    switch (ren.view_type_act) {
    case 1500: case 1520: return (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 8 : 0;
    case 1506: case 1513: return 1;
    case 1508: return 2;
    case 1510: return 3;
    case 1511: return 4;
    case 1509: return 5;
    case 1507: return 6;
    case 1505: case 1512: return 7;
    default: return 0;
    }
}

void MACIBM_update_back_texes()
{
    ren.tex_dx_tot[480] = 1024;
    ren.tex_dy_tot[480] = 1024;
    const bool from_scratch = !APP_IS_SIM || mnw.top_win != 0;
    OGL_load_tex("background texture", 480, 0, -107, GL_RGBA,
                 from_scratch ? scratch_array : cockpit_array[return_cockpit_array()]);
    if constexpr (APP_IS_SIM || APP_KIND == PROG_HULLWRIGHT) {
        mnw.look_up_mode = 1;
        mnw.look_up = mnw.look_up_CTR[return_cockpit_array()];
    }
}
