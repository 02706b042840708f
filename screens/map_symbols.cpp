/*
 * Turns window positions into map symbols: atlas cut-outs and aircraft top views become turned
 * textured quads, a localizer becomes five lines, and a navaid may get a framed text box.
 * plot_icon and plot_nav choose the picture by type code and, except for the localizer, reach the
 * screen through sym_quad. A navaid's label must first win its place from MAP_label_room, which
 * compares it with the boxes kept since MAP_labels_begin; after MAP_labels_end it compares nothing
 * and lets every label through.
 */
#include "screens/map_symbols.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/math_helpers.h"
#include "world/world_lists.h"

namespace {

// Screen 19 is called SCREEN_MAP here but SCREEN_IOS in screens/map_window.cpp, where SCREEN_MAP
// is 16.
enum { ATLAS_TEX = 468, TOP_VIEW_TEX = 180, SCREEN_MAP = 19, SCREEN_CHART = 23 };

struct atlas_rect { float s1, s2, t1, t2; };   // atlas pixels

// One textured quad centred on (x, y), half sizes ds, dt pixels, turned psi_deg
// clockwise; texture coordinates s1..s2, t1..t2 (0..1).
void sym_quad(int tex, int color, float x, float y, float ds, float dt, float psi_deg, float s1, float s2, float t1,
              float t2)
{
    if (!std::isfinite(psi_deg)) psi_deg = 0.0f;   // a variation or heading not known: north up
    const float a = psi_deg * (float)M_PI / 180.0f, s = sinf(a), c = cosf(a);
    // At psi 90 (s = 1, c = 0) the lower left corner (x - ds, y - dt) moves to (x - dt, y + ds),
    // the upper left: a clockwise turn.
    OGL_2dquad(tex, color, 1.0f,
               x - ds * c - dt * s, y - dt * c + ds * s, s1, t1,
               x - ds * c + dt * s, y + dt * c + ds * s, s1, t2,
               x + ds * c + dt * s, y + dt * c - ds * s, s2, t2,
               x + ds * c - dt * s, y - dt * c - ds * s, s2, t1, 1, 5);
}

void atlas_symbol(int color, float x, float y, const atlas_rect& r, float psi_deg)
{
    // Half the cut-out's own size gives one window unit per atlas pixel: {414, 428, 220, 236} is
    // drawn 14 by 16. Dividing by 512 brings the pixels to 0..1.
    sym_quad(ATLAS_TEX, color, x, y, (r.s2 - r.s1) / 2, (r.t2 - r.t1) / 2, psi_deg, r.s1 / 512.0f, r.s2 / 512.0f,
             r.t1 / 512.0f, r.t2 / 512.0f);
}

// The branch is chosen at compile time and the other is not instantiated, so a settings type
// without mapW_tab still builds and counts as tab 0.
template <class S> int map_tab_of(const S& s)
{
    if constexpr (is_sim_set<S>) return s.mapW_tab;
    else return 0;
}

// The icon of aircraft slot p: its top view, the same area for every aircraft.
void aircraft_icon(float x, float y, int color, int p)
{
    float sx = veh[p].size_x, sz = veh[p].size_z;
    // Extents not yet measured (or nonsense) draw the square of equal extents.
    if (!(sx > 0.0f) || !(sz > 0.0f) || !std::isfinite(sx) || !std::isfinite(sz)) sx = sz = 1.0f;
    // The product ds * dt is 225 whatever the ratio: sizes 20 by 5 give 30 and 7.5, a quad of 60
    // by 15.
    const float ds = 15.0f * sqrtf(sx / sz), dt = 15.0f * sqrtf(sz / sx);
    sym_quad(TOP_VIEW_TEX + p, color, x, y, ds, dt, flt[p].psi, 0.0f, 1.0f, 0.0f, 1.0f);

    if (p != 0 || mnw.top_win != SCREEN_MAP) return;
    // The instructor's range rings round the user's aircraft.
    const float r = 20.0f * con.nmtomtrs * mnw.map_pix_per_meter;
    // Without a usable map scale the radius is zero, negative or not finite, and the rings are
    // left out.
    if (!(r > 0.0f) || !std::isfinite(r)) return;
    OGL_framecircle(63, x, y, r);
    OGL_string(63, x + 2, y + r + 2, "20 nm", 9999, 100);
    OGL_framecircle(63, x, y, r / 2);
    OGL_string(63, x + 2, y + r / 2 + 2, "10 nm", 9999, 100);
    for (int a = 0; a < 360; a += 30) OGL_line(63, 1.0f, x, y, x + r * lookup_sin[a], y + r * lookup_cos[a]);
}

// The feather of a localizer: three lines out along the approach and two closing its tip.
void localizer_feather(float x, float y, int color, const vec_nav_struct& n)
{
    // The course plus 180 points back to where approaching aircraft come from: a course of 90 lays
    // the feather to the west. z_north_os brings the true heading into the local frame.
    const float hdng = n.psi_true + 180.0f + z_north_os(n.lat, n.lon);
    const bool chart = mnw.top_win == SCREEN_CHART;
    // The lengths follow the zoom, 50 and 60 at zoom 2 on the map. The middle line is the shorter
    // one, so the tip is notched.
    const float L1 = mnw.map_zoom * (chart ? 55.0f : 25.0f), L2 = mnw.map_zoom * (chart ? 60.0f : 30.0f);
    auto at = [&](float len, float deg, float* px, float* py) {
        const float a = deg * (float)M_PI / 180.0f;
        *px = x + len * sinf(a);
        *py = y + len * cosf(a);
    };
    float x1, y1, x2, y2, x3, y3;
    at(L1, hdng, &x1, &y1);
    at(L2, hdng - 4.0f, &x2, &y2);
    at(L2, hdng + 4.0f, &x3, &y3);
    OGL_line(color, 1.0f, x, y, x1, y1);
    OGL_line(color, 1.0f, x, y, x2, y2);
    OGL_line(color, 1.0f, x, y, x3, y3);
    OGL_line(color, 1.0f, x1, y1, x2, y2);
    OGL_line(color, 1.0f, x1, y1, x3, y3);
}

struct label_rect { float x1, y1, x2, y2; };
std::vector<label_rect> placed;
bool placing;
void box_text(float bx, float by, int color, const vec_nav_struct& n);

void label_box(float x, float y, int color, const vec_nav_struct& n)
{
    const bool chart = mnw.top_win == SCREEN_CHART;
    const bool ndb = n.type == 2, loc = n.type == 4 || n.type == 5;
    const float D = chart ? 30.0f : (ndb ? 20.0f : 40.0f);
    const float bx = x + D, by = y - D;
    // Asking also claims the space, so ask once per label and before drawing any of it; a refusal
    // drops leader line, box and text together.
    if (!MAP_label_room(bx - 13, by - 10, bx + 50, by + 10)) return;
    if (chart) {
        // The leader starts 8 units off centre to clear the symbol; a localizer has only its lines
        // there, so it starts at the centre.
        const float d = loc ? 0.0f : 8.0f;
        OGL_line(color, 1.0f, x + d, y - d, bx, by);
    }
    const int tab = map_tab_of(set);
    if (tab == 0 || tab == 1 || chart) OGL_fillrect(51, 0.5f, bx - 13, by - 10, 63, 20);
    // This 63 by 20 box is the rectangle claimed above, bx - 13 to bx + 50 and by - 10 to by + 10;
    // change them together.
    OGL_framerect(color, 1.0f, bx - 13, by - 10, 63, 20);
    box_text(bx, by, color, n);
}

void box_text(float bx, float by, int color, const vec_nav_struct& n)
{
    const bool ndb = n.type == 2;

    char name[11];
    snprintf(name, sizeof name, "%s", n.nav_name.c_str());   // the first 10 characters
    char id[sizeof n.nav_id + 1];
    memcpy(id, n.nav_id, sizeof n.nav_id);
    id[sizeof n.nav_id] = 0;                                 // bounded even if a record lost its terminator
    OGL_string(color, bx - 11, by + 1, name, 9999, 100);
    OGL_string(color, bx - 11, by - 8, id, 9999, 100);
    // An NDB's frq is shown as it stands, the others' is in hundredths: 11030 reads 110.30.
    if (ndb) OGL_number(color, bx + 19, by - 8, (float)n.frq, 3, 0, 101);
    else OGL_number(color, bx + 19, by - 8, (float)n.frq / 100.0f, 5, 2, 101);
}

}  // namespace

