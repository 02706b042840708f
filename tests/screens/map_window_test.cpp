// The map window (screens 16, 19 and 23) in a started simulator at KSBD, driven by real
// input on widgets found by label: geometry, click placement, follow, the instructor
// column and the chart's frequencies and profile; the placement text and the speed
// field's top on values set in code. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/btn_record.h"
#include "io/net.h"
#include "io/plugin_host.h"
#include "render/atmosphere.h"
#include "render/world_frame.h"
#include "screens/map_window.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/opensave.h"
#include "shell/window.h"
#include "sim/traffic_setup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/unseen_world.h"
#include "tests/screens/screens_fixture.h"
#include "tests/sim/sim_fixture.h"
#include "world/region.h"
#include "world/world_lists.h"
#include "screens/screens.h"

namespace {

// ---- on values set in code ----

TEST(MapWindowText, PlacementTextHasItsFieldsAtFixedPlacesHeldToTheirDigits)
{
    struct Case { float lon, lat, psi, alt, v; int slot; const char* text; };
    const Case cases[] = {
        {-117.25f, 34.5f, 70, 1000, 51.4f, 0, "382750053450000700010000005100"},
        {-117.25f, 34.5f, 70, -250, 51.5f, 2, "382750053450000700000000005202"},   // below sea level sent as 0
        {0, 0, 400, 3.0e8f, 1.0e6f, 50, "500000050000003609999999999950"},        // each held to its digits
        {-117.25f, 34.5f, NAN, 1000, NAN, 120, "382750053450000000010000000099"},  // NaNs as 0
        {-600, 600, 359.5f, 0.5f, 0.49f, -3, "000000099999993600000010000000"},
    };
    for (const Case& c : cases) {
        set.cus_lon = c.lon;
        set.cus_lat = c.lat;
        set.cus_psi = c.psi;
        set.cus_alt = c.alt;
        set.cus_v = c.v;
        set.cus_acf_to_place = c.slot;
        char text[31];
        memset(text, 'z', sizeof text);
        MAPW_pmap_text(text);
        EXPECT_EQ(strlen(text), 30u);
        EXPECT_STREQ(text, c.text) << c.lon << " " << c.alt;
    }
}

TEST(MapWindowSpeed, TopIsOneAndAHalfVneLowAndTheOrbitalSpeedHigh)
{
    CON_set_defaults();
    CON_set_planet(0);
    env.planet = 0;
    veh[0].Vne_kts = 180.0f;
    EXPECT_NEAR(MAPW_speed_top_kts(0.0f), 270.0f, 0.01f);
    // Thinner air raises the top as the square root of the density ratio.
    const float sigma = find_standard_rho(0, 6000.0f) / 1.225f;
    EXPECT_NEAR(MAPW_speed_top_kts(6000.0f), 270.0f / sqrtf(sigma), 0.05f);
    // At 60 km the ratio is under 0.01: sqrt(mu / (R + h)) with Earth's constants.
    EXPECT_LE(find_standard_rho(0, 60000.0f) / 1.225f, 0.01f);
    EXPECT_NEAR(MAPW_speed_top_kts(60000.0f), 15295.0f, 1.0f);
    EXPECT_NEAR(MAPW_speed_top_kts(60000.0f) * con.ktstomsc, 7868.0f, 1.0f);
    // A fast aircraft low down is held to the orbital speed too.
    veh[0].Vne_kts = 1.0e6f;
    EXPECT_NEAR(MAPW_speed_top_kts(0.0f), sqrtf(con.planet_mu / con.planet_rad) * con.msctokts, 1.0f);
    // What a peer may leave in the altitude still gives a number.
    for (float alt : {NAN, -1.0e12f, 1.0e12f}) EXPECT_TRUE(std::isfinite(MAPW_speed_top_kts(alt))) << alt;
}

// ---- in the simulator ----

// The cases share one start in a whole run; each closes the socket its peer opened,
// as a start without peers has none.
class MapWindow : public SharedScreens {
protected:
    const UnseenWorld unseen_world;   // the pictures are of the shaded map: no case shows the world's textures
    void SetUp() override
    {
        SharedScreens::SetUp();
        net_bind_port = 0;
        net_record = 1;
        net_sent.clear();
        ksbd = apt_index("KSBD");
        ASSERT_GE(ksbd, 0);
    }
    void TearDown() override
    {
        net_record = 0;
        g_done = 0;
        NET_close();
        SharedScreens::TearDown();
    }
    int ksbd = -1;

