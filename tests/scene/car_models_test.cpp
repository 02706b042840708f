// The vehicle models through the call recorder: the car's heights, the atlas rows of the
// liveries, police car and boat, the fire truck's vertical steps, the boat's pointed bow,
// the band's and the top's normals, and no underside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "scene/scene_geo.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"

namespace {

// One recorded vertex, with the texture coordinates that were current when it was emitted.
struct cv { float x, y, z, s, t; };
// Everything recorded from one begin up to the next. The normals stay as text and are not tied to
// the vertices they apply to, so only their order can be checked.
struct strip {
    std::vector<cv> v;
    std::vector<std::string> normals;
};

std::vector<std::string> calls_of(int model)
{
    GLR_start();
    init_a_car_geo(model);
    return GLR_stop();
}

// Rebuilds the strips from the recorded text. As in OpenGL, a texture coordinate stays current
// until the next one, so s and t live outside the loop and are copied into each vertex that
// follows.
std::vector<strip> model(int m)
{
    std::vector<strip> out;
    float s = 0, t = 0;
    for (const std::string& c : calls_of(m)) {
        float a, b, d;
        // A begin opens a new strip; the empty checks below drop any normal or vertex that comes
        // before the first one, where back() would be invalid.
        if (c.rfind("begin", 0) == 0) out.push_back({});
        else if (c.rfind("normal", 0) == 0 && !out.empty()) out.back().normals.push_back(c.substr(7));
        else if (sscanf(c.c_str(), "st %f %f", &a, &b) == 2) s = a, t = b;
        else if (sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3 && !out.empty()) out.back().v.push_back({a, b, d, s, t});
    }
    return out;
}

using Cars = Drawn;

TEST_F(Cars, TwoStripsAndNoUnderside)
{
    for (int m = 0; m < 12; m++) {
        const std::vector<strip> p = model(m);
        ASSERT_EQ(p.size(), 2u) << m;
        // Even indices are upper vertices and odd ones lower, so pair n sits at 2n and 2n + 1.
        // Pair 20, at index 40, repeats pair 0 to close the ring.
        ASSERT_EQ(p[0].v.size(), 42u) << m << ": 21 pairs of upper, lower round the band";
        ASSERT_EQ(p[1].v.size(), 20u) << m << ": the top, upper ring only";
        for (size_t k = 0; k < p[0].v.size(); k += 2) EXPECT_GE(p[0].v[k].y, p[0].v[k + 1].y) << m << " pair " << k / 2;
        EXPECT_EQ(p[0].v[40].z, p[0].v[0].z) << "the band closes on pair 0";
    }
}

TEST_F(Cars, CarHeightsAndRows)
{
    const std::vector<strip> car = model(0);
    // Index 1 is the lower vertex of pair 0 at the front, index 19 that of pair 9 at the rear.
    EXPECT_NEAR(car[0].v[1].y, 0.2244f, 0.0006f) << "front lower vertex";
    EXPECT_NEAR(car[0].v[19].y, 0.2333f, 0.0006f) << "rear lower vertex";
    float top = 0;
    for (const cv& v : car[1].v) top = std::max(top, v.y);
    EXPECT_NEAR(top, 1.21158f, 0.0005f);   // the recorder keeps 1 mm
    EXPECT_NEAR(car[1].v[8].y, 1.21158f, 0.0005f) << "upper station 4";
    // The body is centred on the origin with its front towards negative z, so the front lies at
    // half the length, about -2.282.
    EXPECT_NEAR(car[0].v[1].z, -4.56438f / 2, 1e-3f);
    EXPECT_NEAR(car[0].v[1].s, 0.0f, 1e-4f) << "s 0 at the front";
    EXPECT_NEAR(car[0].v[19].s, 1.0f, 1e-4f) << "s 1 at the rear";
    EXPECT_NEAR(car[0].v[0].x, 1.86944f * 0.9f / 2, 1e-3f) << "right side first";
    // Each model's t spans its atlas row: lowest at the ground, highest at the roof.
    struct Case { int m; float t0, t1; } cases[] = {
        {0, 0, 33}, {3, 102, 135}, {5, 34, 67}, {8, 136, 169}, {9, 170, 203}, {10, 204, 237}, {11, 0, 256}};
    for (const Case& c : cases) {
        // Both start outside the range of t, so the first vertex replaces them. Model 5, for
        // example, must give 34 / 256 = 0.1328 and 67 / 256 = 0.2617.
        float lo = 9, hi = -9;
        for (const strip& p : model(c.m))
            for (const cv& v : p.v) lo = std::min(lo, v.t), hi = std::max(hi, v.t);
        EXPECT_NEAR(lo, c.t0 / 256, 1e-4f) << c.m;
        EXPECT_NEAR(hi, c.t1 / 256, 1e-4f) << c.m;
    }
    // Models 4 to 7 repeat the calls of 0 to 3 exactly, texture rows included.
    for (int m = 4; m < 8; m++) EXPECT_EQ(calls_of(m), calls_of(m - 4)) << m;
}

TEST_F(Cars, FireTruckStepsAndBoatBow)
{
    // The top runs station 0 to 9, each pair left then right.
    const strip top = model(9)[1];
    // Stations 2 and 3 share z = -2.09, and 4 and 5 share z = -1.65: the height changes there with
    // no change in z, which makes the steps vertical.
    const float zs[4] = {(0.31f - 0.5f) * 11, (0.31f - 0.5f) * 11, (0.35f - 0.5f) * 11, (0.35f - 0.5f) * 11};
    const float ys[4] = {2.5f, 0.75f, 0.75f, 2.25f};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(top.v[2 * (i + 2)].z, zs[i], 1e-4f) << "station " << i + 2;
        EXPECT_NEAR(top.v[2 * (i + 2)].y, ys[i], 1e-4f) << "station " << i + 2;
        EXPECT_LT(top.v[2 * (i + 2)].x, 0.0f) << "left first";
    }
    const std::vector<strip> boat = model(11);
    EXPECT_EQ(boat[1].v[0].x, 0.0f) << "the bow has no width";
    EXPECT_EQ(boat[1].v[1].x, 0.0f);
    EXPECT_EQ(boat[1].v[18].y, 0.0f) << "the stern closes at the ground";
    // Indices 18 and 19 are the upper and lower vertex of pair 9, which meet at height 0.
    EXPECT_EQ(boat[0].v[18].y, 0.0f);
    EXPECT_EQ(boat[0].v[19].y, 0.0f);
}

TEST_F(Cars, NormalsByGroupAndBadModels)
{
    const std::vector<strip> car = model(2);
    // Right, rear, left, front, then right again, since the band starts and closes on the right
    // side.
    EXPECT_EQ(car[0].normals, (std::vector<std::string>{"1.000 0.000 0.000", "0.000 0.000 1.000", "-1.000 0.000 0.000",
                                                        "0.000 0.000 -1.000", "1.000 0.000 0.000"}));
    EXPECT_EQ(car[1].normals, (std::vector<std::string>{"0.000 1.000 0.000", "0.000 0.700 -0.700", "0.000 1.000 0.000",
                                                        "0.000 0.700 0.700", "0.000 1.000 0.000"}));
    // -1 and 12 lie just outside the valid 0 to 11; such a model must record no call at all, not
    // even a begin.
    for (int m : {-1, 12, 15}) EXPECT_TRUE(calls_of(m).empty()) << m;
}

}  // namespace
