// The shipped default flight: the simulator starts on KSBD's first runway, brake set,
// engine running, standing on the start airport's ground.
#include <gtest/gtest.h>

#include <cmath>
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"

TEST(DefaultStart, OnKsbdsFirstRunwayBrakeSetEngineRunning)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    const int ksbd = APT_find("KSBD");
    ASSERT_GE(ksbd, 0);
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    const vec_apt_struct& apt = vec_apt[ksbd];
    const vec_rwy_struct& rw = apt.rwy[0];
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, rw.lat, rw.lon, apt.h);
    EXPECT_NEAR(std::hypot(flt[0].dob_x - x, flt[0].dob_z - z), (rw.len - 20.0) / 2.0, 1.0)
        << "10 m inside the threshold";
    EXPECT_FLOAT_EQ(flt[0].psi, rw.psi_true + z_north_os(rw.lat, rw.lon));
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 1);
    EXPECT_GT(flt[0].ENGN_tacrad[0], 0.0f);
    EXPECT_NEAR(flt[0].dob_ele - veh[0].h_eqlbm, apt.h, 0.5) << "on the ground, not above a lake";
    EXPECT_NEAR(flt[0].terrain_y_cg, env.obj_y_top, 0.5) << "the runway's level surface under it";
    EXPECT_NEAR(y, env.obj_y_top, 30.0);
}
