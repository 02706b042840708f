// The map window. Sections: state; placement fields and text; the instructor column;
// follow and first-frame logic; the frequency box; click placement; the approach profile;
// the frame's script.
#include "screens/map_window.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "render/atmosphere.h"
#include "screens/map_plot.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"
#include "shell/window.h"
#include "shell/world_helpers.h"
#include "sim/flight_start.h"
#include "sim/traffic_setup.h"
#include "world/region.h"
#include "world/world_lists.h"

// The -999 stands for no screen yet, so the first follow_logic sees a change of screen and picks a
// centre.
map_win_struct mapw = {-999, 0, 0, "", -1};

void MAPW_reset()
{
    memset(&mapw, 0, sizeof mapw);
    mapw.old_win = -999;
    // Index 0 is a real airport, so after the zero fill "none" has to be set to -1.
    mapw.ref_apt_wrl = -1;
}

namespace {

enum { SCREEN_MAP = 16, SCREEN_IOS = 19, SCREEN_CHART = 23, PEER = 17, REF_FIELD = 100 };

bool apt_ok(int a) { return a >= 0 && a < (int)vec_apt.size(); }

// The airport is still in the loaded region and in its local index.
bool apt_loaded(int a)
{
    if (!apt_ok(a) || !vec_apt[a].inreg) return false;
    // apt_lcl_max is the last used index, not a count, hence the <=; REGION_APTS bounds the table
    // itself.
    for (int k = 0; k <= apt_lcl_max && k < REGION_APTS; k++)
        if (apt_lcl_to_wrl[k] == a) return true;
    return false;
}

// Two strengths of test: a click placement is sent as soon as the peer is in use, while runway
// starts and QUIT also need got_ip.
bool peer_in_use() { return net.use_ip[PEER] != 0; }
bool peer_reachable() { return net.use_ip[PEER] && net.got_ip[PEER]; }

// v rounded half away from zero and held to 0..top; a NaN is 0
long held_round(double v, long top)
{
    // Written as "not greater" so that a NaN lands here too. The test against top comes before
    // lround, so a huge or infinite value is never converted.
    if (!(v > 0.0)) return 0;
    if (v >= (double)top) return top;
    return std::lround(v);
}

void local_of(double lat, double lon, double ele, double* x, double* y, double* z)
{
    xdob_xyz_with_latlonel(x, y, z, lat, lon, ele);
}

}  // namespace

// ---- placement fields and text ----

float MAPW_speed_top_kts(float alt_m)
{
    const float alt = std::isfinite(alt_m) ? fltlim(alt_m, -999999.0f * con.fttomtrs, 999999.0f * con.fttomtrs) : 0.0f;
    const float r = con.planet_rad + alt;
    // Speed of a circular orbit at this altitude, sqrt(mu / r); 0 when the radius or mu is not
    // positive.
    const float v_orb = r > 0.0f && con.planet_mu > 0.0f ? sqrtf(con.planet_mu / r) * con.msctokts : 0.0f;
    const float sigma = fltlim(find_standard_rho(env.planet, alt) / 1.225f, 0.01f, 1.0f);
    // In thin air the same airspeed reading means a higher true speed, so Vne grows by 1 /
    // sqrt(sigma): Vne 200 at sigma 0.25 allows 1.5 * 200 / 0.5 = 600 kt. At the 0.01 floor this
    // limit is dropped and only the orbital speed remains.
    if (sigma > 0.01f) return fltmin2(v_orb, 1.5f * veh[0].Vne_kts / sqrtf(sigma));
    return v_orb;
}

void MAPW_pmap_text(char out[31])
{
    // Products in single precision, as the receiver's fields were laid out for.
    const float lon = (set.cus_lon + 500.0f) * 10000.0f, lat = (set.cus_lat + 500.0f) * 10000.0f;
    // The widths 7 + 7 + 3 + 6 + 5 + 2 make 30 characters plus the terminator, and each cap keeps
    // its number within its width. Adding 500 keeps the coordinates positive: longitude -122.5
    // becomes 377.5 * 10000, "3775000". Altitude goes out in metres, a negative one as 0, and
    // speed in m/s.
    snprintf(out, 31, "%07ld%07ld%03ld%06ld%05ld%02ld", held_round(lon, 9999999), held_round(lat, 9999999),
             held_round(set.cus_psi, 360), held_round(set.cus_alt, 999999), held_round(set.cus_v, 99999),
             held_round(set.cus_acf_to_place, 99));
}

