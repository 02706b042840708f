// The unit's keys act at once in their fixed order, so a click on an edge shared by two
// boxes works both; the entry they touched is resolved once after all of them.
#include "panel/radios/fms_unit.h"

#include <cstdio>
#include <cstring>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/slot_seconds.h"
#include "panel/radios/fms_page.h"
#include "panel/radios/fms_plan.h"
#include "panel/radios/gps_select.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

int fms_entry_chr = 0;
int fms_entry_alt = 0;

namespace {

constexpr int ENTRIES = 100, ID_DIM = 150, ALT_DIM = 6;
constexpr int K_APT = 1, K_NDB = 2, K_VOR = 3, K_FIX = 11, K_LL = 13;

// Where one unit type has its parts, relative to the slot: vertical shifts of the text and of the
// side boxes, half sizes of the big and small keys, heights of the two big-key rows, then the
// keypad's spacing and offset.
struct fms_layout {
    float txt_y_os, sel_y_os, big, sma, y_top, y_bot, but_dx, but_dy, bus_osx, bus_osy;
};
constexpr fms_layout layouts[2] = {
    {0, -2, 9, 7, 12, -6, 17, 15, -5, 0},      // 374
    {-19, -15, 6, 5, 2, -10, 17, 10, -4, 1},   // 390, the small unit
};

// Centres of the big keys, shared by the top and the bottom row.
constexpr float big_x[5] = {-56, -33, -10, 13, 36};
// The kind each bottom-row key sets, left to right.
constexpr int kind_keys[5] = {K_APT, K_VOR, K_NDB, K_FIX, K_LL};

// Keypad, row by row; 'b' back, 'e' end, 'l' load, 's' save.
constexpr char keypad[5][9] = {"123ABCDE", "456FGHIJ", "789KLMNO", "b0ePQRST", "lsUVWXYZ"};

slot_seconds progress_clock;   // kept across frames, each slot its own second

// Code that indexes the plan by the shown entry goes through this, since the stored index may lie
// outside 0..99.
int shown() { return intlim(nav.fms_disp_index, 0, ENTRIES - 1); }

// Every box is tested in every pass (they outline while hot spots are shown); only the
// acting pass acts on a hit.
bool hit(float x1, float y1, float x2, float y2) { return but_mouse_region(x1, y1, x2, y2, 0) != 0 && pan_acting; }
bool box(float cx, float cy, float h) { return hit(cx - h, cy - h, cx + h, cy + h); }

// Kind 0 is what marks an entry unused. The list indices and the shown page are not reset here;
// the progress pass turns the page once it sees the active index change.
void clear_plan()
{
    for (int e = 0; e < ENTRIES; e++) {
        nav.fms_type[e] = 0;
        memset(nav.fms_idstr[e], 0, ID_DIM);
        memset(nav.fms_altstr[e], 0, ALT_DIM);
        nav.fms_lat[e] = nav.fms_lon[e] = 0.0f;
    }
    fms_entry_chr = fms_entry_alt = 0;
    nav.fms_next_index = 0;
}

void clear_entry(int d)
{
    nav.fms_type[d] = 0;
    memset(nav.fms_idstr[d], 0, ID_DIM);
    // Five blanks to type over: "SEA" then leaves "SEA  ", and the lookup drops the trailing
    // blanks.
    memcpy(nav.fms_idstr[d], "     ", 5);
    memset(nav.fms_altstr[d], 0, ALT_DIM);
    fms_entry_chr = fms_entry_alt = 0;
}

// The last character the cursor may reach before it wraps. Coordinates such as "+47.12 -122.34"
// fill 0..13, a fix or an altitude 0..4, other identifiers 0..3.
int cursor_end(int kind)
{
    if (kind == K_LL && fms_entry_alt == 0) return 13;
    return kind == K_FIX || fms_entry_alt == 1 ? 4 : 3;
}

void keypad_key(char k, int* tickled)
{
    const int d = shown();
    *tickled = d;
    const int kind = nav.fms_type[d];
    const int end = cursor_end(kind);
    const bool digit = k >= '0' && k <= '9', letter = k >= 'A' && k <= 'Z';
    if (digit || letter || k == 'e') {
        // a cursor left past the text being typed (the sign key steps to 13) starts it again
        if (fms_entry_chr < 0 || fms_entry_chr > end) fms_entry_chr = 0;
        // In the altitude only digits are written; a letter or 'e' leaves the text alone but still
        // moves the cursor on below.
        if (fms_entry_alt == 1) {
            if (digit) nav.fms_altstr[d][fms_entry_chr] = k;
        } else {
            // 'e' writes a terminator at the cursor, which cuts off whatever an older, longer
            // identifier had there.
            nav.fms_idstr[d][fms_entry_chr] = k == 'e' ? 0 : k;
        }
    }
    if (k == 'b') {
        fms_entry_chr = intlim(fms_entry_chr - 1, 0, end);
    } else {
        fms_entry_chr = intwrap(fms_entry_chr + 1, 0, end);
        // Positions 3, 6 and 11 hold the point, the blank and the second point of a coordinate
        // text, so typing at 2 moves on to 4.
        if (kind == K_LL && fms_entry_alt == 0 && (fms_entry_chr == 3 || fms_entry_chr == 6 || fms_entry_chr == 11))
            fms_entry_chr++;
    }
    // Loading marks entry 0 as touched, because resolving entry 0 also sends it to the GPS.
    if (k == 'l') {
        save_load_fms_plan(998);
        *tickled = 0;
    }
    if (k == 's') save_load_fms_plan(999);
}

// A '-' becomes '+', and any other character becomes '-'. The cursor is first held to 0..13, the
// length of a coordinate text, then moves on as after a typed digit.
void sign_key(int d)
{
    fms_entry_chr = intlim(fms_entry_chr, 0, 13);
    char& c = nav.fms_idstr[d][fms_entry_chr];
    c = c == '-' ? '+' : '-';
    fms_entry_chr = intwrap(fms_entry_chr + 1, 0, 13);
    if (fms_entry_chr == 3 || fms_entry_chr == 6 || fms_entry_chr == 11) fms_entry_chr++;
}

void read_coordinates(int t)
{
    float lat, lon;
    FMS_read_coordinates(nav.fms_idstr[t], &lat, &lon);
    // The position is bounded but the text keeps its figures: 95 degrees of latitude is stored as
    // 90, and 190 of longitude wraps to -170.
    nav.fms_lat[t] = fltlim(lat, -90.0f, 90.0f);
    nav.fms_lon[t] = fltwrap(lon, -180.0f, 180.0f);
}

// Turns the text of entry t into a position. Coordinates are read directly; other kinds are looked
// up near the aircraft. If nothing matches, the former index and position stay, so a half-typed
// identifier doesn't disturb them.
void resolve(int t)
{
    const int kind = nav.fms_type[t];
    if (kind == K_LL && fms_entry_alt == 0) {
        read_coordinates(t);
    } else if (kind != 0) {
        int i = nav.fms_index[t];
        if (FMS_lookup(nav.fms_idstr[t], kind, &i, (float)flt[0].dob_lat, (float)flt[0].dob_lon)) {
            nav.fms_index[t] = i;
            FMS_copy_waypoint(kind, i, &nav.fms_lat[t], &nav.fms_lon[t]);
        }
    }
    // A change to the first entry reaches the GPS at once, without waiting for the progress pass
    // to sequence anything.
    if (t == 0) get_targ_for_index(0);
}

void keys(const fms_layout& L)
{
    // The last key that touched an entry decides which one is resolved; -1 means that none did.
    int tickled = -1;
    for (int row = 0; row < 3; row++) {
        const float y0 = L.sel_y_os + 56 - 10 * (float)row;
        for (float x0 : {-81.0f, 71.0f})
            if (hit(x0, y0, x0 + 10, y0 + 10)) {
                fms_entry_chr = 0;
                // The upper two rows of side boxes put the cursor in the identifier, the third in
                // the altitude.
                fms_entry_alt = row == 2 ? 1 : 0;
            }
    }
    for (int b = 0; b < 5; b++) {
        if (!box(big_x[b], L.y_top, L.big)) continue;
        // Read anew for each key, since a key handled just before may have turned the page.
        const int d = shown();
        switch (b) {
        case 0: tickled = 0; clear_plan(); break;
        case 1:
        case 2:
            // Paging resolves the entry being left, not the one turned to.
            tickled = d;
            nav.fms_disp_index = intlim(d + (b == 1 ? -1 : 1), 0, ENTRIES - 1);
            fms_entry_chr = fms_entry_alt = 0;
            break;
        case 3: clear_entry(d); break;
        default:
            // The shown entry becomes the active one, and the GPS takes its kind and list index
            // directly.
            nav.fms_next_index = d;
            nav.gps_type = nav.fms_type[d];
            nav.gps_use_index = nav.fms_index[d];
        }
    }
    for (int b = 0; b < 5; b++)
        if (box(big_x[b], L.y_bot, L.big)) {
            // The identifier stays, so the same text is looked up again in the new kind's list.
            nav.fms_type[shown()] = kind_keys[b];
            tickled = shown();
        }
    if (box(7 * L.but_dx - 55 + L.bus_osx, L.but_dy - 22 + L.bus_osy, L.sma)) sign_key(shown());
    for (int e = 0; e < 8; e++)
        for (int c = 0; c < 5; c++)
            if (box(-55 + (float)e * L.but_dx + L.bus_osx, -26 - (float)c * L.but_dy + L.bus_osy, L.sma))
                keypad_key(keypad[c][e], &tickled);
    if (tickled >= 0) resolve(tickled);
}

}  // namespace

