// The default panels: their rows against the instrument-type table, the choice by
// cockpit and engine type, and the reset of the aircraft's panel as one command.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/ins_path.h"
#include "apps/hullwright/default_layouts.h"
#include "apps/hullwright/pln_panel.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/apps/hullwright/undo_wrap.h"
#include "tests/graphics2d/g2d_fixture.h"

// The undo stack's calls, recorded with the slots as they were at each call.
struct undo_call {
    std::string what;
    std::vector<int> types;
};
static std::vector<undo_call> undo_log;
static undo_call with_slots(std::string what)
{
    // The vector copies the slots, so an entry keeps the types as they stood at that call even
    // after the panel changes.
    return {std::move(what), std::vector<int>(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS)};
}
void wrap_UNDO_BeginCommand(const char* name)
{
    // Logged before the real call, so the entry holds the panel as the caller left it when the
    // command began.
    undo_log.push_back(with_slots(std::string("begin ") + name));
    real_UNDO_BeginCommand(name);
}
void wrap_UNDO_CompleteCommand()
{
    undo_log.push_back(with_slots("complete"));
    real_UNDO_CompleteCommand();
}
// Undo and redo pass straight through without an entry, so the log's size counts begins and
// completes alone.
void wrap_UNDO_Undo() { real_UNDO_Undo(); }
void wrap_UNDO_Redo() { real_UNDO_Redo(); }

namespace {

// Takes the last part of a colon-separated path and drops its final four characters, the length of
// an extension such as a dot and three letters. With no colon, rfind gives npos, and npos + 1
// wraps to 0, which keeps the whole string. The type indexes ins_path unchecked, so callers must
// pass one in range.
std::string bitmap_name(int type)
{
    std::string p = ins_path[type];
    p = p.substr(p.rfind(':') + 1);
    return p.size() > 4 ? p.substr(0, p.size() - 4) : p;
}

// Rows in layouts 0 to 5. The six counts all differ, so the next test can tell which layout was
// chosen from its row count alone.
const int ROWS[6] = {63, 68, 23, 82, 66, 39};

TEST(DefaultLayouts, EveryRowNamesItsTypesBitmapAndSitsAloneOnThePanel)
{
    for (int k = 0; k < 6; k++) {
        const layout_table L = default_layout(k);
        ASSERT_EQ(L.n, ROWS[k]) << "layout " << k;
        std::set<std::pair<float, float>> centres;
        for (int r = 0; r < L.n; r++) {
            const layout_row& row = L.rows[r];
            // Fatal on failure, because the next line uses the type as an index.
            ASSERT_TRUE(row.type >= 0 && row.type < INS_TYPES) << "layout " << k << " row " << r;
            EXPECT_EQ(bitmap_name(row.type), row.name) << "layout " << k << " row " << r << " code " << row.type;
            EXPECT_TRUE(row.x > 0 && row.x < 1024 && row.y > 0 && row.y < 768) << "layout " << k << " row " << r;
            // The insert reports false when an equal pair is already in the set, so only exactly
            // equal centres count as shared.
            EXPECT_TRUE(centres.insert({row.x, row.y}).second) << "layout " << k << " row " << r << " shares a centre";
        }
    }
}

TEST(DefaultLayouts, CockpitTypeThenFirstEngineChooseTheLayout)
{
    // Cockpit 1 with engine 2 gives 82 rows, not the 66 that engine 2 gives cockpits 0 and 3, so
    // the cockpit is decided first. Unknown values such as -1 and 99 fall back to the 39-row
    // layout.
    struct { int cockpit, engine, rows; } cases[] = {
        {2, 0, 63}, {2, 7, 63}, {2, 6, 68}, {4, 6, 23}, {1, 2, 82},
        {0, 8, 66}, {0, 2, 66}, {3, 2, 66}, {0, 0, 39}, {0, 6, 39}, {7, 7, 39}, {-1, 99, 39},
    };
    for (const auto& c : cases)
        EXPECT_EQ(default_layout_for(c.cockpit, c.engine).n, c.rows) << c.cockpit << " " << c.engine;
}

TEST(DefaultLayouts, TurbinePropellerEnginesAreTypes2And8Only)
{
    for (int t = -1; t <= 10; t++) {
        veh[3].engn_type[5] = t;
        EXPECT_EQ(en_is_turbo(3, 5), t == 2 || t == 8 ? 1 : 0) << t;
    }
    // Engine 0 of aircraft 0 is made a turbine propeller, so an index of -1 wrongly brought up to
    // 0 would answer 1 below.
    veh[0].engn_type[0] = 2;
    EXPECT_EQ(en_is_turbo(-1, 0), 0);
    EXPECT_EQ(en_is_turbo(ACF_SLOTS, 0), 0);
    EXPECT_EQ(en_is_turbo(0, 8), 0);
}

class Reset : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        undo_log.clear();
        // Every slot starts with a type other than -1, a position of its own and a size other than
        // 1, so a slot that the reset fills, empties or leaves alone can be told apart.
        for (int en = 0; en < PNL_SLOTS; en++) {
            veh[0].ins_type[en] = en % 7;
            veh[0].ins_x[en] = (float)en;
            veh[0].ins_y[en] = (float)-en;
            veh[0].ins_size[en] = 2.5f;
        }
        glo_ins_sel = {3, 250};
    }
};

