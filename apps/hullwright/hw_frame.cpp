// Sections: tabs; the status text; the main view; the frame.
#include "apps/hullwright/hw_frame.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "apps/hullwright/body_windows.h"
#include "apps/hullwright/engine_windows.h"
#include "apps/hullwright/wing_windows.h"
#include "apps/hullwright/foil_windows.h"
#include "apps/hullwright/gear_windows.h"
#include "apps/hullwright/hw_general.h"
#include "apps/hullwright/hw_later.h"
#include "apps/hullwright/plane_specs.h"
#include "apps/hullwright/pln_panel.h"
#include "apps/hullwright/pln_body.h"
#include "apps/hullwright/undo.h"
#include "apps/hullwright/weapon_windows.h"
#include "flightmodel/def_angles.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/texture.h"
#include "scene/scene_geo.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"

// ---- tabs ----

void HW_tabs(int win, int** tab_var, int* count, const int** labels)
{
    static const int t601[] = {700, 701}, t604[] = {702, 703, 704}, t607[] = {705, 706, 707, 708, 709, 710, 711},
                     t608[] = {712, 713, 714, 715, 716, 717, 718, 719}, t609[] = {720, 721},
                     t612[] = {722, 723, 724, 725, 726, 727, 728, 729}, t613[] = {730, 731, 732, 733, 734, 735, 736, 737},
                     t614[] = {423, 457, 460, 463, 501, 502}, t618[] = {738, 739}, t900[] = {740, 741, 742},
                     t905[] = {349, 504}, t907[] = {743, 744}, t908[] = {745, 746, 747, 748};
    struct row { int win; int* var; int n; const int* labels; };
    const row rows[] = {
        {601, &set.limsW_tab, 2, t601}, {604, &set.engnW_tab, 3, t604}, {607, &set.wingW_tab, 7, t607},
        {608, &set.addiW_tab, 8, t608}, {609, &set.pylnW_tab, 2, t609}, {612, &set.bodyW_tab, 8, t612},
        {613, &set.naceW_tab, 8, t613}, {614, &set.fairW_tab, 6, t614}, {618, &set.gearW_tab, 2, t618},
        {900, &set.foilW_tab, 3, t900}, {905, &set.astbW_tab, 2, t905}, {907, &set.wdefW_tab, 2, t907},
        {908, &set.wbldW_tab, 4, t908},
    };
    *tab_var = nullptr;
    *count = 0;
    *labels = nullptr;
    for (const row& r : rows)
        if (r.win == win) {
            *tab_var = r.var;
            *count = r.n;
            *labels = r.labels;
        }
}

// ---- the status text ----

void HW_status_text(const char* templ, float the_eqlbm, float h_eqlbm, char out[500])
{
    std::string s;
    for (size_t i = 0; i < 500 && templ[i]; i++) {
        if (templ[i] == '$' && (templ[i + 1] == '1' || templ[i + 1] == '2')) {
            char num[32];
            snprintf(num, sizeof num, "%.2f", templ[i + 1] == '1' ? the_eqlbm : h_eqlbm);
            s += num;
            i++;
            continue;
        }
        s += templ[i];
    }
    C_to_C(s.c_str(), out);
}

// ---- the main view ----

void HW_spin(float prd_s)
{
    if (!(set.rotate < set.rotate_max)) return;
    set.rotate += 60.0f * prd_s;
    flt[0].the = 0;
    flt[0].psi = fltwrap(set.rotate - 270.0f, 0, 360);
    flt[0].phi = fltwrap(-set.rotate, 0, 360);
}

