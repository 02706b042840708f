// Sections: module state; start-up; the aircraft; the screen; menu commands and the file.
#include "apps/dovedoz/bri_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/acf.h"
#include "apps/dovedoz/bri_report.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/mem_zero.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/winproc.h"
#include "world/apt_file.h"

// ---- module state ----

bri_pick_struct bri_pick;

// ---- start-up ----

void BRI_keep_placed_airports()
{
    std::erase_if(vec_apt, [](const vec_apt_struct& a) { return a.rwy.empty(); });
    APT_rebuild_hash();
}

static bool weather_file_opens()
{
    std::string p = std::string(app_path) + "metar.rwx";
    set_dir_chars(p);
    FILE* f = fopen(FILE_find_path(p.c_str(), 0).c_str(), "rb");
    if (!f) return false;
    fclose(f);
    return true;
}

void BRI_start_up()
{
    MACIBM_init();
    MEM_zero(&set, sizeof set);
    env.planet = 0;
    set.alt = 5000;
    mnw.search_type = 1;   // the pickers' identifier search finds airports
    BRI_clear_weather();   // the shell's standard day is not a report: nothing read yet
    bri = bri_paragraphs();
    MEM_zero(&bri_pick, sizeof bri_pick);
    bri_pick.entry_field[0] = bri_pick.entry_field[1] = -1;

    snprintf(veh[0].name, sizeof veh[0].name, "untitled.acf");
    char apt[500] = "";
    IO_apt(0, apt);
    BRI_keep_placed_airports();
    prep_plane();

    if (weather_file_opens()) return;
    // The simulator's preferences say it has flown here, so a download may come; they
    // name its last aircraft, which is not read.
    if (handle_prefs(PREF_GENERAL, PREF_READ, gen_path)) return;
    MACIBM_alert(0, mnw.text[BRI_TXT_NO_WX_1], mnw.text[BRI_TXT_NO_WX_1 + 1], mnw.text[BRI_TXT_NO_WX_1 + 2], "",
                 ALERT_FATAL);
}

// ---- the aircraft ----

float BRI_cruise_kts(float Vno_kts, int engn_type)
{
    float k = 1.0f;
    if (engn_type == 0 || engn_type == 1) k = 1.1f;
    else if (engn_type == 2 || engn_type == 8) k = 1.5f;
    else if (engn_type == 4 || engn_type == 5) k = 2.0f;
    return 0.75f * Vno_kts * k;
}

void prep_plane()
{
    if (!veh[0].path[0]) return;   // nothing chosen yet: nothing to read, no failure
    if (IO_acf(0, 0, 0)) {
        set.Vcruise = BRI_cruise_kts(veh[0].Vno_kts, veh[0].engn_type[0]);
        return;
    }
    MACIBM_alert(0, mnw.text[BRI_TXT_NO_AIRCRAFT], veh[0].path, ACF_refusal(0).why, "", ALERT_MESSAGE);
}

// ---- the screen ----

// One airport picker (k 0 departure, 1 destination) over the shared keyboard input. The
// list scrolls on its own (its arrows and thumb); a click on a row or a search picks.
static void picker(int k, float x, int* pick, char* own_text)
{
    static int view[2], shown_pick[2] = {-1, -1};
    if (*pick != shown_pick[k]) view[k] = *pick;   // picked elsewhere (start-up, preferences)
    const int last = (int)vec_apt.size() - 1;
    if (bri_pick.e == k) snprintf(own_text, 500, "%s", g_cs_input);
    mnw.entry_field = bri_pick.entry_field[k];
    // A key typed for the other picker must not search this one (it would move its pick
    // to the top of the list).
    const int key_hit = mnw.key_hit;
    if (bri_pick.e != k) mnw.key_hit = 0;
    const float y = 565;
    const bool on_rows = mnw.mouse_clicked && mnw.mx >= x && mnw.mx <= x + io_dx &&
                         mnw.my >= y + io_y_bot && mnw.my <= y + io_y_top;
    const int was = view[k];
    if (BTN_big_name_list(994, x, y, &view[k], 0, last, own_text, pick)) bri_pick.e = k;
    if (on_rows || (mnw.key_hit && view[k] != was)) *pick = view[k];
    shown_pick[k] = *pick;
    mnw.key_hit = key_hit;
    bri_pick.entry_field[k] = mnw.entry_field;
    if (bri_pick.e == k) snprintf(g_cs_input, sizeof g_cs_input, "%s", own_text);
}

