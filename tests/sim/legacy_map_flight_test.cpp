// The Albatross J4's moving map in flight as its pilot reads it: the jet opened from
// File > Open Aircraft..., placed 10 nm north-west of KSBD at 6,000 ft with two traffic
// aircraft about, its panel drawn in whole frames of three dome renders. Each airport's
// and VOR's symbol is found on the screen by its own cell on the symbol sheet, and its
// bearing from the map's aircraft point held against the great-circle bearing.
// With AERODECK_PICTURES set the screens are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "sim/traffic_setup.h"
#include "tests/graphics2d/bmp_read.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

// Whole frames of three dome renders, the screen of the last.
screen_struct frames(int n)
{
    ren.elum_renders = 3;
    for (int k = 0; k < n; k++) recorded_frame();
    return read_screen();
}

// Initial great-circle bearing, degrees true, and distance, nm, from one point to another.
void great_circle(double lat1, double lon1, double lat2, double lon2, double* brg, double* nm)
{
    const double r = M_PI / 180, p1 = lat1 * r, p2 = lat2 * r, dl = (lon2 - lon1) * r;
    const double h = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    *nm = 2.0 * std::asin(std::sqrt(h)) * 3440.065;
    *brg = std::fmod(std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) / r + 360.0, 360.0);
}

// A symbol's or glyph's cell on the sheet: 1 where it is inked, 0 where the key shows through.
struct cell_mask {
    int w = 0, h = 0;
    std::vector<int> ink;   // w x h, row 0 the cell's bottom
};

cell_mask mask_of(const bmp24_struct& sheet, float s, float t, float w, float h)
{
    cell_mask m;
    m.w = (int)w, m.h = (int)h;
    for (int v = 0; v < m.h; v++)
        for (int u = 0; u < m.w; u++) m.ink.push_back(!sheet.magenta((int)s + u, (int)t + v));
    return m;
}

struct found_struct {
    float x, y;   // the cell's centre, window pixels
    int score;    // cell pixels that agree, of w x h
};

// Where one layer's symbols stand: the places on the screen where the pixels that changed
// when the layer was switched are the cell's ink, all but a few (a neighbour's label may
// cross the cell); a solid block or an empty cell agrees on far fewer.
std::vector<found_struct> symbols_at(const screen_struct& on, const screen_struct& off, const cell_mask& m, int x1,
                                     int y1, int x2, int y2)
{
    auto changed = [&](int x, int y) {
        int d = 0;
        for (int k = 0; k < 3; k++) d += std::abs((int)on.at(x, y)[k] - (int)off.at(x, y)[k]);
        return d > 40;
    };
    std::vector<found_struct> out;
    for (int y = y1; y + m.h <= y2; y++)
        for (int x = x1; x + m.w <= x2; x++) {
            int agree = 0;
            for (int v = 0; v < m.h; v++)
                for (int u = 0; u < m.w; u++) agree += changed(x + u, y + v) == (m.ink[(size_t)(v * m.w + u)] != 0);
            if (agree >= m.w * m.h * 17 / 20) out.push_back({(float)x + m.w * 0.5f, (float)y + m.h * 0.5f, agree});
        }
    // a place one pixel off the symbol may pass too: the best of its neighbourhood stands
    std::vector<found_struct> best;
    for (const found_struct& q : out) {
        bool beaten = false;
        for (const found_struct& r : out)
            beaten |= std::fabs(r.x - q.x) <= 3 && std::fabs(r.y - q.y) <= 3 && (r.score > q.score || (r.score == q.score && (r.y < q.y || (r.y == q.y && r.x < q.x))));
        if (!beaten) best.push_back(q);
    }
    return best;
}

