// The briefing program: its start-up with and without weather, the cruise speed of each
// engine kind, an aircraft that cannot be read, the two pickers sharing one keyboard
// text, the altitude field, an empty airport list, the saved briefing (replaced, and a
// failed save that keeps the old file), and a whole round trip driven by real input.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/dovedoz/bri_main.h"
#include "apps/dovedoz/bri_report.h"
#include "graphics2d/btn_record.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/opensave.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/winproc.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/app_fixture.h"
#include "world/apt_file.h"

namespace fs = std::filesystem;

namespace {

const char* const REPORTS = "2026/12/12 18:00\n"
                            "KSBD 121753Z 24015G25KT 10SM -RA BKN008 OVC020 12/10 A2992\n"
                            "KPSP 121753Z 28018KT 10SM SCT060 M02/M08 A3015\n";
const char* const LARKSPUR = "Aircraft/Rizuz Izize/Larkspur 160/Larkspur 160.acf";

std::vector<std::string> alerts;
void note_alert(const char* const lines[4], int, const char*, int)
{
    alerts.push_back(std::string(lines[0]) + "|" + lines[1] + "|" + lines[2]);
}

// The program started as its entry starts it, in a fresh application folder.
class Dovedoz : public ::testing::Test {
protected:
    AppFolder folder;
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        folder.share("Aircraft");
        folder.write("app/METAR.rwx", REPORTS);
        alerts.clear();
        alarm(120);   // a dialog or alert that never ends fails the case instead of hanging it
    }
    void start()
    {
        BRI_start_up();
        ALERT_set_hook(note_alert);
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        OPENSAVE_set_frame_hook(nullptr);
        BTN_rec_stop();
        MACIBM_finishup(1);
        alarm(0);
    }
    std::string briefing_text() const { return bri.req + "\n\n" + bri.dep + "\n\n" + bri.enr + "\n\n" + bri.arr + "\n\n"; }
};

// One frame of the screen alone, with this frame's mouse as given (window units).
void frame_at(float x, float y, bool click)
{
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = click;
    BRI_frame();
    mnw.mouse_clicked = 0;
    mnw.key_hit = 0;
}

btn_rec_struct widget(const char* label, int nth = 0)
{
    BTN_rec_start();
    frame_at(-100, -100, false);
    BTN_rec_stop();
    btn_rec_struct r{};
    EXPECT_EQ(BTN_rec_find_nth(label, nth, &r), 1) << label << " " << nth;
    return r;
}

void click(const btn_rec_struct& r) { frame_at(TIN_cx(r) - mnw.win_x, TIN_cy(r) - mnw.win_y, true); }

void typed(const char* text)
{
    snprintf(g_cs_input + strlen(g_cs_input), sizeof g_cs_input - strlen(g_cs_input), "%s", text);
    mnw.key_hit = 1;
    frame_at(-100, -100, false);
}

}  // namespace

TEST(CruiseSpeed, FollowsTheFirstEngineKind)
{
    struct C { int type; float want; } cases[] = {
        {0, 247.5f}, {1, 247.5f}, {2, 337.5f}, {8, 337.5f}, {4, 450}, {5, 450}, {3, 225}, {6, 225}, {7, 225}, {9, 225}};
    for (const C& c : cases) EXPECT_FLOAT_EQ(BRI_cruise_kts(300, c.type), c.want) << c.type;
}

