// The Heron O1 opened from File > Open Aircraft... and given a legacy panel of its three
// entry displays here, on its shuttle starts toward Edwards: the entry flown down the
// nominal profile page by page in whole frames of three dome renders, read back from the
// screen (the page's tab lit, the orbiter symbol moving on its line), the approach to
// runway 22L, the heading target turning through the waypoints as the autopilot flies
// it, and the primary display's speed readout. With AERODECK_PICTURES set the screens of pages 0, 3 and 6 are kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"
#include "world/world_lists.h"

namespace {

constexpr int PRIM = 0, HORZ = 1, VERT = 2;   // the fixture panel's slots

int sx(int slot, float x) { return px(mnw.win_x + veh[0].ins_x[slot] + x); }
int sy(int slot, float y) { return py(mnw.win_y + veh[0].ins_y[slot] - mnw.look_up + y); }

bool near_palette(const unsigned char* c, int entry)
{
    for (int k = 0; k < 3; k++)
        if (std::abs(c[k] - col_rgb[entry][k] * 255.0f) > 12.0f) return false;
    return true;
}

// Pixels that differ between two screens in a box of slot offsets.
int changed(const screen_struct& a, const screen_struct& b, int slot, float x0, float y0, float x1, float y1)
{
    int n = 0;
    for (int y = sy(slot, y0); y <= sy(slot, y1); y++)
        for (int x = sx(slot, x0); x <= sx(slot, x1); x++) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 60;
        }
    return n;
}

screen_struct frames(int n)
{
    for (int k = 0; k < n; k++) recorded_frame();
    return read_screen();
}

// The three displays on the legacy panel, the default legacy sheets their parts.
void legacy_panel()
{
    static const char* files[7] = {"panel_test_nearest", "panel_test_nearest_LIT", "panel_test_linear",
                                   "panel_test_linear_LIT", "panel_blend_linear", "panel_compass_rose",
                                   "panel_HSI_rose"};
    for (int k = 0; k < 7; k++)
        ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 470 + k, k == 4 ? -110 : -109,
                             (std::string("legacy custom panels:") + files[k] + ".bmp").c_str()),
                  1)
            << files[k];
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int types[3] = {188, 189, 190};
    for (int k = 0; k < 3; k++) {
        v.ins_type[k] = types[k];
        v.ins_x[k] = 130.0f + 260.0f * (float)k;
        v.ins_y[k] = 420.0f;
        v.ins_size[k] = 1.0f;
    }
    v.old_cus_layers = 1;
}

void start(int t)
{
    g_OGL_inited = 0;   // the start's messages to stderr, off the panel
    init_flt_0(t, 0);
    g_OGL_inited = 1;
    legacy_panel();
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    mnw.paused = 1;
}

// 0.1 s of flight without a window: the flight's steps and the panel's acting pass.
void step_flight()
{
    for (int k = 0; k < 5; k++) {
        WORLD_math_per_frame();
        update_world_in_flight();
        update_plane_cycle(0);
        mnw.first_miss_cycle = 0;
    }
    PANEL_update_per_frame();
}

// The orbiter moved to (x, z) m of the local frame, its latitude and longitude following.
void move_to(double x, double z, double h_ft, float fps)
{
    flt_struct& f = flt[0];
    f.dob_x = x;
    f.dob_z = z;
    f.dob_y = h_ft / 3.2808399 + vec_apt[nav.gps_use_index].h;
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, f.dob_x, f.dob_y, f.dob_z);
    f.dob_lat = lat;
    f.dob_lon = lon;
    f.V_msc = fps / 3.2808399f;
}

// The approach's points, worked here from the runway the displays should pick: touchdown,
// the final-approach point, the circle's centre and its two fixes, local x and z.
struct approach_points {
    double x[5], z[5];
};
approach_points approach_of(const vec_apt_struct& a, const vec_rwy_struct& r)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, a.h);
    const double psi = r.psi_true * M_PI / 180.0, NM = 1852.0, R = 2.3 * NM;
    const double dx = std::sin(psi), dz = -std::cos(psi), rx = std::cos(psi), rz = std::sin(psi);
    approach_points p;
    p.x[0] = x - r.len * 0.5 * dx, p.z[0] = z - r.len * 0.5 * dz;
    p.x[1] = p.x[0] - 7 * NM * dx, p.z[1] = p.z[0] - 7 * NM * dz;
    p.x[2] = p.x[1] - R * rx, p.z[2] = p.z[1] - R * rz;
    p.x[3] = p.x[2] - R * rx, p.z[3] = p.z[2] - R * rz;
    p.x[4] = p.x[2] - R * dx, p.z[4] = p.z[2] - R * dz;
    return p;
}

float bearing_to(double x, double z)
{
    return fltwrap((float)(std::atan2(x - flt[0].dob_x, -(z - flt[0].dob_z)) * 180.0 / M_PI) + env.mag_var, 0.0f, 360.0f);
}

