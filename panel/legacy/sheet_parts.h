// Where the legacy panel's parts lie on its seven sheets: needles, solid tapes, roses and
// the handle pictures of the instrument types. Positions are sheet pixels, s rightward
// from the left edge, t upward from the first stored row. The drawing primitives and the
// sheet generator read the same tables, so the art and the code cannot drift apart.
#pragma once

enum {
    OLD_NEAR_TEX = 470,      // nearest-filtered parts (handles, panel fonts); 471 lit
    OLD_LIN_TEX = 472,       // linear-filtered parts (needles, tapes, roses 1 and 2); 473 lit
    OLD_BLEND_TEX = 474,     // grey sheet, alpha = brightness
    OLD_COMPASS_TEX = 475,   // rose kind 3, the whole sheet
    OLD_HSI_TEX = 476,       // rose kind 4, the whole sheet
    OLD_NEEDLE_KINDS = 69,
    OLD_TAPE_KINDS = 3
};
constexpr int OLD_SHEET_PIX = 512;   // side of 470-474

struct old_needle_struct {
    float s1, s2, t1, t2;   // t1 the tail end, t2 the tip
    float pivot;            // share of the length behind the pivot, from the tail
    int glass;              // drawn in colour 45, never dimmed
};
extern const old_needle_struct OLD_needles[OLD_NEEDLE_KINDS];

struct old_tape_struct {
    float x1, x2, y1, y2;   // the quad about (x, y), units
    int horizontal;         // the strip runs along s (else along t)
    float lo, hi;           // the window across the strip
    float half;             // half the window along the strip
    float at0, per_unit;    // the window's centre along the strip: at0 + per_unit x val
};
extern const old_tape_struct OLD_tapes[OLD_TAPE_KINDS];

struct old_rose_struct {
    int tex;                // 472 (lit 473), 475 or 476
    float s1, s2, t1, t2;   // fractions of the sheet
};
old_rose_struct OLD_rose(int kind);
// the card of rose kind 2, 3 or 4; every other kind is kind 1

// The odometer's minus sign on the linear sheet.
constexpr float OLD_minus_s1 = 81, OLD_minus_s2 = 84, OLD_minus_t1 = 124, OLD_minus_t2 = 129;

struct old_handle_struct {
    int linear;           // 1: the linear sheet (472/473), 0: the nearest one (470/471)
    float s, t, ds, dt;   // centre and half-size on the sheet
    int col;              // palette colour: 0, 45, 46 or 47
    float shift;          // window pixels added to the caller's y, never scaled
    int scaled;           // 1: the half-size grows with ins_size
};

bool OLD_handle(int type, int state, old_handle_struct* h);
// the picture of instrument type `type` in `state`; false (h untouched) when the type has
// no entry or the state lies outside the entry's range, so nothing is drawn

bool OLD_handle_states(int type, int* lo, int* hi);
// the state range of the type's entry; false without one. A picture that does not move
// with the state reports 0 to 1; a listed entry's last picture also serves every state
// above, and an autopilot annunciator shows in every state.

// What a slot of instrument `type` covers on its aircraft's panel picture, about the slot
// origin in window pixels at size 1: a round gauge's face of radius r (its bezel ring out
// to half_w), or a case, frame or plate (r 0). The sheet generator draws the picture by
// it; a handle drawn over it may reach further (OLD_handle).
struct old_face_struct {
    float half_w, half_h, r;
};
old_face_struct OLD_face(int type);

// ---- the radio heads, audio panels and autopilot selectors ----
// Where their knobs, readouts and buttons sit about the slot origin (units x ins_size):
// the heads work and draw by these, and the sheet generator prints their faces by them.

struct old_navcom_geom {
    float nav_knob_x, com_knob_x, knob_y;   // the dual knobs' centres
    float nav_read_x, com_read_x, read_y;   // the active readouts' left ends; standby 10 below
};
old_navcom_geom OLD_navcom_geom(int is_nav_com, int is_ff);
// the NAV, COM or NAV/COM head of GA (is_ff 0) or flip-flop art; swap buttons at each
// knob + (9, 42), half-size 6

struct old_six_geom {
    float btn_s, col_x[3], row_y[2];   // selector buttons: NAV, COM, ADF columns, radio 1 above 2
    float knob_x, knob_y, act_x, act_y, stby_x, stby_y, swap_x, swap_y, swap_s;
};
constexpr old_six_geom OLD_six_231 = {10, {-45, -18, 9}, {-7, -27}, 54, -18, -64, 15, 20, 15, 0, 18, 8};
constexpr old_six_geom OLD_six_474 = {7, {-37, -14, 9}, {0, -10}, 37, 0, -40, 8, 15, 8, 0, 14, 6};

// the ADF heads: the flip-flop's knob, readouts and swap box; the direct head's digit
// boxes (centres 18 apart, half-size 8) and readout
constexpr float OLD_adf_ff_knob[2] = {16, -21}, OLD_adf_ff_read[2] = {-15, 23}, OLD_adf_ff_swap[4] = {20, 13, 30, 23};
constexpr float OLD_adf_digit_y = -10, OLD_adf_read[2] = {-10, 2};

