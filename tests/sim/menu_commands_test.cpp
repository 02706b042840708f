// Menu commands in a started simulator: the forwarding to peers, the airport, navaid
// and random starts, the planets, the overlays, the alerts of the tests, the
// screenshot, and situations that travel between installations.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "io/net.h"
#include "io/speech.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "shell/prefs.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/shared_start.h"
#include "tests/sim/sim_fixture.h"
#include "tests/sim/stormy_weather.h"
#include "world/local_lists.h"
#include "world/nav_files.h"
#include "world/world_lists.h"

namespace fs = std::filesystem;

// The file dialog takes the entry it offers: Enter on its first frame.
static void press_enter()
{
    PLAT_push_key(1, 13, 40, 0);
    PLAT_push_key(0, 13, 40, 0);
}

static std::string run(const std::string& cmd)
{
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// The commands on the records and lists share one start in a whole run; each closes
// the socket its peers opened, as a start without peers has none.
class Menus : public ::testing::Test {
protected:
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    void SetUp() override
    {
        SIM_shared_start();
        OPENSAVE_set_frame_hook(press_enter);
        net_sent.clear();
        net_record = 1;
    }
    void TearDown() override
    {
        OPENSAVE_set_frame_hook(nullptr);
        NET_close();
    }
    // A fixture airport as local airport 0: four runways and two ramps.
    void local_airport()
    {
        vec_apt.emplace_back();
        vec_apt_struct& a = vec_apt.back();
        snprintf(a.apt_id, sizeof a.apt_id, "TST1");
        for (int r = 0; r < 4; r++) {
            vec_rwy_struct w{};
            w.lat = (float)flt[0].dob_lat;
            w.lon = (float)flt[0].dob_lon;
            w.psi_true = 30.0f * r;
            w.len = 1000.0f;
            w.width = 30.0f;
            snprintf(w.num_str, sizeof w.num_str, "%02d", 3 * r + 1);
            a.rwy.push_back(w);
        }
        for (int s = 0; s < 2; s++) a.sta.push_back({(float)flt[0].dob_lat, (float)flt[0].dob_lon, 90.0f, "Ramp"});
        apt_lcl_max = 0;
        apt_lcl_to_wrl[0] = (int)vec_apt.size() - 1;
    }
};

TEST_F(Menus, CodesNoRowNamesDoNothing)
{
    apt_lcl_max = vor_lcl_max = ndb_lcl_max = -1;   // the region's lists empty: no row has a name
    static mnw_struct m;   // megabytes: not on the stack
    static set_struct s;
    static msc_struct c;
    m = mnw;
    s = set;
    c = msc;
    const double x = flt[0].dob_x;
    for (int code : {7, 1204, 1811, 2400, 2100, 3600, 3900, 4199, -5, 400000}) APPLICATION_handlemenu(code);
    EXPECT_EQ(memcmp(&m, &mnw, sizeof m), 0);
    EXPECT_EQ(memcmp(&s, &set, sizeof s), 0);
    EXPECT_EQ(memcmp(&c, &msc, sizeof c), 0);
    EXPECT_EQ(flt[0].dob_x, x);
}

TEST_F(Menus, SpecialStartsAreForwardedToTheConfiguredPeersFirst)
{
    for (int s : {17, 9, 12, 20}) SIM_net_slot(s, "10.0.0.2");
    NET_re_init();
    struct { int code, sent, starts; } cases[] = {
        {4200, 1, 1}, {4205, 1, 1}, {4206, 0, 1}, {4207, 0, 1}, {4501, 1, 1}, {4806, 1, 0}, {4810, 1, 1}};
    for (auto& c : cases) {
        net_sent.clear();
        flt[0].dob_x = 12345.0;
        APPLICATION_handlemenu(c.code);
        std::vector<int> slots;
        for (const net_sent_struct& p : net_sent)
            if (strcmp(p.label, "MENU") == 0) {
                slots.push_back(p.slot);
                EXPECT_EQ(std::string(p.data.begin(), p.data.end()), std::to_string(c.code));
            }
        EXPECT_EQ(slots, c.sent ? std::vector<int>({17, 9, 12}) : std::vector<int>()) << c.code;
        EXPECT_EQ(flt[0].dob_x != 12345.0, c.starts == 1) << c.code;
    }
}

TEST_F(Menus, AirportStartsPickTheRunwayEndOrRampAndStaleCodesStartNothing)
{
    local_airport();
    const int tak = 300 * 320, ram = 300 * 20, ifr = 300 * 920;
    struct { int code, start, rwy, back; } good[] = {
        {tak + 7, 1, 3, 1}, {tak + 6, 1, 3, 0}, {ifr + 1, 1, 0, 1}, {ram + 1, 1, 1, -1}};
    for (auto& g : good) {
        msc.backwards = -1;
        flt[0].dob_x = 12345.0;
        APPLICATION_handlemenu(g.code);
        EXPECT_EQ(msc.loc_apt_wrl, apt_lcl_to_wrl[0]) << g.code;
        EXPECT_EQ(msc.lcl_rwy_ram, g.rwy) << g.code;
        EXPECT_EQ(msc.backwards, g.back) << g.code;
        EXPECT_NE(flt[0].dob_x, 12345.0) << g.code;
    }
    // Runway 4 of four, ramp 2 of two, local airport 1 of one, an airport gone from the list.
    for (int code : {tak + 8, ram + 2, tak + 300, ram + 300 * 299}) {
        msc.lcl_rwy_ram = 77;
        flt[0].dob_x = 12345.0;
        APPLICATION_handlemenu(code);
        EXPECT_EQ(msc.lcl_rwy_ram, 77) << code;
        EXPECT_EQ(flt[0].dob_x, 12345.0) << code;
    }
    apt_lcl_to_wrl[0] = (int)vec_apt.size();
    APPLICATION_handlemenu(tak);
    EXPECT_EQ(flt[0].dob_x, 12345.0);
}

TEST_F(Menus, NavaidAndRandomStarts)
{
    vec_nav.push_back({});
    vec_nav.back().lat = 34.25f;
    vec_nav.back().lon = -117.5f;
    vec_nav.back().h = 400.0f;
    vor_lcl_max = 0;
    vor_lcl_to_wrl[0] = (int)vec_nav.size() - 1;
    ndb_lcl_max = -1;
    veh[0].est_Vs_msc = 24.0f;
    APPLICATION_handlemenu(3600);
    EXPECT_EQ(nav_wrl, vor_lcl_to_wrl[0]);
    EXPECT_EQ(set.cus_lat, 34.25f);
    EXPECT_EQ(set.cus_lon, -117.5f);
    EXPECT_EQ(set.cus_alt, 1400.0f);
    EXPECT_EQ(set.cus_psi, 0.0f);
    EXPECT_EQ(set.cus_v, 36.0f);
    set.cus_alt = 0.0f;
    APPLICATION_handlemenu(3601);   // beyond the local list
    APPLICATION_handlemenu(3900);
    EXPECT_EQ(set.cus_alt, 0.0f);

    // The random start's four draws, in order, from the generator's known state.
    RAND_fill_table(0);
    uint32_t st = 1;
    auto draw = [&] { st = st * 1103515245u + 12345u; return (float)((st >> 16) & 0x7FFF); };
    for (int i = 0; i < 10000; i++) draw();
    const float r[4] = {draw(), draw(), draw(), draw()};
    const float lat0 = env.lat_sou, lon0 = env.lon_wes;
    APPLICATION_handlemenu(614);
    EXPECT_FLOAT_EQ(set.cus_lat, lat0 + r[0] / 32767.0f * 2.0f);
    EXPECT_FLOAT_EQ(set.cus_lon, lon0 + r[1] / 32767.0f * 3.0f);
    EXPECT_FLOAT_EQ(set.cus_alt, 2000.0f + r[2] / 32767.0f * 2000.0f);
    EXPECT_FLOAT_EQ(set.cus_psi, r[3] / 32767.0f * 360.0f);
    EXPECT_EQ(set.cus_v, 60.0f);
}

TEST_F(Menus, PlanetSwitches)
{
    ASSERT_EQ(env.planet, 0);
    set.numacf = 3;
    atm.cld_type[0] = 3;
    APPLICATION_handlemenu(616);   // already here: only the message
    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(atm.cld_type[0], 3);
    APPLICATION_handlemenu(617);
    EXPECT_EQ(env.planet, 1);
    EXPECT_STREQ(msc.apt_id_str, "MAR1");
    EXPECT_EQ(atm.cld_type[0] + atm.cld_type[1], 0);
    EXPECT_EQ(atm.vis_rep, 111120.0f);
    EXPECT_EQ(atm.rain_set + atm.tstm_set, 0.0f);
    EXPECT_EQ(atm.use_rwx, 0);
    EXPECT_EQ(set.numacf, 1);
    APPLICATION_handlemenu(616);
    EXPECT_EQ(env.planet, 0);
    EXPECT_STREQ(msc.apt_id_str, "KSBD");
    EXPECT_EQ(atm.vis_rep, 23150.0f);
    // With a live peer the aircraft count stays.
    set.numacf = 3;
    net.use_ip[2] = 1;
    mnw.REAL_time = 100.0f;
    flt[2].update_type = 2;
    flt[2].last_time_rcvd = 99.0f;
    APPLICATION_handlemenu(617);
    EXPECT_EQ(env.planet, 1);
    EXPECT_EQ(set.numacf, 3);
}

static std::vector<std::string> alert_lines;
static void keep_alert(const char* const lines[4], int, const char*, int)
{
    for (int i = 0; i < 4; i++) alert_lines.push_back(lines[i]);
}
static bool said(const char* words)
{
    for (const std::string& l : alert_lines)
        if (l.find(words) != std::string::npos) return true;
    return false;
}

// The way back from Mars told a pilot in an Earth aircraft to switch to one, and the way
// there one in a Mars aircraft to switch to a Mars plane; and it cited an address and
// probes that are not ours. Picked from the Location menu by its labels.
TEST_F(Menus, ThePlanetMessagesAdviseAnotherAircraftOnlyWhenItIsNeeded)
{
    ASSERT_EQ(env.planet, 0);
    ALERT_set_hook(keep_alert);
    const std::string kept = veh[0].path;
    const struct {
        const char* path;
        bool mars_plane;
    } aircraft[] = {{"Aircraft:Rizuz Izize:Larkspur 160:Larkspur 160.acf", false},
                    {"Aircraft:Mars Planes:Sandpiper M1:Sandpiper M1.acf", true}};
    for (const auto& a : aircraft) {
        snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, a.path);
        alert_lines.clear();
        ASSERT_TRUE(SIM_pick_menu("Location", "Mars"));
        ASSERT_EQ(env.planet, 1) << a.path;
        EXPECT_TRUE(said("ONE PERCENT"));
        EXPECT_EQ(said("SWITCH TO A PLANE IN THE 'MARS PLANES' FOLDER"), !a.mars_plane) << a.path;
        EXPECT_FALSE(said(".invalid") || said("NASA") || said("probes")) << a.path;
        EXPECT_TRUE(said("Martian scenery"));
        alert_lines.clear();
        snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, a.path);
        ASSERT_TRUE(SIM_pick_menu("Location", "Earth"));
        ASSERT_EQ(env.planet, 0) << a.path;
        EXPECT_TRUE(said("100 times denser"));
        EXPECT_EQ(said("You should switch to an Earth plane"), a.mars_plane) << a.path;
    }
    ALERT_set_hook(nullptr);
    snprintf(veh[0].path, sizeof veh[0].path, "%s", kept.c_str());
}

