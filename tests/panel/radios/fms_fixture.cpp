/*
 * Turns key names into clicks on the panel and drawing commands back into text, so that a test can
 * work an FMS unit through its keys and its page. SetUp swaps small lists into the program's
 * globals and ends with unit(), whose stored type decides where key() clicks; TearDown puts the
 * lists back. page() decodes the text commands of one drawing pass, and row_at() searches the
 * result. key() and pass() each change the global frame time around one step and then restore it.
 */
#include "tests/panel/radios/fms_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/radios/fms_unit.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/panel/radios/list_entries.h"

namespace {

// The unit's layout as the two types are drawn: text, line keys, large keys, keypad.
struct layout_struct {
    float sel_y_os, big, sma, y_top, y_bot, but_dx, but_dy, bus_osx, bus_osy;
};
layout_struct layout_of(int type)
{
    if (type == 390) return {-15, 6, 5, 2, -10, 17, 10, -4, 1};
    return {-2, 9, 7, 12, -6, 17, 15, -5, 0};
}

const char* const upper[5] = {"CLR PLAN", "PREV", "NEXT", "CLR", "DIRECT"};
const char* const lower[5] = {"APT", "VOR", "NDB", "FIX", "L/L"};
const char* const pad[5][8] = {{"1", "2", "3", "A", "B", "C", "D", "E"},
                               {"4", "5", "6", "F", "G", "H", "I", "J"},
                               {"7", "8", "9", "K", "L", "M", "N", "O"},
                               {"BACK", "0", "END", "P", "Q", "R", "S", "T"},
                               {"LOAD", "SAVE", "U", "V", "W", "X", "Y", "Z"}};

}  // namespace

int FMS_key_centre(int type, const std::string& name, float* x, float* y)
{
    const layout_struct L = layout_of(type);
    const float big_x[5] = {-56, -33, -10, 13, 36};
    // The comma operator stores both coordinates before 1 is returned; an unknown name leaves x
    // and y untouched.
    for (int k = 0; k < 5; k++) {
        if (name == upper[k]) return *x = big_x[k], *y = L.y_top, 1;
        if (name == lower[k]) return *x = big_x[k], *y = L.y_bot, 1;
    }
    for (int r = 0; r < 3; r++)
        if (name == "LINE" + std::to_string(r + 1)) return *x = -76, *y = L.sel_y_os + 61 - 10 * (float)r, 1;
    // Stands above the keypad's last column: for type 374, x = 7 * 17 - 55 - 5 = 59, as for Z, and
    // y = 15 - 22 + 0 = -7 against -26 for the top row.
    if (name == "+/-") return *x = 7 * L.but_dx - 55 + L.bus_osx, *y = L.but_dy - 22 + L.bus_osy, 1;
    for (int c = 0; c < 5; c++)
        for (int e = 0; e < 8; e++)
            if (name == pad[c][e]) return *x = -55 + (float)e * L.but_dx + L.bus_osx, *y = -26 - (float)c * L.but_dy + L.bus_osy, 1;
    return 0;
}

void FmsPanel::SetUp()
{
    RadioPanel::SetUp();
    nav = nav_struct{};
    for (int e = 0; e < 100; e++) memcpy(nav.fms_idstr[e], "     ", 5);   // as the flight start leaves them
    saved_apt = vec_apt;
    saved_nav = vec_nav;
    saved_fix = vec_fix;
    vec_apt = {airport("KONT", "ONTARIO INTL", 34.0574f, -117.6011f), airport("KSBD", "SAN BERNARDINO INTL", 34.0954f, -117.2349f),
               airport("KRAL", "RIVERSIDE MUNI", 33.9519f, -117.4451f)};
    // PDZ appears twice and SB under two kinds, so an identifier alone does not settle which entry
    // is meant.
    vec_nav = {navaid(3, "PDZ", "PARADISE VORTAC", 33.9197f, -117.5297f), navaid(2, "SB", "CABBE NDB", 34.064f, -117.339f),
               navaid(3, "PDZ", "A FAR PDZ", 40.0f, -100.0f), navaid(3, "SB", "A VOR CALLED SB", 34.1f, -117.3f)};
    vec_fix.clear();
    vec_fix.push_back({34.065058f, -117.335569f, "CABBE", 1});
    vec_fix.push_back({10.0f, 10.0f, "CABBE", 1});
    env.planet = 0;
    CON_set_planet(0);
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    // At 60 metres a second the 18 nm to PDZ take 18 * 1852 / 60, about 556 seconds, which the
    // page test reads as 00:09.
    flt[0].V_msc = 60.0f;
    at(34.0954f, -117.2349f);
    mnw.puff1 = 0;   // never raised here, as frames driven through the program's update leave it
    unit(374);
}

