// Draws the seven default legacy panel sheets into <bitmaps>/legacy custom panels/, every
// part at the rectangle the panel itself cuts (panel/legacy/sheet_parts.h), so art and
// code cannot drift apart:
//   panel_test_nearest.bmp, _LIT      handles and the glyphs of fonts 109-115 and 118;
//   panel_test_linear.bmp, _LIT       needles, drums and strips, roses 1 and 2, the
//                                     linear handles and the glyphs of fonts 116, 117;
//   panel_blend_linear.bmp            grey: the loader takes brightness as alpha;
//   panel_compass_rose.bmp, panel_HSI_rose.bmp   256 x 256 cards.
// All 24-bit on pure magenta (the colour key), first stored row t = 0. The lit sheets are
// warmer, their lamps brighter. Font 118's cells lie under the switch handles: the
// handles are drawn last and win.
//
// Usage: make_legacy_sheets <sans.ttf> <mono.ttf> <bitmaps folder> [--manifest]
//        --manifest prints every part's rectangle and the overlaps between them
//        make_legacy_sheets <sans.ttf> <mono.ttf> --aircraft <description.txt> <file stem> <application folder>
//        an aircraft's own linear sheets and its 1024 x 768 panel picture (shroud, glare
//        shield, keyed windshield, a bezel and a face at each slot of the description's
//        ins_type, ins_x and ins_y lines, the gauges' scales printed from the aircraft
//        read from <file stem>.acf), each with its lit twin
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/plane_load.h"
#include "graphics2d/panel_font.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/gauge_scale.h"
#include "panel/legacy/control_legends.h"
#include "panel/gauges/dial_laws.h"
#include "panel/legacy/alt_face.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "tools/instrument_art.h"
#include "tools/panel_glyphs.h"

// The library's frame is not run: the callbacks have nothing to do.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