struct old_audio_button {
    int sel;                  // the receiver it selects (audio_sel), -1 the marker tones
    float x211, y211, x212;   // its centre on the two-row art; the one-row art's are at y 2
};
extern const old_audio_button OLD_audio_buttons[8];

struct old_face_box {
    float x, y, hw, hh;   // centre and half-sizes, units
    int kind;             // 0 a readout's window, 1 a knob (hw its radius), 2 a button
};
constexpr int OLD_FACE_BOXES_MAX = 64;   // the most boxes a face has (an FMS unit's keys)
int OLD_face_boxes(int type, old_face_box* out, int max);
// the printed parts of a head's, audio panel's or selector's face, at most max; 0 for
// another type

// ---- the heading and radio instruments' windows and switches ----
// Boxes about the slot origin in units (x ins_size pixels), read by the instruments and
// by the sheet generator that prints their frames and legends on a panel picture.
struct old_box_struct {
    float x1, y1, x2, y2;
};
old_box_struct OLD_compass_window(int type);
// the window of compass 106, 107 or 108 (any other reads 108's): the card strip shows at
// its centre
old_box_struct OLD_rmi_switch(int side);
// the VOR/ADF switch box of the RMIs 154-156: side 0 the left, else the right

struct old_hsi_digits_struct {
    int font;
    float course_x, dme_x, y;   // the first cell's corner, x ins_size pixels
};
bool OLD_hsi_digits(int type, old_hsi_digits_struct* d);
// where the dial HSIs with BC and HM art (111, 112, 114, 115, 117, 118) show their course
// and DME digits, three cells each; false for every other type

bool OLD_dg_knobs(int type, float* dx, float* dy);
// the knobs of the dial gyros and HSIs (109, 479, 110-118) at (-dx, dy) and (dx, dy) units,
// each 10 units each way; false for every other type
// ---- the moving maps ----

bool OLD_map_box(int type, float* x1, float* y1, float* x2, float* y2);
// the display box of a moving map type (185-187, 371-373, the argus 331, the radar 333,
// the highway's map 191) about the slot origin, units; false for another type

// The symbols' cells.
// 14 x 14 cells, given by the corner with the smallest coordinates; drawn white, the map
// tints them.
enum { OLD_MAP_NDB, OLD_MAP_VOR, OLD_MAP_FIX, OLD_MAP_APT, OLD_MAP_SHIP, OLD_MAP_SYMBOLS };
struct old_map_cell {
    int linear;   // 1: the linear sheet, 0: the nearest one
    float s, t;
};
constexpr float OLD_MAP_CELL = 14;
constexpr old_map_cell OLD_map_cells[OLD_MAP_SYMBOLS] = {{0, 56, 231}, {0, 41, 215}, {0, 41, 231}, {0, 56, 215},
                                                         {1, 7, 91}};
// ---- the transponders' reply lamp ----
// its cell on the nearest sheet (470, lit 471), sheet pixels
constexpr float OLD_reply_lamp_s1 = 320, OLD_reply_lamp_s2 = 328, OLD_reply_lamp_t1 = 304, OLD_reply_lamp_t2 = 312;

// ---- the GPS units ----
struct old_gps_geom {
    float kind[4][2];                       // airport, VOR, NDB, fix buttons (half-size 8)
    float back[2], fwd[2], left[2], right[2];   // step and edit-position buttons (half-size 6)
    float ox, oy;                           // the texts' origin, window pixels at any scale
};
extern const old_gps_geom OLD_gps_geom[3];   // types 232, 233, 234

// ---- the FMS units ----
// Key centres about the slot origin in units (x ins_size): the line-select keys at x -76 and
// 76, y sel_y + 61, 51, 41 (half-size 5); the function keys at OLD_fms_big_x, y y_top and
// the kind keys below at y_bot (half-size big); keypad key (column c, row r from the top)
// at (c but_dx - 55 + bus_x, -26 - r but_dy + bus_y), the sign key at
// (7 but_dx - 55 + bus_x, but_dy - 22 + bus_y) (half-size sma). The page's text stands
// text_y above its rows' own places, in pixels.
struct old_fms_geom {
    float text_y, sel_y, big, y_top, y_bot, sma, but_dx, but_dy, bus_x, bus_y;
    float screen_y1, screen_y2;   // the screen the page is lettered on, pixels
};
constexpr old_fms_geom OLD_fms_geom[2] = {
    {0, -2, 9, 12, -6, 7, 17, 15, -5, 0, 23, 81},      // 374
    {-19, -15, 6, 2, -10, 5, 17, 10, -4, 1, 8, 61},    // 390
};
constexpr float OLD_fms_big_x[5] = {-56, -33, -10, 13, 36};
constexpr float OLD_fms_screen_x = 64;   // the screen's half-width, pixels
