// Road traffic on cells whose road records and highway cars the tests set: the lanes,
// the speed, the turns at chain and cell ends, the models, the collection distance,
// the step inside plot_vectors1 and its settings; and plot_cars through the call
// recorder: bodies within a nautical mile, the lights by night with their facing,
// intensity, blinker and beacon rules, the timers once a frame.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/terrain.h"
#include "render/world_frame.h"
#include "scene/cars.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/random.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/world/runway_fixture.h"
#include "world/world_lists.h"

namespace {
int phase_answer[16];
}  // namespace

int SVPDoDrawingHook(int phase) { return phase_answer[phase & 15]; }

namespace {

constexpr int I = 200, J = 200;
constexpr float MPS_65 = 65.0f * 1609.344f / 3600.0f;   // 29.0576 m/s

// A straight 36 m road from (x0, z0) heading psi, of n records seg_m apart; the last
// record ends the chain. Texture advance: length / 72, as the loader gives roads.
std::vector<vec_lin_struct> road(float x0, float z0, float psi, int n, float seg_m)
{
    const float r = psi * 0.017453292f;
    const float ax = sinf(r), az = -cosf(r), rx = cosf(r), rz = sinf(r);
    std::vector<vec_lin_struct> L((size_t)n);
    for (int k = 0; k < n; k++) {
        const float cx = x0 + ax * seg_m * k, cz = z0 + az * seg_m * k;
        float* d = L[k].data;
        d[0] = cx - 18 * rx, d[1] = 0, d[2] = cz - 18 * rz;
        d[3] = cx + 18 * rx, d[4] = 0, d[5] = cz + 18 * rz;
        d[6] = psi;
        d[7] = seg_m / 72.0f;
        d[8] = k == n - 1 ? -999.0f : 1.0f;
        d[10] = 1;
    }
    return L;
}

struct lite_struct { float x, y, z, r, g, b, a, size; };
struct drawn_struct {
    std::vector<unsigned> lists;        // bodies' display lists, in order
    std::vector<lite_struct> lights;    // points-mode lights
};

drawn_struct record_cars()
{
    OGL_forget_binds();
    GLR_start();
    plot_cars();
    const std::vector<std::string> calls = GLR_stop();
    drawn_struct out;
    float rgba[4] = {1, 1, 1, 1}, size = 1;
    bool points = false;
    for (const std::string& c : calls) {
        unsigned u;
        float a, b, d, e;
        if (sscanf(c.c_str(), "call_list %u", &u) == 1) out.lists.push_back(u);
        else if (sscanf(c.c_str(), "begin %x", &u) == 1) points = u == GL_POINTS;
        else if (c == "end") points = false;
        else if (sscanf(c.c_str(), "color4 %f %f %f %f", &a, &b, &d, &e) == 4) rgba[0] = a, rgba[1] = b, rgba[2] = d, rgba[3] = e;
        else if (sscanf(c.c_str(), "point_size %f", &a) == 1) size = a;
        else if (points && sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3)
            out.lights.push_back({a, b, d, rgba[0], rgba[1], rgba[2], rgba[3], size});
    }
    return out;
}

class Traffic : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        RWY_region();
        WORLD_flat_ground();
        for (int i = I - 2; i <= I + 2; i++)
            for (int j = J - 2; j <= J + 2; j++) buc[i][j] = buc_struct{}, ter_inrange[i][j] = 1;
        ren.i1_plot = I - 1, ren.i2_plot = I + 1, ren.j1_plot = J - 1, ren.j2_plot = J + 1;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        ren.final_psi = ren.final_the = 0.0f;
        ren.zoom_act = 1.0f;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        ren.car_size = 0;
        ren.lite_rat_on = 1.0f;
        ren.shadow_final_tex = 0;
        int32_t* lists[12] = {&ren.DL_vett0, &ren.DL_vett1, &ren.DL_vett2, &ren.DL_vett3, &ren.DL_vett4, &ren.DL_vett5,
                              &ren.DL_vett6, &ren.DL_vett7, &ren.DL_cop, &ren.DL_fire, &ren.DL_tractor, &ren.DL_boat};
        for (int m = 0; m < 12; m++) *lists[m] = 900 + m;   // never compiled: GL calls nothing
        scn.sqr_max_dis_moving = 46300.0f * 46300.0f;
        scn.sqr_max_dis_parked = 1852.0f * 1852.0f;
        set.drawvectors = set.drawcars = 1;
        set.drawtlines = 0;
        set.drawtexlites = 0;
        mnw.puff2 = mnw.puff5 = mnw.puff10 = mnw.puff20 = 0;
        car_lites = {0, 0, 1, 0, 0};
        dome_dt = 0.0f;
        for (int& a : phase_answer) a = 1;
    }
    void TearDown() override
    {
        for (int i = I - 2; i <= I + 2; i++)
            for (int j = J - 2; j <= J + 2; j++) buc[i][j] = buc_struct{};
        ren.car_size = 0;
        Drawn::TearDown();
    }
    static std::vector<vec_hwy_car_struct>& cars() { return buc[I][J].vec_hwy_car; }
    static std::vector<vec_lin_struct>& roads() { return buc[I][J].vec_roads; }
    // one highway step of dt seconds; the cars it collected
    static std::vector<vec_any_car_struct> step(float dt)
    {
        ren.car_size = 0;
        CAR_highway_step(dt);
        return std::vector<vec_any_car_struct>(vec_any_car.begin(), vec_any_car.begin() + ren.car_size);
    }
};

