// The legacy airspeed and altitude instruments and the course and glide-slope needles,
// read back from the primitives they draw with: the tapes they are handed, markers and
// readouts, needle angles and drums, the setting knobs worked by a scripted mouse, the
// receiver each kind reads, and what blanks or centres without power.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flightmodel/flt_struct.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/legacy_slot.h"
#include "tests/panel/legacy/prim_calls.h"
#include "tests/shell/app_fixture.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class AirAlt : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        LEGACY_slot_at(3, 87, 400.0f, 300.0f);
        LEGACY_powered();
        veh[0].asi_is_kts = 1;
        for (int c = 0; c < 50; c++) veh[0].cus_rnd_use[c] = 0;
        nav.baro_setting_HG = 29.92f;
        mnw.prd_FM = 0.05f;
    }
    void TearDown() override
    {
        LEGACY_slot_done();
        Panel::TearDown();
    }
    // one drawing pass of `type` through `call`, its primitives recorded
    template <class F> static void drawing(int type, F call)
    {
        ins_type = type;
        PAN_drawing_mode();
        prim_calls.clear();
        call();
        pan_acting = 1;
    }
    // one acting pass with the mouse at (dx, dy) from the origin, clicked or held
    template <class F> static void acting(int type, float dx, float dy, bool click, bool held, F call)
    {
        ins_type = type;
        pan_acting = 1;
        pan_mouse = 1;
        pan_frame++;
        pan_dt = mnw.prd_FM;
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        mnw.mouse_clicked = click;
        mnw.delay_dragging = held;
        prim_calls.clear();
        call();
        mnw.mx = mnw.my = -10000.0f;
        mnw.mouse_clicked = mnw.delay_dragging = 0;
        pan_mouse = 0;
    }
    static void airspeed(int type) { drawing(type, [] { OLD_update_airspeed(); }); }
    static void altitude(int type) { drawing(type, [] { OLD_update_altitude(); }); }
    static void loc_gls(int type, float psi) { drawing(type, [=] { OLD_update_loc_gls(psi); }); }
    static std::vector<int> kinds()
    {
        std::vector<int> out;
        for (const prim_call& c : PRIM_of("needle")) out.push_back((int)c.arg[3]);
        return out;
    }
    static const prim_call* needle(int kind)
    {
        for (const prim_call& c : prim_calls)
            if (c.fn == "needle" && (int)c.arg[3] == kind) return &c;
        return nullptr;
    }
};

}  // namespace

TEST_F(AirAlt, EachTapeIsHandedItsScaleAndUnit)
{
    struct tape_case {
        int type;
        int kts;
        float v_kts, mach;
        float input, step, ppu;
        int modnum, disp, pointer;
        float dely, delyexc, x_num, x_tic;
    };
    const float mph = 100.0f * con.nm_to_sm;
    const tape_case cases[] = {
        {87, 1, 100, 0.3f, 100, 2, 2, 10, 0, 1, 58, -999, -13, 9},
        {87, 0, 100, 0.3f, mph, 2, 2, 10, 0, 1, 58, -999, -13, 9},   // miles per hour
        {88, 1, 100, 0.3f, 0.3f, 0.1f, 50, 1, 0, 1, 60, -999, -13, 10},
        {170, 1, 100, 0.3f, 100, 5, 2, 10, 45, -1, 62, 10, -12, 11},
    };
    for (const tape_case& k : cases) {
        veh[0].asi_is_kts = k.kts;
        flt[0].v_ind_kts = k.v_kts;
        flt[0].Mach = k.mach;
        airspeed(k.type);
        const auto t = PRIM_of("tape");
        ASSERT_EQ(t.size(), 1u) << k.type;
        const std::vector<float> want = {(float)k.disp, (float)k.pointer, k.x_num, k.x_tic, 0, k.dely, k.delyexc,
                                         k.input, k.step, (float)k.modnum, k.ppu, 1, 0, 110};
        for (size_t a = 0; a < want.size(); a++) EXPECT_NEAR(t[0].arg[a], want[a], 1e-4) << k.type << " arg " << a;
    }
}