namespace {

// The aircraft the simulator flies itself: a plug-in holding the others may leave fewer.
int acf_count() { return intlim(SVPGetNumberPlanesToHandle(set.numacf, 0), 0, ACF_SLOTS); }

void placement_fields(float W, float H)
{
    // Taken before the altitude field runs, so a new altitude changes the speed limit from the
    // next frame on.
    const float top_kts = MAPW_speed_top_kts(set.cus_alt);
    BTN_flt_range(W - 47, H - 85, &set.cus_psi, 3, 0, 0.0f, 360.0f, mnw.text[0]);
    // Written back only when the field moved it, so a typed-in metre value keeps its bits.
    float ft = std::isfinite(set.cus_alt) ? set.cus_alt * con.mtrstoft : 0.0f;
    const float ft_was = ft;
    BTN_flt_range(W - 77, H - 135, &ft, 6, 0, -999999.0f, 999999.0f, mnw.text[1]);
    // A NaN never equals itself, so the negated test also writes then; an altitude that is not
    // finite is replaced by what the field holds, starting from 0.
    if (!(ft == ft_was) || !std::isfinite(set.cus_alt)) set.cus_alt = ft * con.fttomtrs;
    float kts = set.cus_v * con.msctokts;
    const float kts_was = kts;
    BTN_flt_range(W - 67, H - 185, &kts, 5, 0, 0.0f, top_kts, mnw.text[2]);
    if (!(kts == kts_was)) set.cus_v = kts * con.ktstomsc;

    const int n = acf_count();
    // The number of aircraft can shrink between frames, so the choice is held to the last one, or
    // to 0 when there are none.
    set.cus_acf_to_place = intlim(set.cus_acf_to_place, 0, n > 0 ? n - 1 : 0);
    for (int p = 0; p < n; p++) {
        char label[500];
        // The label text serves as a printf format with one int. A text that fails the check would
        // make snprintf read arguments that were not passed, so the built-in label takes over.
        if (p == 0) C_to_C(mnw.text[530], label);
        else if (TXT_format_ok(mnw.text[626], "d")) snprintf(label, sizeof label, mnw.text[626], p);
        else snprintf(label, sizeof label, "|Aircraft %d", p);
        BTN_is_int(W - 101, H - 225 - 20.0f * (float)p, &set.cus_acf_to_place, p, label);
    }
}

// ---- the instructor column ----

// A runway end's button label: the designator without the blanks that space it for speech.
std::string end_label(const std::string& spaced)
{
    std::string plain;
    for (char c : spaced)
        if (c != ' ') plain += c;
    std::string out;
    rway_to_cs(plain, &out);
    return out;
}

// Starts the user's flight at end backwards of runway rwy. The choice is stored in msc before
// init_flt_0 runs, and a reachable peer is told the same start first.
void start_on(int apt, int rwy, int backwards, int code)
{
    msc.loc_apt_wrl = apt;
    msc.lcl_rwy_ram = rwy;
    msc.backwards = backwards;
    if (peer_reachable()) {
        // The struct is sent as raw bytes, so everything not set below goes out as zero.
        memset(&net_papt, 0, sizeof net_papt);
        memcpy(net_papt.apt_id, vec_apt[apt].apt_id, 4);
        net_papt.type_start = code;
        net_papt.rwy_ram = rwy;
        net_papt.backwards = backwards;
        NET_send("PAPT", &net_papt, sizeof net_papt, PEER);
    }
    init_flt_0(608, code);
}

// The runway start rows of the reference airport; 1 when a start was made.
int runway_rows()
{
    const int a = mapw.ref_apt_wrl;
    if (!apt_loaded(a)) return 0;
    // Also makes the reference airport the one MAPW_profile searches for a runway, so the strip
    // below the map follows the typed field.
    msc.plt_apt_wrl = a;
    const float y2 = mnw.map_y2_pix;
    int row = 0;
    const int n = (int)vec_apt[a].rwy.size();
    for (int r = 0; r < n; r++) {
        // A skipped runway takes no row, as row advances only in the inner loop.
        if (vec_apt[a].rwy[r].num_str[0] == 'x') continue;
        std::string ends[2];
        get_rway_strings(a, r, &ends[0], &ends[1]);
        for (int back = 0; back < 2; back++, row++) {
            // Two rows per runway, 25 apart: the first runway sits 37 and 62 below the map's top,
            // the next 87 and 112. Rows only go down, so the first one too low ends the list.
            const float y = y2 - 37.0f - 25.0f * (float)row;
            // Rows that would reach the instructor buttons stay off: two buttons never share a place.
            if (y < MAPW_LOWEST_ROW_Y) return 0;
            static const int codes[3] = {601, 602, 603};
            const float xs[3] = {36, 91, 136};
            const std::string labels[3] = {end_label(ends[back]), "short", "long"};
            for (int b = 0; b < 3; b++)
                if (BTN_action(xs[b], y, 0, 0, labels[b].c_str())) {
                    // Returning at once matters: the 1 travels through start_column to manage_map,
                    // which draws nothing more this frame.
                    start_on(a, r, back, codes[b]);
                    return 1;
                }
        }
    }
    return 0;
}

// 1 when a command took the screen away or restarted the flight: nothing more this frame.
int instructor_buttons()
{
    struct cmd_struct { int text, code; };
    static const cmd_struct menu_cmds[8] = {{573, 900}, {574, 300}, {575, 303}, {576, 608},
                                            {577, 903}, {578, 902}, {580, 905}, {581, 906}};
    // The eight menu buttons run from 238 down to 98 in steps of 20; the three after them sit at
    // 78, 58 and 38. Another button would need room below or a higher start.
    float y = 238.0f;
    for (const cmd_struct& c : menu_cmds) {
        if (BTN_action(79, y, 0, 1, mnw.text[c.text])) {
            APPLICATION_handlemenu(c.code);
            return 1;
        }
        y -= 20.0f;
    }
    // This button and the next let the frame go on. Should either change the screen, manage_map
    // notices by comparing top_win.
    if (BTN_action(79, y, mnw.paused, 0, mnw.text[585])) APPLICATION_handlekey(2, (unsigned char)mnw.key[0]);
    y -= 20.0f;
    if (BTN_action(79, y, 0, 0, mnw.text[586])) APPLICATION_handlemenu(1536);
    y -= 20.0f;
    if (BTN_action(79, y, 0, 0, mnw.text[587])) {
        // The peer hears QUIT before command 308 runs here.
        if (peer_reachable()) NET_send("QUIT", nullptr, 0, PEER);
        APPLICATION_handlemenu(308);
        return 1;
    }
    return 0;
}

// 1 when a start or a command ended the frame's drawing.
int start_column()
{
    const float y = mnw.map_y2_pix - 6.0f;
    BTN_enterstring(17, y, mapw.ref_apt_str, (int)sizeof mapw.ref_apt_str, REF_FIELD, "reference field");
    OGL_string(39, 12, y - 21.0f, "TAKEOFF   FINAL APPROACH", 9999, 100);
    // The terminator is forced before the loop below and the lookup read the text.
    mapw.ref_apt_str[sizeof mapw.ref_apt_str - 1] = 0;
    for (int i = 0; i < 4 && mapw.ref_apt_str[i]; i++) xchr_to_upper(&mapw.ref_apt_str[i]);
    // The lookup runs only in frames with puff1 set; in between, the stored index is reused, so
    // the next line and apt_loaded check it again in case the airport lists changed.
    if (mnw.puff1) get_index_from_id(mapw.ref_apt_str, 1, &mapw.ref_apt_wrl, flt[0].dob_lat, flt[0].dob_lon);
    if (!apt_ok(mapw.ref_apt_wrl)) mapw.ref_apt_wrl = -1;
    if (runway_rows()) return 1;
    return instructor_buttons();
}

// ---- follow and first-frame logic ----

void follow_logic(float W, float dy0)
{
    const int chart = mnw.top_win == SCREEN_CHART;
    // Cleared every frame without a peer, so the button below then centres the aircraft just once
    // per press. With a peer in use the flag survives and the button switches following on and
    // off.
    if (!peer_in_use()) mapw.reset_to_acf = 0;
    mapw.reset_to_apt = 0;
    const int plt = apt_ok(msc.plt_apt_wrl) ? msc.plt_apt_wrl : -1;
    // On the chart the key includes the airport, so moving from airport 5 (key 28) to airport 6
    // (key 29) counts as a new screen and centres again.
    const int key = chart ? SCREEN_CHART + plt : mnw.top_win;
    if (key != mapw.old_win) {
        mapw.old_win = key;
        if (chart) {
            mapw.reset_to_apt = 1;
            mapw.reset_to_acf = 0;
        } else {
            mapw.reset_to_acf = 1;
        }
    }
    BTN_pan_zoom(W - 58, dy0 + 85);
    if (BTN_action(W - 60, dy0 + 18, mapw.reset_to_acf, 0, mnw.text[588])) mapw.reset_to_acf = !mapw.reset_to_acf;
    if (!(mnw.map_zoom > 0.0f) || !std::isfinite(mnw.map_zoom)) mnw.map_zoom = 1.0f;
    // At zoom 1 or less the whole region fits the rectangle, so there is nothing to follow.
    if (mnw.map_zoom <= 1.0f) mapw.reset_to_acf = 0;
    // Set after the pan and zoom buttons and the checks, so nothing in this function alters the
    // chart's opening zoom. reset_to_apt lasts one frame, leaving the user free to zoom
    // afterwards.
    if (mapw.reset_to_apt) mnw.map_zoom = 5.0f;
}

bool chart_centre(double* x, double* z)
{
    const int a = msc.plt_apt_wrl;
    // An airport without runways gives no centre, and recentre then leaves the map where it is.
    if (!apt_ok(a) || vec_apt[a].rwy.empty()) return false;
    double y;
    local_of(vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon, vec_apt[a].h, x, &y, z);
    return true;
}

void recentre()
{
    double cx = 0.0, cz = 0.0;
    bool have = false;
    if (mapw.reset_to_apt) have = chart_centre(&cx, &cz);
    else if (mapw.reset_to_acf) {
        cx = flt[0].dob_x;
        cz = flt[0].dob_z;
        have = true;
    }
    const float ppm = mnw.map_pix_per_meter;
    // The offsets divide by the scale, so without a usable one the old offsets stay.
    if (!have || !(ppm > 0.0f) || !std::isfinite(ppm)) return;
    // The offset is the map's left edge in metres: 800 pixels at 0.01 pixel per metre are 80000 m,
    // so the edge lies 40000 m west of the centre. Z grows to the south, so the bottom edge below
    // is the centre plus half the height.
    mnw.map_os_x = (float)(cx - 0.5 * (mnw.map_x2_pix - mnw.map_x1_pix) / ppm);
    mnw.map_os_z = (float)(cz + 0.5 * (mnw.map_y2_pix - mnw.map_y1_pix) / ppm);
}

}  // namespace

