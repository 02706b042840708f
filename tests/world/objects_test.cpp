// The object list: keys and instances, both file versions read into commands (texture
// coordinates, joined primitives, levels of detail, normals), the cockpit's hard quads,
// and the users' files and peers' paths that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "shell/startup.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

// Writes small object files into a test folder and checks what the object code makes of them. A
// test takes one of two paths: read() parses the text straight into vec_mod[0], so the command
// list of a level can be compared number by number, while build_obs goes through the keyed list,
// places instances and loads textures. Both work on globals that outlive a test, so SetUp empties
// vec_mod and calls both forget functions before the body runs. Texture lookups also depend on
// env.custom_scene_path, which has to name the package before build_obs is called.
class Objects : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        vec_mod.clear();
        OBJ_forget();
        OBJ_draw_forget();
    }
    // writes text as "Custom Scenery/T/<name>" and gives the program's path of it
    std::string put(const std::string& name, const std::string& text)
    {
        // The folder takes slashes, while the path handed back uses colons. It is joined to
        // app_path with nothing between, so app_path has to end in its own separator.
        folder.write("app/Custom Scenery/T/" + name, text);
        return std::string(app_path) + "Custom Scenery:T:" + name;
    }
    // the object file read into a fresh object of the list, without building it
    int read(const std::string& text, int build_type = OBJ_BUILD_REGION)
    {
        const std::string p = put("r.obj", text);
        // The list is replaced by one blank object, so index 0 is right below and a second read()
        // in the same test sees nothing of the first. One level must exist before reading, as
        // commands go into a level.
        vec_mod.assign(1, vec_mod_struct{});
        snprintf(vec_mod[0].path, sizeof vec_mod[0].path, "%s", p.c_str());
        vec_mod[0].vec_lod.resize(1);
        char word[150];
        return OBJ_read_file(0, build_type, word);
    }
    static std::vector<int> codes(int L = 0)
    {
        std::vector<int> c;
        for (const vec_act_struct& a : vec_mod[0].vec_lod[L].vec_act) c.push_back(a.act);
        return c;
    }
    static const vec_act_struct& act(int C, int L = 0) { return vec_mod[0].vec_lod[L].vec_act[C]; }
    static size_t instances()
    {
        // Counts over the whole grid, so a test need not know which cell a position falls in.
        size_t n = 0;
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) n += buc[i][j].vec_ins.size();
        return n;
    }
};

// Code 4 carries two s and two t values for the whole quad, the corners follow as bare positions,
// and 99 ends the file.
const char* v2_quad = "I\n2 version\nbrick\n4 0.1 0.2 0.3 0.4\n0 0 0  10 0 0  10 10 0  0 10 0\n99\n";

TEST_F(Objects, OneKeyIsOneObjectWithAnInstancePerPlacing)
{
    std::string p = put("a.obj", v2_quad);
    // Instances are compared with this count, so the test does not rely on the grid being empty at
    // the start.
    const size_t before = instances();
    // build_obs gets a writable copy with its own terminating zero, not the string's buffer.
    std::vector<char> b(p.begin(), p.end());
    b.push_back(0);
    const int M = build_obs(10, 20, 30, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION);
    ASSERT_GE(M, 0);
    // The same path at another position gives the same index: the key decides the object, the
    // position only the instance.
    EXPECT_EQ(build_obs(50, 60, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION), M);
    EXPECT_EQ(vec_mod.size(), 1u);
    EXPECT_EQ(instances(), before + 2);
    EXPECT_EQ(vec_mod[M].mod_type, 2);
    // the compiled object keeps only what runs every frame: a plain quad runs nothing
    EXPECT_TRUE(vec_mod[M].vec_lod[0].vec_act.empty());
    EXPECT_NE(vec_mod[M].vec_lod[0].dl_day, 0);
    EXPECT_NE(vec_mod[M].vec_lod[0].dl_nit, 0);

    std::string m = std::string(app_path) + "Custom Scenery:T:none.obj";
    std::vector<char> missing(m.begin(), m.end());
    missing.push_back(0);
    // A missing file gives -1, and the count below shows that no instance was left behind for it.
    EXPECT_EQ(build_obs(0, 0, 0, 0, missing.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION), -1);
    EXPECT_EQ(instances(), before + 2);
}