// The program started, the jet opened from the menu and placed 10 nm north-west of KSBD at
// 6,000 ft, heading 170 at 250 kt, two traffic aircraft placed about it, two seconds flown,
// its battery and avionics switched on by the mouse; paused in the panel view.
void fly_near_ksbd()
{
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    const vec_rwy_struct& field = vec_apt[(size_t)ksbd].rwy[0];
    set.cus_lat = (float)(field.lat + 10.0 / 60.0 * std::cos(M_PI / 4));
    set.cus_lon = (float)(field.lon - 10.0 / 60.0 * std::sin(M_PI / 4) / std::cos(field.lat * M_PI / 180));
    set.cus_alt = 6000.0f * con.fttomtrs;
    set.cus_psi = 170.0f;
    set.cus_v = 250.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    set.numacf = 3;
    for (int p = 1; p < 3; p++) {
        get_random_plane(p);
        init_flt_p_other_ai(p);
    }
    ren.view_type_act = 1500;
    {
        SteppedClock clock(0.05);
        mnw.paused = 0;
        for (int n = 0; n < 40; n++) clock.tick(), frames(1);
        mnw.paused = 1;
    }
    const veh_struct& v = veh[0];
    for (int type : {29, 30}) {
        const int slot = slot_of(type);
        ASSERT_GE(slot, 0);
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    ASSERT_TRUE(set.battery && set.avionics);
    ASSERT_GT(flt[0].dob_y * con.mtrstoft, 5500.0);
}

// The jet's map in window pixels: the aircraft point (the display's middle, 0.15 of its height
// up), the range's reach ahead of it (to the display's top), the display's box.
struct map_geom {
    float k, cx, cy, R;
    int bx1, by1, bx2, by2;
};

map_geom map_of(int slot)
{
    const veh_struct& v = veh[0];
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_TRUE(OLD_map_box(v.ins_type[slot], &x1, &y1, &x2, &y2));
    const float k = v.ins_size[slot], mx = v.ins_x[slot], my = v.ins_y[slot];
    return {k, mnw.x_off + mx + 0.5f * (x1 + x2) * k, my + (y1 + 0.15f * (y2 - y1)) * k, 0.85f * (y2 - y1) * k,
            px(mx + x1 * k), py(my + y1 * k), px(mx + x2 * k), py(my + y2 * k)};
}

// The jet carries no range switch: the cases set the range step as a data set would.
struct map_case {
    int range_sel;
    int kind;   // OLD_MAP_APT or OLD_MAP_VOR
    const char* id;
};

}  // namespace

