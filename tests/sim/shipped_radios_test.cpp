// The radios over the navaids we ship: an approach down KSBD's ILS 06 and the NDB SB.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/radios.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/nav_files.h"
#include "world/world_lists.h"

// Places the user's aircraft by hand at points down an ILS approach and runs the radio routines at
// each, checking needles, markers and DME as it goes. No flight model runs in the loop: position
// and heading come from the navaid records in `vec_nav`, and results are read from the global
// `nav`. The closing ADF check relies on the position and radio state left by the last point.
// Dividing by `deg` gives radians, multiplying gives degrees.
static const float deg = 180.0f / 3.14159265f;

// The type is needed besides the identifier, since the localizer and glideslope here share "ISBD".
// The pointer goes straight into `vec_nav`, so it holds only while that list is unchanged.
static const vec_nav_struct* find_nav(int type, const char* id)
{
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == type && strcmp(n.nav_id, id) == 0) return &n;
    return nullptr;
}

TEST(ShippedRadios, DownKsbdsIls06BothNeedlesCentreTheMarkersLightAndTheDmeCountsDown)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    const vec_nav_struct* loc = find_nav(4, "ISBD");
    const vec_nav_struct* gs = find_nav(6, "ISBD");
    ASSERT_TRUE(loc && gs);

    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    flt[0].onground_any = flt[0].onground_all = 0;
    flt[0].cos_phi = flt[0].cos_the = 1.0f;
    nav.Nfreq[0] = 10935;
    nav.Nfreq[2] = 397;
    mnw.prd_FM = 0.05f;

    // From 8 nm out to the runway along the reciprocal of 070, on the 3-degree path.
    const double c = cos(loc->lat / deg);
    int lit_order[3] = {0, 0, 0}, n_lit = 0, o_om = 0, o_mm = 0, o_im = 0;
    float last_dme = 999.0f;
    int dme_rises = 0;
    for (double d = 8.0; d > 1.8; d -= 0.01) {
        flt_struct& f = flt[0];
        f.dob_lat = loc->lat - d * cos(70.0 / deg) / 60.0;
        // A degree of latitude is 60 nm, one of longitude 60 * c. At d = 8 the aircraft is 2.74 nm
        // south and 7.52 nm west of the localizer.
        f.dob_lon = loc->lon - d * sin(70.0 / deg) / 60.0 / c;
        double gx, gy, gz;
        // Height 0 serves to get x and z for the distance; the second conversion uses the real
        // elevation.
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, 0.0);
        xdob_xyz_with_latlonel(&gx, &gy, &gz, gs->lat, gs->lon, gs->h);
        const double dgs = std::hypot(gx - f.dob_x, gz - f.dob_z);
        f.dob_ele = gs->h + dgs * tan(3.0 / deg);
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
        f.psi = 70.0f + z_north_os((float)f.dob_lat, (float)f.dob_lon);
        for (int k = 0; k < 3; k++) {   // a few frames at each point: the needles settle
            radio_markers();
            radio_receive();
            radio_bearings();
            radio_dme();
        }
        // The first mile, 100 points of three 0.05 s frames, gives the needles 15 s to settle.
        if (d < 7.0) {
            EXPECT_NEAR(nav.hdef_dot[0], 0.0f, 0.35f) << d << " nm out";
            EXPECT_NEAR(nav.vdef_dot[0], 0.0f, 0.35f) << d << " nm out";
        }
        // Records only the change from off to on, so a marker lighting twice before the third slot
        // fills would spoil the expected 7, 8, 9.
        if (nav.ovr_OM && !o_om && n_lit < 3) lit_order[n_lit++] = 7;
        if (nav.ovr_MM && !o_mm && n_lit < 3) lit_order[n_lit++] = 8;
        if (nav.ovr_IM && !o_im && n_lit < 3) lit_order[n_lit++] = 9;
        o_om = nav.ovr_OM, o_mm = nav.ovr_MM, o_im = nav.ovr_IM;
        if (d < 7.0 && nav.dme_dist_nm[0] > last_dme + 1e-4f) dme_rises++;   // once it has caught up
        last_dme = nav.dme_dist_nm[0];
        EXPECT_EQ(nav.type[0], 4) << d;
        EXPECT_STREQ(nav.nav_id[0], "ISBD");
    }
    EXPECT_EQ(lit_order[0], 7);
    EXPECT_EQ(lit_order[1], 8);
    EXPECT_EQ(lit_order[2], 9);
    EXPECT_EQ(dme_rises, 0) << "the DME counts down all the way";
    EXPECT_LT(last_dme, 1.0f);
    EXPECT_EQ(nav.has_dme[0], 1);
    EXPECT_NEAR(nav.slope[0], 3.0f, 1e-5f);

    // The ADF on 397 points at SB.
    const vec_nav_struct* sb = find_nav(2, "SB");
    ASSERT_TRUE(sb);
    EXPECT_STREQ(nav.nav_id[2], "SB");
    double sx, sy, sz;
    xdob_xyz_with_latlonel(&sx, &sy, &sz, sb->lat, sb->lon, sb->h);
    // Zero points toward negative z and 90 toward positive x; the wrap turns, say, -170 - 70 =
    // -240 into 120.
    const float brg = atan2f((float)(sx - flt[0].dob_x), (float)(flt[0].dob_z - sz)) * deg;
    EXPECT_NEAR(nav.rel_bearing[2], fltwrap(brg - flt[0].psi, -180.0f, 180.0f), 0.1f);
}
