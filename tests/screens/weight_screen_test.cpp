// The weight, fuel and stores screen (screen 6) under Xvfb: the endurance on engines set
// in code, the preview's tumble, the weight tab's sliders dragged by real SDL events at
// their labels on an aircraft built in code (values, holds, texts and bar colours), and
// the stores tab on the shipped Larkspur 160 Patrol with our weapon files.
// AERODECK_PICTURES=<folder> keeps the two pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/plane_load.h"
#include "graphics2d/btn_record.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "screens/screens.h"
#include "screens/weight_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/random.h"
#include "shell/startup.h"
#include "shell/text_helpers.h"
#include "shell/window.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/glyph_reader.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/app_fixture.h"
#include "tests/sim/shared_start.h"
#include "tests/shell/test_callbacks.h"

namespace {

// ---- endurance ----

TEST(WeightEndurance, FuelFlowByEngineKindAtItsCruiseShare)
{
    // SFC x 100 of power, thrust or rocket thrust: 0.01 kg/s for every kind that burns.
    veh_struct& v = veh[0];
    v.power_max = v.thrust_max = v.rock_max_opt = 100.0f;
    v.burner_inc = 0.0f;
    for (float& s : v.SFC) s = 1e-4f;
    flt[0].m_fuel[0] = 117.0f;
    flt[0].m_fuel[1] = flt[0].m_fuel[2] = 0.0f;
    struct Case { std::vector<int> kinds; int count; float hours; };
    const Case cases[] = {
        {{3, 3}, 2, 999.9f},              // electric only
        {{0}, 1, 117.0f / (0.01f * 3600 * 0.65f)},   // 5.0 h
        {{2}, 1, 5.0f}, {{8}, 1, 5.0f},    // turbines as pistons
        {{4}, 1, 117.0f / 36.0f / 0.2625f},  // 12.38 h
        {{6}, 1, 117.0f / 36.0f}, {{7}, 1, 117.0f / 36.0f},
        {{0, 0}, 2, 2.5f},                 // two engines add
        {{0, 3}, 2, 5.0f},                 // the electric one adds nothing
        {{9}, 1, 999.9f},                  // a kind we do not know burns nothing
        {{0}, 0, 999.9f},                  // a glider
    };
    for (const Case& c : cases) {
        for (int e = 0; e < 8; e++) v.engn_type[e] = e < (int)c.kinds.size() ? c.kinds[e] : 3;
        v.num_engines = c.count;
        EXPECT_NEAR(util_hours_fuel(), c.hours, 0.01f) << c.kinds[0] << " x" << c.count;
    }
    // A count from a bad file is held to the eight engines there are.
    for (int& t : v.engn_type) t = 0;
    v.num_engines = 12;
    EXPECT_NEAR(util_hours_fuel(), 117.0f / (8 * 0.01f * 3600 * 0.65f), 0.001f);
    v.num_engines = -3;
    EXPECT_EQ(util_hours_fuel(), 999.9f);
}

// ---- tumble ----

TEST(WeightTumble, EachFrameATenthOfTheWayHeldToThirtyDegreesASecond)
{
    struct Case { float psi, targ_psi, phi, targ_phi, prd, psi_after, phi_after; };
    const Case cases[] = {
        {90, 270, 0, 0, 1.0f, 108, 0},            // a tenth of 180
        {90, 270, 0, 0, 0.02f, 90.6f, 0},         // held to 30 deg/s
        {0, 0, 0, -90, 0.1f, 0, -3},              // and on roll
        {350, 170, 170, 180, 1.0f, 332, 171},     // heading goes back the way the target moved
        {100, 100.5f, 0, 0, 0.02f, 100.05f, 0},
    };
    for (const Case& c : cases) {
        wgt_prv_struct t{0, c.psi, c.phi, c.targ_psi, c.targ_phi, 1e9f};
        WGT_tumble(&t, 0.0f, c.prd);
        EXPECT_NEAR(t.psi, c.psi_after, 1e-3f) << c.psi << " to " << c.targ_psi;
        EXPECT_NEAR(t.phi, c.phi_after, 1e-3f) << c.phi << " to " << c.targ_phi;
    }
}

TEST(WeightTumble, ANewTargetOnlyOneSecondAfterArrival)
{
    wgt_prv_struct t{0, 90.0f, 0.0f, 91.0f, 0.0f, 0.0f};
    const float prd = 0.02f;
    float now = 0.0f, last_on_way = -1.0f;
    int frames = 0;
    while (t.targ_psi == 91.0f && t.targ_phi == 0.0f && frames < 2000) {
        if (fabsf(t.psi - t.targ_psi) >= 0.01f) last_on_way = now;
        WGT_tumble(&t, now, prd);
        now += prd;
        frames++;
    }
    ASSERT_LT(frames, 2000) << "a new target came";
    EXPECT_GT(last_on_way, 0.5f) << "it took the tenths of the way to arrive";
    const float waited = now - prd - last_on_way;
    EXPECT_GT(waited, 1.0f);
    EXPECT_LT(waited, 1.0f + 2.5f * prd);
}

// One LCG step of the C standard's sample, for the flight's generator's expected value.
int lcg_value(uint32_t& s)
{
    s = s * 1103515245u + 12345u;
    return (int)((s >> 16) & 0x7FFF);
}

TEST(WeightTumble, TargetsHalfHeadingHalfRollFromTheDrawingsGeneratorOnly)
{
    RAND_fill_table(0);   // the flight's generator at a known state
    wgt_prv_struct t{0, 90.0f, 0.0f, 90.0f, 0.0f, 0.0f};
    const float prd = 0.05f;
    float now = 0.0f;
    int targets = 0, heading = 0, roll = 0, frames = 0;
    while (targets < 200 && frames < 400000) {
        const float tp = t.targ_psi, tr = t.targ_phi, p = t.psi, r = t.phi;
        WGT_tumble(&t, now, prd);
        now += prd;
        frames++;
        ASSERT_LE(fabsf(fmodf(t.psi - p + 540.0f, 360.0f) - 180.0f), 30.0f * prd + 1e-3f);
        ASSERT_LE(fabsf(t.phi - r), 30.0f * prd + 1e-3f);
        ASSERT_GE(t.phi, -180.0f);
        ASSERT_LE(t.phi, 180.0f);
        ASSERT_GE(t.psi, 0.0f);
        ASSERT_LE(t.psi, 360.0f);
        if (tp == t.targ_psi && tr == t.targ_phi) continue;
        targets++;
        if (tp != t.targ_psi) {
            heading++;
            EXPECT_NEAR(fabsf(fmodf(t.targ_psi - tp + 720.0f, 360.0f)), 180.0f, 1e-3f);
            EXPECT_EQ(tr, t.targ_phi) << "one of the two moves";
        } else {
            roll++;
            const float d = fmodf(t.targ_phi - tr + 720.0f, 360.0f);
            EXPECT_TRUE(fabsf(d - 90.0f) < 1e-3f || fabsf(d - 270.0f) < 1e-3f) << d;
        }
    }
    ASSERT_EQ(targets, 200);
    EXPECT_GT(heading, 70);
    EXPECT_GT(roll, 70);
    // The flight's generator is where the table fill left it.
    uint32_t s = 1;
    for (int i = 0; i < 10000; i++) lcg_value(s);
    EXPECT_EQ(RAND_next(), lcg_value(s));
}

// ---- the screen ----

// The text drawn in the band of a slider at y, right of its middle: its value.
std::string value_at(const std::vector<glyph_struct>& g, float y)
{
    std::vector<glyph_struct> row;
    for (const glyph_struct& q : g)
        if (q.y > y + 4 && q.y < y + 18 && q.x > 480 && q.x < 862) row.push_back(q);   // GLY_of lifts y by 2
    std::stable_sort(row.begin(), row.end(), [](const glyph_struct& a, const glyph_struct& b) { return a.x < b.x; });
    std::string s;
    for (const glyph_struct& q : row) s += q.c;
    return s;
}

bool record_glyphs, grab_picture;
std::vector<std::string> frame_calls;
std::vector<unsigned char> picture;
int rebuilds, alerts;

void frame_of_screen()
{
    if (mnw.top_win != 6) return;
    OGL_plot_background();
    BTN_rec_start();   // this frame's widgets only
    if (record_glyphs) GLR_start();
    manage_wgt();
    if (record_glyphs) frame_calls = GLR_stop();
    if (grab_picture) {
        picture.assign((size_t)mnw.x_res_now * mnw.y_res_now * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
}

void count_rebuild() { rebuilds++; }
void count_alert(const char* const*, int, const char*, int) { alerts++; }

std::vector<std::function<void()>> dialog_steps;
size_t dialog_at;
void dialog_step()
{
    if (dialog_at < dialog_steps.size()) {
        dialog_steps[dialog_at++]();
        return;
    }
    TIN_down(mnw.win_x + 45, mnw.win_y + 28);   // Cancel
    TIN_up(mnw.win_x + 45, mnw.win_y + 28);
}

// The cases share one start of the shell in a whole run: each takes away the files it
// added, so the next finds the folder as the start did.
class WeightScreen : public ::testing::Test {
protected:
    AppFolder& folder = SIM_shared_shell_start([](AppFolder& f) {
        f.share("Airfoils");
        f.share("Weapons");
        f.share("Aircraft/Military/Larkspur 160 Patrol");
    });
    void SetUp() override
    {
        set.wgtW_tab = 0;
        wgt = {0, 90.0f, 0.0f, 90.0f, 0.0f, 0.0f};
        trainer();
        MACIBM_startwind(6, "test");
        test_update_hook = frame_of_screen;
        TIN_settle();
        BTN_rec_start();
        record_glyphs = grab_picture = false;
        rebuilds = alerts = 0;
        WGT_set_rebuild_hook(count_rebuild);
        ALERT_set_hook(count_alert);
        OPENSAVE_set_frame_hook(dialog_step);
        dialog_steps.clear();
        dialog_at = 0;
        alarm(120);
        TIN_frames(1);
    }
    void TearDown() override
    {
        for (const char* added : {"app/Weapons/empty.wpn", "app/Output/stray.wpn"}) std::filesystem::remove(folder.root + "/" + added);
        OPENSAVE_set_frame_hook(nullptr);
        ALERT_set_hook(nullptr);
        WGT_set_rebuild_hook(nullptr);
        test_update_hook = nullptr;
        BTN_rec_stop();
        alarm(0);
    }

    // A trainer's load in working units: 2 kg a pixel on the mass scale of 1,500 kg.
    static void trainer()
    {
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.m_empty = 600.0f;
        v.m_max = 1000.0f;
        v.m_fuel_tot = 1000.0f;
        v.num_tanks = 3;
        v.tank_rat[0] = 0.5f;
        v.tank_rat[1] = v.tank_rat[2] = 0.25f;
        v.cgZ_fwd = -0.2f;
        v.cgZ_aft = 0.3f;
        v.average_MAC = 1.5f;
        v.m_jettison = 0.0f;
        v.jato_thrust = v.jato_sfc = v.jato_dur = 0.0f;
        v.num_engines = 1;
        v.engn_type[0] = 0;
        v.power_max = 100.0f;
        v.SFC[0] = 1e-4f;
        for (auto& n : v.wpn_name) n[0] = 0;
        f.m_fixed = 80.0f;
        f.m_fuel[0] = 100.0f;
        f.m_fuel[1] = f.m_fuel[2] = 50.0f;
        f.m_jettison = 0.0f;
        f.cgz_ref_to_default = 0.0f;
    }
    // A press at x of the line at y (window units), held for two frames, then let go.
    static void drag_to(float x, float y)
    {
        TIN_down(mnw.win_x + x, mnw.win_y + y);
        TIN_frames(2);
        TIN_up(mnw.win_x + x, mnw.win_y + y);
        TIN_frames(1);
    }
    // window units of the open screen
    static void click(float x, float y) { TIN_click_at(mnw.win_x + x, mnw.win_y + y); }
    static float x_of_kg(float kg) { return 110.0f + 750.0f * kg / 1500.0f; }
    static btn_rec_struct line(int label)
    {
        btn_rec_struct r{};
        EXPECT_TRUE(BTN_rec_find(mnw.text[label], &r)) << "line " << label;
        return r;
    }
    // the window-relative y of a slider's line, from its recorded box
    static float y_of(const btn_rec_struct& r) { return TIN_cy(r) - mnw.win_y; }
};

TEST_F(WeightScreen, TotalFuelSpreadsOverTheTanksAndATankMovesAlone)
{
    Unseen unseen;   // records only
    const float fuel_y = y_of(line(11));
    EXPECT_EQ(fuel_y, 410.0f);
    drag_to(x_of_kg(900), fuel_y);
    EXPECT_NEAR(flt[0].m_fuel[0], 450.0f, 0.5f);
    EXPECT_NEAR(flt[0].m_fuel[1], 225.0f, 0.5f);
    EXPECT_NEAR(flt[0].m_fuel[2], 225.0f, 0.5f);

    // The three tank lines share a label; the last one drawn is the third, 50 apart.
    const float tank3_y = y_of(line(342));
    EXPECT_EQ(tank3_y, 260.0f);
    drag_to(x_of_kg(150), tank3_y + 50);   // the second tank
    EXPECT_NEAR(flt[0].m_fuel[0], 450.0f, 0.5f);
    EXPECT_NEAR(flt[0].m_fuel[1], 150.0f, 0.5f);
    EXPECT_NEAR(flt[0].m_fuel[2], 225.0f, 0.5f);

    // Above its share of the capacity (250 kg) the tank is back at the share in the frame it was dragged.
    TIN_down(mnw.win_x + x_of_kg(600), mnw.win_y + tank3_y);
    MACIBM_event_proc();
    MACIBM_event_proc();
    EXPECT_EQ(flt[0].m_fuel[2], 250.0f);
    TIN_up(mnw.win_x + x_of_kg(600), mnw.win_y + tank3_y);
    TIN_frames(1);
    EXPECT_EQ(flt[0].m_fuel[2], 250.0f);
    EXPECT_NEAR(flt[0].m_fuel[0], 450.0f, 0.5f);

    // Total fuel above the capacity is held to it, shared out.
    drag_to(x_of_kg(1400), fuel_y);
    EXPECT_NEAR(flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2], 1000.0f, 0.5f);
}

TEST_F(WeightScreen, TankCountAndSharesFromABadFileAreHeld)
{
    Unseen unseen;   // records only
    struct Case { int tanks; float rat1, rat2; int lines; };
    const Case cases[] = {
        {1, 0.0f, 0.0f, 1}, {0, 0.25f, 0.25f, 1}, {7, 0.25f, 0.25f, 3},
        {3, NAN, -1.0f, 3},
    };
    for (const Case& c : cases) {
        veh[0].num_tanks = c.tanks;
        veh[0].tank_rat[1] = c.rat1;
        veh[0].tank_rat[2] = c.rat2;
        flt[0].m_fuel[0] = 100.0f;
        flt[0].m_fuel[1] = flt[0].m_fuel[2] = 77.0f;
        TIN_frames(1);
        // the last tank line drawn tells how many there are
        EXPECT_EQ(y_of(line(342)), 360.0f - 50.0f * (float)(c.lines - 1)) << c.tanks;
        EXPECT_EQ(flt[0].m_fuel[0], 100.0f);
        EXPECT_EQ(flt[0].m_fuel[1], std::isfinite(c.rat1) && c.rat1 > 0 ? 77.0f : 0.0f) << c.tanks << " " << c.rat1;
        EXPECT_EQ(flt[0].m_fuel[2], c.rat2 > 0 ? 77.0f : 0.0f) << c.tanks << " " << c.rat2;
    }
    // Dragging the total of a one-tank aircraft fills only its tank.
    veh[0].num_tanks = 1;
    veh[0].tank_rat[0] = 1.0f;
    drag_to(x_of_kg(300), 410);
    EXPECT_NEAR(flt[0].m_fuel[0], 300.0f, 0.5f);
}

TEST_F(WeightScreen, ValuesShowTruncatedPoundsAndInchesAtTheRightEnds)
{
    Unseen unseen;   // records only
    flt[0].m_fixed = 100.0f;                  // 220.46 lb
    flt[0].m_fuel[0] = 0.9f;                  // 1.98 lb
    flt[0].cgz_ref_to_default = -0.1f;        // -3.937 in
    veh[0].m_empty = 453.0f;                  // 998.69 lb
    record_glyphs = true;
    TIN_frames(1);
    const std::vector<glyph_struct> g = GLY_of(frame_calls);
    EXPECT_EQ(value_at(g, 460), "220");
    EXPECT_EQ(value_at(g, 360), "1");
    EXPECT_EQ(value_at(g, 560), "-3");
    EXPECT_EQ(value_at(g, 510), "998");
    EXPECT_EQ(value_at(g, 60), "2204");       // the maximum, 1000 kg
    record_glyphs = false;

    // The balance runs a mean chord beyond each limit.
    drag_to(870, 560);
    EXPECT_FLOAT_EQ(flt[0].cgz_ref_to_default, 0.3f + 1.5f);
    drag_to(100, 560);
    EXPECT_FLOAT_EQ(flt[0].cgz_ref_to_default, -0.2f - 1.5f);
}

// The hue of a slider's bar near its left end, from the last picture: 'r' red, 'y'
// yellow, 'g' green, '-' none of them.
char bar_hue(float y)
{
    const int x = (int)(mnw.win_x + 120), py = (int)(mnw.win_y + y + 5);
    const unsigned char* p = &picture[((size_t)py * mnw.x_res_now + x) * 3];
    const int r = p[0], g = p[1], b = p[2];
    if (r > 2 * g && r > 2 * b) return 'r';
    if (g > 2 * r && g > 2 * b) return 'g';
    if (r > 2 * b && g > 2 * b) return 'y';
    return '-';
}

TEST_F(WeightScreen, BarColoursOfBalanceAndTotal)
{
    // Every mass line holds a bar: fuel, payload and a total under the maximum.
    flt[0].m_jettison = 0.0f;
    struct Case { float cg_m, fixed_kg; char balance, total; };
    const Case cases[] = {
        {0.0f, 80.0f, 'g', 'g'},     // on the default
        {-0.1f, 80.0f, 'g', 'g'},    // forward of it, inside the limits
        {0.1f, 80.0f, 'y', 'g'},     // aft of it
        {0.5f, 80.0f, 'r', 'g'},     // beyond the aft limit
        {-0.5f, 80.0f, 'r', 'g'},    // beyond the forward limit
        {0.0f, 300.0f, 'g', 'r'},    // 1,100 kg against 1,000
    };
    grab_picture = true;
    for (const Case& c : cases) {
        flt[0].cgz_ref_to_default = c.cg_m;
        flt[0].m_fixed = c.fixed_kg;
        TIN_frames(1);
        EXPECT_EQ(bar_hue(560), c.balance) << c.cg_m << " " << c.fixed_kg;
        for (float y : {510.0f, 460.0f, 410.0f, 360.0f, 310.0f, 260.0f})
            EXPECT_EQ(bar_hue(y), 'g') << "line " << y << " at " << c.cg_m << " " << c.fixed_kg;
        EXPECT_EQ(bar_hue(110), c.total) << c.fixed_kg;
        EXPECT_EQ(bar_hue(60), c.total) << c.fixed_kg;
    }
    // Limits crossed in the file are taken in order: 0.1 m lies inside them.
    veh[0].cgZ_fwd = 0.3f;
    veh[0].cgZ_aft = -0.2f;
    flt[0].cgz_ref_to_default = 0.1f;
    flt[0].m_fixed = 80.0f;
    TIN_frames(1);
    EXPECT_EQ(bar_hue(560), 'y');
}

TEST_F(WeightScreen, TheTotalCountsAttachedStoresAndLeavesAFreeFlyerOut)
{
    Unseen unseen;   // records only
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    struct Store { const char* name; int type, free_flyer, action_mode; float pylon, mass; };
    const Store stores[] = {
        {"drop_tank.wpn", 23, 1, 0, 5.0f, 120.0f},    // a drop tank, hanging
        {"bomb_500.wpn", 22, 1, 0, 3.0f, 227.0f},     // a bomb, hanging
        {"bomb_500.wpn", 22, 1, 1, 3.0f, 227.0f},     // a bomb on its way down
        {"", 22, 0, 0, 9.0f, 99.0f},                  // no file: not fitted
        {"gun_pod.wpn", 0, 0, 0, 4.0f, 50.0f},        // removed
    };
    for (int i = 0; i < 5; i++) {
        snprintf(v.wpn_name[i], sizeof v.wpn_name[i], "%s", stores[i].name);
        v.wpn[i].type = stores[i].type;
        v.wpn[i].free_flyer = stores[i].free_flyer;
        v.wpn[i].action_mode = stores[i].action_mode;
        v.wpn[i].added_mass = stores[i].pylon;
        v.wpn[i].total_weapon_mass_now = stores[i].mass;
    }
    v.m_jettison = 200.0f;
    f.m_jettison = 40.0f;
    TIN_frames(1);
    EXPECT_FLOAT_EQ(f.m_total, 600.0f + 80.0f + 200.0f + 40.0f + 125.0f + 230.0f);
    // the jettison line shows once the aircraft can carry a load
    EXPECT_EQ(y_of(line(344)), 160.0f);
    // and the stores tab keeps the total as it changes
    set.wgtW_tab = 1;
    v.wpn[0].type = 0;
    TIN_frames(1);
    EXPECT_FLOAT_EQ(f.m_total, 600.0f + 80.0f + 200.0f + 40.0f + 230.0f);
}

TEST_F(WeightScreen, JatoLineTurnsFuelIntoBurnTime)
{
    Unseen unseen;   // records only
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // Without JATO the line is hidden and half the duration is left.
    v.jato_dur = 10.0f;
    f.jato_left = 3.0f;
    TIN_frames(1);
    btn_rec_struct r{};
    EXPECT_FALSE(BTN_rec_find(mnw.text[343], &r));
    EXPECT_EQ(f.jato_left, 5.0f);

    // With it: 300 kg of fuel for its 10 s.
    v.jato_thrust = 20000.0f * con.g;
    v.jato_sfc = 5.4f;
    const float full = 10.0f * 20000.0f * 5.4f / 3600.0f;   // 300 kg
    f.jato_left = 10.0f;
    TIN_frames(1);
    EXPECT_EQ(y_of(line(343)), 210.0f);
    drag_to(x_of_kg(full / 2), 210);
    EXPECT_NEAR(f.jato_left, 5.0f, 0.05f) << "half the fuel, half the burn";
    EXPECT_NEAR(f.m_total, 600 + 80 + 200 + full / 2, 1.0f);
    drag_to(x_of_kg(full * 3), 210);
    EXPECT_FLOAT_EQ(f.jato_left, 10.0f) << "no more than a full load";

    struct Bad { float dur, g; float left; };
    const Bad bad[] = {{0.0f, con.g, 0.0f}, {-4.0f, con.g, 0.0f}, {NAN, con.g, 0.0f}, {10.0f, 0.0f, 5.0f}};
    const float g = con.g;
    for (const Bad& b : bad) {
        v.jato_dur = b.dur;
        con.g = b.g;
        f.jato_left = 7.0f;
        TIN_frames(1);
        EXPECT_EQ(f.jato_left, b.left) << b.dur << " " << b.g;
        EXPECT_TRUE(std::isfinite(f.m_total));
        EXPECT_FALSE(BTN_rec_find(mnw.text[343], &r)) << "no fuel to show";
    }
    con.g = g;
}

TEST_F(WeightScreen, SlingLengthInFeetStoredInMetres)
{
    Unseen unseen;   // records only
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.jett_is_slung = 1;
    v.m_jettison = 300.0f;
    f.jett_len = 30.0f;
    TIN_frames(3);
    EXPECT_EQ(f.jett_len, 30.0f) << "an untouched length keeps its bits";
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[189], &r));
    struct Case { float ft, after_ft; };
    for (const Case& c : {Case{4.0f, 5.0f}, Case{501.0f, 500.0f}, Case{NAN, 5.0f}, Case{120.0f, 120.0f}}) {
        f.jett_len = c.ft * con.fttomtrs;
        TIN_frames(1);
        EXPECT_NEAR(f.jett_len, c.after_ft * con.fttomtrs, 1e-4f) << c.ft;
    }
    v.jett_is_slung = 0;
    TIN_frames(1);
    EXPECT_FALSE(BTN_rec_find(mnw.text[189], &r));
}