TEST(LegacyMapFlight, KsbdPdzAndTheVorsStandOnTheJetsMapAtTheirGreatCircleBearings)
{
    SimFolder folder;
    fly_near_ksbd();
    if (HasFatalFailure()) return;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    ASSERT_TRUE(nav.EFIS_apt && nav.EFIS_vor);
    for (int p = 1; p < 3; p++) {
        double brg, nm;
        great_circle(f.dob_lat, f.dob_lon, flt[p].dob_lat, flt[p].dob_lon, &brg, &nm);
        printf("traffic %d: %.1f nm at %.0f, %.0f ft\n", p, nm, brg, flt[p].dob_y * con.mtrstoft);
        EXPECT_LT(nm, 60.0) << "traffic " << p << " about";
    }

    const int map = slot_of(371), option = slot_of(192);
    ASSERT_GE(map, 0);
    ASSERT_GE(option, 0);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    const bmp24_struct sheet = BMP_read24(std::string(SV_APP_DIR) + "/Resources/bitmaps/legacy custom panels/panel_test_nearest.bmp");
    ASSERT_EQ(sheet.w, 512);
    const map_geom g = map_of(map);
    const float cx = g.cx, cy = g.cy, R = g.R;
    // the option panel's airport and VOR buttons
    const float button[2] = {v.ins_x[option] - 11, v.ins_x[option] + 29}, button_y = v.ins_y[option] - 2;

    static const map_case cases[] = {
        {0, OLD_MAP_APT, "KSBD"},                                                        // 10 nm
        {1, OLD_MAP_VOR, "PDZ"},  {1, OLD_MAP_APT, "CA18"},                              // 20 nm
        {2, OLD_MAP_VOR, "PDZ"},  {2, OLD_MAP_APT, "KRIV"}, {2, OLD_MAP_APT, "KCNO"},   // the start's 40 nm
        {3, OLD_MAP_VOR, "PDZ"},  {3, OLD_MAP_VOR, "OCN"},  {3, OLD_MAP_VOR, "JLI"},    // 80 nm
        {3, OLD_MAP_APT, "KSNA"}, {3, OLD_MAP_APT, "KCRQ"},
    };
    for (int sel = 0; sel <= 3; sel++) {
        nav.map_range_sel = sel;
        const float range = 10.0f * (float)(1 << sel);
        const screen_struct on = frames(1);
        PICT_save(("albatross_j4_map_ksbd_" + std::to_string((int)range) + "nm").c_str(), on.w, on.h, on.rgb);
        for (int layer = 0; layer < 2; layer++) {
            const int kind = layer ? OLD_MAP_VOR : OLD_MAP_APT;
            // the layer's button off and on again: what it took away is its symbols and labels
            TIN_click_at(button[layer], button_y);
            ASSERT_EQ(layer ? nav.EFIS_vor : nav.EFIS_apt, 0);
            const screen_struct off = frames(1);
            TIN_click_at(button[layer], button_y);
            const old_map_cell& cell = OLD_map_cells[kind];
            const std::vector<found_struct> found =
                symbols_at(on, off, mask_of(sheet, cell.s, cell.t, OLD_MAP_CELL, OLD_MAP_CELL), g.bx1, g.by1, g.bx2, g.by2);
            // where the great circle puts a list item, window pixels, and its bearing
            struct place_struct { std::string id; double brg, nm; float x, y; };
            std::vector<place_struct> places;
            const int last = layer ? vor_lcl_max : apt_lcl_max;
            for (int i = 0; i <= last; i++) {
                const int w = layer ? vor_lcl_to_wrl[i] : apt_lcl_to_wrl[i];
                const char* id = layer ? vec_nav[(size_t)w].nav_id : vec_apt[(size_t)w].apt_id;
                const double lat = layer ? vec_nav[(size_t)w].lat : vec_apt[(size_t)w].rwy[0].lat;
                const double lon = layer ? vec_nav[(size_t)w].lon : vec_apt[(size_t)w].rwy[0].lon;
                place_struct p{id, 0, 0, 0, 0};
                great_circle(f.dob_lat, f.dob_lon, lat, lon, &p.brg, &p.nm);
                const double a = (p.brg - f.psi) * M_PI / 180, r = p.nm / range * R;
                p.x = cx + (float)(r * std::sin(a)), p.y = cy + (float)(r * std::cos(a));
                places.push_back(p);
            }
            // every symbol drawn stands on a list item's place
            for (const found_struct& q : found) {
                float d = 1e9f;
                for (const place_struct& p : places) d = std::fmin(d, std::hypot(q.x - p.x, q.y - p.y));
                EXPECT_LE(d, 1.5f) << range << " nm: a symbol at " << q.x << "," << q.y << " on no list item's place";
            }
            for (const map_case& c : cases) {
                if (c.range_sel != sel || c.kind != kind) continue;
                const place_struct* p = nullptr;
                for (const place_struct& e : places)
                    if (e.id == c.id) p = &e;
                ASSERT_NE(p, nullptr) << c.id << " in the region's list";
                const found_struct* q = nullptr;
                for (const found_struct& e : found)
                    if (!q || std::hypot(e.x - p->x, e.y - p->y) < std::hypot(q->x - p->x, q->y - p->y)) q = &e;
                ASSERT_NE(q, nullptr) << range << " nm: no " << c.id << " on the map";
                const double shown = std::fmod(std::atan2(q->x - cx, q->y - cy) * 180 / M_PI + f.psi + 720.0, 360.0);
                const double shown_nm = std::hypot(q->x - cx, q->y - cy) / R * range;
                printf("%.0f nm: %-4s shown %5.1f nm at %5.1f, great circle %5.1f nm at %5.1f\n", range, c.id, shown_nm, shown, p->nm, p->brg);
                EXPECT_NEAR(std::remainder(shown - p->brg, 360.0), 0.0, 2.0) << range << " nm: " << c.id << "'s bearing";
                EXPECT_NEAR(shown_nm, p->nm, 1.5 * range / R) << range << " nm: " << c.id << "'s distance";
            }
        }
    }
}

