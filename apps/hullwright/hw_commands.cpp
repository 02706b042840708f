// Sections: view commands; smoothing; the command table; keys.
#include "apps/hullwright/hw_commands.h"

#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_later.h"
#include "apps/hullwright/plane_specs.h"
#include "apps/hullwright/pln_panel.h"
#include "apps/hullwright/pln_body.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"
#include "shell/window.h"

// ---- view commands ----

int HW_body_views()
{
    const int w = mnw.top_win;
    return (w >= 611 && w <= 614) || w == 908;
}

static void view(float psi, float phi)
{
    flt[0].the = 0;
    flt[0].psi = psi;
    flt[0].phi = phi;
    flt[0].dob_x = flt[0].dob_y = 0;
}

// Pans the body shaper's views by shaper units, or the preview by a share of its distance.
static void pan(float fuse_dx, float fuse_dy, double rat_x, double rat_y)
{
    if (HW_body_views()) {
        set.fuse_osx += fuse_dx;
        set.fuse_osy += fuse_dy;
    } else {
        flt[0].dob_x += rat_x * flt[0].dob_z;
        flt[0].dob_y += rat_y * flt[0].dob_z;
    }
}

static void zoom(float factor)
{
    if (HW_body_views()) set.fuse_zoom = fltlim(set.fuse_zoom * factor, 1.0f, 100.0f);
    else ren.zoom_act *= factor;
}

// ---- smoothing ----

// Each part of the group when no window is open; when the group's own window is open,
// only the part its tab shows; with any other window open, nothing.
static void smooth_group(int first, int last, int mode, int group_win, int tab)
{
    if (mnw.top_win == 0) {
        for (int part = first; part <= last; part++) smoothit_main(part, mode, 0);
    } else if (mnw.top_win == group_win) {
        const int part = first + tab;
        if (part >= first && part <= last) smoothit_main(part, mode, 0);
    }
}

// ---- the command table ----

static int menu_depth;

static void open_window(int code)
{
    UNDO_PurgeUndo();
    if (code == 900) C_plus_C(app_path, "Airfoils:", wrk_path);
    MACIBM_startwind(code, "from APPLICATION_handlemenu");
}

// The command itself; 1 when it was a quit that went ahead.
static int command(int code)
{
    flt_struct& f = flt[0];
    switch (code) {
    case 0: MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT); break;
    case 300:
        if (check_acf_save() && check_wpn_save()) setup_base_acf();
        break;
    case 301:
        if (check_acf_save() && check_wpn_save() && dialog_opensave(998, 4, veh[0].name, veh[0].path)) {
            for (auto& part : set.body_locked)
                for (auto& station : part)
                    for (char& c : station) c = 0;
            for (auto& station : body_locked_fuse_rear)
                for (char& c : station) c = 0;
            read_acf(1, 0);
        }
        break;
    case 305:
        if (check_acf_save() && check_wpn_save()) {
            g_done = 1;
            return 1;
        }
        break;
    case 302: set.acf_mod = write_acf(0) ? 0 : 1; break;
    case 303: set.acf_mod = write_acf(1) ? 0 : 1; break;
    case 1200: view(270, -90); break;
    case 1201: view(270, 90); break;
    case 1202: view(270, 0); break;
    case 1203: view(180, 0); break;
    case 1204: view(0, 0); break;
    case 1206: f.psi = fltwrap(f.psi + 10, 0, 360); break;
    case 1207: f.psi = fltwrap(f.psi - 10, 0, 360); break;
    case 1208: f.phi = fltwrap(f.phi + 10, 0, 360); break;
    case 1209: f.phi = fltwrap(f.phi - 10, 0, 360); break;
    case 1211: pan(-10, 0, 0.005, 0); break;
    case 1212: pan(10, 0, -0.005, 0); break;
    case 1213: pan(0, 10, 0, -0.005); break;
    case 1214: pan(0, -10, 0, 0.005); break;
    case 1216: pan(-1, 0, 0.0005, 0); break;
    case 1217: pan(1, 0, -0.0005, 0); break;
    case 1218: pan(0, 1, 0, -0.0005); break;
    case 1219: pan(0, -1, 0, 0.0005); break;
    case 1221: zoom(1.05f); break;
    case 1222: zoom(1 / 1.05f); break;
    case 1224: zoom(1.005f); break;
    case 1225: zoom(1 / 1.005f); break;
    case 1227:
    case 1228:
        set.rotate_code = code;
        set.rotate = 0;
        set.rotate_max = code == 1227 ? 405 : 765;
        break;
    case 1500: smoothit_main(44, 0, 0); break;
    case 1501: smooth_group(53, 60, 0, 613, set.naceW_tab); break;
    case 1502: smooth_group(45, 52, 0, 612, set.bodyW_tab); break;
    case 1503: smooth_group(61, 66, 0, 614, set.fairW_tab); break;
    case 1504: smoothit_main(24, 0, 1); break;
    case 1506: smoothit_main(44, 1, 0); break;
    case 1507: smooth_group(53, 60, 1, 613, set.naceW_tab); break;
    case 1508: smooth_group(45, 52, 1, 612, set.bodyW_tab); break;
    case 1509: smooth_group(61, 66, 1, 614, set.fairW_tab); break;
    case 1510: smoothit_main(24, 1, 1); break;
    case 1512: set.move_cons = !set.move_cons; break;
    case 1513: set.draw_wire = !set.draw_wire; break;
    case 1514: set.lite_tex = !set.lite_tex; break;
    case 1516:
        HW_reload_geometry();
        set.draw_wire = 0;
        break;
    case 1517:
        MACIBM_alert(mnw.top_win,
                     "I shall now create a bitmap in the same folder as this airplane which will contain outlines of "
                     "the various parts of this airplane.",
                     "You can use these outlines as a nice starting point for the paint job for your airplane. Edit "
                     "this bitmap in any graphics program!",
                     "The name of the bitmap will be 'aircraft_name_paint.bmp', which Skyvale will use for the paint "
                     "scheme for the airplane.",
                     "Just remember, if you change the aircraft geometry, then you will need to change your textures "
                     "to fit the new shape of the plane!",
                     ALERT_MESSAGE);
        load_plane_geo(0, 1, 0, 0);
        break;
    case 1518:
        MACIBM_alert(mnw.top_win, "I shall now touch up the aircraft textures for this aircraft.",
                     "I will put the control-surface lines on your existing textures at the perfect places!",
                     "I will trim the edges of your current airplane textures perfectly, too.",
                     "Re-do this whenever you change your aircraft geometry or control-surface locations or sizes!",
                     ALERT_MESSAGE);
        load_plane_geo(0, 0, 1, 0);
        break;
    case 1520:
        MACIBM_alert(mnw.top_win,
                     "OK I shall now look inside your 'Aircraft' in the same directory as this program.",
                     "I shall then open and then resave every single plane in that folder or any folders within that "
                     "folder, saving it in the latest file format.",
                     "This will update your recent 6.x aircraft to the new 7.x format.",
                     "This new format is the format that all airplanes are automatically saved in whenever you do "
                     "save them.",
                     ALERT_MESSAGE);
        batch_update();
        break;
    default:
        if ((code >= 600 && code <= 620) || (code >= 900 && code <= 908)) open_window(code);
        break;
    }
    return 0;
}

