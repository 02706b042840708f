/*
 * Turns an instrument's type number into the layout and sheet pictures used to draw it. OLD_face
 * picks the plate size; where it has no fixed size it goes through head_face, which gathers the
 * boxes of OLD_face_boxes and widens them for the lit pictures that OLD_handle reports. OLD_handle
 * and OLD_handle_states both look a type up in entry_of, so the state range and the picture come
 * from one entry. The tables are constant and nothing is kept between calls, so calls may come in
 * any order. Lookups returning bool answer false for a type they lack and leave the caller's
 * outputs untouched.
 */
#include "panel/legacy/sheet_parts.h"

#include <algorithm>
#include <cmath>

// clang-format off
const old_needle_struct OLD_needles[OLD_NEEDLE_KINDS] = {
    {88, 99, 0, 98, 0.3333f, 0},    {101, 110, 0, 98, 0.3333f, 0},  {112, 121, 0, 98, 0.3333f, 0},
    {123, 132, 0, 98, 0.3333f, 0},  {134, 145, 0, 98, 0.3333f, 0},  {147, 158, 0, 98, 0.3333f, 0},
    {160, 169, 0, 98, 0.3333f, 0},  {171, 180, 0, 98, 0.3333f, 0},  {182, 191, 0, 98, 0.3333f, 0},
    {193, 220, 0, 88, 0.5f, 0},     {193, 204, 90, 133, 0.0f, 0},   {222, 233, 0, 98, 0.3333f, 0},
    {235, 244, 0, 98, 0.3333f, 0},  {246, 255, 0, 98, 0.3333f, 0},  {257, 266, 0, 98, 0.3333f, 0},
    {367, 373, 84, 135, 0.0f, 1},   {268, 283, 0, 98, 0.5f, 0},     {285, 300, 0, 98, 0.5f, 0},
    {302, 317, 0, 98, 0.5f, 0},     {438, 451, 146, 161, 0.5f, 0},  {438, 451, 129, 144, 0.5f, 1},
    {453, 466, 146, 161, 0.5f, 0},  {453, 466, 129, 144, 0.5f, 1},  {468, 481, 146, 161, 0.5f, 0},
    {468, 481, 129, 144, 0.5f, 1},  {483, 496, 146, 161, 0.5f, 0},  {484, 497, 129, 144, 0.5f, 1},
    {498, 511, 146, 161, 0.5f, 0},  {499, 512, 129, 144, 0.5f, 1},  {381, 438, 0, 121, 0.5f, 0},
    {447, 504, 0, 121, 0.5f, 1},    {440, 445, 0, 121, 0.5f, 0},    {506, 512, 0, 121, 0.5f, 1},
    {410, 420, 169, 241, 0.5f, 0},  {421, 430, 169, 241, 0.5f, 1},  {319, 326, 0, 47, 0.3333f, 0},
    {328, 335, 0, 47, 0.3333f, 0},  {337, 343, 0, 47, 0.3333f, 0},  {175, 183, 187, 196, 0.5f, 1},
    {375, 379, 84, 135, 0.3333f, 1}, {6, 22, 1, 16, 0.5f, 1},       {6, 22, 19, 34, 0.5f, 1},
    {6, 22, 37, 52, 0.5f, 1},       {6, 22, 55, 70, 0.5f, 1},       {402, 421, 129, 161, 0.5f, 1},
    {381, 400, 129, 161, 0.5f, 1},  {50, 66, 97, 113, 0.5f, 1},     {66, 78, 97, 113, 0.5f, 1},
    {319, 326, 84, 152, 0.0f, 0},   {423, 436, 128, 144, 0.5f, 1},  {175, 183, 199, 208, 0.5f, 1},
    {352, 357, 84, 117, 0.3333f, 0}, {359, 365, 84, 117, 0.3333f, 0}, {206, 213, 90, 133, 0.3333f, 0},
    {213, 220, 90, 133, 0.3333f, 0}, {344, 350, 84, 135, 0.0f, 0},  {345, 352, 0, 47, 0.0f, 0},
    {354, 360, 0, 47, 0.0f, 0},     {362, 369, 0, 47, 0.0f, 0},     {371, 378, 0, 47, 0.3333f, 0},
    {431, 450, 177, 233, 0.0f, 0},  {24, 40, 0, 36, 1.0f, 0},       {40, 56, 0, 36, 0.0f, 0},
    {56, 72, 0, 36, 1.0f, 0},       {72, 88, 0, 36, 0.0f, 0},       {24, 40, 44, 80, 1.0f, 0},
    {40, 56, 44, 80, 0.0f, 0},      {56, 72, 44, 80, 1.0f, 0},      {72, 88, 44, 80, 0.0f, 0},
};

// Rows are filled by position, so a field added to or moved in old_tape_struct has to change in
// each row here too. A row's place in the array is its kind, so reordering rows renumbers the
// tapes.
const old_tape_struct OLD_tapes[OLD_TAPE_KINDS] = {
    {0, 6, -5, 5, 0, 246, 252, 5, 271, 9},              // digit drum: 0-9 and a second 0, upward
    {-20, 20, -5, 5, 1, 231, 241, 20, 164, -0.4f},      // compass strip: higher headings leftward
    {-40, 40, -11, 3, 1, 242, 256, 40, 41, 1.2f},       // heading strip: higher headings rightward
};
// clang-format on

old_rose_struct OLD_rose(int kind)
{
    // Scales sheet pixels to texture fractions. Kind 2 and the default are both squares of 118
    // pixels (122 to 240 and 1 to 119 across, 258 to 376 the other way), while kinds 3 and 4 use a
    // texture of their own from edge to edge. An unknown kind gets the default rose, not an error.
    const float p = 1.0f / OLD_SHEET_PIX;
    switch (kind) {
    case 2: return {OLD_LIN_TEX, 122 * p, 240 * p, 258 * p, 376 * p};
    case 3: return {OLD_COMPASS_TEX, 0, 1, 0, 1};
    case 4: return {OLD_HSI_TEX, 0, 1, 0, 1};
    default: return {OLD_LIN_TEX, 1 * p, 119 * p, 258 * p, 376 * p};
    }
}