// The lane either side of the centre line, whatever the heading, also headings outside
// 0..360 (the tables once were indexed by them unwrapped).
TEST_F(Traffic, LanesKeepTheirDistanceFromTheCentreLine)
{
    struct Case { float psi; float dir, from_centre_m, heading; } cases[] = {
        {0, 1.1f, 6.3f, 0},      {0, 0.9f, 9.5f, 0},      {0, -1.1f, -6.3f, 180}, {0, -0.9f, -9.5f, 180},
        {90, 1.1f, 6.3f, 90},    {233, -0.9f, -9.5f, 413}, {400, 1.1f, 6.3f, 400}, {-20, 0.9f, 9.5f, -20},
    };
    for (const Case& c : cases) {
        roads() = road(100, -50, c.psi, 3, 200);
        cars() = {{0, 0.5f, c.dir}};
        const std::vector<vec_any_car_struct> got = step(0);
        ASSERT_EQ(got.size(), 1u) << c.psi;
        const float r = c.psi * 0.017453292f;
        const float cx = 100 + sinf(r) * 100, cz = -50 - cosf(r) * 100;   // the centre line half way
        const float dx = got[0].xyzpsidissqr[0] - cx, dz = got[0].xyzpsidissqr[2] - cz;
        EXPECT_NEAR(dx * cosf(r) + dz * sinf(r), c.from_centre_m, 0.05f) << c.psi << " " << c.dir << ": to the right +";
        EXPECT_NEAR(-dx * sinf(r) + dz * cosf(r), 0.0f, 0.05f) << c.psi << " " << c.dir << ": half way along";
        EXPECT_FLOAT_EQ(got[0].xyzpsidissqr[3], c.heading);
        EXPECT_FLOAT_EQ(got[0].xyzpsidissqr[4], got[0].xyzpsidissqr[0] * got[0].xyzpsidissqr[0] +
                                                    got[0].xyzpsidissqr[2] * got[0].xyzpsidissqr[2]);
        EXPECT_EQ(got[0].lites, 1);
        EXPECT_EQ(got[0].brakes, 0);
        EXPECT_EQ(got[0].blinker, 1);
    }
}

// At factor 1.1 a car on a road of advance length / 72 drives 1.1 x 65 statute mph.
TEST_F(Traffic, FactorOnePointOneDrives65MphTimesOnePointOne)
{
    roads() = road(0, 0, 30, 3, 1000);
    cars() = {{0, 0.1f, 1.1f}, {1, 0.9f, -0.9f}};
    const std::vector<vec_any_car_struct> a = step(0);
    for (int k = 0; k < 50; k++) step(0.02f);
    const std::vector<vec_any_car_struct> b = step(0);
    const float want[2] = {1.1f * MPS_65, 0.9f * MPS_65};
    for (int k = 0; k < 2; k++) {
        const float d = hypotf(b[k].xyzpsidissqr[0] - a[k].xyzpsidissqr[0], b[k].xyzpsidissqr[2] - a[k].xyzpsidissqr[2]);
        EXPECT_NEAR(d / want[k], 1.0f, 1e-3f) << k;
    }
    EXPECT_EQ(cars()[0].r, 0);
    EXPECT_LT(cars()[1].s, 0.9f) << "backwards along the record direction";
}

