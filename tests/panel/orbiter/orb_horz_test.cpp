// The orbiter's situation display through an acting and a drawing pass: the approach
// laid out from the runway, the range to go, course and heading bug it writes, the
// passage marks, the scale, the predictors and the load readout; destinations it must
// leave alone; the clip box where the slot stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

namespace {

constexpr int SLOT = 5;
constexpr float X0 = 400.0f, Y0 = 300.0f;

class Horz : public Panel {
protected:
    float NM = 0, R = 0, half = 1000.0f;
    double rx = 0, rz = 0;   // the runway's reference position, local frame

    void SetUp() override
    {
        Panel::SetUp();
        NM = con.nmtomtrs;
        R = 2.3f * NM;
        ins_index = SLOT;
        ins_type = 189;
        ins_size = 1.0f;
        mnw.win_x = X0;
        mnw.win_y = Y0;
        PAN_tex_size(PAN_layer_tex(1, SLOT), 32, 16, 32, 16);
        PAN_tex_size(PAN_layer_tex(4, SLOT), 318, 12, 512, 16);
        airport(7, 0.0f);
        vec_nav.assign(1, vec_nav_struct{});
        vec_fix.clear();
        flt[0] = flt_struct{};
        nav.gps_type = 1;
        nav.gps_use_index = 0;
        snprintf(nav.nav_id[4], sizeof nav.nav_id[4], "KEDW");
        env.mag_var = 12.0f;
        mnw.first_miss_cycle = 0;
        orb_horz_mem = orb_horz_memory{{}, {}, 0, 0, 0, 1, 0};
        dis_nm = 0;
        heading(180);
        at(0, -30 * NM);   // 30 nm north of the runway, heading south
    }
    void TearDown() override
    {
        readouts_on = false;
        mnw.win_x = mnw.win_y = 0.0f;
        Panel::TearDown();
    }
    // One airport of n runways at 700 m; runway 6 (or the last) has heading psi and the length 2000 m.
    void airport(int n, float psi)
    {
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].h = 700.0f;
        vec_apt[0].rwy.assign(n, vec_rwy_struct{});
        for (int k = 0; k < n; k++) {
            vec_rwy_struct& r = vec_apt[0].rwy[k];
            r.lat = 34.9f + 0.001f * (float)k;
            r.lon = -117.9f;
            r.psi_true = k == std::min(6, n - 1) ? psi : 90.0f;
            r.len = 2 * half;
        }
        const vec_rwy_struct& r = vec_apt[0].rwy[std::min(6, n - 1)];
        double y;
        xdob_xyz_with_latlonel(&rx, &y, &rz, r.lat, r.lon, 700.0);
    }
    // the vehicle at (x, z) m from the runway's reference position
    void at(double x, double z)
    {
        flt[0].dob_x = rx + x;
        flt[0].dob_z = rz + z;
    }
    static void heading(float deg)
    {
        flt[0].sin_psi = std::sin(deg * con.degtorad);
        flt[0].cos_psi = std::cos(deg * con.degtorad);
    }
    // an acting pass, then a drawing pass; its lettering lands in readouts, its GL calls are returned
    static std::vector<std::string> frame(std::vector<overlay_rec>* overlays = nullptr)
    {
        pan_acting = 1;
        pan_dt = mnw.prd_FM = 0.05f;
        pan_frame++;
        update_orb_horz();
        PAN_drawing_mode();
        o_tex[0] = -1;
        readouts.clear();
        readouts_on = true;
        GLR_start();
        update_orb_horz();
        const std::vector<std::string> calls = GLR_stop();
        readouts_on = false;
        pan_acting = 1;
        pan_mouse = 0;
        if (overlays) *overlays = INS_overlays(calls, SLOT);
        return calls;
    }
    static std::vector<std::string> texts()
    {
        std::vector<std::string> v;
        for (const readout_rec& r : readouts)
            if (r.fn == "TEXT_plot_string") v.push_back(r.text);
        return v;
    }
    static const readout_rec* text_at(float x, float y)
    {
        for (const readout_rec& r : readouts)
            if (r.fn == "TEXT_plot_string" && std::fabs(r.arg[0] - x) < 0.01 && std::fabs(r.arg[1] - y) < 0.01) return &r;
        return nullptr;
    }
};