// ---- the radio heads, audio panels and autopilot selectors ----

old_navcom_geom OLD_navcom_geom(int is_nav_com, int is_ff)
{
    // The flag becomes 0 or 1 so that each coordinate below is a base plus an ff offset.
    const float ff = is_ff ? 1.0f : 0.0f;
    // Only a combined head moves its halves apart, nav to the right and com to the left; on a
    // single head both shifts are 0 and the two halves share one place. With both flags set the
    // nav knob lands at 10 + 5 + 41 = 56, the com knob at 10 + 5 - 39 = -24, and both at height
    // -15 - 7 = -22.
    const float nav_dx = is_nav_com ? 41.0f : 0.0f, com_dx = is_nav_com ? (is_ff ? -39.0f : -41.0f) : 0.0f;
    return {10 + 5 * ff + nav_dx, 10 + 5 * ff + com_dx, -15 - 7 * ff, -16 - 15 * ff + nav_dx, -16 - 15 * ff + com_dx,
            8 + 15 * ff};
}

// One list serves two layouts. Type 211 has four columns 27 apart in two rows at 6 and -6; type
// 212 has a single row 22 apart, from -78 to 76, whose height OLD_face_boxes supplies.
const old_audio_button OLD_audio_buttons[8] = {{10, -17, 6, -78}, {11, -17, -6, -56}, {0, 10, 6, -34}, {1, 10, -6, -12},
                                               {2, 37, 6, 10},    {3, 37, -6, 32},    {5, 64, 6, 54},   {-1, 64, -6, 76}};