void FmsPanel::TearDown()
{
    vec_apt = saved_apt;
    vec_nav = saved_nav;
    vec_fix = saved_fix;
    mnw.puff1 = 0;
    RadioPanel::TearDown();
}

void FmsPanel::unit(int type)
{
    type_ = type;
    panel({type});
    PAN_tex_size(PAN_layer_tex(4, 0), 265, 12, 512, 16);   // 5-pixel glyph cells
    FMS_forget();
}

void FmsPanel::key(const std::string& name)
{
    float x = 0, y = 0;
    // A failed assertion returns from key() alone, so nothing is clicked but the calling test runs
    // on.
    ASSERT_TRUE(FMS_key_centre(type_, name, &x, &y)) << name;
    // a click that takes no time, so no second completes while typing
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;
    click(0, x, y);
    mnw.prd_FM = prd;
}

void FmsPanel::type(const std::string& chars)
{
    for (char c : chars) key(std::string(1, c));
}

std::vector<fms_row> FmsPanel::page()
{
    static const char* tail = "%()-_+=|:<.>,/`*";
    const int font = PAN_layer_tex(4, 0);
    const float ox = veh[0].ins_x[0], oy = veh[0].ins_y[0];
    std::vector<fms_row> rows;
    int tex = -1, nv = 0;
    bool text = false;
    float s = 0;
    fms_row cur;
    for (const std::string& c : draw()) {
        float a, b;
        unsigned u;
        if (sscanf(c.c_str(), "bind %u", &u) == 1) tex = (int)u;
        if (c.rfind("begin", 0) == 0 && tex == font) text = true, cur = {}, nv = 0;
        if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) s = a;
        // Four vertices make a glyph, so only the first of each four adds a letter, using the last
        // s coordinate seen before it.
        if (text && sscanf(c.c_str(), "v2 %f %f", &a, &b) == 2 && nv++ % 4 == 0) {
            if (nv == 1) cur.x = a - ox, cur.y = b - oy;
            // Cells are 5 pixels wide in a 512-pixel texture: s = 55/512 gives cell 11, an A. The
            // blank, 10 digits, 26 letters and 16 signs of tail fill the 53 cells of 265 pixels.
            const int cell = (int)lroundf(s * 512.0f / 5.0f);
            cur.text += cell == 0 ? ' ' : cell <= 10 ? (char)('0' + cell - 1) : cell <= 36 ? (char)('A' + cell - 11) : tail[cell - 37];
        }
        if (c == "end" && text) {
            text = false;
            rows.push_back(cur);
        }
    }
    return rows;
}

std::string FmsPanel::row_at(float x, float y)
{
    // The tolerance must stay below 2, the height between an identifier's row and its cursor.
    for (const fms_row& r : page())
        if (std::fabs(r.x - x) < 0.6f && std::fabs(r.y - y) < 0.6f) return r.text;
    return "";
}

void FmsPanel::at(float lat, float lon, float psi)
{
    flt[0].dob_lat = lat;
    flt[0].dob_lon = lon;
    flt[0].dat_lat = lat;
    flt[0].dat_lon = lon;
    flt[0].psi = psi;
}

void FmsPanel::pass()
{
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 1.0f;
    act();
    mnw.prd_FM = prd;
}
