// The legacy FMS units (374 full size, 390 small): one leg of nav's shared plan shown above
// a keypad that types it, steps it, sends it to the GPS and loads and saves the plan file.
// Once a second of acting-pass time the plan is measured and passed legs sequenced. Keys
// and the update act in the acting pass; the drawing passes letter the page from what the
// last update left.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/slot_seconds.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "panel/radios/fms_page.h"
#include "panel/radios/fms_plan.h"
#include "panel/radios/fms_unit.h"
#include "panel/radios/gps_select.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "world/world_lists.h"

namespace {

constexpr int LEGS = 100, ID_DIM = 150, ALT_DIM = 6, FONT = 114;
constexpr int K_APT = 1, K_NDB = 2, K_VOR = 3, K_FIX = 11, K_LL = 13;
constexpr float MAX_ETE_S = 359940.0f;   // 99 h 59 min

using layout = old_fms_geom;
constexpr int kind_of_key[5] = {K_APT, K_VOR, K_NDB, K_FIX, K_LL};
// row by row; 'b' back, 'e' end, 'l' load, 's' save
constexpr char keypad[5][9] = {"123ABCDE", "456FGHIJ", "789KLMNO", "b0ePQRST", "lsUVWXYZ"};

// kept across frames and shared by every legacy FMS slot
int entry_char = 0, entry_alt = 0;
int old_fms_next_index = -1;
float dis_to_go_nm = 0.0f;
int ete_hrs = 0, ete_min = 0;
slot_seconds measured;
fms_ahead_struct seen_ahead;

int shown() { return intlim(nav.fms_disp_index, 0, LEGS - 1); }

// every box outlines in every pass while hot spots show; only the acting pass acts
bool key(float cx, float cy, float hx, float hy)
{
    return OLD_but_mouse_region(cx - hx, cy - hy, cx + hx, cy + hy, 0) != 0 && pan_acting;
}

bool empty_leg(int i) { return std::fabs(nav.fms_lat[i]) <= 0.01f && std::fabs(nav.fms_lon[i]) <= 0.01f; }

// the leg's typed identifier without the blanks it was typed over
std::string own_id(int i)
{
    std::string s(nav.fms_idstr[i], strnlen(nav.fms_idstr[i], ID_DIM - 1));
    while (!s.empty() && (s.back() == ' ' || s.back() == '_')) s.pop_back();
    return s;
}

// the list entry the leg's index names, when it is in the current list and carries the
// leg's identifier (a failed lookup or a changed list leaves an index that may not)
const char* entry_name(int i)
{
    const int kind = nav.fms_type[i];
    const size_t u = (size_t)nav.fms_index[i];
    const std::string id = own_id(i);
    if (nav.fms_index[i] < 0) return nullptr;
    if (kind == K_APT) return u < vec_apt.size() && id == vec_apt[u].apt_id ? vec_apt[u].apt_name.c_str() : nullptr;
    if (kind == K_NDB || kind == K_VOR)
        return u < vec_nav.size() && vec_nav[u].type == kind && id == vec_nav[u].nav_id ? vec_nav[u].nav_name.c_str()
                                                                                       : nullptr;
    return nullptr;
}

void measure()
{
    dis_to_go_nm = 0.0f;
    const int s = intlim(nav.fms_next_index, 0, LEGS - 1);
    // a leg starts at the last filled leg before it, or at the aircraft: a skipped (0, 0)
    // leg would make the next one an ocean crossing
    float lat1 = (float)flt[0].dob_lat, lon1 = (float)flt[0].dob_lon;
    bool from_aircraft = true;
    for (int i = s; i < LEGS - 1; i++) {
        if (empty_leg(i)) continue;
        const fms_leg_struct leg = FMS_leg(lat1, lon1, nav.fms_lat[i], nav.fms_lon[i]);
        if (i <= nav.fms_disp_index) dis_to_go_nm += leg.nm;
        if (i == nav.fms_next_index && FMS_passes(seen_ahead, i, leg, from_aircraft)) {
            nav.fms_next_index = i + 1;
            get_targ_for_index(i + 1);
        }
        from_aircraft = false;
        lat1 = nav.fms_lat[i];
        lon1 = nav.fms_lon[i];
    }
    const int active = intlim(nav.fms_next_index, 0, LEGS - 1);
    nav.fms_altstr[active][ALT_DIM - 1] = 0;
    if (nav.HSIsel == 2 && nav.mode_hnav == 19 && str_is_int(nav.fms_altstr[active]))
        nav.alt_hold_ft_dial = nav.alt_hold_ft_use = (float)str_to_int(nav.fms_altstr[active]);

    const float v = fltlim(flt[0].V_msc, 0.01f, 9.9e9f);
    const float t = dis_to_go_nm * con.nmtomtrs / v;
    const int sec = (int)(std::isnan(t) ? 0.0f : fltlim(t, 0.0f, MAX_ETE_S));
    ete_hrs = sec / 3600;
    ete_min = sec / 60 - ete_hrs * 60;
    if (nav.fms_next_index != old_fms_next_index) {
        old_fms_next_index = nav.fms_next_index;
        nav.fms_disp_index = nav.fms_next_index;
    }
}

void reset_entry() { entry_char = entry_alt = 0; }

int last_position(int kind)
{
    if (entry_alt == 1) return 4;
    return kind == K_LL ? 13 : kind == K_FIX ? 4 : 3;
}

void keypad_key(char k, int* touched)
{
    const int d = shown();
    *touched = d;
    const int kind = nav.fms_type[d];
    const int m = last_position(kind);
    // the altitude text holds five places and its end
    if (entry_alt == 1) entry_char = intlim(entry_char, 0, m);
    const bool digit = k >= '0' && k <= '9', letter = k >= 'A' && k <= 'Z';
    if (entry_alt == 1) {
        if (digit) nav.fms_altstr[d][entry_char] = k;
    } else if (digit || letter || k == 'e') {
        nav.fms_idstr[d][entry_char] = k == 'e' ? 0 : k;
    }
    if (k == 'b') {
        entry_char = intlim(entry_char - 1, 0, m);
    } else {
        entry_char = intwrap(entry_char + 1, 0, m);
        if (kind == K_LL && entry_alt == 0 && (entry_char == 3 || entry_char == 6 || entry_char == 11)) entry_char++;
    }
    if (k == 'l') {
        save_load_fms_plan(998);
        *touched = 0;
    }
    if (k == 's') save_load_fms_plan(999);
}

void sign_key()
{
    const int d = shown();
    // in altitude entry the cursor stays on the altitude's five places
    const int m = entry_alt == 1 ? 4 : 13;
    entry_char = intlim(entry_char, 0, m);
    char& c = nav.fms_idstr[d][entry_char];
    c = c == '-' ? '+' : '-';
    entry_char = intwrap(entry_char + 1, 0, m);
    if (entry_alt == 0 && (entry_char == 3 || entry_char == 6 || entry_char == 11)) entry_char++;
}

// A position off the globe leaves the waypoint as it was.
void read_coordinates(int k)
{
    float lat, lon;
    FMS_read_coordinates(nav.fms_idstr[k], &lat, &lon);
    if (std::fabs(lat) > 90.0f || std::fabs(lon) > 180.0f) return;
    nav.fms_lat[k] = lat;
    nav.fms_lon[k] = lon;
}

void resolve(int k)
{
    const int kind = nav.fms_type[k];
    if (kind == K_LL && entry_alt == 0) {
        read_coordinates(k);
    } else if (kind == K_LL) {
        nav.fms_index[k] = 0;
    } else if (kind != 0) {
        int i = nav.fms_index[k];
        if (FMS_lookup(nav.fms_idstr[k], kind, &i, (float)flt[0].dob_lat, (float)flt[0].dob_lon)) {
            nav.fms_index[k] = i;
            FMS_copy_waypoint(kind, i, &nav.fms_lat[k], &nav.fms_lon[k]);
        }
    }
    if (k == 0) get_targ_for_index(0);
}

void clear_plan()
{
    for (int i = 0; i < LEGS; i++) {
        nav.fms_type[i] = 0;
        memset(nav.fms_idstr[i], 0, ID_DIM);
        memset(nav.fms_altstr[i], 0, ALT_DIM);
        nav.fms_lat[i] = nav.fms_lon[i] = 0.0f;
    }
    reset_entry();
    nav.fms_next_index = 0;
}

void keys(const layout& L)
{
    int touched = -1;
    for (int row = 0; row < 3; row++)
        for (float x : {-76.0f, 76.0f})
            if (key(x, L.sel_y + 61 - 10 * (float)row, 5, 5)) {
                entry_char = 0;
                entry_alt = row == 2 ? 1 : 0;
            }
    for (int b = 0; b < 5; b++) {
        if (!key(OLD_fms_big_x[b], L.y_top, L.big, L.big)) continue;
        const int d = shown();
        if (b == 0) {
            clear_plan();
            touched = 0;
        } else if (b <= 2) {
            touched = d;
            nav.fms_disp_index = intlim(d + (b == 1 ? -1 : 1), 0, LEGS - 1);
            reset_entry();
        } else if (b == 3) {
            nav.fms_type[d] = 0;
            memset(nav.fms_idstr[d], 0, ID_DIM);
            memcpy(nav.fms_idstr[d], "     ", 5);
            memset(nav.fms_altstr[d], 0, ALT_DIM);
            reset_entry();
        } else {
            nav.fms_next_index = d;
            nav.gps_type = nav.fms_type[d];
            nav.gps_use_index = nav.fms_index[d];
        }
    }
    for (int b = 0; b < 5; b++)
        if (key(OLD_fms_big_x[b], L.y_bot, L.big, L.big)) {
            nav.fms_type[shown()] = kind_of_key[b];
            touched = shown();
        }
    if (key(7 * L.but_dx - 55 + L.bus_x, L.but_dy - 22 + L.bus_y, L.sma, L.sma)) sign_key();
    for (int r = 0; r < 5; r++)
        for (int c = 0; c < 8; c++)
            if (key((float)c * L.but_dx - 55 + L.bus_x, -26 - (float)r * L.but_dy + L.bus_y, L.sma, L.sma))
                keypad_key(keypad[r][c], &touched);
    if (touched >= 0) resolve(touched);
}

const char* kind_label(int kind)
{
    switch (kind) {
    case 0: return "???";
    case K_APT: return "APT";
    case K_NDB: return "NDB";
    case K_VOR: return "VOR";
    case K_FIX: return "FIX";
    case K_LL: return "L/L";
    default: return nullptr;
    }
}

// a plan text cut at its field's end, copied into line
const char* own_text(const char* field, size_t n, char* line)
{
    n = strnlen(field, n);
    memcpy(line, field, n);
    line[n] = 0;
    return line;
}

void text(int colour, float x, float y, const char* s) { OLD_OGL_string(colour, x, y, s, 9999, FONT); }

void draw(float y)
{
    const int d = shown();
    const int kind = nav.fms_type[d];
    char line[ID_DIM];
    text(57, -45, y + 68, "Plan Segment:");
    OLD_OGL_number(57, 39, y + 68, (float)(d + 1), 2, 0, 0, FONT);
    if (const char* label = kind_label(kind)) text(45, -60, y + 58, label);
    text(45, -36, y + 58, own_text(nav.fms_idstr[d], ID_DIM - 1, line));
    if (entry_alt == 0) text(45, 6.0f * (float)entry_char - 36, y + 56, "_");
    text(45, -60, y + 38, "Fly at       ft");
    text(45, -18, y + 38, own_text(nav.fms_altstr[d], ALT_DIM - 1, line));
    if (entry_alt == 1) text(45, 6.0f * (float)entry_char - 18, y + 36, "_");
    text(57, -60, y + 28, "DIS        ETE   :");
    if (kind == 0) return;
    OLD_OGL_number(57, -36, y + 28, dis_to_go_nm, 6, 1, 0, FONT);
    OLD_OGL_number(57, 30, y + 28, (float)ete_hrs, 2, 0, 0, FONT);
    OLD_OGL_number(57, 48, y + 28, (float)ete_min, 2, 0, 0, FONT);
    std::string name;
    if (kind == K_LL) name = "    ---lat ----lon";
    else if (kind == K_FIX) name = own_id(d);
    else if (const char* n = entry_name(d)) name = n;
    else name = own_id(d) + " ----";
    text(57, -60, y + 48, name.substr(0, 19).c_str());
}

}  // namespace

void OLD_update_FMS()
{
    if (!(set.avionics && tot_volt_avail() > 0.1f)) return;
    const layout& L = OLD_fms_geom[ins_type == 390 ? 1 : 0];
    if (measured.due()) measure();
    keys(L);
    if (!pan_acting) draw(L.text_y);
}

void OLD_FMS_forget()
{
    reset_entry();
    old_fms_next_index = -1;
    dis_to_go_nm = 0.0f;
    ete_hrs = ete_min = 0;
    measured.forget();
    seen_ahead = {};
}