int FMS_lookup(const char* id, int kind, int* index, float lat, float lon)
{
    char s[ID_DIM] = {};
    // With at most 149 characters copied into a zeroed buffer the copy is always terminated; a
    // null id is treated as empty.
    size_t n = id ? strnlen(id, ID_DIM - 1) : 0;
    if (n) memcpy(s, id, n);
    for (; n > 0 && (s[n - 1] == ' ' || s[n - 1] == '_'); n--) s[n - 1] = 0;
    return get_index_from_id(s, kind, index, lat, lon);
}

void FMS_read_coordinates(char* s, float* lat, float* lon)
{
    if (s[0] != '-') s[0] = '+';
    s[3] = '.';
    s[6] = ' ';
    if (s[7] != '-') s[7] = '+';
    s[11] = '.';
    s[14] = 0;
    // Only '-' makes a value negative: "N47.12 W122.34" turns into "+47.12 +122.34" and reads as
    // 47.12 and 122.34. The caller's text is rewritten, so the page shows what was read.
    for (int k : {1, 2, 4, 5, 8, 9, 10, 12, 13})
        if (!char_is_int(s[k])) s[k] = '0';
    const auto d = [&](int k) { return (float)chr_to_int(s[k]); };
    *lat = (s[0] == '-' ? -1.0f : 1.0f) * (10 * d(1) + d(2) + 0.1f * d(4) + 0.01f * d(5));
    *lon = (s[7] == '-' ? -1.0f : 1.0f) * (100 * d(8) + 10 * d(9) + d(10) + 0.1f * d(12) + 0.01f * d(13));
}