TEST_F(AirAlt, TheEfisTapesMarkersAndReadoutsAndTheirPower)
{
    veh[0].Vso_kts = 20, veh[0].Vs_kts = 40, veh[0].Vno_kts = 131, veh[0].Vne_kts = 500;
    auto rect = [](int color) -> const prim_call* {
        for (const prim_call& c : prim_calls)
            if (c.fn == "fillrect" && (int)c.arg[0] == color) return &c;
        return nullptr;
    };
    flt[0].v_ind_kts = 100;
    airspeed(170);
    EXPECT_EQ(rect(54), nullptr) << "131 kt lies 62 px up, past the tape";
    flt[0].v_ind_kts = 101;
    airspeed(170);
    const prim_call* m = rect(54);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->arg[3], 63.0f);
    EXPECT_FLOAT_EQ(m->arg[3] + m->arg[5], 68.0f);
    EXPECT_FLOAT_EQ(m->arg[2], 9.0f);

    struct readout_case {
        float kts, shown;
    };
    for (const readout_case& k : {readout_case{1500, 999}, {-20, 0}, {250, 250}}) {
        flt[0].v_ind_kts = k.kts;
        airspeed(170);
        const auto n = PRIM_of("number");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_FLOAT_EQ(n[0].arg[3], k.shown) << k.kts;
        EXPECT_EQ(n[0].arg[4], 3.0f);
    }

    struct alt_case {
        float ft, shown;
    };
    for (const alt_case& k : {alt_case{-4, 0}, {-5, -10}, {12345, 12350}, {-1e30f, -1e6f}, {NaN, 0}}) {
        flt[0].h_ind_ft = k.ft;
        altitude(171);
        const auto n = PRIM_of("number");
        ASSERT_EQ(n.size(), 2u) << k.ft;
        EXPECT_FLOAT_EQ(n[0].arg[3], k.shown) << k.ft;
        EXPECT_TRUE(std::isfinite(PRIM_of("tape")[0].arg[7])) << k.ft;
    }
    nav.baro_setting_HG = NaN;
    altitude(171);
    EXPECT_FLOAT_EQ(PRIM_of("number")[1].arg[3], 0.0f);
    EXPECT_EQ(PRIM_of("number")[1].arg[5], 2.0f);

    // off avionics, bus power or with EFIS 1 failed, nothing at all
    const auto blank = [&](const char* why) {
        for (int type : {170, 171}) {
            flt[0].v_ind_kts = 101;
            if (type == 170) airspeed(type);
            else altitude(type);
            EXPECT_TRUE(prim_calls.empty()) << type << " " << why;
        }
    };
    LEGACY_each_blackout(blank);
    // the linear tapes need none
    airspeed(87);
    EXPECT_EQ(PRIM_of("tape").size(), 1u);
    altitude(100);
    EXPECT_EQ(PRIM_of("tape").size(), 1u);
}

TEST_F(AirAlt, TheGroundMarkerStandsWhereTheGroundLiesOnTheTape)
{
    struct ground_case {
        int type;
        float agl_ft;
        bool shown;
        float x, y;
    };
    const ground_case cases[] = {
        {100, 300, true, -8, -33},  {100, 560, true, -8, -59}, {100, 570, false, 0, 0},
        {171, 600, true, -21, -63}, {171, 610, false, 0, 0},   {100, -200, true, -8, 17},
    };
    for (const ground_case& k : cases) {
        flt[0].y_agl_mtr = k.agl_ft * con.fttomtrs;
        flt[0].h_ind_ft = 5000;
        altitude(k.type);
        const int color = k.type == 171 ? 53 : 1;
        const prim_call* m = nullptr;
        for (const prim_call& c : prim_calls)
            if (c.fn == "fillrect" && (int)c.arg[0] == color && c.arg[4] == 4.0f) m = &c;
        ASSERT_EQ(m != nullptr, k.shown) << k.type << " at " << k.agl_ft;
        if (!m) continue;
        EXPECT_FLOAT_EQ(m->arg[2], k.x);
        EXPECT_NEAR(m->arg[3], k.y, 1e-3) << k.type << " at " << k.agl_ft;
        EXPECT_FLOAT_EQ(m->arg[5], 5.0f);
    }
    const auto t = PRIM_of("tape");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_FLOAT_EQ(t[0].arg[7], 50.0f) << "hundreds of feet";
}

