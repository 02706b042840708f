// The default aircraft's radios worked by a scripted mouse in the simulator's own frames
// under Xvfb, read back from the digit cells drawn: the nav-com's NAV knobs tune 110.30
// to 111.30 to 111.32, the transponder's windows set 7700, the audio panel's NAV 1 button
// lights. With AERODECK_PICTURES set, the frame is kept there as "f6_radio_stack".
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <optional>
#include <vector>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/platform/platform.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/radios/digit_cells.h"
#include "tests/shell/pushed_input.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/sim_fixture.h"

void MACIBM_event_proc();

namespace {

int slot_of(int type)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type) return i;
    return -1;
}

class RadioStack : public ::testing::Test {
protected:
    SimFolder folder;
    // The clicks' press and release frames are 0.05 s of the program's clock apart
    // however loaded the machine: a slow frame held a press past the auto-repeat delay.
    static inline std::optional<SteppedClock> clock;
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        clock.emplace(0.05);
        ren.view_type_act = 1500;
        ren.elum_renders = 1;
        set.battery = set.avionics = 1;
        for (int k = 0; k < 5; k++) frame();   // the panel scroll settles
    }
    void TearDown() override { clock.reset(); }
    static void frame()
    {
        ren.view_type_act = 1500;
        MACIBM_event_proc();
        clock->tick();
    }
    static float ox(int slot) { return veh[0].ins_x[slot]; }
    static float oy(int slot) { return veh[0].ins_y[slot] - mnw.look_up; }
    // a click at (dx, dy) from a slot's origin, pressed and let go over two frames
    static void click(int slot, float dx, float dy)
    {
        const float x = ox(slot) + dx, y = oy(slot) + dy;
        TEST_filter_real_input();
        PLAT_push_click(1, (int)lroundf(x + mnw.x_off), (int)lroundf(mnw.y_res_now - y));
        frame();
        PLAT_push_click(0, (int)lroundf(x + mnw.x_off), (int)lroundf(mnw.y_res_now - y));
        frame();
    }
    static std::vector<std::string> drawn()
    {
        OGL_forget_binds();
        PCACHE_enabled = 0;   // the recorded calls hold every slot's drawing, none kept
        GLR_start();
        frame();
        return GLR_stop();
    }
    static std::string text_at(const std::vector<std::string>& calls, int slot, float x, float y)
    {
        for (const readout_rec& r : RAD_readouts(calls, slot, ox(slot), oy(slot)))
            if (std::fabs(r.x - x) < 1.5f && std::fabs(r.y - y) < 1.5f) return r.text;
        return "";
    }
};

}  // namespace

TEST_F(RadioStack, TheNavComTransponderAndAudioPanelAnswerTheMouse)
{
    const int navcom = slot_of(223), xpndr = slot_of(239), audio = slot_of(211);
    ASSERT_GE(navcom, 0);
    ASSERT_GE(xpndr, 0);
    ASSERT_GE(audio, 0);
    ASSERT_GT(tot_volt_avail(), 0.1f) << "the battery powers the avionics";
    GLR_wrap_ext();

    nav.Nfreq[0] = 11030;
    auto calls = drawn();
    EXPECT_EQ(text_at(calls, navcom, 27, 14), "110.30");
    click(navcom, 49 + 10, -14 + 10);   // the large NAV knob, upper half
    EXPECT_EQ(nav.Nfreq[0], 11130);
    EXPECT_EQ(text_at(drawn(), navcom, 27, 14), "111.30");
    click(navcom, 49 + 3, -14 + 3);   // the small one
    EXPECT_EQ(nav.Nfreq[0], 11132);
    calls = drawn();
    EXPECT_EQ(text_at(calls, navcom, 27, 14), "111.32");
    EXPECT_EQ(text_at(calls, navcom, -52, 14), "121.00") << "COM 1 unchanged";

    // 1200: the thousands down twice (1, 0, 7), the hundreds down three times (2, 1, 0, 7)
    nav.transponder = 1200;
    set.tran_mode = 3;
    for (int k = 0; k < 2; k++) click(xpndr, -37 - 4, -11 - 4);
    for (int k = 0; k < 3; k++) click(xpndr, -14 - 4, -11 - 4);
    EXPECT_EQ(nav.transponder, 7700);
    calls = drawn();
    std::string code;
    for (float x : {-38.0f, -15.0f, 8.0f, 31.0f}) code += text_at(calls, xpndr, x, 10);
    EXPECT_EQ(code, "7700");

    nav.audio_sel = 10;
    click(audio, 10, 6);
    EXPECT_EQ(nav.audio_sel, 0);
    calls = drawn();
    GLR_unwrap_ext();
    int nav1_cell = -1;
    for (overlay_rec o : INS_overlays(calls, audio))
        if (o.layer == 1 && std::fabs(o.x - ox(audio) - 10) < 1.5f && std::fabs(o.y - oy(audio) - 6) < 1.5f) nav1_cell = o.frame;
    EXPECT_EQ(nav1_cell, 5) << "NAV 1 lit";

    frame();
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    PICT_save("f6_radio_stack", mnw.x_res_now, mnw.y_res_now, px);
}
