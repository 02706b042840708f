// The legacy moving maps: EFIS maps, the argus display and the weather-radar display.
// Each call reads the flight, the radios, the GPS and FMS plan and the loaded region's
// lists and keeps nothing of its own but the traffic alert, which belongs to the frame.
#include <GL/gl.h>

#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "io/plugin_host.h"
#include "io/sound.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "render/radar_image.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

constexpr int ARGUS = 331, RADAR = 333, HITS_MAP = 191, TCAS_SOUND = 69;
constexpr float PIX = 1.0f / OLD_SHEET_PIX;

// The alert of the last frame whose acting pass saw a map, and of the frame under way:
// every map slot of a frame adds to one alert, and its edge sounds once.
int o_tcas_alert;
// The pan_frame that alert_now belongs to; work_alert compares it with the current one to see when
// a new frame has begun.
unsigned alert_frame;
int alert_now;

bool efis_map(int t) { return (t >= 185 && t <= 187) || (t >= 371 && t <= 373); }

bool powered() { return set.avionics && tot_volt_avail() > 0.1f; }

// Corners are measured from the slot's centre. Layout 6 is the arc-style map with its range marks
// and pointers; 7, 8 and 9 are the argus pages, which differ in where the aircraft stands and
// whether the map turns.
struct box_struct {
    float x1, y1, x2, y2;
    int layout;
};

box_struct box_of(int t)
{
    box_struct b{-111, -118, 111, 138, 6};
    OLD_map_box(t, &b.x1, &b.y1, &b.x2, &b.y2);
    // An arg_mode outside 7 to 9 falls back to page 8, so the layout tests further on meet known
    // values.
    if (t == ARGUS) b.layout = nav.arg_mode >= 7 && nav.arg_mode <= 9 ? nav.arg_mode : 8;
    return b;
}

using cell_struct = old_map_cell;
constexpr cell_struct NDB_CELL = OLD_map_cells[OLD_MAP_NDB], VOR_CELL = OLD_map_cells[OLD_MAP_VOR],
                      FIX_CELL = OLD_map_cells[OLD_MAP_FIX], APT_CELL = OLD_map_cells[OLD_MAP_APT],
                      SHIP_CELL = OLD_map_cells[OLD_MAP_SHIP];

// One map's frame: the aircraft point, scale and turn, all in window pixels from the slot.
struct view_struct {
    box_struct b;   // already times ins_size
    // xp, yp is where the aircraft stands, ppm is pixels per metre, psi_m is the heading that
    // points up, and R is the pixels from the aircraft to the top edge, which equals the selected
    // range.
    float xp, yp, ppm, psi_m, R;
    bool argus;
    float X(float dx, float dz) const { return xp + ppm * rx3d(dx, dz, 360.0f - psi_m); }
    // World z grows to the south while the window's y grows upward, hence the minus: a point due
    // north has a negative dz and lands above the aircraft on an unturned map.
    float Y(float dx, float dz) const { return yp - ppm * rz3d(dx, dz, 360.0f - psi_m); }
    bool inside(float x, float y) const { return x >= b.x1 && x <= b.x2 && OLD_in_efis(b.x1, b.y1, b.x2, b.y2, x, y); }
};

// A list item's place on the region's flat projection, from the aircraft.
void flat(double lat, double lon, float* dx, float* dz)
{
    // The planet picks an entry of the offset tables, so it is held to 0 or 1. East-west distance
    // shrinks by the cosine of the item's own latitude, not the aircraft's.
    const int p = intlim(env.planet, 0, 1);
    const double lon_ref = env.lon_wes + lon_secs_os[p], lat_ref = env.lat_sou + lat_secs_os[p];
    const double m = con.planet_deg_mtrs;
    *dx = (float)((lon - lon_ref) * m * cos(lat * con.degtorad) - flt[0].dob_x);
    *dz = (float)((lat_ref - lat) * m - flt[0].dob_z);
}