TEST_F(Dovedoz, StartsWithTheWeatherFileAndNoSimulatorPreferences)
{
    folder.write("app/METAR.rwx", "");
    fs::remove(folder.app + "METAR.rwx");
    folder.write("app/metar.RWX", REPORTS);   // found whatever its letter case
    start();
    EXPECT_EQ(g_done, 0);
    EXPECT_STREQ(veh[0].name, "untitled.acf");
    EXPECT_EQ(set.alt, 5000.0f);
    EXPECT_EQ(set.Vcruise, 0.0f);
    EXPECT_EQ(mnw.search_type, 1);
    EXPECT_GT(vec_apt.size(), 20u) << "the Earth airports";
    EXPECT_EQ(con.sl_P_pas, 0.0f) << "no pressure until a report is read";
    EXPECT_TRUE(bri.req.empty() && bri.dep.empty() && bri.enr.empty() && bri.arr.empty());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(Dovedoz, WithoutWeatherOrSimulatorPreferencesItEndsAtStart)
{
    fs::remove(folder.app + "METAR.rwx");
    EXPECT_EXIT({
        TIN_dump_error_log_at_exit();
        BRI_start_up();
    }, ::testing::ExitedWithCode(1), "I could not find an Skyvale prefs file or a Metar.rwx weather file!\n"
                                     "In other words, I have no weather to give you a briefing with!\n"
                                     "Fly Skyvale once");
}

// The simulator's preferences as the fall-back when there is no weather file: a whole
// file (its aircraft path unterminated) lets the program start, a truncated one does not.
TEST_F(Dovedoz, TheSimulatorsPreferencesStandInForTheWeatherFileOnlyWhenWhole)
{
    fs::remove(folder.app + "METAR.rwx");
    const std::string prefs = "app/Resources/Preferences/Aerodeck 7 Skyvale.prf";
    std::string bytes((size_t)PREF_file_bytes(PREF_GENERAL), '\0');
    const int32_t version = 740;
    bytes[0] = 'i';
    memcpy(&bytes[1], &version, 4);
    memcpy(&bytes[5], "Mine.acf", 8);
    memset(&bytes[5 + 500], 'A', 500);   // the aircraft path fills its field: no terminator
    folder.write(prefs, bytes.substr(0, bytes.size() / 2));
    EXPECT_EXIT({
        TIN_dump_error_log_at_exit();
        BRI_start_up();
    }, ::testing::ExitedWithCode(1), "I could not find an Skyvale prefs file or a Metar.rwx weather file!");

    folder.write(prefs, bytes);
    start();
    EXPECT_EQ(g_done, 0);
    EXPECT_STREQ(veh[0].name, "Mine.acf") << "the simulator's last aircraft, named but not read";
    EXPECT_EQ(strlen(veh[0].path), 499u);
    EXPECT_EQ(set.Vcruise, 0.0f);
}

// A cut airport file keeps the airports read before the cut.
TEST_F(Dovedoz, ATruncatedAirportFileStartsWithTheAirportsBeforeTheCut)
{
    const std::string apt = "app/Resources/Earth nav data/apt.dat";
    const std::string whole = folder.read(apt);
    const size_t cut = whole.find("KPSP");
    ASSERT_NE(cut, std::string::npos);
    const size_t mid_row = whole.find("\n10 ", cut) + 12;   // inside KPSP's first runway row
    folder.write(apt, whole.substr(0, mid_row));
    start();
    EXPECT_EQ(g_done, 0);
    EXPECT_GE(APT_find("KSBD"), 0);
    EXPECT_GE(APT_find("KPSP"), 0);
    EXPECT_EQ(APT_find("KSAN"), -1) << "after the cut";
    for (const vec_apt_struct& a : vec_apt) EXPECT_FALSE(a.rwy.empty()) << a.apt_id;
}

TEST_F(Dovedoz, AnAircraftThatCannotBeReadKeepsTheCruiseSpeedAndSaysSo)
{
    start();
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, LARKSPUR);
    prep_plane();
    EXPECT_STREQ(veh[0].tailnum, "N160LK");
    EXPECT_FLOAT_EQ(set.Vcruise, 0.75f * 129 * 1.1f) << "a piston engine";
    EXPECT_TRUE(alerts.empty());

    const std::string whole = folder.read(std::string("app/") + LARKSPUR);
    folder.write("app/Aircraft/short.acf", whole.substr(0, 2000));
    snprintf(veh[0].path, sizeof veh[0].path, "%sAircraft/short.acf", app_path);
    prep_plane();
    EXPECT_FLOAT_EQ(set.Vcruise, 0.75f * 129 * 1.1f);
    EXPECT_STREQ(veh[0].tailnum, "") << "as the failed read leaves it";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("short.acf"), std::string::npos) << alerts[0];

    snprintf(veh[0].path, sizeof veh[0].path, "abc");   // a path of three characters, outside the folder
    prep_plane();
    EXPECT_FLOAT_EQ(set.Vcruise, 0.75f * 129 * 1.1f);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].find("|abc|"), std::string::npos) << alerts[1];
}