// Look Down stayed on after the forward view was chosen again: from the View menu by its
// labels, over whole frames, the view looks down and then, at Forward, ahead again.
TEST_F(Menus, ChoosingTheForwardViewAgainLooksAhead)
{
    SteppedClock clock(0.05);
    auto fly = [&clock](int frames) {
        const Unseen unseen;   // the view's angles are read, not its pixels
        for (int i = 0; i < frames; i++) {
            clock.tick();
            MACIBM_event_proc();
        }
    };
    ASSERT_TRUE(SIM_pick_menu("View", "Forward"));
    fly(40);
    const float ahead = mnw.look_down_deg_act;
    ASSERT_NEAR(ahead, 0.0f, 0.5f);
    ASSERT_TRUE(SIM_pick_menu("View", "Look Down"));
    fly(40);
    EXPECT_LT(mnw.look_down_deg_act, -9.0f);
    ASSERT_TRUE(SIM_pick_menu("View", "Forward"));
    fly(40);
    EXPECT_EQ(ren.view_type_act, 1500);
    EXPECT_NEAR(mnw.look_down_deg_act, ahead, 0.5f);
}

// Data.out got its column header only at the next flight start, so boxes ticked in flight
// wrote rows under no header (or under the header of other columns). Over whole frames:
// each change of the ticked sets heads the rows that follow.
TEST_F(Menus, DataOutHeadsItsRowsWhenTheTickedSetsChangeInFlight)
{
    SteppedClock clock(0.05);
    auto fly = [&clock](int frames) {
        for (int i = 0; i < frames; i++) {
            clock.tick();
            MACIBM_event_proc();
        }
    };
    memset(mnw.Bdisk, 0, sizeof mnw.Bdisk);
    mnw.paused = 0;
    // Until the tenth-of-a-second tick runs on this clock (a shared start's ticks were
    // last set on the wall's).
    for (int i = 0; i < 2000 && !mnw.puff10; i++) fly(1);
    ASSERT_EQ(mnw.puff10, 1);
    // The log as a start opens it, in this case's own folder.
    dat.close();
    dat.clear();
    dat.open("Data.out", std::ios::out | std::ios::trunc);
    mnw.Bdisk[3] = 1;   // Mach and g
    fly(20);
    mnw.Bdisk[3] = 0;
    mnw.Bdisk[4] = 1;   // the weather
    fly(20);
    mnw.Bdisk[4] = 0;
    dat.flush();
    std::ifstream in("Data.out");
    const std::string out((std::istreambuf_iterator<char>(in)), {});
    const size_t mach = out.find("Mach_,ratio"), angles = out.find("SLprs,inHg");
    ASSERT_NE(mach, std::string::npos) << out.substr(0, 400);
    ASSERT_NE(angles, std::string::npos) << out;
    EXPECT_LT(mach, angles);
    EXPECT_EQ(out.find(" | "), out.find(" | ", mach)) << "no row before the first header";
    const size_t first_angle_row = out.find('\n', angles);
    EXPECT_NE(out.find(" | ", first_angle_row), std::string::npos) << "rows follow the second header";
    EXPECT_EQ(out.rfind("Mach_,ratio"), mach) << "the first header is not repeated";
}