TEST_F(Horz, ApproachPointsRangeAndCourse)
{
    frame();
    ASSERT_TRUE(orb_horz.approach);
    EXPECT_EQ(rwy_wrl, 6);
    const float td = 30 * NM + half;   // touchdown: half a runway south of the reference
    struct pt { int k; float x, z; };
    const pt pts[] = {{ORB_TOUCHDOWN, 0, td}, {ORB_FINALAPP, 0, td + 7 * NM}, {ORB_HACCNTR, -R, td + 7 * NM},
                      {ORB_HACFIX1, -2 * R, td + 7 * NM}, {ORB_HACFIX2, -R, td + 7 * NM + R}};
    for (const pt& p : pts) {
        EXPECT_NEAR(orb_horz.x3[p.k], p.x, 1.0f) << p.k;
        EXPECT_NEAR(orb_horz.z3[p.k], p.z, 1.0f) << p.k;
    }
    const float to_fix1 = std::hypot(2 * R, td + 7 * NM) / NM;
    EXPECT_NEAR(dis_nm, to_fix1 + 13.505f, 0.01f);
    const float course = std::atan2(-2 * R, -(td + 7 * NM)) * con.radtodeg + 12.0f + 360.0f;
    EXPECT_NEAR(nav.OBS_mag[4], course, 0.01f);
    EXPECT_EQ(nav.hdg_hold_mag, nav.OBS_mag[4]);
    // due west of the vehicle writes 270 plus the variation, wrapped
    at(-2 * R + 2 * NM, half + 7 * NM);   // fix 1 2 nm due west, beyond its capture
    frame();
    EXPECT_NEAR(nav.OBS_mag[4], 270.0f + 12.0f, 0.01f);
    // the runway taken: the third of three, the seventh of nine
    for (int n : {3, 9}) {
        airport(n, 0.0f);
        frame();
        EXPECT_EQ(rwy_wrl, std::min(6, n - 1)) << n;
    }
}

// An entry starts thousands of miles out: the range to go is the approach's whole length
// from there, not where a hold on the offsets stops it.
TEST_F(Horz, TheRangeToGoHoldsFromAnEntrysStart)
{
    const float td = half;
    for (float out : {600.0f, 2000.0f, 5340.0f}) {
        at(0, -out * NM);
        frame();
        const float to_fix1 = std::hypot(2 * R, out * NM + td + 7 * NM) / NM;
        EXPECT_NEAR(dis_nm, to_fix1 + 13.505f, 0.002f * out) << out << " nm out";
    }
}

TEST_F(Horz, PassingTheFinalPointMarksEveryPoint)
{
    frame();
    EXPECT_NE(text_at(orb_horz.x2[ORB_HACFIX1] - 2, orb_horz.y2[ORB_HACFIX1] - 12), nullptr);
    at(0.5 * NM, half + 7 * NM);   // half a mile beside the final-approach point
    frame();
    EXPECT_EQ(orb_horz_mem.has_HACfix1 + orb_horz_mem.has_HACfix2 + orb_horz_mem.has_finalapp, 3);
    for (int k : {ORB_HACFIX1, ORB_HACFIX2, ORB_FINALAPP}) {
        const readout_rec* mark = text_at(orb_horz.x2[k] - 2, orb_horz.y2[k] - 3);
        const readout_rec* num = text_at(orb_horz.x2[k] - 2, orb_horz.y2[k] - 12);
        ASSERT_TRUE(mark && num) << k;
        EXPECT_EQ(mark->text, "x");
        EXPECT_EQ(num->text, " ");
    }
    // only the touchdown is left to go
    EXPECT_NEAR(dis_nm, std::hypot(0.5f * NM, 7 * NM) / NM, 0.01f);
    const readout_rec* id = text_at(orb_horz.x2[ORB_TOUCHDOWN] - 11, orb_horz.y2[ORB_TOUCHDOWN] - 12);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->text, "KEDW");
    // a new flight clears them, a new destination too
    at(0, -30 * NM);
    mnw.first_miss_cycle = 1;
    frame();
    mnw.first_miss_cycle = 0;
    EXPECT_EQ(orb_horz_mem.has_finalapp, 0);
    at(0.5 * NM, half + 7 * NM);
    frame();
    vec_apt.push_back(vec_apt[0]);
    nav.gps_use_index = 1;
    at(0, -30 * NM);
    frame();
    EXPECT_EQ(orb_horz_mem.has_HACfix1 + orb_horz_mem.has_HACfix2 + orb_horz_mem.has_finalapp, 0);
}