// The ends: on into the next segment while the chain goes on; back on the other half of
// the road at a chain's end or the cell's first or last segment; a segment of no length
// or outside the list.
TEST_F(Traffic, SegmentEndsChainEndsAndBadRecords)
{
    struct Case {
        const char* what;
        int r; float s, dir; int rec; float flag;   // record rec gets the flag
        int want_r; float want_s, want_dir; size_t collected;
    } cases[] = {
        {"on into the next segment", 1, 0.999f, 1.1f, 2, 1, 2, 0.0f, 1.1f, 1},
        {"back at the chain's end", 1, 0.999f, 1.1f, 2, -999, 1, 1.0f, -1.1f, 1},
        {"back at the cell's last segment", 3, 0.999f, 0.9f, 4, 1, 3, 1.0f, -0.9f, 1},
        {"back to the previous segment", 2, 0.001f, -1.1f, 1, 1, 1, 1.0f, -1.1f, 1},
        {"back where the chain began", 2, 0.001f, -1.1f, 1, -999, 2, 0.0f, 1.1f, 1},
        {"back at the cell's first segment", 0, 0.001f, -0.9f, 0, 1, 0, 0.0f, 0.9f, 1},
        {"a segment of no length stands", 1, 0.5f, 1.1f, -1, 0, 1, 0.5f, 1.1f, 1},
        {"past the list: skipped", 4, 0.5f, 1.1f, 0, 1, 4, 0.5f, 1.1f, 0},
        {"before the list: skipped", -1, 0.5f, 1.1f, 0, 1, -1, 0.5f, 1.1f, 0},
    };
    for (const Case& c : cases) {
        roads() = road(0, 0, 0, 5, 10);
        if (c.rec >= 0) roads()[c.rec].data[8] = c.flag;
        else roads()[1].data[7] = 0.0f;
        // four cars, as the loader gives five records: the one tested is slot 0
        cars() = {{c.r, c.s, c.dir}, {0, 0.5f, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}};
        const size_t n = step(0.2f).size();
        EXPECT_EQ(cars()[0].r, c.want_r) << c.what;
        EXPECT_NEAR(cars()[0].s, c.want_s, 1e-6f) << c.what;
        EXPECT_EQ(cars()[0].dir, c.want_dir) << c.what;
        EXPECT_EQ(n, c.collected + 3) << c.what;
    }
}

// Car k is model k mod 10, but a police car or fire truck in only 40 % of their slots.
TEST_F(Traffic, ModelsByTheirSlot)
{
    int special = 0, slots = 0;
    for (int k = 0; k < 5000; k++) {
        const int m = CAR_highway_model(k);
        if (k % 10 < 8) {
            ASSERT_EQ(m, k % 10) << k;
            continue;
        }
        slots++;
        if (m == k % 10) special++;
        else ASSERT_EQ(m, k % 8) << k;
    }
    EXPECT_NEAR((float)special / (float)slots, 0.4f, 0.03f);
    roads() = road(0, 0, 0, 13, 10);
    cars().assign(12, {0, 0.5f, 1.1f});
    for (int k = 0; k < 12; k++) cars()[k].r = k;
    const std::vector<vec_any_car_struct> got = step(0);
    ASSERT_EQ(got.size(), 12u);
    for (int k = 0; k < 12; k++) EXPECT_EQ(got[k].type, CAR_highway_model(k));
}

TEST_F(Traffic, CollectedAtExactlyTheDistanceAndNoBodyAtOneMile)
{
    roads() = road(300, -400, 10, 2, 100);
    cars() = {{0, 0.3f, 0.9f}};
    const float d2 = step(0)[0].xyzpsidissqr[4];
    scn.sqr_max_dis_moving = d2;
    EXPECT_EQ(step(0).size(), 1u) << "at exactly the distance";
    scn.sqr_max_dis_moving = nextafterf(d2, 0.0f);
    EXPECT_EQ(step(0).size(), 0u);
    EXPECT_TRUE(step(0.1f).empty()) << "empty lists and no cars in reach change nothing";
    EXPECT_GT(cars()[0].s, 0.3f) << "a car out of reach still drives";

    ren.car_size = 0;
    ren.lite_rat_on = 0.0f;
    CAR_queue(2, 0, 0, -100, 0, 3429904.0f, 0, 0, 1);
    CAR_queue(3, 0, 0, -100, 0, 3429903.5f, 0, 0, 1);
    CAR_queue(15, 0, 0, -100, 0, 10.0f, 0, 0, 1);   // no such model: no body
    CAR_queue(-1, 0, 0, -100, 0, 10.0f, 0, 0, 1);
    EXPECT_EQ(record_cars().lists, std::vector<unsigned>{903u});
    ren.car_size = 0;
    EXPECT_TRUE(record_cars().lists.empty());
}

