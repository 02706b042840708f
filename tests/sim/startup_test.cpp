// The simulator's start-up: the order of its steps, the defaults of a first start, the
// first-run notice, the key map and the aircraft count from the preferences.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "io/net.h"
#include "graphics2d/btn_record.h"
#include "io/joystick.h"
#include "render/autogen_specs.h"
#include "render/world_frame.h"
#include "render/world_math.h"
#include "scene/weapons.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/startup.h"
#include "shell/trace.h"
#include "shell/window.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/dialog_rows.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/sim_fixture.h"
#include "tests/sim/stormy_weather.h"
#include "world/world_lists.h"
#include "tests/graphics2d/unseen.h"

void APPLICATION_handlemenu(int item_code);

static std::vector<std::string> steps;
static void record(const char* s) { steps.push_back(s); }

// Position of each wanted step in the trace, searched in order: -1 when missing.
static std::vector<long> positions(const std::vector<std::string>& want)
{
    std::vector<long> at;
    size_t from = 0;
    for (const std::string& w : want) {
        long found = -1;
        for (size_t i = from; i < steps.size(); i++)
            if (steps[i] == w) {
                found = (long)i;
                from = i + 1;
                break;
            }
        at.push_back(found);
    }
    return at;
}

TEST(Startup, RunsItsStepsInOrderLoadsTheDefaultAircraftAndQuitsThroughTheMenu)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    shell_trace_hook = record;
    UNSEEN_start(init_sim);

    const std::vector<std::string> order = {
        "init: window class", "Will init plugins.", "init: done", "Will init gen.", "Will init graphics world.",
        "Will init graphics world.", "Will init graphics world.", "Will init hardware out.", "Will read logbook.",
        "Will load your plane.", "Will read nav data.", "Will init flight 0.", "Will init flight 0."};
    for (long p : positions(order)) EXPECT_GE(p, 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Will init flight 0."), 2);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Will init graphics world."), 3);

    EXPECT_STREQ(veh[0].name, ACF_DEF_PLN_FILE);
    EXPECT_EQ(std::string(veh[0].path), f.app + ACF_DEF_PLN_PATH);
    EXPECT_GT(veh[0].m_max, 0.0f);                     // read, not just named
    EXPECT_EQ(flt[0].update_type, 0);
    EXPECT_NEAR(flt[0].q[0] * flt[0].q[0] + flt[0].q[1] * flt[0].q[1] + flt[0].q[2] * flt[0].q[2] +
                    flt[0].q[3] * flt[0].q[3], 1.0f, 1e-5f);   // the attitude is set at the flight start
    EXPECT_EQ(set.clutch_trq_engag, 1);                 // no clutch switch: the engine drives its propeller
    EXPECT_EQ(set.clutch_rat[0], 1.0f);
    EXPECT_EQ(mnw.top_win, 0);
    for (int list : {ren.DL_balloon, ren.DL_vett0, ren.DL_boat, ren.DL_carr, ren.DL_frig, ren.DL_opla, ren.DL_orig})
        EXPECT_NE(list, 0);

    for (int i = 0; i < 3; i++) MACIBM_event_proc();
    MACIBM_startwind(5, "test");
    BTN_rec_start();
    APPLICATION_handlemenu(0);   // the about box answers itself; the screen under it comes back
    BTN_rec_stop();
    btn_rec_struct ok;
    EXPECT_EQ(BTN_rec_find(mnw.text[602], &ok), 1) << "the about box drew its button";
    EXPECT_EQ(mnw.top_win, 5);
    MACIBM_startwind(0, "test");
    steps.clear();
    APPLICATION_handlemenu(308);
    EXPECT_TRUE(g_done);
    MACIBM_finishup(1);
    EXPECT_GE(positions({"handle_prefs: write 1"})[0], 0);
    EXPECT_TRUE(f.exists("app/Resources/Preferences/Aerodeck 7 Skyvale.prf"));
    EXPECT_TRUE(f.exists("app/Resources/Preferences/Aerodeck 7 EULA.prf"));
}