TEST_F(Objects, BuiltInKeysTellHeightsApartByTenMetres)
{
    // The key is the label plus the whole tens of metres: 45 and 49 both give 4, 52 gives 5, and 5
    // gives 0. A height of exactly 0 adds no digit, so "block" and "block0" are different objects.
    // The helipad label counts tenths of a metre instead, so 12.34 gives 123.
    struct { float dh; const char* label; const char* key; } cases[] = {
        {45, "block", "block4"}, {52, "block", "block5"}, {49, "block", "block4"}, {5, "block", "block0"},
        {0, "block", "block"}, {12.34f, "HELIPAD SO GIVE EXACT HEIGHT!", "HELIPAD SO GIVE EXACT HEIGHT!123"},
    };
    
    for (const auto& c : cases) {
        char label[500];
        snprintf(label, sizeof label, "%s", c.label);
        const int M = build_obs(0, 0, 0, c.dh, label, c.dh == 12.34f ? 105 : 2, OBJ_BUILD_AUTOGEN);
        ASSERT_GE(M, 0);
        EXPECT_STREQ(vec_mod[M].path, c.key) << c.dh;
    }
    EXPECT_EQ(vec_mod.size(), 5u);   // 45 and 49 m are one object
}

TEST_F(Objects, Version2QuadsTakeTheirCornersFromTheCodeLine)
{
    // codes 6 and 7 are read as quads; two quads in a row share one begin and end
    ASSERT_EQ(read("I\n2 version\nbrick\n4 0.1 0.2 0.3 0.4\n0 0 0 10 0 0 10 10 0 0 10 0\n"
                   "6 0 1 0 1\n0 0 0 1 0 0 1 1 0 0 1 0\n99\n"), 1);
    // One begin (4), then a normal (13) and four vertices (17) for each quad, and one end (21).
    // The code 6 quad adds no begin of its own.
    EXPECT_EQ(codes(), (std::vector<int>{4, 13, 17, 17, 17, 17, 13, 17, 17, 17, 17, 21}));
    // The code line's 0.1 0.2 are the s range and 0.3 0.4 the t range. The first corner takes the
    // high s and high t, and the rest go round from there: high low, low low, low high.
    const float st[4][2] = {{0.2f, 0.4f}, {0.2f, 0.3f}, {0.1f, 0.3f}, {0.1f, 0.4f}};
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(act(2 + k).dat[3], st[k][0]);
        EXPECT_FLOAT_EQ(act(2 + k).dat[4], st[k][1]);
    }
    // With P0 (0,0,0), P1 (10,0,0) and P2 (10,10,0) the edges are (-10,0,0) and (0,10,0). Their
    // cross product is (0,0,-100), which is -1 in z at unit length.
    EXPECT_FLOAT_EQ(act(1).dat[2], -1.0f);   // (P0 - P1) x (P2 - P1)
}

TEST_F(Objects, AHardQuadStartsAPrimitiveOfItsOwn)
{
    // The three quads have the same corners, so a difference between their commands can come only
    // from the keyword.
    const std::string quad = "0 0 0 0 0\n0 0 10 0 1\n10 0 10 1 1\n10 0 0 1 0\n";
    const std::string text = "I\n700\nOBJ\nbrick\nquad\n" + quad + "quad_hard\n" + quad + "quad\n" + quad + "end\n";
    ASSERT_EQ(read(text), 1);
    // Three primitives of seven commands make 21. The hard quad begins with 5, which ends the run
    // before it, and the plain quad after it needs a new begin.
    EXPECT_EQ(codes(), (std::vector<int>{4, 13, 17, 17, 17, 17, 21, 5, 13, 17, 17, 17, 17, 21, 4, 13, 17, 17, 17, 17, 21}));
    // a cockpit has nothing to land on
    ASSERT_EQ(read(text, OBJ_BUILD_COCKPIT), 1);
    for (int c : codes()) EXPECT_NE(c, ACT_HARD_QUAD);
    // One begin, three times five commands for normal and vertices, and one end: 1 + 15 + 1 = 17.
    EXPECT_EQ(codes().size(), 17u);   // three quads joined
}

