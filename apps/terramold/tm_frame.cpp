// Sections: whole-grid commands; the frame; menus and keys.
#include "apps/terramold/tm_frame.h"

#include <cmath>
#include <cstring>

#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_modes.h"
#include "apps/terramold/tm_terrain.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/texture.h"
#include "render/world_frame.h"
#include "render/world_init.h"
#include "screens/map_plot.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/opensave.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

// ---- whole-grid commands ----

void TM_pick_land_use(float x, float y)
{
    int i = 0, j = 0;
    if (!TM_cell_under(x, y, &i, &j)) return;
    const int L = landuse[i][j];
    const int row = L <= 97 ? L - 97 : L - 1000;
    if (row < -97 || row > 499) return;   // no row of the list stands for it
    set.tex_list_os = set.map_tex_app = row;
}

void TM_lower_wet()
{
    const int imax = TM_imax(), jmax = TM_jmax();
    for (int p = 0; p < 4; p++)
        for (int i = p / 2; i < imax; i += 2)
            for (int j = p % 2; j < jmax; j += 2) {
                if (!poly_is_wet(i, j)) continue;
                float* e[4] = {&planexyz[i][j][1], &planexyz[i][j + 1][1], &planexyz[i + 1][j + 1][1],
                               &planexyz[i + 1][j][1]};
                const float lo = fltmin4(*e[0], *e[1], *e[2], *e[3]);
                for (float* v : e)
                    if (*v > lo) *v = lo;
            }
}

void TM_next_tool() { set.map_mode = set.map_mode >= 6 || set.map_mode < 1 ? 1 : set.map_mode + 1; }

// ---- the frame ----

static void readout_row(float y, float deg)
{
    const tm_dms_struct d = TM_dms(deg);
    const float x = mnw.map_x1_pix;
    OGL_number(42, x + 45, y, (float)d.deg, 3, 0, 101);
    OGL_number(42, x + 75, y, (float)d.min, 2, 0, 101);
    OGL_number(42, x + 99, y, (float)d.sec, 2, 0, 101);
    OGL_number(42, x + 135, y, deg, 8, 5, 101);
}

static void tile_fields()
{
    float lat = env.lat_sou, lon = env.lon_wes;
    BTN_flt_range(60, 679, &lat, 2, 0, -90, 89, mnw.text[70]);
    BTN_flt_range(50, 629, &lon, 3, 0, -180, 179, mnw.text[71]);
    move_to_right_file(lat + 0.5f, lon + 0.5f);
    BTN_pan_zoom(190, 671);
    readout_row(100, ret_lat(mnw.my));
    readout_row(90, ret_lon(mnw.mx, mnw.my));
}

static void overlay()
{
    const float w = ren.tex_dx_vis[495], h = ren.tex_dy_vis[495], W = ren.tex_dx_tot[495], H = ren.tex_dy_tot[495];
    if (!(w > 0 && h > 0 && W > 0 && H > 0)) return;
    const tm_quad_struct q = TM_overlay_quad(w, h);
    const float s = w / W, t = h / H;
    OGL_scissors(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix - mnw.map_x1_pix, mnw.map_y2_pix - mnw.map_y1_pix);
    OGL_2dquad(495, 45, 0.5f, q.x1, q.y1, 0, 0, q.x1, q.y2, 0, t, q.x2, q.y2, s, t, q.x2, q.y1, s, 0, 1, 5);
    OGL_scissors_end();
}

void TM_frame()
{
    if (mnw.top_win != 0) return;
    const int mode = intlim(set.mainW_tab, 0, 4);
    BTN_fillwin(1, 1);
    BTN_frame2(15, mnw.map_x1_pix - 5, mnw.map_y1_pix - 5, mnw.map_x2_pix - mnw.map_x1_pix + 10,
               mnw.map_y2_pix - mnw.map_y1_pix + 10, "");
    for (int k = 0; k < 5; k++)
        if (BTN_tab(k, 0, &set.mainW_tab, mnw.text[100 + k])) {
            setup_for_mode(k);
            return;   // the main screen opens again: the next frame lays it out
        }
    if (BTN_action(868, 10, 0, 0, mnw.text[339])) set.has_overlay = 0;
    if (BTN_action(953, 10, 0, 0, mnw.text[340])) {
        static char name[500], path[500];
        if (dialog_opensave(998, 16, name, path)) set.has_overlay = OGL_texbmp(TEX_UPLOAD, 495, -109, path) ? 1 : 0;
    }
    const bool grid_mode = mode <= 2;
    if (grid_mode) {
        TM_sync_frame();
        init_world_rendering(4);
    }
    plot_2d_map(1);
    if (grid_mode) tile_fields();
    switch (mode) {
    case 0: handle_env(); break;
    case 1: handle_obs(); break;
    case 2: handle_vec(); break;
    case 3: handle_apt(); break;
    default: handle_nav(); break;
    }
    if (set.has_overlay) overlay();
}