// The exact place at the aircraft's elevation, from the aircraft.
void exact(double lat, double lon, float* dx, float* dz)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, flt[0].dob_ele);
    *dx = (float)(x - flt[0].dob_x);
    *dz = (float)(z - flt[0].dob_z);
}

// OLD_plot_INS_needle scales its place; ours is in window pixels already.
void needle_at(float x, float y, float ang, int kind)
{
    // Dividing first cancels the needle's own scaling: at a size of 1.5, x = 30 is passed as 20.
    // The test keeps a zero size from dividing.
    if (ins_size > 0.0f) OLD_plot_INS_needle(x / ins_size, y / ins_size, ang, kind);
}

// ---- the symbol batch ----

void symbol_quad(float X, float Y, cell_struct c)
{
    // Adds one 14 by 14 pixel quad, the same at any slot size, to the batch that symbols() has
    // open with the sheet bound.
    const float s1 = c.s * PIX, s2 = (c.s + OLD_MAP_CELL) * PIX, t1 = c.t * PIX, t2 = (c.t + OLD_MAP_CELL) * PIX;
    glTexCoord2f(s1, t1); glVertex2f(X - 7.0f, Y - 7.0f);
    glTexCoord2f(s1, t2); glVertex2f(X - 7.0f, Y + 7.0f);
    glTexCoord2f(s2, t2); glVertex2f(X + 7.0f, Y + 7.0f);
    glTexCoord2f(s2, t1); glVertex2f(X + 7.0f, Y - 7.0f);
}

// A symbol at (x, y) about the slot with its label below; nothing outside the display.
void symbol(const view_struct& v, float x, float y, cell_struct c, const char* label)
{
    // The test is made in slot coordinates; the window offset is added after it because glVertex2f
    // takes raw window places. Rounding puts the quad on whole pixels.
    if (!v.inside(x, y)) return;
    const float X = (float)intround(x + mnw.win_x), Y = (float)intround(y + mnw.win_y);
    symbol_quad(X, Y, c);
    if (!label) return;
    int n = 0;
    while (n < 5 && label[n]) n++;
    // a letter the clip would take whole is left out
    const float L = mnw.win_x + v.b.x1, R = mnw.win_x + v.b.x2, B = mnw.win_y + v.b.y1;
    // Centres the label at 6 pixels a letter, of which at most five are used: five letters start
    // 15 pixels left of the symbol.
    float cx = X - 3.0f * (float)n;
    for (int k = 0; k < n; k++, cx += 6.0f)
        if (cx + 6.0f > L && cx < R && Y - 15.0f + 8.0f > B) OLD_OGL_char(cx, Y - 15.0f, (unsigned char)label[k], 110);
}

bool nav_ok(int w) { return w >= 0 && (size_t)w < vec_nav.size(); }
bool fix_ok(int w) { return w >= 0 && (size_t)w < vec_fix.size(); }
// An airport without runways is refused too, since its place on the map is read from rwy[0].
bool apt_ok(int w) { return w >= 0 && (size_t)w < vec_apt.size() && !vec_apt[(size_t)w].rwy.empty(); }

void navaid(const view_struct& v, int w, cell_struct c, bool labelled)
{
    if (!nav_ok(w)) return;
    const vec_nav_struct& n = vec_nav[(size_t)w];
    float dx, dz;
    flat(n.lat, n.lon, &dx, &dz);
    symbol(v, v.X(dx, dz), v.Y(dx, dz), c, labelled ? n.nav_id : nullptr);
}

void fix(const view_struct& v, int w, bool labelled)
{
    if (!fix_ok(w)) return;
    const vec_fix_struct& f = vec_fix[(size_t)w];
    float dx, dz;
    flat(f.lat, f.lon, &dx, &dz);
    symbol(v, v.X(dx, dz), v.Y(dx, dz), FIX_CELL, labelled ? f.fix_name : nullptr);
}