// Typing once filtered both lists: a key for one picker moved the other's pick to the top.
TEST_F(Dovedoz, ThePickerClickedLastOwnsTheTypingAndEachKeepsItsOwnText)
{
    start();
    Unseen unseen;
    const int ksbd = APT_find("KSBD"), kpsp = APT_find("KPSP");
    ASSERT_GE(ksbd, 0);
    ASSERT_GE(kpsp, 0);
    click(widget("id search", 0));
    typed("ksbd");
    EXPECT_EQ(set.dep, ksbd);
    EXPECT_STREQ(bri_pick.dep_str_entry, "KSBD");

    click(widget("id search", 1));
    EXPECT_EQ(bri_pick.e, 1);
    EXPECT_STREQ(g_cs_input, "") << "the destination's own, empty text";
    typed("kpsp");
    EXPECT_EQ(set.arr, kpsp);
    EXPECT_EQ(set.dep, ksbd) << "only the destination list was searched";
    EXPECT_STREQ(bri_pick.dep_str_entry, "KSBD");

    const btn_rec_struct list = widget("name list", 0);
    frame_at(list.x1 - mnw.win_x + 40, (list.y1 + list.y2) / 2 - mnw.win_y + 5, true);   // the middle row
    EXPECT_EQ(bri_pick.e, 0);
    EXPECT_STREQ(g_cs_input, "KSBD") << "the departure's own text comes back";
    EXPECT_EQ(set.dep, ksbd);
    EXPECT_STREQ(bri_pick.arr_str_entry, "KPSP");
}

// The list's arrows once moved the pick with the list: they scroll, and a click on a row
// picks that row.
TEST_F(Dovedoz, TheListArrowsScrollAndAClickOnARowPicks)
{
    start();
    Unseen unseen;
    ASSERT_GE(vec_apt.size(), 20u);
    set.dep = 5;
    set.arr = 7;
    frame_at(-100, -100, false);
    const btn_rec_struct list = widget("name list", 0);
    const float arrow_x = list.x2 - mnw.win_x + 16;         // the scroll bar beside the rows
    const float down = list.y1 - mnw.win_y - 10, up = list.y2 - mnw.win_y + 10;
    for (int i = 0; i < 4; i++) frame_at(arrow_x, down, true);
    frame_at(arrow_x, up, true);
    EXPECT_EQ(set.dep, 5) << "scrolled, not picked";
    EXPECT_EQ(set.arr, 7);
    // The row two below the middle one: the list now stands three rows on, at 8.
    frame_at(list.x1 - mnw.win_x + 40, (list.y1 + list.y2) / 2 - mnw.win_y + 5 - 20, true);
    EXPECT_EQ(set.dep, 10);
    EXPECT_EQ(set.arr, 7);
}

TEST_F(Dovedoz, TheAltitudeIsWholeFeetFromZeroTo99999)
{
    start();
    Unseen unseen;
    const btn_rec_struct alt = widget(mnw.text[BRI_TXT_ALTITUDE]);
    const float x = alt.x1 - mnw.win_x, y = alt.y1 + 18 - mnw.win_y;   // the field's base line
    // A click steps its digit, then the field holds the value to what five digits show.
    struct C { float start; float cx; bool up; float want; } cases[] = {
        {5000, 15, true, 6000},  {5000, 25, false, 4900}, {5000, 45, true, 5001}, {99999, 5, true, 99999},
        {50, 5, false, 0},       {123456, 45, false, 99999}, {-3, 45, true, 0},
    };
    for (const C& c : cases) {
        set.alt = c.start;
        frame_at(x + c.cx, c.up ? y + 6 : y, true);
        EXPECT_EQ(set.alt, c.want) << c.start << " cell at " << c.cx;
    }
}

