// The ATC request menu: plot_atc_options draws the menu (0) or acts on the selected row or
// list entry (1). Rows and lists are rebuilt from the records on every call, so a pick
// after a region reload never reaches an entry that is gone.
#include "screens/atc_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "io/speech.h"
#include "screens/atc_requests.h"
#include "screens/atc_speech.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/window.h"
#include "world/world_lists.h"

namespace {

// ROWS is both the number of main-menu rows and the number of entries in one list column, so
// changing it also resizes stat and the request table and moves every list entry. MENU_LEVELS
// admits levels 0 (the main menu) to 7.
enum { ROWS = 30, COLS = 6, MENU_LEVELS = 8 };
const float x1_text = 5.0f, atc_size_x = 170.0f, atc_size_y = 10.0f;

int stat[ROWS];
float omx = 0.0f, omy = 0.0f;   // the mouse at program load
// The y of row 0. It is taken once, while y2_set is 0, and every row below is measured down from
// it.
float y2_text = 0.0f;
int y2_set = 0;
menu_request_fn seam_respond = nullptr;
menu_plan_fn seam_plan = nullptr;
menu_open_fn seam_open = nullptr;

void open_plan_screen()
{
    if (seam_open) seam_open(24, "fram ATC");
    else MACIBM_startwind(24, "fram ATC");
}

void respond(const char* r)
{
    if (seam_respond) seam_respond(r);
    else controller_respond(r);
}

void plan(int ack)
{
    if (seam_plan) seam_plan(ack);
    else handle_plan(ack);
}

// Airport indices in the records can outlive the list they pointed into, so each use goes through
// this check first.
int apt_ok(int i) { return i >= 0 && i < (int)vec_apt.size(); }

std::string apt_name_of(int i) { return apt_ok(i) ? vec_apt[i].apt_name : std::string(); }

// strnlen bounds the read, so a tail number that fills its array without a terminator still gives
// a proper string.
std::string tail() { return std::string(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum)); }

// the report on a new frequency, worded by the phase of the plan's conversation
std::string report_line()
{
    const std::string t = tail(), loc = apt_name_of(msc.loc_apt_wrl), dst = apt_name_of(atc.plan_apt_wrl);
    switch (atc.plan_phase) {
    case 4: return loc + " departure " + t + " with you.";
    case 5: return "Center, " + t + " with you.";
    case 6: return dst + " approach " + t + " with you inbound.";
    case 7: return dst + " tower " + t + " with you inbound.";
    case 9: return dst + " ground " + t + " clear active.";
    default: return t + " with you.";
    }
}

// The numbers missing here (4, 9, 17, 22, 28, 29) are gaps between groups: they give an empty
// text, and MENU_offer leaves their state 0. The numbering is shared with MENU_offer and pick_row,
// so the three must change together.
std::string row_text(int row)
{
    const std::string t = tail(), loc = apt_name_of(msc.loc_apt_wrl);
    switch (row) {
    case 0: return "File flight plan";
    case 1: return "Amend flight plan";
    case 2: return "Get ATIS...";
    case 3: return "Get AWOS...";
    case 5: return t + " would like to pick up my flight plan.";
    case 6: return t + " would like to close my flight plan.";
    case 7: return report_line();
    case 8: return t + " say again please.";
    case 10: return t + " request taxi to active " + loc;
    case 11: return t + " request take off " + loc;
    case 12: return t + " request vectors...";
    case 13: return t + " request landing...";
    case 14: return t + " request I L S...";
    case 15: return t + " request localizer...";
    case 16: return t + " request precision approach radar approach...";
    case 18: return t + " Wind check please!";
    case 19: return t + " Altimeter setting please!";
    case 20: return t + " Going missed approach.";
    case 21: return t + " DECLARING AN EMERGENCY, REQUEST VECTORS NEAREST FIELD!";
    case 23: return t + " request vectors to carrier!";
    case 24: return t + " request vectors to frigate!";
    case 25: return t + " request vectors to tanker!";
    case 26: return t + " request you bring the lites up please!";
    case 27: return t + " request you bring the lites down please!";
    default: return std::string();
    }
}

