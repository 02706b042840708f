// The scene entries of one dome render with every content layer replaced by a recorder:
// the order of layers and drawing phases, the plug-ins' 0 answers, the drawing
// distances, the aircraft pass's culling and detail, the cockpit pass and the hoops.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "io/plugin_host.h"
#include "scene/scene.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"

namespace {
std::vector<std::string> calls;
int phase_answer[16];
}  // namespace

// The recorders: every layer and the drawing hook log their calls.
int SVPDoDrawingHook(int phase)
{
    calls.push_back("phase " + std::to_string(phase));
    return phase_answer[phase];
}
#define RECORD(name) \
    void name() { calls.push_back(#name); }
RECORD(plot_vectors1)
RECORD(plot_vectors2)
RECORD(plot_airports)
RECORD(APT_update_per_frame)
RECORD(plot_cus_spec)
RECORD(plot_explosions)
RECORD(plot_fires)
RECORD(manage_ships)
RECORD(plot_cars)
RECORD(SCN_plot_balloons)
RECORD(plot_weapons)
RECORD(plot_fence)
RECORD(plot_vis_wash)
RECORD(plot_flight_path_3d)
// The strips' depth before the terrain draws no layer of its own.
void APT_strips_depth() {}
RECORD(SCN_plot_tow_lines)
RECORD(SCN_plot_slung_load)
RECORD(SCN_plot_chute)
RECORD(SCN_refuel)
RECORD(HUD_HOOPS_plot)
void plot_plane_3D(int p, int ren_type) { calls.push_back("plane " + std::to_string(p) + " " + std::to_string(ren_type)); }
void plot_weapon(int p, int en, int m) { calls.push_back("store " + std::to_string(p) + " " + std::to_string(en) + " " + std::to_string(m)); }

namespace {

struct Scene : Drawn {
    void SetUp() override
    {
        Drawn::SetUp();
        calls.clear();
        for (int& a : phase_answer) a = 1;
        set.numacf = 2;
        set.drawvectors = 1;
        set.drawfires = 1;
        set.drawobjects = 1;
        scn.fire_avail = 1;
        con.sl_T_cel = 20.0f;
        atm.rain_set = 0.0f;
        atm.vis_rep = 20000.0f;
        ren.ground_is_vis = 1;
        ren.view_is_external = 1;
        ren.zoom_act = 1.0f;
        for (int i = 0; i < 3; i++) {
            ren.xyz_lo_cone_sky[i] = -1000.0f;
            ren.xyz_hi_cone_sky[i] = 1000.0f;
        }
        for (int p = 0; p < 2; p++) {
            veh[p].size_x = 5.0f;
            veh[p].size_z = 5.0f;
        }
        flt[1].dob_x = 100.0;
    }
    static std::vector<std::string> render()
    {
        calls.clear();
        APPLICATION_cover_terrain();
        APPLICATION_fill_sky();
        APPLICATION_fill_screen();
        return calls;
    }
    static bool has(const std::vector<std::string>& c, const std::string& s)
    {
        for (const std::string& x : c)
            if (x == s) return true;
        return false;
    }
};

TEST_F(Scene, OneRenderInOrder)
{
    const std::vector<std::string> want = {
        "plot_vectors1", "plot_airports", "plot_vectors2", "phase 8", "plot_cus_spec", "plot_explosions",
        "plot_fires", "manage_ships", "plot_cars", "SCN_plot_balloons", "phase 9", "phase 10", "plane 0 1",
        "plane 1 1", "phase 11", "plot_weapons", "plot_fence", "SCN_plot_tow_lines", "SCN_plot_slung_load"};
    EXPECT_EQ(render(), want);
}

// A 0 answer to phase 8 skips what it encloses, to phase 10 every aircraft and store.
TEST_F(Scene, ZeroAnswers)
{
    veh[1].wpn[0].type = 1;
    phase_answer[8] = 0;
    std::vector<std::string> c = render();
    for (const char* gone : {"plot_cus_spec", "plot_explosions", "plot_fires", "manage_ships", "plot_cars", "SCN_plot_balloons"})
        EXPECT_FALSE(has(c, gone)) << gone;
    for (const char* kept : {"plot_vectors1", "plot_airports", "phase 9", "plane 1 1", "store 1 0 0"})
        EXPECT_TRUE(has(c, kept)) << kept;
    phase_answer[8] = 7;   // any answer but 0 lets the simulator draw
    EXPECT_TRUE(has(render(), "plot_cus_spec"));
    phase_answer[8] = 1;
    phase_answer[10] = 0;
    veh[0].has_HOOPS_HUD = 1;
    ren.view_type_act = 1524;
    c = render();
    for (const char* gone : {"plane 0 1", "plane 1 1", "store 1 0 0"}) EXPECT_FALSE(has(c, gone)) << gone;
    for (const char* kept : {"phase 11", "plot_weapons", "plot_fence", "SCN_plot_tow_lines", "HUD_HOOPS_plot", "plot_cars"})
        EXPECT_TRUE(has(c, kept)) << kept;
}

// Hidden ground: no terrain cover, its phases still called in order, the distances
// kept; the aircraft pass still runs. The moving-thing distance switches at a light ratio of 0.3.
TEST_F(Scene, GroundHiddenAndDistances)
{
    ren.lite_rat_on = 0.3f;
    render();
    EXPECT_FLOAT_EQ(scn.sqr_max_dis_moving, 3429904.0f);
    EXPECT_FLOAT_EQ(scn.sqr_max_dis_parked, 3429904.0f);
    ren.lite_rat_on = 0.31f;
    render();
    EXPECT_FLOAT_EQ(scn.sqr_max_dis_moving, 2143690000.0f);
    ren.ground_is_vis = 0;
    ren.lite_rat_on = 0.0f;
    ren.car_size = 7;
    const std::vector<std::string> c = render();
    std::vector<std::string> phases;
    for (const std::string& call : c)
        if (call.rfind("phase ", 0) == 0) phases.push_back(call);
    EXPECT_EQ(phases, (std::vector<std::string>{"phase 6", "phase 7", "phase 4", "phase 5", "phase 8", "phase 9",
                                                "phase 10", "phase 11"}));
    EXPECT_FALSE(has(c, "plot_airports"));
    EXPECT_FALSE(has(c, "plot_cars"));
    EXPECT_FALSE(has(c, "plot_fence"));
    EXPECT_TRUE(has(c, "phase 10"));
    EXPECT_FLOAT_EQ(scn.sqr_max_dis_moving, 2143690000.0f);
    EXPECT_EQ(ren.car_size, 7);
    // With no linear features switched on the closing phase still comes, the opening one not.
    ren.ground_is_vis = 1;
    set.drawvectors = set.drawtlines = 0;
    const std::vector<std::string> v = render();
    EXPECT_FALSE(has(v, "plot_vectors1"));
    EXPECT_FALSE(has(v, "phase 6"));
    EXPECT_TRUE(has(v, "phase 7"));
}

// The fires and the balloons at the bounds of their conditions.
TEST_F(Scene, FireAndBalloonBounds)
{
    struct row { float T, rain, vis_m; int fires, balloons; };
    const float five_nm = 5.0f / con.mtrstonm;
    for (const row& r : {row{0.0f, 0.0f, 20000.0f, 0, 0}, row{0.01f, 0.0f, 20000.0f, 1, 0}, row{14.99f, 0.0f, 20000.0f, 1, 0},
                         row{15.0f, 0.0f, 20000.0f, 1, 1}, row{25.0f, 0.0f, 20000.0f, 1, 1}, row{25.01f, 0.0f, 20000.0f, 1, 0},
                         row{20.0f, 0.01f, 20000.0f, 0, 1}, row{20.0f, 0.0f, five_nm * 0.999f, 1, 0},
                         row{20.0f, 0.0f, five_nm * 1.01f, 1, 1}}) {
        con.sl_T_cel = r.T;
        atm.rain_set = r.rain;
        atm.vis_rep = r.vis_m;
        const std::vector<std::string> c = render();
        EXPECT_EQ(has(c, "plot_fires"), r.fires == 1) << r.T << " " << r.rain << " " << r.vis_m;
        EXPECT_EQ(has(c, "SCN_plot_balloons"), r.balloons == 1) << r.T << " " << r.rain << " " << r.vis_m;
    }
    con.sl_T_cel = 20.0f;
    set.drawfires = 0;
    set.drawobjects = 0;
    const std::vector<std::string> c = render();
    EXPECT_FALSE(has(c, "plot_fires"));
    EXPECT_FALSE(has(c, "SCN_plot_balloons"));
}

// The aircraft pass: the box round the sky cone padded by 100 m, the detail flag at
// 100 x zoom x size, no slot 0 in the cockpit views, and which stores are drawn.
TEST_F(Scene, AircraftPass)
{
    const float size = sqrtf(50.0f);
    flt[1].dob_x = 1099.0;
    EXPECT_TRUE(has(render(), "plane 1 0"));
    flt[1].dob_x = 1101.0;
    EXPECT_FALSE(has(render(), "plane 1 0"));
    flt[1].dob_x = 0.0;
    flt[1].dob_z = -1100.5;
    EXPECT_FALSE(has(render(), "plane 1 0"));
    flt[1].dob_z = 100.0 * size * 0.999;
    EXPECT_TRUE(has(render(), "plane 1 1"));
    flt[1].dob_z = 100.0 * size * 1.001;
    EXPECT_TRUE(has(render(), "plane 1 0"));
    ren.zoom_act = 2.0f;
    EXPECT_TRUE(has(render(), "plane 1 1"));

    ren.view_is_external = 0;
    std::vector<std::string> c = render();
    EXPECT_FALSE(has(c, "plane 0 1"));
    EXPECT_TRUE(has(c, "plane 1 1"));

    ren.view_is_external = 1;
    struct row { int type, free_flyer, action_mode; bool drawn; };
    for (const row& r : {row{0, 0, 0, false}, row{1, 0, 0, true}, row{1, 0, 2, true}, row{5, 1, 0, true},
                         row{5, 1, 1, true}, row{5, 1, 2, false}, row{5, 1, 3, false}}) {
        veh[1].wpn[4].type = r.type;
        veh[1].wpn[4].free_flyer = r.free_flyer;
        veh[1].wpn[4].action_mode = r.action_mode;
        EXPECT_EQ(SCN_store_drawn(1, 4), r.drawn ? 1 : 0) << r.type << r.free_flyer << r.action_mode;
        EXPECT_EQ(has(render(), "store 1 4 0"), r.drawn);
    }
    veh[1].wpn[4].type = 1;
    veh[1].wpn[4].free_flyer = 0;
    c = render();
    size_t store_at = 0, plane_at = 0;
    for (size_t i = 0; i < c.size(); i++) {
        if (c[i] == "store 1 4 0") store_at = i;
        if (c[i] == "plane 0 1") plane_at = i;
    }
    EXPECT_LT(store_at, plane_at);   // all stores before any aircraft
}

// The cockpit pass: which views draw the own aircraft, the depth cleared first and the
// 0.1-200 m frustum.
TEST_F(Scene, CockpitPass)
{
    veh[0].wpn[2].type = 1;
    struct row { int view, external; float lat_deg; int front, side; bool drawn; };
    for (const row& r : {row{1500, 0, 0.0f, 1, 0, true}, row{1500, 0, 0.0f, 0, 1, false}, row{1505, 1, 0.0f, 0, 1, true},
                         row{1513, 1, 0.0f, 0, 1, true}, row{1514, 1, 0.0f, 0, 1, false}, row{1504, 0, 0.0f, 1, 1, false},
                         row{1504, 0, 0.02f, 0, 1, true}, row{1504, 0, 0.005f, 0, 1, false}, row{1504, 1, 0.02f, 0, 1, false}}) {
        ren.view_type_act = r.view;
        ren.view_is_external = r.external;
        ren.off_lat_deg = r.lat_deg;
        veh[0].draw_geo_frnt_views = r.front;
        veh[0].draw_geo_side_views = r.side;
        calls.clear();
        APPLICATION_fill_screen();
        EXPECT_EQ(has(calls, "plane 0 2"), r.drawn) << r.view << " " << r.external << " " << r.lat_deg;
        EXPECT_EQ(has(calls, "store 0 2 1"), r.drawn);
    }
    ren.view_type_act = 1500;
    veh[0].draw_geo_frnt_views = 1;
    mnw.x1_rat = -0.5f;
    mnw.x2_rat = 0.5f;
    mnw.y1_rat = -0.375f;
    mnw.y2_rat = 0.375f;
    mnw.x2_pix = 1024.0f;
    mnw.y2_pix = 768.0f;
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glDepthMask(GL_FALSE);
    APPLICATION_fill_screen();
    float depth = 0.0f;
    glReadPixels(10, 10, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(depth, 1.0f);
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    const float n = m[14] / (m[10] - 1.0f), f = m[14] / (m[10] + 1.0f);
    EXPECT_NEAR(n, 0.1f, 1e-4f);
    EXPECT_NEAR(f, 200.0f, 0.1f);
}

// The cockpit pass as GL sees it, the layers' calls and the GL calls in one sequence:
// depth writes on and the depth cleared, the 0.1-200 m frustum, the eye turned and
// moved to the pilot's eye point, then the aircraft and its stores.
TEST_F(Scene, CockpitPassInGL)
{
    veh[0].wpn[2].type = 1;
    veh[0].draw_geo_frnt_views = 1;
    ren.view_type_act = 1500;
    ren.view_is_external = 0;
    ren.cock_the = 5.0f;
    ren.cock_psi = 10.0f;
    veh[0].pe_xyz[0] = 1.0f;
    veh[0].pe_xyz[1] = 2.0f;
    veh[0].pe_xyz[2] = 3.0f;
    mnw.x1_rat = -0.5f;
    mnw.x2_rat = 0.5f;
    mnw.y1_rat = -0.375f;
    mnw.y2_rat = 0.375f;
    mnw.x2_pix = 1024.0f;
    mnw.y2_pix = 768.0f;
    glDepthMask(GL_FALSE);
    gl_record_hook = [](const std::string& c) { calls.push_back("gl " + c); };
    calls.clear();
    GLR_start();
    APPLICATION_fill_screen();
    GLR_stop();
    gl_record_hook = nullptr;
    auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < calls.size(); i++)
            if (calls[i].rfind(prefix, 0) == 0) return (int)i;
        return -1;
    };
    const int mask = at("gl depth_mask 1"), clear = at("gl clear 0100"), frustum = at("gl frustum"),
              the = at("gl rotate 5.000 -1.000 0.000 0.000"), psi = at("gl rotate 10.000 0.000 1.000 0.000"),
              eye = at("gl translate -1.000 -2.000 -3.000"), plane = at("plane 0 2"), store = at("store 0 2 1");
    ASSERT_GE(mask, 0);
    ASSERT_GE(frustum, 0);
    EXPECT_LT(mask, clear);
    EXPECT_LT(clear, frustum);
    EXPECT_LT(frustum, the);
    EXPECT_LT(the, psi);
    EXPECT_LT(psi, eye);
    EXPECT_LT(eye, plane);
    EXPECT_LT(plane, store);
    float l, r, b, t, n, f;
    ASSERT_EQ(sscanf(calls[frustum].c_str(), "gl frustum %f %f %f %f %f %f", &l, &r, &b, &t, &n, &f), 6);
    EXPECT_FLOAT_EQ(n, 0.1f);
    EXPECT_FLOAT_EQ(f, 200.0f);
    EXPECT_NEAR(l, -0.05f, 1e-4f);   // the ratio box at the near plane
    EXPECT_NEAR(r, 0.05f, 1e-4f);
}

// The hoops: view 1524 whatever the switch and power; view 1500 only with the HUD on and
// the avionics powered.
TEST_F(Scene, Hoops)
{
    veh[0].has_HOOPS_HUD = 1;
    veh[0].num_engines = 1;
    struct row { int view, hud, avionics, battery, gen, type, failed; float volt, n1; bool drawn; };
    for (const row& r : {row{1524, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, true}, row{1500, 1, 1, 1, 0, 0, 0, 0.2f, 0.0f, true},
                         row{1500, 0, 1, 1, 0, 0, 0, 0.2f, 0.0f, false}, row{1500, 1, 0, 1, 0, 0, 0, 0.2f, 0.0f, false},
                         row{1500, 1, 1, 1, 0, 0, 1, 0.2f, 0.0f, false}, row{1500, 1, 1, 1, 0, 0, 0, 0.1f, 0.0f, false},
                         row{1500, 1, 1, 0, 1, 4, 0, 0.0f, 2.0f, true}, row{1500, 1, 1, 0, 1, 1, 0, 0.0f, 2.0f, false},
                         row{1500, 1, 1, 0, 0, 4, 0, 0.0f, 2.0f, false}, row{1500, 1, 1, 0, 1, 8, 0, 0.0f, 1.0f, false},
                         row{1501, 1, 1, 1, 0, 0, 0, 1.0f, 0.0f, false}}) {
        ren.view_type_act = r.view;
        set.HUD_on = r.hud;
        set.avionics = r.avionics;
        set.battery = r.battery;
        set.generator[0] = r.gen;
        veh[0].engn_type[0] = r.type;
        flt[0].fail_stat[44] = r.failed ? 6 : 0;
        flt[0].ENGN_bat_volt[0] = r.volt;
        flt[0].ENGN_N1_[0] = r.n1;
        calls.clear();
        APPLICATION_fill_sky();
        EXPECT_EQ(has(calls, "HUD_HOOPS_plot"), r.drawn) << r.view << r.hud << r.avionics << r.battery << r.gen << r.type;
    }
    veh[0].has_HOOPS_HUD = 0;
    ren.view_type_act = 1524;
    calls.clear();
    APPLICATION_fill_sky();
    EXPECT_FALSE(has(calls, "HUD_HOOPS_plot"));
}

}  // namespace
