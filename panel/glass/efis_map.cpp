// The moving maps read the flight, the radios, the GPS and FMS plan and the loaded
// region's lists every frame and keep nothing of their own; the traffic alert's last
// state is shared by every map on the panel.
#include "panel/glass/efis_map.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "graphics2d/draw2d.h"
#include "io/plugin_host.h"
#include "io/sound.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/map_symbols.h"
#include "render/radar_image.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

constexpr int ARGUS = 331, RADAR = 333, TCAS_SOUND = 69;

// The alert as it stood at the end of the last acting pass in which traffic was looked at. Keeping
// it between frames is what lets MAP_traffic tell a new alert from one that goes on.
int o_tcas_alert;

int layer_tex(int layer) { return PAN_layer_tex(layer, ins_index); }
float vis_x(int layer) { return ren.tex_dx_vis[layer_tex(layer)]; }
float vis_y(int layer) { return ren.tex_dy_vis[layer_tex(layer)]; }

bool powered() { return set.avionics && tot_volt_avail() > 0.1f; }

// Into 0-360; 360 itself stays.
float wrap360(float a)
{
    // Infinity would never leave the loops below, since taking 360 from it changes nothing, so
    // such an angle is replaced by 0.
    if (!std::isfinite(a)) return 0.0f;
    // Brings large angles near the circle in one step. Without it the loops would run very long,
    // or for ever once a float is so large that 360 is lost in rounding.
    if (std::fabs(a) > 720.0f) a = fmodf(a, 360.0f);
    while (a < 0.0f) a += 360.0f;
    while (a > 360.0f) a -= 360.0f;
    return a;
}

float map_range_of(int sel)
{
    static const float ranges[7] = {10, 20, 40, 80, 160, 320, 640};
    // A selector outside the table gives 10 nm, so the scale worked out from it is never zero or
    // read from beyond the array.
    return sel >= 0 && sel <= 6 ? ranges[sel] : 10.0f;
}

// One map's frame: the window about the rose centre in pixels, scale and orientation.
struct map_view {
    float x1, y1, x2, y2;
    // ppm is pixels per metre, and psi_map is the direction in degrees that points up on the map.
    // X and Y turn an offset from the aircraft by it.
    float range, ppm, psi_map;
    float X(float dx, float dz) const { return ppm * rx3d(dx, dz, -psi_map); }
    // World z grows to the south while the screen's y grows upwards, hence the minus sign.
    float Y(float dx, float dz) const { return -ppm * rz3d(dx, dz, -psi_map); }
    void ico(int code, int n, double dx, double dz) const
    {
        HS_plot_ico(code, n, (float)dx, (float)dz, x1, y1, x2, y2, range, ppm, psi_map);
    }
    // an object at (lat, lon) on the flat projection of the region
    void ico_at(int code, int n, float lat, float lon) const
    {
        const double lon_ref = env.lon_wes + lon_secs_os[intlim(env.planet, 0, 1)];
        const double lat_ref = env.lat_sou + lat_secs_os[intlim(env.planet, 0, 1)];
        const double m = con.planet_deg_mtrs;
        // Degrees become metres east of the region's reference corner, then metres from the
        // aircraft. The cosine shrinks a degree of longitude with latitude: at 60 degrees it is
        // half as long as at the equator. The work is done in double because the small offset is
        // the difference of two large numbers.
        const double dx = ((double)lon - lon_ref) * m * cos((double)lat * con.degtorad) - flt[0].dob_x;
        const double dz = (lat_ref - (double)lat) * m - flt[0].dob_z;
        ico(code, n, dx, dz);
    }
};

// Airports stand at their first runway; one without runways has no place on the map.
bool apt_drawable(int w) { return w >= 0 && (size_t)w < vec_apt.size() && !vec_apt[(size_t)w].rwy.empty(); }

void airport(const map_view& v, int w)
{
    // This check is also what makes rwy[0] below valid, since it turns away an airport with an
    // empty runway list.
    if (!apt_drawable(w)) return;
    const vec_rwy_struct& r = vec_apt[(size_t)w].rwy[0];
    v.ico_at(MAP_APT, w, r.lat, r.lon);
}

