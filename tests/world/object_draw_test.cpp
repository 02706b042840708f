// Placed objects drawn through the GL recorder: which records run every frame, the level
// chosen by distance, the lights by day and at night (flashers, traffic lights), the
// movie frames and the hard quads under the user's aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/ren_struct.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

// Draws single objects through the GL recorder. The camera sits at the origin, so with z at 0 the
// x passed to draw is the object's distance.
class ObjectDraw : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        vec_mod.clear();
        set.drawtexlites = 0;
        ren.lite_rat_on = 1.0f;
        ren.current_alpha = 1.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0;
        mnw.puff05 = 0;
        GLR_wrap_ext();
    }
    void TearDown() override
    {
        GLR_unwrap_ext();
        Drawn::TearDown();
    }
    // Wraps the commands in a minimal object file and returns the model's index, negative when the
    // build fails. Each call uses a new file name, so no test can be handed a model built earlier
    // under the same name.
    int build(const std::string& body)
    {
        static int n = 0;
        const std::string name = "o" + std::to_string(n++) + ".obj";
        folder.write("app/Custom Scenery/T/" + name, "I\n700\nOBJ\nnone\n" + body + "end\n");
        std::string p = std::string(app_path) + "Custom Scenery:T:" + name;
        std::vector<char> b(p.begin(), p.end());
        b.push_back(0);
        return build_obs(0, 0, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_AUTOGEN);
    }
    static std::vector<std::string> draw(int M, float x, float z, int nite)
    {
        GLR_start();
        plot_build_obj(M, 0, x, 0, z, 0, 0, 0, nite, 1);
        return GLR_stop();
    }
    // Counts the calls that begin with the prefix: rfind from position 0 can match only at the
    // start of the string.
    static int count(const std::vector<std::string>& calls, const std::string& prefix)
    {
        int k = 0;
        for (const std::string& c : calls) k += c.rfind(prefix, 0) == 0;
        return k;
    }
    static std::string first(const std::vector<std::string>& calls, const std::string& prefix)
    {
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) return c;
        return "";
    }
};

const char* hard_quad = "quad_hard\n-10 0 -10 0 0\n10 0 -10 0 1\n10 0 10 1 1\n-10 0 10 1 0\n";