// The build report in Skyvale.out drew its banners in a byte (0xA5) that is no character
// of UTF-8, so an editor showed the log as broken: the banners are bullets, the whole
// file is UTF-8.
TEST(Startup, TheBuildReportALoadWritesIsUtf8)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    cyc.flush();
    const std::string log = f.read("Skyvale.out");
    ASSERT_GT(log.size(), 1000u);
    const std::string bullets = "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2";
    EXPECT_NE(log.find(bullets), std::string::npos);
    for (size_t i = 0; i < log.size();) {
        const unsigned char b = (unsigned char)log[i];
        const int more = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
        ASSERT_GE(more, 0) << "byte " << (int)b << " at " << i;
        for (int k = 1; k <= more; k++)
            ASSERT_TRUE(i + k < log.size() && ((unsigned char)log[i + k] & 0xC0) == 0x80) << "at " << i;
        i += 1 + more;
    }
}

// The defaults of a first start, against the values the set-up names in their units.
TEST(Startup, AFirstStartWithoutPreferencesRunsOnTheDefaults)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    BTN_rec_start();
    UNSEEN_start(init_sim);
    // The first-run notice was shown (its one button) and the marker written.
    btn_rec_struct b;
    EXPECT_TRUE(BTN_rec_find(mnw.text[602], &b));
    EXPECT_TRUE(f.exists("app/Resources/Preferences/Aerodeck 7 EULA.prf"));

    const float ft = 0.3048f, kt = 1852.0f / 3600.0f;
    EXPECT_FLOAT_EQ(mnw.locl_time, 8 * 3600.0f);
    EXPECT_FLOAT_EQ(mnw.zulu_time, 16 * 3600.0f);
    EXPECT_EQ(mnw.locl_date_jan1, 90);
    EXPECT_EQ(set.numacf, 1);
    EXPECT_STREQ(set.def_apt_idst, "KSBD");
    EXPECT_STREQ(msc.apt_id_str, "KSBD");
    EXPECT_STREQ(set.def_pln_path, ACF_DEF_PLN_PATH);
    EXPECT_NEAR(atm.vis_rep, 10 * 1852.0f, 0.5f);
    EXPECT_EQ(atm.cld_type[0], 1);
    EXPECT_EQ(atm.cld_type[1], 0);
    EXPECT_NEAR(atm.base_h_MSL[0], 8500 * ft, 0.05f);
    EXPECT_NEAR(atm.tops_h_MSL[1], 12000 * ft, 0.05f);
    EXPECT_EQ(nav.transponder, 1200);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 29.92f);
    EXPECT_EQ(nav.Nfreq[0], 11170);
    EXPECT_EQ(nav.Cfreq[1], 12100);
    EXPECT_EQ(nav.Nfreq[2], 210);
    const float alt_ft[3] = {5000, 7500, 25000};
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(atm.set_wind_alt_mtrs[i], alt_ft[i] * ft, 0.05f) << i;
        EXPECT_GE(atm.set_wind_dir_mag[i], 0.0f);
        EXPECT_LE(atm.set_wind_dir_mag[i], 60.0f);
        EXPECT_GE(atm.set_wind_spd_kts[i], 0.0f);
        EXPECT_LE(atm.set_wind_spd_kts[i], 10.0f);
        EXPECT_GE(atm.set_shear_spd_kts[i], 0.0f);
        EXPECT_LE(atm.set_shear_spd_kts[i], 5.0f);
        EXPECT_GE(atm.set_turb_inc[i], 0.0f);
        EXPECT_LE(atm.set_turb_inc[i], 1.0f);
    }
    EXPECT_NEAR(atm.wave_amp, 4 * ft, 1e-4f);
    EXPECT_NEAR(atm.wave_speed / kt, 1.34 * std::sqrt(48.0), 0.01);   // deep-water rule, about 9.28 kt
    EXPECT_FLOAT_EQ(rel.real_MTBF_hours, 1000.0f);
    EXPECT_FLOAT_EQ(atm.vis_frmult, 1.0f);
    // The flight start leaves the terrain cell under the aircraft.
    const int ci = flt[0].i, cj = flt[0].j;
    ASSERT_TRUE(ci >= 0 && ci < 450 && cj >= 0 && cj < 400);
    EXPECT_GE(flt[0].dob_x, planexyz[ci][cj][0] - 1.0);
    EXPECT_LE(flt[0].dob_x, planexyz[ci + 1][cj][0] + 1.0);
    EXPECT_LE(flt[0].dob_z, planexyz[ci][cj][2] + 1.0);
    EXPECT_GE(flt[0].dob_z, planexyz[ci][cj + 1][2] - 1.0);
    EXPECT_NEAR(set.cus_v, 200 * kt, 1e-3f);
    EXPECT_STREQ(msc.log_pilot, "Skyvale Pilot.txt");
    EXPECT_FLOAT_EQ(mnw.PFC_thro_min[8], 9999.9f);
    // A slot the user ticks talks to this machine until another address is typed (it was
    // a netmask, which reaches no one).
    for (int s = 0; s < NET_SLOTS; s++) EXPECT_STREQ(net.their_ip_str[s], "127.0.0.1") << "slot " << s;

    // The key map: the first character of each of the 97 lines below the header; a line
    // that starts with its text (a tab) binds nothing.
    std::ifstream k(std::string(SV_SOURCE_DIR) + "/resources/keys/Skyvale.txt");
    std::string line;
    std::getline(k, line);
    ASSERT_EQ(line, "I");
    std::getline(k, line);
    ASSERT_EQ(line, "2 version");
    int n = 0;
    while (std::getline(k, line)) {
        ASSERT_LT(n, 97);
        EXPECT_EQ(mnw.key[n], line[0] == '\t' ? 0 : line[0]) << "binding " << n;
        n++;
    }
    EXPECT_EQ(n, 97);
}