// ---- the frequency box ----

int MAPW_freq_rows(int a, map_freq_row_struct rows[7])
{
    if (!apt_ok(a)) return 0;
    const vec_apt_struct& ap = vec_apt[a];
    // The order must match the names in s below, as both are read with the same index.
    const int f[7] = {ap.int_AWOS, ap.int_unicom, ap.int_clearance, ap.int_ground,
                      ap.int_tower, ap.int_approach, ap.int_departure};
    const std::string* s[7] = {&ap.str_AWOS, &ap.str_unicom, &ap.str_clearance, &ap.str_ground,
                               &ap.str_tower, &ap.str_approach, &ap.str_departure};
    // Frequencies are held in hundredths of a MHz: 12190 gives 121.90. Zero or less becomes 0,
    // which freq_box shows as a name without a figure. The name points into the airport's own
    // string, so a row must not outlive or span a change of vec_apt.
    for (int i = 0; i < 7; i++) rows[i] = {f[i] > 0 ? (float)f[i] / 100.0f : 0.0f, s[i]->c_str()};
    return 1;
}

namespace {

void freq_box()
{
    map_freq_row_struct rows[7];
    if (!MAPW_freq_rows(msc.plt_apt_wrl, rows)) return;
    const float x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;
    OGL_grayrect(x2 - 141, y2 - 75, x2, y2, 0.5f);
    for (int i = 0; i < 7; i++) {
        const float y = y2 - 10.0f * (float)(i + 1);
        // As text: the number field's decimal point is lost between its digit cells.
        if (rows[i].mhz > 0.0f) {
            char mhz[16];
            snprintf(mhz, sizeof mhz, "%.2f", fltmin2(rows[i].mhz, 999.99f));
            OGL_string(42, x2 - 136, y, mhz, 9999, 101);
        }
        OGL_string(42, x2 - 94, y, rows[i].name, 9999, 100);
    }
}

// ---- click placement ----

// 1 when the user's flight restarted: the map is closed.
int click_placement()
{
    const float x1 = mnw.map_x1_pix, y1 = mnw.map_y1_pix, x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;
    if (!mnw.mouse_clicked || mnw.mx < x1 || mnw.mx > x2 || mnw.my < y1 || mnw.my > y2) return 0;
    // Through the region bounds' screen positions, so a scale of nothing gives the middle.
    const float ppm = mnw.map_pix_per_meter;
    // With lo_x 0, hi_x 100000, offset 0, scale 0.01 and x1 20, the bounds land at 20 and 1020; a
    // click at 520 is halfway and gives X = 50000.
    const float sx_lo = (env.lo_x - mnw.map_os_x) * ppm + x1, sx_hi = (env.hi_x - mnw.map_os_x) * ppm + x1;
    const float sy_lo = y1 - (env.lo_z - mnw.map_os_z) * ppm, sy_hi = y1 - (env.hi_z - mnw.map_os_z) * ppm;
    const double X = sx_hi == sx_lo || !std::isfinite(sx_hi - sx_lo)
                         ? 0.5 * (env.lo_x + env.hi_x)
                         : env.lo_x + (double)(mnw.mx - sx_lo) / (sx_hi - sx_lo) * (env.hi_x - env.lo_x);
    const double Z = sy_hi == sy_lo || !std::isfinite(sy_hi - sy_lo)
                         ? 0.5 * (env.lo_z + env.hi_z)
                         : env.lo_z + (double)(mnw.my - sy_lo) / (sy_hi - sy_lo) * (env.hi_z - env.lo_z);
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, X, 0.0, Z);
    set.cus_lat = (float)lat;
    set.cus_lon = (float)lon;
    // Cleaned before use, since the speed goes both into the peer's text and into init_flt_p.
    if (!std::isfinite(set.cus_v)) set.cus_v = 0.0f;