TEST_F(Objects, LevelsOfDetailFollowTheirMarkers)
{
    ASSERT_EQ(read("I\n700\nOBJ\nbrick\nATTR_LOD 0 1000\nlight\n0 0 0 10 0 0\n"
                   "ATTR_LOD 1000 5000\nline\n0 0 0 10 10 10\n0 1 0 10 10 10\nend\n"), 1);
    // The first ATTR_LOD uses the level that read() made and the second adds one, so two markers
    // give two levels, not three.
    ASSERT_EQ(vec_mod[0].vec_lod.size(), 2u);
    EXPECT_FLOAT_EQ(vec_mod[0].vec_lod[0].dis_near_sqr, 0);
    // Distances are kept squared: 1000 m becomes 1e6 and 5000 m becomes 25e6. The far limit of one
    // level equals the near limit of the next, so there is no gap between them.
    EXPECT_FLOAT_EQ(vec_mod[0].vec_lod[0].dis_far_sqr, 1e6f);
    EXPECT_FLOAT_EQ(vec_mod[0].vec_lod[1].dis_near_sqr, 1e6f);
    EXPECT_FLOAT_EQ(vec_mod[0].vec_lod[1].dis_far_sqr, 25e6f);
    EXPECT_EQ(codes(0), (std::vector<int>{34, 1, 14, 18, 34}));
    EXPECT_EQ(codes(1), (std::vector<int>{2, 15, 15, 19}));
    // The light's colour of 10 in the file is stored as 1.0, after the three coordinates in dat.
    EXPECT_FLOAT_EQ(act(2).dat[3], 1.0f);
}

TEST_F(Objects, QuadStripNormalsComeFromThePairsAroundThem)
{
    // pairs (a0, b0) .. (a2, b2): a on x = 0, b on x = 10, rising in y; the strip bends at pair 1
    ASSERT_EQ(read("I\n700\nOBJ\nbrick\nquad_strip 6\n"
                   "0 0 0 0 0\n10 0 0 1 0\n0 10 0 0 1\n10 10 0 1 1\n0 20 10 0 2\n10 20 10 1 2\nend\n"), 1);
    // A strip has one normal for each pair, not for each vertex, so three pairs give three groups
    // of 13, 17, 17 inside a single begin and end.
    EXPECT_EQ(codes(), (std::vector<int>{10, 13, 17, 17, 13, 17, 17, 13, 17, 17, 21}));
    // Hands out a pointer into the stored command, which is good only while vec_mod is left
    // unchanged.
    auto P = [](int C) { return act(C).dat; };
    // Works out (Pa - Pb) x (Pc - Pb) at unit length from the stored vertices and compares it with
    // the normal at command C. The arguments a, b and c are command indices, not vertex numbers:
    // a0 is 2, b0 is 3, a1 is 5, b1 is 6, a2 is 8 and b2 is 9.
    auto check = [&](int C, int a, int b, int c) {
        const float *pa = P(a), *pb = P(b), *pc = P(c);
        const float u[3] = {pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]}, v[3] = {pc[0] - pb[0], pc[1] - pb[1], pc[2] - pb[2]};
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float l = sqrtf(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int d = 0; d < 3; d++) EXPECT_NEAR(act(C).dat[d], n[d] / l, 1e-5f) << C;
    };
    // The first pair has no pair before it, so it looks ahead and shares pair 1's normal,
    // (0,0,-1). The last pair uses the bent part and gets about (0, 0.707, -0.707).
    check(1, 2, 6, 5);    // before pair 0: a0, b1, a1
    check(4, 2, 6, 5);    // before pair 1: a0, b1, a1
    check(7, 5, 9, 8);    // before pair 2: a1, b2, a2
}