namespace {

struct part_rect {
    std::string name;
    int sheet;   // 470, 472
    double s1, s2, t1, t2;
};
std::vector<part_rect> parts;

font mono_font;

const rgba WHITE = RGB(255, 255, 255), BLACK = RGB(12, 12, 12), GREY = RGB(150, 152, 156), DARK = RGB(55, 57, 60);
const rgba AMBER = RGB(255, 170, 0), RED = RGB(225, 40, 30), GREEN = RGB(40, 220, 70), ORANGE = RGB(255, 120, 20);

void clear(canvas& c, double s1, double t1, double s2, double t2)
{
    for (int y = std::max(0, (int)t1); y < std::min(c.h, (int)std::ceil(t2)); y++)
        for (int x = std::max(0, (int)s1); x < std::min(c.w, (int)std::ceil(s2)); x++)
            std::fill(c.at(x, y), c.at(x, y) + 4, 0.0f);
}

// ---- the linear sheet ----

// tipped: an orange tip, as an aircraft's own art may have it; the defaults are white.
void draw_needles(canvas& c, bool tipped)
{
    for (int k = 0; k < OLD_NEEDLE_KINDS; k++) {
        const old_needle_struct& n = OLD_needles[k];
        const double w = n.s2 - n.s1, len = n.t2 - n.t1, cx = (n.s1 + n.s2) * 0.5;
        const double pivot = n.t1 + len * n.pivot;
        const rgba col = n.glass ? RGB(235, 250, 255) : WHITE;
        if (k == 44 || k == 45) {
            // the moving maps' own aircraft from above in lines, the map showing round it:
            // fuselage to the nose at the tip, wings across the cell at the aircraft's point,
            // the tailplane at the tail
            box(c, cx - 1.5, n.t1 + 2, cx + 1.5, n.t2 - 3, col);
            fill(c, {{{cx - 1.5, n.t2 - 3}, {cx + 1.5, n.t2 - 3}, {cx, n.t2}}}, col);
            box(c, n.s1 + 0.5, pivot - 1.5, n.s2 - 0.5, pivot + 1.5, col);
            box(c, cx - 5, n.t1 + 2, cx + 5, n.t1 + 5, col);
        } else if (k == 46) {
            // the wind arrow: a thin shaft under a head, the readout's window round it
            box(c, cx - 1.5, n.t1 + 1, cx + 1.5, n.t2 - 6, col);
            fill(c, {{{n.s1 + 2, n.t2 - 7}, {n.s2 - 2, n.t2 - 7}, {cx, n.t2}}}, col);
        } else if (k == 47) {
            // the destination's runway: a narrow strip along its heading
            box(c, cx - 2, n.t1 + 0.5, cx + 2, n.t2 - 0.5, col);
        } else if (k == 29 || k == 30) {
            // the course arrow spans the whole rose: a thin shaft and the head as wide as the
            // cell, so the card shows round it
            const double half = std::max(1.0, w * 0.06), head = len * 0.18;
            box(c, cx - half, n.t1, cx + half, n.t2 - head, col);
            fill(c, {{{n.s1 + 0.5, n.t2 - head}, {n.s2 - 0.5, n.t2 - head}, {cx, n.t2}}}, col);
        } else {
            // widest at the pivot, pointed at the tip, the tail cut square
            fill(c, {{{n.s1 + 0.5, n.t1}, {n.s2 - 0.5, n.t1}, {n.s2 - 0.5, pivot}, {cx + w * 0.2, n.t2 - std::min(4.0, len * 0.2)},
                      {cx, n.t2}, {cx - w * 0.2, n.t2 - std::min(4.0, len * 0.2)}, {n.s1 + 0.5, pivot}}},
                 col);
        }
        if (tipped && len > 30 && k != 44 && k != 45) box(c, cx - w * 0.2, n.t2 - len * 0.12, cx + w * 0.2, n.t2 - 1, ORANGE);
        parts.push_back({"needle " + std::to_string(k), OLD_LIN_TEX, n.s1, n.s2, n.t1, n.t2});
    }
}

void draw_tapes(canvas& c)
{
    // digit drum: 0-9 and a second 0 upward, 9 pixels apart, digit 0 centred on t 271
    const old_tape_struct& d = OLD_tapes[0];
    box(c, d.lo, 266 - 9, d.hi, 366 + 9, BLACK);
    for (int v = 0; v <= 10; v++) text(c, mono_font, std::to_string(v % 10), 9, (d.lo + d.hi) * 0.5, d.at0 + 9 * v, WHITE);
    parts.push_back({"digit drum", OLD_LIN_TEX, d.lo, d.hi, 266 - 9, 366 + 9});
    // compass strip: higher headings leftward, 0.4 pixel a degree
    const old_tape_struct& cs = OLD_tapes[1];
    // the windows of headings 0-360 reach s 0-184
    box(c, 0, cs.lo, 184, cs.hi, BLACK);
    for (int h = -50; h <= 410; h += 10) {
        const double s = cs.at0 + cs.per_unit * h;
        if (s > 184) continue;
        const int hh = ((h % 360) + 360) % 360;
        if (hh % 90 == 0) text(c, mono_font, std::string(1, "NESW"[hh / 90]), 8, s, (cs.lo + cs.hi) * 0.5, WHITE);
        else line(c, {s, cs.lo + 1}, {s, cs.lo + (hh % 30 == 0 ? 5 : 3)}, 0.8, WHITE);
    }
    parts.push_back({"compass strip", OLD_LIN_TEX, 0, 184, cs.lo, cs.hi});
    // heading strip: higher headings rightward, 1.2 pixels a degree
    const old_tape_struct& hs = OLD_tapes[2];
    box(c, 0, hs.lo, 512, hs.hi, BLACK);
    for (int h = -35; h <= 395; h += 5) {
        const double s = hs.at0 + hs.per_unit * h;
        const int hh = ((h % 360) + 360) % 360;
        line(c, {s, hs.hi - 1}, {s, hs.hi - (hh % 10 == 0 ? 5 : 3)}, 1.0, WHITE);
        if (hh % 30 == 0) text(c, mono_font, std::to_string(hh / 10), 8, s, hs.lo + 4, WHITE);
    }
    parts.push_back({"heading strip", OLD_LIN_TEX, 0, 512, hs.lo, hs.hi});
    box(c, OLD_minus_s1, OLD_minus_t1 + 1.5, OLD_minus_s2, OLD_minus_t2 - 1.5, WHITE);
    parts.push_back({"odometer minus", OLD_LIN_TEX, OLD_minus_s1, OLD_minus_s2, OLD_minus_t1, OLD_minus_t2});
}

// The gauge scales' cells: a labelled tick its whole length, the others their outer 60 %
// (t runs from the inner end out), and the airspeed dials' unit legends.
constexpr double SHORT_TICK = 0.4;   // the share of an unlabelled tick left blank inside

void draw_scale_cells(canvas& c)
{
    box(c, OLD_TICK_NUM_S1, OLD_TICK_T1, OLD_TICK_NUM_S2, OLD_TICK_T2, WHITE);
    box(c, OLD_TICK_S1, OLD_TICK_T1 + (OLD_TICK_T2 - OLD_TICK_T1) * SHORT_TICK, OLD_TICK_S2, OLD_TICK_T2, WHITE);
    parts.push_back({"labelled tick", OLD_LIN_TEX, OLD_TICK_NUM_S1, OLD_TICK_NUM_S2, OLD_TICK_T1, OLD_TICK_T2});
    parts.push_back({"tick", OLD_LIN_TEX, OLD_TICK_S1, OLD_TICK_S2, OLD_TICK_T1, OLD_TICK_T2});
    const double mid = (OLD_LEGEND_S1 + OLD_LEGEND_S2) * 0.5;
    for (const auto& [t, lab] : {std::pair{OLD_LEGEND_KTS_T, "KNOTS"}, std::pair{OLD_LEGEND_MPH_T, "MPH"}}) {
        text(c, mono_font, lab, 6, mid, t, WHITE);
        parts.push_back({std::string("legend ") + lab, OLD_LIN_TEX, OLD_LEGEND_S1, OLD_LEGEND_S2, t - 4, t + 4});
    }
}

// A compass card of radius r about (cx, cy): 0 at the top, headings clockwise.
void card(canvas& c, double cx, double cy, double r, int px, bool numbers)
{
    disc(c, cx, cy, r, BLACK);
    for (int a = 0; a < 360; a += 5) tick(c, cx, cy, a, r * (a % 10 ? 0.9 : 0.84), r - 0.5, r / 60 + 0.6, WHITE);
    for (int a = 0; a < 360; a += 30) {
        const pt p = polar(cx, cy, r * 0.68, a);
        const std::string lab = a % 90 == 0 ? std::string(1, "NESW"[a / 90]) : numbers ? std::to_string(a / 10) : "";
        if (!lab.empty()) text(c, mono_font, lab, px, p.x, p.y, a % 90 == 0 ? AMBER : WHITE);
    }
}

void draw_roses(canvas& c)
{
    for (int kind : {1, 2}) {
        const old_rose_struct r = OLD_rose(kind);
        const double s1 = r.s1 * OLD_SHEET_PIX, s2 = r.s2 * OLD_SHEET_PIX, t1 = r.t1 * OLD_SHEET_PIX, t2 = r.t2 * OLD_SHEET_PIX;
        card(c, (s1 + s2) * 0.5, (t1 + t2) * 0.5, (s2 - s1) * 0.5 - 0.5, 11, kind == 2);
        parts.push_back({"rose " + std::to_string(kind), OLD_LIN_TEX, s1, s2, t1, t2});
    }
}

// ---- the attitude indicator's layers ----
// The pitch ball and bank ring turn with the bank, the ball's texels rising 0.9 a degree
// of pitch; the director's symbols and wedge; the cover with its bank pointer and knob.

const rgba SKY = RGB(62, 124, 204), GROUND = RGB(132, 86, 46), SYMBOL = RGB(255, 190, 30), COMMAND = RGB(235, 60, 210);

// A pitch layer about (ps, pt0): sky over ground, a ladder line every 5 degrees at k
// texels a degree, the tens numbered.
void pitch_layer(canvas& c, double ps, double pt0, double k, int labelled_to, const char* name)
{
    box(c, ps - 64, pt0, ps + 64, pt0 + 64, SKY);
    box(c, ps - 64, pt0 - 64, ps + 64, pt0, GROUND);
    box(c, ps - 64, pt0 - 0.6, ps + 64, pt0 + 0.6, WHITE);
    for (int deg = -60; deg <= 60; deg += 5) {
        const double t = pt0 + deg * k, half = deg % 10 ? 6 : 13;
        if (deg == 0 || std::fabs(t - pt0) > 60) continue;
        box(c, ps - half, t - 0.5, ps + half, t + 0.5, WHITE);
        if (deg % 10 == 0 && std::abs(deg) <= labelled_to)
            for (int side : {-1, 1}) text(c, mono_font, std::to_string(std::abs(deg)), 6, ps + side * (half + 7), t, WHITE);
    }
    parts.push_back({name, OLD_LIN_TEX, ps - 64, ps + 64, pt0 - 64, pt0 + 64});
}

// A bank layer about (rs, rt): its marks every 10 degrees to 30, then 45, 60 and 90 and
// the zero triangle, on a sky-over-ground band when `band`; clear inside.
void bank_layer(canvas& c, double rs, double rt, bool band, const char* name)
{
    if (band)
        for (int y = (int)rt - 64; y < (int)rt + 64; y++)
            for (int x = (int)rs - 64; x < (int)rs + 64; x++) {
                const double r = std::hypot(x + 0.5 - rs, y + 0.5 - rt);
                if (r >= 52 && r <= 63) blend(c, x, y, y + 0.5 >= rt ? SKY : GROUND, 1.0f);
            }
    for (int a : {-90, -60, -45, -30, -20, -10, 10, 20, 30, 45, 60, 90}) {
        const bool major = a % 30 == 0;
        tick(c, rs, rt, a, major ? 52 : 56, 63, major ? 2.0 : 1.4, WHITE);
    }
    fill(c, {{{rs, rt + 53}, {rs - 4, rt + 61}, {rs + 4, rt + 61}}}, WHITE);
    parts.push_back({name, OLD_LIN_TEX, rs - 64, rs + 64, rt - 64, rt + 64});
}

void draw_horizon_layers(canvas& c)
{
    pitch_layer(c, 320, 384, 0.9, 40, "horizon pitch ball");
    bank_layer(c, 64, 448, true, "horizon bank ring");
    pitch_layer(c, 448, 384, 1.6, 30, "glass horizon pitch");
    bank_layer(c, 192, 448, false, "glass horizon bank");
    // the director's sprites, centre row y_c, mechanical and glass
    struct rows {
        double y_b, y_c, y_t;
    };
    for (const rows& r : {rows{193, 222, 224}, rows{169, 180, 185}}) {   // wings and pedestal, no single cue
        box(c, 2, r.y_c - 1.5, 30, r.y_c + 1.5, SYMBOL);
        box(c, 47, r.y_c - 1.5, 75, r.y_c + 1.5, SYMBOL);
        disc(c, 38.5, r.y_c, 2, SYMBOL);
        fill(c, {{{38.5, r.y_c - 3}, {44, r.y_b + 1}, {33, r.y_b + 1}}}, SYMBOL);
        parts.push_back({"director symbol", OLD_LIN_TEX, 0, 77, r.y_b, r.y_t});
    }
    for (const rows& r : {rows{200, 210, 211}, rows{169, 179, 180}}) {   // the single cue's delta
        fill(c, {{{118, r.y_c}, {155, r.y_b + 1}, {147, r.y_b}, {118, r.y_c - 5}, {89, r.y_b}, {81, r.y_b + 1}}}, SYMBOL);
        parts.push_back({"director delta", OLD_LIN_TEX, 80, 156, r.y_b, r.y_t});
    }
    for (const rows& r : {rows{212, 222, 223}, rows{181, 190, 191}}) {   // the command wedge, apex on the centre
        fill(c, {{{118, r.y_c}, {155, r.y_b + 1}, {150, r.y_b}, {118, r.y_c - 5}}}, COMMAND);
        fill(c, {{{118, r.y_c}, {81, r.y_b + 1}, {86, r.y_b}, {118, r.y_c - 5}}}, COMMAND);
        parts.push_back({"director wedge", OLD_LIN_TEX, 80, 156, r.y_b, r.y_t});
    }
}

// The covers. The mechanical one: a bezel ring round the window, the fixed bank pointer
// and the pitch-reference knob 50 right and 50 down of the centre.
void draw_horizon_cover(canvas& c)
{
    const double cs = 254, ct = 430;
    fill(c, {circle_c(cs, ct, 70), circle_c(cs, ct, 63)}, DARK);
    fill(c, {circle_c(cs, ct, 63.5), circle_c(cs, ct, 62.5)}, GREY);
    fill(c, {{{cs, ct + 52}, {cs - 4, ct + 45}, {cs + 4, ct + 45}}}, AMBER);
    disc(c, cs + 50, ct - 50, 8, BLACK);
    for (int a = 0; a < 360; a += 30) tick(c, cs + 50, ct - 50, a, 5, 8, 0.8, GREY);
    parts.push_back({"horizon cover", OLD_NEAR_TEX, cs - 84, cs + 84, ct - 81, ct + 81});
    // the glass one: a frame round its square, the fixed bank pointer
    const double gs = 406, gt = 449;
    fill(c, {rect_c(gs - 64, gt - 64, gs + 64, gt + 64), rect_c(gs - 60, gt - 60, gs + 60, gt + 60)}, DARK);
    fill(c, {{{gs, gt + 52}, {gs - 4, gt + 45}, {gs + 4, gt + 45}}}, AMBER);
    parts.push_back({"glass horizon cover", OLD_NEAR_TEX, gs - 64, gs + 64, gt - 64, OLD_SHEET_PIX});   // its top row off the sheet
}

// The horizon's shadow on the blend sheet above its lowest 40 rows: clear over the ball,
// darkening to the bezel and clear again past it (4 texels a pixel of the 128-pixel quad).
void draw_horizon_shadow(canvas& c)
{
    for (int y = 40; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            const double r = std::hypot(x + 0.5 - 256.0, y + 0.5 - 256.0) / 4.0;
            float* p = c.at(x, y);
            p[0] = p[1] = p[2] = 0.0f;
            p[3] = r > 64.0 ? 0.0f : (float)(0.6 * std::clamp((r - 48.0) / 15.0, 0.0, 1.0));   // none past the bezel
        }
}

// ---- handles ----

enum handle_kind { SWITCH, KNOB, LAMP, BUTTON, LEVER, MARK, WHEEL, GEAR, BAR, PLATE };

handle_kind kind_of(int type, const old_handle_struct& h)
{
    if (type >= 47 && type <= 64) return LEVER;
    if (type == 65 || type == 67 || type == 69 || type == 71 || type == 73) return MARK;
    if (type == 66 || type == 68 || type == 70 || type == 72) return WHEEL;
    if (type == 20 || type == 21) return GEAR;
    if (type == 19 || type == 173 || type == 174) return BAR;
    if (h.ds == 15 && h.dt == 15) return SWITCH;
    if (h.ds == h.dt && h.ds <= 11) return KNOB;
    if (h.col == 45 && h.dt <= 6) return LAMP;
    if ((type >= 242 && type <= 281) || (type >= 399 && type <= 402) || (type >= 441 && type <= 444)) return BUTTON;
    return PLATE;
}

// The look of an instrument type, as its picture's name in the type table gives it.
look look_of_type(int type)
{
    const std::string name = type >= 0 && type < 1200 ? ins_path[type] : "";
    return look_of(name.find("_HM") != std::string::npos ? "HM" : name.find("_BC") != std::string::npos ? "BC" : "GA");
}

void draw_handle(canvas& c, int type, const old_handle_struct& h)
{
    const double x1 = h.s - h.ds, x2 = h.s + h.ds, y1 = h.t - h.dt, y2 = h.t + h.dt;
    clear(c, x1, y1, x2, y2);
    const double r = std::min(h.ds, h.dt);
    const look lk = look_of_type(type);
    switch (kind_of(type, h)) {
    case SWITCH:   // the lever thrown up, its base nut below
        disc(c, h.s, h.t - 2, r * 0.55, lk.bezel);
        fill(c, {rounded_c(h.s - 2.5, h.t - 2, h.s + 2.5, y2 - 1, 2.4)}, lk.ink);
        break;
    case KNOB: {   // a pointer knob, pointing at its detent along the selector row
        disc(c, h.s, h.t, r - 0.5, lk.face);
        ring(c, h.s, h.t, r - 1.5, r - 0.5, lk.bezel);
        const double a = -60.0 + 30.0 * std::fmod((h.s - 179.0) / 21.0 + 20.0, 5.0);
        line(c, {h.s, h.t}, polar(h.s, h.t, r - 1.5, a), std::max(1.2, r / 5), lk.ink);
        break;
    }
    case LAMP: fill(c, {rounded_c(x1 + 0.5, y1 + 0.5, x2 - 0.5, y2 - 0.5, 1.5)}, type >= 355 && type <= 367 ? AMBER : GREEN); break;
    case BUTTON:   // a cap in the look's bezel; a tinted state's cap white, for its tint
        fill(c, {rounded_c(x1 + 0.5, y1 + 0.5, x2 - 0.5, y2 - 0.5, 2)}, h.col == 0 ? lk.bezel : WHITE);
        break;
    case LEVER:
        fill(c, {rounded_c(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 3)}, type >= 49 && type <= 50 ? RGB(40, 90, 220)
                                                           : type >= 51 && type <= 52 ? RED : BLACK);
        for (int k = -1; k <= 1; k++) line(c, {x1 + 3, h.t + 3.0 * k}, {x2 - 3, h.t + 3.0 * k}, 0.8, GREY);
        break;
    case MARK: fill(c, {{{x1 + 0.5, y1 + 0.5}, {x2 - 0.5, h.t}, {x1 + 0.5, y2 - 0.5}}}, WHITE); break;
    case WHEEL:
        box(c, x1, y1, x2, y2, DARK);
        if (h.dt > h.ds)
            for (double y = y1 + 2; y < y2 - 1; y += 4) line(c, {x1 + 1, y}, {x2 - 1, y}, 1.2, GREY);
        else
            for (double x = x1 + 2; x < x2 - 1; x += 4) line(c, {x, y1 + 1}, {x, y2 - 1}, 1.2, GREY);
        break;
    case GEAR:
        box(c, h.s - 2, y1 + 1, h.s + 2, y2 - 10, GREY);
        disc(c, h.s, y2 - h.ds, h.ds - 1, WHITE);
        break;
    case BAR: fill(c, {rounded_c(x1 + 0.5, y1 + 0.5, x2 - 0.5, y2 - 0.5, 1.5)}, type == 19 ? RED : RGB(255, 80, 255)); break;
    case PLATE:   // the look's rim about its face; a lit plate's face carries the accent
        fill(c, {rounded_c(x1 + 0.5, y1 + 0.5, x2 - 0.5, y2 - 0.5, 1.5)}, lk.bezel);
        if (h.ds > 2 && h.dt > 2)
            fill(c, {rounded_c(x1 + 1.5, y1 + 1.5, x2 - 1.5, y2 - 1.5, 1)}, h.col == 45 ? lk.accent : lk.face);
        break;
    }
}

// Every picture of every entry; pictures shared by several types or states are drawn once.
void draw_handles(canvas& nearest, canvas& linear)
{
    std::vector<std::string> done;
    for (int type = 0; type < 600; type++) {
        int lo, hi;
        if (!OLD_handle_states(type, &lo, &hi)) continue;
        for (int st = lo; st <= hi; st++) {
            old_handle_struct h;
            if (!OLD_handle(type, st, &h)) continue;
            char key[96];
            snprintf(key, sizeof key, "%d %g %g %g %g", h.linear, h.s, h.t, h.ds, h.dt);
            if (std::find(done.begin(), done.end(), key) != done.end()) continue;
            done.push_back(key);
            draw_handle(h.linear ? linear : nearest, type, h);
            parts.push_back({"handle " + std::to_string(type) + " state " + std::to_string(st),
                             h.linear ? OLD_LIN_TEX : OLD_NEAR_TEX, h.s - h.ds, h.s + h.ds, h.t - h.dt, h.t + h.dt});
        }
    }
}

// ---- the moving maps' symbols ----

// White outlines on the cells the maps cut, which tint them: NDB a ring of dots, VOR a
// hexagon about a dot, fix a triangle, airport a ringed disc, ship a hull seen from above.
void draw_map_symbols(canvas& nearest, canvas& linear)
{
    static const char* const names[OLD_MAP_SYMBOLS] = {"NDB", "VOR", "fix", "airport", "ship"};
    for (int k = 0; k < OLD_MAP_SYMBOLS; k++) {
        const old_map_cell& m = OLD_map_cells[k];
        canvas& c = m.linear ? linear : nearest;
        const double x1 = m.s, y1 = m.t, cx = m.s + OLD_MAP_CELL / 2, cy = m.t + OLD_MAP_CELL / 2;
        clear(c, x1, y1, x1 + OLD_MAP_CELL, y1 + OLD_MAP_CELL);
        switch (k) {
        case OLD_MAP_NDB:
            disc(c, cx, cy, 1.6, WHITE);
            for (int i = 0; i < 10; i++) {
                const pt p = polar(cx, cy, 5.2, 36.0 * i);
                disc(c, p.x, p.y, 0.9, WHITE);
            }
            break;
        case OLD_MAP_VOR: {
            contour hex;
            for (int i = 0; i < 6; i++) hex.push_back(polar(cx, cy, 6.0, 30.0 + 60.0 * i));
            for (int i = 0; i < 6; i++) line(c, hex[(size_t)i], hex[(size_t)(i + 1) % 6], 1.3, WHITE);
            disc(c, cx, cy, 1.3, WHITE);
            break;
        }
        case OLD_MAP_FIX: {
            const pt a = polar(cx, cy, 6.0, 0), b = polar(cx, cy, 6.0, 120), d = polar(cx, cy, 6.0, 240);
            line(c, a, b, 1.3, WHITE);
            line(c, b, d, 1.3, WHITE);
            line(c, d, a, 1.3, WHITE);
            break;
        }
        case OLD_MAP_APT: ring(c, cx, cy, 4.6, 6.0, WHITE); disc(c, cx, cy, 2.4, WHITE); break;
        default:
            fill(c, {{{cx, y1 + 13}, {cx + 3, y1 + 9}, {cx + 3, y1 + 2}, {cx - 3, y1 + 2}, {cx - 3, y1 + 9}}}, WHITE);
            break;
        }
        parts.push_back({std::string("map symbol ") + names[k], m.linear ? OLD_LIN_TEX : OLD_NEAR_TEX, x1,
                         x1 + OLD_MAP_CELL, y1, y1 + OLD_MAP_CELL});
    }
}

// The transponders' reply lamp: a white disc the head tints.
void draw_reply_lamp(canvas& nearest)
{
    const double cs = (OLD_reply_lamp_s1 + OLD_reply_lamp_s2) / 2, ct = (OLD_reply_lamp_t1 + OLD_reply_lamp_t2) / 2;
    disc(nearest, cs, ct, (OLD_reply_lamp_s2 - OLD_reply_lamp_s1) / 2 - 0.5, WHITE);
    parts.push_back({"reply lamp", OLD_NEAR_TEX, OLD_reply_lamp_s1, OLD_reply_lamp_s2, OLD_reply_lamp_t1, OLD_reply_lamp_t2});
}

// ---- files ----

// The cells of a legacy font's listed characters, as one part.
void glyph_grid(int charset, int tex)
{
    double s1 = 1e9, s2 = -1e9, t1 = 1e9, t2 = -1e9;
    for (int n = 0; n < 256; n++) {
        float s, t, ds, dt;
        if (OLD_glyph_rect(charset, n, &s, &t, &ds, &dt) != 1) continue;
        s1 = std::min(s1, (double)s), s2 = std::max(s2, (double)(s + ds));
        t1 = std::min(t1, (double)t), t2 = std::max(t2, (double)(t + dt));
    }
    parts.push_back({"font " + std::to_string(charset) + " grid", tex, s1, s2, t1, t2});
}

void glyphs_onto(canvas& c, const sheet& g)
{
    for (int t = 0; t < N; t++)
        for (int s = 0; s < N; s++)
            if (g.a[(size_t)t * N + s] >= 128) blend(c, s, t, WHITE, 1.0f);
}

void le(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; i++) out.push_back((char)((v >> (8 * i)) & 0xFF));
}

