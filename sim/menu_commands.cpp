// The simulator's menu commands: item code = menu x 300 + item. The same codes are the
// simulator's internal command numbers (keys, buttons, consoles, peers, screens).
// Sections: files, flight starts, planets, screens, views and options, text overlays.
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <fstream>

#include "aircraft/plane_load.h"
#include "flightmodel/fm_services.h"
#include "graphics2d/draw2d.h"
#include "io/net.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/file_io.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/movie.h"
#include "shell/opensave.h"
#include "shell/prefs.h"
#include "shell/random.h"
#include "shell/text_helpers.h"
#include "shell/window.h"
#include "sim/flight_start.h"
#include "world/local_lists.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

enum {
    ram1 = 6000, ram2 = 95999, tak1 = 96000, tak2 = 185999,
    vfr1 = 186000, vfr2 = 275999, ifr1 = 276000, ifr2 = 365999
};

static void message(int line, const char* s1, const char* s2 = "", const char* s3 = "", const char* s4 = "")
{
    __MACIBM_alert(0, s1, s2, s3, s4, ALERT_MESSAGE, "MENUS", line);
}

static void send_to_slot(const char* label, const char* text, int slot)
{
    if (g_NET_inited && net.use_ip[slot]) NET_send(label, text, (int)strlen(text), slot);
}

// ---- files ----

static void open_aircraft()
{
    if (!dialog_opensave(998, 4, veh[0].name, veh[0].path)) return;
    load_plane(0);
    init_flt_0(608, set.start_ramp ? 600 : 601);
}

static void open_situation(int flight)
{
    char name[500], path[500], acf_name[500], rel[500];
    C_to_C(flight ? "Untitled.smo" : "Untitled.sit", name);
    C_to_C(name, path);
    if (!dialog_opensave(998, flight ? 7 : 6, name, path)) return;
    // The reader's own rule, asked ahead so a refused file changes nothing and says why.
    if (!PREF_stored_aircraft(path, acf_name, rel)) {
        message(66, "This movie or situation names no aircraft inside the Aircraft folder.", path,
                "I cannot open this movie or situation.");
        return;
    }
    if (!handle_prefs(flight ? PREF_FLIGHT : PREF_SITUATION, PREF_READ, path)) {
        message(66, "This movie or situation is the wrong file format for this version of Skyvale!",
                "The file format of Skyvale changes from time to time as new features are added, and this movie or "
                "situation was probably created with an older format.",
                "I cannot open this movie or situation.", "");
        return;
    }
    send_to_slot("LSIT", name, 17);
    char full[500];
    C_plus_C(app_path, veh[0].path, full);
    C_to_C(full, veh[0].path);
    load_plane(0);
    if (!flight) init_flt_0(303, 0);
    APPLICATION_handlemenu(1500);
    if (flight) APPLICATION_handlemenu(1533);
}

static void save_situation(int flight)
{
    char name[500], path[500];
    C_to_C(flight ? "Untitled.smo" : "Untitled.sit", name);
    C_to_C(name, path);
    if (!dialog_opensave(999, flight ? 7 : 6, name, path)) return;
    char kept[500];
    memcpy(kept, veh[0].path, sizeof kept);
    // Stored relative to the application folder, so another installation opens it.
    const size_t pre = strnlen(app_path, sizeof app_path);
    if (strncmp(veh[0].path, app_path, pre) == 0) {
        memmove(veh[0].path, veh[0].path + pre, sizeof veh[0].path - pre);
        memset(veh[0].path + sizeof veh[0].path - pre, 0, pre);
    }
    handle_prefs(flight ? PREF_FLIGHT : PREF_SITUATION, PREF_WRITE, path);
    memcpy(veh[0].path, kept, sizeof kept);
}

// ---- flight starts ----