namespace {

// a readout of n digits from its left end at (x, y): the font's 6-unit cells, 8 high
old_face_box window(float x, float y, int n) { return {x + 3.0f * (float)n - 1, y + 3, 3.0f * (float)n + 2, 6, 0}; }

// ---- the moving maps, the EFIS option panel and the EFIS elements ----
// the display's dark window, the option panel's six buttons, the elements' readouts
int efis_face_boxes(int type, old_face_box* b)
{
    // b must have room for the boxes written here, as no limit is passed in; OLD_face_boxes hands
    // over its full-size buffer and cuts the result to the caller's limit afterwards.
    float x1, y1, x2, y2;
    if (OLD_map_box(type, &x1, &y1, &x2, &y2)) {
        // Corners become a centre and half sizes, which relies on x1 < x2 and y1 < y2 in the map
        // table. Type 331, from -40 to 23 across, gets centre -8.5 and half width 31.5.
        b[0] = {(x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2, 0};
        if (type == 331 || type == 333) return 1;
        b[1] = {1, y2 + 9, 29, 13, 0};   // under the heading box and its readout, whose type keeps its size
        // Type 191 goes on to replace box 0, while box 1 keeps the height taken from the map's own
        // top edge: 138 + 9 = 147.
        if (type != 191) return 2;
        // the highway's view and its tapes reach above the map; its page buttons below
        b[0] = {0.5f, 18, 113.5f, 136, 0};
        b[2] = {-88, -150, 15, 10, 2}, b[3] = {-54, -150, 15, 10, 2};   // as wide as the lit picture
        return 4;
    }
    int n = 0;
    switch (type) {
    case 192:
        // Centres run from -51 to 49 in steps of 20, and a half size of 7 leaves a gap of 6
        // between neighbours.
        for (int k = 0; k < 6; k++) b[n++] = {-51.0f + 20.0f * (float)k, -2, 7, 7, 2};
        break;
    case 175:
        b[n++] = window(-19, 9, 3), b[n++] = window(13, 9, 3), b[n++] = window(-28, 0, 3), b[n++] = window(0, 0, 2);
        b[n++] = {-19, -12, 12, 12, 0};   // the wind arrow turns about its middle
        break;
    case 176: case 177: b[n++] = window(-12, -5, 5), b[n++] = window(-12, -15, 5); break;
    case 178: b[n++] = window(0, 6, 5), b[n++] = window(0, -3, 6), b[n++] = window(0, -12, 7); break;
    case 179: b[n++] = window(-9, -4, 3); break;
    case 180: b[n++] = window(-6, -4, 6); break;
    case 182: b[n++] = window(-4, -4, 4); break;
    case 451: case 452: b[n++] = window(4, -4, 4); break;
    default: break;
    }
    return n;
}

}  // namespace

// ---- the small gauges ----

namespace {

// the small gauges' windows, knob and buttons, where their digits, needles and presses are
int small_face_boxes(int type, old_face_box* b)
{
    int n = 0;
    switch (type) {
    case 334: b[n++] = {44, -47, 10, 10, 1}; break;   // the decision-height knob
    case 336: b[n++] = window(-26, -4, 4), b[n++] = window(24, -4, 4); break;
    case 343: case 344: case 345: case 346: {
        // The first two types carry their buttons at -10, the other two at -25; the digits stay
        // where they are.
        const float yb = type <= 344 ? -10.0f : -25.0f;
        b[n++] = window(-15, 4, 5);
        b[n++] = {-15, yb, 8, 8, 2}, b[n++] = {15, yb, 8, 8, 2};
        break;
    }
    case 347: b[n++] = {0, 0, 33, 15, 0}; break;     // the window the needle swings in
    case 349: b[n++] = {1, 0, 21, 40, 0}; break;
    case 350: b[n++] = window(-19, 0, 6); break;
    case 351: b[n++] = window(-16, -3, 4), b[n++] = window(10, -3, 1), b[n++] = {25, 0, 8, 8, 2}; break;
    // the cabin altitude selector: the set and the maximum altitude's drums over its knob
    case 418: b[n++] = {-5, 19, 12, 7, 0}, b[n++] = {-5, 1, 12, 7, 0}, b[n++] = {0, -19, 15, 15, 1}; break;
    case 476: b[n++] = {0, 0, 10, 10, 2}; break;   // the knots/Mach button
    default: break;
    }
    return n;
}

}  // namespace

// Boxes are gathered in a local buffer and then copied, so out receives at most max of them and
// the return value is the number copied, not the number the type has. OLD_FACE_BOXES_MAX must
// cover the largest type: 374 and 390 make 48 boxes plus two for each entry of OLD_fms_big_x, so a
// longer key list may need a larger constant.
int OLD_face_boxes(int type, old_face_box* out, int max)
{
    old_face_box b[OLD_FACE_BOXES_MAX];
    int n = 0;
    if (type >= 215 && type <= 226) {
        // The number encodes the head: even types are the ff form, 215 to 218 have nav only, 219
        // to 222 com only, and 223 to 226 both. Type 224 is therefore a combined ff head and type
        // 219 a plain com head.
        const int ff = type % 2 == 0, nav = type <= 218 || type >= 223, com = type >= 219;
        const old_navcom_geom g = OLD_navcom_geom(nav && com, ff);
        // Nav boxes are written before com boxes, so on a combined head the first half of the list
        // belongs to nav.
        for (int part = 0; part < 2; part++) {
            if (!(part == 0 ? nav : com)) continue;
            const float kx = part == 0 ? g.nav_knob_x : g.com_knob_x, rx = part == 0 ? g.nav_read_x : g.com_read_x;
            b[n++] = {kx, g.knob_y, 15, 15, 1};
            b[n++] = window(rx, g.read_y, 6);
            // The ff form adds a second readout 10 below the first and a button set off from the
            // knob. On type 224 the nav knob at (56, -22) puts that button at (65, 20).
            if (ff) b[n++] = window(rx, g.read_y - 10, 6), b[n++] = {kx + 9, g.knob_y + 42, 6, 6, 2};
        }
    } else if (type >= 227 && type <= 230) {
        // Even types have a knob, two readouts and a swap button; odd types have three digit
        // buttons and one readout.
        if (type % 2 == 0) {
            b[n++] = {OLD_adf_ff_knob[0], OLD_adf_ff_knob[1], 15, 15, 1};
            b[n++] = window(OLD_adf_ff_read[0], OLD_adf_ff_read[1], 3);
            b[n++] = window(OLD_adf_ff_read[0], OLD_adf_ff_read[1] - 10, 3);
            // The swap area is stored as two corners, so its centre is the mean of them; the half
            // size of 5 is set here and does not follow the corners.
            b[n++] = {(OLD_adf_ff_swap[0] + OLD_adf_ff_swap[2]) / 2, (OLD_adf_ff_swap[1] + OLD_adf_ff_swap[3]) / 2, 5, 5, 2};
        } else {
            for (int k = 0; k < 3; k++) b[n++] = {-18.0f + 18.0f * (float)k, OLD_adf_digit_y, 8, 8, 2};
            b[n++] = window(OLD_adf_read[0], OLD_adf_read[1], 3);
        }
    } else if (type == 231 || type == 474) {
        const old_six_geom& g = type == 231 ? OLD_six_231 : OLD_six_474;
        // k / 2 picks the column and k % 2 the row, so the buttons come out column by column: 0
        // and 1 share the first column, 2 and 3 the second.
        for (int k = 0; k < 6; k++) b[n++] = {g.col_x[k / 2], g.row_y[k % 2], g.btn_s, g.btn_s, 2};
        b[n++] = {g.knob_x, g.knob_y, 15, 15, 1};
        b[n++] = window(g.act_x, g.act_y, 6);
        b[n++] = window(g.stby_x, g.stby_y, 6);
        b[n++] = {g.swap_x, g.swap_y, g.swap_s, g.swap_s, 2};
    } else if (type == 211 || type == 212) {
        for (const old_audio_button& a : OLD_audio_buttons) b[n++] = {type == 211 ? a.x211 : a.x212, type == 211 ? a.y211 : 2, 8, 8, 2};
    } else if (type == 232) {
        // the GPS's buttons and its readouts' window
        const old_gps_geom& g = OLD_gps_geom[0];
        for (const auto& k : g.kind) b[n++] = {k[0], k[1], 8, 8, 2};
        for (const float* k : {g.back, g.fwd, g.left, g.right}) b[n++] = {k[0], k[1], 6, 6, 2};
        b[n++] = {g.ox - 7, g.oy + 9, 60, 21, 0};
    } else if (type == 454) {
        // the DME's knob, page and source buttons, readouts
        b[n++] = {63, -1, 15, 15, 1};
        for (float x : {18.0f, 30.0f, 42.0f}) b[n++] = {x, 4, 5, 5, 2};
        for (float x : {30.0f, 42.0f}) b[n++] = {x, -6, 5, 5, 2};
        b[n++] = {-37, -1, 43, 11, 0};
    } else if (type == 241) {
        // the transponder's keypad, IDENT, mode knob, code window and reply lamp
        for (int k = 0; k < 9; k++) b[n++] = {-30.0f + 14.0f * (float)(k % 3), 11.0f - 15.0f * (float)(k / 3), 6, 6, 2};
        b[n++] = {17, -15, 7, 7, 2};
        b[n++] = {50, -17, 10, 10, 1};
        b[n++] = {42, 11, 19, 7, 0};
        b[n++] = {-16, 21, 4, 4, 0};
    } else if (type == 374 || type == 390) {
        // the screen, then the keys over its edge
        const old_fms_geom& g = OLD_fms_geom[type == 390];
        // The screen comes first and the keys follow, so key boxes start at index 1.
        b[n++] = {0, (g.screen_y1 + g.screen_y2) / 2, OLD_fms_screen_x, (g.screen_y2 - g.screen_y1) / 2, 0};
        for (int r = 0; r < 3; r++)
            for (float x : {-76.0f, 76.0f}) b[n++] = {x, g.sel_y + 61 - 10 * (float)r, 5, 5, 2};
        for (float x : OLD_fms_big_x)
            for (float y : {g.y_top, g.y_bot}) b[n++] = {x, y, g.big, g.big, 2};
        // A lone key above the grid, in line with its last column: 7 * but_dx is the offset that c
        // = 7 gives below.
        b[n++] = {7 * g.but_dx - 55 + g.bus_x, g.but_dy - 22 + g.bus_y, g.sma, g.sma, 2};
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 8; c++)
                b[n++] = {(float)c * g.but_dx - 55 + g.bus_x, -26 - (float)r * g.but_dy + g.bus_y, g.sma, g.sma, 2};
    } else if (type >= 282 && type <= 285) {
        b[n++] = {-2, -2, 10, 10, 1};
    } else if (type >= 290 && type <= 293) {
        b[n++] = {26, -2, 10, 10, 1};
        b[n++] = {-4, -1, 18, 6, 0};
    } else {
        n = efis_face_boxes(type, b);
    }
    // Reached with n still 0 only when the branches above had no boxes for the type. A type given
    // boxes in both helpers would get only those of efis_face_boxes.
    if (n == 0) n = small_face_boxes(type, b);
    for (int k = 0; k < n && k < max; k++) out[k] = b[k];
    return n < max ? n : max;
}

