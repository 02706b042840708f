// The linear-feature screen's point lists: new segments, the pick on screen, inserting
// on the mouse's side, deleting at a chain's end, and dragging held to the tile.
#include <gtest/gtest.h>

#include <vector>

#include "apps/terramold/lin_mode.h"
#include "apps/terramold/tm_view.h"
#include "shell/HL_TYPES.h"
#include "tests/apps/terramold/tm_grid_fixture.h"
#include "world/world_lists.h"

namespace {

vec_lin_struct pt(float lat, float lon, float flag)
{
    vec_lin_struct p{};
    p.data[0] = lat, p.data[1] = lon, p.data[8] = flag;
    return p;
}

struct Lines {
    TmGrid grid{33, -119};
    Lines()
    {
        for (int g = 0; g < 6; g++) LIN_group(g)->clear();
        set.vec_typ_sel = set.vec_ind_sel = 0;
    }
    ~Lines()
    {
        for (int g = 0; g < 6; g++) LIN_group(g)->clear();
    }
};

// A three-point road chain west to east, then a second chain of two points.
void roads()
{
    *LIN_group(0) = {pt(33.5f, -118.6f, 1), pt(33.5f, -118.5f, 1), pt(33.5f, -118.4f, -999), pt(33.2f, -118.2f, 1),
                     pt(33.3f, -118.2f, -999)};
}

}  // namespace

TEST(LinearRecords, ANewSegmentIsATwoPointChainCentredOnTheMouse)
{
    Lines l;
    LIN_new_segment(1, 33.5f, -118.5f);
    const std::vector<vec_lin_struct>& t = *LIN_group(1);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[0].data[0], 33.505f);
    EXPECT_EQ(t[0].data[8], 1.0f);
    EXPECT_FLOAT_EQ(t[1].data[0], 33.495f);
    EXPECT_EQ(t[1].data[8], -999.0f);
    EXPECT_EQ(t[1].data[1], -118.5f);
    EXPECT_EQ(LIN_group(6), nullptr);
}

TEST(LinearRecords, InsertGoesTowardTheMouseAndNeverPastAChainsEnd)
{
    struct Case { int sel; float mouse_lon; size_t size; int new_at; float lon; int sel_after; };
    const Case cases[] = {
        {1, -118.45f, 6, 2, -118.45f, 1},   // east of the middle, toward the next point: the selection stays
        {1, -118.55f, 6, 1, -118.55f, 1},   // west, toward the previous: the new point is selected
        {2, -118.3f, 5, -1, 0, 2},          // the chain's end, on the far side: nothing
        {2, -118.45f, 6, 2, -118.45f, 2},   // the chain's end, back toward the previous point
        {0, -118.7f, 5, -1, 0, 0},          // the first point, away from the chain
    };
    for (const Case& c : cases) {
        Lines l;
        roads();
        set.vec_ind_sel = c.sel;
        LIN_insert(c.mouse_lon);
        const std::vector<vec_lin_struct>& r = *LIN_group(0);
        ASSERT_EQ(r.size(), c.size) << c.sel << " " << c.mouse_lon;
        EXPECT_EQ(set.vec_ind_sel, c.sel_after);
        if (c.new_at >= 0) {
            EXPECT_FLOAT_EQ(r[c.new_at].data[1], c.lon) << c.sel << " " << c.mouse_lon;
            EXPECT_EQ(r[c.new_at].data[8], 1.0f);
        }
    }
}

TEST(LinearRecords, DeletingAChainsLastPointEndsItAtThePointBefore)
{
    Lines l;
    roads();
    set.vec_ind_sel = 2;
    LIN_delete();
    const std::vector<vec_lin_struct>& r = *LIN_group(0);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1].data[8], -999.0f) << "the first chain does not run on into the second";
    EXPECT_EQ(r[2].data[8], 1.0f);
    // A chain of one point goes with its point.
    *LIN_group(5) = {pt(33.1f, -118.1f, -999)};
    set.vec_typ_sel = 5, set.vec_ind_sel = 0;
    LIN_delete();
    EXPECT_TRUE(LIN_group(5)->empty());
    LIN_delete();   // a selection past the end: nothing
    EXPECT_TRUE(LIN_group(5)->empty());
}

TEST(LinearRecords, ThePickIsTheNearestOnScreenAndTheDragStaysInTheTile)
{
    Lines l;
    EXPECT_EQ(LIN_select(500, 300), 0) << "no features: no pick";
    LIN_move(40, 40);
    LIN_insert(0);
    LIN_delete();
    roads();
    *LIN_group(3) = {pt(33.212f, -118.212f, 1), pt(33.0f, -118.0f, -999)};
    EXPECT_EQ(LIN_select(ret_x_pix(-118.205f, 33.205f), ret_y_pix(33.205f)), 1);
    EXPECT_EQ(set.vec_typ_sel, 0) << "the road point lies nearer on screen";
    EXPECT_EQ(set.vec_ind_sel, 3);
    LIN_move(35.2f, -121.0f);
    EXPECT_EQ((*LIN_group(0))[3].data[0], 34.0f);
    EXPECT_EQ((*LIN_group(0))[3].data[1], -119.0f);
}