static void airport_start(int code)
{
    int kind, base;
    if (code <= ram2) kind = 600, base = 20;
    else if (code <= tak2) kind = 601, base = 320;
    else if (code <= vfr2) kind = 602, base = 620;
    else kind = 603, base = 920;
    const int m = code / 300, i = m - base, item = code - 300 * m;
    // Codes also arrive from plug-ins, sticks and peers: a stale one starts nothing.
    if (i < 0 || i > apt_lcl_max) return message(126, "apt sel out of local range!");
    if (i > APT_LCL_MAX - 1) return message(127, "apt sel out of item range!");
    const int a = apt_lcl_to_wrl[i];
    if (a < 0 || a >= (int)vec_apt.size()) return message(128, "loc_apt_wrl out of range!");
    if (kind == 600) {
        if (item >= (int)vec_apt[a].sta.size()) return message(130, "lcl_rwy_ram out of range!");
        msc.loc_apt_wrl = a;
        msc.lcl_rwy_ram = item;
    } else {
        if (item / 2 >= (int)vec_apt[a].rwy.size()) return message(129, "lcl_rwy_ram out of range!");
        msc.loc_apt_wrl = a;
        msc.lcl_rwy_ram = item / 2;
        msc.backwards = item % 2;
    }
    init_flt_0(608, kind);
}

static void navaid_start(int code)
{
    const int vor = code < 3900, n = code - (vor ? 3600 : 3900);
    if (n > (vor ? vor_lcl_max : ndb_lcl_max)) return;
    const int w = vor ? vor_lcl_to_wrl[n] : ndb_lcl_to_wrl[n];
    if (w < 0 || w >= (int)vec_nav.size()) return;
    nav_wrl = w;
    set.cus_lat = vec_nav[w].lat;
    set.cus_lon = vec_nav[w].lon;
    set.cus_alt = vec_nav[w].h + 1000.0f;
    set.cus_psi = 0.0f;
    set.cus_v = 1.5f * veh[0].est_Vs_msc;
    init_flt_0(1200, 0);
}

static float rand_ratio() { return (float)RAND_next() / (float)SV_RAND_MAX; }

static void random_start()
{
    set.cus_lat = env.lat_sou + rand_ratio() * 2.0f;
    set.cus_lon = env.lon_wes + rand_ratio() * 3.0f;
    set.cus_alt = 2000.0f + rand_ratio() * 2000.0f;
    set.cus_psi = rand_ratio() * 360.0f;
    set.cus_v = 2.5f * veh[0].est_Vs_msc;
    init_flt_0(1200, 0);
}

// An aircraft of the "Mars Planes" folder, the folder the planet messages send pilots to.
static bool is_mars_plane(const char* path)
{
    static const char folder[] = "Mars Planes";
    const size_t n = sizeof folder - 1;
    auto sep = [](char c) { return c == ':' || c == '/' || c == '\\'; };
    for (const char* p = path; *p; p++)
        if (sep(*p) && strncasecmp(p + 1, folder, n) == 0 && sep(p[1 + n])) return true;
    return false;
}

static int external_display() { return net.use_ip[14] || net.use_ip[15] || net.use_ip[16]; }

