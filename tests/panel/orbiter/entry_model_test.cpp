// The entry model: the nominal profile, the page and range mapping, the guidance laws,
// and the once-a-frame step with its trail and predictor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panel/gauges/panel_pass.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One airport at 700 m, the GPS on it, the orbiter 30 km up at 1 km/s; the model as at start.
class EntryModel : public testing::Test {
protected:
    void SetUp() override
    {
        CON_set_defaults();
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].h = 700.0f;
        vec_nav.clear();
        vec_fix.clear();
        nav.gps_type = 1;
        nav.gps_use_index = 0;
        nav.gps_crnt_course_true = 45.0f;
        flt[0].dob_y = 30700.0;
        flt[0].V_msc = 1000.0f;
        mnw.totl_time = 100.0f;
        orb_mem = orb_entry_memory{999, 0.0f, {}, {}, 0, 0.0f, 0.0f, 0};
        orb_view = orb_entry_view{};
        dis_nm = 0.0f;
        pan_acting = 1;
        pan_dt = 0.05f;
    }
    // One acting pass.
    void frame()
    {
        pan_frame++;
        ORB_entry_step();
    }
    // The orbiter flying at a speed given in ft/s.
    static void fly_fps(float fps) { flt[0].V_msc = fps / con.mtrstoft; }
};

TEST_F(EntryModel, ProfileEnergyRowsGiveTheAxisLabels)
{
    // kft as the energy pages letter them, cut towards zero
    EXPECT_EQ((int)(nomin_enr[3] / 1000.0f), 1868);
    EXPECT_EQ((int)(nomin_enr[4] / 1000.0f), 684);
    EXPECT_EQ((int)(nomin_enr[5] / 1000.0f), 180);
}

TEST_F(EntryModel, PageAndRangeMapping)
{
    struct row { float dis; int page; float x; };
    const row rows[] = {
        {1100.0f, 0, -47.0f}, {std::nextafter(1100.0f, 0.0f), 1, 91.0f},
        {591.0f, 1, -47.0f},  {std::nextafter(591.0f, 0.0f), 2, 91.0f},
        {378.0f, 2, -47.0f},  {std::nextafter(378.0f, 0.0f), 3, 91.0f},
        {166.0f, 3, -47.0f},  {std::nextafter(166.0f, 0.0f), 4, 91.0f},
        {60.0f, 4, -47.0f},   {std::nextafter(60.0f, 0.0f), 5, 91.0f},
        {16.0f, 5, -47.0f},   {std::nextafter(16.0f, 0.0f), 6, 91.0f},
        {4.0f, 6, -47.0f},    {3.0f, 6, -47.0f}, {0.0f, 6, -47.0f},
        {7000.0f, 0, 121.6f}, {6000.0f, 0, 106.6f}, {5053.0f, 0, 91.0f},
        {kNaN, 0, -47.0f},
    };
    for (const row& r : rows) {
        EFIS_mode = ORB_page(r.dis);
        EXPECT_EQ(EFIS_mode, r.page) << r.dis;
        EXPECT_NEAR(TAEM_disX(r.dis), r.x, 0.05f) << r.dis;
    }
    // the page groups bend the range by their exponents: a quarter of the way out
    const float bent[7] = {0.5f, 0.5f, 0.5f, 0.67f, 0.67f, 0.75f, 0.75f};
    for (int m = 0; m < 7; m++) {
        EFIS_mode = m;
        const float quarter = nomin_dis[m + 1] + 0.25f * (nomin_dis[m] - nomin_dis[m + 1]);
        EXPECT_NEAR(TAEM_disX(quarter), std::pow(0.25f, bent[m]) * 138.0f - 47.0f, 0.01f) << m;
    }
    EFIS_mode = 7;
    EXPECT_EQ(TAEM_disX(100.0f), 0.0f);
}