namespace {

// A picture of the linear sheet drawn by the panel's needle routine, as the screen shows it:
// at each window pixel its quad covers, where the linear filter gives the pixel mostly ink the
// screen must be lit over the panel picture, where no inked texel is in the filter's reach it
// must show the panel picture's own. Each such place counted by its quarter about the pivot
// (right of the axis, ahead of the pivot), and those the screen breaks; the picture's rim is
// left out, and with upper_only the window pixels more than one below the pivot (where a
// label stands).
struct shown_struct {
    int ink = 0, key[2][2] = {}, ink_dark = 0, key_lit = 0;
};

shown_struct needle_shown(const screen_struct& s, const bmp24_struct& art, const bmp24_struct& sheet, int kind, float x,
                          float y, float angle, float size, bool upper_only = false)
{
    const old_needle_struct& n = OLD_needles[kind];
    const float a = angle * (float)(M_PI / 180), c = std::cos(a), sn = std::sin(a);
    const float len = n.t2 - n.t1, mid = (n.s1 + n.s2) * 0.5f, pivot = n.t1 + len * n.pivot;
    const int reach = (int)std::ceil(std::hypot(n.s2 - n.s1, len) * size) + 1;
    auto key = [&](int u, int v) { return u < n.s1 || u >= n.s2 || v < n.t1 || v >= n.t2 || sheet.magenta(u, v); };
    shown_struct out;
    for (int Y = (int)y - reach; Y <= (int)y + reach; Y++)
        for (int X = (int)x - reach; X <= (int)x + reach; X++) {
            const float dx = (float)X + 0.5f - x, dy = (float)Y + 0.5f - y;
            if (upper_only && dy < -1.0f) continue;
            const float u = (dx * c - dy * sn) / size, v = (dx * sn + dy * c) / size;   // across, along to the tip
            const float ts = mid + u, tt = pivot + v;
            // a filtered edge may take in the next part's texels
            if (ts < n.s1 + 1 || ts >= n.s2 - 1 || tt < n.t1 + 1 || tt >= n.t2 - 1) continue;
            int inked = 0;
            for (int dv = -1; dv <= 1; dv++)
                for (int du = -1; du <= 1; du++) inked += !key((int)std::floor(ts) + du, (int)std::floor(tt) + dv);
            // the share of ink the linear filter gives the pixel
            const float fs = ts - 0.5f, ft = tt - 0.5f, ws = fs - std::floor(fs), wt = ft - std::floor(ft);
            const int s0 = (int)std::floor(fs), t0 = (int)std::floor(ft);
            const float cover = (1 - ws) * (1 - wt) * !key(s0, t0) + ws * (1 - wt) * !key(s0 + 1, t0) +
                                (1 - ws) * wt * !key(s0, t0 + 1) + ws * wt * !key(s0 + 1, t0 + 1);
            const unsigned char* p = art.at(X - (int)mnw.x_off, Y);
            const bool lit = s.lum(X, Y) > p[0] + p[1] + p[2] + 150;
            if (cover > 0.75f) out.ink++, out.ink_dark += !lit;
            if (inked == 0) out.key[u > 0][v > 0]++, out.key_lit += lit;
        }
    return out;
}

}  // namespace

