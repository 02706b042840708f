// The editor's copy of the part drawing: it never loses flaps, so a failure state left in
// the record still shows every flap as the user built it.
#include <gtest/gtest.h>

#include "scene/plane_parts.h"
#include "shell/HL_TYPES.h"
#include "tests/scene/parts_fixture.h"

using EditorPart = Parts;

TEST_F(EditorPart, FlapsStayWithAFailureSet)
{
    make_wing(8, 1, -1);
    veh[0].flap[8][0] = 1;
    flt[0].fail_stat[28] = FLT_FAILED;
    int s = 0, r = 0;
    // at zero deflection: one whole strip through the trailing edge
    auto all = record([&] { plot_plane_part(0, 8); });
    auto strips = PF_mode(all, GL_TRIANGLE_STRIP);
    ASSERT_EQ(strips.size(), 1u);
    bool trailing_edge = false;
    for (const vtx& v : strips[0].v)
        if (which(8, v.raw, &s, &r) && r == 6) trailing_edge = true;
    EXPECT_TRUE(trailing_edge);
    EXPECT_TRUE(PF_mode(all, GL_TRIANGLES).empty());
    // deflected: the flap drawn turned behind the cut strip
    flt[0].flap_def[8] = 20;
    strips = PF_mode(record([&] { plot_plane_part(0, 8); }), GL_TRIANGLE_STRIP);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[1].v.size(), 10u);
}