    // one frame with a fresh widget record
    static void rec_frame()
    {
        BTN_rec_start();
        frames(1);
    }
    static void press(const btn_rec_struct& r) { click(TIN_cx(r) - mnw.win_x, TIN_cy(r) - mnw.win_y); }
    static std::vector<btn_rec_struct> all(const char* label)
    {
        std::vector<btn_rec_struct> out;
        btn_rec_struct r;
        for (int i = 0; BTN_rec_get(i, &r); i++)
            if (strcmp(r.label, label) == 0) out.push_back(r);
        return out;
    }
    // frames until the reference field has been looked up (once a second)
    static void until_looked_up()
    {
        for (int i = 0; i < 400; i++) {
            frames(1);
            if (mnw.puff1) break;
        }
        rec_frame();
    }
    static void peer(const char* address)
    {
        SIM_net_slot(17, address);
        NET_re_init();
        net_sent.clear();
    }
    static std::vector<net_sent_struct> sent(const char* label)
    {
        std::vector<net_sent_struct> out;
        for (const net_sent_struct& s : net_sent)
            if (strcmp(s.label, label) == 0) out.push_back(s);
        return out;
    }
    // window position of a local point by the map view as drawn
    static void to_screen(double x, double z, float* sx, float* sy)
    {
        *sx = (float)((x - mnw.map_os_x) * mnw.map_pix_per_meter + mnw.map_x1_pix);
        *sy = (float)(mnw.map_y1_pix - (z - mnw.map_os_z) * mnw.map_pix_per_meter);
    }
    static void map_centre(double* x, double* z)
    {
        *x = mnw.map_os_x + 0.5 * (mnw.map_x2_pix - mnw.map_x1_pix) / mnw.map_pix_per_meter;
        *z = mnw.map_os_z - 0.5 * (mnw.map_y2_pix - mnw.map_y1_pix) / mnw.map_pix_per_meter;
    }
    void save_picture(const char* name)
    {
        const screen_pixels_struct s = SCR_draw(manage_map);
        PICT_save(name, s.w, s.h, s.px);
    }
};

bool is_tab(const char* label)
{
    for (int t = 0; t < 6; t++)
        if (!strcmp(label, mnw.text[800 + t])) return true;
    return false;
}

TEST_F(MapWindow, RectanglesTabsAndWidgetsInsideTheWindow)
{
    struct Case { int screen; float x1, y1, x2, y2; };
    const Case cases[] = {{16, 15, 15, 905, 701}, {19, 163, 225, 905, 701}, {23, 15, 225, 905, 701}};
    msc.plt_apt_wrl = ksbd;
    snprintf(mapw.ref_apt_str, sizeof mapw.ref_apt_str, "KSBD");
    mnw.map_zoom = 4.0f;
    for (const Case& c : cases) {
        open(c.screen);
        ASSERT_EQ(mnw.win_dx, 1024.0f);
        ASSERT_EQ(mnw.win_dy, 768.0f);
        if (c.screen == 19) until_looked_up();
        rec_frame();
        EXPECT_EQ(mnw.map_x1_pix, c.x1) << c.screen;
        EXPECT_EQ(mnw.map_y1_pix, c.y1) << c.screen;
        EXPECT_EQ(mnw.map_x2_pix, c.x2) << c.screen;
        EXPECT_EQ(mnw.map_y2_pix, c.y2) << c.screen;
        // Every widget inside the window, and none sharing a place with another.
        const int n = BTN_rec_count();
        ASSERT_GT(n, 10);
        std::vector<btn_rec_struct> rs(n);
        for (int i = 0; i < n; i++) BTN_rec_get(i, &rs[i]);
        for (int i = 0; i < n; i++) {
            EXPECT_GE(rs[i].x1, mnw.win_x) << rs[i].label;
            EXPECT_LE(rs[i].x2, mnw.win_x + 1024) << rs[i].label;
            EXPECT_GE(rs[i].y1, mnw.win_y) << rs[i].label;
            EXPECT_LE(rs[i].y2, mnw.win_y + 768) << rs[i].label;
            for (int j = i + 1; j < n; j++) {
                if (!strcmp(rs[i].label, "pan zoom") || !strcmp(rs[j].label, "pan zoom")) continue;
                if (is_tab(rs[i].label) && is_tab(rs[j].label)) continue;   // the toolkit's tabs overlap by design
                // Neighbours may share an edge; no more than that.
                const float ox = fminf(rs[i].x2, rs[j].x2) - fmaxf(rs[i].x1, rs[j].x1);
                const float oy = fminf(rs[i].y2, rs[j].y2) - fmaxf(rs[i].y1, rs[j].y1);
                EXPECT_FALSE(ox > 1.0f && oy > 1.0f) << c.screen << ": " << rs[i].label << " / " << rs[j].label;
            }
        }
        for (int t = 5; t >= 0; t--) {
            press(TIN_box(mnw.text[800 + t]));
            EXPECT_EQ(set.mapW_tab, t) << c.screen;
            rec_frame();
        }
        set.mapW_tab = 2;
        frames(2);
        char name[32];
        snprintf(name, sizeof name, "h16_screen%d", c.screen);
        save_picture(name);
    }
}

TEST_F(MapWindow, AClickPlacesAnotherAircraftOrRestartsTheFlight)
{
    for (int p : {1, 2}) get_random_plane(p);
    set.numacf = 3;
    set.cus_psi = 70;
    set.cus_alt = 1000;
    set.cus_v = 51.4f;
    mnw.map_zoom = 4.0f;
    mnw.paused = 1;   // nothing flies on between the placement and the checks
    open(16);
    frames(2);
    rec_frame();
    press(TIN_box("Aircraft 2"));
    EXPECT_EQ(set.cus_acf_to_place, 2);

    // The point under a known pixel, by the view the click frame uses.
    const float ppm = mnw.map_pix_per_meter, os_x = mnw.map_os_x, os_z = mnw.map_os_z;
    const float px = 480, py = 400;
    click(px, py);
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, set.cus_lat, set.cus_lon, 0.0);
    EXPECT_NEAR(x, os_x + (px - mnw.map_x1_pix) / ppm, 1.0);
    EXPECT_NEAR(z, os_z - (py - mnw.map_y1_pix) / ppm, 1.0);
    xdob_xyz_with_latlonel(&x, &y, &z, set.cus_lat, set.cus_lon, set.cus_alt);
    EXPECT_NEAR(flt[2].dob_x, x, 1.0);
    EXPECT_NEAR(flt[2].dob_z, z, 1.0);
    EXPECT_NEAR(flt[2].psi, 70.0f, 0.01f);
    EXPECT_EQ(mnw.top_win, 16) << "placing another aircraft keeps the map open";