void navaid(const map_view& v, int code, int w)
{
    if (w < 0 || (size_t)w >= vec_nav.size()) return;
    v.ico_at(code, w, vec_nav[(size_t)w].lat, vec_nav[(size_t)w].lon);
}

void fix(const map_view& v, int w)
{
    if (w < 0 || (size_t)w >= vec_fix.size()) return;
    v.ico_at(MAP_FIX, w, vec_fix[(size_t)w].lat, vec_fix[(size_t)w].lon);
}

void local_list(const map_view& v, const int* list, int max, int size, int code)
{
    // max is the highest index in use, not a count, so the loop includes it and -1 means an empty
    // list. size keeps it inside the array.
    const int last = std::min(max, size - 1);
    for (int i = 0; i <= last; i++) {
        if (code == MAP_FIX) fix(v, list[i]);
        else navaid(v, code, list[i]);
    }
}

struct flags {
    bool wxr, tcas, apt, fix, vor, ndb, psi, cdi, brg, fms;
};

void symbols(const map_view& v, const flags& f, bool argus)
{
    // The airport chosen as GPS destination is left out of the airport loop and drawn once on its
    // own further down, so it also shows when the local list does not hold it. -1 matches no
    // airport.
    const int detail_apt_wrl = nav.gps_type == 1 ? nav.gps_apt_index : -1;
    if (!pan_acting) {
        PAN_state_and_bind(layer_tex(3), 44);
        // Every symbol up to MAP_batch_end shares this batch and the texture bound just before.
        // Binding another texture in between would spoil the symbols that follow.
        MAP_batch_begin();
        if (f.apt)
            for (int i = 0; i <= std::min(apt_lcl_max, (int)REGION_APTS - 1); i++) {
                const int w = apt_lcl_to_wrl[i];
                if (!apt_drawable(w) || vec_apt[(size_t)w].apt_type != 1 || w == detail_apt_wrl) continue;
                airport(v, w);
            }
        // On the argus display the user's aircraft is itself drawn as a symbol, at its own
        // position and so at the rose centre.
        if (argus) {
            const flt_struct& a = flt[0];
            v.ico_at(MAP_TFC_ABOVE, 0, (float)a.dob_lat, (float)a.dob_lon);
        }
        // the GPS destination, also when it lies outside the region
        if (f.ndb && nav.gps_type == 2) navaid(v, MAP_NDB, nav.gps_ndb_index);
        if (f.vor && nav.gps_type == 3) navaid(v, MAP_VOR, nav.gps_vor_index);
        if (f.fix && nav.gps_type == 11) fix(v, nav.gps_fix_index);
        if (f.apt && detail_apt_wrl >= 0) airport(v, detail_apt_wrl);
        if (f.ndb) local_list(v, ndb_lcl_to_wrl, ndb_lcl_max, REGION_NAVS, MAP_NDB);
        if (f.vor) local_list(v, vor_lcl_to_wrl, vor_lcl_max, REGION_NAVS, MAP_VOR);
        if (f.fix) local_list(v, fix_lcl_to_wrl, fix_lcl_max, REGION_FIXES, MAP_FIX);
    }
    // Called in the acting pass as well, outside the batch, because that is where MAP_traffic
    // settles the alert and its sound.
    if (f.tcas) MAP_traffic(v.x1, v.y1, v.x2, v.y2, v.range, v.ppm, v.psi_map);
    if (!pan_acting) MAP_batch_end();
}

// The radio a pointer or the deviation bar shows.
float bearing_to(int r)
{
    const flt_struct& a = flt[0];
    // The angle of the offset east over the offset north, clockwise from north, less the heading.
    // A station due east is at 90 degrees; with the heading at 30 the pointer stands at 60, to the
    // right of the nose.
    return atan2f(nav.X_nav[r] - (float)a.dob_x, (float)a.dob_z - nav.Z_nav[r]) * con.radtodeg - a.psi;
}