TEST_F(WeightScreen, AZeroMaximumAndMeanChordStillDrawInRange)
{
    veh_struct& v = veh[0];
    v.m_max = 0.0f;
    v.average_MAC = 0.0f;
    v.num_engines = 12;
    flt[0].cgz_ref_to_default = NAN;
    grab_picture = true;
    TIN_frames(2);
    EXPECT_TRUE(std::isfinite(flt[0].m_total));
    EXPECT_EQ(bar_hue(110), 'r') << "600 kg over a maximum of 0";
    // a drag on the payload moves it within the 1 kg scale
    drag_to(500, 460);
    EXPECT_GE(flt[0].m_fixed, 0.0f);
    EXPECT_LE(flt[0].m_fixed, 1.0f);
    // without a mean chord the balance ends at the limits
    drag_to(870, 560);
    EXPECT_FLOAT_EQ(flt[0].cgz_ref_to_default, 0.3f);
}

// ---- stores tab on the Patrol ----

class PatrolStores : public WeightScreen {
protected:
    void SetUp() override
    {
        WeightScreen::SetUp();
        const std::string patrol = std::string(app_path) + "Aircraft:Military:Larkspur 160 Patrol:Larkspur 160 Patrol.acf";
        C_to_C(patrol.c_str(), veh[0].path);
        load_plane(0);
        set.wgtW_tab = 1;
        wgt.en_disp = -1;
        TIN_frames(1);
    }
    // the remove or load button of station i
    static void station_button(int i) { click((i % 2 ? 451.0f : 0.0f) + 72.0f, -25.0f * (float)(i / 2) + 303.0f); }
};