void close_menu() { atc.menu_up = 0; }

// the approach and vectors levels end any plan being flown: ATC takes over from here
void open_level(int level)
{
    atc.menu_level = level;
    fpl.activated = 0;
    fpl.onfile = 0;
    atc.vectors_in_progress = 0;
}

void say(const std::string& s) { SPEECH_speakstring(s.c_str(), 1); }

void pick_row(int row)
{
    // A click on a gap or on a row not offered now only dismisses the menu.
    if (stat[row] == 0) {
        close_menu();
        return;
    }
    // Indexed by row, for the rows whose request is a fixed code: 18 gives "WIN", 27 gives "DIM".
    // A nullptr row sends nothing from the default case.
    static const char* const shorts[ROWS] = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "WIN",   "ALT",
        "MIS",   "DEC",   nullptr, "CAR",   "FRI",   "TAN",   "BRI",   "DIM",   nullptr, nullptr};
    switch (row) {
    case 0: {
        close_menu();
        const int loc = msc.loc_apt_wrl;
        // At most four characters of the id are copied. With no valid airport the departure field
        // becomes empty, so no earlier one lingers.
        snprintf(fpl.dep_id_str, sizeof fpl.dep_id_str, "%.4s", apt_ok(loc) ? vec_apt[loc].apt_id : "");
        open_plan_screen();
        return;
    }
    case 1: close_menu(); open_plan_screen(); return;
    // Only the level changes: the menu stays up and the next call draws the list. Unlike
    // open_level, this leaves the flight plan alone.
    case 2: atc.menu_level = 1; return;
    case 3: atc.menu_level = 2; return;
    case 5:
        close_menu();
        fpl.activated = 1;
        atc.plan_phase = 0;
        return;
    case 6:
        close_menu();
        fpl.onfile = fpl.activated = 0;
        atc.vectors_in_progress = 0;
        say(tail() + " flight plan closed. Squawk 1 2 0 0. Good day.");
        return;
    case 7:
        close_menu();
        // Cleared before the call, so whatever plan sets in the same flag is not overwritten
        // afterwards.
        atc.waiting_new_frq = 0;
        plan(1);
        return;
    case 8: {
        close_menu();
        // a copy: speaking rewrites the message line it reads
        char again[sizeof mnw.verbal_string];
        snprintf(again, sizeof again, "%.*s", (int)sizeof again - 1, mnw.verbal_string);
        SPEECH_speakstring(again, 1);
        return;
    }
    case 10:
    case 11:
        close_menu();
        atc.vectors_in_progress = 0;
        // The temporary string lives until the whole statement ends, so the pointer is valid
        // throughout respond, but not beyond it.
        respond(((row == 10 ? "request TAX" : "request TAK") + apt_name_of(msc.loc_apt_wrl)).c_str());
        return;
    // Row 12 opens level 3 and row 16 opens level 7.
    case 12: case 13: case 14: case 15: case 16: open_level(row - 9); return;
    default:
        close_menu();
        if (shorts[row]) respond(shorts[row]);
        return;
    }
}

// The menu closes first, so a click on an empty cell dismisses it too. Closing leaves menu_level
// as it was, which the steps below still need.
void pick_entry()
{
    close_menu();
    // The first call only counts, to size the vector; the second fills it.
    std::vector<int> e(MENU_list(nullptr, 0));
    MENU_list(e.data(), (int)e.size());
    // Entries run down each column, then on to the next: column 2, row 5 is 2 * 30 + 5 = 65. The
    // caller has limited both parts, so k lies in 0 to 179.
    const int k = atc.sel_i * ROWS + atc.sel_j;
    if (k >= (int)e.size()) return;
    const int i = e[k];
    switch (atc.menu_level) {
    case 1: case 2: get_ATIS(i); return;
    case 3: respond(("request VEC" + vec_apt[i].apt_name).c_str()); return;
    case 4: respond(("request LAN" + vec_apt[i].apt_name).c_str()); return;
    case 5: respond(("request ILS" + vec_nav[i].nav_name).c_str()); return;
    case 6: respond(("request LOC" + vec_nav[i].nav_name).c_str()); return;
    case 7: respond(("request PAR" + vec_nav[i].nav_name).c_str()); return;
    default: return;
    }
}