static void switch_planet(int to_mars)
{
    if (env.planet == to_mars) {
        if (to_mars)
            message(204, "You are already flying on Mars!", "I cannot switch to Mars since you are already here!");
        else
            message(185, "You are already flying on Earth!", "I cannot switch to Earth since you are already here!");
        return;
    }
    if (!external_display()) {
        // The advice to change aircraft is for a pilot in the other planet's aircraft.
        const bool mars_plane = is_mars_plane(veh[0].path);
        if (to_mars)
            message(213,
                    "I shall now switch to the Martian standard atmosphere, temperature, density, pressure, and "
                    "gravity profiles, accurate from the surface up to orbit.",
                    "The air will be just over ONE PERCENT as dense as Earth's, and gravity just over ONE THIRD "
                    "of Earth's!!!",
                    "The Martian scenery is our own, made by our scenery generator: seeded relief with craters, "
                    "dust and rock round the field MAR1.",
                    mars_plane ? "Select a LONG runway! Get ready to fly in some really thin air!"
                               : "NO EARTH PLANE HAS MUCH OF A CHANCE OF FLYING IN THIS THIN AIR, SO SWITCH TO A "
                                 "PLANE IN THE 'MARS PLANES' FOLDER and select a LONG runway! Get ready to fly in "
                                 "some really thin air!");
        else if (mars_plane)
            message(194,
                    "I shall now return you to flying in the standard Earth atmosphere and gravity.",
                    "You should switch to an Earth plane for flight on Earth, since the excessive lift and thrust "
                    "needed on Mars could tear any Mars plane apart in Earth's thick atmosphere!",
                    "You can still TRY flying a Mars plane back here on Earth, but expect the ride to be really "
                    "'iffy' below 80,000 feet in the thick air and high gravity!",
                    "Remember, you are moving to air that is almost 100 times denser, and gravity almost 3 times "
                    "higher than back on Mars!");
        else
            message(194,
                    "I shall now return you to flying in the standard Earth atmosphere and gravity.",
                    "Remember, you are moving to air that is almost 100 times denser, and gravity almost 3 times "
                    "higher than back on Mars!");
    }
    snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "%s", to_mars ? "MAR1" : "KSBD");
    set_planet_specs(to_mars);
    read_planet_nav();
    init_flt_0(608, 601);
    atm.vis_rep = (to_mars ? 1.0f : 0.5f) * max_vis_ter_mtrs[env.planet == 1 ? 1 : 0];
    if (!to_mars) return;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    atm.rain_set = 0.0f;
    atm.tstm_set = 0.0f;
    atm.use_rwx = 0;
    if (!has_multiplayer()) set.numacf = 1;
}

// ---- text overlay and checklist ----

static void load_text(int checklist)
{
    memset(msc.buff_text_disp, 0, sizeof msc.buff_text_disp);
    memset(msc.buff_checklist, 0, sizeof msc.buff_checklist);
    msc.checklist_now = msc.checklist_max = 0;
    char name[500] = "", path[500] = "";
    if (!dialog_opensave(998, 0, name, path)) return;
    // A file that cannot be opened gives an empty overlay, flagged as loaded.
    const int ok = inf_open(path, 20, 0, 0);
    sv_ifstream& in = inf[inf_use];
    if (!checklist) {
        int n = 0;
        for (int c; ok && n < (int)sizeof msc.buff_text_disp - 1 && (c = in.get()) != EOF;) msc.buff_text_disp[n++] = (char)c;
        msc.has_checklist = 0;
        msc.show_text_disp = 1;
        msc.has_text_disp = 1;
    } else {
        int rows = 0;
        char row[150];
        while (ok && in.good() && in.peek() != EOF) {
            str_scan_to_EOL(row, sizeof row);
            if (!row[0]) continue;
            C_to_C(row, msc.buff_checklist[rows < 199 ? rows : 199]);   // past 200 the last row takes every line
            if (rows < 200) rows++;
        }
        msc.checklist_max = rows;
        msc.has_text_disp = 0;
        msc.show_checklist = 1;
        msc.has_checklist = 1;
    }
    in.close();
}

// ---- screens ----

static int screen_of(int code)
{
    static const int table[][2] = {
        {608, 2}, {900, 3}, {902, 4}, {903, 5}, {905, 6}, {906, 7}, {908, 8}, {909, 9}, {911, 10}, {912, 11},
        {913, 12}, {914, 13}, {916, 14}, {917, 15}, {1200, 16}, {1201, 17}, {1202, 18}, {1203, 19}, {1205, 20},
        {1800, 21}, {1821, 22}};
    for (auto& t : table)
        if (t[0] == code) return t[1];
    return 0;
}

