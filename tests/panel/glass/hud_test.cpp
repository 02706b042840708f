// The head-up display on fixture states through the GL record: the deploy ratio's one
// step a frame whatever the slot and render counts, what each view and switch shows, the
// horizon's conformal rungs, heading marks, symbols and clip, the readouts' values, and
// the world lines over a fixture airport (grid, outline, the fifteen hoops, the clip).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/glass_hsi.h"
#include "panel/glass/hud.h"
#include "render/view.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

// Slots in veh[0]'s instrument arrays, for the combiner's frame (type 553) and the horizon (type
// 554).
constexpr int FRAME = 3, HORIZON = 7;

// Fixture with a frame and a horizon in place, power on and the combiner already deployed. Tests
// change the globals, draw through overlay() or horizon(), and read the elements back out of the
// GL record. TearDown stows the combiner and switches the HUD off, because that state would
// otherwise carry into other tests.
class Hud : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        veh_struct& v = veh[0];
        v.HUD_ctr_x = 512.0f;
        for (float& y : v.HUD_ctr_y) y = 590.0f;
        v.HUD_del_x = 150.0f;
        v.HUD_del_y = 120.0f;
        place(FRAME, 553, 512, 600);
        place(HORIZON, 554, 500, 590);
        // Each call gives the art's size and then the texture's size that holds it. Layer 1 of the
        // horizon has 25 rungs of 16 pixels, layer 2 nine symbols of 48, and layer 4 sixteen digit
        // cells of 8. Layer 3 is odd both ways, 321 by 281, so that the clip test can see its
        // half-size truncated.
        PAN_tex_size(PAN_layer_tex(1, FRAME), 300, 240, 512, 256);
        PAN_tex_size(PAN_layer_tex(1, HORIZON), 400, 160, 512, 256);
        PAN_tex_size(PAN_layer_tex(2, HORIZON), 432, 48, 512, 64);
        PAN_tex_size(PAN_layer_tex(3, HORIZON), 321, 281, 512, 512);
        PAN_tex_size(PAN_layer_tex(4, HORIZON), 128, 24, 128, 32);
        flt[0] = flt_struct{};
        flt[0].ENGN_bat_volt[0] = 1.0f;   // the bus up while the battery is on
        nav = nav_struct{};
        set.HUD_on = set.avionics = set.battery = 1;
        // A 90 degree field at zoom 1 makes HUD_offset(a) plain tan(a) times 512.
        ren.FOV = 90.0f;
        ren.zoom_act = 1.0f;
        mnw.x_off = 0.0f;
        mnw.xy_scale = 1.0f;
        mnw.y_res_now = 768;
        mnw.look_down_deg_act = 0.0f;
        cus_dat_1[554] = 0.0f;
        cus_dat_2[554] = 110.0f;
        // Deployed from the start, so a test sees the elements without first running the frames
        // that raise the combiner.
        HUD_restart(1.0f);
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        HUD_restart(0.0f);
        set.HUD_on = 0;
        Panel::TearDown();
    }
    static void place(int slot, int type, float x, float y, float size = 1.0f)
    {
        veh[0].ins_type[slot] = type;
        veh[0].ins_x[slot] = x;
        veh[0].ins_y[slot] = y;
        veh[0].ins_size[slot] = size;
    }
    // one overlay pass as the 2-D overlay makes it: the frames, then the elements
    static std::vector<std::string> overlay()
    {
        // drew() looks for bind lines, so a texture still remembered as bound from an earlier pass
        // must not keep its bind out of this record.
        OGL_forget_binds();
        GLR_start();
        for (int s = 0; s < 300; s++)
            if (veh[0].ins_type[s] == 553) HUD_reg_plot(s);
        for (int s = 0; s < 300; s++)
            if (veh[0].ins_type[s] >= 554 && veh[0].ins_type[s] <= 572) HUD_reg_plot(s);
        return GLR_stop();
    }
    // Draws the horizon's slot alone, without the frame, and returns the symbols it placed.
    static std::vector<overlay_rec> horizon()
    {
        OGL_forget_binds();
        GLR_start();
        HUD_reg_plot(HORIZON);
        return INS_overlays(GLR_stop(), HORIZON);
    }
    // True only when the slot placed something and the given layer's texture was bound. Tests ask
    // for layer 3 of the horizon as the sign that the elements are showing.
    static bool drew(const std::vector<std::string>& calls, int slot, int layer)
    {
        return !INS_overlays(calls, slot).empty() &&
               PAN_count(calls, "bind " + std::to_string(PAN_layer_tex(layer, slot))) > 0;
    }
};

// The frame's quad: bottom and top edges in window pixels.
void frame_edges(const std::vector<std::string>& calls, float* bot, float* top)
{
    // overlay() draws the frames before the elements, so the first quad is the combiner's. The
    // function is void because ASSERT_FALSE can only return from a void function, hence the
    // results through pointers.
    const std::vector<quad_struct> q = PAN_quads(calls);
    ASSERT_FALSE(q.empty());
    *bot = q.front().y1;
    *top = q.front().y2;
}