TEST_F(PatrolStores, SixStationsInTwoColumnsRemoveAndLoadTheirStores)
{
    Unseen unseen;   // records only
    veh_struct& v = veh[0];
    const int types[6] = {3, 4, 22, 22, 23, 23};
    for (int i = 0; i < 6; i++) ASSERT_EQ(v.wpn[i].type, types[i]) << i;
    for (int i = 0; i < 6; i++) {
        const float before = flt[0].m_total, m = v.wpn[i].added_mass + v.wpn[i].total_weapon_mass_now;
        station_button(i);
        EXPECT_EQ(v.wpn[i].type, 0) << "station " << i << " removed";
        EXPECT_NEAR(flt[0].m_total, before - m, 0.01f) << i;
        for (int k = i + 1; k < 6; k++) EXPECT_EQ(v.wpn[k].type, types[k]) << "not station " << k;
    }
    EXPECT_EQ(rebuilds, 0);
    for (int i = 5; i >= 0; i--) {
        station_button(i);
        EXPECT_EQ(v.wpn[i].type, types[i]) << "station " << i << " loaded again";
        EXPECT_EQ(wgt.en_disp, i);
    }
    EXPECT_EQ(rebuilds, 6) << "once per click";
    EXPECT_EQ(alerts, 0);
}