// The commands that read, write or remove the folder's files: a start and a folder each.
class MenusOwnFolder : public ::testing::Test {
protected:
    const bool unshared = (SIM_shared_start_end(), true);   // before this folder takes the program's place
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case looks at the world's pixels
    void SetUp() override
    {
        fs::create_directories(folder.app + "Output/situations");
        UNSEEN_start(init_sim);
        OPENSAVE_set_frame_hook(press_enter);
        net_sent.clear();
        net_record = 1;
    }
    void TearDown() override { OPENSAVE_set_frame_hook(nullptr); }
};

TEST_F(MenusOwnFolder, TextOverlayIsCutAndTheChecklistKeepsItsLastLine)
{
    std::string big(6000, 'x');
    big[0] = 'A';
    folder.write("app/texts/one/long.txt", big);
    std::string list;
    for (int i = 0; i < 205; i++) list += (i % 3 == 1 ? "\n" : "  item " + std::to_string(i) + "\r\n");
    folder.write("app/texts/two/list.txt", list);

    snprintf(wrk_path, sizeof wrk_path, "%s", (folder.app + "texts/one/").c_str());
    APPLICATION_handlemenu(1809);
    EXPECT_EQ(strlen(msc.buff_text_disp), 4999u);
    EXPECT_EQ(msc.buff_text_disp[0], 'A');
    EXPECT_EQ(msc.show_text_disp + msc.has_text_disp, 2);
    EXPECT_EQ(msc.has_checklist, 0);

    snprintf(wrk_path, sizeof wrk_path, "%s", (folder.app + "texts/two/").c_str());
    APPLICATION_handlemenu(1812);
    EXPECT_EQ(msc.buff_text_disp[0], 0);   // cleared
    EXPECT_EQ(msc.has_text_disp, 0);
    EXPECT_EQ(msc.show_checklist + msc.has_checklist, 2);
    // 137 non-empty lines (every third line is empty): rows 0-136
    int filled = 0;
    for (int i = 0; i < 205; i++) filled += i % 3 != 1;
    EXPECT_EQ(msc.checklist_max, filled);
    EXPECT_STREQ(msc.buff_checklist[0], "item 0");
    EXPECT_STREQ(msc.buff_checklist[1], "item 2");

    std::string longer;
    for (int i = 0; i < 250; i++) longer += "row " + std::to_string(i) + "\n";
    folder.write("app/texts/two/list.txt", longer);
    APPLICATION_handlemenu(1812);
    EXPECT_EQ(msc.checklist_max, 200);
    EXPECT_STREQ(msc.buff_checklist[198], "row 198");
    EXPECT_STREQ(msc.buff_checklist[199], "row 249");

    APPLICATION_handlemenu(1813);
    EXPECT_EQ(msc.show_checklist, 0);
}

