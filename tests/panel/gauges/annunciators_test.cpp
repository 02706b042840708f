// The annunciator lamps against set.ann_code: per-engine masks, the flashing master
// caution, acknowledging the master lamps and the lamp test button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/gauges/annunciators.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

// Exercises the annunciator gauge in both of its passes. act() runs an acting pass with the mouse
// at an offset from the slot and shows up as changes in set, while frame() records a drawing pass
// and returns which overlay frame was drawn. Both talk to update_annunciator through globals, so
// they put the mouse and pass flags back for the next call. The fixture begins with power on,
// every code zero and the master lamps not yet acknowledged.
constexpr int ANN_SLOT = 11;

class Lamp : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = ANN_SLOT;
        ins_size = 1.0f;
        mnw.win_x = 200.0f;
        mnw.win_y = 150.0f;
        mnw.totl_time = 10.0f;
        PAN_tex_size(PAN_layer_tex(1, ANN_SLOT), 64, 32, 64, 32);
        set.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].fail_stat[44] = 0;
        for (int& a : set.ann_code) a = 0;
        set.annunciator_test_timeout = 0.0f;
        // 1 means not acknowledged; a click on the lamp turns it to 0.
        set.master_caution_working = set.master_warning_working = set.master_accept__working = 1;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void act(int type, float dx, float dy, bool click)
    {
        ins_type = type;
        pan_acting = 1;
        pan_mouse = 1;
        pan_dt = mnw.prd_FM;
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        mnw.mouse_clicked = click ? 1 : 0;
        mnw.now_dragging = 1;
        update_annunciator(0);
        mnw.mouse_clicked = mnw.now_dragging = 0;
        // Moves the mouse far from any lamp, so that a later drawing pass does not find it over
        // the slot.
        mnw.mx = mnw.my = -10000.0f;
        pan_mouse = 0;
        pan_dt = 0;
    }
    // the layer-1 frame drawn for engine en, -1 for none
    static int frame(int type, int en = 0)
    {
        ins_type = type;
        PAN_drawing_mode();
        o_tex[0] = -1;
        GLR_start();
        update_annunciator(en);
        const std::vector<overlay_rec> v = INS_overlays(GLR_stop(), ANN_SLOT);
        pan_acting = 1;
        pan_mouse = 0;
        // -1 keeps a dark panel, which draws no overlay, apart from an unlit lamp, which draws
        // frame 0.
        return v.empty() ? -1 : v[0].frame;
    }
};