void pointer(float x, float y, float ang, int frame) { plot_ins_overlay(x, y, ang, frame, 36, 1, 1, 3); }

void cdi(int b, float psi_map_mag)
{
    const int w = HSI_nav_source();
    // psi is minus the angle of the course needle: with 30 at the top and a selected course of 90
    // it is -60, and the needle is drawn at 60. The bar moves 14 units for each dot.
    const float psi = psi_map_mag - nav.OBS_mag[w], hdef = nav.hdef_dot[w] * 14.0f;
    pointer(0, 0, 90.0f - psi, b + 2);
    if (nav.ntf[w] == 1) pointer(0, 0, -psi, b + 3);
    if (nav.ntf[w] == 2) pointer(0, 0, -psi, b + 4);
    pointer(0, 0, -psi, b);
    // The bar is shifted at right angles to the course, so it slides sideways from the needle at
    // any rotation. With psi at 0 the shift is purely along x. A radio without a type shows no
    // bar.
    if (w == 4 || nav.type[w] != 0)
        pointer(cosf(psi * con.degtorad) * hdef, sinf(psi * con.degtorad) * hdef, -psi, b + 1);
}

void pointers(int b, float psi_map, float psi_map_mag, float track, bool heading_pointer)
{
    // The order is the radio number, 0 to 3, and pairs the selectors with radios as bearing_box
    // does. Each radio has its own frame, b + 5 to b + 8.
    const int shown[4] = {nav.EFIS_1_sel == 2, nav.EFIS_2_sel == 2, nav.EFIS_1_sel == 0, nav.EFIS_2_sel == 0};
    for (int r = 0; r < 4; r++)
        if (nav.type[r] != 0 && shown[r]) pointer(0, 0, bearing_to(r), b + 5 + r);
    const float bug = nav.hdg_hold_mag - psi_map_mag;
    pointer(0, 0, bug, b + 9);
    pointer(0, 0, bug, b + 10);
    // The caller asks for the heading pointer when the top of the map is north or the track.
    // Otherwise the heading is already at the top, and the pointer shows the track instead.
    if (heading_pointer) pointer(0, 0, flt[0].psi - psi_map, b + 11);
    else pointer(0, 0, track - psi_map, b + 12);
}

// An entry with both coordinates within 0.01 degrees of zero counts as not filled in, so a real
// point that close to 0, 0 cannot be part of the route.
bool empty_leg(int e) { return std::fabs(nav.fms_lat[e]) <= 0.01f && std::fabs(nav.fms_lon[e]) <= 0.01f; }

// The route ahead: each leg from the last filled one before it, the first from the
// aircraft when none is filled before it.
void fms_route(const map_view& v)
{
    if (pan_acting) return;
    const flt_struct& a = flt[0];
    // The plan has 100 entries, and holding the index to 0-99 keeps both the search backwards and
    // the loop forwards inside it.
    const int e0 = intlim(nav.fms_next_index, 0, 99);
    double lat1 = a.dob_lat, lon1 = a.dob_lon;
    for (int k = e0 - 1; k >= 0; k--)
        if (!empty_leg(k)) {
            lat1 = nav.fms_lat[k], lon1 = nav.fms_lon[k];
            break;
        }
    auto at = [&](double lat, double lon, float& X, float& Y) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, a.dob_ele);
        // The differences are taken in double and narrowed afterwards; narrowing the world
        // coordinates first would lose metres far from the origin.
        X = v.X((float)(x - a.dob_x), (float)(z - a.dob_z));
        Y = v.Y((float)(x - a.dob_x), (float)(z - a.dob_z));
    };
    for (int e = e0; e <= 99; e++) {
        // An empty entry is stepped over without moving the start of the leg. With 3 and 5 filled
        // and 4 empty, one line runs straight from 3 to 5.
        if (empty_leg(e)) continue;
        float X1, Y1, X2, Y2;
        at(lat1, lon1, X1, Y1);
        at(nav.fms_lat[e], nav.fms_lon[e], X2, Y2);
        OGL_line(53, 1.0f, X1, Y1, X2, Y2);
        lat1 = nav.fms_lat[e], lon1 = nav.fms_lon[e];
    }
}