    // The map's top-right corner is inside; with an instructor peer the text goes to it.
    peer("10.0.0.2");
    rec_frame();
    press(TIN_box(mnw.text[530]));
    ASSERT_EQ(set.cus_acf_to_place, 0);
    net_sent.clear();
    click(mnw.map_x2_pix, mnw.map_y2_pix);
    EXPECT_EQ(mnw.top_win, 0) << "the user's restart opens the flying view";
    const std::vector<net_sent_struct> pm = sent("PMAP");
    ASSERT_EQ(pm.size(), 1u);
    EXPECT_EQ(pm[0].slot, 17);
    char text[31];
    MAPW_pmap_text(text);
    EXPECT_EQ(std::string(pm[0].data.begin(), pm[0].data.end()), std::string(text));
    xdob_xyz_with_latlonel(&x, &y, &z, set.cus_lat, set.cus_lon, 1000.0);
    EXPECT_NEAR(flt[0].dob_x, x, 1.0);
    EXPECT_NEAR(flt[0].dob_z, z, 1.0);
    EXPECT_NEAR(flt[0].dob_y, y, 2.0);
}

TEST_F(MapWindow, FollowKeepsAndRecentresTheView)
{
    mnw.map_zoom = 3.0f;
    open(16);
    frames(2);
    double cx, cz;
    map_centre(&cx, &cz);
    EXPECT_NEAR(cx, flt[0].dob_x, 1.0) << "opening 16 centres on the aircraft";
    EXPECT_NEAR(cz, flt[0].dob_z, 1.0);
    handle_pan_zoom(0x7b00);   // the user pans
    frames(1);
    const float os_x = mnw.map_os_x, os_z = mnw.map_os_z, zoom = mnw.map_zoom;
    ASSERT_NE(os_x, (float)(cx - 0.5 * (mnw.map_x2_pix - mnw.map_x1_pix) / mnw.map_pix_per_meter));
    MACIBM_startwind(0, "test");
    frames(1);
    open(5);
    open(16);
    frames(1);
    EXPECT_EQ(mnw.map_os_x, os_x) << "reopening 16 keeps pan and zoom";
    EXPECT_EQ(mnw.map_os_z, os_z);
    EXPECT_EQ(mnw.map_zoom, zoom);

    open(19);
    frames(1);
    map_centre(&cx, &cz);
    EXPECT_NEAR(cx, flt[0].dob_x, 1.0) << "19 after 16 re-centres";
    EXPECT_NEAR(cz, flt[0].dob_z, 1.0);

    // Another airport's chart: zoom 5 on its first runway.
    int other = -1;
    for (int k = 0; k <= apt_lcl_max; k++)
        if (apt_lcl_to_wrl[k] != ksbd && !vec_apt[apt_lcl_to_wrl[k]].rwy.empty()) other = apt_lcl_to_wrl[k];
    ASSERT_GE(other, 0);
    for (int a : {ksbd, other}) {
        msc.plt_apt_wrl = a;
        open(23);
        frames(1);
        EXPECT_EQ(mnw.map_zoom, 5.0f);
        map_centre(&cx, &cz);
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon, vec_apt[a].h);
        EXPECT_NEAR(cx, x, 1.0) << vec_apt[a].apt_id;
        EXPECT_NEAR(cz, z, 1.0);
        handle_pan_zoom(0x7c01);
        frames(1);
        EXPECT_GT(mnw.map_zoom, 5.0f) << "the chart's zoom is set once, then the user's";
    }

    // With an instructor peer the map follows the aircraft every frame until switched off.
    peer("10.0.0.2");
    open(16);
    frames(1);
    for (int i = 0; i < 2; i++) {
        flt[0].dob_x += 500.0;
        frames(2);
        map_centre(&cx, &cz);
        EXPECT_NEAR(cx, flt[0].dob_x, 1.0) << i;
    }
    rec_frame();
    press(TIN_box(mnw.text[588]));
    EXPECT_EQ(mapw.reset_to_acf, 0);
    flt[0].dob_x += 500.0;
    frames(2);
    map_centre(&cx, &cz);
    EXPECT_GT(fabs(cx - flt[0].dob_x), 400.0);
    // At zoom 1 following is off, even with the peer.
    press(TIN_box(mnw.text[588]));
    EXPECT_EQ(mapw.reset_to_acf, 1);
    mnw.map_zoom = 1.0f;
    frames(1);
    EXPECT_EQ(mapw.reset_to_acf, 0);
}