// The map's own aircraft, the GPS destination's runway and the wind arrow as the pilot sees
// them: each drawn as its picture on the jet's sheet, and drawn in lines, the display showing
// beside the fuselage ahead of and behind the wings, along the runway and beside the arrow's
// shaft (they were solid white blocks hiding the map).
TEST(LegacyMapFlight, TheMapsAircraftRunwayAndTheWindArrowLetTheDisplayShowRoundThem)
{
    SimFolder folder;
    fly_near_ksbd();
    if (HasFatalFailure()) return;
    const veh_struct& v = veh[0];
    const std::string jet = std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4";
    const bmp24_struct art = BMP_read24(jet + "_panel.bmp"), sheet = BMP_read24(jet + "_test_linear.bmp");
    ASSERT_EQ(art.w, 1024);
    ASSERT_EQ(sheet.w, 512);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    // at 10 nm nothing else stands near the aircraft; the heading bug set on the heading puts
    // its line along the range line, ahead on the axis; KSBD the GPS's airport, as its unit
    // leaves it when the airport is picked
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    nav.map_range_sel = 0;
    nav.hdg_hold_mag = flt[0].psi_ind_mag[1];
    nav.gps_type = 1, nav.gps_use_index = nav.gps_apt_index = ksbd;
    ASSERT_EQ(atc.plan_rwy_dir, 0);
    const screen_struct s = frames(1);
    PICT_save("albatross_j4_map_aircraft_and_wind", s.w, s.h, s.rgb);

    const int map = slot_of(371), wind = slot_of(175);
    ASSERT_GE(map, 0);
    ASSERT_GE(wind, 0);
    // the aircraft at its point on the heading-up map
    const map_geom g = map_of(map);
    const shown_struct own = needle_shown(s, art, sheet, 45, g.cx, g.cy, 0.0f, g.k);
    // the runway where the great circle puts it at 10 nm to the display's top, along its
    // heading; its name below it
    const vec_rwy_struct& rw = vec_apt[(size_t)ksbd].rwy[0];
    double brg, nm;
    great_circle(flt[0].dob_lat, flt[0].dob_lon, rw.lat, rw.lon, &brg, &nm);
    const double a = (brg - flt[0].psi) * M_PI / 180, r = nm / 10.0 * g.R;
    const shown_struct runway = needle_shown(s, art, sheet, 47, g.cx + (float)(r * std::sin(a)), g.cy + (float)(r * std::cos(a)),
                                             rw.psi_true - flt[0].psi, g.k, true);
    // the arrow points where the wind blows, from the nose
    const float kw = v.ins_size[wind];
    printf("wind %.0f at %.1f kt, heading %.0f\n", atm.wind_dir_true, atm.wind_spd_msc * con.msctokts, flt[0].psi);
    const shown_struct arrow = needle_shown(s, art, sheet, 46, mnw.x_off + v.ins_x[wind] - 19 * kw, v.ins_y[wind] - 12 * kw,
                                            atm.wind_dir_true + 180.0f - flt[0].psi, kw);
    // the quarters where the display must show: -1 either side of the axis
    struct quarter { int right, ahead; };
    struct picture { const char* what; shown_struct n; int ink; std::vector<quarter> open; };
    const picture pictures[] = {{"aircraft", own, 8, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                                {"runway", runway, 3, {{-1, 0}, {-1, 1}}},
                                {"wind arrow", arrow, 8, {{0, 0}, {1, 0}}}};
    for (const picture& p : pictures) {
        EXPECT_GT(p.n.ink, p.ink) << p.what;
        EXPECT_EQ(p.n.ink_dark, 0) << p.what << ": inked but not drawn";
        EXPECT_EQ(p.n.key_lit, 0) << p.what << ": drawn where its picture is clear";
        for (const quarter& q : p.open) {
            const int n = q.right < 0 ? p.n.key[0][q.ahead] + p.n.key[1][q.ahead] : p.n.key[q.right][q.ahead];
            EXPECT_GT(n, 2) << p.what << ": the display hidden " << (q.right < 0 ? "beside" : q.right ? "right of" : "left of")
                            << " the axis " << (q.ahead ? "ahead of" : "behind") << " the middle";
        }
    }
}

// The two traffic aircraft marked on the map in their height's colour, each found on the screen
// by its mark's glyph as the traffic button takes the marks away: 400 ft above 3 nm ahead red,
// 800 ft below 6 nm out amber, and white once it is 3,000 ft below 9 nm out.
TEST(LegacyMapFlight, TheTrafficIsMarkedOnTheMapInItsHeightsColour)
{
    SimFolder folder;
    fly_near_ksbd();
    if (HasFatalFailure()) return;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    ASSERT_EQ(set.numacf, 3);
    ASSERT_EQ(nav.EFIS_tcas, 1);
    // the jet has no nearest sheet of its own
    const bmp24_struct sheet = BMP_read24(std::string(SV_APP_DIR) + "/Resources/bitmaps/legacy custom panels/panel_test_nearest.bmp");
    ASSERT_EQ(sheet.w, 512);
    ASSERT_EQ(OLD_font_texture(110), 470);
    float gs, gt, gds, gdt;
    ASSERT_GE(OLD_glyph_rect(110, 'o', &gs, &gt, &gds, &gdt), 0);
    const cell_mask mark = mask_of(sheet, gs, gt, gds, gdt);
    const int map = slot_of(371), option = slot_of(192);
    ASSERT_GE(map, 0);
    ASSERT_GE(option, 0);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    const map_geom g = map_of(map);
    const float tfc_x = v.ins_x[option] - 31, tfc_y = v.ins_y[option] - 2;   // the traffic button
    nav.map_range_sel = 0;

    struct traffic_case {
        int p;
        float nm, rel, dh_ft;   // from the jet: distance, bearing off the nose, height
        int col;
    };
    const traffic_case states[2][2] = {{{1, 3, 0, 400, 53}, {2, 6, 25, -800, 54}}, {{1, 3, 0, 400, 53}, {2, 9, 25, -3000, 45}}};
    for (const auto& state : states) {
        for (const traffic_case& c : state) {
            const double a = (f.psi + c.rel) * M_PI / 180, d = c.nm * con.nmtomtrs;
            flt[c.p].dob_x = f.dob_x + d * std::sin(a), flt[c.p].dob_z = f.dob_z - d * std::cos(a);
            flt[c.p].dob_y = f.dob_y + c.dh_ft * con.fttomtrs;
        }
        const screen_struct on = frames(1);
        PICT_save(state[1].col == 54 ? "albatross_j4_map_traffic_near" : "albatross_j4_map_traffic_far", on.w, on.h, on.rgb);
        TIN_click_at(tfc_x, tfc_y);
        ASSERT_EQ(nav.EFIS_tcas, 0);
        const screen_struct off = frames(1);
        TIN_click_at(tfc_x, tfc_y);
        const std::vector<found_struct> found = symbols_at(on, off, mark, g.bx1, g.by1, g.bx2, g.by2);
        for (const traffic_case& c : state) {
            const float r = c.nm / 10.0f * g.R, a = c.rel * (float)(M_PI / 180);
            const float X = g.cx + r * std::sin(a), Y = g.cy + r * std::cos(a);
            const found_struct* q = nullptr;
            for (const found_struct& e : found)
                if (std::hypot(e.x - X, e.y - Y) < 5.0f && (!q || e.score > q->score)) q = &e;
            ASSERT_NE(q, nullptr) << "no mark for the aircraft " << c.dh_ft << " ft off at " << c.nm << " nm";
            // the mark's ink against its palette colour: the same hue, lit
            float scr[3] = {0, 0, 0};
            int n = 0;
            const int ox = (int)std::lround(q->x - mark.w * 0.5f), oy = (int)std::lround(q->y - mark.h * 0.5f);
            for (int vv = 0; vv < mark.h; vv++)
                for (int u = 0; u < mark.w; u++)
                    if (mark.ink[(size_t)(vv * mark.w + u)]) {
                        for (int ch = 0; ch < 3; ch++) scr[ch] += on.at(ox + u, oy + vv)[ch];
                        n++;
                    }
            ASSERT_GT(n, 0);
            const float* want = col_rgb[c.col];
            const float sm = std::max({scr[0], scr[1], scr[2]}) / (float)n, wm = std::max({want[0], want[1], want[2]});
            printf("%+5.0f ft at %.0f nm: %.0f %.0f %.0f, colour %d %.2f %.2f %.2f\n", c.dh_ft, c.nm, scr[0] / n, scr[1] / n, scr[2] / n, c.col,
                   want[0], want[1], want[2]);
            EXPECT_GT(sm, 150.0f) << c.dh_ft << " ft: lit";
            for (int ch = 0; ch < 3; ch++)
                EXPECT_NEAR(scr[ch] / (float)n / sm, want[ch] / wm, 0.2f) << c.dh_ft << " ft off at " << c.nm << " nm, channel " << ch;
        }
    }
}