TEST_F(PatrolStores, ReReadReadsEveryFittedStationAndRebuildsOnce)
{
    Unseen unseen;   // records only
    veh_struct& v = veh[0];
    for (int i = 0; i < 6; i++) v.wpn[i].type = 0;
    folder.write("app/Weapons/empty.wpn", "");
    snprintf(v.wpn_name[5], sizeof v.wpn_name[5], "empty.wpn");
    btn_rec_struct r{};
    ASSERT_TRUE(BTN_rec_find(mnw.text[614], &r));
    click(TIN_cx(r) - mnw.win_x, TIN_cy(r) - mnw.win_y);
    const int types[5] = {3, 4, 22, 22, 23};
    for (int i = 0; i < 5; i++) EXPECT_EQ(v.wpn[i].type, types[i]) << i;
    EXPECT_EQ(v.wpn[5].type, 0) << "a file of zero bytes leaves its station empty";
    EXPECT_EQ(v.wpn[6].type, 0) << "a station without a file stays empty";
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(mnw.top_win, 6);
}

TEST_F(PatrolStores, APickReadsTheNamedFileFromTheWeaponFolderOnly)
{
    Unseen unseen;   // records only
    veh_struct& v = veh[0];
    // The dialog starts in "Weapons": its middle entry of eight is "guided_bomb.wpn".
    snprintf(wrk_path, sizeof wrk_path, "%sWeapons:", app_path);
    dialog_steps = {[] { TIN_key(SDLK_RETURN); }};
    click(159 - 17, 299 - 25 + 3);   // station 2's chooser
    EXPECT_STREQ(v.wpn_name[2], "guided_bomb.wpn");
    EXPECT_NE(v.wpn[2].type, 0);
    EXPECT_NE(v.wpn[2].type, 22) << "no longer the plain bomb";
    EXPECT_EQ(wgt.en_disp, 2);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(alerts, 0);

    // A file picked in another folder is looked for under its name in the weapon folders: not there.
    folder.write("app/Output/stray.wpn", folder.read("app/Weapons/bomb_500.wpn"));
    snprintf(wrk_path, sizeof wrk_path, "%sOutput:", app_path);
    dialog_at = 0;
    click(159 - 17, 299 - 25 + 3);
    EXPECT_STREQ(v.wpn_name[2], "stray.wpn");
    EXPECT_EQ(v.wpn[2].type, 0);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(rebuilds, 2);

    // Cancelled: nothing read.
    dialog_steps.clear();
    dialog_at = 0;
    v.wpn[3].type = 0;
    click(451 + 159 - 17, 299 - 25 + 3);
    EXPECT_EQ(v.wpn[3].type, 0);
    EXPECT_EQ(rebuilds, 2);
}