static int is_special_start(int code)
{
    return (code >= 4200 && code <= 4207) || (code >= 4500 && code <= 4503) || (code >= 4800 && code <= 4810);
}

void APPLICATION_handlemenu(int code)
{
    // The about box gives back the screen it was opened over.
    if (code == 0) __MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT, "MENUS", 24);
    if (code == 300) open_aircraft();
    if (code == 303 || code == 306) open_situation(code == 306);
    if (code == 302 || code == 305) save_situation(code == 305);
    if (code == 308) {   // quit: the main loop ends after this frame
        logbook_write();
        g_done = 1;
    }
    if ((code >= 4200 && code <= 4205) || (code >= 4500 && code <= 4503) || (code >= 4800 && code <= 4810)) {
        char text[20] = "";
        int_to_str(code, text, 0);
        for (int slot : {17, 9, 10, 11, 12, 13}) send_to_slot("MENU", text, slot);
    }
    if (code >= ram1 && code <= ifr2) airport_start(code);
    if (code >= 3600 && code <= 4199) navaid_start(code);
    if (is_special_start(code) && code != 4806) init_flt_0(code, 0);
    if (code == 614) random_start();
    if (code == 616 || code == 617) switch_planet(code == 617);
    if (const int s = screen_of(code)) MACIBM_startwind(s, "from APPLICATION_handlemenu");
    if (code >= 2100 && code <= 2100 + apt_lcl_max && code < 2100 + APT_LCL_MAX) {
        msc.plt_apt_wrl = apt_lcl_to_wrl[code - 2100];
        MACIBM_startwind(23, "from APPLICATION_handlemenu");
    }
    if (code >= 1500 && code <= 1538) {
        if ((code >= 1501 && code <= 1503) || (code >= 1527 && code <= 1536)) ren.view_menu_ACTION = code;
        else ren.view_menu_TYPE = code;
        SVPEventHook(1, mnw.REAL_time, 0.0f, 0, 0);
    }
    if (code == 1803) {
        message(279, "I will dump all the data for the next cycle of Skyvale to the file 'Skyvale.out'.",
                "This will include all the angles of attack, forces, velocities, etc. for this instant in time.",
                "Quit Skyvale and open the file Skyvale.out' with a word processor to read the resultant file.",
                "Be sure to turn off text-wrapping in your word processor or allow very wide text area for the file "
                "to look right.");
        mnw.cyc_out = 1;
    }
    if (code == 1802) scn.vis_math_level = intwrap(scn.vis_math_level + 1, 0, 5);
    if (code == 1809 || code == 1812) load_text(code == 1812);
    if (code == 1810) msc.show_text_disp = !msc.show_text_disp;
    if (code == 1813) msc.show_checklist = !msc.show_checklist;
    if (code == 1807) msc.show_hotspots = !msc.show_hotspots;
    if (code == 1805) OGL_screenshot();
    if (code == 1806) MOV_toggle();
    if (code == 1815) {
        msc.ai_flys = !msc.ai_flys;
        if (!msc.ai_flys) nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    }
    if (code == 1816) msc.ai_views = !msc.ai_views;
    if (code == 1818 || code == 1819) {
        if (code == 1818) msc.stab_ptch_test = 2;
        else msc.stab_hdng_test = 2;
        message(347,
                "The aircraft must now be in trimmed, level flight. It must be in trimmed, level, un-accelerated "
                "flight BEFORE you select this menu-option.",
                "The controls should be centered, with the exception of any trim needed to hold level, "
                "un-accelerated flight. The autopilot MAY be on, since it will not have time to affect the test "
                "results.",
                "I shall now instantly displace the nose exactly 1 degree, and look at the instantaneous "
                "acceleration back to trim of the craft, before the autopilot can respond.",
                "By looking at that acceleration, I will know the stability derivative. I will output my findings "
                "to the end of the text file 'Skyvale.out' for you to see.");
    }
}