// The step runs last in plot_vectors1 with vectors and cars on, whatever phase 6 answers.
TEST_F(Traffic, TheStepInsidePlotVectors)
{
    roads() = road(0, 0, 0, 3, 100);
    struct Case { int vectors, cars, answer6; bool moves; } cases[] = {
        {1, 1, 1, true}, {1, 1, 0, true}, {0, 1, 1, false}, {1, 0, 1, false}};
    for (const Case& c : cases) {
        cars() = {{0, 0.5f, 1.1f}};
        set.drawvectors = c.vectors, set.drawcars = c.cars;
        phase_answer[6] = c.answer6;
        ren.car_size = 0;
        dome_dt = 0.05f;
        plot_vectors1();
        EXPECT_EQ(cars()[0].s != 0.5f, c.moves) << c.vectors << c.cars << c.answer6;
        EXPECT_EQ(ren.car_size, c.moves ? 1 : 0);
        // a later dome render of the frame collects the same car where it stands
        const float s = cars()[0].s;
        dome_dt = 0.0f;
        ren.car_size = 0;
        plot_vectors1();
        EXPECT_EQ(cars()[0].s, s);
    }
}

// ---- lights ----

TEST_F(Traffic, CAR_faces_viewer)
{
    ren.final_psi = 10.0f;
    struct Case { float psi; int faces; } cases[] = {
        {10, 0}, {100, 0}, {100.5f, 1}, {190, 1}, {-80, 0}, {-81, 1}, {370, 0}, {550, 1}, {-260, 0}};
    for (const Case& c : cases) EXPECT_EQ(CAR_faces_viewer(c.psi), c.faces) << c.psi;
}

// By night, a car heading with the view shows two red tail lights at half intensity
// 4 m behind it; against the view two white headlights 3 m ahead; the fire truck's
// lights at 6 m; a parked car none; none at all by day.
TEST_F(Traffic, HeadAndTailLights)
{
    struct Case {
        const char* what; int type; float psi; int lites, brakes, blinker, blinkon, flash3; float lite_rat;
        std::vector<lite_struct> want;   // positions relative to the car, colour, intensity
    } cases[] = {
        {"seen from behind", 2, 0, 1, 0, 1, 0, 0, 1, {{-0.8f, 1, 4, 1, 0, 0, 0.5f, 1}, {0.8f, 1, 4, 1, 0, 0, 0.5f, 1}}},
        {"brakes on", 2, 0, 1, 1, 1, 1, 0, 1, {{-0.8f, 1, 4, 1, 0, 0, 1, 1}, {0.8f, 1, 4, 1, 0, 0, 1, 1}}},
        {"left blinker dark", 2, 0, 1, 0, 0, 1, 0, 1, {{-0.8f, 1, 4, 1, 0, 0, 0, 1}, {0.8f, 1, 4, 1, 0, 0, 0.5f, 1}}},
        {"left blinker lit", 2, 0, 1, 0, 0, 0, 0, 1, {{-0.8f, 1, 4, 1, 0, 0, 0.5f, 1}, {0.8f, 1, 4, 1, 0, 0, 0.5f, 1}}},
        {"right blinker dark", 2, 0, 1, 0, 2, 1, 0, 1, {{-0.8f, 1, 4, 1, 0, 0, 0.5f, 1}, {0.8f, 1, 4, 1, 0, 0, 0, 1}}},
        {"turned 90: tail", 2, 90, 1, 0, 1, 0, 0, 1, {{-0.8f, 1, 4, 1, 0, 0, 0.5f, 1}, {0.8f, 1, 4, 1, 0, 0, 0.5f, 1}}},
        {"facing", 2, 180, 1, 0, 1, 0, 0, 1, {{0.8f, 1, -3, 1, 1, 1, 1, 1}, {-0.8f, 1, -3, 1, 1, 1, 1, 1}}},
        {"tractor, flash3 set: right", 10, 180, 1, 0, 1, 0, 1, 1, {{0.8f, 1, -3, 1, 1, 1, 1, 1}}},
        {"tractor, flash3 clear: left", 10, 180, 1, 0, 1, 0, 0, 1, {{-0.8f, 1, -3, 1, 1, 1, 1, 1}}},
        {"model 15: lights as 8 and up", 15, 180, 1, 0, 1, 0, 0, 1, {{-0.8f, 1, -3, 1, 1, 1, 1, 1}}},
        {"fire truck from behind", 9, 0, 1, 0, 1, 0, 0, 1,
         {{0.8f, 3, -3, 1, 0.2f, 0.2f, 1, 1}, {-0.8f, 3, 4.5f, 1, 0.2f, 0.2f, 1, 3},
          {-0.8f, 1, 6, 1, 0, 0, 0.5f, 1}, {0.8f, 1, 6, 1, 0, 0, 0.5f, 1}}},
        {"police car facing", 8, 180, 1, 0, 1, 0, 0, 1, {{0.8f, 2, 1, 0.5f, 0.5f, 1, 1, 1}, {-0.8f, 1, -3, 1, 1, 1, 1, 1}}},
        {"parked", 2, 0, 0, 0, 1, 0, 0, 1, {}},
        {"dusk", 2, 0, 1, 0, 1, 0, 0, 0.3f, {}},
    };
    for (const Case& c : cases) {
        ren.car_size = 0;
        CAR_queue(0, 5, 0, 5, 0, 1, 0, 0, 1);   // the case's car is entry 1: its brightness seed
        CAR_queue(c.type, 100, 2, -300, c.psi, 1e4f, c.lites, c.brakes, c.blinker);
        car_lites = {0, 0, 1, c.flash3, c.blinkon};
        ren.lite_rat_on = c.lite_rat;
        const drawn_struct d = record_cars();
        ASSERT_EQ(d.lights.size(), c.want.size()) << c.what;
        const float bright = flt_seedrand(0.35f, 1.0f, 1);
        for (size_t k = 0; k < c.want.size(); k++) {
            const lite_struct &w = c.want[k], &g = d.lights[k];
            // the model's frame: x right, y up, z aft
            const float r = c.psi * 0.017453292f;
            EXPECT_NEAR(g.x, 100 + w.x * cosf(r) - w.z * sinf(r), 1e-2f) << c.what << " " << k;
            EXPECT_NEAR(g.y, 2 + w.y, 1e-2f) << c.what << " " << k;
            EXPECT_NEAR(g.z, -300 + w.x * sinf(r) + w.z * cosf(r), 1e-2f) << c.what << " " << k;
            EXPECT_NEAR(g.r, w.r, 2e-3f) << c.what << " " << k;
            EXPECT_NEAR(g.g, w.g, 2e-3f) << c.what << " " << k;
            EXPECT_NEAR(g.b, w.b, 2e-3f) << c.what << " " << k;
            EXPECT_NEAR(g.a, w.a * bright, 2e-3f) << c.what << " " << k;
            EXPECT_EQ(g.size, w.size) << c.what << " " << k;
        }
    }
}