// 24-bit BMP, rows bottom first. keyed: a pixel under half cover is magenta, the rest its
// colour (never magenta itself) times tint; else grey at the pixel's cover.
bool write_bmp(const canvas& c, const std::string& path, bool keyed, rgba tint = WHITE)
{
    std::string b;
    const uint32_t row = ((uint32_t)c.w * 3 + 3) / 4 * 4, image = row * (uint32_t)c.h;
    b += "BM";
    le(b, 54 + image, 4);
    le(b, 0, 4);
    le(b, 54, 4);
    le(b, 40, 4);
    le(b, (uint32_t)c.w, 4);
    le(b, (uint32_t)c.h, 4);
    le(b, 1, 2);
    le(b, 24, 2);
    le(b, 0, 4);
    le(b, image, 4);
    le(b, 2835, 4);
    le(b, 2835, 4);
    le(b, 0, 4);
    le(b, 0, 4);
    for (int y = 0; y < c.h; y++) {
        for (int x = 0; x < c.w; x++) {
            const float* p = c.at(x, y);
            unsigned char v[3];
            if (keyed) {
                if (p[3] < 0.5f) {
                    v[0] = 255, v[1] = 0, v[2] = 255;
                } else {
                    const float t[3] = {tint.r, tint.g, tint.b};
                    for (int k = 0; k < 3; k++) v[k] = (unsigned char)std::lround(std::clamp(p[k] / p[3] * t[k], 0.0f, 1.0f) * 255);
                    if (v[0] == 255 && v[1] == 0 && v[2] == 255) v[1] = 1;
                }
            } else {
                v[0] = v[1] = v[2] = (unsigned char)std::lround(std::clamp(p[3], 0.0f, 1.0f) * 255);
            }
            b.push_back((char)v[2]);
            b.push_back((char)v[1]);
            b.push_back((char)v[0]);
        }
        for (uint32_t k = (uint32_t)c.w * 3; k < row; k++) b.push_back(0);
    }
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool wrote = fwrite(b.data(), 1, b.size(), f) == b.size();
    const bool ok = fclose(f) == 0 && wrote;
    return ok && rename(tmp.c_str(), path.c_str()) == 0;
}

