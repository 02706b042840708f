// The airspeed trend and the glass HSI on fixture states: the lag and its gate, the
// arrow's length and head, the tape's markers at the window's edges, the rose's frames
// by source, its deviation offset, and the clipped arc's moved origin and scissor box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/glass_hsi.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

constexpr int SLOT = 9;

class Glass : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = SLOT;
        ins_size = 1.0f;
        mnw.win_x = 400.0f;
        mnw.win_y = 300.0f;
        flt[0] = flt_struct{};
        nav = nav_struct{};
        env.mag_var = 0.0f;
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        mnw.prd_FM = 0.05f;
        cus_dat_1[168] = cus_dat_2[168] = 0.0f;
        GLASS_trend_restart();
        Panel::TearDown();
    }
    static std::vector<std::string> record(int type, void (*fn)())
    {
        ins_type = type;
        OGL_forget_binds();
        GLR_start();
        fn();
        return GLR_stop();
    }
    static std::vector<overlay_rec> draw(int type, void (*fn)())
    {
        return INS_overlays(record(type, fn), SLOT);
    }
    // frames of dt seconds with the airspeed moving by rate knots a second
    static void fly(int frames, float dt, float rate)
    {
        mnw.prd_FM = dt;
        for (int k = 0; k < frames; k++) {
            flt[0].v_ind_kts += rate * dt;
            GLASS_update_per_frame();
        }
    }
    static void start_trend(float kts, float v_msc)
    {
        flt[0].v_ind_kts = kts;
        flt[0].V_msc = v_msc;
        GLASS_trend_restart();
        mnw.prd_FM = 0.05f;
        GLASS_update_per_frame();
    }
};

float norm360(float a) { return fmodf(fmodf(a, 360.0f) + 360.0f, 360.0f); }

}  // namespace

TEST_F(Glass, TheTrendFollowsTheAirspeedsRateThroughItsOneSecondLag)
{
    // a 256-pixel strip of four 64-pixel frames
    PAN_tex_size(PAN_layer_tex(1, SLOT), 256, 32, 256, 32);
    start_trend(150.0f, 77.0f);
    EXPECT_FLOAT_EQ(GLASS_trend_accel(), 0.0f) << "a start at speed is no acceleration";
    EXPECT_TRUE(draw(445, update_glass_ASI_trend).empty()) << "nothing the first frame";

    fly(400, 0.05f, 2.0f);   // 20 s of a steady 2 kt/s
    EXPECT_NEAR(GLASS_trend_accel(), 2.0f, 0.01f);
    const std::vector<std::string> calls = record(445, update_glass_ASI_trend);
    std::vector<overlay_rec> v = INS_overlays(calls, SLOT);
    ASSERT_EQ(v.size(), 2u) << "base and head; the stem is a quad of its own";
    const std::vector<quad_struct> q = PAN_quads(calls);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_NEAR(q[2].x1, 400.0f - 32.0f, 0.01f) << "a frame wide about the slot origin";
    EXPECT_NEAR(q[2].y1, 300.0f, 0.01f);
    EXPECT_NEAR(q[2].x2, 400.0f + 32.0f, 0.01f);
    EXPECT_NEAR(q[2].y2, 306.0f, 0.05f);
    EXPECT_NEAR(q[2].s1, 0.25f, 1e-4f) << "frame 1, the stem";
    EXPECT_NEAR(q[2].s2, 0.5f, 1e-4f);
    EXPECT_EQ(v[0].frame, 0);
    EXPECT_EQ(v[1].frame, 3) << "head up";
    EXPECT_NEAR(v[1].y, 6.0f, 0.6f);
    ins_size = 0.8f;   // 4.8 panel pixels: nothing
    EXPECT_TRUE(record(445, update_glass_ASI_trend).empty());
    ins_size = 1.0f;

    fly(400, 0.05f, -25.0f);   // faster than 20 kt/s down: held at 60
    v = draw(445, update_glass_ASI_trend);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].frame, 2) << "head down";
    EXPECT_NEAR(v[1].y, -60.0f, 0.6f);

    // held steady the lag decays by (1 - dt) a frame until the arrow goes
    const float a0 = GLASS_trend_accel();
    fly(1, 0.05f, 0.0f);
    EXPECT_NEAR(GLASS_trend_accel(), a0 * 0.95f, 1e-3f);
    fly(200, 0.05f, 0.0f);
    EXPECT_TRUE(record(445, update_glass_ASI_trend).empty());
}