int dialog_seen;
void leave_dialog()
{
    dialog_seen = mnw.top_win;
    MACIBM_startwind(19, "test");
}

// The airport and quick-flight screens draw their runway diagram through the map's own
// view: the map opened after them at zoom 1, shifted to the diagram's airport.
TEST_F(MapWindow, TheMapKeepsItsViewAcrossTheAirportAndQuickFlightScreens)
{
    MACIBM_startwind(0, "test");
    mnw.paused = 1;   // the aircraft stands, so the map is the same picture
    frames(1);
    TIN_menu({"Map", "Local Map..."});
    ASSERT_EQ(mnw.top_win, 16);
    frames(1);
    struct Step { const char* menu; const char* item; int screen; };
    // The user zooms in a step and pans; then zooms in to the limit; then out to it.
    for (const int zoom_steps : {1, 300, -400}) {
        for (int k = 0; k < abs(zoom_steps); k++) handle_pan_zoom(zoom_steps > 0 ? 0x7c01 : 0x7c02);
        handle_pan_zoom(0x7b00);
        frames(2);
        const float zoom = mnw.map_zoom, os_x = mnw.map_os_x, os_z = mnw.map_os_z, ppm = mnw.map_pix_per_meter;
        if (zoom_steps > 0) {
            ASSERT_GT(zoom, 1.0f) << zoom_steps;
        }
        const screen_pixels_struct before = SCR_draw(manage_map);
        for (const Step s : {Step{"Location", "Select Airport...", 2}, Step{"Settings", "Quick Flight...", 9}}) {
            click(12, mnw.win_dy - 10);   // the close box
            ASSERT_EQ(mnw.top_win, 0);
            TIN_menu({s.menu, s.item});
            ASSERT_EQ(mnw.top_win, s.screen) << s.item;
            frames(2);
            click(12, mnw.win_dy - 10);
            ASSERT_EQ(mnw.top_win, 0) << s.item;
            TIN_menu({"Map", "Local Map..."});
            ASSERT_EQ(mnw.top_win, 16);
            frames(2);
            EXPECT_EQ(mnw.map_zoom, zoom) << s.item;
            EXPECT_EQ(mnw.map_os_x, os_x) << s.item;
            EXPECT_EQ(mnw.map_os_z, os_z) << s.item;
            EXPECT_EQ(mnw.map_pix_per_meter, ppm) << s.item;
            const screen_pixels_struct after = SCR_draw(manage_map);
            if (zoom_steps == 1 && s.screen == 2) PICT_save("map_after_the_airport_screen", after.w, after.h, after.px);
            // The same map: only the aircraft's and the ships' symbols may have moved on a
            // little, where a map shifted or zoomed out differs nearly everywhere.
            size_t differ = 0;
            for (size_t i = 0; i < after.px.size(); i += 3) differ += memcmp(&after.px[i], &before.px[i], 3) != 0;
            EXPECT_LT(differ, after.px.size() / 3 / 500) << "the map as it was before " << s.item;
        }
    }
    mnw.paused = 0;
}

