// Built-in structures by their commands: radio-mast and glide-slope bracing, roof
// rectangles by height, the object kinds, landable roofs, the cooling tower's steps,
// one key for blocks of one height band, low and negative heights, and an unknown type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

// Generates the built-in structures and reads the result back from the command lists, without
// looking at pixels. One route, gen, calls the generator directly and yields the raw commands; the
// other, build, goes through build_obs and yields an index into vec_mod after finishing. Both work
// on the global vec_mod, which is emptied before each test. The list gen returns is a reference
// into that global, so the next gen call replaces it and a test must finish with one list before
// asking for another.
class Builtins : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        vec_mod.clear();
    }
    // the generated commands of one type before any finishing
    static const std::vector<vec_act_struct>& gen(int type, float dh)
    {
        vec_mod.assign(1, vec_mod_struct{});
        vec_mod[0].mod_type = 1;
        vec_mod[0].vec_lod.resize(1);
        build_cmd_restart();
        int C = 0;
        build_default_object(type, dh, "label", 0, 0, &C);
        return vec_mod[0].vec_lod[0].vec_act;
    }
    static int count(const std::vector<vec_act_struct>& a, int act)
    {
        int n = 0;
        for (const vec_act_struct& r : a) n += r.act == act;
        return n;
    }
    // "y:r" of every bracing line (one starting at x = 0 with z = -1, ending at x = 0.9)
    static std::vector<std::string> bracing(const std::vector<vec_act_struct>& a)
    {
        std::vector<std::string> out;
        // Looks at neighbouring commands, since a line is two vertices in a row. The float
        // literals matter: 0.9f and 0.8f match the stored floats exactly, where a plain 0.9 would
        // not. Lines starting at height 0 are left out.
        for (size_t k = 0; k + 1 < a.size(); k++)
            if (a[k].act == ACT_LINE_VRT && a[k].dat[0] == 0 && a[k].dat[2] == -1 && a[k + 1].act == ACT_LINE_VRT &&
                a[k + 1].dat[0] == 0.9f && a[k].dat[1] > 0) {
                char s[32];
                snprintf(s, sizeof s, "%g:%s", a[k].dat[1], a[k].dat[4] == 0.8f ? "w" : "r");
                out.push_back(s);
            }
        return out;
    }
    // The fourth value of a light command tells its kind, and the heights come back in the order
    // of the commands.
    static std::vector<float> light_heights(const std::vector<vec_act_struct>& a, float code)
    {
        std::vector<float> out;
        for (const vec_act_struct& r : a)
            if (r.act == ACT_LIGHT && r.dat[3] == code) out.push_back(r.dat[1]);
        return out;
    }
    static int build(int type, float dh, const char* label)
    {
        // build_obs is given a writable buffer, not the caller's constant text.
        char b[500];
        snprintf(b, sizeof b, "%s", label);
        return build_obs(0, 0, 0, dh, b, type, OBJ_BUILD_AUTOGEN);
    }
};

TEST_F(Builtins, RadioMastsBraceAndLightByHeight)
{
    const auto& low = gen(3, 2);
    EXPECT_TRUE(bracing(low).empty());
    EXPECT_TRUE(light_heights(low, 9.9f).empty());
    EXPECT_EQ(light_heights(low, 9.8f), std::vector<float>{2});
    EXPECT_EQ(count(low, ACT_LINE_VRT), 6);   // three legs
    EXPECT_EQ(count(low, ACT_HARD_QUAD), 1);  // the hut

    // From here on the reference low must not be used, as this call has replaced the list it
    // points to.
    const auto& tall = gen(3, 30);
    // Braces start at 2 and follow every 3 units. The colour changes by bands of ten: 2 to 8 are
    // w, 11 to 17 r, and 20 to 29 w again, which is why the last group has four.
    EXPECT_EQ(bracing(tall), (std::vector<std::string>{"2:w", "5:w", "8:w", "11:r", "14:r", "17:r", "20:w", "23:w", "26:w",
                                                       "29:w"}));
    // Side lights start at 2 and repeat every ten units; the light of kind 9.8 sits at the very
    // top, here 30.
    EXPECT_EQ(light_heights(tall, 9.9f), (std::vector<float>{2, 12, 22}));
    EXPECT_EQ(light_heights(tall, 9.8f), std::vector<float>{30});
}

TEST_F(Builtins, GlideSlopeBracingAlternatesByThrees)
{
    // The colour follows the whole part of height / 3: 1 and 2 give 0 and are w, 3 to 5 give 1 and
    // are r, 6 to 8 give 2 and are w. The structure has its own height, as the one passed in is 0.
    EXPECT_EQ(bracing(gen(12, 0)), (std::vector<std::string>{"1:w", "2:w", "3:r", "4:r", "5:r", "6:w", "7:w", "8:w", "9:r",
                                                             "10:r", "11:r", "12:w", "13:w", "14:w"}));
}