// The fire truck's beacons swap sides five times a second and pulse twenty times; the
// timers toggle in a frame's first dome render only, and stand by day.
TEST_F(Traffic, BeaconsAndTimersOnceAFrame)
{
    CAR_queue(9, 0, 0, -200, 0, 4e4f, 1, 0, 1);
    int swaps = 0, pulses = 0;
    float side = 0, size = 0;
    for (int f = 0; f < 20; f++) {   // one second of 0.05 s frames, three dome renders each
        mnw.puff5 = f % 4 == 0, mnw.puff20 = 1, mnw.puff10 = f % 2 == 0, mnw.puff2 = f % 10 == 0;
        for (int r = 0; r < 3; r++) {
            dome_dt = r == 0 ? 0.05f : 0.0f;
            const drawn_struct d = record_cars();
            ASSERT_GE(d.lights.size(), 2u);
            if (r > 0) {
                EXPECT_EQ(d.lights[0].x, side) << "later renders as the first";
                continue;
            }
            EXPECT_EQ(d.lights[0].size + d.lights[1].size, 4.0f) << "one beacon at 3, the other at 1";
            if (f > 0) swaps += d.lights[0].x != side, pulses += d.lights[0].size != size;
            side = d.lights[0].x, size = d.lights[0].size;
            EXPECT_EQ(car_lites.flash2, !car_lites.flash1);
        }
    }
    EXPECT_EQ(swaps, 5 - 1) << "five toggles, the first before frame 1";
    EXPECT_EQ(pulses, 19 - 4) << "the front beacon pulses each frame but where it changes sides";
    EXPECT_EQ(car_lites.flash3, 0) << "ten toggles";
    EXPECT_EQ(car_lites.blinkon, 0) << "two toggles";
    const car_lites_struct before = car_lites;
    ren.lite_rat_on = 0.3f;
    dome_dt = 0.05f;
    mnw.puff2 = mnw.puff5 = mnw.puff10 = mnw.puff20 = 1;
    record_cars();
    EXPECT_EQ(car_lites.flash0, before.flash0) << "by day the timers stand";
    EXPECT_EQ(car_lites.flash1, before.flash1);
}

}  // namespace
