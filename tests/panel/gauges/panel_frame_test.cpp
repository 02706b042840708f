// The panel's frame rule through whole frames of the dome render: whatever the number
// of renders, a click acts once, a held control and a lag move by one frame's time, and
// every drawing pass draws the same; the acting pass runs when nothing is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/render/frame_fixture.h"

namespace {

// A switch of the kind the instrument Parts build, standing in for the panel's switch
// routine: a click toggles it, holding it counts time, a needle lags after it.
int toggles;
float held_s;
float lag;

}  // namespace

void update_dashbool(int code, int sub)
{
    if (code != -1) return;
    if (but_bool(0, 0, 10, 0)) toggles++;
    if (but_bool(0, 0, 10, 1)) held_s += pan_dt;
    static float needle;   // the previous value: written only while acting
    if (pan_acting) needle += (1.0f - needle) * fltmin2(1.0f, 2.0f * pan_dt);
    lag = needle;
    plot_ins_overlay(0, 0, 0, toggles & 1, 2, 1, 0, 1);
    plot_ins_overlay(0, 0, 90.0f * needle, 0, 2, 1, 1, 2);
}

namespace {

class PanelFrame : public Frame {
protected:
    std::vector<std::vector<std::string>> passes;   // the GL calls of each drawing pass

    void SetUp() override
    {
        Frame::SetUp();
        veh_struct& v = veh[0];
        for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
        v.old_cus_layers = 0;
        v.ins_type[0] = 1;
        v.ins_x[0] = 300.0f;
        v.ins_y[0] = 200.0f;
        v.ins_size[0] = 1.0f;
        for (int k = 0; k < MNW_VIEWS; k++) mnw.look_up_UP[k] = mnw.look_up_CTR[k] = mnw.look_up_DN[k] = 0.0f;
        mnw.look_up = 0.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.menu_up = -1;
        mnw.top_win = 0;
        mnw.mx = 302.0f;
        mnw.my = 199.0f;
        ren.view_type_act = 1500;
        for (int l = 1; l <= 4; l++) {
            const int t = PAN_layer_tex(l, 0);
            ren.tex_dx_vis[t] = 64, ren.tex_dy_vis[t] = 32, ren.tex_dx_tot[t] = 64, ren.tex_dy_tot[t] = 32;
        }
        toggles = 0;
        held_s = lag = 0.0f;
        hook_watch = [this](int phase) {
            if (phase == 15 && hook_refuse != 15) GLR_start();
            if (phase == 16 && gl_recording) passes.push_back(GLR_stop());
        };
    }
    void TearDown() override
    {
        hook_watch = nullptr;
        GLR_stop();
        Frame::TearDown();
    }
    // One frame as the simulator runs it: the acting pass, then the renders.
    void frame(int clicked, int held, int repeating)
    {
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = held;
        mnw.delay_dragging = repeating;
        PANEL_update_per_frame();
        WORLD_scene_per_frame();
    }
    struct outcome {
        int toggles;
        float held_s, lag;
    };
    outcome fly(int renders)
    {
        ren.elum_renders = renders;
        frame(1, 1, 0);   // the click
        frame(0, 1, 0);
        frame(0, 1, 1);   // held past the auto-repeat delay
        frame(0, 0, 0);   // let go
        return {toggles, held_s, lag};
    }
};

}  // namespace

TEST_F(PanelFrame, OneClickTogglesOnceWhateverTheRenders)
{
    const outcome one = fly(1);
    EXPECT_EQ(one.toggles, 1);
    EXPECT_NEAR(one.held_s, 3 * mnw.prd_FM, 1e-6) << "held through three frames";
    EXPECT_GT(one.lag, 0.0f);
    EXPECT_EQ(passes.size(), 4u);

    toggles = 0;
    held_s = 0.0f;
    const float lag_after_one = lag;
    passes.clear();
    const outcome three = fly(3);
    EXPECT_EQ(three.toggles, 1);
    EXPECT_NEAR(three.held_s, one.held_s, 1e-6);
    EXPECT_GT(three.lag, lag_after_one);
    // the lag's step is the frame's, not the renders': four more frames of the same law
    float want = lag_after_one;
    for (int k = 0; k < 4; k++) want += (1.0f - want) * fltmin2(1.0f, 2.0f * mnw.prd_FM);
    EXPECT_NEAR(three.lag, want, 1e-5);
    ASSERT_EQ(passes.size(), 12u);
    for (int f = 0; f < 4; f++) {
        EXPECT_FALSE(passes[3 * f].empty());
        EXPECT_EQ(passes[3 * f + 1], passes[3 * f]) << "frame " << f << ", second render";
        EXPECT_EQ(passes[3 * f + 2], passes[3 * f]) << "frame " << f << ", third render";
    }
}

TEST_F(PanelFrame, TheActingPassRunsWhenThePanelIsNotDrawn)
{
    hook_refuse = 15;   // a plug-in draws its own panel
    ren.elum_renders = 2;
    frame(1, 1, 0);
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(passes.empty());
    const float lag_refused = lag;
    EXPECT_GT(lag_refused, 0.0f);

    hook_refuse = 0;
    ren.view_type_act = 1501;   // looking out: no panel, no mouse on it
    frame(1, 1, 0);
    EXPECT_EQ(toggles, 1) << "the mouse reaches no panel that is not shown";
    EXPECT_GT(lag, lag_refused) << "but the instruments' clocks run on";
    EXPECT_TRUE(passes.empty());
}