TEST_F(Hud, TheCombinerDeploysOnceAFrameHoweverManySlotsAndRendersDrawIt)
{
    // frames until the elements show, for 1 or 20 HUD slots and 1 or 3 renders a frame
    int first[4];
    for (int c = 0; c < 4; c++) {
        // Cases 0 to 3 are 1 slot with 1 render, 1 with 3, 20 with 1 and 20 with 3. The horizon is
        // one of the slots and unlit markers, which draw nothing, are the rest.
        const int slots = c < 2 ? 1 : 20, renders = c % 2 ? 3 : 1;
        for (int s = 0; s < 20; s++) veh[0].ins_type[20 + s] = -1;
        for (int s = 1; s < slots; s++) place(20 + s, 569, 512, 590);   // markers, unlit
        HUD_restart(0.0f);
        first[c] = -1;
        for (int k = 1; k < 400 && first[c] < 0; k++) {
            // The step belongs to the frame and is taken once, before its renders. A step taken in
            // the drawing would make the 3-render or 20-slot cases deploy sooner than the first.
            GLASS_update_per_frame();
            for (int r = 0; r < renders; r++) {
                const std::vector<std::string> calls = overlay();
                if (r == renders - 1 && drew(calls, HORIZON, 3)) first[c] = k;
            }
        }
        EXPECT_GT(first[c], 0) << slots << " slots, " << renders << " renders";
        EXPECT_EQ(first[c], first[0]) << slots << " slots, " << renders << " renders";
    }
    // 0.95^n below 0.001: the 135th frame at 20 frames a second
    EXPECT_EQ(first[0], 135);
    EXPECT_GT(HUD_deploy_ratio(), 0.999f);

    // the frame grows down from zero height, its top edge fixed
    veh[0].ins_type[HORIZON] = -1;
    HUD_restart(0.0f);
    float bot, top;
    frame_edges(overlay(), &bot, &top);
    EXPECT_FLOAT_EQ(bot, top) << "stowed: no height";
    EXPECT_FLOAT_EQ(top, 600.0f + 120.0f);
    // The full height is 240 with the top held at 720, so a ratio of 0.5 puts the bottom at 720 -
    // 120 = 600.
    HUD_restart(0.5f);
    frame_edges(overlay(), &bot, &top);
    EXPECT_FLOAT_EQ(top, 720.0f);
    EXPECT_FLOAT_EQ(bot, 600.0f);

    // switched on in an outside view, deployed on return; off hides the elements at once
    place(HORIZON, 554, 500, 590);
    HUD_restart(0.0f);
    ren.view_type_act = 1504;
    // Stepping goes on in a view that draws no HUD. 200 frames are well past the 135 needed, so
    // the first overlay back in the cockpit already shows the elements.
    for (int k = 0; k < 200; k++) GLASS_update_per_frame();
    EXPECT_TRUE(overlay().empty()) << "nothing outside the HUD views' overlay";
    ren.view_type_act = 1500;
    EXPECT_TRUE(drew(overlay(), HORIZON, 3));
    set.HUD_on = 0;
    EXPECT_FALSE(drew(overlay(), HORIZON, 3));
    // One frame takes the ratio from about 1 to about 0.95. The elements go at the switch, while
    // the glass takes its time.
    GLASS_update_per_frame();
    EXPECT_LT(HUD_deploy_ratio(), 0.96f) << "and the combiner starts back up";
}

TEST_F(Hud, EachViewAndSwitchShowsItsPartAndPlacesItByTheHudCentre)
{
    struct view_case {
        int view, hud_on, avionics, battery;
        bool frame, elements;
        float win_x, win_y;   // the horizon's origin
    };
    // In the cockpit view the frame shows whatever the switches say, and the elements need the
    // HUD, avionics and battery together. The HUD-only view reverses this: no frame, and elements
    // even with the three off. There the slot keeps its offset from the HUD's centre, 500 - 512 =
    // -12 across and 0 up, about the screen's middle (512, 384).
    const view_case cases[] = {
        {1500, 1, 1, 1, true, true, 500, 590},
        {1500, 0, 1, 1, true, false, 500, 590},
        {1500, 1, 0, 1, true, false, 500, 590},
        {1500, 1, 1, 0, true, false, 500, 590},
        {1524, 0, 0, 0, false, true, 500, 384},   // the HUD-only view: centred, always shown
        {1524, 1, 1, 1, false, true, 500, 384},
    };
    for (const view_case& c : cases) {
        ren.view_type_act = c.view;
        set.HUD_on = c.hud_on;
        set.avionics = c.avionics;
        set.battery = c.battery;
        const std::vector<std::string> calls = overlay();
        EXPECT_EQ(PAN_count(calls, "bind " + std::to_string(PAN_layer_tex(1, FRAME))) > 0, c.frame) << c.view;
        EXPECT_EQ(drew(calls, HORIZON, 3), c.elements) << c.view << " on " << c.hud_on << c.avionics << c.battery;
        // The horizon is the last slot handled, so win_x and win_y still hold its origin. They are
        // set even where the elements are hidden.
        EXPECT_FLOAT_EQ(mnw.win_x, c.win_x) << c.view;
        EXPECT_FLOAT_EQ(mnw.win_y, c.win_y) << c.view;
    }
    // a side view's cockpit picture, with the panel scrolled: its own centre, less the scroll
    ren.view_type_act = 1508;   // right: picture 2
    veh[0].HUD_ctr_y[2] = 500.0f;
    mnw.look_up = 30.0f;
    float cx, cy;
    HUD_centre(&cx, &cy);
    EXPECT_FLOAT_EQ(cx, 512.0f);
    // 500 for this picture's centre, less 30 of scroll.
    EXPECT_FLOAT_EQ(cy, 470.0f);
    ren.view_type_act = 1600;
    HUD_centre(&cx, &cy);
    // In this view the centre's height is the middle of the 768-pixel screen, and neither the
    // picture's centre nor the scroll enters.
    EXPECT_FLOAT_EQ(cy, 384.0f);
}

