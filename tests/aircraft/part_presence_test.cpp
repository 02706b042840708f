// The part-presence test of the simulator, where failures and vectoring hide parts: the
// same answer from the test itself and from the table the flight model's frame holds.
#include <gtest/gtest.h>

#include <cstring>

#include "aircraft/acf.h"
#include "aircraft/acf_parts.h"
#include "shell/shared_records.h"
#include "tests/aircraft/acf_fixture.h"

namespace {

// Both ways of asking: the test itself and the frame's table of slot p.
int both(int p, int part, int kind)
{
    const int now = have_this_part_now(p, part, kind);
    PART_presence_begin(p);
    const int table = have_this_part(p, part, kind);
    PART_presence_end();
    EXPECT_EQ(now, table) << "part " << part << " kind " << kind;
    return now;
}

struct Presence : testing::Test {
    void SetUp() override
    {
        FIX_plane(veh[2]);
        veh[2].num_engines = veh[2].num_thrustpoints = 2;
        veh[2].engn_type[0] = veh[2].engn_type[1] = 1;
        memset(&flt[2], 0, sizeof flt[2]);
    }
};

TEST_F(Presence, AFailedEngineIsAbsentForEveryKind)
{
    for (int kind = 0; kind <= 6; kind++) EXPECT_EQ(both(2, 1, kind), kind == 3 || kind == 4 ? 0 : 1) << kind;
    flt[2].fail_stat[58 + 1] = 6;
    for (int kind = 0; kind <= 6; kind++) EXPECT_EQ(both(2, 1, kind), 0) << kind;
    EXPECT_EQ(both(2, 0, 0), 1) << "its neighbour works";
    flt[2].fail_stat[58 + 1] = 5;   // failing, not yet failed
    EXPECT_EQ(both(2, 1, 0), 1);
    flt[2].fail_stat[5 + 54] = 6;   // the nacelle of engine 1 shares its slot
    EXPECT_EQ(both(2, 54, 0), 0);
}

TEST_F(Presence, AWingPartIgnoresTheKindAndFollowsPartEqAndItsFailure)
{
    veh[2].part_eq[9] = 0;
    EXPECT_EQ(both(2, 9, 0), 0);
    veh[2].part_eq[9] = 1;
    for (int kind : {0, 3, 6, 9}) EXPECT_EQ(both(2, 9, kind), 1) << kind;
    flt[2].fail_stat[130 + 9] = 6;
    EXPECT_EQ(both(2, 9, 0), 0);
    EXPECT_EQ(both(2, 10, 0), veh[2].part_eq[10] ? 1 : 0) << "only its own slot";
}

TEST_F(Presence, APropellerVectoredToNinetyIsHiddenWhenTheAircraftSaysSo)
{
    flt[2].vert_disc_cant_vector[0] = 90.0f;
    EXPECT_EQ(both(2, 0, 6), 1) << "shown unless the aircraft hides it";
    veh[2].hide_prop_at_90_vect = 1;
    EXPECT_EQ(both(2, 0, 6), 0);
    EXPECT_EQ(both(2, 0, 0), 0) << "engine and disc are one part";
    flt[2].vert_disc_cant_vector[0] = 89.9f;
    EXPECT_EQ(both(2, 0, 6), 1);
    EXPECT_EQ(both(2, 1, 6), 1);
}

}  // namespace