struct LegacyOrbiter : ::testing::Test {
    SimFolder folder;
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        TIN_settle();
        ASSERT_TRUE(SIM_open_aircraft_by_menu({"Space Ships", "Heron O1", "Heron O1.acf"}));
        ASSERT_STREQ(veh[0].name, "Heron O1.acf");
    }
};

}  // namespace

TEST_F(LegacyOrbiter, TheEntryStepsThroughItsPagesTowardEdwards)
{
    start(4808);   // 591 nm out
    ASSERT_EQ(nav.gps_type, 1);
    const vec_apt_struct& kedw = vec_apt[nav.gps_use_index];
    ASSERT_STREQ(kedw.apt_id, "KEDW");
    ASSERT_EQ(kedw.rwy.size(), 9u);
    frames(2);
    const approach_points p = approach_of(kedw, kedw.rwy[6]);   // 22L, the seventh
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    EXPECT_NEAR(OLD_dis_nm, 591.0f, 40.0f);
    EXPECT_NEAR(OLD_orb_horz.x3[OLD_TD], p.x[0] - flt[0].dob_x, 30.0) << "touchdown on 22L";
    EXPECT_NEAR(OLD_orb_horz.z3[OLD_TD], p.z[0] - flt[0].dob_z, 30.0);

    // In from 1,400 nm due west of the first fix on its latitude, 4 % closer a frame, at
    // the profile's speed and height for the range: each frame shows the table's page for
    // the range to go, and each page in turn (far out the local frame is no flat map, and
    // the range read there wanders as the world about the orbiter is loaded).
    vec_rwy_struct rw{};
    {
        double x, y, z, lat, lon, ele;
        xdob_xyz_with_latlonel(&x, &y, &z, kedw.rwy[6].lat, kedw.rwy[6].lon, kedw.h);
        xdob_latlonel_with_xyz(&lat, &lon, &ele, p.x[3], y, p.z[3]);
        rw.lat = (float)lat, rw.lon = (float)lon;
    }
    auto profile = [](double dis, const float* t) {
        for (int i = 0; i < 7; i++)
            if (dis >= OLD_nomin_dis[i + 1]) {
                const double f = fltlim((float)((dis - OLD_nomin_dis[i + 1]) / (OLD_nomin_dis[i] - OLD_nomin_dis[i + 1])), 0, 1);
                return t[i + 1] + f * (t[i] - t[i + 1]);
            }
        return (double)t[7];
    };
    auto west = [&](double e, int n) {
        const double lon = rw.lon - e / (60.0 * std::cos(rw.lat * M_PI / 180.0));
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, rw.lat, lon, 0.0);
        move_to(x, z, profile(e, OLD_nomin_alt), (float)profile(e, OLD_nomin_vel));
        return frames(n);
    };
    screen_struct first[7];
    first[0] = west(1400.0, 3);   // the world about the orbiter loaded there first
    int page = OLD_EFIS_mode;
    ASSERT_EQ(page, 0) << OLD_dis_nm << " nm to go";
    bool seen[7] = {true};
    for (double e = 1400.0 / 1.04; e > 0.5; e /= 1.04) {
        const screen_struct s = west(e, 1);
        const int m = OLD_EFIS_mode;
        int want = 0;   // the table's page for the range the display measured
        while (want < 6 && OLD_dis_nm < OLD_nomin_dis[want + 1]) want++;
        ASSERT_EQ(m, want) << e << " nm west: " << OLD_dis_nm << " nm to go";
        if (!seen[m]) {
            // the page's tab in the lit green, the last one's back in the dark
            const unsigned char* lit = s.at(sx(VERT, -99.0f + 30.0f * m), sy(VERT, -108.0f));
            const unsigned char* dark = s.at(sx(VERT, -99.0f + 30.0f * page), sy(VERT, -108.0f));
            EXPECT_TRUE(near_palette(lit, 52)) << "tab " << m << ": " << (int)lit[0] << " " << (int)lit[1] << " " << (int)lit[2];
            EXPECT_TRUE(near_palette(dark, 69)) << "tab " << page << ": " << (int)dark[0] << " " << (int)dark[1] << " " << (int)dark[2];
            EXPECT_GT(changed(first[page], s, VERT, -110, 128, 112, 140), 4) << "the title follows the page " << m;
        }
        if (!seen[m]) first[m] = s, seen[m] = true;
        if (m == 3 && page == 2) {
            // at the nominal energy the orbiter sits on the line; far below it, it sinks
            // and its symbol leaves that place
            const float v = OLD_vel_fs;
            move_to(flt[0].dob_x, flt[0].dob_z, OLD_orb_vert.energy_ref - v * v / 64.34f, v);
            const screen_struct on = frames(1);
            EXPECT_NEAR(OLD_orb_vert.y_orbiter, OLD_orb_vert.energy_ref_pix, 1.0f) << "on the nominal line";
            const float x_sym = OLD_orb_vert.x_orbiter, y_sym = OLD_orb_vert.y_orbiter;
            move_to(flt[0].dob_x, flt[0].dob_z, OLD_orb_vert.energy_ref - v * v / 64.34f - 150000.0, v);
            const screen_struct low = frames(1);
            EXPECT_LT(OLD_orb_vert.y_orbiter, y_sym - 15.0f);
            EXPECT_GT(changed(on, low, VERT, x_sym - 8, y_sym - 8, x_sym + 8, y_sym + 8), 10) << "the symbol left its place";
        }
        page = m;
    }
    EXPECT_EQ(page, 6);
    for (int m = 0; m < 7; m++) EXPECT_TRUE(seen[m]) << "page " << m;
    PICT_save("heron_o1_legacy_page_0", first[0].w, first[0].h, first[0].rgb);
    PICT_save("heron_o1_legacy_page_3", first[3].w, first[3].h, first[3].rgb);
    PICT_save("heron_o1_legacy_page_6", first[6].w, first[6].h, first[6].rgb);
}

