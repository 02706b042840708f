// The navigation displays over the navaids we ship: down KSBD's ILS 06 on 109.35 the
// VOR 1 head's bar and glide-slope bar centre, and an ADF indicator's needle on 397,
// stepped by the panel's acting pass, settles on the NDB SB.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/vor_rmi.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "sim/radios.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/world_lists.h"

static const float deg = 180.0f / 3.14159265f;

static const vec_nav_struct* find_nav(int type, const char* id)
{
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == type && strcmp(n.nav_id, id) == 0) return &n;
    return nullptr;
}

TEST(NavApproach, VorHeadCentresDownTheIlsAndTheAdfNeedleFindsSb)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    const vec_nav_struct* loc = find_nav(4, "ISBD");
    const vec_nav_struct* gs = find_nav(6, "ISBD");
    const vec_nav_struct* sb = find_nav(2, "SB");
    ASSERT_TRUE(loc && gs && sb);

    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    flt[0].onground_any = flt[0].onground_all = 0;
    flt[0].cos_phi = flt[0].cos_the = 1.0f;
    nav.Nfreq[0] = 10935;
    nav.Nfreq[2] = 397;
    mnw.prd_FM = 0.05f;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) veh[0].ins_type[i] = -1;
    veh[0].ins_type[0] = 131;   // VOR 1 head
    veh[0].ins_type[1] = 133;   // ADF indicator
    vis_def[2] = 0.0f;

    const double c = cos(loc->lat / deg);
    float worst_h = 0, worst_v = 0;
    for (double d = 6.0; d > 2.0; d -= 0.01) {
        flt_struct& f = flt[0];
        f.dob_lat = loc->lat - d * cos(70.0 / deg) / 60.0;
        f.dob_lon = loc->lon - d * sin(70.0 / deg) / 60.0 / c;
        double gx, gy, gz;
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, 0.0);
        xdob_xyz_with_latlonel(&gx, &gy, &gz, gs->lat, gs->lon, gs->h);
        f.dob_ele = gs->h + std::hypot(gx - f.dob_x, gz - f.dob_z) * tan(3.0 / deg);
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
        f.psi = 70.0f + z_north_os((float)f.dob_lat, (float)f.dob_lon);
        for (int k = 0; k < 3; k++) {
            radio_markers();
            radio_receive();
            radio_bearings();
            radio_dme();
            PANEL_update_per_frame();
        }
        worst_h = fltmax2(worst_h, std::fabs(nav.hdef_dot[0]));
        worst_v = fltmax2(worst_v, std::fabs(nav.vdef_dot[0]));
    }
    EXPECT_EQ(nav.type[0], 4);
    EXPECT_LT(worst_h, 0.25f) << "the head's bar within a quarter dot (3 px)";
    EXPECT_LT(worst_v, 0.25f) << "the glide-slope bar within a quarter dot";

    // the needle settles on SB's bearing
    for (int k = 0; k < 400; k++) PANEL_update_per_frame();
    double sx, sy, sz;
    xdob_xyz_with_latlonel(&sx, &sy, &sz, sb->lat, sb->lon, sb->h);
    const float brg = atan2f((float)(sx - flt[0].dob_x), (float)(flt[0].dob_z - sz)) * deg;
    EXPECT_STREQ(nav.nav_id[2], "SB");
    EXPECT_NEAR(fltwrap(vis_def[2] - fltwrap(brg - flt[0].psi, -180.0f, 180.0f), -180.0f, 180.0f), 0.0f, 2.0f);
}