// The first-run notice sent the user to a README the application folder did not hold,
// and then to one that taught no flying: the folder's README is the project README's
// pilot sections, whole and in order, without the developers' part.
TEST(Startup, TheReadmeTheFirstRunNoticeNamesTeachesFlying)
{
    std::ifstream shipped(std::string(SV_APP_DIR) + "/README.md"), source(std::string(SV_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(shipped.is_open());
    const std::string got((std::istreambuf_iterator<char>(shipped)), {});
    const std::string src((std::istreambuf_iterator<char>(source)), {});
    auto section = [&src](const char* head) {
        const size_t at = src.find(std::string("\n") + head + "\n");
        if (at == std::string::npos) return std::string();
        const size_t end = src.find("\n## ", at + 1);
        std::string s = src.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        while (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    };
    const std::string flying = section("## Flying Skyvale"), not_yet = section("## What it does not do yet");
    ASSERT_GT(flying.size(), 2000u);
    ASSERT_GT(not_yet.size(), 200u);
    EXPECT_EQ(got, "# Aerodeck\n\n" + flying + "\n\n" + not_yet + "\n");
    EXPECT_EQ(got.find("For developers"), std::string::npos);
    for (const char* words : {"throttle", "keypad", "yoke", "flaps", "parking", "carburettor heat", "mixture",
                              "trim", "gear", "pauses", "heading hold", "ATC window", "Save Situation",
                              "Open Aircraft", "Mars", "Hullwright", "Terramold", "Wingcaster", "Dovedoz"})
        EXPECT_NE(got.find(words), std::string::npos) << words;
}

TEST(Startup, WithTheAgreementMarkerNoNoticeIsShown)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    f.write("app/Resources/Preferences/Aerodeck 7 EULA.prf", "I\n1 version\n");
    BTN_rec_start();
    UNSEEN_start(init_sim);
    btn_rec_struct b;
    EXPECT_FALSE(BTN_rec_find(mnw.text[602], &b));
}

TEST(Startup, WithoutTheKeyFileNoKeyIsBound)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    std::filesystem::remove(f.app + "Resources/keys/Skyvale.txt");
    UNSEEN_start(init_sim);
    for (int i = 0; i < 97; i++) EXPECT_EQ(mnw.key[i], 0) << i;
}

// A user's key file: written on another system (CRLF), with a line that starts with its
// text, an empty line, a line of 600 characters and a key bound twice. An empty CRLF line
// bound Enter and a tab line bound Tab; the long line and the double binding are told
// in the log by line, and the rest of the file still binds.
TEST(Startup, AUsersKeyFileBindsWhatItNamesAndTellsOddLines)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    std::string keys = "I\r\n2 version\r\n";
    keys += "p\tpause\r\n";                             // 0
    keys += "\r\n";                                     // 1: empty
    keys += "\tjettison: no key\r\n";                   // 2
    keys += "b" + std::string(599, 'x') + "\r\n";       // 3: 600 characters
    keys += "b\tmaximum brakes\r\n";                    // 4: 'b' again
    keys += "j\tbrakes\r\n";                            // 5
    f.write("app/Resources/keys/Skyvale.txt", keys);
    UNSEEN_start(init_sim);
    const char want[6] = {'p', 0, 0, 'b', 'b', 'j'};
    for (int i = 0; i < 6; i++) EXPECT_EQ(mnw.key[i], want[i]) << "binding " << i;
    for (int i = 6; i < 97; i++) EXPECT_EQ(mnw.key[i], 0) << "binding " << i;
    const std::string log = f.read("Error.out");
    EXPECT_NE(log.find("Line 6 of the key file"), std::string::npos) << log;
    EXPECT_NE(log.find("is 600 characters long"), std::string::npos) << log;
    EXPECT_NE(log.find("Lines 6 and 7 of the key file"), std::string::npos) << log;
    EXPECT_NE(log.find("ends at line 6 of 97"), std::string::npos) << log;
}