void plot_icon(float x, float y, int color, int obj_type, int I)
{
    switch (obj_type) {
    case 2:   atlas_symbol(color, x, y, {414, 428, 220, 236}, 0); return;   // the editor's object kinds
    case 3:   atlas_symbol(color, x, y, {396, 410, 220, 236}, 0); return;
    case 5:   atlas_symbol(color, x, y, {414, 428, 238, 254}, 0); return;
    case 6:   atlas_symbol(color, x, y, {414, 428, 256, 272}, 0); return;
    case 8:   atlas_symbol(color, x, y, {414, 428, 274, 290}, 0); return;
    case 97:  atlas_symbol(color, x, y, {378, 392, 220, 236}, 0); return;
    case 98:  atlas_symbol(color, x, y, {378, 392, 238, 254}, 0); return;
    case 100: atlas_symbol(color, x, y, {485, 500, 238, 289}, 0); return;
    case 101: atlas_symbol(color, x, y, {467, 482, 238, 289}, 0); return;
    case 102: atlas_symbol(color, x, y, {450, 464, 256, 272}, 0); return;
    case 103: atlas_symbol(color, x, y, {450, 464, 238, 254}, 0); return;
    case 104: atlas_symbol(color, x, y, {450, 464, 220, 236}, 0); return;
    case 99:
        if (I >= 0 && I < ACF_SLOTS) aircraft_icon(x, y, color, I);
        return;
    default: MACIBM_alert(0, "Bad plot_icon type!", "", "", "", ALERT_FATAL);
    }
}