void draw_menu()
{
    // A hidden row leaves its space blank and the others do not close up, so the row under the
    // mouse is the row number itself.
    for (int row = 0; row < ROWS; row++)
        if (stat[row] > 0)
            OGL_string(stat[row] == 2 ? 71 : 42, x1_text, y2_text - atc_size_y * row, row_text(row).c_str(), 9999, 100);
    OGL_framerect(stat[atc.sel_j] == 2 ? 71 : 42, 1.0f, 3, y2_text - 2 - atc_size_y * atc.sel_j, 340, 10);
}

// The columns worth drawing: the six that can be picked, the next one, which shows the list
// goes on, and any further ones that still start inside the window. A region of thousands
// of navaids would otherwise draw a string each per render far off the screen's edge.
int drawn_columns()
{
    // The window's right edge in menu units. With 1920 pixels, scale 1 and no offset, (1920 - 5) /
    // 170 is 11.3, so 12 columns are drawn. An unusable scale gives 0 and falls back to 7, and the
    // limit of 1000 keeps the conversion to int in range.
    const float right = mnw.xy_scale > 0.0f ? (float)mnw.x_res_now / mnw.xy_scale - mnw.x_off : 0.0f;
    const float in_window = std::isfinite(right) ? fltlim((right - x1_text) / atc_size_x, 0.0f, 1000.0f) : 0.0f;
    return std::max(COLS + 1, (int)std::ceil(in_window));
}

void draw_list()
{
    std::vector<int> e(MENU_list(nullptr, 0));
    MENU_list(e.data(), (int)e.size());
    const int cut = atc.menu_level == 7 ? 8 : 27;
    const int count = std::min((int)e.size(), drawn_columns() * ROWS);
    for (int k = 0; k < count; k++) {
        // Levels 5 and up hold indices into vec_nav, lower ones into vec_apt, the same split as in
        // MENU_list. Mixing them would index the wrong list.
        const std::string& name = atc.menu_level >= 5 ? vec_nav[e[k]].nav_name : vec_apt[e[k]].apt_name;
        const std::string shown = name.substr(0, cut);
        // The inverse of the sum in pick_entry: entry 65 lands in column 2, row 5, at x 5 + 340
        // and 50 below row 0.
        OGL_string(42, x1_text + atc_size_x * (float)(k / ROWS), y2_text - atc_size_y * (float)(k % ROWS),
                   shown.c_str(), 9999, 100);
    }
    OGL_framerect(42, 1.0f, 3 + atc_size_x * atc.sel_i, y2_text - 2 - atc_size_y * atc.sel_j, 168, 10);
}

}  // namespace

// The answer depends on atc.menu_level at the time of the call; the main menu and the navaid
// levels accept no airport.
int use_apt(int apt_wrl_use)
{
    if (!apt_ok(apt_wrl_use) || !vec_apt[apt_wrl_use].inreg) return 0;
    const int twr = vec_apt[apt_wrl_use].atc_twr != 0;
    switch (atc.menu_level) {
    case 1: case 4: return twr;
    case 2: return !twr;
    case 3: return 1;
    default: return 0;
    }
}

int MENU_list(int* out, int cap)
{
    int n = 0;
    // Counts even what does not fit or has nowhere to go, so a call with nullptr and 0 returns the
    // size needed.
    auto put = [&](int i) {
        if (out && n < cap) out[n] = i;
        n++;
    };
    const int lv = atc.menu_level;
    if (lv >= 5 && lv <= 7) {
        const int type = lv - 1;   // 4 ILS localizer, 5 localizer, 6 glide slope
        for (int i = 0; i < (int)vec_nav.size(); i++)
            if (vec_nav[i].inreg && vec_nav[i].type == type) put(i);
    } else if (lv >= 1 && lv <= 4) {
        for (int i = 0; i < (int)vec_apt.size(); i++)
            if (use_apt(i)) put(i);
    }
    return n;
}

