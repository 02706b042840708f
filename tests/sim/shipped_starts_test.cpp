// The special starts and the traffic on the data we ship: Edwards' 22L, the rooftop
// helipad of CA18, the coast seen from KLAX and not from KSBD, and ten minutes of nine
// traffic slots around KSBD.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include "flightmodel/ground_query.h"
#include "scene/airports.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/sim_startup.h"
#include "sim/special_starts.h"
#include "sim/traffic_setup.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/region.h"
#include "world/world_lists.h"

static const double D2R = M_PI / 180.0;

static int airport(const char* id)
{
    for (size_t a = 0; a < vec_apt.size(); a++)
        if (strcmp(vec_apt[a].apt_id, id) == 0) return (int)a;
    return -1;
}

struct Shipped : testing::Test {
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    void SetUp() override { init_sim(); }
    static std::string start(int t)
    {
        g_OGL_inited = 0;   // the messages then go to stderr
        testing::internal::CaptureStderr();
        init_flt_0(t, 0);
        g_OGL_inited = 1;
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(Shipped, TheEightMileFinalLinesUpWithEdwards22L)
{
    start(4810);
    const int a = airport("KEDW");
    ASSERT_GE(a, 0);
    EXPECT_EQ(msc.loc_apt_wrl, a);
    ASSERT_EQ(vec_apt[a].rwy.size(), 9u);
    const vec_rwy_struct& rw = vec_apt[a].rwy[6];
    EXPECT_STREQ(rw.num_str, "22L");
    EXPECT_NEAR(rw.len, 15024 * 0.3048, 1.0);
    EXPECT_FLOAT_EQ(flt[0].psi, 233.9f);
    const double n = (rw.lat - flt[0].dob_lat) * 60.0, e = (rw.lon - flt[0].dob_lon) * 60.0 * cos(rw.lat * D2R);
    EXPECT_NEAR(std::hypot(n, e), 8.0 + rw.len / 2.0 / 1852.0, 0.02);
    EXPECT_NEAR(std::fmod(atan2(e, n) / D2R + 360.0, 360.0), 233.9, 0.2) << "the runway dead ahead";
    EXPECT_NEAR(flt[0].dob_ele, 18000 * 0.3048, 1.0);
    EXPECT_TRUE(ret_latlon_inreg(rw.lat, rw.lon)) << "the region loaded around it";
}

TEST_F(Shipped, TheHelipadStartApproachesCA18FromTheSouth)
{
    float pad[3];
    ASSERT_TRUE(SPC_helipad(0.0f, 0.0f, pad));
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, pad[0], pad[1], pad[2]);
    const int a = airport("CA18");
    ASSERT_GE(a, 0);
    EXPECT_NEAR(lat, vec_apt[a].rwy[0].lat, 0.001) << "CA18's pad";
    EXPECT_NEAR(lon, vec_apt[a].rwy[0].lon, 0.001);
    EXPECT_EQ(start(4800), "");
    EXPECT_NEAR(flt[0].dob_x, pad[0], 0.01);
    EXPECT_NEAR(flt[0].dob_z, pad[2] + 1852.0, 0.01);
    EXPECT_NEAR(flt[0].dob_y, pad[1] + 92.6, 0.05);
    EXPECT_EQ(flt[0].psi, 0.0f);
}

TEST_F(Shipped, TheCoastFromKLAXButNotFromKSBD)
{
    EXPECT_NE(start(4205).find("I can't find any signifigant amount of coastline in this area!"), std::string::npos);
    const int la = airport("KLAX");
    ASSERT_GE(la, 0);
    msc.loc_apt_wrl = la;
    check_for_shift(vec_apt[la].rwy[0].lat, vec_apt[la].rwy[0].lon);
    EXPECT_EQ(start(4205), "");
    EXPECT_TRUE(poly_is_wet(flt[0].i, flt[0].j)) << "on the water";
    EXPECT_FLOAT_EQ(flt[0].V_msc, 0.1f);
}

TEST_F(Shipped, NineTrafficSlotsForTenMinutesAroundKSBD)
{
    set.numacf = 10;
    for (int p = 1; p < 10; p++) {
        get_random_plane(p);
        init_flt_p_other_ai(p);
    }
    mnw.prd_FM = 0.05f;
    // A placement lies around a point ahead of the user, so it can fall outside the
    // square; the next frame then places the aircraft again. None stays outside.
    int outside_run[10] = {}, outside_frames = 0;
    const int frames = 10 * 60 * 20;
    for (int k = 0; k < frames; k++) {
        APT_update_per_frame();
        for (int p = 9; p >= 1; p--) update_plane_cycle(p);
        for (int p = 1; p < 10; p++) {
            const flt_struct& a = flt[p];
            ASSERT_TRUE(std::isfinite(a.dob_x) && std::isfinite(a.dob_y) && std::isfinite(a.dob_z) &&
                        std::isfinite(a.V_msc) && std::isfinite(a.psi) && std::isfinite(a.the) && std::isfinite(a.phi))
                << "slot " << p << " at frame " << k;
            // at most one frame's flight beyond the square before it is placed anew
            const double edge = max_dis_traff + mnw.prd_FM * a.V_msc + 1.0;
            const bool out = std::fabs(a.dob_x - flt[0].dob_x) > edge || std::fabs(a.dob_z - flt[0].dob_z) > edge;
            outside_run[p] = out ? outside_run[p] + 1 : 0;
            outside_frames += out;
            ASSERT_LT(outside_run[p], 12) << "slot " << p << " kept outside its square at frame " << k;
            ASSERT_GT(a.dob_y, -500.0);
        }
    }
    EXPECT_LT(outside_frames, frames * 9 / 100) << "outside only for the frames of a new placement";
}