bool overlap(const part_rect& a, const part_rect& b)
{
    return a.sheet == b.sheet && a.s1 < b.s2 && b.s1 < a.s2 && a.t1 < b.t2 && b.t1 < a.t2;
}

// ---- an aircraft's own art ----

std::vector<double> numbers_of(const std::string& path, const std::string& key)
{
    std::ifstream in(path);
    std::string line;
    std::vector<double> out;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string k, eq;
        if (!(ls >> k >> eq) || k != key || eq != "=") continue;
        double v;
        while (ls >> v) out.push_back(v);
    }
    return out;
}

rgba palette(int col)
{
    switch (col) {
    case 1: return RGB(204, 0, 0);
    case 2: return RGB(255, 255, 51);
    case 13: return RGB(0, 204, 0);
    case 16: return RGB(102, 102, 255);
    default: return WHITE;
    }
}

// The window of `dig` drums whose leftmost stands at (x, y) units from (xc, yc): a dark
// slot in a thin frame, the drums drawn live inside.
void drum_window(canvas& panel, double xc, double yc, double k, double x, double y, int dig)
{
    const double x1 = xc + (x - 1) * k, x2 = xc + (x + 7 * dig) * k, y1 = yc + (y - 6) * k, y2 = yc + (y + 6) * k;
    box(panel, x1 - 1, y1 - 1, x2 + 1, y2 + 1, GREY);
    box(panel, x1, y1, x2, y2, BLACK);
}

