// The overlay's decisions on records the cases set: the replay readout and buttons with
// their commands to the instructor station, the yoke cross, the checklist's arrows and
// what they speak, and the g and glare tint.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/net.h"
#include "io/speech.h"
#include "render/overlay.h"
#include "shell/HL_TYPES.h"

namespace {

std::vector<std::string> spoken;
void heard(const char* text, int show)
{
    EXPECT_EQ(show, 0) << "the checklist speaks without showing";
    spoken.push_back(text);
}

void window_1024x768()
{
    mnw.x_res_now = 1024, mnw.y_res_now = 768;
    mnw.xy_scale = 1.0f;
    mnw.y_off = 0.0f;
}

void click_at(float x, float y)
{
    mnw.mouse_clicked = 1;
    mnw.mx = x, mnw.my = y;
}

}  // namespace

TEST(Overlay, ReplayReadout)
{
    struct row { float t; int min; float sec; };
    const row rows[] = {{125.5f, 2, 5.5f}, {59.99f, 0, 59.99f}, {60.0f, 1, 0.0f}, {0.0f, 0, 0.0f}, {3725.25f, 62, 5.25f}};
    for (const row& r : rows) {
        int m;
        float s;
        OVL_replay_time(r.t, &m, &s);
        EXPECT_EQ(m, r.min) << r.t;
        EXPECT_NEAR(s, r.sec, 1e-3f) << r.t;
    }
}

TEST(Overlay, ReplayButtonsSetTheModeAndTellALiveInstructorStation)
{
    window_1024x768();
    g_NET_inited = 1;
    const float top = 768.0f, y = top - 35;
    struct row { float x, y; int movie, heard, hit; const char* sent; };
    const row rows[] = {
        {512, y, 0, 1, 5, "STOP"},
        {512, y, 0, 0, 5, nullptr},       // a station never heard from gets nothing
        {428, y, 0, 1, 1, nullptr},       // buttons 1 and 9 have no command
        {596, y + 10, 0, 1, 9, nullptr},  // the edge of the box still hits
        {448, y - 10, 0, 1, 2, "R_FR"},
        {576, y, 0, 1, 8, "R_FF"},
        {523, y, 0, 1, 0, nullptr},       // between buttons 5 and 6
        {512, y + 11, 0, 1, 0, nullptr},
        {512, y, 1, 1, 0, nullptr},       // a movie records: no bar and no clicks
    };
    net_record = 1;   // sends are recorded, not sent
    for (const row& r : rows) {
        mnw.replay_mode = 3;
        mnw.movie_in_prog = r.movie;
        net.use_ip[17] = 1;
        net.got_ip[17] = r.heard;
        net_sent.clear();
        click_at(r.x, r.y);
        EXPECT_EQ(OVL_replay_click(top), r.hit) << r.x << " " << r.y;
        EXPECT_EQ(mnw.replay_mode, r.hit ? r.hit : 3) << r.x << " " << r.y;
        if (r.sent) {
            ASSERT_EQ(net_sent.size(), 1u) << r.x;
            EXPECT_STREQ(net_sent[0].label, r.sent);
            EXPECT_EQ(net_sent[0].slot, 17);
            EXPECT_TRUE(net_sent[0].data.empty());
        } else {
            EXPECT_TRUE(net_sent.empty()) << r.x << " " << r.y;
        }
    }
    // no click, or no replay running: nothing
    net.got_ip[17] = 1;
    mnw.movie_in_prog = 0;
    mnw.replay_mode = 3;
    click_at(512, y);
    mnw.mouse_clicked = 0;
    EXPECT_EQ(OVL_replay_click(top), 0);
    mnw.mouse_clicked = 1;
    mnw.replay_mode = 0;
    EXPECT_EQ(OVL_replay_click(top), 0);
    EXPECT_EQ(mnw.replay_mode, 0);
}