TEST_F(Glass, TheTrendBuildsNothingAtRestAndSkipsEmptyOrOddFrames)
{
    start_trend(0.0f, 0.0f);
    fly(100, 0.05f, 10.0f);   // an indication moving while the aircraft stands
    EXPECT_FLOAT_EQ(GLASS_trend_accel(), 0.0f);
    start_trend(100.0f, 50.0f);
    fly(10, 0.0f, 0.0f);   // paused frames
    flt[0].v_ind_kts = 120.0f;
    fly(1, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(GLASS_trend_accel(), 0.0f) << "a period of 0 is no step";
    flt[0].v_ind_kts = NAN;
    fly(1, 0.05f, 0.0f);
    EXPECT_TRUE(std::isfinite(GLASS_trend_accel())) << "a NaN airspeed leaves the lag as it was";
    flt[0].v_ind_kts = 100.0f;
    fly(1, 0.05f, 0.0f);
    EXPECT_FLOAT_EQ(GLASS_trend_accel(), 0.0f) << "the last good airspeed stays the reference";
}

TEST_F(Glass, TheTapeShowsItsMarkersInsideTheWindowTheShortWayRound)
{
    // scale 860 px over 430 degrees: 2 px a degree; a 200-px window; three markers
    PAN_tex_size(PAN_layer_tex(1, SLOT), 860, 30, 1024, 32);
    PAN_tex_size(PAN_layer_tex(2, SLOT), 60, 20, 64, 32);
    PAN_tex_size(PAN_layer_tex(3, SLOT), 200, 40, 256, 64);
    flt[0].psi_ind_mag[1] = 355.0f;
    flt[0].h_path = 355.0f;
    nav.hdg_hold_mag = 10.0f;
    nav.OBS_mag[0] = 355.0f + 50.0f;   // the course at the window's right edge, 100 px
    std::vector<overlay_rec> v = draw(167, update_glass_HSI);
    const overlay_rec* bug = INS_find(v, 2, 1);
    ASSERT_TRUE(bug);
    EXPECT_FLOAT_EQ(bug->x, 30.0f) << "355 to 10 is 15 degrees right";
    const overlay_rec* crs = INS_find(v, 2, 2);
    ASSERT_TRUE(crs) << "a marker on the window's edge is drawn";
    EXPECT_FLOAT_EQ(crs->x, 100.0f);
    nav.OBS_mag[0] = 355.0f + 50.5f;   // one unit beyond
    v = draw(167, update_glass_HSI);
    EXPECT_FALSE(INS_find(v, 2, 2));
    EXPECT_TRUE(INS_find(v, 2, 0)) << "the track at the centre";
    EXPECT_TRUE(INS_find(v, 3, 0)) << "the frame";
}

TEST_F(Glass, TheRoseDrawsTheSelectedSourcesFrames)
{
    PAN_tex_size(PAN_layer_tex(1, SLOT), 128, 128, 128, 128);
    PAN_tex_size(PAN_layer_tex(2, SLOT), 576, 128, 1024, 128);   // nine 64-px frames
    PAN_tex_size(PAN_layer_tex(3, SLOT), 128, 128, 128, 128);
    struct rose_case {
        int sel;
        int tuned_type;   // nav.type of NAV 1 and 2
        int arrow, bar;   // frames, -1 none
    };
    const rose_case cases[] = {
        {2, 0, 0, 1},    // the GPS: NAV 1's frames, the bar always
        {1, 0, 5, -1},   // NAV 2 with nothing tuned
        {1, 3, 5, 6},
        {0, 3, 0, 1},
        {3, 3, 0, 1},    // outside the selector: NAV 1
        {-1, 0, 0, -1},
    };
    for (const rose_case& c : cases) {
        nav = nav_struct{};
        nav.HSIsel = c.sel;
        nav.type[0] = nav.type[1] = c.tuned_type;
        nav.ntf[4] = 2;   // only the GPS has a flag
        const std::vector<overlay_rec> v = draw(169, update_glass_HSI);
        EXPECT_TRUE(INS_find(v, 2, c.arrow)) << "selector " << c.sel;
        EXPECT_EQ(INS_find(v, 2, 1) || INS_find(v, 2, 6), c.bar >= 0) << "selector " << c.sel;
        if (c.bar >= 0) {
            EXPECT_TRUE(INS_find(v, 2, c.bar)) << "selector " << c.sel;
        }
        EXPECT_EQ(INS_find(v, 2, 4) != nullptr, c.sel == 2) << "the from flag of the GPS only";
        EXPECT_TRUE(INS_find(v, 3, 0)) << "the bezel over the full rose";
    }
    // one dot right, the course 90 degrees right of the heading: the bar 12 units down
    nav = nav_struct{};
    nav.type[0] = 3;
    nav.hdef_dot[0] = 1.0f;
    nav.OBS_mag[0] = 90.0f;
    const std::vector<overlay_rec> v = draw(169, update_glass_HSI);
    const overlay_rec* bar = INS_find(v, 2, 1);
    ASSERT_TRUE(bar);
    EXPECT_NEAR(bar->x, 0.0f, 1e-3f);
    EXPECT_NEAR(bar->y, -12.0f, 1e-3f);
    EXPECT_NEAR(bar->ang, 90.0f, 1e-3f);
}

TEST_F(Glass, CreepingTheTrackBlendsTheShortWayAndWraps)
{
    PAN_tex_size(PAN_layer_tex(2, SLOT), 576, 128, 1024, 128);
    flt[0].psi_ind_mag[1] = 350.0f;
    flt[0].h_path = 10.0f;
    flt[0].V_msc = 0.5f;
    const std::vector<overlay_rec> v = draw(169, update_glass_HSI);
    const overlay_rec* trk = INS_find(v, 2, 7);
    ASSERT_TRUE(trk);
    EXPECT_NEAR(norm360(trk->ang), 10.0f, 1e-3f) << "the track shown is 0, ten degrees right of 350";
}

TEST_F(Glass, TheArcMovesItsOriginToTheRoseCentreAndClipsToItsBackground)
{
    PAN_tex_size(PAN_layer_tex(1, SLOT), 256, 256, 256, 256);
    PAN_tex_size(PAN_layer_tex(2, SLOT), 576, 128, 1024, 128);
    PAN_tex_size(PAN_layer_tex(3, SLOT), 240, 160, 256, 256);
    cus_dat_1[168] = 0.0f;
    cus_dat_2[168] = -40.0f;
    ins_size = 0.5f;
    const std::vector<std::string> calls = record(168, update_glass_HSI);
    EXPECT_FLOAT_EQ(mnw.win_x, 400.0f);
    EXPECT_FLOAT_EQ(mnw.win_y, 280.0f) << "20 panel pixels down";
    char box[64];
    // the half-size layer-3 rectangle about the slot origin, in window pixels
    snprintf(box, sizeof box, "scissor %d %d %d %d", (int)((mnw.x_off + 400 - 60) * mnw.xy_scale),
             (int)((300 - 40) * mnw.xy_scale), (int)(120 * mnw.xy_scale), (int)(80 * mnw.xy_scale));
    EXPECT_EQ(PAN_count(calls, box), 1) << box;
    const std::vector<overlay_rec> v = INS_overlays(calls, SLOT);
    const overlay_rec* bg = INS_find(v, 3, 0);
    ASSERT_TRUE(bg);
    EXPECT_NEAR(bg->y, 20.0f, 0.51f) << "the background back at the slot centre";
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].layer, 3) << "the background under everything";
    const overlay_rec* card = INS_find(v, 1, 0);
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->y, 0.0f, 1e-3f) << "the card about the rose centre";
    EXPECT_EQ(PAN_count(calls, "disable 0C11"), 1) << "the clip ends with the call";
}