TEST_F(MapWindow, InstructorColumnStartsAndCommands)
{
    peer("10.0.0.2");
    open(19);
    rec_frame();
    press(TIN_box("reference field"));
    for (int k : {SDLK_k, SDLK_s, SDLK_b, SDLK_d}) {
        TIN_key(k);
        frames(1);
    }
    frames(1);
    EXPECT_STREQ(mapw.ref_apt_str, "KSBD");
    until_looked_up();
    EXPECT_EQ(mapw.ref_apt_wrl, ksbd);
    EXPECT_EQ(msc.plt_apt_wrl, ksbd);
    int runways = 0;
    for (const vec_rwy_struct& r : vec_apt[ksbd].rwy) runways += r.num_str[0] != 'x';
    std::vector<btn_rec_struct> shorts = all("short");
    ASSERT_EQ(shorts.size(), 2u * runways);
    EXPECT_EQ(TIN_cy(shorts[1]) - mnw.win_y, 701 - 37 - 25);

    // "short" on row two: the reciprocal end's short final, told to the peer.
    net_sent.clear();
    press(shorts[1]);
    EXPECT_EQ(msc.backwards, 1);
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    const std::vector<net_sent_struct> pa = sent("PAPT");
    ASSERT_EQ(pa.size(), 1u);
    ASSERT_EQ(pa[0].data.size(), 16u);
    papt_struct pk;
    memcpy(&pk, pa[0].data.data(), sizeof pk);
    EXPECT_EQ(memcmp(pk.apt_id, "KSBD", 4), 0);
    EXPECT_EQ(pk.type_start, 602);
    EXPECT_EQ(pk.backwards, 1);
    EXPECT_GT(flt[0].dob_y, vec_apt[ksbd].h + 100.0) << "on final, in the air";
    EXPECT_GT(flt[0].V_msc, 20.0f);

    // The instructor buttons hand their commands.
    struct Case { int text; int screen; };
    const Case cases[] = {{573, 3}, {576, 2}, {577, 5}, {578, 4}, {580, 6}, {581, 7}};
    for (const Case& c : cases) {
        open(19);
        rec_frame();
        press(TIN_box(mnw.text[c.text]));
        EXPECT_EQ(mnw.top_win, c.screen) << c.text;
    }
    // The file commands open the open dialog; the hook takes it away again.
    for (int t : {574, 575}) {
        open(19);
        rec_frame();
        dialog_seen = 0;
        OPENSAVE_set_frame_hook(leave_dialog);
        press(TIN_box(mnw.text[t]));
        OPENSAVE_set_frame_hook(nullptr);
        EXPECT_EQ(dialog_seen, 998) << t;
    }
    open(19);
    rec_frame();
    const btn_rec_struct pause = TIN_box(mnw.text[585]);
    mnw.paused = 0;
    press(pause);
    EXPECT_EQ(mnw.paused, 1);
    // Shown pressed while paused: the button's pixels change with the state alone.
    const screen_pixels_struct on = SCR_draw(manage_map);
    mnw.paused = 0;
    const screen_pixels_struct off = SCR_draw(manage_map);
    int differ = 0;
    for (int y = (int)pause.y1 + 2; y < (int)pause.y2 - 1; y++)
        for (int x = (int)pause.x1 + 2; x < (int)pause.x2 - 1; x++) differ += memcmp(on.at(x, y), off.at(x, y), 3) != 0;
    EXPECT_GT(differ, 20);
    ren.view_menu_ACTION = 0;
    rec_frame();
    press(TIN_box(mnw.text[586]));
    EXPECT_EQ(ren.view_menu_ACTION, 1536);
    net_sent.clear();
    rec_frame();
    press(TIN_box(mnw.text[587]));
    EXPECT_EQ(sent("QUIT").size(), 1u);
    EXPECT_EQ(g_done, 1);
    g_done = 0;
}