TEST_F(ObjectDraw, RecordsSplitIntoListsAndPerFrameCommands)
{
    vec_mod.assign(1, vec_mod_struct{});
    vec_mod[0].vec_lod.resize(1);
    const int acts[] = {5, 13, 17, 17, 17, 17, 21, 4, 13, 17, 21, 1, 14, 18, 8, 16, 20, 6, 7, 34, 36, 15, 19, 22, 35};
    for (int a : acts) vec_mod[0].vec_lod[0].vec_act.push_back(vec_act_struct{a, {}});
    // A 1 in both rows means the command goes into the list and also runs each frame. What 13 and
    // 17 do depends on the command before them: after 5 they count as per-frame too, after 4 they
    // do not. 34 and 36 belong to neither, and the last four go into the list only.
    const int dis[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    const int act[] = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    for (int C = 0; C < (int)(sizeof acts / sizeof acts[0]); C++) {
        EXPECT_EQ(cmd_is_DIS(0, 0, C), dis[C]) << C;
        EXPECT_EQ(cmd_is_ACT(0, 0, C), act[C]) << C;
    }
    EXPECT_EQ(cmd_is_ACT(1, 0, 0), 0);
    EXPECT_EQ(cmd_is_DIS(0, 1, 0), 0);
}

TEST_F(ObjectDraw, BeyondEveryLevelNothingIsDrawn)
{
    const int M = build("ATTR_LOD 0 1000\nlight\n0 0 0 10 0 0\n");
    ASSERT_GE(M, 0);
    EXPECT_TRUE(draw(M, 1001, 0, 1).empty());
    EXPECT_FALSE(draw(M, 999, 0, 1).empty());
    // an object or level outside the list draws nothing either
    GLR_start();
    plot_build_obj(M + 1, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    plot_build_obj(M, 5, 0, 0, 0, 0, 0, 0, 1, 2);
    EXPECT_TRUE(GLR_stop().empty());
}

TEST_F(ObjectDraw, TheLastLevelInRangeWins)
{
    const int M = build("ATTR_LOD 0 1000\ntri\n0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\nATTR_LOD 500 2000\n"
                        "tri\n0 0 0 0 0\n1 0 0 1 0\n0 1 0 0 1\n");
    ASSERT_GE(M, 0);
    const std::string l0 = "call_list " + std::to_string(vec_mod[M].vec_lod[0].dl_day);
    const std::string l1 = "call_list " + std::to_string(vec_mod[M].vec_lod[1].dl_day);
    EXPECT_EQ(first(draw(M, 300, 0, 0), "call_list"), l0);
    // 700 lies in both ranges, 0 to 1000 and 500 to 2000, and the later level is taken.
    EXPECT_EQ(first(draw(M, 700, 0, 0), "call_list"), l1);
    EXPECT_EQ(first(draw(M, 1500, 0, 0), "call_list"), l1);
}

TEST_F(ObjectDraw, LightsShowOnlyAtNight)
{
    const int M = build(std::string("light\n0 0 0 10 10 10\n") + hard_quad);
    ASSERT_GE(M, 0);
    // The quad adds no recorded vertex by day or by night, so the one counted below is the
    // light's.
    EXPECT_EQ(count(draw(M, 0, 0, 0), "v "), 0);
    EXPECT_EQ(count(draw(M, 0, 0, 1), "v "), 1);
}

// The roof under the user was once found only where the object was drawn: with the
// camera turned away the aircraft fell through it.
TEST_F(ObjectDraw, RoofsUnderTheUserAreFoundOnceAFrameWhateverIsDrawn)
{
    const int M = build(std::string("light\n0 0 0 10 10 10\n") + hard_quad);
    ASSERT_GE(M, 0);
    env.planet = 0;
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++)
            planexyz[i][j][0] = 100.0f * i, planexyz[i][j][1] = 0, planexyz[i][j][2] = -100.0f * j;
    buc[3][3].vec_ins.push_back(vec_ins_struct{M, {300, 12, -300, 30}});
    // a point on the roof in its own axes (9, -9), turned by 30 degrees into the world
    const float r = 30 * 3.14159265f / 180, ox = 9, oz = -9;
    struct { float dx, dz; int over; } cases[] = {
        {ox * cosf(r) - oz * sinf(r), ox * sinf(r) + oz * cosf(r), 1}, {12, 0, 0}, {0, 0, 1}, {0, 12.5f, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a 1 left by the case before cannot pass for a hit.
        env.over_obs = 0;
        flt[0].dob_x = 300 + c.dx, flt[0].dob_z = -300 + c.dz;
        OBJ_hard_tops_near_user();
        EXPECT_EQ(env.over_obs, c.over) << c.dx << " " << c.dz;
        if (c.over) {
            EXPECT_FLOAT_EQ(env.obj_y_top, 12.0f);
            EXPECT_EQ(env.surf_tex, 156);
        }
    }
    // drawing leaves the ground alone
    env.over_obs = 0;
    flt[0].dob_x = 300, flt[0].dob_z = -300;
    draw(M, 300, -300, 0);
    EXPECT_EQ(env.over_obs, 0);
    // buc is global and SetUp does not empty it, so the instance would stay for later tests.
    buc[3][3].vec_ins.clear();
}

TEST_F(ObjectDraw, SmokeTurnsWithTheObject)
{
    const int M = build("smoke_black 1 2 3 4\n");
    ASSERT_GE(M, 0);
    vec_puf.clear();
    ren.view_xyz[0] = 100, ren.view_xyz[2] = 200;
    mnw.puff05 = 1;
    GLR_start();
    plot_build_obj(M, 0, 100, 0, 200, 90, 0, 0, 0, 1);
    GLR_stop();
    mnw.puff05 = 0;
    plot_build_obj(M, 0, 100, 0, 200, 90, 0, 0, 0, 1);   // only on the 2-second ticks
    ASSERT_EQ(vec_puf.size(), 1u);
    // The smoke stands at (1, 2, 3) in the object's axes. A heading of 90 turns x = 1, z = 3 into
    // x = -3, z = 1, and the object's place (100, 0, 200) is added, giving (97, 2, 201). The
    // height is not changed by the turn.
    EXPECT_NEAR(vec_puf[0].s_x, 100 - 3, 1e-4f);
    EXPECT_NEAR(vec_puf[0].s_y, 0 + 2, 1e-4f);
    EXPECT_NEAR(vec_puf[0].s_z, 200 + 1, 1e-4f);
    EXPECT_EQ(vec_puf[0].s_color, 14);
    EXPECT_GT(vec_puf[0].s_vy, 0.0f);
}

TEST_F(ObjectDraw, AFlasherIsLitATenthOfEachSecond)
{
    const int M = build("light\n0 0 0 -10 -5 -2\n");
    ASSERT_GE(M, 0);
    // The flash is centred on the whole second: lit at 5.04 and 5.96, dark at 5.06 and 5.94. The
    // negative colour values mark the flasher; their size over ten is the colour, so -10 -5 -2
    // gives 1.0 0.5 0.2.
    struct { float t; int shown; } cases[] = {{5.0f, 1}, {5.04f, 1}, {5.06f, 0}, {5.5f, 0}, {5.94f, 0}, {5.96f, 1}};
    for (const auto& c : cases) {
        mnw.inet_time = c.t;
        const std::vector<std::string> calls = draw(M, 0, 0, 1);
        EXPECT_EQ(count(calls, "v "), c.shown) << c.t;
        if (c.shown) {
            EXPECT_EQ(first(calls, "color4").substr(0, 25), "color4 1.000 0.500 0.200 ") << c.t;
        }
    }
}

TEST_F(ObjectDraw, TrafficLightsRunGreenYellowRed)
{
    const int M = build("light\n0 0 0 97 97 97\n");
    ASSERT_GE(M, 0);
    // The colour 97 97 97 selects a traffic light, not a fixed colour. Its cycle lasts ten
    // seconds: green up to 4, yellow up to 6, red up to 10, so 10.2 is green again.
    struct { float t; const char* rgb; } cases[] = {
        {0.5f, "0.000 1.000 0.000"}, {3.9f, "0.000 1.000 0.000"}, {4.1f, "1.000 1.000 0.000"},
        {5.9f, "1.000 1.000 0.000"}, {6.1f, "1.000 0.000 0.000"}, {9.9f, "1.000 0.000 0.000"}, {10.2f, "0.000 1.000 0.000"},
    };
    for (const auto& c : cases) {
        mnw.inet_time = c.t;
        EXPECT_EQ(first(draw(M, 0, 0, 1), "color4").substr(7, 17), c.rgb) << c.t;
    }
}

TEST_F(ObjectDraw, TheMovieHoldsItsLastFrameForTwoSeconds)
{
    const int M = build("quad_movie\n0 0 0 0 0\n0 1 0 0 1\n1 1 0 1 1\n1 0 0 1 0\n");
    ASSERT_GE(M, 0);
    // frame 34: s0 = 4 * 204 / 1024, t0 = 6 * 146 / 1024; corner 0 takes (s1, t1)
    struct { float t; const char* mtc; } cases[] = {
        {11.4f, "mtc 1 0.9961 0.9980"}, {12.9f, "mtc 1 0.9961 0.9980"}, {13.2f, "mtc 1 0.1992 0.1426"},
    };
    // The last frame's far corner is 5 * 204 / 1024 = 0.9961 and 7 * 146 / 1024 = 0.9980, and it
    // is still shown at 12.9. At 13.2 the corner is 204 / 1024 = 0.1992 and 146 / 1024 = 0.1426,
    // which is frame 0, so the movie has started again.
    for (const auto& c : cases) {
        mnw.totl_time = c.t;
        EXPECT_EQ(first(draw(M, 0, 0, 1), "mtc 1"), c.mtc) << c.t;
    }
}

}  // namespace