TEST_F(Dovedoz, AnEmptyAirportListLeavesNothingToBrief)
{
    start();
    Unseen unseen;
    vec_apt.clear();
    APT_rebuild_hash();
    BTN_rec_start();
    frame_at(-100, -100, false);
    BTN_rec_stop();
    btn_rec_struct r;
    EXPECT_EQ(BTN_rec_find(mnw.text[BRI_TXT_BRIEF], &r), 0) << "no Brief button";
    BRI_menu(300);
    EXPECT_FALSE(folder.exists("app/Dovedoz.txt"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind(mnw.text[BRI_TXT_NO_AIRPORTS], 0), 0u);
}

TEST_F(Dovedoz, AirportsWithoutRunwaysAreLeftOut)
{
    vec_apt.assign(3, zero_apt);
    snprintf(vec_apt[0].apt_id, sizeof vec_apt[0].apt_id, "KA");
    snprintf(vec_apt[1].apt_id, sizeof vec_apt[1].apt_id, "KB");
    snprintf(vec_apt[2].apt_id, sizeof vec_apt[2].apt_id, "KC");
    vec_apt[0].rwy.push_back(zero_rwy);
    vec_apt[2].rwy.push_back(zero_rwy);
    BRI_keep_placed_airports();
    ASSERT_EQ(vec_apt.size(), 2u);
    EXPECT_EQ(APT_find("KB"), -1);
    EXPECT_EQ(APT_find("KC"), 1);
    start();   // TearDown's shut-down needs a started program
}

TEST_F(Dovedoz, SavingReplacesTheFileWithTheBriefingShownAndAFailedSaveKeepsIt)
{
    start();
    folder.write("app/Dovedoz.txt", "an old briefing\n");
    set.dep = APT_find("KSBD");
    set.arr = APT_find("KPSP");
    BRI_menu(300);
    ASSERT_FALSE(bri.req.empty());
    EXPECT_EQ(folder.read("app/Dovedoz.txt"), briefing_text());
    ASSERT_EQ(alerts.size(), 1u) << "the notice before the save";
    EXPECT_EQ(alerts[0].rfind("I will now create a file called 'Dovedoz.txt' with this briefing in it.|", 0), 0u);

    // A save that cannot be written (its temporary file cannot be made) says so and
    // leaves the last file whole.
    const std::string kept = folder.read("app/Dovedoz.txt");
    fs::create_directories(folder.app + "Dovedoz.txt.tmp");
    alerts.clear();
    BRI_menu(300);
    EXPECT_EQ(folder.read("app/Dovedoz.txt"), kept);
    EXPECT_EQ(alerts.size(), 2u) << "the notice, then the failure";
}

// ---- the round trip, through the program's own frames and real input ----

namespace {

void frames(int n)
{
    for (int i = 0; i < n; i++) MACIBM_event_proc();
}

btn_rec_struct live_widget(const char* label, int nth = 0)
{
    BTN_rec_start();
    frames(1);
    BTN_rec_stop();
    btn_rec_struct r{};
    EXPECT_EQ(BTN_rec_find_nth(label, nth, &r), 1) << label;
    return r;
}

void live_click(float x, float y)
{
    TIN_down(x, y);
    TIN_up(x, y);
    frames(2);
}

void live_type(const char* s)
{
    for (; *s; s++) {
        TIN_key(*s);
        frames(1);
    }
}

// The open dialog's steps: the folders and then the file, one row click a frame.
std::vector<std::string> to_open;
void open_next()
{
    if (to_open.empty()) return;
    int count = 0, k = -1;
    while (count < OPENSAVE_MAX && !g_file[count].empty()) count++;
    for (int i = 0; i < count; i++)
        if (g_file[i] == to_open.front()) k = i;
    if (k < 0) return;
    const int sel = count / 2;   // where the dialog centres a fresh listing
    to_open.erase(to_open.begin());
    const float y = 180.0f + 5.0f + 10.0f * (float)(sel - k) - 3.0f;
    TIN_down(mnw.win_x + 100, mnw.win_y + y);
    TIN_up(mnw.win_x + 100, mnw.win_y + y);
}

}  // namespace

TEST_F(Dovedoz, ARoundTripFromThePickersToTheSavedFileAndANewStart)
{
    start();
    TIN_settle();
    live_click(TIN_cx(live_widget("id search", 0)), TIN_cy(live_widget("id search", 0)));
    live_type("ksbd");
    EXPECT_EQ(set.dep, APT_find("KSBD"));
    const btn_rec_struct dep_list = live_widget("name list", 0);
    live_click(dep_list.x1 + 40, (dep_list.y1 + dep_list.y2) / 2 + 5);   // the row it found, by the list's box
    EXPECT_EQ(set.dep, APT_find("KSBD"));
    const btn_rec_struct arr_id = live_widget("id search", 1);
    live_click(TIN_cx(arr_id), TIN_cy(arr_id));
    live_type("kpsp");
    EXPECT_EQ(set.arr, APT_find("KPSP"));
    EXPECT_EQ(set.dep, APT_find("KSBD"));

    to_open = {"Rizuz Izize", "Larkspur 160", "Larkspur 160.acf"};
    OPENSAVE_set_frame_hook(open_next);
    const btn_rec_struct chooser = live_widget(mnw.text[BRI_TXT_AIRCRAFT]);
    live_click(TIN_cx(chooser), TIN_cy(chooser));
    OPENSAVE_set_frame_hook(nullptr);
    EXPECT_TRUE(to_open.empty());
    EXPECT_STREQ(veh[0].name, "Larkspur 160.acf");
    EXPECT_STREQ(veh[0].tailnum, "N160LK");
    frames(1);
    // The dialog's typed name once became the destination's search text.
    EXPECT_STREQ(g_cs_input, "KPSP");
    EXPECT_STREQ(bri_pick.arr_str_entry, "KPSP");
    EXPECT_EQ(set.arr, APT_find("KPSP"));

    const btn_rec_struct alt = live_widget(mnw.text[BRI_TXT_ALTITUDE]);
    for (int i = 0; i < 3; i++) live_click(alt.x1 + 15, alt.y1 + 18 + 6);   // thousands up
    for (int i = 0; i < 5; i++) live_click(alt.x1 + 25, alt.y1 + 18 + 6);   // hundreds up
    EXPECT_EQ(set.alt, 8500.0f);

    const btn_rec_struct brief = live_widget(mnw.text[BRI_TXT_BRIEF]);
    live_click(TIN_cx(brief), TIN_cy(brief));
    EXPECT_NE(bri.req.find("Hello, this is N160LK, a Larkspur 160, planning a flight from San Bernardino Intl to "
                           "Palm Springs Intl."), std::string::npos) << bri.req;
    EXPECT_NE(bri.req.find(" 8500 feet"), std::string::npos);

    APPLICATION_handlemenu(300);
    frames(1);
    const std::string saved = folder.read("app/Dovedoz.txt");
    EXPECT_EQ(saved, briefing_text()) << "the four paragraphs shown";
    EXPECT_NE(saved.find("N160LK"), std::string::npos);

    MACIBM_finishup(1);
    start();
    EXPECT_EQ(set.alt, 5000.0f) << "the record is never stored";
    EXPECT_TRUE(bri.req.empty() && bri.arr.empty());
    EXPECT_EQ(folder.read("app/Dovedoz.txt"), saved);
}
