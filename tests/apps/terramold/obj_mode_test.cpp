// The object screen's records: what a new object takes from the last one, the custom
// object without a file and its file chosen later, the height field in either unit,
// the pick, and a delete that takes only what the map shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/terramold/obj_mode.h"
#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_view.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "tests/apps/terramold/tm_grid_fixture.h"
#include "world/world_lists.h"

namespace {

// The editor's placement without a GL context: one model per name, typed by the caller.
int place(float lon, float lat, float value, float, char* path, int type, int)
{
    if (strcmp(path, "unbuildable") == 0) return -1;
    int M = -1;
    for (int k = 0; k < (int)vec_mod.size(); k++)
        if (strcmp(vec_mod[k].path, path) == 0) M = k;
    if (M < 0) {
        vec_mod.emplace_back();
        snprintf(vec_mod.back().path, sizeof vec_mod.back().path, "%s", path);
        vec_mod.back().mod_type = type;
        M = (int)vec_mod.size() - 1;
    }
    buc[0][0].vec_ins.push_back(vec_ins_struct{M, {lon, 0, lat, value}});
    return M;
}

struct Objects {
    TmGrid grid{33, -119};
    Objects()
    {
        CON_set_defaults();
        vec_mod.clear();
        buc[0][0].vec_ins.clear();
        set.ins_index = 0, set.units = 625;
        TM_set_loaders(place, nullptr);
    }
    ~Objects()
    {
        TM_set_loaders(nullptr, nullptr);
        buc[0][0].vec_ins.clear();
        vec_mod.clear();
    }
};

std::string model(int k) { return vec_mod[buc[0][0].vec_ins[k].mod].path; }
float value(int k) { return buc[0][0].vec_ins[k].xyzpsi[3]; }

}  // namespace

TEST(ObjectRecords, ANewObjectTakesTheLastOnesValueAndItsKindsName)
{
    Objects o;
    EXPECT_EQ(OBJ_place(2, 33.5f, -118.5f), 0);
    EXPECT_EQ(value(0), 0.0f) << "an empty tile: height 0";
    EXPECT_EQ(model(0), "2");
    EXPECT_EQ(OBJ_place(8, 33.6f, -118.6f), 1);
    EXPECT_EQ(model(1), "un-selected") << "no custom object yet to take a file from";
    EXPECT_EQ(OBJ_type(1), 8);
    buc[0][0].vec_ins[1].xyzpsi[3] = 270;
    EXPECT_EQ(OBJ_place(6, 33.7f, -118.7f), 2);
    EXPECT_EQ(value(2), 270.0f) << "the custom object's heading as the new height";
    EXPECT_EQ(model(2), "6");
    EXPECT_EQ(set.ins_index, 2);

    // A file chosen for the selected custom object: the same place, heading and index.
    set.ins_index = 1;
    buc[0][0].vec_ins[1].xyzpsi[3] = 0;
    char chosen[500] = "/app/Custom Scenery/T/objects/mast.obj";
    ASSERT_EQ(OBJ_replace_model(chosen), 1);
    ASSERT_EQ(buc[0][0].vec_ins.size(), 3u);
    EXPECT_EQ(model(1), chosen);
    EXPECT_EQ(buc[0][0].vec_ins[1].xyzpsi[2], 33.6f);
    EXPECT_EQ(buc[0][0].vec_ins[1].xyzpsi[0], -118.6f);
    EXPECT_EQ(value(1), 0.0f);
    EXPECT_EQ(model(2), "6");
    EXPECT_EQ(OBJ_place(8, 33.8f, -118.8f), 3);
    EXPECT_EQ(model(3), chosen) << "the last custom object's model";
    EXPECT_EQ(value(3), 0.0f);
    char refused[500] = "unbuildable";
    EXPECT_EQ(OBJ_replace_model(refused), 0);
    EXPECT_EQ(model(1), chosen) << "a model not built leaves the object as it was";
    EXPECT_EQ(OBJ_place(8, 33.8f, -118.8f), 4);
}

TEST(ObjectRecords, TheHeightFieldShowsAndStoresFeetOrWholeMetres)
{
    Objects o;
    OBJ_place(3, 33.5f, -118.5f);
    buc[0][0].vec_ins[0].xyzpsi[3] = 100;
    EXPECT_EQ(OBJ_height_shown(), 100.0f);
    OBJ_height_typed(120);
    EXPECT_EQ(value(0), 120.0f);
    set.units = 626;
    buc[0][0].vec_ins[0].xyzpsi[3] = 100;
    EXPECT_EQ(OBJ_height_shown(), 30.0f);
    OBJ_height_typed(50);
    EXPECT_NEAR(value(0), 164.04f, 0.01f) << "50 m in feet";
    buc[0][0].vec_ins.clear();
    EXPECT_EQ(OBJ_height_shown(), 0.0f);
    OBJ_height_typed(50);   // nothing selected: nothing to store
    EXPECT_TRUE(buc[0][0].vec_ins.empty());
}

TEST(ObjectRecords, ThePickIsTheNearestAndADeleteTakesOnlyWhatTheMapShows)
{
    Objects o;
    EXPECT_EQ(OBJ_pick(33.5f, -118.5f, 0), -1);
    OBJ_delete();
    OBJ_move(33, -118);
    OBJ_place(2, 33.5f, -118.5f);
    OBJ_place(2, 33.5f, -118.5f);   // the same place: the first wins
    OBJ_place(2, 33.2f, -118.2f);
    OBJ_place(5, 40.0f, -100.0f);   // far off the map
    EXPECT_EQ(OBJ_pick(33.45f, -118.45f, 0), 0);
    EXPECT_EQ(set.ins_index, 0);
    EXPECT_EQ(OBJ_pick(38.0f, -105.0f, 0), 3) << "no distance limit";
    EXPECT_EQ(OBJ_pick(38.0f, -105.0f, 1), 2) << "only those the map shows";
    OBJ_delete();
    ASSERT_EQ(buc[0][0].vec_ins.size(), 3u);
    EXPECT_EQ(OBJ_type(2), 5);
    set.ins_index = 1;
    OBJ_move(33.9f, -119.5f);
    EXPECT_EQ(buc[0][0].vec_ins[1].xyzpsi[2], 33.9f);
    EXPECT_EQ(buc[0][0].vec_ins[1].xyzpsi[0], -119.5f) << "not held to the tile";
    buc[0][0].vec_ins.resize(1);
    buc[0][0].vec_ins[0].xyzpsi[2] = 40;
    set.ins_index = 0;
    EXPECT_EQ(OBJ_pick(33.5f, -118.5f, 1), -1) << "nothing shown: nothing deleted";
    EXPECT_EQ(OBJ_type(5), 0);
}
