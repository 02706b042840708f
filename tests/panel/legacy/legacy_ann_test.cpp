// The legacy annunciator panel through whole frames: the in-flight update works the lamp
// states, the panel's acting pass takes the buttons, and the drawing passes' lit lamps
// are heard at the handle routine, slot by slot.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "sim/failures.h"
#include "tests/panel/gauges/panel_fixture.h"

namespace {

bool hearing;
struct lit_rec {
    int slot;
    float x, y;
    int state;
};
std::vector<lit_rec> lit;

}  // namespace

void real_handle(float, float, int) __asm__("__real__Z19OLD_plot_INS_handleffi");
void wrap_handle(float x, float y, int state) __asm__("__wrap__Z19OLD_plot_INS_handleffi");
void wrap_handle(float x, float y, int state)
{
    if (hearing) lit.push_back({ins_index, x, y, state});
    real_handle(x, y, state);
}

namespace {

enum { TEST = 0, CAUTION = 1, ACCEPT = 2, VACUUM = 3, FUEL0 = 4 };   // slots; five fuel lamps from FUEL0

class LegacyAnn : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        veh_struct& v = veh[0];
        v.old_cus_layers = 1;
        v.num_engines = 4;
        v.m_fuel_tot = 1000.0f;
        flt[0] = flt_struct{};
        flt[0].m_fuel[0] = 500.0f;
        flt[0].vacuum = 1.0f;
        flt[0].dob_y = 5000.0;
        flt[0].terrain_y_cg = 100.0f;
        for (int e = 0; e < 8; e++) {
            flt[0].ENGN_gen_amp[e] = 20.0f;
            flt[0].ENGN_oil_press[e] = 1.0f;
            flt[0].ENGN_bat_volt[e] = 1.0f;
            set.fuel_pump[e] = 1;
            set.inverter[e] = set.generator[e] = 1;
        }
        rel.hyd_rat = 1.0f;
        rel.real_MTBF_hours = 1.0e9f;
        set.battery = 1;
        set.warn_oG = set.warn_oV = set.warn_oVle = set.warn_oVfe = 0;
        set.annunciator_test_timeout = 0.0f;
        set.master_caution_timeout = set.master_accept__timeout = 0.0f;
        set.master_caution_working = set.master_accept__working = 1;
        mnw.totl_time = 100.0f;
        mnw.prd_FM = 0.04f;
        mnw.tex_res = 3;
        for (int t = 470; t <= 476; t++) PAN_tex_size(t, 512, 512, 512, 512);
        place(TEST, 368, 100);
        place(CAUTION, 355, 150);
        place(ACCEPT, 376, 200);
        place(VACUUM, 357, 250);
        for (int k = 0; k < 5; k++) place(FUEL0 + k, 360, 300 + 50.0f * k);
    }
    void TearDown() override
    {
        hearing = false;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    static void place(int slot, int type, float x)
    {
        veh[0].ins_type[slot] = type;
        veh[0].ins_x[slot] = x;
        veh[0].ins_y[slot] = Y;
        veh[0].ins_size[slot] = 1.0f;
    }
    // the mouse on slot `slot`'s origin, pressed this frame (click) or held
    static void press(int slot, bool click)
    {
        mnw.mx = veh[0].ins_x[slot];
        mnw.my = Y;
        mnw.mouse_clicked = click ? 1 : 0;
        mnw.now_dragging = 1;
    }
    static void release()
    {
        mnw.mx = mnw.my = -10000.0f;
        mnw.now_dragging = 0;
    }
    // one whole frame: the in-flight update, the acting pass, three drawing passes; the
    // slots lit in the last of them
    std::set<int> frame()
    {
        fail_update(rpm);
        PANEL_update_per_frame();
        mnw.mouse_clicked = 0;
        std::set<int> on;
        for (int r = 0; r < 3; r++) {
            lit.clear();
            hearing = true;
            mnw.win_x = mnw.win_y = 0.0f;
            APPLICATION_update_panel();
            hearing = false;
        }
        for (const lit_rec& l : lit) {
            EXPECT_EQ(l.state, 0);
            EXPECT_EQ(l.x, 0.0f);
            on.insert(l.slot);
        }
        mnw.totl_time += mnw.prd_FM;
        return on;
    }
    static constexpr float Y = 300.0f;
    float rpm[8] = {1, 1, 1, 1, 1, 1, 1, 1};   // the engines' speed ratios
};

using lamps = std::set<int>;
const lamps ALL = {CAUTION, ACCEPT, VACUUM, FUEL0, FUEL0 + 1, FUEL0 + 2, FUEL0 + 3, FUEL0 + 4};

TEST_F(LegacyAnn, TheTestHeldLightsEveryLampUntilATenthOfASecondAfterRelease)
{
    EXPECT_EQ(frame(), lamps{});
    press(TEST, true);
    EXPECT_EQ(frame(), lamps{}) << "the lamps light from the next in-flight update";
    for (int f = 0; f < 10; f++) EXPECT_EQ(frame(), ALL) << "held, frame " << f;
    release();
    // the last held frame's acting pass set the end 0.1 s on: two frames of 0.04 s
    EXPECT_EQ(frame(), ALL);
    EXPECT_EQ(frame(), ALL);
    // the masters, lit by the test, go out two frame periods after it
    EXPECT_EQ(frame(), (lamps{CAUTION, ACCEPT}));
    frame();
    EXPECT_EQ(frame(), lamps{});
}