// Gives the map's edges in the instrument's own units. The four outputs are written only when the
// type is in the table, so a caller must test the result before reading them. Having a row here
// also makes efis_face_boxes treat the type as a display, ahead of its own switch.
bool OLD_map_box(int type, float* x1, float* y1, float* x2, float* y2)
{
    struct map_box {
        int type;
        float x1, y1, x2, y2;
    };
    static const map_box boxes[] = {{185, -95, -115, 95, 115}, {186, -95, -120, 95, 110}, {187, -95, -135, 95, 95},
                                    {371, -95, -75, 95, 85},   {372, -95, -80, 95, 80},   {373, -95, -95, 95, 65},
                                    {331, -40, -40, 23, 40},   {333, -43, -45, 43, 44},   {191, -111, -118, 111, 138}};
    for (const map_box& m : boxes)
        if (m.type == type) {
            *x1 = m.x1, *y1 = m.y1, *x2 = m.x2, *y2 = m.y2;
            return true;
        }
    return false;
}
// Row 0 supplies the buttons and readout window of type 232 in OLD_face_boxes. With ox = -7 and oy
// = -4 that window is centred at (-14, 5), so moving the origin moves the window with it.
const old_gps_geom OLD_gps_geom[3] = {
    {{{64, 11}, {64, -4}, {64, -19}, {64, -34}}, {63, 40}, {63, 20}, {53, 30}, {73, 30}, -7, -4},
    {{{-64, 25}, {-64, 10}, {-64, -5}, {-64, -20}}, {-25, -45}, {-5, -45}, {15, -45}, {35, -45}, 17, -6},
    {{{-50, -16}, {-25, -16}, {-50, -33}, {-25, -33}}, {25, -16}, {25, -33}, {0, -16}, {50, -16}, 10, -3},
};

namespace {

// the head's plate round its boxes
old_face_struct head_face(int type)
{
    old_face_box b[OLD_FACE_BOXES_MAX];
    const int n = OLD_face_boxes(type, b, OLD_FACE_BOXES_MAX);
    // Types without boxes get a fixed plate or a zero one. The zero width is a signal: OLD_face
    // takes a plate from here only if half_w is above 0, and otherwise falls back to its default.
    if (n == 0) {
        // The numbers follow from the lamp picture in entry_of, 9 by 6 in half sizes, with a
        // margin of 2: 11 + 9 + 2 = 22 across and 6 + 2 = 8 up.
        if (type == 213 || type == 214) return {22, 8, 0};   // three lamps 11 apart
        if (type == 329 || type == 338 || (type >= 340 && type <= 342)) return {68, 68, 62};
        return {0, 0, 0};
    }
    // a button's lit picture may reach past its box
    float ds = 0, dt = 0;
    // An empty range to start with: for a type without a handle OLD_handle_states leaves both as
    // they are and the loop below does not run.
    int lo = 0, hi = -1;
    OLD_handle_states(type, &lo, &hi);
    // States from 10 up are not measured, which matters for types 231 and 474, whose ranges go on
    // to 19. A state without a picture makes OLD_handle return false and adds nothing.
    for (int st = lo; st <= hi && st < 10; st++)
        if (old_handle_struct h; OLD_handle(type, st, &h)) ds = std::max(ds, h.ds), dt = std::max(dt, h.dt);
    // The plate is centred on the origin, so the farthest reach on either side sets both sides.
    // Type 290 has boxes from -22 to 36, yet its half width is 26 + 10 + 2 = 38 both ways.
    float hw = 0, hh = 0;
    for (int k = 0; k < n; k++) {
        const bool lit = b[k].kind == 2 && type != 227 && type != 229;
        // A button counts with the larger of its box and the widest picture of any measured state.
        // For type 191 the widest picture is 29, so the buttons at -88 need 88 + 29 + 2 = 119
        // although their boxes are only 15 in half width.
        hw = std::max(hw, std::fabs(b[k].x) + std::max(b[k].hw, lit ? ds : 0.0f) + 2);
        hh = std::max(hh, std::fabs(b[k].y) + std::max(b[k].hh, lit ? dt : 0.0f) + 2);
    }
    return {std::ceil(hw), std::ceil(hh), 0};
}

}  // namespace