void airport(const view_struct& v, int w)
{
    if (!apt_ok(w)) return;
    const vec_rwy_struct& r = vec_apt[(size_t)w].rwy[0];
    float dx, dz;
    flat(r.lat, r.lon, &dx, &dz);
    symbol(v, v.X(dx, dz), v.Y(dx, dz), APT_CELL, vec_apt[(size_t)w].apt_id);
}

// max is the last used index, not a count. With a size of 10, a max of 4 gives 4, 12 gives 9, and
// -1 stays -1 so the caller's loop does not run.
int list_last(int max, int size) { return max < size ? max : size - 1; }

// Draws symbols and labels in one quad batch, so the helpers called before glEnd must not change
// texture or state. detail is the airport left to detail_airport, or -1 for none.
void symbols(const view_struct& v, float range, int detail, int col)
{
    PAN_state_and_bind(near_tex(), col);
    glBegin(GL_QUADS);
    // With the ranges range_of gives, navaid names show at 10, 20 and 40 nm and fix names at 10
    // and 20 nm.
    const bool nav_label = range < 80.0f, fix_label = range < 40.0f;
    // The GPS destination is drawn here even when its kind is switched off for the map.
    if (nav.gps_type == 2) navaid(v, nav.gps_ndb_index, NDB_CELL, nav_label);
    if (nav.gps_type == 3) navaid(v, nav.gps_vor_index, VOR_CELL, nav_label);
    if (nav.gps_type == 11) fix(v, nav.gps_fix_index, fix_label);
    if (nav.EFIS_ndb)
        for (int i = 0; i <= list_last(ndb_lcl_max, REGION_NAVS); i++) navaid(v, ndb_lcl_to_wrl[i], NDB_CELL, nav_label);
    if (nav.EFIS_vor)
        for (int i = 0; i <= list_last(vor_lcl_max, REGION_NAVS); i++) navaid(v, vor_lcl_to_wrl[i], VOR_CELL, nav_label);
    if (nav.EFIS_fix)
        for (int i = 0; i <= list_last(fix_lcl_max, REGION_FIXES); i++) fix(v, fix_lcl_to_wrl[i], fix_label);
    if (nav.EFIS_apt)
        for (int i = 0; i <= list_last(apt_lcl_max, REGION_APTS); i++)
            if (apt_lcl_to_wrl[i] != detail) airport(v, apt_lcl_to_wrl[i]);
    glEnd();
}

// ---- the layout-6 furniture ----

void range_marks(const view_struct& v, float range, int col)
{
    const float s = ins_size, R = v.R, x = v.xp, y = v.yp;
    OGL_line(45, 1.0f, x, y, x, y + R);
    OLD_OGL_string(col, x - 2 * s, y + 0.75f * R - 3 * s, "-", 9999, 110);
    OLD_OGL_string(col, x - 2 * s, y + 0.25f * R - 3 * s, "-", 9999, 110);
    OLD_OGL_string(col, x - 2 * s, y + 0.5f * R - 3 * s, "-   nm", 9999, 110);
    OLD_OGL_number(col, x + 4 * s, y + 0.5f * R - 3 * s, range * 0.5f, 3, 0, 0, 110);
    // Angle of the held heading from straight up: holding 120 while heading 90 gives 30 degrees, a
    // line ending half of R to the right and 0.87 R up.
    const float b = (nav.hdg_hold_mag - flt[0].psi_ind_mag[1]) * con.degtorad;
    OGL_line(47, 0.75f, x, y, x + R * sinf(b), y + R * cosf(b));
}