// Goes past MAP_label_room, so the box is neither refused nor remembered.
void plot_nav_label(float bx, float by, int I)
{
    if (I < 0 || I >= (int)vec_nav.size()) return;
    OGL_fillrect(51, 1.0f, bx - 13, by - 10, 63, 20);
    OGL_framerect(15, 1.0f, bx - 13, by - 10, 63, 20);
    box_text(bx, by, 15, vec_nav[I]);
}

void plot_nav(float x, float y, int color, int obj_type, int I, int with_label)
{
    if (I < 0 || I >= (int)vec_nav.size()) return;
    const vec_nav_struct& n = vec_nav[I];
    const bool chart = mnw.top_win == SCREEN_CHART;
    switch (obj_type) {
    case 2: atlas_symbol(color, x, y, {378, 392, 256, 272}, 0); break;
    case 3:
        if (chart) atlas_symbol(color, x, y, {378, 392, 274, 290}, 0);
        else atlas_symbol(color, x, y, {306, 377, 219, 290}, -env.mag_var);
        break;
    case 4:
    case 5: localizer_feather(x, y, color, n); break;
    case 6: atlas_symbol(color, x, y, {396, 410, 238, 254}, 0); break;
    case 7:
    case 8:
    case 9: atlas_symbol(color, x, y, {396, 410, 256, 272}, n.psi_true); break;
    case 12: atlas_symbol(color, x, y, {450, 464, 274, 290}, 0); break;
    default: MACIBM_alert(0, "Bad plot_nav type!", "", "", "", ALERT_FATAL); return;
    }
    // label_box takes its offset and frequency format from n.type, not obj_type, so the two must
    // agree.
    if (with_label && (obj_type == 2 || obj_type == 3 || obj_type == 12 || (chart && (obj_type == 4 || obj_type == 5))))
        label_box(x, y, color, n);
}

void MAP_labels_begin()
{
    placed.clear();
    placing = true;
}

void MAP_labels_end() { placing = false; }

// The first box to ask wins. The comparisons are strict, so boxes spanning 0..63 and 63..126 touch
// and both stay. A refused box is not recorded and blocks nothing later.
bool MAP_label_room(float x1, float y1, float x2, float y2)
{
    if (!placing) return true;
    for (const label_rect& r : placed)
        if (x1 < r.x2 && r.x1 < x2 && y1 < r.y2 && r.y1 < y2) return false;
    placed.push_back({x1, y1, x2, y2});
    return true;
}
