// Real weather through the simulator's own frame update: a report is read and taken
// while a screen is open.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shell/app_callbacks.h"
#include "shell/shared_records.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"
#include "world/apt_file.h"

TEST(RealWeatherFrame, AReportIsTakenWithAScreenOpen)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    const int a = APT_find("KSBD");
    ASSERT_GE(a, 0);
    flt[0].dob_lat = vec_apt[a].rwy[0].lat;
    flt[0].dob_lon = vec_apt[a].rwy[0].lon;
    std::ofstream(std::string(app_path) + "METAR.rwx") << "KSBD 121755Z 24015KT 10SM OVC020 20/07 A2992\n";
    atm.use_rwx = 1;
    atm.download_rwx = 0;
    atm.rwx_next_check_time = 0;
    atm.dewp_sea_C = 0;
    mnw.top_win = 13;
    mnw.puff20 = 1;
    APPLICATION_update();
    EXPECT_EQ(atm.has_rwx, 1);
    EXPECT_FLOAT_EQ(atm.dewp_sea_C, 7);
    EXPECT_EQ(atm.cld_type[0], 5);
}