TEST_F(AirAlt, NeedlesTurnByTheirLawAndDrumsShowTheAltitudeAndSetting)
{
    flt[0].h_ind_ft = 12345;
    altitude(95);
    EXPECT_EQ(kinds(), (std::vector<int>{5, 4, 3})) << "ten-thousands first, hundreds last";
    EXPECT_NEAR(needle(5)->arg[2], 44.442f, 1e-3);
    EXPECT_NEAR(needle(4)->arg[2], 444.42f, 1e-2);
    EXPECT_NEAR(needle(3)->arg[2], 4444.2f, 0.1);
    for (int k : {3, 4, 5}) EXPECT_EQ(needle(k)->arg[0] + needle(k)->arg[1], 0.0f);

    struct kind_case {
        int type;
        std::vector<int> kinds;
        int drum_groups;
    };
    const kind_case cases[] = {{94, {4, 3}, 1}, {96, {5, 4, 3}, 1}, {97, {6}, 4}, {98, {8}, 4}, {99, {7}, 4},
                               {420, {4}, 0}};
    for (const kind_case& k : cases) {
        altitude(k.type);
        EXPECT_EQ(kinds(), k.kinds) << k.type;
        EXPECT_EQ((int)PRIM_of("drums").size(), k.drum_groups) << k.type;
    }
    // the counter: tens of feet, the fixed units drum, millibar and hundredths of inHg
    nav.baro_setting_HG = 29.92f;
    altitude(98);
    const auto d = PRIM_of("drums");
    const float want[4][4] = {{-17, 19, 1234.5f, 4}, {11, 19, 0, 1}, {-36, -24, 29.92f * con.hg_tomil, 4},
                              {5, -24, 2992, 4}};
    for (int g = 0; g < 4; g++)
        for (int a = 0; a < 4; a++) EXPECT_NEAR(d[g].arg[a], want[g][a], 0.01) << "group " << g << " arg " << a;
    con.metric_press = 1;
    altitude(94);
    EXPECT_NEAR(PRIM_of("drums")[0].arg[2], 29.92f * con.hg_tomil, 0.01);
    con.metric_press = 0;
    altitude(94);
    EXPECT_NEAR(PRIM_of("drums")[0].arg[2], 2992, 0.01);

    // a lost or wild altitude centres or holds, never reaching a drum unbounded
    for (float ft : {NaN, -1e30f, 1e30f}) {
        flt[0].h_ind_ft = ft;
        altitude(97);
        for (const prim_call& c : prim_calls)
            for (float a : c.arg) EXPECT_TRUE(std::isfinite(a) && std::fabs(a) <= 1e6f) << ft << " " << c.fn;
    }
}

TEST_F(AirAlt, TheCustomCalibrationAndItsEqualValues)
{
    veh_struct& v = veh[0];
    v.cus_rnd_use[3] = 1;
    v.cus_rnd_lo_val[3] = 1000, v.cus_rnd_hi_val[3] = 2000;
    v.cus_rnd_lo_ang[3] = 10, v.cus_rnd_hi_ang[3] = 370;
    flt[0].h_ind_ft = 500;
    altitude(95);
    // the low value is not taken off the altitude
    EXPECT_NEAR(needle(3)->arg[2], 10 + 360 * 500.0f / 1000, 1e-3);
    EXPECT_NEAR(needle(4)->arg[2], 10 + 360 * 50.0f / 1000, 1e-3);
    EXPECT_NEAR(needle(5)->arg[2], 10 + 360 * 5.0f / 1000, 1e-3);
    v.cus_rnd_hi_val[3] = 1000;
    altitude(95);
    EXPECT_NEAR(needle(3)->arg[2], 180.0f, 1e-3) << "equal values: the default law";
    EXPECT_NEAR(needle(5)->arg[2], 1.8f, 1e-4);
}

TEST_F(AirAlt, TheCabinDialReadsTheCabinAndLeavesTheIndicatedAltitude)
{
    flt[0].h_ind_ft = 31000;
    set.cabin_alt_act_ft = 8000;
    altitude(420);
    EXPECT_EQ(kinds(), (std::vector<int>{4}));
    EXPECT_NEAR(needle(4)->arg[2], 288.0f, 1e-3);
    EXPECT_FLOAT_EQ(flt[0].h_ind_ft, 31000.0f);
    nav.baro_setting_HG = 40;
    acting(420, -47, -50, true, false, [] { OLD_update_altitude(); });
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 40.0f) << "no knob";
}