// The scale of every gauge of the family at its slot, as the panel would draw it without
// the picture: arcs, ticks, and the labels' glyphs copied from the linear sheet. Engines
// are handed out per quantity as the panel loop hands them.
void print_faces(canvas& panel, const canvas& linear, const std::vector<double>& type, const std::vector<double>& x,
                 const std::vector<double>& y, const std::vector<double>& size)
{
    int next_eng[8];
    for (int& e : next_eng) e = -1;
    old_scale_struct s;
    ren.view_bmp_avail[0] = 0;
    for (size_t i = 0; i < type.size(); i++) {
        const int t = (int)type[i];
        ins_type = t;
        int en = 0;
        if ((t >= 294 && t <= 321) || (t >= 461 && t <= 464)) en = get_next_eng(&next_eng[t >= 461 ? 7 : (t - 294) % 7]);
        mnw.win_x = (float)x[i], mnw.win_y = (float)y[i];
        ins_size = i < size.size() ? (float)size[i] : 1.0f;
        old_gauge_struct g;
        if (!(t >= 74 && t <= 86) && t != 440 && !(t >= 294 && t <= 323) && !(t >= 461 && t <= 464)) continue;
        if (!OLD_gauge_setup(t, 0, 0, en, 0, &g)) continue;
        // the drums' window: a dark slot in a thin frame, the drums drawn live inside
        if (old_drum_struct d; OLD_gauge_drum(g, 0, 0, &d)) drum_window(panel, g.xc, g.yc, g.size, d.x, d.y, d.dig);
        if (!g.draw_scale) continue;
        OLD_scale_layout(g, &s);
        for (int a = 0; a < s.num_arcs; a++) {
            const old_arc_struct& arc = s.arcs[a];
            for (int k = 0; k + 3 < arc.n; k += 2)
                fill(panel, {{{arc.x[k], arc.y[k]}, {arc.x[k + 1], arc.y[k + 1]}, {arc.x[k + 3], arc.y[k + 3]}, {arc.x[k + 2], arc.y[k + 2]}}},
                     palette(arc.color));
        }
        for (const old_tick_struct& k : s.ticks) {
            // P1, P4 the inner end: an unlabelled tick as its cell, inked outside
            const double w = k.labelled ? 0.0 : SHORT_TICK;
            auto at = [&](int a, int b) { return pt{k.x[a] + (k.x[b] - k.x[a]) * w, k.y[a] + (k.y[b] - k.y[a]) * w}; };
            fill(panel, {{at(0, 1), {k.x[1], k.y[1]}, {k.x[2], k.y[2]}, at(3, 2)}}, WHITE);
        }
        for (const old_glyph_struct& c : s.glyphs) {
            float gs, gt, gds, gdt;
            if (OLD_glyph_rect(g.font, (unsigned char)c.c, &gs, &gt, &gds, &gdt) < 0) continue;
            const int x0 = (int)std::lround(c.x) + (g.font == 116 ? -1 : 1), y0 = (int)std::lround(c.y);
            for (int v = 0; v < (int)gdt; v++)
                for (int u = 0; u < (int)gds; u++) {
                    const float* p = linear.at((int)gs + u, (int)gt + v);
                    if (p[3] >= 0.5f) blend(panel, x0 + u, y0 + v, WHITE, 1.0f);
                }
        }
    }
}

bool load_aircraft(const std::string& app, const std::string& stem)
{
    if (stem.compare(0, app.size() + 1, app + "/") != 0 || chdir(app.c_str()) != 0) return false;
    CON_set_defaults();
    snprintf(app_path, sizeof app_path, "./");
    snprintf(afl_path, sizeof afl_path, "./Airfoils:");
    snprintf(bmp_path, sizeof bmp_path, "./Resources:bitmaps:");
    std::string below = stem.substr(app.size() + 1) + ".acf";
    for (char& c : below) if (c == '/') c = ':';
    veh_struct& v = veh[0];
    memset(&v, 0, sizeof v);
    snprintf(v.path, sizeof v.path, "./%s", below.c_str());
    snprintf(v.name, sizeof v.name, "%s", below.substr(below.rfind(':') + 1).c_str());
    if (!IO_acf(0, 0, 0)) return false;
    // the faces are laid out from the figures the gauges read in flight, not the file's
    PLN_working_units(v);
    return true;
}