TEST(StartupDeathTest, AKeyFileOfAnotherVersionIsFatal)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    f.write("app/Resources/keys/Skyvale.txt", "I\n1 version\np pause\n");
    EXPECT_EXIT(init_sim(), ::testing::ExitedWithCode(1), "");
    EXPECT_NE(f.read("Error.out").find("wrong version"), std::string::npos);
}

// A user's autogen spec of another version is refused with a message: that land has no
// autogen, the rest of the region keeps its own, and the flight flies on. It ended the
// program.
static std::vector<std::pair<int, std::string>> alerts_seen;   // type, first two lines
TEST(Startup, AnAutogenSpecOfAnotherVersionIsRefusedAndTheFlightFliesOn)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    const std::string spec = "app/Resources/bitmaps/terrain/-90+90 -180+180/suburb0_000.txt";
    const std::string shipped = f.read(spec);
    ASSERT_EQ(shipped.rfind("I\n1 version\n", 0), 0u);
    f.write(spec, "I\n2 version\n" + shipped.substr(12));
    alerts_seen.clear();
    ALERT_set_hook([](const char* const lines[4], int type, const char*, int) {
        alerts_seen.push_back({type, std::string(lines[0]) + "|" + lines[1]});
    });
    UNSEEN_start(init_sim);
    ALERT_set_hook(nullptr);

    std::vector<std::pair<int, std::string>> about_it;   // beside the first-start notices
    for (const auto& a : alerts_seen)
        if (a.second.find("suburb0_000.txt") != std::string::npos) about_it.push_back(a);
    ASSERT_EQ(about_it.size(), 1u);
    EXPECT_EQ(about_it[0].first, ALERT_MESSAGE);
    EXPECT_NE(about_it[0].second.find("wrong version"), std::string::npos) << about_it[0].second;
    int suburb = -1, others_with_autogen = 0;
    for (int t = 0; t < ren.num_land_texes; t++) {
        size_t n = 0;
        for (const ag_struct& a : ag[t]) n += a.obj.size();
        if (strstr(ren.tex_path[t], "suburb")) {
            suburb = t;
            EXPECT_EQ(n, 0u) << "the refused spec's land";
        } else {
            others_with_autogen += n > 0;
        }
    }
    ASSERT_GE(suburb, 0) << "the region has suburbs";
    EXPECT_GE(others_with_autogen, 1);
    const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
    const float t0 = mnw.totl_time;
    flt[0].parkbrake = 0.0f;
    {
        const Unseen unseen;   // a flight, not a picture
        SteppedClock clock(0.05);
        for (int i = 0; i < 5000 && mnw.totl_time - t0 < 8.0f; i++) {
            flt[0].CONT_thro_ref[0] = veh[0].throt_max_FWD;
            MACIBM_event_proc();
            clock.tick();
        }
    }
    EXPECT_EQ(mnw.top_win, 0);
    printf("%.1f s flown, %.1f m rolled\n", mnw.totl_time - t0, std::hypot(flt[0].dob_x - x0, flt[0].dob_z - z0));
    EXPECT_GE(mnw.totl_time - t0, 8.0f);
    EXPECT_GT(std::hypot(flt[0].dob_x - x0, flt[0].dob_z - z0), 4.0) << "the take-off roll began";
}