TEST_F(Hud, TheAngleOffsetHoldsItsBadInputs)
{
    const float a10 = std::tan(10.0f * (float)M_PI / 180.0f) * 512.0f;
    struct a_case {
        float fov, zoom, a, want;
    };
    // The offset is tan(a) times 512, times 90 over the field, times the zoom. Ten degrees is 90.3
    // pixels at a field of 90 and 135.4 at 60. The angle is held to 89 degrees, short of where the
    // tangent runs away, and an angle that is not a number gives 0.
    const a_case cases[] = {
        {90, 1, 10, a10},
        {60, 1, 10, a10 * 1.5f},
        {90, 2, 10, a10 * 2.0f},
        {90, 0, 10, a10},                                   // no zoom: 1
        {0, 1, 10, a10 * 90.0f},                            // the field held to 1 degree
        {1e9f, 1, 10, a10 * 90.0f / 170.0f},                // and to 170
        {NAN, 1, 10, a10 * 1.5f},                           // 60 when not a number
        {90, 1, 100, std::tan(89.0f * (float)M_PI / 180.0f) * 512.0f},
        {90, 1, NAN, 0.0f},
    };
    for (const a_case& c : cases) {
        ren.FOV = c.fov;
        ren.zoom_act = c.zoom;
        // The tolerance is relative with a small fixed part, so that the case expecting 0 still
        // has some room.
        EXPECT_NEAR(HUD_offset(c.a), c.want, std::fabs(c.want) * 1e-4f + 1e-3f) << c.fov << " " << c.zoom << " " << c.a;
    }
}

TEST_F(Hud, TheLadderAndSymbolsStandWhereTheAttitudePutsThem)
{
    flt_struct& f = flt[0];
    f.phi_ind[1] = 20.0f;
    f.the_ind[1] = 5.0f;
    f.psi_ind_mag[1] = 90.0f;
    const float sp = std::sin(20.0f * (float)M_PI / 180.0f), cp = std::cos(20.0f * (float)M_PI / 180.0f);
    std::vector<overlay_rec> v = horizon();
    for (int i = 0; i < 25; i++) {
        const overlay_rec* r = INS_find(v, 1, i);
        ASSERT_TRUE(r) << "rung " << i;
        // Rung i stands for 60 - 5i degrees, so rung 12 is the horizon. With the nose 5 up it lies
        // 44.8 pixels below the centre, and the 20 degree bank swings that point to (15.3, -42.1).
        const float a = HUD_offset(60.0f - 5.0f * i - 5.0f);
        EXPECT_NEAR(r->x, -a * sp, 0.05f) << "rung " << i;
        EXPECT_NEAR(r->y, a * cp, 0.05f) << "rung " << i;
        // The rung's art is stored a quarter turn back, so the angle is 90 less the bank: 90 - 20
        // = 70.
        EXPECT_NEAR(r->ang, 70.0f, 1e-3f);
    }
    std::vector<int> first_cell;   // of each mark, in order: a label's first digit, else the tick
    for (const overlay_rec& o : v)
        if (o.layer == 4) first_cell.push_back(o.frame);
    // The mark for a heading is at heading / 5 - 1 in this list, which is why 90 is looked up at
    // 17 and 360 at 71.
    ASSERT_EQ(first_cell.size(), 72u) << "a mark every 5 degrees, 5 to 360";
    EXPECT_EQ(first_cell[0], NUM_tick) << "5 degrees: a tick, no label, and none at 0";
    EXPECT_EQ(first_cell[90 / 5 - 1], NUM_lead_zero) << "east: a blank cell, then 9";
    EXPECT_EQ(first_cell[100 / 5 - 1], 1) << "100 degrees: 10";
    EXPECT_EQ(first_cell[71], 3) << "north: 36";
    const overlay_rec* water = INS_find(v, 2, 0);
    ASSERT_TRUE(water);
    EXPECT_NEAR(water->y, 0.0f, 1e-3f);
    EXPECT_NEAR(water->ang, 90.0f, 1e-3f);
    // the flight-path marker along the velocity: 10 degrees right, 5 down of the nose
    f.vx_acf_axis = std::tan(10.0f * (float)M_PI / 180.0f) * 50.0f;
    f.vy_acf_axis = -std::tan(5.0f * (float)M_PI / 180.0f) * 50.0f;
    f.vz_acf_axis = -49.0f;
    mnw.look_down_deg_act = 3.0f;
    v = horizon();
    const overlay_rec* fpm = INS_find(v, 2, 1);
    ASSERT_TRUE(fpm);
    EXPECT_NEAR(fpm->x, HUD_offset(10.0f), 0.05f);
    // 5 degrees down and 3 of look-down make -8. The bank is still 20 degrees, yet the marker is
    // expected unrotated.
    EXPECT_NEAR(fpm->y, HUD_offset(-8.0f), 0.05f) << "less the look-down";
    EXPECT_NEAR(INS_find(v, 2, 0)->y, HUD_offset(-3.0f), 0.05f) << "the waterline with the look-down";
    EXPECT_NEAR(INS_find(v, 2, 5)->ang, -20.0f, 1e-3f) << "the roll pointer turns with the roll";

    // the clip on layer 3's rectangle, its half-size truncated
    GLR_start();
    HUD_reg_plot(HORIZON);
    const std::vector<std::string> calls = GLR_stop();
    // Half of 321 by 281 truncates to 160 by 140. From the slot at (500, 590) that gives a corner
    // at (340, 450) and a size of 320 by 280.
    EXPECT_EQ(PAN_count(calls, "scissor 340 450 320 280"), 1);

    // the attitude failed: the flag alone
    f.fail_stat[2] = 6;
    v = horizon();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].layer, 2);
    EXPECT_EQ(v[0].frame, 8);
}