TEST_F(MapWindow, RunwayRowsStopAboveTheInstructorButtons)
{
    // KSBD's first runway copied to n runways turned 15 degrees apart.
    const vec_rwy_struct first = vec_apt[ksbd].rwy[0];
    snprintf(mapw.ref_apt_str, sizeof mapw.ref_apt_str, "KSBD");
    struct Case { int runways; float lowest; };
    const Case cases[] = {{3, 701 - 162}, {12, 264}, {20, 264}};
    for (const Case& c : cases) {
        vec_apt[ksbd].rwy.assign(c.runways, first);
        for (int r = 0; r < c.runways; r++) {
            vec_apt[ksbd].rwy[r].psi_true = fmodf(first.psi_true + 15.0f * r, 180.0f);
            snprintf(vec_apt[ksbd].rwy[r].num_str, 4, "%02d", r + 1);
        }
        open(19);
        until_looked_up();
        const std::vector<btn_rec_struct> longs = all("long");
        ASSERT_FALSE(longs.empty());
        EXPECT_EQ(longs.size(), std::min<size_t>(2u * c.runways, 17u)) << c.runways;
        EXPECT_EQ(TIN_cy(longs.back()) - mnw.win_y, c.lowest) << c.runways;
        for (size_t i = 1; i < longs.size(); i++) EXPECT_EQ(TIN_cy(longs[i - 1]) - TIN_cy(longs[i]), 25.0f);
    }
}