void FMS_copy_waypoint(int kind, int index, float* lat, float* lon)
{
    const size_t u = (size_t)index;
    if (index < 0) return;
    // An airport without runways, like a kind that has no list, leaves the position as the caller
    // had it.
    if ((kind == K_NDB || kind == K_VOR) && u < vec_nav.size()) {
        *lat = vec_nav[u].lat, *lon = vec_nav[u].lon;
    } else if (kind == K_FIX && u < vec_fix.size()) {
        *lat = vec_fix[u].lat, *lon = vec_fix[u].lon;
    } else if (kind == K_APT && u < vec_apt.size() && !vec_apt[u].rwy.empty()) {
        *lat = vec_apt[u].rwy[0].lat, *lon = vec_apt[u].rwy[0].lon;
    }
}

void FMS_forget()
{
    fms_entry_chr = fms_entry_alt = 0;
    progress_clock.forget();
    FMS_page_forget();
}

void update_FMS()
{
    // Without power the clock isn't asked either, so progress stands still along with the keys.
    if (!(set.avionics && tot_volt_avail() > 0.1f)) return;
    const fms_layout& L = layouts[ins_type == 390 ? 1 : 0];
    // Keys come first, so an edit already counts in a progress pass of the same call; the page is
    // lettered last, from the settled values.
    keys(L);
    if (pan_acting) {
        if (progress_clock.due()) FMS_progress();
        FMS_page_hold();
    }
    FMS_draw_page(L.txt_y_os);
}