TEST_F(Objects, UsersBadFilesAreRefusedOnce)
{
    const char* bad[] = {
        "I\n700\nOBJ\nbrick\nwobble\nend\n",                              // unknown keyword
        "I\n700\nOBJ\nbrick\nlight\n0 0 0 120 0 0\nend\n",                // colour out of range
        "I\n2 version\nbrick\n0\n99\n",                                   // code 0
        "I\n700\nOBJ\nbrick\nquad\n0 0 0 0 0\n",                          // cut short
        "I\n700\nOBJ\nbrick\npolygon -5\nend\n",                          // negative count
    };
    std::string lods = "I\n700\nOBJ\nbrick\n";                          // 65 levels of detail
    for (int k = 0; k < 65; k++) lods += "ATTR_LOD " + std::to_string(k) + " " + std::to_string(k + 1) + "\n";
    // The text is complete apart from its number of levels, so the refusal comes from the count
    // and not from a missing end.
    EXPECT_EQ(read(lods + "end\n"), -1);
    for (const char* text : bad) EXPECT_EQ(read(text), -1) << text;

    // read() left its own object in the list. It has to go, or the check for an empty list at the
    // end would fail.
    vec_mod.clear();
    std::string p = put("bad.obj", bad[0]);
    std::vector<char> b(p.begin(), p.end());
    b.push_back(0);
    EXPECT_EQ(build_obs(0, 0, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION), -1);
    put("bad.obj", v2_quad);   // not read again once refused
    // The file on disk is valid by now, so -1 shows that the refusal is remembered under the path.
    // Neither attempt leaves an entry in vec_mod.
    EXPECT_EQ(build_obs(0, 0, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION), -1);
    EXPECT_TRUE(vec_mod.empty());
}

TEST_F(Objects, StripsAndFansTooShortForTheirNormalsStayUpright)
{
    ASSERT_EQ(read("I\n700\nOBJ\nbrick\nquad_strip 2\n0 0 0 0 0\n10 0 0 1 0\ntri_fan 1\n0 0 0 0 0\n"
                   "tri_fan 4\n0 0 0 0 0\n10 0 0 1 0\n10 0 -10 1 1\n0 0 -10 0 1\nend\n"), 1);
    for (const vec_act_struct& a : vec_mod[0].vec_lod[0].vec_act)
        if (a.act == ACT_NORMAL) {
            // Too few points leave no two edges to cross, and scaling a zero vector to unit length
            // would give no usable number. EXPECT_NEAR also fails on NaN, so this catches that as
            // well.
            const float l = sqrtf(a.dat[0] * a.dat[0] + a.dat[1] * a.dat[1] + a.dat[2] * a.dat[2]);
            EXPECT_NEAR(l, 1.0f, 1e-5f);
        }
    EXPECT_FLOAT_EQ(act(1).dat[1], 1.0f);   // one pair: upright
}

TEST_F(Objects, PeerPathsStayInsideTheApplicationFolder)
{
    folder.write("app/Custom Scenery/T/peer.obj", v2_quad);
    char unterminated[500];
    memset(unterminated, 'a', sizeof unterminated);
    // The path with ".." in its middle would lead back to the same existing file and is still
    // refused. The last case fills its whole buffer with no terminating zero, so the search for
    // the end has to stop at cap.
    struct { const char* path; size_t cap; bool good; } cases[] = {
        {"Custom Scenery/T/peer.obj", 500, true}, {"../../etc/passwd", 500, false}, {"/abs/x.obj", 500, false},
        {"Custom Scenery/T/../T/peer.obj", 500, false}, {"Custom Scenery/T/peer.txt", 500, false},
        {unterminated, sizeof unterminated, false},
    };
    for (const auto& c : cases) EXPECT_EQ(OBJ_build_peer(3, c.path, c.cap) >= 0, c.good) << c.path;
    // The same path was accepted for 3 above, so here the refusal comes from the first argument.
    EXPECT_EQ(OBJ_build_peer(200, "Custom Scenery/T/peer.obj", 500), -1);
}

// A 4 x 4 24-bit bitmap of one colour.
std::string bmp(unsigned char r, unsigned char g, unsigned char b)
{
    std::string s = "BM";
    // Appends the low n bytes of v, lowest first, as the bitmap header wants them.
    auto le = [&](int v, int n) { for (int k = 0; k < n; k++) s += (char)((v >> (8 * k)) & 255); };
    // The header takes 54 bytes and the pixels 4 x 4 x 3 = 48. A row is 12 bytes, already a
    // multiple of four, so no padding is needed.
    le(54 + 48, 4), le(0, 4), le(54, 4), le(40, 4), le(4, 4), le(4, 4), le(1, 2), le(24, 2), le(0, 4), le(48, 4);
    le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
    // Bitmap pixels are stored blue, green, red.
    for (int k = 0; k < 16; k++) s += (char)b, s += (char)g, s += (char)r;
    return s;
}