TEST_F(MenusOwnFolder, TheDefaultAircraftsChecklistOpens)
{
    const std::string dir = folder.app + "Aircraft/Rizuz Izize/Larkspur 160/";
    ASSERT_TRUE(fs::exists(dir + "checklist.txt"));
    for (auto& e : fs::directory_iterator(dir))   // the dialog offers the one entry left
        if (e.path().filename() != "checklist.txt") fs::remove_all(e.path());
    snprintf(wrk_path, sizeof wrk_path, "%s", dir.c_str());
    APPLICATION_handlemenu(1812);
    EXPECT_GT(msc.checklist_max, 10);
    EXPECT_STREQ(msc.buff_checklist[0], "LARKSPUR 160 - NORMAL PROCEDURES");
}

// With three dome renders a frame, one click on the checklist's forward arrow stepped three
// lines, and one on the replay bar's stop sent the instructor station three stops.
static std::vector<std::string> spoken;
static void heard(const char* text, int) { spoken.push_back(text); }

TEST_F(MenusOwnFolder, AClickOnTheChecklistOrTheReplayBarActsOnceInAFrameOfThreeRenders)
{
    const std::string dir = folder.app + "Aircraft/Rizuz Izize/Larkspur 160/";
    for (auto& e : fs::directory_iterator(dir))   // the dialog offers the one entry left
        if (e.path().filename() != "checklist.txt") fs::remove_all(e.path());
    snprintf(wrk_path, sizeof wrk_path, "%s", dir.c_str());
    APPLICATION_handlemenu(1812);   // the checklist
    ASSERT_GT(msc.checklist_max, 3);
    const Unseen unseen;
    TIN_settle();
    ren.elum_renders = 3;
    SPEECH_set_recorder(heard);
    TIN_click_at(mnw.win_x + 224, mnw.win_y + mnw.y_off + 613);   // its forward arrow
    SPEECH_set_recorder(nullptr);
    EXPECT_EQ(msc.checklist_now, 1);
    EXPECT_EQ(spoken, std::vector<std::string>{msc.buff_checklist[1]});

    mnw.replay_mode = 3;
    SIM_net_slot(17, "10.0.0.2");          // an instructor station
    NET_re_init();
    net.got_ip[17] = 1;                    // that has answered
    net_sent.clear();
    TIN_click_at(mnw.win_x + 512, mnw.win_y + (float)mnw.y_res_now / mnw.xy_scale - 35);   // stop
    EXPECT_EQ(mnw.replay_mode, 5);
    EXPECT_EQ(SIM_sent_labels(17), std::vector<std::string>{"STOP"});
    mnw.replay_mode = 0;
}