// The first match wins, so the order of the tests carries meaning. Type 107 and the HSIs with
// digit windows lie inside the range 74 to 156 and must be tested before it, or they would get the
// plain round face. Types 334 and 347 have boxes too, and their fixed sizes apply only because
// they are tested before head_face.
old_face_struct OLD_face(int type)
{
    if (type == 107) return {34, 20, 0};   // the standby compass's case
    // an HSI's digit windows stand on its bezel, above the round face
    if (old_hsi_digits_struct d; OLD_hsi_digits(type, &d)) return {68, std::max(68.0f, d.y + 12.0f), 62};
    if ((type >= 74 && type <= 156) || type == 448) return {68, 68, 62};
    if (type >= 294 && type <= 323) return {33, 33, 27};
    if (type == 199) return {90, 80, 0};   // the display's frame
    if (type == 334) return {56, 56, 50};   // the radio altimeter's needles are 47 long
    if (type == 348) return {30, 30, 26};
    if (type == 420 || type == 421) return {68, 68, 62};   // the cabin's altimeter and climb dial
    if (type == 378) return {38, 38, 32};   // the angle-of-attack needle reaches 31
    if (type == 419) return {30, 30, 26};   // the cabin rate needle reaches 22 past its knob
    if (type == 437) return {16, 28, 0};    // three cue lamps 19 apart
    if (type == 347 || type == 352 || type == 353) return {36, 44, 0};   // the case holds the pivot under the window
    // Type 179 shows the minimum at work: its three-digit window has centre -1 and half width 11,
    // so head_face gives 1 + 11 + 2 = 14, and the plate is widened to 16.
    if (const old_face_struct f = head_face(type); f.half_w > 0) {
        // an EFIS element's readout has a plate as wide as a switch's at least
        if ((type >= 175 && type <= 184) || type == 451 || type == 452) return {std::max(f.half_w, 16.0f), f.half_h, 0};
        return f;
    }
    return {15, 15, 0};
}

// ---- handles ----