void weather(const map_view& v)
{
    if (pan_acting) return;
    const flt_struct& a = flt[0];
    const float L = (float)(env.lo_x - a.dob_x), R = (float)(env.hi_x - a.dob_x);
    const float T = (float)(env.lo_z - a.dob_z), B = (float)(env.hi_z - a.dob_z);
    // The region's four corners are turned and scaled like the symbols, so the radar picture lies
    // under them at any map rotation. The window goes along as well, because this is drawn before
    // the scissors are set.
    radar_tex_plot(v.x1, v.y1, v.x2, v.y2, v.X(L, B), v.Y(L, B), v.X(L, T), v.Y(L, T), v.X(R, T), v.Y(R, T),
                   v.X(R, B), v.Y(R, B), 1.0f);
}

// Three readouts of the argus display on one line from the layer-4 digit strip.
void argus_readout(float x, float y, float value, int digits, int dec)
{
    const int tex = layer_tex(4);
    const float cw = vis_x(4) / 16.0f * ins_size;
    // x is in instrument units and is scaled here, but y is expected in pixels already, as the
    // caller works it out from v.y2.
    float X = intround(x * ins_size + mnw.win_x);
    const float Y = intround(y + mnw.win_y);
    PAN_state_and_bind(tex, 44);
    glBegin(GL_QUADS);
    // the product in float, as the value is: 0.7 x 10 is 7 there
    float scaled = std::fabs(value) * (dec ? 10.0f : 1.0f);
    // Holds the number to what the conversion below can carry: infinity and huge values become
    // 10^9, a NaN becomes 0.
    if (!(scaled < 1e9f)) scaled = std::isnan(value) ? 0.0f : 1e9f;
    const long long n = (long long)scaled;
    if (value < 0.0f) NUM_plot_dig_INLOOP(X - cw, Y, NUM_dash, 0, tex);
    long long p = 1;
    // p becomes the highest place of the field: 1000 for three digits and one decimal.
    for (int k = 0; k < digits + dec - 1; k++) p *= 10;
    for (int k = digits + dec - 1; k >= 0; k--, p /= 10) {
        const int d = (int)((n / p) % 10);
        // A zero with nothing but zeros above it is drawn as NUM_lead_zero. For 12.5 with three
        // digits and one decimal n is 125: place 1000 is such a zero, then come 1, 2, the point
        // after k = 1, and 5. The scale of 10 and this point allow for one decimal at most.
        NUM_plot_dig_INLOOP(X, Y, d == 0 && n < p * 10 ? NUM_lead_zero : d, k, tex);
        X += cw;
        if (dec && k == 1) {
            NUM_plot_dig_INLOOP(X, Y, NUM_period, 0, tex);
            X += cw;
        }
    }
    glEnd();
}

void argus_buttons()
{
    static const float ys[3] = {24, 7, -10};
    for (int k = 0; k < 3; k++) {
        const float y = ys[k];
        // The choice is stored before the frame is picked on the next line, so a clicked button
        // lights at once. Buttons from the top down choose modes 7, 8 and 9.
        if (but_mouse_region(42 - 7, y - 7, 42 + 7, y + 7, 0)) nav.arg_mode = 7 + k;
        plot_ins_overlay(42, y, 0, nav.arg_mode == 7 + k ? 1 : 0, 2, 1, 0, 1);
    }
}