// An exception that no alert reported left only "catch anything else" in the log.
static void fail_at_flight_start(const char* s)
{
    if (strcmp(s, "Will init flight 0.") == 0) throw std::bad_alloc();
}

TEST(Startup, AFailureThatEscapesNamesItselfAndItsStep)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    shell_trace_hook = fail_at_flight_start;
    EXPECT_THROW(init_sim(), std::bad_alloc);
    shell_trace_hook = nullptr;
    const std::string log = f.read("Error.out");
    EXPECT_NE(log.find("Skyvale could not start: std::bad_alloc during \"Will init flight 0.\"\n"), std::string::npos)
        << log;
}

// The preferences hold the aircraft count within 1-10, whatever the file says.
class StartupCount : public ::testing::TestWithParam<std::pair<int, int>> {};
static int count_in_file;
TEST_P(StartupCount, TheSavedAircraftCountIsHeldInRange)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    count_in_file = GetParam().first;
    SIM_write_general_prefs(f, [] { set.numacf = count_in_file; });
    UNSEEN_start(init_sim);
    EXPECT_EQ(set.numacf, GetParam().second);
}
INSTANTIATE_TEST_SUITE_P(Counts, StartupCount, ::testing::Values(std::make_pair(0, 1), std::make_pair(50, 10)));

// A saved console type survives a restart; one outside the list is no console. The
// second of each pair is the radio-stack set's own list.
struct console_case { int saved, want; bool app; };
class StartupConsole : public ::testing::TestWithParam<console_case> {};
static console_case console_in_file;
TEST_P(StartupConsole, TheSavedConsoleTypeIsKept)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    console_in_file = GetParam();
    SIM_write_general_prefs(f, [] {
        (console_in_file.app ? mnw.eq_cirrusII_app : mnw.eq_cirrusII_fun) = console_in_file.saved;
        (console_in_file.app ? mnw.eq_cirrusII_fun : mnw.eq_cirrusII_app) = 0;
    });
    mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
    UNSEEN_start(init_sim);
    EXPECT_EQ(GetParam().app ? mnw.eq_cirrusII_app : mnw.eq_cirrusII_fun, GetParam().want);
    EXPECT_EQ(GetParam().app ? mnw.eq_cirrusII_fun : mnw.eq_cirrusII_app, 0);
}
INSTANTIATE_TEST_SUITE_P(Types, StartupConsole,
                         ::testing::Values(console_case{2, 2, false}, console_case{12, 12, true},
                                           console_case{12, 12, false}, console_case{2, 2, true},
                                           console_case{-1, 0, false}, console_case{13, 0, true},
                                           console_case{999, 0, false}));