void bearing_pointers(const view_struct& v)
{
    // Each selector serves two sources: EFIS_1_sel shows source 0 at 2 and source 2 at 0, and
    // EFIS_2_sel does the same for 1 and 3. Any other value hides both.
    const bool on[4] = {nav.type[0] != 0 && nav.EFIS_1_sel == 2, nav.type[1] != 0 && nav.EFIS_2_sel == 2,
                        nav.type[2] != 0 && nav.EFIS_1_sel == 0, nav.type[3] != 0 && nav.EFIS_2_sel == 0};
    for (int i = 0; i < 4; i++) {
        if (!on[i]) continue;
        // Bearing from east over north, less the heading: a station due east while heading 30 lies
        // at 60 degrees. The z terms are swapped because z grows southward.
        const float beta = atan2f(nav.X_nav[i] - (float)flt[0].dob_x, (float)flt[0].dob_z - nav.Z_nav[i]) *
                               con.radtodeg - flt[0].psi;
        const float sx = v.R * sinf(beta * con.degtorad), sy = v.R * cosf(beta * con.degtorad);
        // The pointer is two pieces on opposite sides of the range circle, with needle kinds 61
        // and 62 for source 0 up to 67 and 68 for source 3.
        needle_at(v.xp + sx, v.yp + sy, beta, 61 + 2 * i);
        needle_at(v.xp - sx, v.yp - sy, beta, 62 + 2 * i);
    }
}

// An entry within 0.01 degree of zero in both latitude and longitude counts as blank.
bool leg_filled(int e) { return std::fabs(nav.fms_lat[e]) > 0.01f || std::fabs(nav.fms_lon[e]) > 0.01f; }

void fms_route(const view_struct& v)
{
    // Each leg runs from the entry before it, so the active leg starts at the previous entry and
    // not at the aircraft. Entry 0 has none before it and starts at the aircraft.
    for (int e = intlim(nav.fms_next_index, 0, 99); e <= 99; e++) {
        if (!leg_filled(e)) continue;
        float dx1, dz1, dx2, dz2;
        if (e == 0) exact(flt[0].dob_lat, flt[0].dob_lon, &dx1, &dz1);
        else exact(nav.fms_lat[e - 1], nav.fms_lon[e - 1], &dx1, &dz1);
        exact(nav.fms_lat[e], nav.fms_lon[e], &dx2, &dz2);
        OGL_line(53, 1.0f, v.X(dx1, dz1), v.Y(dx1, dz1), v.X(dx2, dz2), v.Y(dx2, dz2));
    }
}

void detail_airport(const view_struct& v, int w)
{
    if (!apt_ok(w)) return;
    const vec_rwy_struct& r = vec_apt[(size_t)w].rwy[0];
    float dx, dz;
    exact(r.lat, r.lon, &dx, &dz);
    // A plan_rwy_dir of 1 turns the runway round, so the approach line is drawn to its other side.
    const float rho = r.psi_true + 180.0f * (float)atc.plan_rwy_dir;
    const float X = v.X(dx, dz), Y = v.Y(dx, dz);
    // A place that is not a number would slip through the reach test below, whose comparisons
    // would all be false.
    if (!std::isfinite(X) || !std::isfinite(Y)) return;
    // The line runs 20 km back against the landing direction: for 90 degrees it ends 20 km west.
    // It is drawn before the reach test because it can cross the display while the airport lies
    // outside.
    const float ax = dx - 20000.0f * sinf(rho * con.degtorad), az = dz + 20000.0f * cosf(rho * con.degtorad);
    OGL_line(45, 0.5f, X, Y, v.X(ax, az), v.Y(ax, az));
    // the runway and its name only where the clip could leave some of them
    constexpr float reach = 30.0f;
    if (X < v.b.x1 - reach || X > v.b.x2 + reach || Y < v.b.y1 - reach || Y > v.b.y2 + reach) return;
    needle_at(X, Y, rho - v.psi_m, 47);
    OLD_OGL_string(45, X - 11.0f * ins_size, Y - 15.0f * ins_size, vec_apt[(size_t)w].apt_id, 9999, 110);
}