// What the preview leaves on: the enables the 2-D drawing after it relies on.
struct gl_enables_struct { bool lighting, depth, fog, blend, cull; };
gl_enables_struct enables()
{
    return {(bool)glIsEnabled(GL_LIGHTING), (bool)glIsEnabled(GL_DEPTH_TEST), (bool)glIsEnabled(GL_FOG),
            (bool)glIsEnabled(GL_BLEND), (bool)glIsEnabled(GL_CULL_FACE)};
}

TEST_F(PatrolStores, PreviewDrawsTheStoreLitInItsPanelAndLeavesTheFlightAlone)
{
    veh_struct& v = veh[0];
    wpn_struct& bomb = v.wpn[2];
    bomb.x = 12.0f;
    bomb.z = -40.0f;
    bomb.psi = 33.0f;
    wgt.en_disp = 2;
    wgt.psi = 90.0f;
    wgt.targ_psi = 90.0f;
    wgt.phi = wgt.targ_phi = 20.0f;
    wgt.next_time = 1e9f;   // hold it side on for the picture
    grab_picture = true;
    TIN_frames(1);
    EXPECT_EQ(bomb.x, 12.0f);
    EXPECT_EQ(bomb.z, -40.0f);
    EXPECT_EQ(bomb.psi, 33.0f) << "the store's own placement comes back";
    const gl_enables_struct e = enables();
    EXPECT_FALSE(e.lighting);
    EXPECT_FALSE(e.depth);
    EXPECT_FALSE(e.fog);
    EXPECT_TRUE(e.blend);
    PICT_save("weight_stores_bomb", mnw.x_res_now, mnw.y_res_now, picture);

    // The store lies whole in the middle of the panel: its pixels differ from the panel's
    // own at the start of their row (the panel shades from top to bottom).
    const int x0 = (int)mnw.win_x + 10, x1 = (int)(mnw.win_x + mnw.win_dx - 10);
    const int y0 = (int)mnw.win_y + 366, y1 = (int)(mnw.win_y + mnw.win_dy - 62);
    int lit = 0, minx = 99999, maxx = -1, miny = 99999, maxy = -1;
    for (int y = y0 + 8; y < y1 - 20; y++) {
        const unsigned char* ref = &picture[((size_t)y * mnw.x_res_now + x0 + 8) * 3];
        for (int x = x0 + 8; x < x1 - 8; x++) {
            const unsigned char* p = &picture[((size_t)y * mnw.x_res_now + x) * 3];
            if (abs(p[0] - ref[0]) + abs(p[1] - ref[1]) + abs(p[2] - ref[2]) < 40) continue;
            lit++;
            minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    }
    EXPECT_GT(lit, 1500) << "a bomb of 2 m seen side on from 5 m";
    EXPECT_GT(minx, x0 + 100);
    EXPECT_LT(maxx, x1 - 100);
    EXPECT_GT(miny, y0 + 20);
    EXPECT_LT(maxy, y1 - 30);
    EXPECT_NEAR((minx + maxx) / 2.0, (x0 + x1) / 2.0, 30.0) << "centred";
    EXPECT_NEAR((miny + maxy) / 2.0, (y0 + y1) / 2.0, 20.0);

    // Turning the store draws nothing from the flight's generator.
    RAND_fill_table(0);
    wgt.next_time = 0.0f;
    const float targ_psi = wgt.targ_psi, targ_phi = wgt.targ_phi;
    for (int i = 0; i < 200; i++) {
        mnw.REAL_time += 0.1f;
        manage_wgt();
    }
    EXPECT_TRUE(wgt.targ_psi != targ_psi || wgt.targ_phi != targ_phi) << "it turned";
    uint32_t s = 1;
    for (int i = 0; i < 10000; i++) lcg_value(s);
    EXPECT_EQ(RAND_next(), lcg_value(s));

    // A slot from an earlier aircraft, or one without a file, shows nothing.
    for (int bad : {30, -5, 7}) {
        wgt.en_disp = bad;
        TIN_frames(1);
        EXPECT_FALSE(enables().lighting);
    }
}

TEST_F(PatrolStores, PictureOfTheWeightTabOverItsMaximum)
{
    set.wgtW_tab = 0;
    flt[0].m_fixed = veh[0].m_max;   // far over
    grab_picture = true;
    TIN_frames(2);
    EXPECT_GT(flt[0].m_total, veh[0].m_max);
    EXPECT_EQ(bar_hue(110), 'r');
    EXPECT_EQ(bar_hue(60), 'r');
    EXPECT_EQ(bar_hue(460), 'g');
    PICT_save("weight_tab_over_max", mnw.x_res_now, mnw.y_res_now, picture);
}

}   // namespace