// The legend plates of the aircraft's controls: the plates under the faces (under_faces),
// then their titles, position names, scales and gates over them.
void draw_legends(canvas& c, const std::string& desc, const std::vector<double>& type, const std::vector<double>& x,
                  const std::vector<double>& y, const std::vector<double>& size, bool under_faces)
{
    old_legend_aircraft a{};
    const std::vector<double> dn = numbers_of(desc, "flap_dn"), det = numbers_of(desc, "flap_detents");
    a.flap_detents = det.empty() ? 0 : (int)det[0];
    for (size_t k = 0; k < dn.size() && k < 8; k++) a.flap_dn[k] = (float)dn[k];
    const std::vector<double> rev = numbers_of(desc, "rev_thrust_EQ"), beta = numbers_of(desc, "beta_prop_EQ");
    a.rev_thrust = !rev.empty() && rev[0] != 0;
    a.beta_prop = !beta.empty() && beta[0] != 0;
    std::vector<int> nth(600, 0);
    const rgba plate = RGB(50, 52, 57), edge = RGB(84, 86, 92), ink = RGB(226, 228, 232);
    for (size_t i = 0; i < type.size(); i++) {
        const int t = (int)type[i];
        old_legend_struct l;
        if (t < 0 || t >= 600 || !OLD_legend(t, nth[t]++, a, &l)) continue;
        const double X = x[i], Y = y[i], k = i < size.size() ? size[i] : 1.0;
        const auto scaled = [k](float& v) { v = (float)(v * k); };
        for (float* v : {&l.x1, &l.y1, &l.x2, &l.y2, &l.title_x, &l.title_y}) scaled(*v);
        for (int m = 0; m < l.num_marks; m++) scaled(l.marks[m].x), scaled(l.marks[m].y);
        for (int m = 0; m < l.num_ticks; m++)
            for (float& v : l.ticks[m]) scaled(v);
        if (under_faces) {
            box(c, X + l.x1, Y + l.y1, X + l.x2, Y + l.y2, edge);
            box(c, X + l.x1 + 1, Y + l.y1 + 1, X + l.x2 - 1, Y + l.y2 - 1, plate);
            continue;
        }
        // each line of type as large as fits the plate, never larger than its size
        auto fitted = [&](const char* s, double px) {
            while (px > 4 && text_width(mono_font, s, (int)px) > l.x2 - l.x1 - 2) px -= 1;
            return (int)px;
        };
        if (l.title[0]) text(c, mono_font, l.title, fitted(l.title, OLD_LEGEND_TITLE_PX), X + l.title_x, Y + l.title_y, ink);
        for (int k = 0; k < l.num_marks; k++)
            text(c, mono_font, l.marks[k].text, fitted(l.marks[k].text, OLD_LEGEND_MARK_PX), X + l.marks[k].x,
                 Y + l.marks[k].y, ink);
        for (int k = 0; k < l.num_ticks; k++)
            line(c, {X + l.ticks[k][0], Y + l.ticks[k][1]}, {X + l.ticks[k][2], Y + l.ticks[k][3]}, 1.0,
                 k == 0 && t <= 48 ? AMBER : ink);
    }
}

// ---- the radio heads', audio panels' and selectors' faces ----

// the unlit parts the heads draw over: dark readout windows, knobs of a ring and an inner
// knob, raised buttons
void print_head_boxes(canvas& c, int type, double x, double y, double k)
{
    old_face_box b[OLD_FACE_BOXES_MAX];
    const int n = OLD_face_boxes(type, b, OLD_FACE_BOXES_MAX);
    for (int i = 0; i < n; i++) {
        const double cx = x + b[i].x * k, cy = y + b[i].y * k, hw = b[i].hw * k, hh = b[i].hh * k;
        switch (b[i].kind) {
        case 0: box(c, cx - hw, cy - hh, cx + hw, cy + hh, BLACK); break;
        case 1:
            disc(c, cx, cy, hw, RGB(92, 94, 98));
            disc(c, cx, cy, hw - 2 * k, RGB(30, 31, 33));
            disc(c, cx, cy, hw / 3 + 1, RGB(120, 122, 126));
            break;
        default:
            fill(c, {rounded_c(cx - hw, cy - hh, cx + hw, cy + hh, 2 * k)}, RGB(92, 94, 98));
            fill(c, {rounded_c(cx - hw + k, cy - hh + k, cx + hw - k, cy + hh - k, 1.5 * k)}, RGB(66, 68, 72));
            break;
        }
    }
}

// ---- the FMS units' key legends ----

// each key's legend as large as fits its key, a second line under the first where given
void fms_legends(canvas& c, int type, double x, double y, double k)
{
    const old_fms_geom& g = OLD_fms_geom[type == 390];
    const rgba ink = RGB(225, 226, 228);
    const auto legend = [&](const std::string& top, const std::string& below, double cx, double cy, double half) {
        const double room = 2 * half * k - 2;
        int px = 7;
        for (const std::string& s : {top, below})
            while (px > 4 && text_width(mono_font, s, px) > room) px--;
        if (below.empty()) return text(c, mono_font, top, px, x + cx * k, y + cy * k, ink);
        text(c, mono_font, top, px, x + cx * k, y + cy * k + 0.5 * px, ink);
        text(c, mono_font, below, px, x + cx * k, y + cy * k - 0.5 * px, ink);
    };
    static const char* const fn[5][2] = {{"CLR", "PLAN"}, {"PREV", ""}, {"NEXT", ""}, {"CLR", "LEG"}, {"DIR", "TO"}};
    static const char* const kind[5] = {"APT", "VOR", "NDB", "FIX", "L/L"};
    static const char* const pad[5][8] = {{"1", "2", "3", "A", "B", "C", "D", "E"}, {"4", "5", "6", "F", "G", "H", "I", "J"},
                                          {"7", "8", "9", "K", "L", "M", "N", "O"}, {"BACK", "0", "END", "P", "Q", "R", "S", "T"},
                                          {"LOAD", "SAVE", "U", "V", "W", "X", "Y", "Z"}};
    for (int b = 0; b < 5; b++) {
        legend(fn[b][0], fn[b][1], OLD_fms_big_x[b], g.y_top, g.big);
        legend(kind[b], "", OLD_fms_big_x[b], g.y_bot, g.big);
    }
    legend("+/-", "", 7 * g.but_dx - 55 + g.bus_x, g.but_dy - 22 + g.bus_y, g.sma);
    for (int r = 0; r < 5; r++)
        for (int col = 0; col < 8; col++)
            legend(pad[r][col], "", col * g.but_dx - 55 + g.bus_x, -26 - r * g.but_dy + g.bus_y, g.sma);
}

// ---- the vertical-speed dial's face ----

// Marks at the angles the needle turns to, from the law the dial's needle reads, so that
// needle and mark agree; thousands of ft/min on both sides of level.
void vvi_face(canvas& c, int type, double cx, double cy, double r)
{
    const vvi_scale* s = vvi_scale_of(type);
    if (!s) return;
    static const struct { float fpm; const char* label; } marks[] = {
        {0, "0"}, {500, ".5"}, {1000, "1"}, {2000, "2"}, {4000, "4"}, {6000, "6"}};
    for (const auto& m : marks)
        for (int sign : {1, -1}) {
            if (m.fpm == 0 && sign < 0) continue;
            const double a = VVI_ZERO_DEG + vvi_law_deg(*s, sign * m.fpm), rad = a * M_PI / 180.0;
            tick(c, cx, cy, a, r - 0.2 * r, r - 0.04 * r, 0.04 * r, WHITE);
            const double rl = r * 0.66;
            text(c, mono_font, m.label, (int)std::lround(0.17 * r), cx + rl * std::sin(rad), cy + rl * std::cos(rad), WHITE);
        }
    for (float fpm = 100; fpm < 2000; fpm += 100)   // the finer marks of the lower range
        for (int sign : {1, -1})
            if ((int)fpm % 500) tick(c, cx, cy, VVI_ZERO_DEG + vvi_law_deg(*s, sign * fpm), r - 0.12 * r, r - 0.04 * r, 0.02 * r, WHITE);
    text(c, mono_font, "UP", (int)std::lround(0.14 * r), cx - 0.3 * r, cy + 0.22 * r, WHITE);
    text(c, mono_font, "DN", (int)std::lround(0.14 * r), cx - 0.3 * r, cy - 0.22 * r, WHITE);
}

// ---- the counter altimeter's face ----

