// Real weather through the simulator's own frame update: a report is read and taken
// while a screen is open; a server that does not answer holds up no frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "io/http_client.h"
#include "shell/app_callbacks.h"
#include "shell/shared_records.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/io/local_server.h"
#include "tests/io/slow_resolver.h"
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

// The weather server's name meets a resolver that does not answer, then the server says
// nothing: the program's frames go on all the while, none of them waiting on either.
TEST(RealWeatherFrame, ALookUpAndAServerThatDoNotAnswerHoldUpNoFrame)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    LocalServer server({}, true);
    std::ofstream(std::string(app_path) + "Resources/Preferences/weather server.txt") << "slow.test:" << server.port << "\n";
    atm.use_rwx = 1;
    atm.download_rwx = 1;
    atm.rwx_next_check_time = 0;
    double slowest_ms = 0;
    const auto frame = [&slowest_ms] {
        mnw.puff20 = 1;
        const auto t0 = std::chrono::steady_clock::now();
        APPLICATION_update();
        slowest_ms = std::max(slowest_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    SLOW_hold();
    int frames_while_looking_up = 0;
    for (int i = 0; i < 30; i++) {
        frame();
        frames_while_looking_up += SLOW_waiting();
    }
    ASSERT_NE(atm.rwx_download_object, nullptr) << "no download began";
    EXPECT_EQ(frames_while_looking_up, 30);
    const double looking_up_ms = slowest_ms;
    SLOW_let_go();
    for (int i = 0; i < 2000 && atm.rwx_download_object->GetStatus() != httpstatus_ReceivingHeaders; i++) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(atm.rwx_download_object, nullptr);
    EXPECT_EQ(atm.rwx_download_object->GetStatus(), httpstatus_ReceivingHeaders);
    for (int i = 0; i < 30; i++) frame();   // connected, and not a byte comes
    EXPECT_NE(atm.rwx_download_object, nullptr);
    server.finish();
    printf("slowest frame: %.1f ms while the name was looked up, %.1f ms in all\n", looking_up_ms, slowest_ms);
    RecordProperty("slowest_frame_ms", std::to_string(slowest_ms));
}