TEST_F(Menus, TestsAndOptions)
{
    APPLICATION_handlemenu(1803);
    EXPECT_EQ(mnw.cyc_out, 1);
    APPLICATION_handlemenu(1818);
    APPLICATION_handlemenu(1819);
    EXPECT_EQ(msc.stab_ptch_test, 2);
    EXPECT_EQ(msc.stab_hdng_test, 2);
    scn.vis_math_level = 5;
    APPLICATION_handlemenu(1802);
    EXPECT_EQ(scn.vis_math_level, 0);
    nav.mode_hdng = 11;
    APPLICATION_handlemenu(1815);
    EXPECT_EQ(msc.ai_flys, 1);
    EXPECT_EQ(nav.mode_hdng, 11);
    APPLICATION_handlemenu(1815);
    EXPECT_EQ(msc.ai_flys, 0);
    EXPECT_EQ(nav.mode_hdng, 9);
    APPLICATION_handlemenu(1531);
    EXPECT_EQ(ren.view_menu_ACTION, 1531);
    APPLICATION_handlemenu(1537);
    EXPECT_EQ(ren.view_menu_TYPE, 1537);
    APPLICATION_handlemenu(912);
    EXPECT_EQ(mnw.top_win, 11);
}

TEST_F(MenusOwnFolder, ScreenshotAtTheWindowsSize)
{
    APPLICATION_handlemenu(1805);
    APPLICATION_handlemenu(1805);
    EXPECT_TRUE(fs::exists(folder.app + "screenshot_0.bmp"));   // shots count from 0 in each run
    const std::string file = folder.app + "screenshot_1.bmp";
    ASSERT_TRUE(fs::exists(file));
    const int w = mnw.x_res_now < 1024 ? mnw.x_res_now : 1024, h = mnw.y_res_now < 1024 ? mnw.y_res_now : 1024;
    EXPECT_EQ(run("identify -format '%w %h' '" + file + "'"), std::to_string(w) + " " + std::to_string(h));
}