// Hundreds of feet round the dial, one turn a thousand feet as its needle turns, a tick
// every 20 ft; the drum windows and the setting knobs where the instrument has them.
void altimeter_face(canvas& c, double cx, double cy, double r, double k)
{
    for (int n = 0; n < 50; n++) tick(c, cx, cy, n * 7.2, r * (n % 5 ? 0.9 : 0.82), r - 0.04 * r, r * (n % 5 ? 0.025 : 0.035), WHITE);
    for (int n = 0; n < 10; n++) {
        const pt p = polar(cx, cy, r * 0.68, n * 36.0);
        text(c, mono_font, std::to_string(n), (int)std::lround(0.2 * r), p.x, p.y, WHITE);
    }
    for (const old_drum_window& w : {OLD_ALT_COUNTER, OLD_ALT_UNITS, OLD_ALT_MBAR, OLD_ALT_INHG})
        drum_window(c, cx, cy, k, w.x, w.y, w.drums);
    for (double x : {OLD_ALT_KNOB_LEFT_X, OLD_ALT_KNOB_RIGHT_X}) {
        const double kx = cx + x * k, ky = cy + OLD_ALT_KNOB_Y * k, kr = (OLD_ALT_KNOB_HALF - 1) * k;
        disc(c, kx, ky, kr, DARK);
        for (int a = 0; a < 360; a += 30) tick(c, kx, ky, a, kr * 0.6, kr, 0.8, GREY);
    }
}

// ---- the radio and heading instruments' printed parts ----

// VOR over ADF in the outer corner of each switch box of the RMI, off the bezel and clear
// of what stands below the box; the lever shows at ADF.
void rmi_legends(canvas& c, double cx, double cy, double k)
{
    for (int side = 0; side < 2; side++) {
        const old_box_struct b = OLD_rmi_switch(side);
        const double mx = cx + (side == 0 ? b.x1 + 9 : b.x2 - 9) * k;
        text(c, mono_font, "VOR", (int)std::lround(5 * k), mx, cy + (b.y2 - 3) * k, WHITE);
        text(c, mono_font, "ADF", (int)std::lround(5 * k), mx, cy + (b.y2 - 9) * k, WHITE);
    }
}

// The dial HSI's bezel: dark windows in light frames for its course and DME digits, its
// course and heading knobs with CRS and HDG over them.
void hsi_bezel(canvas& c, int type, double cx, double cy, double k)
{
    if (old_hsi_digits_struct d; OLD_hsi_digits(type, &d)) {
        float s, t, ds, dt;
        OLD_glyph_rect(d.font, '0', &s, &t, &ds, &dt);
        // three cells of the number renderer's pitch, their corners 2 pixels under y
        for (float x : {d.course_x, d.dme_x}) {
            const double x1 = cx + x * k - 2, x2 = cx + x * k + 18 * k + 1;
            const double y1 = cy + d.y * k - 4, y2 = cy + d.y * k - 2 + dt * k + 2;
            box(c, x1 - 1, y1 - 1, x2 + 1, y2 + 1, GREY);
            box(c, x1, y1, x2, y2, BLACK);
        }
    }
    float dx, dy;
    if (!OLD_dg_knobs(type, &dx, &dy)) return;
    for (int side : {-1, 1}) {
        disc(c, cx + side * dx * k, cy + dy * k, 8 * k, GREY);
        disc(c, cx + side * dx * k, cy + dy * k, 6 * k, DARK);
        text(c, mono_font, side < 0 ? "CRS" : "HDG", (int)std::lround(6 * k), cx + side * dx * k, cy + (dy + 14) * k, WHITE);
    }
}

// A light frame about the compass card's window, the case black inside it.
void compass_window(canvas& c, int type, double cx, double cy, double k)
{
    const old_box_struct w = OLD_compass_window(type);
    const double x1 = cx + w.x1 * k, x2 = cx + w.x2 * k, y1 = cy + w.y1 * k, y2 = cy + w.y2 * k;
    box(c, x1 - 2, y1 - 2, x2 + 2, y2 + 2, GREY);
    box(c, x1, y1, x2, y2, BLACK);
}

// ---- the small gauges' dials ----

// The radio altimeter's and the fuel dial's marks at the angles their needles turn to.
void small_dial_face(canvas& c, int type, double cx, double cy, double r)
{
    struct mark { float val; const char* label; };
    static const mark radalt[] = {{0, "0"},      {100, "1"},    {200, "2"},    {300, "3"},    {400, "4"},
                                  {500, "5"},    {1000, "10"},  {1500, "15"},  {2000, "20"},  {2500, "25"}};
    static const mark fuel[] = {{0, "E"}, {0.25f, ""}, {0.5f, "1/2"}, {0.75f, ""}, {1, "F"}};
    const bool alt = type == 334;
    const mark* marks = alt ? radalt : fuel;
    const size_t n = alt ? std::size(radalt) : std::size(fuel);
    for (size_t i = 0; i < n; i++) {
        const mark& m = marks[i];
        const double a = alt ? radalt_deg(m.val) : -135.0 + 270.0 * m.val, rad = a * M_PI / 180.0;
        tick(c, cx, cy, a, r - 0.2 * r, r - 0.04 * r, 0.05 * r, WHITE);
        const double rl = r * 0.64;
        text(c, mono_font, m.label, (int)std::lround((alt ? 0.17 : 0.3) * r), cx + rl * std::sin(rad), cy + rl * std::cos(rad), WHITE);
    }
    if (alt)
        for (float ft = 50; ft < 500; ft += 100) tick(c, cx, cy, radalt_deg(ft), r - 0.12 * r, r - 0.04 * r, 0.03 * r, WHITE);
    // in the quarter the radio altimeter's scale leaves free
    if (alt) text(c, mono_font, "RAD ALT", (int)std::lround(0.15 * r), cx - 0.4 * r, cy + 0.3 * r, WHITE);
    else text(c, mono_font, "FUEL", (int)std::lround(0.2 * r), cx, cy - 0.35 * r, WHITE);
}

// The angle-of-attack dial (a tick each 10 deg from -30 to 30, the needle at 90 - 6a) and
// the cabin rate selector (hundreds of ft/min from 250 to 2,500), marked where their
// needles turn.
void single_dial_face(canvas& c, int type, double cx, double cy, double r)
{
    const bool aoa = type == 378;
    for (int v = aoa ? -30 : 250; v <= (aoa ? 30 : 2500); v += aoa ? 10 : 250) {
        const double a = aoa ? 90.0 - 6.0 * v : (v - 250) * 0.12 - 135.0, rad = a * M_PI / 180.0;
        const bool major = aoa || v % 500 == 0 || v == 250;
        tick(c, cx, cy, a, r - (major ? 0.25 : 0.12) * r, r - 0.04 * r, 0.06 * r, WHITE);
        // a dial too small for its numbers keeps its ticks
        if (!major || (aoa && v % 30 != 0) || 0.26 * r < 6) continue;
        const std::string label = aoa ? std::to_string(v) : v == 250 ? ".25" : std::to_string(v / 100);
        const double rl = r * 0.55;
        text(c, mono_font, label, (int)std::lround(0.26 * r), cx + rl * std::sin(rad), cy + rl * std::cos(rad), WHITE);
    }
    if (0.22 * r >= 6) text(c, mono_font, aoa ? "AOA" : "RATE", (int)std::lround(0.22 * r), cx - 0.35 * r, cy - 0.35 * r, WHITE);
}

