// Down KSBD's ILS 06 in the simulator's own flight, without drawing: the Larkspur on
// the autopilot keeps VOR 1's bars centred, and the Kestrel's ADF on 397 finds SB.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/vor_rmi.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/sim_startup.h"
#include "sim/world_in_flight.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/world_lists.h"

namespace {

const vec_nav_struct* find_nav(int type, const char* id)
{
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == type && strcmp(n.nav_id, id) == 0) return &n;
    return nullptr;
}

struct Ils : testing::Test {
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        ASSERT_STREQ(msc.apt_id_str, "KSBD");
        set.numacf = 1;
        for (int i = 0; i < 3; i++) atm.set_wind_spd_kts[i] = atm.set_shear_spd_kts[i] = atm.set_turb_inc[i] = 0.0f;
        atm.therm_prt = atm.burst_prob = atm.rate_change = 0.0f;
        msc.lcl_rwy_ram = 0;   // runway 06
        msc.backwards = 0;
    }
    // The frame's flying steps in the simulator's order, without the scene.
    static void fly(float seconds, const std::function<bool()>& done)
    {
        for (int k = 0, N = (int)lroundf(seconds / 0.02f); k < N; k++) {
            WORLD_math_per_frame();
            update_world_in_flight();
            update_plane_cycle(0);
            mnw.first_miss_cycle = 0;
            if (done()) return;
        }
    }
    // nautical miles from the aircraft to a station, over the ground
    static double nm_to(const vec_nav_struct& n)
    {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, n.lat, n.lon, n.h);
        return std::hypot(x - flt[0].dob_x, z - flt[0].dob_z) / con.nmtomtrs;
    }
    // 10 nm out on the approach start's path, the autopilot armed for the localizer and
    // glide slope of 109.35 in heading and vertical-speed hold, the autothrottle on
    static void approach()
    {
        init_flt_0(608, 603);
        const flt_struct& f = flt[0];
        set.battery = set.avionics = 1;
        nav.Nfreq[0] = 10935;
        nav.HSIsel = 0;
        fly(0.1f, [] { return false; });   // the instruments read the start
        nav.mode_fdir = 2;
        nav.asi_hold_kts_mac = f.v_ind_kts;
        nav.hdg_hold_mag = f.psi_ind_mag[0];
        nav.vvi_hold_fpm = f.vvi_ind_fpm;
        nav.mode_thro = 10;
        nav.mode_hdng = 11;
        nav.mode_alt_ = 14;
        nav.mode_hnav = 18;
        nav.mode_vnav = 20;
    }
};

}  // namespace

TEST_F(Ils, LarkspurOnTheAutopilotKeepsVorOneCentred)
{
    const vec_nav_struct* gs = find_nav(6, "ISBD");
    ASSERT_TRUE(gs);
    approach();
    const flt_struct& f = flt[0];
    float worst_h = 0, worst_v = 0;
    double captured_at = 0;
    fly(600.0f, [&] {
        if (nav.mode_hnav != 19 || nav.mode_vnav != 21) return f.onground_any != 0;
        if (captured_at == 0) captured_at = nm_to(*gs);
        if (nm_to(*gs) < 5.0) {   // settled on both beams since
            worst_h = fltmax2(worst_h, std::fabs(nav.hdef_dot[0]));
            worst_v = fltmax2(worst_v, std::fabs(nav.vdef_dot[0]));
        }
        return nm_to(*gs) < 2.0 || f.onground_any != 0;
    });
    printf("captured %.2f nm out; worst %.3f and %.3f dots down to %.2f nm\n", captured_at, worst_h, worst_v, nm_to(*gs));
    EXPECT_EQ(nav.type[0], 4);
    ASSERT_GT(captured_at, 5.0) << "both beams captured far out";
    EXPECT_LT(nm_to(*gs), 2.1) << "flown down to 2 nm";
    EXPECT_EQ(f.onground_any, 0);
    EXPECT_LT(worst_h, 0.25f) << "VOR 1's course bar within a quarter dot";
    EXPECT_LT(worst_v, 0.25f) << "VOR 1's glide-slope bar within a quarter dot";
}

TEST_F(Ils, KestrelAdfOn397PointsAtSb)
{
    const vec_nav_struct* gs = find_nav(6, "ISBD");
    const vec_nav_struct* sb = find_nav(2, "SB");
    ASSERT_TRUE(gs && sb);
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_TWIN_PATH);
    load_plane(0);
    int adf = 0;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        const int t = veh[0].ins_type[i];
        adf += t == 133 || t == 136 || t == 139 || (t >= 142 && t <= 156) || (t >= 550 && t <= 552);
    }
    ASSERT_GT(adf, 0) << "the Kestrel's panel shows an ADF needle";
    approach();
    nav.Nfreq[2] = 397;
    const flt_struct& f = flt[0];
    double sx, sy, sz;
    xdob_xyz_with_latlonel(&sx, &sy, &sz, sb->lat, sb->lon, sb->h);
    auto off_nose = [&] {   // SB's bearing from the nose
        return fltwrap(atan2f((float)(sx - f.dob_x), (float)(f.dob_z - sz)) * con.radtodeg - f.psi, -180.0f, 180.0f);
    };
    // SB stands on the course line 5 nm out: ahead at 7 nm, behind at 4. The panel's
    // acting pass steps the needle once a frame.
    float ahead = NAN, ahead_needle = NAN;
    fly(600.0f, [&] {
        PANEL_update_per_frame();
        if (std::isnan(ahead) && nm_to(*gs) < 7.0) ahead = off_nose(), ahead_needle = vis_def[2];
        return nm_to(*gs) < 4.0 || f.onground_any != 0;
    });
    EXPECT_EQ(f.onground_any, 0);
    const float behind = off_nose();
    printf("SB %.1f deg off the nose at 7 nm, the needle at %.1f; %.1f and %.1f at 4 nm\n", ahead, ahead_needle, behind,
           vis_def[2]);
    EXPECT_STREQ(nav.nav_id[2], "SB");
    EXPECT_NEAR(std::fabs(ahead), 0.0f, 30.0f) << "ahead";
    EXPECT_NEAR(std::fabs(behind), 180.0f, 30.0f) << "behind";
    EXPECT_NEAR(fltwrap(ahead_needle - ahead, -180.0f, 180.0f), 0.0f, 2.0f);
    EXPECT_NEAR(fltwrap(vis_def[2] - behind, -180.0f, 180.0f), 0.0f, 2.0f);
}