TEST_F(AirAlt, TheSettingKnobsStepOnTheirDiagonals)
{
    struct knob_case {
        int type;
        float dx, dy;
        bool click, held;
        float from, to;
    };
    const float hold = 0.1f * 0.05f;
    const knob_case cases[] = {
        {98, 55, -50, true, false, 29.92f, 29.93f},    // right knob, upper right
        {98, 45, -60, true, false, 29.92f, 29.91f},    // right knob, lower left
        {98, -42, -50, true, false, 29.92f, 29.93f},   // left knob
        {98, -52, -60, true, false, 29.92f, 29.91f},
        {98, 50, -55, true, false, 29.92f, 29.92f},    // on the diagonal
        {98, 55, -50, true, false, 35.0f, 35.0f},
        {98, 45, -60, true, false, 0.0f, 0.0f},
        {98, 45, -60, false, true, 29.92f, 29.92f - hold},
        {98, 0, 0, true, false, 29.92f, 29.92f},       // outside both
        {97, 55, -50, true, false, 29.92f, 29.92f},    // no right knob
        {94, -42, -50, true, false, 29.92f, 29.93f},
        {96, 55, -50, false, false, 40.0f, 35.0f},     // held to range wherever the mouse is
        {99, 55, -50, false, false, -3.0f, 0.0f},
        {95, 55, -50, false, false, NaN, 0.0f},
    };
    for (const knob_case& k : cases) {
        nav.baro_setting_HG = k.from;
        acting(k.type, k.dx, k.dy, k.click, k.held, [] { OLD_update_altitude(); });
        EXPECT_NEAR(nav.baro_setting_HG, k.to, 1e-5) << k.type << " at " << k.dx << ", " << k.dy;
    }
    // the upper-right click about the knob's own centre at twice the size
    ins_size = 2.0f;
    nav.baro_setting_HG = 29.92f;
    acting(98, 2 * 50 + 3, 2 * -55 + 3, true, false, [] { OLD_update_altitude(); });
    EXPECT_NEAR(nav.baro_setting_HG, 29.93f, 1e-5);
    // a drawing pass draws the setting, it does not change it
    nav.baro_setting_HG = 40;
    drawing(98, [] { OLD_update_altitude(); });
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 40.0f);
}

TEST_F(AirAlt, CourseAndGlideSlopeReadTheirReceiver)
{
    for (int r = 0; r < 6; r++) {
        nav.hdef_dot[r] = 0.1f * (float)(r + 1);   // each receiver its own deflection
        nav.vdef_dot[r] = 0.0f;
        nav.ntf[r] = 1;
        nav.type[r] = 3;
        nav.OBS_mag[r] = 0;
    }
    struct receiver_case {
        int type, sel, receiver;
    };
    const receiver_case cases[] = {{116, 2, 4}, {116, 7, 0}, {116, 1, 1}, {116, -1, 0}, {110, 2, 0},
                                   {113, 0, 1}, {119, 2, 4}, {185, 1, 1}};
    for (const receiver_case& k : cases) {
        nav.HSIsel = k.sel;
        loc_gls(k.type, 0);
        const bool glass = k.type >= 119;
        const prim_call* bar = needle(glass ? 32 : 31);
        ASSERT_NE(bar, nullptr) << k.type;
        EXPECT_NEAR(bar->arg[0], nav.hdef_dot[k.receiver] * (glass ? 11.0f : 8.0f), 1e-5)
            << k.type << " with HSIsel " << k.sel;
        EXPECT_EQ(ins_type, k.type);
    }
}

TEST_F(AirAlt, CourseArrowBarAndToFromTurnWithTheCourse)
{
    nav.HSIsel = 0;
    nav.OBS_mag[0] = 30;
    nav.hdef_dot[0] = 1;
    nav.type[0] = 3;
    struct tofrom_case {
        int ntf;
        float x, y, angle;   // the arrow, at 90 degrees of course angle
    };
    for (const tofrom_case& k : {tofrom_case{1, -15, 15, -90}, {2, 15, 15, 90}, {0, 0, 0, 0}}) {
        nav.ntf[0] = k.ntf;
        loc_gls(110, 120);   // the card at 120, the course 30: ang 90
        EXPECT_NEAR(needle(29)->arg[2], -90.0f, 1e-4);
        EXPECT_NEAR(needle(31)->arg[0], 0.0f, 1e-4);
        EXPECT_NEAR(needle(31)->arg[1], 8.0f, 1e-4) << "the bar moves across the course";
        const prim_call* a = needle(23);
        ASSERT_EQ(a != nullptr, k.ntf != 0) << k.ntf;
        if (!a) continue;
        EXPECT_NEAR(a->arg[0], k.x, 1e-4) << k.ntf;
        EXPECT_NEAR(a->arg[1], k.y, 1e-4) << k.ntf;
        EXPECT_NEAR(a->arg[2], k.angle, 1e-4) << k.ntf;
    }
    // a lost heading or deflection draws centred and unturned
    nav.ntf[0] = 1;
    nav.hdef_dot[0] = NaN;
    loc_gls(110, NaN);
    for (const prim_call& c : PRIM_of("needle"))
        for (float v : c.arg) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(needle(31)->arg[0], 0.0f);
}