TEST_F(MapWindow, ChartFrequenciesAndTheApproachProfile)
{
    map_freq_row_struct rows[7];
    ASSERT_TRUE(MAPW_freq_rows(ksbd, rows));
    EXPECT_FLOAT_EQ(rows[0].mhz, 127.35f);
    EXPECT_STREQ(rows[0].name, "ATIS");
    EXPECT_FLOAT_EQ(rows[3].mhz, 121.90f);
    EXPECT_FLOAT_EQ(rows[4].mhz, 124.65f);
    EXPECT_FALSE(MAPW_freq_rows(-1, rows));
    EXPECT_FALSE(MAPW_freq_rows(1000000, rows));

    msc.plt_apt_wrl = ksbd;
    open(23);
    frames(2);
    const vec_rwy_struct r = vec_apt[ksbd].rwy[0];
    const float base = r.psi_true + z_north_os(r.lat, r.lon);
    double rx, ry, rz;
    xdob_xyz_with_latlonel(&rx, &ry, &rz, r.lat, r.lon, vec_apt[ksbd].h);
    // The aiming point 900 ft past the threshold of the end flown toward; a heading
    // exactly between both ends keeps the base end.
    struct Case { float heading; float psi; };
    const Case cases[] = {{base + 10, base}, {base + 170, base + 180}, {base + 90, base}, {base - 90, base}};
    for (const Case& c : cases) {
        flt[0].psi = fltwrap(c.heading, 0, 360);
        const map_profile_struct pr = MAPW_profile();
        EXPECT_NEAR(pr.psi, fltwrap(c.psi, 0, 360), 1e-3f) << c.heading;
        const double a = c.psi * M_PI / 180.0, d = 0.5 * r.len - 900.0 * con.fttomtrs;
        // The threshold lies half a length back from the centre, against the direction flown.
        const double tx = rx - sin(a) * 0.5 * r.len, tz = rz + cos(a) * 0.5 * r.len;
        EXPECT_NEAR(hypot(pr.x_base - tx, pr.z_base - tz), 900.0 * con.fttomtrs, 0.5);
        EXPECT_NEAR(hypot(pr.x_base - rx, pr.z_base - rz), d, 0.5);
        EXPECT_EQ(pr.on_left, pr.psi >= 180.0f);
    }
    // Height steps at the thresholds of n, the feet in 20 pixels.
    struct Step { float n; int step; };
    const Step steps[] = {{149, 100}, {151, 200}, {349, 200}, {351, 500}, {749, 500}, {751, 1000},
                          {1499, 1000}, {1501, 2000}, {2999, 2000}, {3001, 5000}};
    const float keep = mnw.map_pix_per_meter;
    for (const Step& s : steps) {
        mnw.map_pix_per_meter = 20.0f / (s.n * 6.0f * con.fttomtrs);
        EXPECT_EQ(MAPW_profile().step_ft, s.step) << s.n;
    }
    mnw.map_pix_per_meter = keep;

    // A recorded straight-in approach down the 3 degree path plots along the drawn path.
    flt[0].psi = base;
    const map_profile_struct pr = MAPW_profile();
    memset(&pat, 0, sizeof pat);
    const double a = pr.psi * M_PI / 180.0;
    for (int c = 0; c < 400; c++) {
        const double along = 30000.0 - 75.0 * c;   // m still to fly
        const double x = pr.x_base - sin(a) * along, z = pr.z_base + cos(a) * along;
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x, pr.y_base + along * tan(3.0 * M_PI / 180.0), z);
        pat.snap[c].lat_lon_ele[0] = lat;
        pat.snap[c].lat_lon_ele[1] = lon;
        pat.snap[c].lat_lon_ele[2] = ele;
        pat.snap[c].chr_dat[0] = 1;
    }
    const screen_pixels_struct s = SCR_draw(manage_map);
    PICT_save("h16_profile", s.w, s.h, s.px);
    const float side = pr.on_left ? 1.0f : -1.0f, slope = side * (float)tan(3.0 * M_PI / 180.0) * 6.0f;
    int red = 0, far = 0;
    for (int y = 16; y < 205; y++)
        for (int x = (int)mnw.map_x1_pix + 52; x < (int)mnw.map_x2_pix; x++) {
            const unsigned char* p = s.at(x + (int)mnw.win_x, y + (int)mnw.win_y);
            if (!(p[0] > 200 && p[1] < 80 && p[2] < 80)) continue;
            red++;
            // distance from the line through the aiming point with the exaggerated slope
            const float dy = (float)y - (15.0f + slope * ((float)x - pr.aim_x));
            if (fabsf(dy) / sqrtf(1 + slope * slope) > 2.5f) far++;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(far, 0);
}