TEST_F(Hud, HeadingLabelsReadTensOfDegreesWithNoneAtZero)
{
    readouts.clear();
    // Recording is switched on only around the drawing, so the list holds this one call's numbers.
    readouts_on = true;
    horizon();
    readouts_on = false;
    const std::vector<readout_rec> n = RD_of("NUM_plot_number");
    ASSERT_EQ(n.size(), 36u);
    for (size_t k = 0; k < n.size(); k++) {
        // The number drawn is the heading over ten in two digits, from 1 for 10 degrees to 36 for
        // north. North is read as 36 and not as 0.
        EXPECT_FLOAT_EQ(n[k].arg[2], (float)(k + 1)) << "the label of " << 10 * (k + 1);
        EXPECT_EQ(n[k].arg[3], 2);
    }
}

TEST_F(Hud, DeviationMarksFollowTheSource)
{
    struct dev_case {
        int sel, type0, type1;
        bool lateral, vertical;
    };
    // Type 3 is a VOR with a course only, type 4 an ILS with a glide path too. In the first case
    // NAV 2 has an ILS, but NAV 1 is selected and untuned, so nothing shows. With the GPS
    // selected, both receivers have an ILS and still give no vertical mark.
    const dev_case cases[] = {
        {0, 0, 4, false, false},   // NAV 1 untuned
        {0, 3, 0, true, false},    // a VOR
        {0, 4, 0, true, true},     // an ILS
        {1, 0, 4, true, true},
        {2, 4, 4, true, false},    // the GPS: lateral only
        {7, 4, 0, true, true},     // outside the selector: NAV 1
    };
    for (const dev_case& c : cases) {
        nav.HSIsel = c.sel;
        nav.type[0] = c.type0;
        nav.type[1] = c.type1;
        // Deflections are set for the two receivers and for index 4, which the GPS reads, so a
        // missing mark comes from the choice of source and not from a deflection of 0. One dot is
        // 10 pixels.
        nav.hdef_dot[0] = nav.hdef_dot[1] = nav.hdef_dot[4] = 1.0f;
        nav.vdef_dot[0] = nav.vdef_dot[1] = 0.5f;
        const std::vector<overlay_rec> v = horizon();
        const overlay_rec* lat = INS_find(v, 2, 3);
        EXPECT_EQ(lat != nullptr, c.lateral) << "selector " << c.sel;
        EXPECT_EQ(INS_find(v, 2, 4) != nullptr, c.vertical) << "selector " << c.sel;
        if (lat) {
            EXPECT_NEAR(lat->x, 10.0f, 0.01f);
        }
    }
}

TEST_F(Hud, ReadoutsShowTheirValues)
{
    struct readout_case {
        int type;
        void (*state)();
        bool shown;
        float x, y, value;
        int digits, dec;
    };
    // Each row's function changes only what it needs and the rest carries over from the rows
    // before, so the order matters: the standing case has to put back the speeds that the 3-4-5
    // triangle set. The radar height pair sits on either side of its limit: 2499 ft shows a
    // number, 2500 ft does not.
    const readout_case cases[] = {
        {562, [] { flt[0].vx = 3.0f, flt[0].vz = 4.0f; }, true, -10, -4, 5.0f * con.msctokts, 4, 0},
        {562, [] { flt[0].vx = flt[0].vz = 0.0f; }, true, -10, -4, 0.0f, 4, 0},   // standing: blank cells
        {563, [] { flt[0].Mach = 0.85f; }, true, -20, 1, 0.85f, 5, 3},
        {564, [] { nav.baro_setting_HG = 29.92f, con.metric_press = 0; }, true, -16, -1, 2992.0f, 4, 0},
        {564, [] { nav.baro_setting_HG = 29.92f, con.metric_press = 1; }, true, -16, -1, 29.92f * con.hg_tomil, 4, 0},
        {565, [] { flt[0].y_agl_mtr = 2499.0f / con.mtrstoft; }, true, -16, 0, 2499.0f, 4, 0},
        {565, [] { flt[0].y_agl_mtr = 2500.0f / con.mtrstoft; }, false, 0, 0, 0, 0, 0},
        {566, [] { flt[0].vvi_ind_fpm = -10500.0f; }, true, -14, -1, -10500.0f, 4, 0},
        {567, [] { atm.wind_spd_msc = 10.0f; }, true, -5, -8, 10.0f * con.msctokts, 2, 0},
        {568, [] { nav.radalt_bug_ft = 200.0f; }, true, -12, -4, 200.0f, 4, 0},
    };
    const int SLOT = 30;
    for (const readout_case& c : cases) {
        place(SLOT, c.type, 400, 500);
        for (int L = 1; L <= 4; L++) PAN_tex_size(PAN_layer_tex(L, SLOT), 96, 48, 128, 64);
        c.state();
        readouts.clear();
        readouts_on = true;
        OGL_forget_binds();
        GLR_start();
        HUD_reg_plot(SLOT);
        const std::vector<std::string> calls = GLR_stop();
        readouts_on = false;
        const std::vector<readout_rec> n = RD_of("NUM_plot_number");
        // A reading out of range loses its number but keeps its label, hence the separate checks
        // on the recorded numbers and on the overlays.
        ASSERT_EQ(n.size(), c.shown ? 1u : 0u) << c.type;
        const std::vector<overlay_rec> v = INS_overlays(calls, SLOT);
        ASSERT_FALSE(v.empty()) << c.type << ": the label always";
        EXPECT_EQ(v[0].frame, c.type == 564 && con.metric_press ? 1 : 0) << c.type;
        // con is shared by the whole program, so the metric setting is undone before the next row,
        // and before the early continue.
        con.metric_press = 0;
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(n[0].arg[0], c.x) << c.type;
        EXPECT_FLOAT_EQ(n[0].arg[1], c.y) << c.type;
        EXPECT_NEAR(n[0].arg[2], c.value, 1e-3) << c.type;
        EXPECT_EQ(n[0].arg[3], c.digits) << c.type;
        EXPECT_EQ(n[0].arg[4], c.dec) << c.type;
    }
    // the wind arrow turns with the wind only from 1 m/s
    place(SLOT, 567, 400, 500);
    flt[0].psi = 0.0f;
    atm.wind_dir_true = 90.0f;
    // The arrow's angle is scaled by the speed up to 1 m/s. For a wind 90 degrees off the nose it
    // stands at 45 at a speed of 0.5, and at the full 90 at 2.
    for (const float v_msc : {0.5f, 2.0f}) {
        flt[0].AV_msc = v_msc;
        OGL_forget_binds();
        GLR_start();
        HUD_reg_plot(SLOT);
        const std::vector<overlay_rec> v = INS_overlays(GLR_stop(), SLOT);
        const overlay_rec* arrow = INS_find(v, 2, 0);
        ASSERT_TRUE(arrow);
        EXPECT_NEAR(arrow->ang, 90.0f * std::fmin(v_msc, 1.0f), 1e-3f);
    }
}