void MENU_offer()
{
    const int plan_on = fpl.onfile != 0;
    const int air = !flt[0].onground_all;
    const int loc = msc.loc_apt_wrl;
    const int twr_ground = !air && apt_ok(loc) && vec_apt[loc].atc_twr;
    // All rows are cleared first because the gaps are never assigned below.
    for (int& s : stat) s = 0;
    // Filing and amending exclude each other, as do picking up and closing a plan in rows 5 and 6:
    // a plan on file decides the first pair, its activation the second.
    stat[0] = plan_on ? 0 : 2;
    stat[1] = plan_on;
    stat[2] = stat[3] = 1;
    stat[5] = plan_on && !fpl.activated ? 2 : 0;
    stat[6] = plan_on && fpl.activated;
    stat[7] = atc.waiting_new_frq ? (plan_on ? 2 : 1) : 0;
    stat[8] = mnw.verbal_string[0] != 0;
    // Taxi and take-off need the aircraft on the ground at a valid airport with a tower. Phase 3
    // of the plan raises both from offered to expected.
    stat[10] = stat[11] = twr_ground ? (atc.plan_phase == 3 ? 2 : 1) : 0;
    for (int r = 12; r <= 16; r++) stat[r] = air;
    stat[18] = stat[19] = 1;
    stat[20] = stat[21] = air;
    for (int r = 23; r <= 27; r++) stat[r] = 1;
}

const int* MENU_stat() { return stat; }

void MENU_set_seams(menu_request_fn r, menu_plan_fn p, menu_open_fn o)
{
    seam_respond = r;
    seam_plan = p;
    seam_open = o;
}

// The next plot_atc_options takes the row-0 y afresh from mnw.y_off. The seams stay set, and the
// selection and level in atc are untouched.
void MENU_forget()
{
    omx = omy = 0.0f;
    y2_set = 0;
    for (int& s : stat) s = 0;
}

void plot_atc_options(int is_clicked)
{
    // Later changes of mnw.y_off do not move the menu until MENU_forget clears y2_set.
    if (!y2_set) {
        y2_text = mnw.y_off + 737.0f;
        y2_set = 1;
    }
    if (atc.menu_level < 0 || atc.menu_level >= MENU_LEVELS) atc.menu_level = 0;
    const float mx = (float)mnw.mx, my = (float)mnw.my;
    // Only a mouse that moved more than half a unit takes over the selection, so one set in atc by
    // other means survives while the mouse rests.
    if (std::isfinite(mx) && std::isfinite(my) && (std::fabs(mx - omx) > 0.5f || std::fabs(my - omy) > 0.5f)) {
        omx = mx;
        omy = my;
        // Limited before the conversion, since a float outside int's range has no defined result.
        // An mx of 360 gives 355 / 170, column 2.
        atc.sel_i = (int)fltlim((mx - x1_text) / atc_size_x, -1e6f, 1e6f);
        // The 7 lines the rows up with the text. With y2_text 737 and my 690, (47 + 7) / 10 is
        // 5.4, row 5.
        atc.sel_j = (int)fltlim((y2_text - my + 7.0f) / atc_size_y, -1e6f, 1e6f);
    }
    // Done on every call, mouse moved or not, because sel_j indexes stat and the request table
    // directly.
    atc.sel_i = intlim(atc.sel_i, 0, COLS - 1);
    atc.sel_j = intlim(atc.sel_j, 0, ROWS - 1);
    // Must come before the pick, which refuses rows by these states; a click is thus judged on the
    // present records, not on those last drawn.
    MENU_offer();
    if (atc.menu_level == 0) {
        if (is_clicked) pick_row(atc.sel_j);
        else draw_menu();
    } else {
        if (is_clicked) pick_entry();
        else draw_list();
    }
}