TEST_F(LegacyOrbiter, TheHeadingTargetTurnsThroughTheWaypointsToTouchdown)
{
    start(4809);   // 40 nm out, Mach 2.5
    const vec_apt_struct& kedw = vec_apt[nav.gps_use_index];
    const approach_points p = approach_of(kedw, kedw.rwy[6]);
    mnw.paused = 0;
    step_flight();
    EXPECT_NEAR(nav.hdg_hold_mag, bearing_to(p.x[3], p.z[3]), 0.05f) << "first the first fix";
    // the autopilot on the heading target: the orbiter turns toward the first fix
    APPLICATION_handlekey(0, (unsigned char)mnw.key[11]);   // heading hold
    APPLICATION_handlekey(0, (unsigned char)mnw.key[17]);   // pitch hold
    ASSERT_EQ(nav.mode_hdng, 11);
    const float range0 = OLD_dis_nm;
    for (int n = 0; n < 600; n++) step_flight();
    const float heading = fltwrap(flt[0].psi + env.mag_var, 0.0f, 360.0f);
    printf("after 60 s: target %.1f, heading %.1f, %.1f nm to go (from %.1f)\n", nav.hdg_hold_mag, heading, OLD_dis_nm, range0);
    EXPECT_LT(std::fabs(fltwrap(heading - nav.hdg_hold_mag, -180.0f, 180.0f)), 10.0f) << "flown onto the target";
    EXPECT_LT(OLD_dis_nm, range0 - 10.0f);
    mnw.paused = 1;

    // over each fix in turn: its number goes, the target turns to the next; then touchdown
    const screen_struct ahead = frames(2);
    struct pass_case {
        int at, next;
        const char* what;
    } passes[] = {{3, 4, "the first fix"}, {4, 1, "the second fix"}, {1, 0, "the final-approach point"}};
    screen_struct last = ahead;
    for (const pass_case& c : passes) {
        const approach_points q = approach_of(kedw, kedw.rwy[6]);   // in the frame as it now stands
        move_to(q.x[c.at] + 300.0, q.z[c.at], 20000.0, 800.0f);
        const screen_struct s = frames(2);
        const approach_points now = approach_of(kedw, kedw.rwy[6]);
        printf("%s: flags %d %d %d, %.2f nm from it\n", c.what, OLD_orb_horz.has_HACfix1, OLD_orb_horz.has_HACfix2,
               OLD_orb_horz.has_finalapp, std::hypot(now.x[c.at] - flt[0].dob_x, now.z[c.at] - flt[0].dob_z) / 1852.0);
        EXPECT_NEAR(nav.hdg_hold_mag, bearing_to(now.x[c.next], now.z[c.next]), 0.1f) << "past " << c.what;
        EXPECT_GT(changed(last, s, HORZ, -115, -115, 115, 115), 20) << "the plan turns past " << c.what;
        last = s;
    }
    EXPECT_EQ(OLD_orb_horz.has_finalapp, 1);
    const approach_points q = approach_of(kedw, kedw.rwy[6]);
    EXPECT_NEAR(OLD_dis_nm, std::hypot(q.x[0] - flt[0].dob_x, q.z[0] - flt[0].dob_z) / 1852.0, 0.01);
    PICT_save("heron_o1_legacy_final", last.w, last.h, last.rgb);

    // the primary display's speed readout follows the indicated speed, which the
    // trajectory display does not read
    flt[0].v_ind_kts += 111.0f;
    const screen_struct faster = frames(2);
    EXPECT_GT(changed(last, faster, PRIM, -70 - 9, 70 + 56 - 8, -70 + 12, 70 + 56 + 8), 4) << "the speed readout";
    EXPECT_EQ(changed(last, faster, VERT, -112, -115, 112, 140), 0);
}