TEST_F(Hud, TapesShowTheirDrumsInABandAboutTheSlot)
{
    const int SLOT = 50;
    struct tape_case {
        int type, kts;
        float drum_x, value;
        int drums;
    };
    // The speed tape turns knots into statute miles an hour when asi_is_kts is 0. The altitude
    // tape shows tens of feet, so 3450 ft is handed on as 345.
    const tape_case cases[] = {
        {555, 1, 24, 120.0f, 3},
        {555, 0, 24, 120.0f * con.nm_to_sm, 3},   // statute miles an hour
        {556, 1, -40, 345.0f, 4},                  // tens of feet
    };
    flt[0].v_ind_kts = 120.0f;
    flt[0].h_ind_ft = 3450.0f;
    for (const tape_case& c : cases) {
        veh[0].asi_is_kts = c.kts;
        place(SLOT, c.type, 300, 500);
        PAN_tex_size(PAN_layer_tex(1, SLOT), 28, 168, 32, 256);
        PAN_tex_size(PAN_layer_tex(3, SLOT), 100, 256, 128, 256);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 128, 72, 128, 128);
        readouts.clear();
        readouts_on = true;
        GLR_start();
        HUD_reg_plot(SLOT);
        const std::vector<std::string> calls = GLR_stop();
        readouts_on = false;
        const std::vector<readout_rec> d = RD_of("plot_solid_0_10_vert");
        ASSERT_EQ(d.size(), 1u) << c.type;
        EXPECT_FLOAT_EQ(d[0].arg[0], c.drum_x) << c.type;
        EXPECT_NEAR(d[0].arg[2], c.value, 1e-3) << c.type;
        EXPECT_EQ(d[0].arg[3], c.drums) << c.type;
        // the drums' band: a twenty-eighth of layer 1's height each side of the slot's middle
        EXPECT_EQ(PAN_count(calls, "scissor -724 494 2048 12"), 1) << c.type;
        // The scissor must be ended once the drums are drawn, or it would go on cutting whatever
        // is drawn next.
        EXPECT_EQ(RD_of("OGL_scissors_end").size(), 1u) << c.type;
    }
}