// The balloon envelope, against the figures its construction gives: 12 bands of 10
// degrees, then (culling off) 11 of 1 degree, ending near height -13.56 with a mouth of
// radius 0.75; then the basket's strip and floor, and the burner with culling on again.
static void record_general_setup(const char* step)
{
    if (!strcmp(step, "Will init gen.")) GLR_start();
    if (!strcmp(step, "Will init graphics world.") && gl_recording) steps = GLR_stop();
}

TEST(Startup, TheBalloonEnvelopeHasItsBandsAndMouth)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    shell_trace_hook = record_general_setup;
    UNSEEN_start(init_sim);
    // Up to the culling's return: the envelope's strips, the basket's strip and floor.
    int strips = 0, strips_before_cull_off = -1, quads = 0, cull_back_on = 0;
    std::string last_band_mouth;
    int in_strip = 0, vertex_in_strip = 0;
    for (const std::string& c : steps) {
        if (c == "enable 0B44" && strips_before_cull_off >= 0) {
            cull_back_on = 1;
            break;
        }
        if (c == "begin 0008") {
            strips++;
            in_strip = 1;
            vertex_in_strip = 0;
        } else if (c == "begin 0007" && strips > 0) {   // before the envelope: the start-up screen
            quads++;
        } else if (c == "disable 0B44" && strips_before_cull_off < 0) {
            strips_before_cull_off = strips;
        } else if (c.rfind("v ", 0) == 0 && in_strip) {
            if (++vertex_in_strip == 2 && strips == 23) last_band_mouth = c;   // its lower edge at b = 0
        } else if (c == "end") {
            in_strip = 0;
        }
    }
    EXPECT_EQ(strips_before_cull_off, 12);
    EXPECT_EQ(strips, 23 + 1);
    EXPECT_EQ(quads, 1);
    EXPECT_TRUE(cull_back_on);
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(sscanf(last_band_mouth.c_str(), "v %f %f %f", &x, &y, &z), 3);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    EXPECT_NEAR(y, -13.56f, 0.01f);
    EXPECT_NEAR(-z, 0.75f, 0.01f);
}

// A preferences file with a wind no screen offers: the start holds it to the screens'
// range, and the program in the rain goes on drawing frames.
TEST(Startup, AHurricaneInThePreferencesLeavesTheProgramRunning)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    SIM_write_general_prefs(f, [] { STORM_set(1e30f); });
    {
        const FrameWatch watch("the start-up", 120);
        UNSEEN_start(init_sim);
    }
    for (int c = 0; c < 3; c++) EXPECT_EQ(atm.set_wind_spd_kts[c], 200.0f) << c;
    STORM_frames("a frame after the start");
}

// The listening port saved from the Data Input & Output screen is the one the next
// start binds; one outside 1024-65535 is the default.
static int port_in_file;
TEST(Startup, TheSavedListeningPortIsBoundAtTheNextStart)
{
    // A port free now, so that a parallel run cannot hold it.
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ASSERT_EQ(bind(probe, (const sockaddr*)&a, sizeof a), 0);
    socklen_t al = sizeof a;
    getsockname(probe, (sockaddr*)&a, &al);
    close(probe);
    port_in_file = ntohs(a.sin_port);
    ASSERT_GE(port_in_file, 1024);

    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    SIM_write_general_prefs(f, [] {
        net.listen_port = port_in_file;
        SIM_net_slot(20, "127.0.0.1");   // a slot in use: the start opens the socket
    });
    UNSEEN_start(init_sim);
    EXPECT_EQ(net.listen_port, port_in_file);
    EXPECT_EQ(NET_bound_port(), port_in_file);
    NET_close();
}