// The reference picture behind the aircraft: the whole width, centred on y 375.
static void reference_picture()
{
    const float w = ren.tex_dx_vis[498], h = ren.tex_dy_vis[498];
    const float W = ren.tex_dx_tot[498], H = ren.tex_dy_tot[498];
    if (!(w > 0 && h > 0 && W > 0 && H > 0)) return;
    const float dy = 1024.0f * h / w, y1 = 375.0f - dy / 2, y2 = 375.0f + dy / 2;
    const float s = w / W, t = h / H;
    OGL_2dquad(498, 45, 0.5f, 0, y1, 0, 0, 1024, y1, s, 0, 1024, y2, s, t, 0, y2, 0, t, 1, 5);
}

static void main_view()
{
    const float x1 = 10, y1 = 30, x2 = mnw.win_dx - 10, y2 = mnw.win_dy - 30;
    char status[500];
    HW_status_text(mnw.text[314], veh[0].the_eqlbm, veh[0].h_eqlbm, status);
    BTN_frame2(15, x1, y1, x2 - x1, y2 - y1, "");
    BTN_frame1(9, 487, 13, 580, 0);
    BTN_frame1(9, 898, 13, 230, 0);
    // The path below the application folder: the folder itself would fill the bar.
    const size_t an = strlen(app_path);
    const char* shown = strncmp(veh[0].path, app_path, an) == 0 ? veh[0].path + an : veh[0].path;
    OGL_string(40, 202, 10, shown, 9999, 100);
    OGL_string(40, 792, 10, status, 9999, 100);
    if (BTN_action(32, 14, 0, 1, mnw.text[315])) set.has_t_pln_totl_any = 0;
    if (BTN_action(125, 14, 0, 1, mnw.text[316])) {
        static char pic_name[500], pic_path[500];
        if (dialog_opensave(998, 16, pic_name, pic_path))
            set.has_t_pln_totl_any = OGL_texbmp(TEX_UPLOAD, 498, -109, pic_path) ? 1 : 0;
    }
    HW_spin(mnw.prd_FM);
    if (set.has_t_pln_totl_any) reference_picture();
    plot_plane_2D(x1, y1, x2, y2);
}

// ---- the frame ----

static void window_widgets(int win)
{
    switch (win) {
    case 600: HW_general_window(); break;
    case 601: HW_calibration_window(); break;
    case 602: PANEL_update(); break;
    case 604: case 605: HW_engine_windows(win); break;
    case 607: case 608: case 609: HW_wing_windows(win); break;
    case 611: case 612: case 613: case 614:
    {
        HW_body_windows(win);
        int sdim = 0, rdim = 0;
        const int part = get_edit_body(&sdim, &rdim);
        BODY_update(part, sdim, rdim);
        break;
    }
    case 616: case 620: HW_body_windows(win); break;
    case 618: HW_gear_window(); break;
    case 900: case 902: case 903: case 905: case 907: HW_expert_windows(win); break;
    case 908:
    {
        HW_weapon_builder();
        // The body tab shapes the weapon's body.
        int sdim = 0, rdim = 0;
        const int part = get_edit_body(&sdim, &rdim);
        if (part >= 0) BODY_update(part, sdim, rdim);
        break;
    }
    default: break;
    }
}

void HW_frame()
{
    const int win = mnw.top_win;
    // Any click in a design window counts as a change, whether or not it changed a value.
    if (mnw.mouse_clicked && win != 0) {
        set.acf_mod = 1;
        if (win == 908) set.wpn_mod = 1;
    }

    int* tab = nullptr;
    int tabs = 0;
    const int* labels = nullptr;
    HW_tabs(win, &tab, &tabs, &labels);
    BTN_fillwin(1, tabs ? 1 : 19);
    for (int k = 0; k < tabs; k++)
        if (BTN_tab(k, 0, tab, mnw.text[labels[k]])) UNDO_PurgeUndo();
    if (tab) *tab = intlim(*tab, 0, tabs - 1);

    if (win != 0) window_widgets(win);

    flt[0].swdi_rat = 0;
    update_def_angles(0);
    load_plane_geo(0, 0, 0, 0);
    update_plane_specs();

    if (win == 0) main_view();
}
