// The Albatross J4's moving map in flight as its pilot reads it: the jet opened from
// File > Open Aircraft..., placed 10 nm north-west of KSBD at 6,000 ft with two traffic
// aircraft about, its panel drawn in whole frames of three dome renders. Each airport's
// and VOR's symbol is found on the screen by its own cell on the symbol sheet, and its
// bearing from the map's aircraft point held against the great-circle bearing.
// With AERODECK_PICTURES set the screens are kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/bmp_read.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"
#include "world/planet_nav.h"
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

// A symbol's cell on the sheet: 1 where it is inked, 0 where the key shows through.
struct cell_mask {
    int n = 0;
    std::vector<int> ink;   // n x n, row 0 the cell's bottom
};

cell_mask mask_of(const bmp24_struct& sheet, old_map_cell c)
{
    cell_mask m;
    m.n = (int)OLD_MAP_CELL;
    for (int v = 0; v < m.n; v++)
        for (int u = 0; u < m.n; u++) m.ink.push_back(!sheet.magenta((int)c.s + u, (int)c.t + v));
    return m;
}

struct found_struct {
    float x, y;   // the cell's centre, window pixels
    int score;    // cell pixels that agree, of n x n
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
    for (int y = y1; y + m.n <= y2; y++)
        for (int x = x1; x + m.n <= x2; x++) {
            int agree = 0;
            for (int v = 0; v < m.n; v++)
                for (int u = 0; u < m.n; u++) agree += changed(x + u, y + v) == (m.ink[(size_t)(v * m.n + u)] != 0);
            if (agree >= m.n * m.n * 17 / 20) out.push_back({(float)x + m.n * 0.5f, (float)y + m.n * 0.5f, agree});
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
    SIM_write_general_prefs(folder, [] {
        set_planet_specs(0);   // the planet's figures, as the program saves them
        set.numacf = 3;        // two traffic aircraft
    });
    UNSEEN_start(init_sim);
    ASSERT_EQ(set.numacf, 3);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    const vec_rwy_struct& field = vec_apt[(size_t)ksbd].rwy[0];
    // 10 nm north-west of the field at 6,000 ft, heading 170 at 250 kt, two seconds flown
    set.cus_lat = (float)(field.lat + 10.0 / 60.0 * std::cos(M_PI / 4));
    set.cus_lon = (float)(field.lon - 10.0 / 60.0 * std::sin(M_PI / 4) / std::cos(field.lat * M_PI / 180));
    set.cus_alt = 6000.0f * con.fttomtrs;
    set.cus_psi = 170.0f;
    set.cus_v = 250.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    ren.view_type_act = 1500;
    const veh_struct& v = veh[0];
    {
        SteppedClock clock(0.05);
        mnw.paused = 0;
        for (int n = 0; n < 40; n++) clock.tick(), frames(1);
        mnw.paused = 1;
    }
    for (int type : {29, 30}) {
        const int slot = slot_of(type);
        ASSERT_GE(slot, 0);
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    ASSERT_TRUE(set.battery && set.avionics);
    ASSERT_TRUE(nav.EFIS_apt && nav.EFIS_vor);
    const flt_struct& f = flt[0];
    ASSERT_GT(f.dob_y * con.mtrstoft, 5500.0);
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
    float x1, y1, x2, y2;
    ASSERT_TRUE(OLD_map_box(371, &x1, &y1, &x2, &y2));
    // the aircraft point: the display's middle, 0.15 of its height up; the top is the range ahead
    const float k = v.ins_size[map], mx = v.ins_x[map], my = v.ins_y[map];
    const float cx = mnw.x_off + mx + 0.5f * (x1 + x2) * k, cy = my + (y1 + 0.15f * (y2 - y1)) * k;
    const float R = 0.85f * (y2 - y1) * k;
    const int bx1 = px(mx + x1 * k), bx2 = px(mx + x2 * k), by1 = py(my + y1 * k), by2 = py(my + y2 * k);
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
            const std::vector<found_struct> found = symbols_at(on, off, mask_of(sheet, OLD_map_cells[kind]), bx1, by1, bx2, by2);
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