// Every path global that begins with the old application folder moved to the new one.
static void move_install(const std::string& from, const std::string& to)
{
    for (char* p : {app_path, acf_path, sit_path, mov_path, afl_path, wrk_path}) {
        if (strncmp(p, from.c_str(), from.size()) != 0) continue;
        const std::string rest = p + from.size();
        snprintf(p, 500, "%s", (to + rest).c_str());
    }
    for (char* p : {veh[0].path}) {
        const std::string rest = strncmp(p, from.c_str(), from.size()) == 0 ? p + from.size() : p;
        snprintf(p, 500, "%s", (to + rest).c_str());
    }
}

TEST_F(MenusOwnFolder, ASituationSavedInOneInstallationOpensItsAircraftInAnother)
{
    const std::string acf = veh[0].path;
    APPLICATION_handlemenu(302);
    const std::string saved = folder.app + "Output/situations/Untitled.sit";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(std::string(veh[0].path), acf);   // restored after the write
    const std::string bytes = folder.read("app/Output/situations/Untitled.sit");
    ASSERT_GT(bytes.size(), 1005u);
    const std::string stored = bytes.substr(505, 500).c_str();
    EXPECT_EQ(stored.find(folder.app), std::string::npos);
    EXPECT_EQ(acf.substr(acf.size() - stored.size()), stored);

    // Another copy of the folder: the same file opens its own copy of the aircraft.
    const std::string other = folder.root + "/other/";
    fs::copy(folder.app, other, fs::copy_options::recursive);
    fs::remove(folder.app + "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf");
    move_install(folder.app, other);
    snprintf(veh[0].path, 500, "%s", "elsewhere");
    APPLICATION_handlemenu(303);
    EXPECT_EQ(std::string(veh[0].path), other + stored);
    EXPECT_GT(veh[0].num_engines, 0);
}