TEST_F(EntryModel, VerticalMappingSpansThePlot)
{
    for (int m = 0; m < 7; m++) {
        const float* t = m <= 2 ? nomin_vel : (m <= 4 ? nomin_enr : nomin_alt);
        EXPECT_FLOAT_EQ(ORB_map_y(t[m + 1], m), -78.0f) << m;
        EXPECT_FLOAT_EQ(ORB_map_y(t[m], m), 78.0f) << m;
    }
}

TEST_F(EntryModel, OnTheNominalTheEnergyRatioIsOne)
{
    // the orbiter at the near end of each page, on the profile's point there
    for (int m = 0; m < 5; m++) {
        dis_nm = nomin_dis[m + 1];
        fly_fps(nomin_vel[m + 1]);
        flt[0].dob_y = 700.0 + nomin_alt[m + 1] / con.mtrstoft;
        frame();
        ASSERT_TRUE(orb_view.valid);
        ASSERT_EQ(EFIS_mode, m);
        // the energy pages divide the vehicle's by 64.34, the profile's by 64.23
        EXPECT_NEAR(orb_view.energy_rat, m <= 2 ? 1.0f : 0.998f, m <= 2 ? 1e-4f : 2e-3f) << m;
        EXPECT_NEAR(orb_view.roll_amp, m <= 2 ? 30.0f : 28.0f, m <= 2 ? 0.2f : 2.0f) << m;
    }
}

TEST_F(EntryModel, CommandedRollAndItsLatch)
{
    struct amp { float rat, deg; };
    for (const amp& a : {amp{0.9f, 0}, amp{0.97f, 0}, amp{1.0f, 30}, amp{1.05f, 80}, amp{1.3f, 80}})
        EXPECT_NEAR(ORB_roll_amp(a.rat), a.deg, 1e-3f) << a.rat;
    struct latch { int dir; float course; int then; };
    const latch rows[] = {{0, 92.5f, 2}, {0, 91.0f, 0}, {0, 87.0f, 0}, {2, 89.0f, 2}, {2, 91.0f, 2}, {2, 87.5f, 0}, {2, 200.0f, 2}};
    for (const latch& l : rows) EXPECT_EQ(ORB_roll_latch(l.dir, l.course), l.then) << l.dir << " " << l.course;

    // through the step: left of the course until it passes 92, the bank difference held to 60
    dis_nm = 300.0f;
    fly_fps(20000.0f);
    flt[0].phi = 0.0f;
    frame();
    EXPECT_LE(orb_view.roll_ang, 0.0f);
    nav.gps_crnt_course_true = 95.0f;
    flt[0].phi = -70.0f;
    frame();
    EXPECT_GE(orb_view.roll_ang, 0.0f);
    EXPECT_EQ(orb_mem.roll_dir, 2);
    EXPECT_EQ(orb_view.del_roll, 60.0f);
}

TEST_F(EntryModel, DesiredAlphaAndDeceleration)
{
    struct law { float v, alpha; };
    for (const law& l : {law{14000, 40}, law{20000, 40}, law{10000, 34.3f}, law{1000, 8.2f}})
        EXPECT_NEAR(ORB_alpha_des(l.v), l.alpha, 0.05f) << l.v;
    struct band { float v, decel; };
    const band bands[] = {{1000, 20.5f}, {2500, 20.5f}, {6500, 26.75f}, {10500, 33}, {12000, 33}, {15000, 33},
                          {22000, 11}, {25000, 5.5f}, {26000, 5}, {30000, 5}};
    for (const band& b : bands) EXPECT_NEAR(ORB_decel_des(b.v), b.decel, 1e-3f) << b.v;
    // continuous at every band edge
    for (float edge : {2500.0f, 10500.0f, 15000.0f, 22000.0f, 25000.0f, 26000.0f})
        EXPECT_NEAR(ORB_decel_des(edge - 0.01f), ORB_decel_des(edge), 1e-3f) << edge;
}