// The clear glass's scissors cut away clear texels only: each frame of the shipped art's
// mostly clear layers, drawn unturned at two scales over the same background, leaves
// every pixel the unclipped drawing leaves, drawn through a box inside its quad.
TEST_F(Hud, TheClearGlassScissorsLeaveEveryPixelTheWholeQuadDraws)
{
    const int SLOT = 41;
    struct art_case {
        int type, layer, frames;
    };
    // Type, layer and number of frames side by side in the layer. The shipped art is used because
    // the boxes depend on where its texels are clear.
    const art_case cases[] = {{554, 3, 1}, {554, 2, 9}, {555, 3, 1}, {556, 3, 1}, {557, 3, 1},
                              {558, 2, 3}, {564, 1, 2}, {572, 1, 5}};
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    // Waits for the drawing to finish, then copies the whole window, so that a difference anywhere
    // shows up and not only one inside the quad.
    auto read = [&] {
        std::vector<unsigned char> px((size_t)w * h * 4);
        glFinish();
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    OGL_assigncolor(44, 0.9f, 0.9f, 0.9f);
    PAN_drawing_mode();
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Kept to prove that each frame leaves a mark at all: two blank pictures would also compare
    // equal.
    const std::vector<unsigned char> background = read();
    for (const art_case& c : cases) {
        std::string art = std::string(bmp_path) + ins_path[c.type];
        art = art.substr(0, art.size() - 4) + "-" + std::to_string(c.layer) + ".png";
        const int tex = PAN_layer_tex(c.layer, SLOT);
        ASSERT_TRUE(OGL_texbmp(-100, tex, -110, art.c_str())) << art;   // uploaded as the aircraft's layers are
        for (const float size : {1.0f, 1.5f})
            for (int f = 0; f < c.frames; f++) {
                ins_index = SLOT, ins_type = c.type, ins_size = size;
                mnw.win_x = 400.0f, mnw.win_y = 380.0f;
                glClear(GL_COLOR_BUFFER_BIT);
                plot_ins_overlay(0, 0, 0, f, (float)c.frames, 1, 0, c.layer);
                const std::vector<unsigned char> whole = read();
                glClear(GL_COLOR_BUFFER_BIT);
                // The same call with the same arguments, with only the flag changed, so any
                // differing pixel is the scissor's doing. The flag is cleared straight after,
                // since it is global.
                pan_clear_glass = 1;
                GLR_start();
                plot_ins_overlay(0, 0, 0, f, (float)c.frames, 1, 0, c.layer);
                const std::vector<std::string> calls = GLR_stop();
                pan_clear_glass = 0;
                const std::vector<unsigned char> clipped = read();
                EXPECT_NE(whole, background) << art << " frame " << f << ": it shows";
                EXPECT_TRUE(whole == clipped) << art << " frame " << f << " at " << size;
                int box[4] = {0, 0, 0, 0};
                // A line that does not match leaves the box alone, so the last scissor in the
                // record stands. With none at all the box stays 0 and the check on its area fails.
                for (const std::string& k : calls) sscanf(k.c_str(), "scissor %d %d %d %d", &box[0], &box[1], &box[2], &box[3]);
                const std::vector<quad_struct> q = PAN_quads(calls);
                ASSERT_EQ(q.size(), 1u);
                EXPECT_GT(box[2] * box[3], 0) << art << " frame " << f;
                // The box is in whole pixels and the quad need not be, hence the allowance of one.
                EXPECT_LT((float)(box[2] * box[3]), (q[0].x2 - q[0].x1) * (q[0].y2 - q[0].y1) + 1.0f)
                    << art << " frame " << f << ": no more than its quad";
                if (c.type == 554 && c.layer == 3) {
                    EXPECT_LT((float)(box[2] * box[3]), 0.5f * (q[0].x2 - q[0].x1) * (q[0].y2 - q[0].y1))
                        << "the ladder's window: the bank scale alone";
                }
            }
    }
    glDisable(GL_ALPHA_TEST);
    mnw.win_x = mnw.win_y = 0.0f;
    ins_size = 1.0f;
}

TEST_F(Hud, MarkersAndTheSourceAnnunciatorShowTheirFrames)
{
    const int SLOT = 40;
    struct ann_case {
        int sel, type0, type1, frame;   // -1 nothing
    };
    // The frame is the selector's 0 or 1, plus 2 when that receiver has an ILS, and 4 for the GPS.
    // A receiver with nothing tuned still shows its name. A selector out of range shows nothing
    // here, whereas the deviation marks fall back on NAV 1.
    const ann_case cases[] = {{0, 3, 0, 0}, {1, 0, 0, 1}, {0, 4, 0, 2}, {1, 0, 4, 3}, {2, 4, 4, 4}, {7, 4, 4, -1}};
    place(SLOT, 572, 400, 500);
    PAN_tex_size(PAN_layer_tex(1, SLOT), 200, 16, 256, 16);
    for (const ann_case& c : cases) {
        nav.HSIsel = c.sel;
        nav.type[0] = c.type0;
        nav.type[1] = c.type1;
        OGL_forget_binds();
        GLR_start();
        HUD_reg_plot(SLOT);
        const std::vector<overlay_rec> v = INS_overlays(GLR_stop(), SLOT);
        ASSERT_EQ(v.size(), c.frame < 0 ? 0u : 1u) << c.sel;
        if (c.frame >= 0) {
            EXPECT_EQ(v[0].frame, c.frame) << c.sel;
        }
    }
    for (int type = 569; type <= 571; type++) {
        place(SLOT, type, 400, 500);
        for (int lit = 0; lit < 2; lit++) {
            nav.OM_lit = nav.MM_lit = nav.IM_lit = 0;
            // The three lamps have one type, so the conditional names a variable that can be
            // assigned. Only the lamp belonging to this marker type is lit.
            if (lit) (type == 569 ? nav.OM_lit : type == 570 ? nav.MM_lit : nav.IM_lit) = 1;
            OGL_forget_binds();
            GLR_start();
            HUD_reg_plot(SLOT);
            EXPECT_EQ(INS_overlays(GLR_stop(), SLOT).size(), (size_t)lit) << type;
        }
    }
}

// ---- the world lines ----

struct line_rec {
    // Green and alpha are enough to tell the lines apart: grid lines have alpha 0.5, the outline
    // 1, and the hoops less than 0.5.
    float g, a;
    float p[2][3];
};
// Pairs up vertices and gives each line the colour in force at its second one. Begin and end are
// ignored, so this suits a record whose vertices all belong to separate lines.
std::vector<line_rec> lines_of(const std::vector<std::string>& calls)
{
    std::vector<line_rec> out;
    float r, g, b, a = 1.0f, cur_g = 0, cur_a = 1;
    int n = 0;
    line_rec l{};
    for (const std::string& c : calls) {
        float x, y, z;
        if (sscanf(c.c_str(), "color4 %f %f %f %f", &r, &g, &b, &a) == 4) cur_g = g, cur_a = a;
        else if (sscanf(c.c_str(), "v %f %f %f", &x, &y, &z) == 3) {
            l.p[n][0] = x, l.p[n][1] = y, l.p[n][2] = z;
            if (++n == 2) {
                l.g = cur_g, l.a = cur_a;
                out.push_back(l);
                n = 0;
            }
        }
    }
    return out;
}

// Adds a region, an eye and one airport to the HUD fixture, for tests of HUD_HOOPS_plot(). The
// scene is built in a function of its own so that a test can call it again and undo its last
// edits.
class HudLines : public Hud {
protected:
    void SetUp() override
    {
        Hud::SetUp();
        scene();
    }
    // a flat region of 200-m cells about the eye, looking north
    static void scene()
    {
        ren.view_type_act = 1500;
        ren.hud_brt = 0.8f;
        env.planet = 0;
        // 90 km over 450 columns and 80 km over 400 rows both make 200 m cells. Rows run north,
        // towards negative z, and cell (225, 175) has its node at the origin, where the eye is.
        env.lo_x = env.lo_z = -45000.0f;
        env.hi_x = 45000.0f;   // 200 m cells
        env.hi_z = 35000.0f;
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) {
                planexyz[i][j][0] = -45000.0f + 200.0f * i;
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = 35000.0f - 200.0f * j;
            }
        ren.ic_plot = 225;
        ren.jc_plot = 175;
        flt[0].dob_x = 0.0;
        flt[0].dob_z = 0.0;
        flt[0].psi = 0.0f;   // north
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        // one airport: runway 36 from 2 km north of the eye, 1 km long
        vec_apt.assign(1, vec_apt_struct{});
        vec_rwy_geo.assign(1, vec_rwy_geo_struct{});
        vec_rwy_struct r{};
        snprintf(r.num_str, sizeof r.num_str, "36");
        r.geo_ind = 0;
        r.psi_true = 0.0f;
        vec_apt[0].rwy.push_back(r);
        // Two cross-sections 1 km apart, the nearer first. The runway's two ends are the first and
        // the last of the list.
        section(-2000.0f);
        section(-3000.0f);
        apt_lcl_to_wrl[0] = 0;
        apt_lcl_max = 0;
    }
    void TearDown() override
    {
        vec_apt.clear();
        vec_rwy_geo.clear();
        apt_lcl_max = -1;
        // The meridian test moves the region's western edge, which scene() does not put back.
        env.lon_wes = 0.0f;
        Hud::TearDown();
    }
    // Adds a cross-section 40 m wide, centred on x 0 at ground level.
    static void section(float z)
    {
        vec_rwy_pol_struct s{};
        s.xyz[0][0] = -20.0f, s.xyz[1][0] = 20.0f;
        s.xyz[0][2] = s.xyz[1][2] = z;
        vec_rwy_geo[0].vec_rwy_pol.push_back(s);
    }
    static std::vector<std::string> plot()
    {
        GLR_start();
        HUD_HOOPS_plot();
        return GLR_stop();
    }
};