// ---- menus and keys ----

static void change_planet(int planet)
{
    if (!handle_save(0, set.env_dirty, 1) || !handle_save(3, set.apt_dirty, 1) || !handle_save(4, set.nav_dirty, 1))
        return;
    set.apt_dirty = set.nav_dirty = 0;
    set_planet_specs(planet);
    set.map_i_elev = TM_imax() / 2;
    set.map_j_elev = TM_jmax() / 2;
    TM_forget_tile();   // the other planet's tile of the same corner is another file
    read_planet_nav();
}

void TM_quit_request()
{
    // Over a question or dialog a nested question could not be answered: end at once.
    if (mnw.top_win >= 996 && mnw.top_win <= 999) {
        g_done = 1;
        return;
    }
    if (handle_save(0, set.env_dirty, 1) && handle_save(3, set.apt_dirty, 1) && handle_save(4, set.nav_dirty, 1))
        g_done = 1;
}

void TM_menu(int code)
{
    switch (code) {
    case 0: __MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT, "WRL_MAIN", 1077); break;
    case 300: change_planet(0); break;
    case 301: change_planet(1); break;
    case 303: set.env_dirty = !IO_env(1); break;
    case 304:
        if (TM_save_airports()) set.apt_dirty = 0;
        break;
    case 305:
        if (IO_nav(1)) set.nav_dirty = 0;
        break;
    case 307: TM_quit_request(); break;
    case 600: handle_pan_zoom(0x7e00); break;
    case 601: handle_pan_zoom(0x7d00); break;
    case 602: handle_pan_zoom(0x7b00); break;
    case 603: handle_pan_zoom(0x7c00); break;
    case 605: handle_pan_zoom(50000); break;
    case 606: handle_pan_zoom(50002); break;
    case 607: handle_pan_zoom(50001); break;
    case 608: handle_pan_zoom(50003); break;
    case 610: handle_pan_zoom(0x7c01); break;
    case 611: handle_pan_zoom(0x7c02); break;
    case 613: handle_pan_zoom(50004); break;
    case 614: handle_pan_zoom(50005); break;
    case 616: set.show_tex = !set.show_tex; break;
    case 617: set.show_polynum = !set.show_polynum; break;
    case 618: set.show_texname = !set.show_texname; break;
    case 620:
        if (set.mainW_tab == 0) TM_pick_land_use(mnw.mx + mnw.win_x, mnw.my + mnw.win_y);
        break;
    case 621:
        if (set.mainW_tab == 0) TM_next_tool();
        break;
    case 623:
        if (set.mainW_tab == 0 || set.mainW_tab == 1) TM_lower_wet();
        break;
    case 625: set.units = 625; break;
    case 626: set.units = 626; break;
    default: break;
    }
}

void TM_key(int kind, int code)
{
    if (kind == 1) {
        static const int pans[8] = {0x7e00, 0x7d00, 0x7b00, 0x7c00, 50000, 50002, 50001, 50003};
        for (int p : pans)
            if (code == p) handle_pan_zoom(code);
        return;
    }
    if (kind != 0) return;
    const char c = (char)(code & 0xFF);
    if (c == '=') handle_pan_zoom(0x7c01);
    else if (c == '+') handle_pan_zoom(50004);
    else if (c == '-') handle_pan_zoom(0x7c02);
    else if (c == '_') handle_pan_zoom(50005);
    if (set.mainW_tab > 2) return;   // the airport and navaid screens' fields take the letters
    switch (c) {
    case 't': case 'T': TM_menu(616); break;
    case 'p': case 'P': TM_menu(617); break;
    case 'c': case 'C': TM_menu(618); break;
    case 'l': case 'L': TM_menu(620); break;
    case 'e': case 'E': TM_menu(621); break;
    case 'f': case 'F': TM_menu(623); break;
    default: break;
    }
}