TEST_F(EntryModel, EnergyDeviationScale)
{
    struct dev { float d, pix; };
    for (const dev& d : {dev{-4000, -40}, dev{-9000, -40}, dev{-1000, -10}, dev{0, 0}, dev{2000, 10}, dev{8000, 40}, dev{20000, 40}})
        EXPECT_FLOAT_EQ(ORB_energy_pix(d.d), d.pix) << d.d;
    // only the altitude pages set it
    dis_nm = 30.0f;
    flt[0].dob_y = 700.0 + 60000.0 / con.mtrstoft;
    fly_fps(1500.0f);
    frame();
    EXPECT_EQ(EFIS_mode, 5);
    EXPECT_NE(orb_view.enr_pix, 0.0f);
}

TEST_F(EntryModel, TrailResetsOnAPageChangeAndSamplesByItsInterval)
{
    fly_fps(18000.0f);
    dis_nm = 900.0f;   // page 1, 30 s
    frame();
    // reset fills every point and samples at once
    EXPECT_EQ(orb_mem.old_mode, 1);
    EXPECT_EQ(orb_mem.index, 1);
    for (int k = 0; k < 6; k++) EXPECT_EQ(orb_mem.path_x[k], orb_view.x_orbiter);
    const float first_x = orb_view.x_orbiter;
    dis_nm = 880.0f;
    mnw.totl_time = 129.0f;
    frame();
    EXPECT_EQ(orb_mem.index, 1);
    mnw.totl_time = 130.5f;
    frame();
    EXPECT_EQ(orb_mem.index, 2);
    EXPECT_EQ(orb_mem.path_x[1], orb_view.x_orbiter);
    EXPECT_NE(orb_mem.path_x[1], first_x);

    dis_nm = 300.0f;   // page 3, 15 s
    frame();
    EXPECT_EQ(orb_mem.old_mode, 3);
    for (int k = 0; k < 6; k++) EXPECT_EQ(orb_mem.path_x[k], orb_view.x_orbiter);
    const int at = orb_mem.index;
    mnw.totl_time = 145.0f;
    frame();
    EXPECT_EQ(orb_mem.index, at);
    mnw.totl_time = 146.0f;
    frame();
    EXPECT_EQ(orb_mem.index, (at + 1) % 6);

    // the altitude pages leave the trail and the predictor as they stand
    const orb_entry_memory kept = orb_mem;
    dis_nm = 10.0f;
    for (float t : {200.0f, 400.0f}) {
        mnw.totl_time = t;
        frame();
    }
    EXPECT_EQ(EFIS_mode, 6);
    EXPECT_EQ(orb_mem.old_mode, kept.old_mode);
    EXPECT_EQ(orb_mem.index, kept.index);
    EXPECT_EQ(orb_mem.x_predictor, kept.x_predictor);
    for (int k = 0; k < 6; k++) EXPECT_EQ(orb_mem.path_y[k], kept.path_y[k]);
}

TEST_F(EntryModel, PredictorStepResponse)
{
    // an offset step of 10 units at 0.05 s: half the trail interval times the step, then
    // decaying by 1 - dt / 2 a frame
    float x = ORB_predictor_step(0.0f, 10.0f, 0.0f, 30.0f, 0.05f);
    EXPECT_FLOAT_EQ(x, 150.0f);
    for (int n = 1; n <= 40; n++) {
        x = ORB_predictor_step(x, 10.0f, 10.0f, 30.0f, 0.05f);
        EXPECT_NEAR(x, 150.0f * std::pow(0.975f, (float)n), 1e-2f) << n;
    }
    EXPECT_FLOAT_EQ(ORB_predictor_step(0.0f, 10.0f, 0.0f, 15.0f, 0.05f), 75.0f);
    // a paused frame holds it; the frame period is held to the flight model's range
    EXPECT_EQ(ORB_predictor_step(42.0f, 10.0f, 0.0f, 30.0f, 0.0f), 42.0f);
    for (float dt : {0.001f, 0.08f, 1e-9f, 5.0f})
        EXPECT_TRUE(std::isfinite(ORB_predictor_step(1.0f, 10.0f, 0.0f, 30.0f, dt))) << dt;
}