void ships(const view_struct& v)
{
    static const char* const names[2] = {"CARRIER", "FRIGATE"};
    for (int i = 0; i < 2; i++) {
        const float dx = env.boat_x[i] - (float)flt[0].dob_x, dz = env.boat_z[i] - (float)flt[0].dob_z;
        const float x = v.X(dx, dz), y = v.Y(dx, dz);
        if (!(x >= v.b.x1 && x <= v.b.x2 && y >= v.b.y1 && y <= v.b.y2)) continue;
        // The argus shows its full box; the others keep the 45 degree wedge that OLD_in_efis cuts.
        if (!v.argus && !(y - v.b.y1 > std::fabs(x))) continue;
        const float X = (float)intround(x), Y = (float)intround(y);
        OLD_OGL_string(58, X - 21.0f, Y - 13.0f, names[i], 9999, 110);
        const float s1 = SHIP_CELL.s * PIX, s2 = (SHIP_CELL.s + OLD_MAP_CELL) * PIX, t1 = SHIP_CELL.t * PIX,
                    t2 = (SHIP_CELL.t + OLD_MAP_CELL) * PIX;
        OGL_2dquad(lin_tex(), 45, 1.0f, X - 7, Y - 7, s1, t1, X - 7, Y + 7, s1, t2, X + 7, Y + 7, s2, t2, X + 7, Y - 7,
                   s2, t1, 1, 5);
    }
}

// The other aircraft, coloured by height; 1 when one is close enough to alert.
int traffic(const view_struct& v)
{
    int alert = 0;
    // a plug-in's answer is held to the aircraft there are
    const int n = intlim(SVPGetNumberPlanesToHandle(set.numacf, 0), 1, intlim(set.numacf, 1, ACF_SLOTS));
    // Starts at 1 because aircraft 0 is the one the map is centred on.
    for (int p = 1; p < n; p++) {
        const flt_struct& o = flt[p];
        const float dx = (float)(o.dob_x - flt[0].dob_x), dz = (float)(o.dob_z - flt[0].dob_z);
        const float dh = (float)(o.dob_y - flt[0].dob_y) * con.mtrstoft;
        const float d = std::sqrt(dx * dx + dz * dz) * con.mtrstonm;
        if (std::fabs(dh) < 100.0f && d < 1.0f && !flt[0].onground_any) alert = 1;
        // The acting pass needs just the alert, so it goes through the whole list without drawing.
        if (pan_acting) continue;
        const float x = v.X(dx, dz), y = v.Y(dx, dz);
        if (!(x >= v.b.x1 && x <= v.b.x2 && y >= v.b.y1 && y <= v.b.y2 && y - v.b.y1 > std::fabs(x))) continue;
        int col = 45;
        // The closer tier is tested last and overrides: 300 ft and 3 nm passes both and ends as
        // 53, while 300 ft and 6 nm stays 54.
        if (std::fabs(dh) < 1000.0f && d < 8.0f) col = 54;
        if (std::fabs(dh) < 500.0f && d < 4.0f) col = 53;
        OLD_OGL_string(col, x - 2.0f, y - 2.0f, "o", 9999, 110);
        OLD_OGL_number(col, x - 8.0f, y - 10.0f, dh / 100.0f, 3, 0, 1, 110);
    }
    return alert;
}

// Once a frame, in the acting pass: the alert sounds when it begins in this frame.
void work_alert(int alert)
{
    // The first map of a new frame moves the old result into o_tcas_alert; later maps skip this.
    // If a frame was missed the old result counts as none, so a lasting alert sounds again.
    if (alert_frame != pan_frame) {
        o_tcas_alert = alert_frame + 1 == pan_frame ? alert_now : 0;
        alert_frame = pan_frame;
        alert_now = 0;
    }
    // Silent if an earlier map this frame or the frame before had the alert. Alerts in frames 10,
    // 11 and 13 sound at 10 and 13.
    if (alert && !alert_now && !o_tcas_alert) SOUND_play_buffer(TCAS_SOUND, 1.0f, 1.0f);
    alert_now |= alert;
}