namespace {

// s and t are the picture's centre on the sheet and ds and dt its half sizes, which is why
// head_face can compare ds with a box's half width. A negative col marks a state that shows
// nothing.
struct pic_struct {
    float s, t, ds, dt;
    int col;
};
// Lets a list hold a state that is valid but has no picture; OLD_handle answers false for it.
constexpr pic_struct NONE = {0, 0, 0, 0, -1};

// How an entry's picture follows the state.
enum rule_kind {
    FIXED,    // one picture, states 0 and 1
    STEP,     // the picture moves by (s_per, t_per) a state, states lo..hi
    LISTED,   // a picture per state from 0, the last one for every state above
    AP        // an autopilot engage button (variant 0 GA, 1 BC, 2 HM) or annunciator (3)
};

// The rule decides which fields count: list and num_list matter only for LISTED, s_per and t_per
// only for STEP, and variant only for AP. The list pointer is not owned and must point to an array
// that outlives the entry, as the constant tables below do. Unless a builder changes it, the range
// is states 0 and 1.
struct entry_struct {
    rule_kind rule = FIXED;
    int linear = 0, scaled = 1;
    pic_struct pic = NONE;      // FIXED and STEP: state 0's
    float s_per = 0, t_per = 0;
    int lo = 0, hi = 1;
    const pic_struct* list = nullptr;
    int num_list = 0;
    int variant = 0;
};

entry_struct fixed(float s, float t, float ds, float dt, int col, int linear = 0, int scaled = 1)
{
    entry_struct e;
    e.pic = {s, t, ds, dt, col};
    e.linear = linear;
    e.scaled = scaled;
    return e;
}

// The picture passed in is that of state 0 even when lo is not 0. Type 5 starts at s = 221 with 21
// a state and lo = -1, so state -1 shows 200 and state 4 shows 305.
entry_struct step(float s, float t, float ds, float dt, int col, float s_per, float t_per, int lo, int hi)
{
    entry_struct e = fixed(s, t, ds, dt, col);
    e.rule = STEP;
    e.s_per = s_per;
    e.t_per = t_per;
    e.lo = lo;
    e.hi = hi;
    return e;
}

// The length comes from the array's type, so adding a picture to a list moves hi along with it.
template <int N> entry_struct listed(const pic_struct (&list)[N], int linear = 0, int scaled = 1)
{
    entry_struct e;
    e.rule = LISTED;
    e.list = list;
    e.num_list = N;
    e.lo = 0;
    e.hi = N - 1;
    e.linear = linear;
    e.scaled = scaled;
    return e;
}

// Columns are 32 apart on the sheet with column 0 at 144, so -1 gives 112 and 11 gives 496. Only s
// is kept here; ap_picture fills in the rest from the state. hi = 2 matches the three states in
// its rows.
entry_struct ap(float column, int variant)
{
    entry_struct e;
    e.rule = AP;
    e.pic.s = 144 + 32 * column;
    e.variant = variant;
    e.hi = 2;
    return e;
}

// clang-format off
constexpr pic_struct fuel_01[] = {{221, 318, 11, 11, 0}, {200, 318, 11, 11, 0}, {200, 318, 11, 11, 0},
                                  {200, 318, 11, 11, 0}, {263, 318, 11, 11, 0}, {200, 318, 11, 11, 0}};
// Since the last entry serves every higher state, ending a list with NONE hides the handle from
// there on, while ending it with a picture keeps that picture showing. Here states 0 and 1 are
// drawn and 2 upward are not.
constexpr pic_struct sweep[] = {{395, 218, 15, 16, 0}, {430, 153, 6, 6, 0}, NONE};
constexpr pic_struct vor_flags[] = {{69, 123, 6, 5, 0}, {69, 114, 6, 5, 0}, {81, 125, 4, 10, 0},
                                    {90, 125, 4, 10, 0}, {85, 111, 8, 4, 0}, NONE};
constexpr pic_struct rmi_levers[] = {{401, 323, 15, 15, 0}, {433, 323, 15, 15, 0}, {487, 433, 15, 15, 0},
                                     {487, 400, 15, 15, 0}, {487, 495, 15, 15, 0}, {487, 465, 15, 15, 0}, NONE};
constexpr pic_struct map_symbol[] = {NONE, {419, 267, 29, 10, 45}, NONE};
constexpr pic_struct hits[] = {{400, 232, 15, 10, 45}, {419, 267, 29, 10, 45}, {400, 232, 15, 10, 45}};
// State 3 and above return to the picture of state 0.
constexpr pic_struct fuel_012[] = {{200, 318, 11, 11, 0}, {221, 318, 11, 11, 0}, {263, 318, 11, 11, 0},
                                   {200, 318, 11, 11, 0}};
constexpr pic_struct fuel_012_all[] = {{200, 318, 11, 11, 0}, {221, 318, 11, 11, 0}, {263, 318, 11, 11, 0},
                                       {200, 318, 11, 11, 0}, {242, 318, 11, 11, 0}, {200, 318, 11, 11, 0}};
constexpr pic_struct fuel_0123[] = {{200, 318, 11, 11, 0}, {221, 318, 11, 11, 0}, {242, 318, 11, 11, 0},
                                    {263, 318, 11, 11, 0}, {200, 318, 11, 11, 0}};
constexpr pic_struct fuel_0123_all[] = {{200, 318, 11, 11, 0}, {221, 318, 11, 11, 0}, {242, 318, 11, 11, 0},
                                        {263, 318, 11, 11, 0}, {284, 318, 11, 11, 0}, {200, 318, 11, 11, 0}};
constexpr pic_struct aoa_cue[] = {{112, 247, 13, 7, 45}, {112, 229, 13, 10, 45}, {112, 211, 13, 7, 45}, NONE};
// clang-format on

// The entry of an instrument type; false for a type without one.
bool entry_of(int type, entry_struct* e)
{
    // Twelve types share one column of the sheet, each 10 lower in t than the one before: 355 is
    // at 346 and 366 at 236.
    if (type >= 355 && type <= 366) { *e = fixed(469, 346 - 10 * (type - 355), 20, 5, 45); return true; }
    switch (type) {
    case 1: case 456: *e = fixed(15, 59, 15, 15, 0); return true;
    case 2: *e = fixed(47, 59, 15, 15, 0); return true;
    case 3: case 466: case 467: case 468: case 469: case 470: case 471: case 472:
        *e = fixed(79, 59, 15, 15, 0); return true;
    case 4: *e = fixed(111, 59, 15, 15, 0); return true;
    case 5: case 6: case 37: case 403: case 423: case 424: case 425: case 426: case 427: case 428:
        *e = step(221, 318, 11, 11, 0, 21, 0, -1, 4); return true;
    case 7: *e = fixed(143, 59, 15, 15, 0); return true;
    case 8: *e = fixed(175, 59, 15, 15, 0); return true;
    case 9: *e = fixed(207, 59, 15, 15, 0); return true;
    case 10: *e = fixed(239, 59, 15, 15, 0); return true;
    case 11: *e = fixed(271, 59, 15, 15, 0); return true;
    case 12: *e = fixed(303, 59, 15, 15, 0); return true;
    case 13: *e = fixed(335, 59, 15, 15, 0); return true;
    case 14: *e = fixed(367, 59, 15, 15, 0); return true;
    case 15: *e = fixed(399, 59, 15, 15, 0); return true;
    case 16: *e = fixed(431, 59, 15, 15, 0); return true;
    case 17: case 447: *e = fixed(463, 15, 15, 15, 0); return true;
    case 18: case 450: case 459: *e = fixed(495, 15, 15, 15, 0); return true;
    case 19: *e = fixed(470, 226, 22, 5, 0); return true;
    case 20: *e = fixed(145, 338, 15, 30, 0); return true;
    case 21: *e = fixed(149, 441, 19, 72, 0); return true;
    case 22: case 457: *e = step(164, 364, 4, 4, 45, 0, -7, 0, 1); return true;
    case 23: *e = step(164, 349, 4, 4, 45, 0, -7, 0, 2); return true;
    case 24: case 25: case 26: case 27: *e = step(242, 318, 11, 11, 0, 21, 0, 0, 2); return true;
    case 28: *e = step(179, 318, 11, 11, 0, 21, 0, 0, 6); return true;
    case 29: *e = fixed(15, 15, 15, 15, 0); return true;
    case 30: *e = fixed(47, 15, 15, 15, 0); return true;
    case 31: *e = fixed(79, 15, 15, 15, 0); return true;
    case 32: *e = fixed(111, 15, 15, 15, 0); return true;
    case 33: *e = fixed(143, 15, 15, 15, 0); return true;
    case 34: case 35: *e = step(8, 205, 8, 8, 0, 15, 0, 0, 4); return true;   // ignition 0-3, one up while cranking
    case 38: *e = listed(fuel_01); return true;
    case 47: *e = fixed(203, 218, 16, 16, 0, 1, 0); return true;
    case 48: *e = fixed(203, 182, 16, 13, 0, 1, 0); return true;
    case 49: *e = fixed(235, 218, 16, 16, 0, 1, 0); return true;
    case 50: *e = fixed(235, 182, 16, 13, 0, 1, 0); return true;
    case 51: *e = fixed(267, 218, 16, 16, 0, 1, 0); return true;
    case 52: *e = fixed(267, 182, 16, 13, 0, 1, 0); return true;
    case 53: *e = fixed(299, 218, 16, 16, 0, 1, 0); return true;
    case 54: *e = fixed(299, 182, 16, 13, 0, 1, 0); return true;
    case 55: *e = fixed(331, 218, 16, 16, 0, 1, 0); return true;
    case 56: case 57: *e = fixed(363, 218, 16, 16, 0, 1, 0); return true;
    // These share their pictures with type 458 and differ from it only in the scaled flag.
    case 58: case 59: *e = listed(sweep, 1, 0); return true;
    case 458: *e = listed(sweep, 1, 1); return true;
    case 60: *e = fixed(331, 182, 16, 13, 0, 1, 0); return true;
    case 61: *e = fixed(363, 182, 16, 13, 0, 1, 0); return true;
    case 62: case 63: case 64: *e = fixed(395, 182, 15, 13, 0, 1, 0); return true;
    case 65: *e = fixed(180, 226, 5, 4, 0, 1, 0); return true;
    case 66: case 72: *e = step(507, 413, 5, 30, 0, 0, 64, 0, 1); return true;
    case 67: case 73: *e = fixed(180, 220, 5, 4, 0, 1); return true;
    case 68: case 70: *e = step(482, 368, 30, 5, 0, 0, 10, 0, 1); return true;
    case 69: case 71: *e = fixed(180, 213, 5, 4, 0, 1); return true;
    case 91: case 92: case 93: case 101: case 102: case 103: case 104: case 105:
        *e = fixed(15, 81, 7, 7, 0, 1); return true;
    case 131: case 132: case 480: case 481: case 482: case 483: *e = listed(vor_flags); return true;
    case 154: case 155: case 156: *e = listed(rmi_levers); return true;
    case 173: *e = fixed(464, 357, 44, 6, 45); return true;
    case 174: *e = fixed(502, 307, 6, 44, 45); return true;
    case 176: *e = step(15, 112, 14, 6, 0, 33, 0, 0, 2); return true;
    case 177: *e = step(15, 101, 14, 6, 0, 33, 0, 0, 2); return true;
    case 184: *e = step(12, 124, 12, 5, 45, 27, 0, 0, 2); return true;
    case 185: case 186: case 187: case 371: case 372: case 373: *e = listed(map_symbol, 0, 0); return true;
    case 191: *e = listed(hits, 0, 1); return true;   // its buttons and map shrink with the slot
    case 192: *e = fixed(260, 36, 5, 3, 45); return true;   // a lamp over each option button
    case 206: case 207: case 208: case 209: case 210: *e = fixed(337, 266, 15, 11, 45); return true;
    // the selectors' lamps sit inside their buttons, clear of the neighbours' boxes where rows meet
    case 211: case 212: *e = step(260, 36, 5, 3, 45, 0, 0, 0, 7); return true;
    case 213: case 214: *e = step(399, 214, 9, 6, 45, 18, 0, 0, 2); return true;
    // states 10 up: the large head's strip along its lit button's top edge
    case 231: *e = step(276, 36, 7, 4, 45, 0, 0, 0, 19); return true;
    case 474: *e = step(292, 36, 5, 2, 45, 0, 0, 0, 19); return true;
    // a lit cap in each look's accent, inside its kind button
    case 232: *e = step(454, 39, 6, 7, 45, 0, 0, 0, 3); return true;
    case 233: *e = step(470, 39, 6, 7, 45, 0, 0, 0, 3); return true;
    case 234: *e = step(369, 279, 15, 4, 45, 0, -8, 0, 2); return true;
    case 235: case 237: case 454:
        // state 0 the frequency window, states 1 up a legend
        *e = step(9, 250, 8, 4, 45, 0, -8, 0, 4); return true;
    case 236: case 238: *e = step(29, 250, 8, 4, 45, 0, -8, 1, 4); return true;
    case 239: *e = step(241, 338, 8, 8, 0, 16, 0, 0, 3); return true;
    case 240: *e = step(306, 337, 9, 9, 0, 19, 0, 0, 3); return true;
    case 241: *e = step(176, 338, 8, 8, 0, 16, 0, 0, 3); return true;
    case 337: case 397: *e = fixed(175, 15, 15, 15, 0); return true;
    case 339: *e = fixed(461, 214, 12, 7, 45); return true;
    case 367: *e = fixed(399, 355, 20, 5, 45); return true;
    case 369: case 370: *e = step(207, 15, 15, 15, 0, 32, 0, 0, 1); return true;
    case 376: *e = fixed(399, 365, 20, 5, 45); return true;
    case 386: *e = fixed(399, 375, 20, 5, 45); return true;
    case 387: *e = fixed(271, 15, 15, 15, 0); return true;
    case 388: *e = fixed(303, 15, 15, 15, 0); return true;
    case 389: *e = fixed(335, 15, 15, 15, 0); return true;
    case 393: *e = listed(fuel_012); return true;
    case 394: *e = listed(fuel_012_all); return true;
    case 395: case 398: *e = listed(fuel_0123); return true;
    case 396: *e = listed(fuel_0123_all); return true;
    case 411: *e = fixed(367, 15, 15, 15, 0); return true;
    case 415: case 416: case 422: *e = step(221, 318, 11, 11, 0, 42, 0, 0, 1); return true;
    case 429: case 430: case 431: case 432: case 433: case 438: case 439:
        *e = step(200, 318, 11, 11, 0, 21, 0, 0, 5); return true;
    case 436: *e = fixed(399, 15, 15, 15, 0); return true;
    case 437: *e = listed(aoa_cue); return true;
    case 446: *e = fixed(431, 15, 15, 15, 0); return true;
    case 475: *e = step(320, 322, 5, 5, 0, 10, 0, 0, 6); return true;
    // autopilot: GA, BC, HM engage buttons and the annunciator of each mode's column
    case 242: *e = ap(-1, 0); return true;
    case 243: *e = ap(-1, 1); return true;
    case 244: *e = ap(-1, 2); return true;
    case 272: *e = ap(-1, 3); return true;
    case 441: *e = ap(0, 0); return true;
    case 442: *e = ap(0, 1); return true;
    case 443: *e = ap(0, 2); return true;
    case 444: *e = ap(0, 3); return true;
    case 399: *e = ap(11, 0); return true;
    case 400: *e = ap(11, 1); return true;
    case 401: *e = ap(11, 2); return true;
    case 402: *e = ap(11, 3); return true;
    case 248: case 266: *e = ap(2, 0); return true;
    case 249: case 267: *e = ap(2, 1); return true;
    case 250: case 268: *e = ap(2, 2); return true;
    case 274: case 280: *e = ap(2, 3); return true;
    default: break;
    }
    // the other columns run in order: HDG, then (after LCA) HN, ALT, VVI, VN, BC, syn
    static const int first_button[] = {245, 0, 251, 254, 257, 260, 263, 269};
    static const int annunciator[] = {273, 0, 275, 276, 277, 278, 279, 281};
    static const int column[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int k = 0; k < 8; k++) {
        // Without this skip, type 0 would match the placeholder and be taken for an engage button.
        if (!first_button[k]) continue;
        // The offset from the first button is the variant. Type 255 is one past 254, so it gets
        // column 4 and variant 1, with s = 144 + 4 * 32 = 272.
        if (type >= first_button[k] && type < first_button[k] + 3) { *e = ap(column[k], type - first_button[k]); return true; }
        if (type == annunciator[k]) { *e = ap(column[k], 3); return true; }
    }
    return false;
}

// The variant picks a row of the table and the state a cell in it, while s comes from the entry's
// column. Type 255 in state 0 gives t = 147, half height 8 and a shift of 1; in state 1 it gives t
// = 161 and no shift.
pic_struct ap_picture(const entry_struct& e, int state, float* shift)
{
    struct row { float t, ds, dt, shift; };
    static const row rows[3][3] = {
        {{180, 15, 9, -3}, {192, 15, 4, 9}, {192, 15, 4, 9}},   // GA
        {{147, 15, 8, 1}, {161, 15, 8, 0}, {161, 15, 8, 0}},    // BC
        {{107, 15, 15, 1}, {132, 15, 9, 1}, {132, 15, 9, 1}},   // HM
    };
    static const int cols[3] = {0, 47, 46};
    *shift = 0;
    // Must come before the table lookup: rows has no fourth variant, and an annunciator may be
    // asked for with a state outside 0 to 2.
    if (e.variant == 3) return {e.pic.s, 201, 15, 4, 45};
    // The state has to be 0 to 2 here, which the range test in OLD_handle ensures for the engage
    // buttons.
    const row& r = rows[e.variant][state];
    *shift = r.shift;
    return {e.pic.s, r.t, r.ds, r.dt, cols[state]};
}

}  // namespace