void heading_readout(float psi_map_mag, float top)
{
    if (pan_acting) return;
    PAN_state_and_bind(layer_tex(3), 44);
    glBegin(GL_QUADS);
    const int n = (int)psi_map_mag;
    const int d[3] = {(n / 100) % 10, (n / 10) % 10, n % 10};
    float X = intround(mnw.win_x - 9.0f);
    const float Y = intround(mnw.win_y + top - 4.0f), W = 6.0f * ins_size, H = 12.0f * ins_size;
    for (int i = 0; i < 3; i++, X += W) {
        // The digits lie on their side in the texture: s runs along the height of the digit on the
        // screen and t along its width. Each of the three places has its own column 12 texels
        // wide, and each digit is a step of 6 texels within it.
        const float s1 = (458.0f + 12.0f * (float)i) / 512.0f, s2 = s1 + 12.0f / 512.0f;
        const float t1 = (226.0f + 6.0f * (float)d[i]) / 512.0f, t2 = t1 + 6.0f / 512.0f;
        glTexCoord2f(s2, t1); glVertex2f(X, Y);
        glTexCoord2f(s1, t1); glVertex2f(X, Y + H);
        glTexCoord2f(s1, t2); glVertex2f(X + W, Y + H);
        glTexCoord2f(s2, t2); glVertex2f(X + W, Y);
    }
    glEnd();
}

}  // namespace

int MAP_tcas_alert() { return o_tcas_alert; }
// After this an alert still in force counts as new and sounds again in the next acting pass that
// finds it.
void MAP_tcas_reset() { o_tcas_alert = 0; }

void MAP_traffic(float sitx1, float sity1, float sitx2, float sity2, float map_range, float pix_per_meter,
                 float psi_map)
{
    const flt_struct& me = flt[0];
    int tcas_alert = 0;
    // a plug-in's answer is held to the aircraft there are
    auto count = [] {
        // The answer is held between 1, the user's own aircraft, and the smaller of numacf and 10,
        // so the loop from 1 cannot read an aircraft that is not there.
        return intlim(SVPGetNumberPlanesToHandle(set.numacf, 0), 1, std::max(1, std::min((int)set.numacf, 10)));
    };
    for (int p = 1; p < count(); p++) {
        const flt_struct& o = flt[p];
        const double dx = o.dob_x - me.dob_x, dz = o.dob_z - me.dob_z;
        const float delz = (float)(o.dob_y - me.dob_y) * con.mtrstoft;
        const float delxy = (float)std::sqrt(dx * dx + dz * dz) * con.mtrstonm;
        const int level = std::fabs(delz) < 500.0f && delxy < 4.0f ? 2 : 1;
        // Much tighter than the close symbol's 500 ft and 4 nm, and held back on the ground. An
        // aircraft 80 ft above and 0.8 nm away sets it in flight; at 300 ft it gets the close
        // symbol alone.
        if (std::fabs(delz) < 100.0f && delxy < 1.0f && me.onground_any == 0) tcas_alert = 1;
        int ico_typ = level == 2 ? MAP_TFC_CLOSE_ABOVE : MAP_TFC_ABOVE;
        // Replaces the choice above when the other aircraft is lower, and one at exactly the same
        // height counts as below.
        if (delz <= 0.0f) ico_typ = level == 2 ? MAP_TFC_CLOSE_BELOW : MAP_TFC_BELOW;
        const int n = std::isfinite(delz) ? (int)fltlim(delz, -1e9f, 1e9f) : 0;
        HS_plot_ico(ico_typ, n, (float)dx, (float)dz, sitx1, sity1, sitx2, sity2, map_range, pix_per_meter, psi_map);
    }
    // the alert and its sound belong to the frame, not to each render
    if (pan_acting) {
        // Sounds only when the alert begins. A second map in the same acting pass finds
        // o_tcas_alert already set and stays silent.
        if (tcas_alert && !o_tcas_alert) SOUND_play_buffer(TCAS_SOUND, 1.0f, 1.0f);
        o_tcas_alert = tcas_alert;
    }
    for (int i = 0; i < 2; i++)
        HS_plot_ico(MAP_SHIP, 0, env.boat_x[i] - (float)me.dob_x, env.boat_z[i] - (float)me.dob_z, sitx1, sity1, sitx2,
                    sity2, map_range, pix_per_meter, psi_map);
}