TEST_F(EntryModel, StepsOncePerFrameHoweverManySlotsShowIt)
{
    dis_nm = 900.0f;
    fly_fps(18000.0f);
    frame();
    fly_fps(18500.0f);   // the offset moves: the filter has something to take
    frame();
    const orb_entry_memory once = orb_mem;
    // a second slot in the same pass, and a drawing pass, leave it
    ORB_entry_step();
    pan_acting = 0;
    fly_fps(19000.0f);
    ORB_entry_step();
    pan_acting = 1;
    EXPECT_EQ(orb_mem.x_predictor, once.x_predictor);
    EXPECT_EQ(orb_mem.o_energy_offset, once.o_energy_offset);
    EXPECT_NE(once.x_predictor, 0.0f);
}

TEST_F(EntryModel, DestinationByKind)
{
    vec_nav.assign(2, vec_nav_struct{});
    vec_nav[1].h = 300.0f;
    vec_fix.assign(1, vec_fix_struct{});
    struct dest { int type, index; bool valid; float elev; };
    const dest rows[] = {{1, 0, true, 700}, {2, 1, true, 300}, {3, 1, true, 300}, {11, 0, true, 0},
                         {1, 1, false, 0}, {1, -1, false, 0}, {2, 2, false, 0}, {11, 1, false, 0},
                         {13, 0, false, 0}, {7, 0, false, 0}};
    for (const dest& d : rows) {
        nav.gps_type = d.type;
        nav.gps_use_index = d.index;
        float e = -1.0f;
        EXPECT_EQ(ORB_destination_elev(&e), d.valid) << d.type << " " << d.index;
        if (d.valid) {
            EXPECT_EQ(e, d.elev) << d.type;
        }
    }
    // none selected: the step writes nothing
    nav.gps_type = 13;
    vel_fs = alt_ft = 123.0f;
    EFIS_mode = 4;
    frame();
    EXPECT_FALSE(orb_view.valid);
    EXPECT_EQ(vel_fs, 123.0f);
    EXPECT_EQ(alt_ft, 123.0f);
    EXPECT_EQ(EFIS_mode, 4);
    EXPECT_EQ(orb_mem.old_mode, 999);
}

TEST_F(EntryModel, BadInputKeepsEveryValueFinite)
{
    struct bad { float v_msc; double dob_y; float dis; float prd; };
    const bad rows[] = {{kNaN, 30700.0, 900.0f, 0.05f}, {1e9f, 30700.0, 300.0f, 0.001f},
                        {-1e9f, 1e12, 2.0f, 0.08f}, {1000.0f, 30700.0, kNaN, 0.05f},
                        {1000.0f, 30700.0, 1e30f, 0.05f}, {1000.0f, 30700.0, -5.0f, 0.05f}};
    for (const bad& b : rows) {
        flt[0].V_msc = b.v_msc;
        flt[0].dob_y = b.dob_y;
        flt[0].g_axil = b.v_msc;
        flt[0].phi = b.v_msc;
        flt[0].alpha = b.v_msc;
        dis_nm = b.dis;
        pan_dt = b.prd;
        mnw.totl_time += 40.0f;
        frame();
        ASSERT_TRUE(orb_view.valid);
        const float seen[] = {vel_fs, alt_ft, enr_ft, orb_view.x_orbiter, orb_view.y_orbiter, orb_view.energy_ref_pix,
                              orb_view.energy_ref, orb_view.energy_rat, orb_view.del_roll, orb_view.alpha_act,
                              orb_view.decel_act, orb_view.enr_pix, orb_mem.x_predictor, orb_mem.o_energy_offset};
        for (float s : seen) EXPECT_TRUE(std::isfinite(s)) << b.v_msc << " " << b.dis;
        for (int k = 0; k < 6; k++) EXPECT_TRUE(std::isfinite(orb_mem.path_x[k]) && std::isfinite(orb_mem.path_y[k]));
    }
}

}  // namespace