TEST(AnnCodeEng, TheMaskHoldsEngineByBit)
{
    // Engine n is lit by bit n, so 16 lights engine 4 and 3 lights engines 0 and 1. Engines
    // outside 0-7 give 0 even where the mask has their bit, as with 256 and 8 or -1 and 31. The
    // lowest int is written as a difference because its digits alone do not fit an int.
    const struct {
        int mask, en, lit;
    } cases[] = {
        {16, 4, 1}, {16, 3, 0}, {16, 5, 0}, {128, 7, 1}, {128, 6, 0}, {3, 0, 1}, {3, 1, 1}, {3, 2, 0},
        {511, 7, 1}, {256, 8, 0}, {511, -1, 0}, {-1, 7, 1}, {-1, 31, 0}, {-1, 32, 0}, {1, -2147483647 - 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(get_ann_code_eng(c.mask, c.en), c.lit) << c.mask << " engine " << c.en;
}

TEST_F(Lamp, PerEngineLampsShowTheirEnginesBit)
{
    veh[0].num_engines = 8;
    const struct {
        int type, entry, mask;
        std::vector<int> lit;   // the engines whose lamp is lit
    } cases[] = {
        {360, 8, 16, {4}}, {386, 15, 128, {7}}, {361, 9, 3, {0, 1}}, {366, 14, 0, {}}, {362, 10, 511, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        set.ann_code[c.entry] = c.mask;
        std::vector<int> got;
        for (int en = 0; en < 8; en++)
            if (frame(c.type, en) == 1) got.push_back(en);
        EXPECT_EQ(got, c.lit) << c.type << " mask " << c.mask;
        EXPECT_EQ(frame(c.type, 9), 0) << "an engine outside 0-7 lights nothing";
    }
}

TEST_F(Lamp, AircraftLampsAndTheFlashingMasterCaution)
{
    const struct {
        int type, entry;
    } lamps[] = {{138, 1}, {376, 2}, {356, 3}, {357, 4}, {358, 5}, {359, 6}, {367, 7}};
    // Codes stay set from row to row, so the unlit check also shows that a lamp ignores its
    // neighbours' entries: 376 is still dark with entry 1 already on.
    for (const auto& l : lamps) {
        EXPECT_EQ(frame(l.type), 0) << l.type;
        set.ann_code[l.entry] = 1;
        EXPECT_EQ(frame(l.type), 1) << l.type;
    }
    set.ann_code[0] = 1;
    const struct {
        float t;
        int frame;
    } flash[] = {{0.3f, 1}, {0.7f, 0}, {1.1f, 1}, {1.5f, 0}};
    // The four times fit a one-second cycle that is lit in its first half.
    for (const auto& f : flash) {
        mnw.totl_time = f.t;
        EXPECT_EQ(frame(355), f.frame) << f.t;
    }
    set.ann_code[0] = 0;
    // 0.3 s was a lit moment above, so the dark lamp here is due to the code and not the clock.
    mnw.totl_time = 0.3f;
    EXPECT_EQ(frame(355), 0);
}

TEST_F(Lamp, MasterLampsAcknowledgeOnAClick)
{
    const struct {
        int type;
        int32_t* working;
    } cases[] = {{355, &set.master_caution_working}, {138, &set.master_warning_working}, {376, &set.master_accept__working}};
    // The two misses come before the hit: while the flag is still 1, a wrong reaction to either
    // would show.
    for (const auto& c : cases) {
        act(c.type, 20, 0, true);
        EXPECT_EQ(*c.working, 1) << c.type << ": outside the lamp";
        act(c.type, 0, 0, false);
        EXPECT_EQ(*c.working, 1) << c.type << ": held, no click";
        act(c.type, 14, -14, true);
        EXPECT_EQ(*c.working, 0) << c.type;
    }
    int32_t before = set.master_caution_working = 1;
    act(357, 0, 0, true);   // a plain lamp is no button
    EXPECT_EQ(set.master_caution_working, before);
}

TEST_F(Lamp, TheTestButtonHoldsTheTestTwoFramesPastRelease)
{
    EXPECT_EQ(frame(368), 0);
    act(368, 5, 5, false);
    // The clock stands at 10 s and a frame lasts 0.05 s, so the test runs until 10.1 s.
    EXPECT_FLOAT_EQ(set.annunciator_test_timeout, 10.0f + 2 * 0.05f);
    mnw.mx = mnw.win_x, mnw.my = mnw.win_y;
    mnw.now_dragging = 1;
    ins_type = 368;
    PAN_drawing_mode();
    o_tex[0] = -1;
    GLR_start();
    // Zeroed so that the pressed frame can only come from the held mouse, and so that a drawing
    // pass setting the timeout would be noticed.
    set.annunciator_test_timeout = 0.0f;
    update_annunciator(0);
    const std::vector<overlay_rec> v = INS_overlays(GLR_stop(), ANN_SLOT);
    mnw.now_dragging = 0;
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].frame, 1) << "drawn pressed while held";
    EXPECT_EQ(set.annunciator_test_timeout, 0.0f) << "the timeout is the acting pass's";
    act(368, 15, 0, false);
    EXPECT_EQ(set.annunciator_test_timeout, 0.0f) << "outside the button";
}

TEST_F(Lamp, WithoutBusPowerThePanelIsDarkAndInert)
{
    // The battery switch stays on; the low bus voltage alone has to darken the panel.
    flt[0].ENGN_bat_volt[0] = 0.1f;
    set.ann_code[1] = 1;
    set.ann_code[8] = 511;
    for (int type : {138, 360, 368, 355}) EXPECT_EQ(frame(type), -1) << type;
    act(138, 0, 0, true);
    act(368, 0, 0, false);
    EXPECT_EQ(set.master_warning_working, 1);
    EXPECT_EQ(set.annunciator_test_timeout, 0.0f);
}

}  // namespace