TEST_F(AirAlt, GlideSlopeFlagsPointersAndPower)
{
    nav.HSIsel = 0;
    nav.vdef_dot[0] = 0.5f;
    struct gs_case {
        int type, nav_type, ntf;
        std::vector<int> gs;   // the glide-slope kinds drawn
        float x;               // the right one's distance
    };
    const gs_case cases[] = {
        {110, 4, 0, {33, 33}, 60}, {110, 4, 1, {25, 27}, 60}, {110, 3, 1, {}, 0}, {110, 3, 0, {}, 0},
        {119, 4, 0, {34, 34}, 60}, {185, 4, 2, {26, 28}, 80},
    };
    for (const gs_case& k : cases) {
        nav.type[0] = k.nav_type;
        nav.ntf[0] = k.ntf;
        loc_gls(k.type, 0);
        std::vector<int> gs;
        float x = 0, y = 0;
        for (const prim_call& c : PRIM_of("needle"))
            if ((int)c.arg[3] >= 25 && (int)c.arg[3] <= 34 && (int)c.arg[3] != 29 && (int)c.arg[3] != 30 &&
                (int)c.arg[3] != 31 && (int)c.arg[3] != 32)
                gs.push_back((int)c.arg[3]), x = c.arg[0], y = c.arg[1];
        EXPECT_EQ(gs, k.gs) << k.type << " on " << k.nav_type << " ntf " << k.ntf;
        if (gs.empty()) continue;
        EXPECT_FLOAT_EQ(x, k.x) << k.type;
        EXPECT_NEAR(y, k.ntf ? -8.5f : 0.0f, 1e-5) << k.type;
    }
    // the glass kinds' dot scales: twice 174's, at the pointers' distance in pixels
    nav.type[0] = 3;
    ins_size = 2.0f;
    loc_gls(185, 0);
    const auto h = PRIM_of("handle");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].type, 174);
    EXPECT_FLOAT_EQ(h[0].arg[0], -160.0f);
    EXPECT_FLOAT_EQ(h[1].arg[0], 160.0f);
    EXPECT_EQ(ins_type, 185);
    ins_size = 1.0f;
    loc_gls(168, 0);
    EXPECT_TRUE(PRIM_of("handle").empty());
    EXPECT_TRUE(PRIM_of("needle").empty());

    // without power the glass kinds blank and the mechanical ones centre
    nav.hdef_dot[0] = 2;
    nav.type[0] = 4;
    nav.ntf[0] = 1;
    LEGACY_each_blackout([&](const char* why) {
        for (int type : {119, 173, 174, 185}) {
            loc_gls(type, 0);
            EXPECT_TRUE(prim_calls.empty()) << type << " " << why;
        }
    });
    // left without bus power
    loc_gls(116, 0);
    EXPECT_FLOAT_EQ(needle(31)->arg[0], 0.0f);
    EXPECT_FLOAT_EQ(needle(25)->arg[1], 0.0f);
    EXPECT_FLOAT_EQ(needle(27)->arg[1], 0.0f);
}

TEST_F(AirAlt, TheLocalizerDiamondMovesElevenPixelsADot)
{
    nav.HSIsel = 0;
    for (float size : {1.0f, 2.0f}) {
        ins_size = size;
        float x[2];
        for (int dot = 0; dot < 2; dot++) {
            nav.hdef_dot[0] = (float)dot;
            ins_type = 173;
            PAN_drawing_mode();
            o_tex[0] = -1;
            GLR_start();
            OLD_update_loc_gls(0);
            const auto quads = PAN_quads(GLR_stop());
            pan_acting = 1;
            ASSERT_EQ(quads.size(), 2u) << "the scale and the diamond";
            x[dot] = (quads[1].x1 + quads[1].x2) / 2;
        }
        EXPECT_NEAR(x[1] - x[0], 11.0f * size, 1e-3) << size;
    }
    nav.vdef_dot[0] = 1;
    ins_size = 1.0f;
    loc_gls(174, 0);
    EXPECT_FLOAT_EQ(needle(26)->arg[1], -17.0f);
}

TEST(AirAltAlerts, AnUnlistedCourseKindIsFatal)
{
    EXPECT_EXIT({
        AppFolder folder;
        xer.open("Error.out");
        TIN_dump_error_log_at_exit();
        pan_acting = 0;
        ins_type = 109;
        OLD_update_loc_gls(0);
    }, ::testing::ExitedWithCode(1), "Bad OLD_update_loc_gls ins_type!");
}