// Saved settings win over the defaults; radio hardware forces its frequencies.
TEST(Startup, SavedSettingsOverrideTheDefaultsAndRadioHardwareSetsItsFrequencies)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    SIM_write_general_prefs(f, [] {
        nav.transponder = 4321;
        nav.Nfreq[0] = 10900;
        nav.Cfreq[1] = 11800;
        mnw.eq_FLradios = 1;
    });
    UNSEEN_start(init_sim);
    EXPECT_EQ(nav.transponder, 4321);
    EXPECT_EQ(nav.Nfreq[0], 11170);
    EXPECT_EQ(nav.Nfreq[1], 11170);
    EXPECT_EQ(nav.Nfreq[2], 210);
    EXPECT_EQ(nav.Cfreq[0], 12100);
    EXPECT_EQ(nav.Cfreq[1], 12100);
}

// The simulator's own loop over the default start: the world math and the update, as
// the shell runs them.
static void frames(int n)
{
    const Unseen unseen;   // only the records are checked
    for (int i = 0; i < n; i++) {
        WORLD_math_per_frame();
        APPLICATION_update();
    }
}

// The default start is engines running: the engine burns at about idle on the ground,
// its governor holds the propeller, and the parking brake keeps the aircraft in place
// (released, idle thrust rolls it over half a metre in the same 6 s).
TEST(Startup, TheDefaultAircraftSitsOnItsGearWithItsEngineIdlingAndBrakeSet)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    ASSERT_EQ(set.start_running, 1);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    frames(300);   // settling on the gear
    const double x = flt[0].dob_x, z = flt[0].dob_z;
    frames(300);
    const float idle = veh[0].RSC_idlespeed_ENGN;
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 1);
    EXPECT_NEAR(flt[0].ENGN_tacrad[0], idle, 0.2f * idle);
    EXPECT_GT(flt[0].POINT_tac_rad[0], 0.5f * veh[0].RSC_idlespeed_PROP);
    EXPECT_EQ(flt[0].onground_all, 1);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    EXPECT_LT(std::hypot(flt[0].dob_x - x, flt[0].dob_z - z), 0.2);
    EXPECT_LT(std::hypot(flt[0].vx, flt[0].vz), 0.03f);
}

// The aircraft starts where the editor rests it: each tyre pressed in by the static
// deflection that carries its share of the weight, and it stays there, at the height
// and attitude the design shows (the leg lowered by that deflection as well started it
// on twice its weight, threw it up 5 cm and tipped it half a degree nose down).
TEST(Startup, TheDefaultAircraftStartsAtTheRestItsDesignShows)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    const veh_struct& v = veh[0];
    frames(1);
    for (int g = 67; g <= 69; g++) {
        ASSERT_GT(v.gearstatdef[g], 0.005f) << g;
        EXPECT_NEAR(flt[0].tire_vrt_def_veh[g], v.gearstatdef[g], 0.25f * v.gearstatdef[g]) << "leg " << g;
    }
    frames(300);
    EXPECT_EQ(flt[0].onground_all, 1);
    EXPECT_NEAR(flt[0].y_agl_mtr, 0.0f, 0.01f) << "m above its resting height";
    EXPECT_NEAR(flt[0].the, v.the_eqlbm, 0.2f);
}

// With the preference off, a start at a standstill is cold and dark.
TEST(Startup, WithoutEnginesRunningAStandingStartIsColdAndDark)
{
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    UNSEEN_start(init_sim);
    set.start_running = 0;
    init_flt_0(608, 601);   // the runway start again, as the flight menu restarts it
    frames(300);
    EXPECT_EQ(flt[0].CONT_ignition[0], 0);
    EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 0);
    EXPECT_LT(flt[0].ENGN_tacrad[0], 1.0f);
    EXPECT_EQ(flt[0].gyro_spin[0], 0.0f);
    EXPECT_EQ(flt[0].nav_lite, 0);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    EXPECT_EQ(flt[0].onground_all, 1);
}