// The range reported is that of the entry, and OLD_handle can accept more: a listed type also
// takes states above hi, and an annunciator takes any state.
bool OLD_handle_states(int type, int* lo, int* hi)
{
    entry_struct e;
    if (!entry_of(type, &e)) return false;
    *lo = e.lo;
    *hi = e.hi;
    return true;
}

// Finds the entry, tests the state, works out the picture by the entry's rule and fills h. False
// means an unknown type, a refused state or a state with no picture, and h is then left as it was,
// so a caller must not draw from it.
bool OLD_handle(int type, int state, old_handle_struct* h)
{
    entry_struct e;
    if (!entry_of(type, &e)) return false;
    // the last listed picture serves every state above; an annunciator shows in every state
    const bool any = e.rule == AP && e.variant == 3;
    const bool open_top = e.rule == LISTED;
    // The lower bound holds for lists too, which keeps a negative state from indexing in front of
    // the first picture.
    if (!any && (state < e.lo || (!open_top && state > e.hi))) return false;
    pic_struct p = e.pic;
    float shift = 0;
    switch (e.rule) {
    case FIXED: break;
    case STEP:
        // Replaces the entry's picture for the upper half of the range, so the same button shows a
        // thinner strip, 1 instead of 4 in half height. Type 474 has the same range but keeps one
        // picture throughout.
        if (type == 231 && state >= 10) {
            p = {308, 36, 7, 1, 45};
        } else if ((type == 235 || type == 237 || type == 454) && state == 0) {
            p = {436, 233, 10, 8, 0};
        } else {
            // For type 235 the states from 1 up move t by -8 each: state 1 reads 250 - 8 = 242 and
            // state 4 reads 218.
            p.s += e.s_per * state;
            p.t += e.t_per * state;
        }
        break;
    case LISTED: p = e.list[state < e.num_list ? state : e.num_list - 1]; break;
    case AP: p = ap_picture(e, state, &shift); break;
    }
    if (p.col < 0) return false;
    *h = {e.linear, p.s, p.t, p.ds, p.dt, p.col, shift, e.scaled};
    return true;
}