// Nearest-degree readout of heading blended into track on the shorter arc.
float track_readout()
{
    const flt_struct& a = flt[0];
    // remainder gives the shorter way round: heading 350 with a path of 10 gives 20, not -340. The
    // blend reaches the full path at 10 m/s, so at 5 m/s half is added, giving 360, which wraps to
    // 0 before any variation.
    float d = std::remainder(a.h_path - a.psi, 360.0f);
    if (!std::isfinite(d)) d = 0.0f;
    const float k = fltlim(a.V_msc / 10.0f, 0.0f, 1.0f);
    float v = std::fmod(a.psi + d * (std::isfinite(k) ? k : 0.0f) + env.mag_var, 360.0f);
    if (!std::isfinite(v)) return 0.0f;
    if (v < 0.0f) v += 360.0f;
    // 359.6 would be shown rounded as 360, so it becomes 0.
    if (intround(v) >= 360) v = 0.0f;
    return v;
}

void argus_controls()
{
    const float s = ins_size;
    int d = 0;
    // The region call stands first in each test, so it runs in the drawing passes too, while the
    // state changes in the acting pass alone.
    if (OLD_but_mouse_region(31, 22, 45, 36, 0) && pan_acting) nav.arg_mode = 7;
    if (OLD_but_mouse_region(31, 7, 45, 21, 0) && pan_acting) nav.arg_mode = 8;
    if (OLD_but_mouse_region(31, -8, 45, 6, 0) && pan_acting) nav.arg_mode = 9;
    if (OLD_but_mouse_region(31, -25, 45, -11, 0) && pan_acting) d--;
    if (OLD_but_mouse_region(31, -39, 45, -25, 0) && pan_acting) d++;
    // both buttons on their shared edge cancel
    if (d) nav.map_range_sel = intlim(nav.map_range_sel + d, 0, 6);
    if (pan_acting) return;
    static const float ys[3] = {23, 8, -7};
    static const char* const labels[3] = {"DP", "EN", "AR"};
    for (int k = 0; k < 3; k++) {
        const bool sel = nav.arg_mode == 7 + k;
        OGL_fillrect(sel ? 58 : 69, 1.0f, 32 * s, ys[k] * s, 13 * s, 12 * s);
        OLD_OGL_string(sel ? 46 : 58, 34 * s, (ys[k] + 2) * s, labels[k], 9999, 110);
    }
}

float range_of(int sel)
{
    static const float nm[7] = {10, 20, 40, 80, 160, 320, 640};
    return sel >= 0 && sel <= 6 ? nm[sel] : 10.0f;
}

}  // namespace

int OLD_in_efis(float x1, float y1, float x2, float y2, float x, float y)
{
    if (!(x >= x1 && x <= x2 && y >= y1 && y <= y2)) return 0;
    // Outside the argus, a point must be higher above the bottom edge than it is sideways from the
    // slot's centre: 18 pixels up, x must lie within 18 either way.
    return ins_type == ARGUS || y - y1 > std::fabs(x) ? 1 : 0;
}

void OLD_map_forget() { o_tcas_alert = alert_now = 0, alert_frame = 0; }