TEST_F(Builtins, RoofRectanglesFollowHeightAndPad)
{
    // For type 90 the change comes just above 150: at 150 the roof uses the right half of the
    // texture, at 151 the left. The pad of type 105 uses the left half even at height 10.
    struct { int type; float dh; float s1, s2; } cases[] = {
        {90, 150, 0.5f, 1.0f}, {90, 151, 0.0f, 0.5f}, {105, 10, 0.0f, 0.5f}, {2, 40, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        const auto& a = gen(c.type, c.dh);
        int roof = -1;
        for (int k = 0; k < (int)a.size(); k++)
            if (a[k].act == ACT_HARD_QUAD) roof = k;
        // The offsets below count from the last hard quad: its normal comes first, then the four
        // corners, so +2 and +4 are opposite corners and show the full width of the rectangle.
        ASSERT_GE(roof, 0);
        EXPECT_FLOAT_EQ(a[roof + 2].dat[3], c.s1) << c.type << " " << c.dh;
        EXPECT_FLOAT_EQ(a[roof + 4].dat[3], c.s2) << c.type << " " << c.dh;
        EXPECT_FLOAT_EQ(a[roof + 2].dat[1], c.dh);
    }
}

TEST_F(Builtins, KindsAndLandableRoofs)
{
    struct { int type; const char* label; float dh; int mod_type, roofs; } cases[] = {
        {105, "HELIPAD SO GIVE EXACT HEIGHT!", 20, 3, 1}, {10, "NAVAID: VOR", 0, 1, 0}, {9, "NAVAID: NDB", 0, 2, 1},
        {11, "NAVAID: ILS", 0, 2, 7}, {12, "NAVAID: SLO", 0, 2, 1}, {13, "NAVAID: MAR", 0, 2, 2},
        {3, "radio tower", 30, 2, 1}, {2, "block", 40, 2, 1}, {90, "block", 400, 2, 1}, {6, "stacks", 80, 2, 0},
        {5, "cooling tower", 100, 2, 0}, {1, "KSBD tower", 30, 2, 1}, {94, "hangar", 0, 2, 1},
    };
    for (const auto& c : cases) {
        const int M = build(c.type, c.dh, c.label);
        ASSERT_GE(M, 0) << c.label;
        EXPECT_EQ(vec_mod[M].mod_type, c.mod_type) << c.label;
        // what stays after the build is what runs every frame: each roof is among it
        EXPECT_EQ(count(vec_mod[M].vec_lod[0].vec_act, ACT_HARD_QUAD), c.roofs) << c.label;
        for (size_t k = 0; k + 1 < vec_mod[M].vec_lod[0].vec_act.size(); k++)
            if (vec_mod[M].vec_lod[0].vec_act[k].act == ACT_HARD_QUAD) {
                // The command after a hard quad is its normal. A y of about 1 means that the
                // surface faces straight up; the tolerance allows for rounding.
                EXPECT_NEAR(vec_mod[M].vec_lod[0].vec_act[k + 1].dat[1], 1.0f, 1e-5f) << c.label;
            }
    }
}

TEST_F(Builtins, CoolingTowerStepsRepeatTheirFirst)
{
    const auto& a = gen(5, 100);
    int strips = 0, normals = 0, lights = 0;
    for (size_t k = 0; k < a.size(); k++) {
        // Each strip starts its own count of normals.
        if (a[k].act == ACT_QUAD_STRIP) strips++, normals = 0;
        if (a[k].act == ACT_NORMAL && strips > 0 && strips <= 5) normals++;
        if (a[k].act == ACT_END && a[k - 1].act == ACT_VRT && strips >= 1 && normals > 0) {
            // Thirteen normals make twelve steps round the tower, with the first repeated to close
            // the ring.
            EXPECT_EQ(normals, 13);
            // Far below zero, so the check stays off until the next strip resets the count.
            normals = -1000;
        }
        lights += a[k].act == ACT_LIGHT;
    }
    EXPECT_EQ(strips, 5);
    EXPECT_EQ(lights, 13);
    EXPECT_EQ(count(a, ACT_SMOKE_WHITE), 1);
}

TEST_F(Builtins, BlocksOfOneBandShareTheFirstObject)
{
    const int M = build(2, 91, "block");
    // The key holds the height divided by ten: 91 and 95 both give block9. The second call
    // therefore returns the first index and adds no entry, although its type is 92 and not 2.
    EXPECT_EQ(build(92, 95, "block"), M);
    EXPECT_EQ(vec_mod.size(), 1u);
    EXPECT_STREQ(vec_mod[M].path, "block9");
}

TEST_F(Builtins, LowAndNegativeHeightsStayAboveTheBase)
{
    // A height of 0.5 is lower than the parts these structures are made of, and -3 lies under the
    // ground; neither may push a tower vertex or a smoke source below 0.
    for (float dh : {0.5f, -3.0f}) {
        const auto& tower = gen(1, dh);
        for (const vec_act_struct& r : tower)
            if (r.act == ACT_VRT) {
                EXPECT_GE(r.dat[1], 0.0f) << dh;
            }
        for (int type : {5, 6})
            for (const vec_act_struct& r : gen(type, dh))
                if (r.act == ACT_SMOKE_BLACK || r.act == ACT_SMOKE_WHITE) {
                    EXPECT_GE(r.dat[1], 0.0f) << dh;
                }
    }
}

TEST_F(Builtins, AnUnknownTypeIsFatal)
{
    // Type 4 has no built-in structure. The exit happens in a child process, and just its code is
    // checked, not its message.
    EXPECT_EXIT(build(4, 10, "odd label"), ::testing::ExitedWithCode(1), "");
}

}  // namespace