TEST_F(Reset, LaysOutTheChosenLayoutInOneCommandBegunBeforeAnyChange)
{
    veh[0].cockpit_type = 4;
    veh[0].engn_type[0] = 0;
    const std::vector<int> before(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS);
    set_default_instruments();
    ASSERT_EQ(undo_log.size(), 2u);
    EXPECT_EQ(undo_log[0].what, "begin Reset default instruments.");
    EXPECT_EQ(undo_log[0].types, before) << "the command's snapshot holds the old panel";
    EXPECT_EQ(undo_log[1].what, "complete");
    const layout_table L = default_layout_for(4, 0);
    for (int k = 0; k < L.n; k++) {
        EXPECT_EQ(veh[0].ins_type[k], L.rows[k].type) << k;
        EXPECT_EQ(veh[0].ins_x[k], L.rows[k].x) << k;
        EXPECT_EQ(veh[0].ins_y[k], L.rows[k].y) << k;
        EXPECT_EQ(veh[0].ins_size[k], 1) << k;
    }
    // The layout for cockpit 4 has 23 rows, filling slots 0 to 22; the rest are emptied by type
    // -1.
    for (int en = 23; en < PNL_SLOTS; en++) {
        EXPECT_EQ(veh[0].ins_type[en], -1) << en;
        EXPECT_EQ(veh[0].ins_size[en], 1) << en;
        EXPECT_EQ(veh[0].ins_x[en], (float)en) << "an emptied slot keeps its place";
    }
    EXPECT_EQ(glo_ins_sel, (std::set<int>{3, 250})) << "the selection keeps its slot numbers";
}

TEST_F(Reset, TwiceGivesTheSamePanelAndTheHalfSizedLevers)
{
    veh[0].cockpit_type = 1;
    set_default_instruments();
    // Kept from the first reset: a size scaled in place instead of set would go from 0.5 to 0.25
    // on the second.
    const std::vector<float> sizes(veh[0].ins_size, veh[0].ins_size + PNL_SLOTS);
    const std::vector<int> types(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS);
    set_default_instruments();
    EXPECT_EQ(std::vector<float>(veh[0].ins_size, veh[0].ins_size + PNL_SLOTS), sizes);
    EXPECT_EQ(std::vector<int>(veh[0].ins_type, veh[0].ins_type + PNL_SLOTS), types);
    EXPECT_EQ(veh[0].ins_size[75], 0.5f);
    EXPECT_EQ(veh[0].ins_size[76], 0.5f);
    EXPECT_EQ(veh[0].ins_size[74], 1);
    // Each reset logs a begin and a complete, so two resets make four entries.
    EXPECT_EQ(undo_log.size(), 4u) << "one command each";
}

TEST_F(Reset, TheTwoLandingLightsOfTheType2LayoutAreInstances1And2)
{
    veh[0].cockpit_type = 2;
    veh[0].engn_type[0] = 7;
    set_default_instruments();
    const int light = veh[0].ins_type[27];
    EXPECT_EQ(bitmap_name(light), "but_land_light");
    std::vector<int> of_type;
    for (int en = 0; en < PNL_SLOTS; en++)
        if (veh[0].ins_type[en] == light) of_type.push_back(en);
    // The scan runs in slot order, so slot 27 is the first light and 32 the second; a third slot
    // of this type would fail the comparison.
    EXPECT_EQ(of_type, (std::vector<int>{27, 32}));
}

}  // namespace