void HW_menu(int code)
{
    // A command that runs frames (a dialog, the question, the batch) must not start
    // another inside them.
    if (menu_depth > 0 || HW_batch_running() || (mnw.top_win >= 996 && mnw.top_win <= 999)) return;
    menu_depth++;
    const int quit = command(code);
    menu_depth--;
    if (quit) return;
    update_plane_specs();
    load_plane_geo(0, 0, 0, 0);
}

void HW_quit_request()
{
    if (menu_depth > 0 || HW_batch_running() || (mnw.top_win >= 996 && mnw.top_win <= 999)) {
        g_done = 1;
        return;
    }
    HW_menu(305);
}

// ---- keys ----

void HW_key(int kind, int code)
{
    if (mnw.top_win == 602) {
        PANEL_handlekey(kind, code);
        return;
    }
    if (kind == 4) {
        static const int fkeys[10] = {1500, 1501, 1502, 1503, 1504, 1506, 1507, 1508, 1509, 1510};
        if (code >= 50 && code <= 59) HW_menu(fkeys[code - 50]);
        return;
    }
    if (kind == 1) {
        switch (code) {
        case 0x7e00: HW_menu(1213); break;
        case 0x7b00: HW_menu(1211); break;
        case 0x7d00: HW_menu(1214); break;
        case 0x7c00: HW_menu(1212); break;
        case 50000: HW_menu(1218); break;
        case 50001: HW_menu(1216); break;
        case 50002: HW_menu(1219); break;
        case 50003: HW_menu(1217); break;
        default: break;
        }
        return;
    }
    if (kind != 0) return;
    switch (code) {
    case '=': HW_menu(1221); return;
    case '+': HW_menu(1224); return;
    case '-': HW_menu(1222); return;
    case '_': HW_menu(1225); return;
    default: break;
    }
    if (mnw.top_win != 0) {
        if (code == 'z' || code == 'Z') UNDO_Undo();
        if (code == 'y' || code == 'Y') UNDO_Redo();
    }
    if (mnw.top_win == 998 || mnw.top_win == 999) return;
    switch (code) {
    case ' ': HW_menu(1513); break;
    case 'r': case 'R': HW_menu(1516); break;
    case 'a': case 'A': HW_menu(1206); break;
    case 'd': case 'D': HW_menu(1207); break;
    case 'w': case 'W': HW_menu(1208); break;
    case 's': case 'S': HW_menu(1209); break;
    default: break;
    }
}