// One slot's face: a round gauge's bezel and dial, a case, a frame or a plate with its
// windows, knobs and buttons.
void print_face(canvas& panel, int t, double x, double y, double k)
{
    const old_face_struct f = OLD_face(t);
    const double hw = f.half_w * k, hh = f.half_h * k, r = f.r * k;
    if (r > 0) {
        ring(panel, x, y, r, hw, RGB(92, 94, 98));
        disc(panel, x, y, r, BLACK);
        if (t == 126) vvi_face(panel, t, x, y, r);
        if (t == 421) vvi_face(panel, 122, x, y, r);   // the cabin's climb dial reads 122's law
        if (t == 98 || t == 420) altimeter_face(panel, x, y, r, k);
        if (t >= 154 && t <= 156) rmi_legends(panel, x, y, k);
        if (t >= 109 && t <= 118) hsi_bezel(panel, t, x, y, k);
        if (t == 334 || t == 348) small_dial_face(panel, t, x, y, r);
        if (t == 378 || t == 419) single_dial_face(panel, t, x, y, r);
    } else if (t == 107) {   // the standby compass sits on the glare shield
        fill(panel, {rounded_c(x - hw, y - hh, x + hw, y + hh, 6 * k)}, BLACK);
        compass_window(panel, t, x, y, k);
    } else if (t == 199) {
        box(panel, x - hw, y - hh, x + hw, y + hh, RGB(22, 23, 25));
        box(panel, x - hw + 10 * k, y - hh + 10 * k, x + hw - 10 * k, y + hh - 10 * k, BLACK);
    } else {
        fill(panel, {rounded_c(x - hw, y - hh, x + hw, y + hh, 3 * k)}, RGB(44, 45, 48));
    }
    print_head_boxes(panel, t, x, y, k);
    if (t == 374 || t == 390) fms_legends(panel, t, x, y, k);
    if (t == 192) {   // the option panel's layer names over its buttons
        static const char* const names[6] = {"WXR", "TFC", "APT", "FIX", "VOR", "NDB"};
        for (int b = 0; b < 6; b++) text(panel, mono_font, names[b], 6, x + (-51 + 20 * b) * k, y + 8 * k, WHITE);
    }
}

bool write_aircraft(const std::string& desc, const std::string& stem, const std::string& app, const canvas& linear)
{
    const std::vector<double> type = numbers_of(desc, "ins_type"), x = numbers_of(desc, "ins_x"), y = numbers_of(desc, "ins_y");
    if (type.empty() || type.size() != x.size() || type.size() != y.size()) {
        fprintf(stderr, "make_legacy_sheets: %s has no matching ins_type, ins_x and ins_y lines\n", desc.c_str());
        return false;
    }
    canvas panel(1024, 768);
    box(panel, 0, 0, 1024, 768, RGB(58, 60, 64));                  // the shroud
    box(panel, 0, 520, 1024, 560, RGB(30, 31, 33));                // the glare shield
    // the windshield above it keyed out before the faces: a unit standing over it keeps its own
    clear(panel, 0, 560, 1024, 768);
    const std::vector<double> size = numbers_of(desc, "ins_size");
    draw_legends(panel, desc, type, x, y, size, true);
    for (size_t i = 0; i < type.size(); i++) {
        const int t = (int)type[i];
        if (t >= 62 && t <= 73) continue;   // the flap and trim plates are their faces
        print_face(panel, t, x[i], y[i], i < size.size() ? size[i] : 1.0);
    }
    if (!load_aircraft(app, stem)) {
        fprintf(stderr, "make_legacy_sheets: cannot read the aircraft %s.acf\n", stem.c_str());
        return false;
    }
    print_faces(panel, linear, type, x, y, size);
    draw_legends(panel, desc, type, x, y, size, false);
    const rgba warm = RGB(255, 228, 170);
    return write_bmp(linear, stem + "_test_linear.bmp", true) && write_bmp(linear, stem + "_test_linear_LIT.bmp", true, warm) &&
           write_bmp(panel, stem + "_panel.bmp", true) && write_bmp(panel, stem + "_panel_LIT.bmp", true, warm);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool aircraft = argc == 7 && strcmp(argv[3], "--aircraft") == 0;
    if (!aircraft && argc != 4 && !(argc == 5 && strcmp(argv[4], "--manifest") == 0)) {
        fprintf(stderr, "usage: make_legacy_sheets <sans.ttf> <mono.ttf> <bitmaps folder> [--manifest]\n"
                        "       make_legacy_sheets <sans.ttf> <mono.ttf> --aircraft <description.txt> <file stem> <application folder>\n");
        return 2;
    }
    face sans, mono;
    if (!open_face(sans, argv[1]) || !open_face(mono, argv[2])) {
        fprintf(stderr, "make_legacy_sheets: cannot open the fonts %s, %s\n", argv[1], argv[2]);
        return 1;
    }
    mono_font.f = mono.f;
    auto close_fonts = [&] {
        FT_Done_Face(sans.f);
        FT_Done_Face(mono.f);
        FT_Done_FreeType(sans.lib);
        FT_Done_FreeType(mono.lib);
    };

    sheet near_glyphs, lin_glyphs;
    for (int c : {109, 110, 111, 112, 113, 114, 115, 118}) draw_font(near_glyphs, mono, c, true);
    for (int c : {116, 117}) draw_font(lin_glyphs, mono, c, true);
    for (int c : {109, 110, 111, 112, 113, 114, 115, 118}) glyph_grid(c, OLD_NEAR_TEX);
    for (int c : {116, 117}) glyph_grid(c, OLD_LIN_TEX);

    canvas nearest(N, N), linear(N, N);
    glyphs_onto(nearest, near_glyphs);
    glyphs_onto(linear, lin_glyphs);
    draw_needles(linear, aircraft);
    draw_tapes(linear);
    draw_scale_cells(linear);
    draw_roses(linear);
    draw_horizon_layers(linear);
    draw_horizon_cover(nearest);
    draw_handles(nearest, linear);
    draw_map_symbols(nearest, linear);
    draw_reply_lamp(nearest);
    if (aircraft) {
        const bool ok = write_aircraft(argv[4], argv[5], argv[6], linear);
        close_fonts();
        if (!ok) fprintf(stderr, "make_legacy_sheets: cannot write the art of %s\n", argv[5]);
        return ok ? 0 : 1;
    }
    const std::string dir = std::string(argv[3]) + "/legacy custom panels";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    // the blend sheet: a soft round shadow, brightness its alpha
    canvas blend_sheet(N, N);
    for (int k = 0; k < 32; k++) disc(blend_sheet, 256, 256, 250 - 7.5 * k, RGB(0, 0, 0, 0.06f));
    draw_horizon_shadow(blend_sheet);

    canvas compass(256, 256), hsi(256, 256);
    card(compass, 128, 128, 127, 18, false);
    card(hsi, 128, 128, 127, 16, true);

    const rgba warm = RGB(255, 228, 170);
    const bool ok = write_bmp(nearest, dir + "/panel_test_nearest.bmp", true) &&
                    write_bmp(nearest, dir + "/panel_test_nearest_LIT.bmp", true, warm) &&
                    write_bmp(linear, dir + "/panel_test_linear.bmp", true) &&
                    write_bmp(linear, dir + "/panel_test_linear_LIT.bmp", true, warm) &&
                    write_bmp(blend_sheet, dir + "/panel_blend_linear.bmp", false) &&
                    write_bmp(compass, dir + "/panel_compass_rose.bmp", true) &&
                    write_bmp(hsi, dir + "/panel_HSI_rose.bmp", true);
    if (argc == 5) {
        for (const part_rect& p : parts) printf("part %d %g %g %g %g %s\n", p.sheet, p.s1, p.s2, p.t1, p.t2, p.name.c_str());
        for (size_t i = 0; i < parts.size(); i++)
            for (size_t j = i + 1; j < parts.size(); j++)
                if (overlap(parts[i], parts[j]))
                    printf("overlap %s | %s\n", parts[i].name.c_str(), parts[j].name.c_str());
    }
    close_fonts();
    if (!ok) {
        fprintf(stderr, "make_legacy_sheets: cannot write the sheets into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