TEST(Overlay, YokeCross)
{
    window_1024x768();
    veh[0].HUD_ctr_x = 500.0f;
    for (int k = 0; k < 9; k++) veh[0].HUD_ctr_y[k] = 300.0f + k;
    mnw.look_up = 20.0f;
    mnw.YK_roll = 0.5f, mnw.YK_ptch = -0.25f;
    struct row { int view, lit, mouse, joy, net15; int kind; float cx, cy; };
    const row rows[] = {
        {1500, 0, 0, 0, 0, 2, 550, 280 + 25},     // the yoke's deflection from the display centre
        {1500, 1, 0, 0, 0, 2, 550, 288 + 25},     // the lit panel's centre
        {1506, 0, 1, 0, 0, 1, 500, 281},          // the mouse flies: its box, undeflected
        {1500, 0, 0, 1, 0, 0, 0, 0},              // a joystick: no cross
        {1500, 0, 0, 0, 1, 0, 0, 0},              // an external cockpit drives it
        {1515, 0, 1, 1, 0, 1, 512, 384},          // outside views: the window's middle
    };
    for (const row& r : rows) {
        ren.view_type_act = r.view;
        ren.cockpit_lite_on = r.lit;
        ren.view_bmp_avail[8] = 1;
        mnw.mouse_is_joy = r.mouse;
        mnw.has_joy = r.joy;
        net.use_ip[15] = r.net15;
        float cx = 0, cy = 0;
        EXPECT_EQ(OVL_yoke_cross(&cx, &cy), r.kind) << r.view;
        if (r.kind == 0) continue;
        EXPECT_FLOAT_EQ(cx, r.cx) << r.view;
        EXPECT_FLOAT_EQ(cy, r.cy) << r.view;
    }
}

TEST(Overlay, ChecklistArrowsStepHoldAndSpeak)
{
    window_1024x768();
    SPEECH_set_recorder(heard);
    msc.has_checklist = msc.show_checklist = 1;
    for (int i = 0; i < 200; i++) snprintf(msc.buff_checklist[i], 150, "line %d", i);
    // the arrows' boxes: y 608..618, back x 208..218, forward 219..229
    struct row { int now, max; float x, y; int dir, then; const char* said; };
    const row rows[] = {
        {0, 4, 210, 610, -1, 0, "line 0"},          // at the first line back keeps it and says it again
        {4, 4, 225, 610, 1, 4, "line 4"},           // at the last forward keeps it
        {2, 4, 225, 618, 1, 3, "line 3"},
        {2, 4, 208, 608, -1, 1, "line 1"},
        {1000000, 4, 225, 610, 1, 4, "line 4"},     // a broken index comes back to the list
        {198, 1000000, 225, 610, 1, 199, "line 199"},   // no further than the buffer holds
        {5, 1000000, 210, 610, -1, 4, "line 4"},
        {2, -3, 225, 610, 1, 0, "line 0"},
        {2, 4, 230, 610, 0, 2, nullptr},            // beside the arrows
        {2, 4, 210, 619, 0, 2, nullptr},
    };
    for (const row& r : rows) {
        msc.checklist_now = r.now;
        msc.checklist_max = r.max;
        spoken.clear();
        click_at(r.x, r.y);
        EXPECT_EQ(OVL_checklist_click(), r.dir) << r.now << " " << r.x;
        EXPECT_EQ(msc.checklist_now, r.then) << r.now << " " << r.x;
        if (r.said) {
            ASSERT_EQ(spoken.size(), 1u) << r.now;
            EXPECT_EQ(spoken[0], r.said);
        } else {
            EXPECT_TRUE(spoken.empty());
        }
    }
    // hidden, or no click: nothing
    msc.checklist_now = 2;
    msc.show_checklist = 0;
    click_at(225, 610);
    EXPECT_EQ(OVL_checklist_click(), 0);
    msc.show_checklist = 1;
    mnw.mouse_clicked = 0;
    EXPECT_EQ(OVL_checklist_click(), 0);
    EXPECT_EQ(msc.checklist_now, 2);
    SPEECH_set_recorder(nullptr);
}