TEST_F(HudLines, TheGridOutlineAndHoopsOfANearRunway)
{
    const std::vector<std::string> calls = plot();
    EXPECT_EQ(PAN_count(calls, "begin 0001"), 1) << "one batch of lines";
    const std::vector<line_rec> l = lines_of(calls);
    // the window: 10 nm is 92.6 cells, so 94 each way but 2 behind (south)
    const int di = 94, cells = (2 * di) * (di + 2);
    size_t grid = 0, near_cells = 0;
    for (const line_rec& r : l)
        if (std::fabs(r.a - 0.5f) < 1e-3f) {
            grid++;
            near_cells += std::fabs(r.g - 0.4f) < 1e-3f;
        }
    EXPECT_EQ(grid, (size_t)(2 * cells));
    EXPECT_EQ(near_cells, (size_t)(2 * 39 * 22)) << "the 39 x 22 cells about the centre a level brighter";
    // then the outline and 2 x 15 hoops of three lines
    ASSERT_EQ(l.size(), grid + 4 + 2 * 15 * 3);
    const line_rec* hoop = &l[grid + 4];
    EXPECT_FLOAT_EQ(hoop[0].g, 0.6f);
    // Hoops stand at 0.1, 0.3 and so on to 2.9 nm from the end, and their alpha is 0.5 less a
    // sixth of that distance. The nearest has 0.483, the farthest 0.017, so they fade out just
    // before 3 nm.
    EXPECT_NEAR(hoop[0].a, 0.5f - 0.1f / 6.0f, 1e-3f);
    // the nearest hoop of the first end (approach heading 0): 185.2 m south of it, 40 x 20 m
    const float d = 0.1f * con.nmtomtrs;
    EXPECT_NEAR(hoop[2].p[0][0], -20.0f, 1e-2f);
    EXPECT_NEAR(hoop[2].p[1][0], 20.0f, 1e-2f);
    EXPECT_NEAR(hoop[0].p[0][1] - hoop[0].p[1][1], 20.0f, 1e-2f);
    EXPECT_NEAR(hoop[0].p[0][2], -2000.0f + d, 1e-2f);
    EXPECT_NEAR(0.5f * (hoop[0].p[0][1] + hoop[0].p[1][1]), 0.05f * d, 1e-2f) << "on the 5 % path";
    const line_rec* far = &l[grid + 4 + 14 * 3];
    // A hoop's half-height is 1 % of its distance, 53.7 m at 2.9 nm. At 0.1 nm that would be under
    // 2 m, so the nearest hoop is held to a half-height of 10 m.
    const float a = 0.01f * 2.9f * con.nmtomtrs;
    EXPECT_NEAR(far[0].p[0][1] - far[0].p[1][1], 2.0f * a, 0.05f);
    EXPECT_NEAR(a, 53.7f, 0.05f);
    EXPECT_NEAR(far[0].a, 0.5f - 2.9f / 6.0f, 1e-3f);
    EXPECT_NEAR(far[0].a, 0.017f, 1e-3f);
    EXPECT_EQ(PAN_count(calls, "scissor"), 1) << "view 1500 clips";
    // The HUD's centre (512, 590) less its half-size (150, 120), and twice that half-size.
    EXPECT_EQ(PAN_count(calls, "scissor 362 470 300 240"), 1) << "to the HUD rectangle";

    // the simulator's global alpha fades every line, the outline's full green too
    ren.current_alpha = 0.5f;
    const std::vector<line_rec> faded = lines_of(plot());
    // Put back before the assertion, which could otherwise leave the test with the global still
    // halved.
    ren.current_alpha = 1.0f;
    ASSERT_EQ(faded.size(), l.size());
    EXPECT_FLOAT_EQ(faded[grid].a, 0.5f);
    EXPECT_FLOAT_EQ(faded[grid].g, 0.8f);
    EXPECT_FLOAT_EQ(faded[0].a, 0.25f);
}