// Runs in the acting pass for presses and the alert, and in the drawing passes for the picture.
// The view built here is what the helpers place everything by, so its box, scale and turn must be
// set before any of them is called.
void OLD_update_EFIS_map()
{
    const int t = ins_type;
    const bool efis = efis_map(t), argus = t == ARGUS, radar = t == RADAR, hits = t == HITS_MAP;
    if (!efis && !argus && !radar && !hits) return;
    // Handed over before the power test, so the HSI applies its own conditions.
    if (nav.map_mode_is_HSI && efis) {
        OLD_update_DG_HSI();
        return;
    }
    if (!powered()) return;
    if (efis && flt[0].fail_stat[8] == FLT_FAILED) return;
    // Must come before range_of and box_of read the range and page, so that a press takes effect
    // in the same call.
    if (argus) argus_controls();

    const float s = ins_size, range = range_of(nav.map_range_sel);
    const box_struct b0 = box_of(t);
    view_struct v;
    v.b = {b0.x1 * s, b0.y1 * s, b0.x2 * s, b0.y2 * s, b0.layout};
    v.argus = argus;
    const float W = v.b.x2 - v.b.x1, H = v.b.y2 - v.b.y1;
    // How far up the box the aircraft stands. With layout 6, a box from -118 to 138 and size 1, yp
    // is -79.6 and R is 217.6, so a 20 nm range gives 10.88 pixels per mile.
    const float h0 = b0.layout == 6 ? 0.15f : b0.layout == 8 ? 0.25f : 0.5f;
    v.xp = 0.5f * (v.b.x1 + v.b.x2);
    v.yp = v.b.y1 + h0 * H;
    v.R = (1.0f - h0) * H;
    v.ppm = v.R / (range * con.nmtomtrs);
    const bool north_up = b0.layout == 9;
    // On page 9 the map stays north up and the aircraft needle turns by psi_a; elsewhere the map
    // turns and the needle points up.
    v.psi_m = north_up ? 0.0f : flt[0].psi;
    const float psi_a = north_up ? flt[0].psi : 0.0f;
    const int col = argus ? 46 : 45;

    // the traffic alert is the frame's, so only the acting pass works it
    const bool tcas = nav.EFIS_tcas && (efis || hits);
    if (pan_acting) {
        // Called even with traffic off, passing 0, so that the frame bookkeeping moves on.
        work_alert(tcas ? traffic(v) : 0);
        return;
    }

    if (atm.rain_set > 0.0f && (radar || ((efis || hits) && nav.EFIS_wxr))) {
        const float lx = (float)(env.lo_x - flt[0].dob_x), hx = (float)(env.hi_x - flt[0].dob_x);
        const float lz = (float)(env.lo_z - flt[0].dob_z), hz = (float)(env.hi_z - flt[0].dob_z);
        // Corners go south-west, north-west, north-east, south-east, since lo_z is the northern
        // edge. Drawn first so that lines and symbols lie over the weather.
        radar_tex_plot(v.b.x1, v.b.y1, v.b.x2, v.b.y2, v.X(lx, hz), v.Y(lx, hz), v.X(lx, lz), v.Y(lx, lz), v.X(hx, lz),
                       v.Y(hx, lz), v.X(hx, hz), v.Y(hx, hz), 1.0f);
    }
    if (!radar) {
        OGL_scissors(v.b.x1, v.b.y1, W, H);
        if (b0.layout == 6) {
            if (mnw.tex_res >= 3) {
                const float wx = mnw.win_x, wy = mnw.win_y;
                // The compass card is drawn about the window origin, so the origin moves to the
                // aircraft point and is put back afterwards.
                mnw.win_x += v.xp, mnw.win_y += v.yp;
                OLD_plot_DG(v.psi_m + env.mag_var, 3, 0);
                mnw.win_x = wx, mnw.win_y = wy;
            }
            range_marks(v, range, col);
            bearing_pointers(v);
            fms_route(v);
        }
        const int detail = nav.gps_type == 1 ? nav.gps_apt_index : -1;
        symbols(v, range, apt_ok(detail) ? detail : -1, col);
        if (nav.EFIS_apt && apt_ok(detail)) detail_airport(v, detail);
        if (set.drawboats) ships(v);
        if (tcas) traffic(v);
        // Ended before the track readout, which sits above the box and would be clipped away.
        OGL_scissors_end();
        if (efis || hits) {
            OLD_plot_INS_handle(1 * s, v.b.y2 + 6 * s, 1);
            OLD_OGL_number(col, -8 * s, v.b.y2 + 4 * s, track_readout(), 3, 0, 0, 110);
        }
    }
    needle_at(v.xp, v.yp, psi_a, argus ? 44 : 45);
}