TEST_F(Objects, OneTextureWordIsLoadedOnceWhateverItsFolder)
{
    folder.write("app/Custom Scenery/A/custom object textures/wall.bmp", bmp(200, 0, 0));
    folder.write("app/Custom Scenery/B/custom object textures/wall.bmp", bmp(0, 200, 0));
    // Only package A has a LIT picture, so B's object can get slot 501 only by sharing A's.
    folder.write("app/Custom Scenery/A/custom object textures/wallLIT.bmp", bmp(250, 250, 0));
    int M[2];
    for (int k = 0; k < 2; k++) {
        const std::string pkg = k == 0 ? "A" : "B";
        const std::string p = put(pkg + ".obj", "I\n2 version\nwall\n99\n");
        const std::string scene = std::string(app_path) + "Custom Scenery:" + pkg + ":";
        // Set before build_obs, because this path and not the object's own folder (both objects
        // lie in T) says which package's textures are meant.
        snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "%s", scene.c_str());
        std::vector<char> b(p.begin(), p.end());
        b.push_back(0);
        M[k] = build_obs(0, 0, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION);
        ASSERT_GE(M[k], 0);
    }
    env.custom_scene_path[0] = 0;
    EXPECT_EQ(vec_mod[M[0]].tex1, 500);
    EXPECT_EQ(vec_mod[M[0]].tex2, 501);
    EXPECT_EQ(vec_mod[M[1]].tex1, 500);   // the first package's, not B's own
    EXPECT_EQ(vec_mod[M[1]].tex2, 501);

    // A new run in the same process has a context of its own: the word loads again.
    MACIBM_init();
    OBJ_forget();
    OBJ_draw_forget();
    const std::string p = put("B.obj", "I\n2 version\nwall\n99\n");
    snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "%sCustom Scenery:B:", app_path);
    std::vector<char> b(p.begin(), p.end());
    b.push_back(0);
    const int again = build_obs(0, 0, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION);
    env.custom_scene_path[0] = 0;
    ASSERT_GE(again, 0);
    // Slot numbers start again at 500, so the number alone cannot show a new load. The pixels read
    // below can: A's wall was red, B's is green.
    EXPECT_EQ(vec_mod[again].tex1, 500);
    int w = 0, h = 0;
    const std::vector<unsigned char> t = texture_rgba(500, 0, &w, &h);
    ASSERT_GT(w * h, 0) << "the texture is in the new context";
    EXPECT_GT(t[1], 150) << "B's own green this time";
    EXPECT_LT(t[0], 50);
}

// A texture slot was once reused after 500 loads while older objects still drew with it.
TEST_F(Objects, TheTextureCacheNeverHandsOutASlotInUse)
{
    // 600 objects with 600 texture words: 500 get a slot each, the later ones none
    for (int k = 0; k < 600; k++) {
        const std::string w = "t" + std::to_string(k);
        // The blue value wraps at 256, so t0 and t256 have the same pixels. Their words differ,
        // and they still get a slot each.
        folder.write("app/Custom Scenery/T/custom object textures/" + w + ".bmp", bmp(10, 20, (unsigned char)k));
        const std::string p = put(w + ".obj", "I\n2 version\n" + w + "\n99\n");
        std::vector<char> b(p.begin(), p.end());
        b.push_back(0);
        const std::string scene = std::string(app_path) + "Custom Scenery:T:";
        snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "%s", scene.c_str());
        // The result k shows that each file became a new object at the end of the list.
        ASSERT_EQ(build_obs(0, 0, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION), k);
    }
    env.custom_scene_path[0] = 0;
    // Checked after all 600 are built, so the slots of the early objects are seen as the late
    // loads left them.
    for (int k = 0; k < 600; k++) {
        const int t = vec_mod[k].tex1;
        if (k < 500) {
            ASSERT_EQ(t, 500 + k);
        } else {
            // From the 501st word on, the object gets the "none" value. Starting again at 500
            // would change the picture on object 0.
            EXPECT_EQ(t, OBJ_TEX_NONE_DAY) << k;
        }
        EXPECT_EQ(vec_mod[k].tex2, OBJ_TEX_NONE_NIT);
    }
}

}  // namespace