static int seated_stores(const char* when)
{
    const flt_struct& f = flt[0];
    int n = 0;
    for (int w = 0; w < WPN_STATIONS; w++) {
        const wpn_struct& s = veh[0].wpn[w];
        if (s.type == 0) continue;
        n++;
        EXPECT_EQ(s.action_mode, 0) << when << ", station " << w;
        EXPECT_LT(std::hypot(s.x - f.dob_x, s.y - f.dob_y, s.z - f.dob_z), 10.0) << when << ", station " << w;
    }
    return n;
}

// An armed aircraft opened from the menu, or loaded over the one flying, carries its stores
// on its mounts through the frames that follow, and a released bomb falls where it was let go.
// The Larkspur 160 Patrol opened through File > Open Aircraft... over a started program.
class ArmedStartup : public testing::Test {
protected:
    SimFolder f;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    std::optional<Unseen> unseen;
    void SetUp() override
    {
        f.share("Weapons");
        UNSEEN_start(init_sim);
        unseen.emplace();
        TIN_settle();
        SIM_dialog_rows({"Military", "Larkspur 160 Patrol", "Larkspur 160 Patrol.acf"});
        APPLICATION_handlemenu(300);   // File > Open Aircraft...
        SIM_dialog_rows({});
        ASSERT_STREQ(veh[0].name, "Larkspur 160 Patrol.acf");
    }
};

TEST_F(ArmedStartup, AnArmedAircraftKeepsItsStoresOnItsMountsUntilOneIsReleased)
{
    TIN_frames(10);
    EXPECT_EQ(seated_stores("after the open"), 6);

    flt[0].dob_x += 3000.0;   // elsewhere in the region, as a peer's or a plug-in's load finds it
    load_plane(0);
    TIN_frames(10);
    EXPECT_EQ(seated_stores("after the load"), 6);

    set.bom_armed = 1;   // the weapon selector on bombs
    const double x = flt[0].dob_x, z = flt[0].dob_z;
    // frames a 30th of a second apart however loaded the machine: the fall takes
    // the same frames every run
    SteppedClock clock(1.0 / 30.0);
    const auto frame = [&clock] {
        clock.tick();
        TIN_frames(1);
    };
    APPLICATION_handlekey(0, ' ');
    frame();
    frame();
    stop_fire();
    std::vector<int> gone;
    for (int w = 0; w < WPN_STATIONS; w++)
        if (veh[0].wpn[w].action_mode != 0) gone.push_back(w);
    ASSERT_EQ(gone.size(), 1u);
    const wpn_struct& b = veh[0].wpn[gone[0]];
    for (int k = 0; k < 200 && b.action_mode == 1; k++) frame();
    EXPECT_EQ(b.action_mode, 2);
    EXPECT_LT(std::hypot(b.x - x, b.z - z), 30.0);
}

// Flown across the region's edge: the region shifts under the aircraft at the end of a
// frame, after its stores were seated, and the next frame's force step found them a tile
// away, where the ground or the region's edge could spend them.
TEST_F(ArmedStartup, AnArmedAircraftCarriesItsStoresAcrossARegionShift)
{
    const float lon_wes = env.lon_wes;
    flt[0].dob_y += 1000.0;
    for (int k = 0; k < 200 && env.lon_wes == lon_wes; k++) {
        flt[0].dob_x -= 1000.0;   // westward a kilometre a frame
        TIN_frames(1);
    }
    ASSERT_NE(env.lon_wes, lon_wes) << "the region shifted";
    EXPECT_EQ(seated_stores("right after the shift"), 6);
    TIN_frames(10);
    EXPECT_EQ(seated_stores("after the shift"), 6);
}