void update_EFIS_mode()
{
    if (!powered()) return;
    // The order fixes the places of the buttons, from x = -50 in steps of 20, so it must follow
    // the panel's artwork.
    int* const fields[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt, &nav.EFIS_fix, &nav.EFIS_vor, &nav.EFIS_ndb};
    for (int k = 0; k < 6; k++) {
        const float x = -50.0f + 20.0f * (float)k, y = -1.0f;
        int& f = *fields[k];
        if (but_mouse_region(x - 7, y - 7, x + 7, y + 7, 0)) f = f == 0 ? 1 : 0;
        plot_ins_overlay(x, y, 0, f, 2, 1, 0, 1);
    }
}

void update_EFIS_map()
{
    if (!powered() || flt[0].fail_stat[8] == FLT_FAILED) return;
    const int type = ins_type;
    const bool argus = type == ARGUS, radar = type == RADAR, map = !argus && !radar;
    // Must stay ahead of the shift of win_x and win_y, as the buttons are placed from the slot
    // origin, and ahead of reading arg_mode, so a click takes effect in the same pass.
    if (argus) argus_buttons();

    // the window in instrument units about the slot origin, the range and the mode
    map_view v;
    v.range = map_range_of(nav.map_range_sel);
    int lcl_mode = nav.map_mode;
    bool is_HSI = false;
    if (map) {
        // Layer 1 holds three frames side by side, so a sixth of its width to either side spans
        // one of them.
        v.x1 = -vis_x(1) / 6.0f, v.x2 = vis_x(1) / 6.0f;
        v.y1 = -vis_y(1) / 2.0f, v.y2 = vis_y(1) / 2.0f;
        is_HSI = nav.map_mode_is_HSI != 0 && nav.map_mode != 2 && nav.map_mode != 4;
    } else if (argus) {
        lcl_mode = nav.arg_mode;
        v.x1 = -45, v.x2 = 20, v.y1 = -43, v.y2 = 43;
        v.range = 10;
    } else {
        // 10 matches none of the mode tests below, so the radar gets no deviation bar, pointers or
        // rose and stays heading-up.
        lcl_mode = 10;
        v.x1 = -41, v.x2 = 41, v.y1 = -43, v.y2 = 43;
        v.range = 40;
    }
    float xr = 0, yr = 0;
    int slot_back = -1, slot_rose = -1;
    // each display takes its own modes; any other value is a heading-up map about the slot
    // origin without frames or pointers
    if (map) {
        if (lcl_mode >= 0 && lcl_mode <= 3) xr = cus_dat_1[type], yr = cus_dat_2[type], slot_back = 0, slot_rose = 0;
        if (lcl_mode == 4) xr = cus_dat_3[type], yr = cus_dat_4[type], slot_back = 2, slot_rose = -1;
        // Must follow the two lines above, because an HSI in modes 0, 1 or 3 has to replace the
        // centre and frames they chose.
        if (is_HSI) xr = cus_dat_3[type], yr = cus_dat_4[type], slot_back = 1, slot_rose = 1;
    } else if (radar) {
        yr = -30;
    } else if (lcl_mode == 7 || lcl_mode == 9) {
        xr = -13, yr = -5;
    } else if (lcl_mode == 8) {
        xr = -13, yr = -30;
    } else {
        lcl_mode = -1;
    }

    // from here on the origin is the rose centre, where the aircraft stands
    v.x1 = (v.x1 - xr) * ins_size, v.x2 = (v.x2 - xr) * ins_size;
    v.y1 = (v.y1 - yr) * ins_size, v.y2 = (v.y2 - yr) * ins_size;
    // Everything drawn from here on is placed from the rose centre. A part that belongs to the
    // slot itself has to take the shift off again, as the backing does with -yr.
    mnw.win_x += xr * ins_size;
    mnw.win_y += yr * ins_size;
    // The range reaches from the rose centre to the top of the window: 100 pixels above the centre
    // at 10 nm, or 18520 m, is 0.0054 pixels a metre.
    v.ppm = v.y2 / (v.range * con.nmtomtrs);

    const bool track_up = lcl_mode == 2 || lcl_mode == 3, north_up = lcl_mode == 4;
    // The map's own switches count only outside the HSI picture. The argus display shows these
    // layers whatever the switches say, and the radar shows none of them.
    const auto layer_on = [&](int sw) { return map ? sw != 0 && !is_HSI : argus; };
    flags f;
    f.wxr = map ? nav.EFIS_wxr != 0 && !is_HSI : radar;
    f.tcas = map && nav.EFIS_tcas != 0 && !is_HSI;
    f.apt = layer_on(nav.EFIS_apt), f.fix = layer_on(nav.EFIS_fix);
    f.vor = layer_on(nav.EFIS_vor), f.ndb = layer_on(nav.EFIS_ndb);
    f.psi = map && !north_up;
    f.cdi = lcl_mode == 0 || lcl_mode == 1;
    f.brg = lcl_mode >= 0 && lcl_mode <= 3;
    f.fms = argus || !is_HSI || lcl_mode == 0;

    const flt_struct& a = flt[0];
    // the track blended in from 1 to 2 m/s, the shorter way round
    const float track = wrap360(HSI_track(a.psi, a.h_path, a.V_msc - 1.0f));
    v.psi_map = north_up ? 0.0f : track_up ? track : a.psi;
    const float psi_acf = a.psi - v.psi_map;
    const float psi_map_mag = wrap360(v.psi_map + env.mag_var);

    // a rose centre at or above the window's top leaves no map to draw in it
    const bool scaled = v.ppm > 0.0f;
    if (scaled) {
        if (f.wxr && atm.rain_set > 0.0f) weather(v);
        // Set in the drawing passes only, under the same two conditions as OGL_scissors_end below.
        // The pair must stay matched, or the clipping would spill over to whatever is drawn next.
        if (!pan_acting) OGL_scissors(v.x1, v.y1, v.x2 - v.x1, v.y2 - v.y1);
        if (radar) {
            plot_ins_overlay(0, 0, psi_acf, 0, 1, 1, 1, 2);
        } else {
            symbols(v, f, argus);
        }
    }
    if (!radar) {
        if (argus) plot_ins_overlay(0, v.y2 / ins_size - 5.0f, 0, 0, 1, 1, 0, 2);
        if (slot_back >= 0) plot_ins_overlay(0, -yr, 0, slot_back, 3, 1, 0, 1);
        if (slot_rose >= 0) plot_ins_overlay(0, 0, -psi_map_mag, slot_rose, 2, 1, 1, 2);
        if (argus && !pan_acting) {
            const float y = v.y2 - 4.0f * ins_size;
            argus_readout(-35, y, nav.dme_dist_nm[4], 3, 1);
            argus_readout(-6, y, wrap360(nav.gps_crnt_course_true + env.mag_var), 3, 0);
            argus_readout(12, y, a.V_msc * con.msctokts, 3, 0);
        }
        if (scaled) {
            // Layer 3 holds two sets of pointers in one strip, the second starting at frame 14;
            // the first goes with backing 0.
            const int b = slot_back == 0 ? 0 : 14;
            if (f.cdi) cdi(b, psi_map_mag);
            if (f.brg) pointers(b, v.psi_map, psi_map_mag, track, north_up || track_up);
            if (f.fms) fms_route(v);
        }
    }
    if (scaled && !pan_acting) OGL_scissors_end();
    // Comes after the scissors are closed, so leaving early cannot leave the clipping on. A
    // north-up map has no heading readout.
    if (!f.psi || !scaled) return;
    // Each rose has a pair of frames, 0 and 1 or 2 and 3, with the track-up one first in each
    // pair.
    const int frame = slot_rose == 0 ? (track_up ? 0 : 1) : slot_rose == 1 ? (track_up ? 2 : 3) : -1;
    plot_ins_overlay(0, 0, 0, frame, 4, 1, 0, 4);
    heading_readout(psi_map_mag, v.y2);
}