// A situation file brought from elsewhere with rain and a wind no screen offers: opened
// from the menu, its weather is held to the screens' range and the program goes on.
TEST_F(MenusOwnFolder, AHurricaneInASituationLeavesTheProgramRunning)
{
    APPLICATION_handlemenu(302);   // the menu's own file, then its weather as another program left it
    const std::string sit = folder.app + "Output/situations/Untitled.sit";
    ASSERT_TRUE(fs::exists(sit));
    const std::string path = veh[0].path;
    const size_t pre = strlen(app_path);
    ASSERT_EQ(path.compare(0, pre, app_path), 0);
    snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str() + pre);   // stored relative, as the menu does
    STORM_set(1e30f);
    ASSERT_EQ(handle_prefs(PREF_SITUATION, PREF_WRITE, sit.c_str()), 1);
    snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
    STORM_set(10.0f);
    atm.rain_set = 0.0f;

    APPLICATION_handlemenu(303);
    for (int c = 0; c < 3; c++) EXPECT_EQ(atm.set_wind_spd_kts[c], 200.0f) << c;
    EXPECT_EQ(atm.rain_set, 1.0f);
    STORM_frames("a frame after the situation");
}

TEST_F(MenusOwnFolder, ASituationNamingAnAircraftOutsideTheFolderChangesNothing)
{
    APPLICATION_handlemenu(302);
    const std::string file = "app/Output/situations/Untitled.sit";
    std::string bytes = folder.read(file);
    ASSERT_GT(bytes.size(), 1005u);
    const std::string kept = veh[0].path;
    // An aircraft inside the application folder but outside its Aircraft folder passed the
    // menu's own check while the reader refused it, and the flight restarted from the
    // file's snapshot: one rule now, and nothing of a refused file is applied.
    fs::copy_file(folder.app + "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf", folder.app + "Resources/Larkspur.acf");
    const double lat = flt[0].dob_lat;
    for (const char* bad : {"../../etc/passwd.acf", "Aircraft:x.txt", "/etc/x.acf", "Resources:Larkspur.acf"}) {
        std::string b = bytes;
        std::string field(500, '\0');
        memcpy(&field[0], bad, strlen(bad));
        b.replace(505, 500, field);
        folder.write(file, b);
        set.numacf = 7;
        nav.transponder = 4321;   // the file holds another code
        APPLICATION_handlemenu(303);
        EXPECT_EQ(nav.transponder, 4321) << bad;
        EXPECT_EQ(std::string(veh[0].path), kept) << bad;
        EXPECT_EQ(set.numacf, 7) << bad;   // the settings were not read either
        EXPECT_EQ(flt[0].dob_lat, lat) << bad << ": the flight restarted from the file";
    }
}

// A situation names the pilot who saved it. Opening one took that name for the logbook
// while the entries in memory stayed the opener's: the next save wrote them over the
// other pilot's file.
TEST_F(MenusOwnFolder, ASituationLeavesTheLogbookWithThePilotWhoOpensIt)
{
    const std::string other = "app/Output/logbooks/Other Pilot.txt";
    const std::string theirs = "I\n1 version\n2 310301    KSBD    KLAX   1   1.5   0.5   0.2   0.1      N1  Larkspur 160\n99\n";
    folder.write(other, theirs);
    TIN_frames(2);
    TIN_menu({"File", "Save Situation..."});
    const std::string sit = "app/Output/situations/Untitled.sit";
    const std::string bytes = folder.read(sit);
    ASSERT_GT(bytes.size(), 1050u);
    ASSERT_EQ(bytes.substr(1010, 18), std::string("Skyvale Pilot.txt", 18)) << "the pilot's field";
    // Another pilot's, one with no logbook yet, and a name that is no plain name.
    for (const char* name : {"Other Pilot.txt", "Nobody.txt", "../../Other Pilot.txt"}) {
        std::string field(40, '\0');
        memcpy(&field[0], name, strlen(name));
        std::string b = bytes;
        b.replace(1010, 40, field);
        folder.write(sit, b);
        TIN_menu({"File", "Open Situation..."});
        TIN_frames(3);
        EXPECT_STREQ(msc.log_pilot, "Skyvale Pilot.txt") << name;
        logbook_save();   // as the shut-down saves
        EXPECT_EQ(folder.read(other), theirs) << name;
    }
    EXPECT_TRUE(folder.exists("app/Output/logbooks/Skyvale Pilot.txt"));
    EXPECT_FALSE(folder.exists("app/Output/logbooks/Nobody.txt"));
}