TEST_F(LegacyAnn, MasterCautionPressedStaysDarkUntilCautionsClearTwoFramesAndANewOneComes)
{
    flt[0].vacuum = 0.0f;   // a caution
    frame();
    EXPECT_EQ(frame(), (lamps{CAUTION, ACCEPT, VACUUM}));
    press(CAUTION, true);
    frame();
    release();
    for (int f = 0; f < 5; f++) EXPECT_EQ(frame(), (lamps{ACCEPT, VACUUM})) << "silenced, caution still there, " << f;
    flt[0].vacuum = 1.0f;
    frame();   // clear for one frame period: still silenced when the caution comes back
    flt[0].vacuum = 0.0f;
    EXPECT_FALSE(frame().count(CAUTION)) << "one clear frame period does not re-arm it";
    flt[0].vacuum = 1.0f;
    for (int f = 0; f < 4; f++) frame();
    flt[0].vacuum = 0.0f;
    frame();
    EXPECT_EQ(frame(), (lamps{CAUTION, ACCEPT, VACUUM})) << "re-armed after the clear spell";
}

TEST_F(LegacyAnn, MasterAcceptPressedGoesDarkWhileTheCautionStays)
{
    flt[0].vacuum = 0.0f;
    frame();
    press(ACCEPT, false);   // held from an earlier frame: no press
    frame();
    EXPECT_EQ(frame(), (lamps{CAUTION, ACCEPT, VACUUM}));
    press(ACCEPT, true);
    EXPECT_EQ(frame(), (lamps{CAUTION, ACCEPT, VACUUM})) << "dark from the next update";
    release();
    EXPECT_EQ(frame(), (lamps{CAUTION, VACUUM}));
}

TEST_F(LegacyAnn, FuelPressureLampsShowEnginesInSlotOrderAndTheFifthWrapsToEngineZero)
{
    struct engine_case {
        int engines, off;   // the engine whose pump is off and which is not running (-1 none)
        lamps want;
    } cases[] = {
        {4, 0, {FUEL0, FUEL0 + 4}}, {4, 1, {FUEL0 + 1}}, {4, 3, {FUEL0 + 3}}, {4, -1, {}},
        {2, 1, {FUEL0 + 1, FUEL0 + 3}},
        {0, 0, {}},   // no engines: the counter counts on, no bit for engines 0-4
    };
    for (const engine_case& c : cases) {
        veh[0].num_engines = c.engines;
        for (int e = 0; e < 8; e++) {
            set.fuel_pump[e] = e != c.off;
            rpm[e] = e == c.off ? 0.0f : 1.0f;
        }
        frame();
        lamps got = frame();
        for (int s : {CAUTION, ACCEPT, VACUUM}) got.erase(s);
        EXPECT_EQ(got, c.want) << c.engines << " engines, engine " << c.off << " off";
    }
}

TEST_F(LegacyAnn, EveryBitSetWithoutEnginesLightsEachCopyAsEngineZeroAndNoEnginePastSeven)
{
    veh[0].num_engines = 0;   // every copy is handed engine 0
    for (int k = 0; k < 5; k++) place(FUEL0 + k, 366, 300 + 50.0f * k);
    PANEL_update_per_frame();
    for (int k = 0; k < 16; k++) set.ann_code[k] = -1;
    lit.clear();
    hearing = true;
    APPLICATION_update_panel();
    hearing = false;
    lamps on;
    for (const lit_rec& l : lit) on.insert(l.slot);
    EXPECT_EQ(on, ALL);

    ins_index = FUEL0;
    ins_type = 366;
    ins_size = 1.0f;
    PAN_drawing_mode();
    for (int en : {8, 9, 1 << 30, -2}) {
        lit.clear();
        hearing = true;
        OLD_update_annunciator(en);
        hearing = false;
        EXPECT_TRUE(lit.empty()) << "engine " << en;
    }
    pan_acting = 1;
}

TEST_F(LegacyAnn, WithoutBusPowerEveryLampIsDarkAndTheButtonsAreDead)
{
    flt[0].vacuum = 0.0f;
    frame();
    set.battery = 0;
    for (int e = 0; e < 8; e++) flt[0].ENGN_bat_volt[e] = 0.0f;
    ASSERT_FALSE(tot_volt_avail() > 0.1f);
    EXPECT_EQ(frame(), lamps{});
    press(CAUTION, true);
    frame();
    press(TEST, true);
    frame();
    release();
    EXPECT_EQ(set.master_caution_working, 1);
    EXPECT_EQ(set.annunciator_test_timeout, 0.0f);
}

TEST_F(LegacyAnn, TheButtonsActInTheActingPassOnly)
{
    set.master_caution_working = 1;
    ins_index = CAUTION;
    ins_type = 355;
    ins_size = 1.0f;
    mnw.win_x = veh[0].ins_x[CAUTION];
    mnw.win_y = Y;
    press(CAUTION, true);
    PAN_drawing_mode();
    OLD_update_annunciator(0);
    ins_type = 368;
    OLD_update_annunciator(-1);
    pan_acting = 1;
    EXPECT_EQ(set.master_caution_working, 1);
    EXPECT_EQ(set.annunciator_test_timeout, 0.0f);
    OLD_update_annunciator(-1);
    EXPECT_FLOAT_EQ(set.annunciator_test_timeout, mnw.totl_time + 0.1f);
    ins_type = 355;
    OLD_update_annunciator(0);
    EXPECT_EQ(set.master_caution_working, 0);
    release();
    mnw.win_x = mnw.win_y = 0.0f;
}

}  // namespace