    if (peer_in_use()) {
        char text[31];
        MAPW_pmap_text(text);
        // Exactly the 30 characters go out, without the terminator.
        NET_send("PMAP", text, 30, PEER);
    }
    const int p = intlim(set.cus_acf_to_place, 0, ACF_SLOTS - 1);
    // Slot 0 restarts the user's flight and ends the frame. The other slots are placed with the
    // map still open, and the 0 returned lets the profile strip be drawn.
    if (p == 0) {
        init_flt_0(1200, 0);
        mnw.top_win = SCREEN_MAP;
        MACIBM_startwind(0, "from map-click");
        return 1;
    }
    double x, y, z;
    // The height comes from set.cus_alt, not from the click, which fixes only latitude and
    // longitude.
    local_of(set.cus_lat, set.cus_lon, set.cus_alt, &x, &y, &z);
    init_flt_p(p, 0.0f, set.cus_psi, 0.0f, (float)x, (float)y, (float)z, set.cus_v);
    return 0;
}

}  // namespace

// ---- the approach profile ----

map_profile_struct MAPW_profile()
{
    // Zeroed, so with no usable runway or a heading that is NaN the result has psi 0, its base at
    // the local origin and the aiming point on the right.
    map_profile_struct pr{};
    const int a = msc.plt_apt_wrl;
    float best = 99999.0f;
    if (apt_ok(a)) {
        const vec_apt_struct& ap = vec_apt[a];
        for (const vec_rwy_struct& r : ap.rwy) {
            if (r.num_str[0] == 'x') continue;
            // The runway's heading in the local frame, the one the aircraft's heading is in.
            const float base = r.psi_true + z_north_os(r.lat, r.lon);
            // The reciprocal's difference as 180 less the base end's, so a heading exactly
            // between the two ends ties and keeps the base end.
            const float delta_fwd = fabsf(fltwrap(flt[0].psi - base, -180.0f, 180.0f));
            for (int e = 0; e < 2; e++) {
                const float psi = base + (e ? 180.0f : 0.0f);
                const float delta = e ? 180.0f - delta_fwd : delta_fwd;
                // Strictly smaller wins, so of two equal ends, parallel runways included, the
                // first in the list is kept. With heading 100 and base 90 the base end scores 10
                // and its reciprocal 170.
                if (!(delta < best)) continue;
                best = delta;
                double x, y, z;
                local_of(r.lat, r.lon, ap.h, &x, &y, &z);
                // Distance from the runway's position back to a point 900 ft inside the landing
                // end: for 3000 m that is 1500 - 274 = 1226 m. Heading 0 adds it to Z, which is
                // southward, the side a northbound landing comes from.
                const double d = 0.5 * r.len - 900.0 * con.fttomtrs;
                const double s = std::sin(psi * M_PI / 180.0), c = std::cos(psi * M_PI / 180.0);
                pr.psi = fltwrap(psi, 0.0f, 360.0f);
                pr.x_base = x - s * d;
                pr.y_base = y;
                pr.z_base = z + c * d;
            }
        }
    }
    // A westward landing arrives from the east, so its aiming point goes to the left edge and the
    // approach extends to the right.
    pr.on_left = pr.psi >= 180.0f && pr.psi <= 360.0f;
    const float ppm = mnw.map_pix_per_meter;
    // The strip pans with the map's east-west offset, but the aiming point stays on it:
    // a map panned far from the local origin would otherwise leave the profile blank.
    const float lo = mnw.map_x1_pix + 15.0f, hi = mnw.map_x2_pix - 15.0f;
    const float aim = (pr.on_left ? lo : hi) - mnw.map_os_x * ppm;
    pr.aim_x = std::isfinite(aim) ? fltlim(aim, lo, hi) : (pr.on_left ? lo : hi);
    // Pixels per foot of height, stretched 6 times against the map's horizontal scale;
    // profile_strip must use the same factor.
    const float ft_pix = ppm * 6.0f * con.fttomtrs;
    // How many feet fit in 20 pixels; the next line picks a line spacing near it. At scale 0.02 a
    // foot is 0.0366 pixel, so n is 546 and the lines are 500 ft apart. The 1e9 cap keeps the
    // conversion to int in range.
    const int n = ft_pix > 0.0f && std::isfinite(ft_pix) ? (int)fltmin2(20.0f / ft_pix, 1e9f) : 1000000;
    pr.step_ft = n < 150 ? 100 : n < 350 ? 200 : n < 750 ? 500 : n < 1500 ? 1000 : n < 3000 ? 2000 : 5000;
    return pr;
}