TEST(Overlay, GLoadTintsApproachTheirTargetsGradually)
{
    set.draw_g_load = 1;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    struct row { float g; float red, black; };
    const row rows[] = {{-3.0f, 0.5f, 0}, {-2.5f, 0, 0}, {-4.0f, 1, 0}, {8.5f, 0, 0.5f}, {7.0f, 0, 0}, {11.0f, 0, 1}};
    for (const row& r : rows) {
        ovl = ovl_struct();
        flt[0].g_nrml = r.g;
        OVL_tint_step(0.05f);
        EXPECT_NEAR(ovl.g_redout, 0.05f * r.red, 1e-5f) << r.g;   // one frame moves 5 %
        EXPECT_NEAR(ovl.g_blackout, 0.05f * r.black, 1e-5f) << r.g;
        for (int f = 0; f < 400; f++) OVL_tint_step(0.05f);   // 20 s: there
        EXPECT_NEAR(ovl.g_redout, r.red, 1e-3f) << r.g;
        EXPECT_NEAR(ovl.g_blackout, r.black, 1e-3f) << r.g;
    }
    // a later dome render of the frame moves nothing
    ovl = ovl_struct();
    flt[0].g_nrml = -4.0f;
    OVL_tint_step(0.0f);
    EXPECT_EQ(ovl.g_redout, 0.0f);

    // the oxygen tint: only with cabin pressure controls, ten times slower; 13,750 ft is half
    set.cabin_alt_act_ft = 13750.0f;
    flt[0].g_nrml = 1.0f;
    ovl = ovl_struct();
    OVL_tint_step(0.05f);
    EXPECT_EQ(ovl.o2_blackout, 0.0f);
    veh[0].has_press_controls = 1;
    OVL_tint_step(0.05f);
    EXPECT_NEAR(ovl.o2_blackout, 0.005f * 0.5f, 1e-6f);

    // off, or a flight's first frame: cleared
    ovl.g_redout = ovl.g_blackout = 0.5f;
    mnw.first_miss_cycle = 1;
    OVL_tint_step(0.05f);
    EXPECT_EQ(ovl.g_redout + ovl.g_blackout + ovl.o2_blackout, 0.0f);
    mnw.first_miss_cycle = 0;
    ovl.g_redout = 0.5f;
    set.draw_g_load = 0;
    OVL_tint_step(0.05f);
    EXPECT_EQ(ovl.g_redout, 0.0f);
}

TEST(Overlay, TintColours)
{
    set.draw_g_load = 0;
    r_manual_lighting = 0.8f, g_manual_lighting = 0.9f, b_manual_lighting = 1.0f;
    ren.current_alpha = 0.5f;
    float c[4];
    ovl = ovl_struct();
    ren.glare_rat = 0.0f;
    OVL_tint_step(0.05f);
    EXPECT_EQ(OVL_tint(c), 0) << "no g load and no glare: no tint";
    ren.glare_rat = 0.4f;   // white times the manual light, at 0.3 of the global alpha
    OVL_tint_step(0.05f);
    ASSERT_EQ(OVL_tint(c), 1);
    EXPECT_NEAR(c[0], 0.8f, 1e-6f);
    EXPECT_NEAR(c[1], 0.9f, 1e-6f);
    EXPECT_NEAR(c[2], 1.0f, 1e-6f);
    EXPECT_NEAR(c[3], 0.3f * 0.5f, 1e-6f);

    struct row { float red, black, glare; int night; float r, g, b, a; };
    const row rows[] = {
        {0.6f, 0, 0, 0, 0.8f, 0, 0, 0.6f},          // red-out reddens
        {0, 0.5f, 0, 0, 0, 0, 0, 0.5f},             // black-out darkens
        {0.6f, 0, 0, 1, 0, 0.8f, 0, 0.6f},          // night vision: the red-out drawn green
        {0.5f, 0.5f, 0.2f, 0, 0.56f, 0.18f, 0.2f, 1},   // red 0.7, glare 0.2 of the held sum 1
        {0.005f, 0, 0, 0, 0, 0, 0, 0},              // too faint to draw
    };
    for (const row& r : rows) {
        ovl.g_redout = r.red, ovl.g_blackout = r.black, ovl.o2_blackout = 0, ovl.sunglare = r.glare;
        ren.night_vision_on = r.night;
        ren.current_alpha = 1.0f;
        const int drawn = OVL_tint(c);
        EXPECT_EQ(drawn, r.a > 0 ? 1 : 0) << r.red << " " << r.black;
        if (!drawn) continue;
        EXPECT_NEAR(c[0], r.r, 1e-5f) << r.red << " " << r.black;
        EXPECT_NEAR(c[1], r.g, 1e-5f) << r.red << " " << r.black;
        EXPECT_NEAR(c[2], r.b, 1e-5f) << r.red << " " << r.black;
        EXPECT_NEAR(c[3], r.a, 1e-5f) << r.red << " " << r.black;
    }
}