static void hold_picks()
{
    const int last = (int)vec_apt.size() - 1;
    if (last < 0) return;
    if (set.dep < 0 || set.dep > last) set.dep = 0;
    if (set.arr < 0 || set.arr > last) set.arr = 0;
}

void BRI_frame()
{
    BTN_fillwin(0, 19);
    hold_picks();
    picker(0, 10, &set.dep, bri_pick.dep_str_entry);
    picker(1, 350, &set.arr, bri_pick.arr_str_entry);
    hold_picks();

    // The open dialog types its file name into the shared keyboard text: the picker that
    // owns it gets its own search back.
    char typed[sizeof g_cs_input];
    memcpy(typed, g_cs_input, sizeof typed);
    const int field = mnw.entry_field;
    // Above the lists' scroll bars, so that a long label ("Aeronave:") never runs into the
    // destination list's.
    if (BTN_select_file(700, 710, veh[0].name, veh[0].path, 4, 998, mnw.text[BRI_TXT_AIRCRAFT])) {
        memcpy(g_cs_input, typed, sizeof typed);
        mnw.entry_field = field;
        prep_plane();
    }
    BTN_flt(800, 600, &set.alt, 5, 0, 0, mnw.text[BRI_TXT_ALTITUDE]);
    if (BRI_can_brief()) {
        if (BTN_action(830, 550, 0, 1, mnw.text[BRI_TXT_BRIEF])) make_the_report();
    } else {
        OGL_string(42, 700, 547, mnw.text[BRI_TXT_NO_AIRPORTS], 310, 100);
    }

    BTN_frame2(15, 10, 320, mnw.win_dx - 20, 100, "");
    BTN_frame2(15, 10, 10, mnw.win_dx - 20, 300, "");
    OGL_string(42, 20, 400, bri.req.c_str(), 800, 100);
    OGL_string(42, 20, 290, bri.dep.c_str(), 800, 100);
    OGL_string(42, 20, 190, bri.enr.c_str(), 800, 100);
    OGL_string(42, 20, 90, bri.arr.c_str(), 800, 100);
}

// ---- menu commands and the file ----

int BRI_write_briefing()
{
    char p[500];
    const std::string want = std::string(app_path) + "Dovedoz.txt";   // find_application_folder left room
    snprintf(p, sizeof p, "%s", want.c_str());
    if (!ouf_open(p, 20, 0)) return 0;
    ouf << bri.req << "\n\n" << bri.dep << "\n\n" << bri.enr << "\n\n" << bri.arr << "\n\n";
    ouf.close();
    return ouf.fail() ? 0 : 1;
}

void BRI_menu(int item_code)
{
    switch (item_code) {
    case 0: MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT); break;
    case 300:
        if (!BRI_can_brief()) {
            MACIBM_alert(0, mnw.text[BRI_TXT_NO_AIRPORTS], "", "", "", ALERT_MESSAGE);
            break;
        }
        MACIBM_alert(0, mnw.text[BRI_TXT_SAVE_1], mnw.text[BRI_TXT_SAVE_1 + 1], mnw.text[BRI_TXT_SAVE_1 + 2], "",
                     ALERT_MESSAGE);
        make_the_report();   // the file holds a fresh briefing, which the screen then shows
        BRI_write_briefing();
        break;
    case 302: g_done = 1; break;
    default: break;
    }
}