namespace {

void profile_strip()
{
    const float x1 = mnw.map_x1_pix, x2 = mnw.map_x2_pix, ppm = mnw.map_pix_per_meter;
    OGL_scissors(x1, 15, x2 - x1, 190);
    const map_profile_struct pr = MAPW_profile();
    const float side = pr.on_left ? 1.0f : -1.0f;
    // A 3 degree glide path with the same sixfold stretch: about 314 units up over 1000 across.
    // The scissors cut off what leaves the strip.
    const float rise = 1000.0f * 6.0f * sinf(3.0f * (float)M_PI / 180.0f);
    OGL_line(42, 1.0f, pr.aim_x, 15, pr.aim_x + side * 1000.0f, 15 + rise);

    const float ft_pix = ppm * 6.0f * con.fttomtrs;
    // Without this test a scale of zero would keep every height at 15 and the loop would never
    // end.
    if (ft_pix > 0.0f && std::isfinite(ft_pix))
        for (int h = pr.step_ft; 15.0f + (float)h * ft_pix < 205.0f; h += pr.step_ft) {
            const float y = 15.0f + (float)h * ft_pix;
            const int dig = h >= 10000 ? 5 : h >= 1000 ? 4 : 3;
            // Shorter numbers shift right by 5 units per missing digit, so 500 starts 10 units
            // further in than 10000 and the last digits line up.
            OGL_number(42, x1 + 3 + (float)(5 - dig) * 5.0f, y - 3, (float)h, dig, 0, 101);
            OGL_string(42, x1 + 33, y - 3, "AGL", 9999, 100);
            OGL_line(42, 1.0f, x1 + 51, y, x2, y);
        }

    const double s = std::sin(pr.psi * M_PI / 180.0), c = std::cos(pr.psi * M_PI / 180.0);
    OGL_setstate(1, 0, 3, 4, 9, 11);
    glLineWidth(2.0f);
    // plot_path needs a strip already open and may end and begin it again, so one is open again at
    // glEnd.
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < PAT_SNAPS; k++) {
        float px = 0.0f, py = 0.0f;
        // An empty slot is still passed on, at 0, 0, because plot_path breaks the line there;
        // skipping the call would join the points on either side.
        if (pat.snap[k].chr_dat[0]) {
            const double* p = pat.snap[k].lat_lon_ele;
            double x, y, z;
            local_of(p[0], p[1], p[2], &x, &y, &z);
            // Distance still to fly to the aiming point along the landing heading, positive before
            // it. Landing on 270 (s = -1, c = 0) from 1000 m east gives (-1000) * (-1) = 1000,
            // drawn to the right of a left-hand aiming point.
            const double along = ((pr.x_base - x) * s - (pr.z_base - z) * c) * ppm;
            px = pr.aim_x + (float)(pr.on_left ? along : -along);
            py = 15.0f + (float)((y - pr.y_base) * 6.0 * ppm);
        }
        plot_path(k, px, py);
    }
    glEnd();
    glLineWidth(1.0f);
    OGL_scissors_end();
}

}  // namespace