// A plug-in holding the other aircraft leaves the map only those the simulator flies.
TEST_F(MapWindow, OnlyTheAircraftThePlugInsLeaveArePlaced)
{
    snprintf(mnw.text[626], sizeof mnw.text[626], "%s", "|%s");
    set.numacf = 5;
    for (int p = 1; p < 5; p++) get_random_plane(p);
    svp.planes_to_handle = [](int count, int flag) { return flag ? count : std::min(count, 2); };
    open(16);
    rec_frame();
    svp.planes_to_handle = nullptr;
    btn_rec_struct r;
    EXPECT_TRUE(BTN_rec_find("Aircraft 1", &r));
    EXPECT_FALSE(BTN_rec_find("Aircraft 2", &r)) << "slot 2 is the plug-in's";
    rec_frame();
    EXPECT_TRUE(BTN_rec_find("Aircraft 4", &r)) << "without the plug-in every slot";
}

TEST_F(MapWindow, BadInputIsHeld)
{
    // Charted and reference airports that are not there, and a reference text of no airport.
    for (int plt : {-1, 1000000})
        for (int screen : {16, 19, 23}) {
            msc.plt_apt_wrl = plt;
            snprintf(mapw.ref_apt_str, sizeof mapw.ref_apt_str, "x/");
            mapw.ref_apt_wrl = 1000000;
            open(screen);
            frames(2);
            EXPECT_EQ(mnw.top_win, screen);
            if (screen != 19) continue;
            EXPECT_EQ(mapw.ref_apt_wrl, -1);
            EXPECT_STREQ(mapw.ref_apt_str, "X/");
        }

    // Placement fields a peer or a file left out of range.
    snprintf(mnw.text[626], sizeof mnw.text[626], "%s", "|%s");
    set.numacf = 0;
    set.cus_acf_to_place = 50;
    set.cus_alt = -1.0e6f * con.fttomtrs * 10;
    set.cus_v = NAN;
    mnw.map_zoom = 0.0f;
    open(16);
    frames(1);
    EXPECT_EQ(set.cus_acf_to_place, 0);
    EXPECT_NEAR(set.cus_alt, -999999.0f * con.fttomtrs, 1.0f);
    EXPECT_EQ(set.cus_v, 0.0f);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    set.cus_alt = 1.0e9f * con.fttomtrs;
    set.numacf = 3;
    for (int p : {1, 2}) get_random_plane(p);
    rec_frame();
    EXPECT_NEAR(set.cus_alt, 999999.0f * con.fttomtrs, 1.0f);
    btn_rec_struct r;
    EXPECT_TRUE(BTN_rec_find("Aircraft 2", &r)) << "a label entry that would take a text shows the number";

    // A peer slot with no address: nothing goes out, the placement still happens.
    peer("no address");
    set.cus_acf_to_place = 2;
    click(mnw.map_x1_pix, mnw.map_y1_pix);
    EXPECT_TRUE(sent("PMAP").empty());
    EXPECT_EQ(mnw.top_win, 16);
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, set.cus_lat, set.cus_lon, set.cus_alt);
    EXPECT_NEAR(flt[2].dob_x, x, 1.0);
}

}  // namespace