TEST_F(Horz, ScaleFitsFarOutAndStopsCloseIn)
{
    frame();
    const float far = orb_horz.pix_per_meter;
    EXPECT_LT(far, 25.0f / NM);
    // the farthest reach ahead lies 250 pixels up
    EXPECT_NEAR(orb_horz.y2[ORB_HACFIX2], -115.0f + 250.0f, 0.5f);
    at(0, half + 2 * NM);   // 2 nm short of touchdown, facing away from it
    frame();
    EXPECT_NEAR(orb_horz.pix_per_meter * NM, 25.0f, 1e-3f);
}

TEST_F(Horz, LoadReadout)
{
    struct g { float load; const char* shown; };
    for (const g& c : {g{1.27f, "1.2"}, g{12.3f, "2.3"}, g{-0.5f, "0.0"}, g{NAN, "0.0"}, g{1e9f, "0.0"}}) {
        flt[0].g_nrml = c.load;
        frame();
        const readout_rec* r = text_at(6, -133);
        ASSERT_TRUE(r) << c.load;
        EXPECT_EQ(r->text, c.shown) << c.load;
        EXPECT_NE(text_at(-30, -133), nullptr);
    }
}

TEST_F(Horz, PredictorsSettleOnTheTrack)
{
    flt[0].vx = 100.0f;
    heading(90);
    for (int n = 0; n < 600; n++) frame();
    const float want[3] = {2000, 4000, 6000};
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(orb_horz_mem.pred_x[k], want[k], 1.0f) << k;
        EXPECT_NEAR(orb_horz_mem.pred_z[k], 0, 1.0f) << k;
    }
    // heading east, the 60 s symbol stands straight ahead
    std::vector<overlay_rec> o;
    frame(&o);
    const overlay_rec* p60 = INS_find(o, 1, 1, 2);
    ASSERT_TRUE(p60);
    EXPECT_NEAR(p60->x, 0.0f, 0.6f);
    EXPECT_NEAR(p60->y, -115.0f + 6000.0f * orb_horz.pix_per_meter, 0.6f);
    // a second slot in the same pass leaves them
    const orb_horz_memory once = orb_horz_mem;
    flt[0].vx = 300.0f;
    update_orb_horz();
    EXPECT_EQ(orb_horz_mem.pred_x[0], once.pred_x[0]);
}

TEST_F(Horz, DestinationsWithoutAnApproachWriteNothing)
{
    vec_apt.push_back(vec_apt_struct{});   // an airport without runways
    struct dest { int type, index; bool drawn; };
    const dest rows[] = {{2, 0, true}, {1, 1, true}, {11, 0, false}, {13, 0, false}, {7, 0, false},
                         {1, -1, false}, {1, 2, false}, {2, 1, false}};
    for (const dest& d : rows) {
        nav.gps_type = d.type;
        nav.gps_use_index = d.index;
        dis_nm = 42.0f;
        nav.OBS_mag[4] = nav.hdg_hold_mag = 17.0f;
        rwy_wrl = -3;
        std::vector<overlay_rec> o;
        frame(&o);
        EXPECT_EQ(dis_nm, 42.0f) << d.type << " " << d.index;
        EXPECT_EQ(nav.OBS_mag[4], 17.0f);
        EXPECT_EQ(nav.hdg_hold_mag, 17.0f);
        EXPECT_EQ(rwy_wrl, -3);
        const std::vector<std::string> t = texts();
        EXPECT_EQ(!t.empty() && t[0] == "Horizontal Situation 1", d.drawn) << d.type << " " << d.index;
        EXPECT_EQ(INS_find(o, 1, 0) != nullptr, d.drawn) << d.type << " " << d.index;
        if (d.drawn) {
            EXPECT_EQ(std::count(t.begin(), t.end(), "o"), 0);   // no approach points
        }
    }
}

TEST_F(Horz, ClipBoxStandsOnTheSlot)
{
    const std::vector<std::string> calls = frame();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scissor 285 170 230 280"), calls.end());
    // text and symbols scale with the slot, the circle and the final line do not
    ins_size = 2.0f;
    std::vector<overlay_rec> o;
    const std::vector<std::string> two = frame(&o);
    EXPECT_NE(std::find(two.begin(), two.end(), "scissor 170 40 460 560"), two.end());
    const overlay_rec* veh = INS_find(o, 1, 0);
    ASSERT_TRUE(veh);
    EXPECT_NEAR(veh->y, -230.0f, 0.6f);
}

}  // namespace