// ---- the frame ----

void manage_map()
{
    // Kept from the start of the frame, because a button further down may change mnw.top_win.
    const int win = mnw.top_win;
    const int is_ios = win == SCREEN_IOS, has_gs = win == SCREEN_IOS || win == SCREEN_CHART;
    const float W = mnw.win_dx, H = mnw.win_dy;
    const float dx0 = is_ios ? MAPW_COLUMN_DX : 0.0f, dy0 = has_gs ? MAPW_PROFILE_Y + 10.0f : 0.0f;
    // The rectangle comes first: the start column, the plot, the recentring, the click test and
    // the profile all read it from mnw.
    mnw.map_x1_pix = dx0 + MAPW_BORDER_LEFT;
    mnw.map_y1_pix = dy0 + MAPW_BORDER_BOTT;
    mnw.map_x2_pix = W - MAPW_BORDER_RIGT;
    mnw.map_y2_pix = H - MAPW_BORDER_TOP;
    const float x1 = mnw.map_x1_pix, y1 = mnw.map_y1_pix, x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;

    BTN_fillwin(1, 1);
    BTN_frame2(15, x1 - 5, y1 - 5, x2 - x1 + 10, y2 - y1 + 10, "");
    if (has_gs) BTN_frame2(15, 10 + dx0, 10, x2 - x1 + 10, 200, "");
    set.mapW_tab = intlim(set.mapW_tab, 0, 5);
    for (int t = 0; t < 6; t++) BTN_tab(t, 0, &set.mapW_tab, mnw.text[800 + t]);

    placement_fields(W, H);
    if (is_ios && start_column()) return;
    // Catches a change of screen that start_column did not report with 1; the rest would draw the
    // wrong window.
    if (mnw.top_win != win) return;
    follow_logic(W, dy0);
    // Must run after follow_logic has settled the zoom and before recentre, click_placement and
    // profile_strip, which use the map_pix_per_meter it sets. Offsets from recentre therefore
    // reach the terrain in the next frame.
    plot_2d_map(0);
    recentre();
    if (win == SCREEN_CHART) freq_box();
    if (click_placement()) return;
    if (has_gs) profile_strip();
}
