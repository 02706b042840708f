// Real weather in whole frames at KSBD under Xvfb: a foggy report, once eased, draws the
// terrain 2 km ahead in the fog's colour; a clear one leaves it its own.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "render/world_frame.h"
#include "shell/shared_records.h"
#include "sim/sim_services.h"
#include "tests/render/frame_fixture.h"
#include "world/apt_file.h"

namespace {

class WeatherFrame : public Frame {
protected:
    // the terrain's colour 2 km ahead after the weather eased toward report
    std::vector<int> ground_ahead(const char* report)
    {
        std::ofstream(std::string(app_path) + "METAR.rwx") << "2026/12/12 18:00\n" << report << "\n";
        atm.use_rwx = 1;
        atm.download_rwx = 0;
        atm.rwx_check_interval = 300;
        atm.rwx_max_vis_nm = 15;
        atm.rwx_next_check_time = 0;
        for (int i = 0; i < 30000; i++) update_world_all_cases();   // 25 minutes of easing
        EXPECT_EQ(atm.has_rwx, 1);
        double mv[16], pj[16];
        GLint vp[4];
        hook_watch = [&](int phase) {
            if (phase != 3) return;
            glGetDoublev(GL_MODELVIEW_MATRIX, mv);
            glGetDoublev(GL_PROJECTION_MATRIX, pj);
            glGetIntegerv(GL_VIEWPORT, vp);
        };
        WORLD_scene_per_frame();
        WORLD_scene_per_frame();
        hook_watch = nullptr;
        // heading north: 2 km toward -z, on the flat ground
        const double p[4] = {flt[0].dob_x, 0.0, flt[0].dob_z - 2000.0, 1.0};
        double e[4], c[4];
        for (int i = 0; i < 4; i++) e[i] = mv[i] * p[0] + mv[4 + i] * p[1] + mv[8 + i] * p[2] + mv[12 + i];
        for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
        const int x = (int)lround(vp[0] + (c[0] / c[3] * 0.5 + 0.5) * vp[2]);
        const int y = (int)lround(vp[1] + (c[1] / c[3] * 0.5 + 0.5) * vp[3]) - 2;   // just below the point
        unsigned char px[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }
    int off_fog(const std::vector<int>& px) const
    {
        int d = 0;
        for (int k = 0; k < 3; k++) d += abs(px[k] - (int)lround(ren.fog_rgb[k] * 255));
        return d;
    }
    void SetUp() override
    {
        Frame::SetUp();
        char p[500];
        snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
        ASSERT_EQ(IO_apt(0, p), 1);
        ASSERT_GE(APT_find("KSBD"), 0);
        place_aircraft(34.0956, -117.2348, 30.0);
        flt[0].the = -3.0f;   // looking down a little, at the ground ahead
        flt[0].sin_the = sinf(flt[0].the * 0.017453292f);
        flt[0].cos_the = cosf(flt[0].the * 0.017453292f);
    }
};

}  // namespace

TEST_F(WeatherFrame, FogAtTheStationHidesTheGroundAhead)
{
    const std::vector<int> fog = ground_ahead("KSBD 121755Z 24005KT 1/4SM FG 12/11 A2992");
    EXPECT_LT(atm.vis_rep, 500.0f);
    EXPECT_LT(off_fog(fog), 12) << fog[0] << " " << fog[1] << " " << fog[2];
}

TEST_F(WeatherFrame, ClearAirAtTheStationShowsTheGroundAhead)
{
    const std::vector<int> clear = ground_ahead("KSBD 121755Z 24005KT 10SM SKC 22/08 A2992");
    EXPECT_GT(atm.vis_rep, 15000.0f);
    EXPECT_GT(off_fog(clear), 30) << clear[0] << " " << clear[1] << " " << clear[2];
}