TEST_F(HudLines, HoopsStandOnTheStripsOwnLineAwayFromTheReferenceMeridian)
{
    // a degree east of the region's reference meridian at 34 N the local frame's north
    // lies 0.56 degrees off true north: the strip of a runway heading 360 true runs so
    env.lon_wes = -118.5f;   // the reference meridian at -117
    // One degree of longitude times sin 34 gives 0.559 degrees. The sign is negative, so the strip
    // leans west of the local frame's north.
    const float east = (-117.0f - -116.0f) * std::sin(34.0f * con.degtorad) * con.degtorad;
    for (float lon : {-117.0f, -116.0f}) {
        scene();
        const float h = lon == -117.0f ? 0.0f : east;   // the strip's heading in the local frame
        vec_rwy_pol_struct& far = vec_rwy_geo[0].vec_rwy_pol[1];   // the strip from 5 km north
        for (vec_rwy_pol_struct* s : {&vec_rwy_geo[0].vec_rwy_pol[0], &far}) {
            const float along = s == &far ? 3000.0f : 0.0f;
            for (int k = 0; k < 2; k++) {
                const float side = k == 0 ? -20.0f : 20.0f;
                // Turns the strip by h about the middle of its near end: side runs across the
                // strip and along runs up it to the far end 3 km on.
                s->xyz[k][0] = side * std::cos(h) + along * std::sin(h);
                s->xyz[k][2] = -5000.0f + side * std::sin(h) - along * std::cos(h);
            }
        }
        vec_apt[0].rwy[0].lat = 34.0f, vec_apt[0].rwy[0].lon = lon;
        const std::vector<line_rec> l = lines_of(plot());
        std::vector<line_rec> hoop;
        // Leaves the near end's hoops only. The alpha drops the grid, and the position drops the
        // outline and the far end's hoops. The extra metre is for the turned outline, one corner
        // of which lies 0.2 m south of -5000.
        for (const line_rec& r : l)
            if (std::fabs(r.a - 0.5f) > 1e-3f && r.p[0][2] > -5000.0f + 1.0f) hoop.push_back(r);
        ASSERT_EQ(hoop.size(), 45u) << lon;
        for (size_t k = 2; k < hoop.size(); k += 3) {   // each hoop's bar, its middle on the line
            const float qx = 0.5f * (hoop[k].p[0][0] + hoop[k].p[1][0]);
            const float qz = 0.5f * (hoop[k].p[0][2] + hoop[k].p[1][2]);
            // This is the bar's distance sideways from the strip's centre line. Hoops laid along
            // true north instead would miss by about 52 m at 2.9 nm, far beyond the 5 cm allowed.
            EXPECT_NEAR(qx * std::cos(h) + (qz + 5000.0f) * std::sin(h), 0.0f, 0.05f) << lon << ", hoop " << k / 3;
        }
    }
}

TEST_F(HudLines, RunwaysThatGetNoHoops)
{
    // An untouched scene less its 4 outline lines and 90 hoop lines leaves the grid, which the
    // cases below do not change.
    const size_t grid = lines_of(plot()).size() - 4 - 90;
    struct rwy_case {
        const char* what;
        void (*edit)();
        size_t lines;   // beyond the grid
    };
    // Most cases lose the runway whole, outline included. A single cross-section serves as both
    // ends and keeps everything. With the far end at 6 nm only the near end gets hoops, 15 times 3
    // lines, while the outline still shows.
    const rwy_case cases[] = {
        {"a taxiway", [] { snprintf(vec_apt[0].rwy[0].num_str, 4, "xxx"); }, 0},
        {"no cross-section", [] { vec_rwy_geo[0].vec_rwy_pol.clear(); }, 0},
        {"a bad geometry index", [] { vec_apt[0].rwy[0].geo_ind = 5; }, 0},
        {"one cross-section", [] { vec_rwy_geo[0].vec_rwy_pol.resize(1); }, 4 + 90},
        {"the far end at 6 nm", [] { vec_rwy_geo[0].vec_rwy_pol[1].xyz[0][2] = vec_rwy_geo[0].vec_rwy_pol[1].xyz[1][2] = -6.0f * con.nmtomtrs; }, 4 + 45},
        {"outside the box", [] { for (auto& s : vec_rwy_geo[0].vec_rwy_pol) s.xyz[0][0] = s.xyz[1][0] = 1e6f; }, 0},
        {"a local index out of range", [] { apt_lcl_to_wrl[0] = 3; }, 0},
    };
    for (const rwy_case& c : cases) {
        // Rebuilds the airport and its index list, as each edit damages a different part of them.
        scene();
        c.edit();
        EXPECT_EQ(lines_of(plot()).size(), grid + c.lines) << c.what;
    }
    // the window collapsed at the region's edge: no grid, the runway still
    scene();
    // Facing east the window starts two cells behind, at 450, which is the last node column, so no
    // cell is left to draw. The runway is found from the eye's position and not from this cell, so
    // its lines remain.
    ren.ic_plot = 452;   // east, from two cells past the last column
    flt[0].psi = 90.0f;
    ren.view_type_act = 1524;
    const std::vector<std::string> calls = plot();
    EXPECT_EQ(lines_of(calls).size(), 4u + 90u);
    EXPECT_EQ(PAN_count(calls, "scissor"), 0) << "the HUD-only view does not clip";
    // no region loaded
    vec_apt.clear();
    apt_lcl_max = -1;
    // A region of no width has cells of size 0, from which no window can be worked out. Nothing at
    // all may be drawn then.
    env.hi_x = env.lo_x;
    EXPECT_TRUE(lines_of(plot()).empty());
}

}  // namespace
