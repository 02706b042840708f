// The editors' object list: both keep every command after the lists are compiled (they
// draw them themselves); the world editor keeps the object type and places instances in
// cell [0][0] at height 0, the aircraft editor places none. The world editor keeps a
// custom object it cannot read, at its place and under its name; the aircraft editor
// refuses it as the simulator does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

class EditorObjects : public Drawn {};

TEST_F(EditorObjects, KeepTheirCommandsAndPlaceAsTheEditorDoes)
{
    vec_mod.clear();
    folder.write("app/Custom Scenery/T/e.obj",
                 "I\n700\nOBJ\nbrick\nquad\n0 0 0 0 0\n0 0 10 0 1\n10 0 10 1 1\n10 0 0 1 0\nend\n");
    std::string p = std::string(app_path) + "Custom Scenery:T:e.obj";
    std::vector<char> b(p.begin(), p.end());
    b.push_back(0);
    buc[0][0].vec_ins.clear();
    const int M = build_obs(500, 700, 30, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION);
    ASSERT_EQ(M, 0);
    EXPECT_EQ(vec_mod[M].vec_lod[0].vec_act.size(), 7u);   // 4 13 17 17 17 17 21
    if constexpr (APP_KIND == PROG_TERRAMOLD) {
        EXPECT_EQ(vec_mod[M].mod_type, OBJ_TYPE_FILE);
        ASSERT_EQ(buc[0][0].vec_ins.size(), 1u);
        EXPECT_EQ(buc[0][0].vec_ins[0].xyzpsi[0], 500.0f);
        EXPECT_EQ(buc[0][0].vec_ins[0].xyzpsi[1], 0.0f);
        EXPECT_EQ(buc[0][0].vec_ins[0].xyzpsi[2], 700.0f);
    } else {
        EXPECT_EQ(vec_mod[M].mod_type, 2);
        EXPECT_TRUE(buc[0][0].vec_ins.empty());
    }
}

TEST_F(EditorObjects, AnUnreadObjectIsKeptOnlyByTheWorldEditor)
{
    folder.write("app/Custom Scenery/T/bad.obj", "I\n700\nOBJ\nbrick\nquad\n0 0 0 0 0\n");
    const std::string bad = std::string(app_path) + "Custom Scenery/T/bad.obj";
    const std::string missing = std::string(app_path) + "Custom Scenery/T/gone.obj";
    for (const std::string& name : {std::string("un-selected"), missing, bad}) {
        vec_mod.clear();
        buc[0][0].vec_ins.clear();
        std::vector<char> b(name.begin(), name.end());
        b.push_back(0);
        const int M = build_obs(5, 7, 90, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION);
        if constexpr (APP_KIND == PROG_TERRAMOLD) {
            ASSERT_EQ(M, 0) << name;
            EXPECT_STREQ(vec_mod[M].path, name.c_str());
            EXPECT_EQ(vec_mod[M].mod_type, OBJ_TYPE_FILE);
            ASSERT_EQ(vec_mod[M].vec_lod.size(), 1u);
            EXPECT_TRUE(vec_mod[M].vec_lod[0].vec_act.empty()) << "nothing to draw: " << name;
            ASSERT_EQ(buc[0][0].vec_ins.size(), 1u);
            EXPECT_EQ(buc[0][0].vec_ins[0].xyzpsi[3], 90.0f);
            EXPECT_EQ(build_obs(6, 8, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION), M) << "one model for the name";
        } else {
            EXPECT_EQ(M, -1) << name;
            EXPECT_TRUE(vec_mod.empty());
            EXPECT_TRUE(buc[0][0].vec_ins.empty());
        }
    }
}

}  // namespace