// ---- the heading and radio instruments' windows and switches ----

old_box_struct OLD_compass_window(int type)
{
    // Only the centre depends on the type; the window is 42 by 12 throughout. Type 107 spans -22
    // to 20 across and 1 to 13 up, and a type not named here gets the centre (8, 4).
    const float x = type == 106 ? -3.0f : type == 107 ? -1.0f : 8.0f;
    const float y = type == 106 ? 2.0f : type == 107 ? 7.0f : 4.0f;
    return {x - 21, y - 6, x + 21, y + 6};
}

old_box_struct OLD_rmi_switch(int side)
{
    // Two squares of 28, mirrored about the middle. Any side other than 0 means the right one.
    return side == 0 ? old_box_struct{-69, -72, -41, -44} : old_box_struct{41, -72, 69, -44};
}

// OLD_face also uses this result as its test for an HSI with digit windows, so a type added here
// gets that taller plate as well. Types 113 and 116 lie within the run of numbers but have no
// digits.
bool OLD_hsi_digits(int type, old_hsi_digits_struct* d)
{
    if (type == 111 || type == 114 || type == 117) *d = {113, 30, -46, 60};
    else if (type == 112 || type == 115) *d = {114, 40, -56, 67};
    else if (type == 118) *d = {114, 40, -56, 73};
    else return false;
    return true;
}

// Gives the offset of the knobs from the instrument's centre. For types 112, 115 and 118 the
// height of -72 lies beyond the round face's 68 but inside the half height of 79 or 85 that
// OLD_face gives them, so the two should change together.
bool OLD_dg_knobs(int type, float* dx, float* dy)
{
    if (type == 109) *dx = 48, *dy = -56;
    else if (type == 479) *dx = 49, *dy = -56;
    else if (type == 110 || type == 113 || type == 116) *dx = 55, *dy = -59;
    else if (type == 111 || type == 114 || type == 117) *dx = 55, *dy = -57;
    else if (type == 112 || type == 115 || type == 118) *dx = 55, *dy = -72;
    else return false;
    return true;
}
