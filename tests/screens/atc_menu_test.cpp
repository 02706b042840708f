// The ATC request menu's rows, picks, lists and selection on records, airports and navaids
// built in code; requests and frequency reports are caught at the menu's seams.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "io/speech.h"
#include "screens/atc_menu.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "world/world_lists.h"

namespace {

// These catchers are globals that outlive a test, so SetUp empties them before each case.
std::vector<std::string> sent, said;
int reports = 0;
void got_request(const char* r) { sent.push_back(r); }
// Adds one for an acknowledgement of exactly 1, so a call with another value leaves the count
// unchanged and the expectation of 1 fails.
void got_report(int ack) { reports += ack == 1; }
void heard(const char* text, int) { said.push_back(text); }
int opened = 0;
// The result is 24 when both the window and the caller's name match and -1 for another call. A
// wrong call can thus be told from no call, which leaves 0.
void got_open(int win, const char* from) { opened = win == 24 && std::string(from) == "fram ATC" ? 24 : -1; }

// Returns the index in vec_apt, which is what the location, the plan and the menu lists refer to.
// The order of the calls therefore fixes the indices the cases expect.
int add_airport(const char* id, const char* name, int tower, int inreg = 1)
{
    vec_apt_struct a{};
    a.apt_type = 1;
    snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    a.atc_twr = (int8_t)tower;
    a.inreg = (int8_t)inreg;
    vec_apt.push_back(a);
    return (int)vec_apt.size() - 1;
}

// The type decides which list shows the entry: 4, 5 and 6 go with menu levels 5, 6 and 7, and a
// type 3 entry is in none of these.
int add_navaid(const char* name, int type, int inreg = 1)
{
    vec_nav_struct n{};
    n.type = type;
    n.nav_name = name;
    n.inreg = (int8_t)inreg;
    vec_nav.push_back(n);
    return (int)vec_nav.size() - 1;
}

// Puts the global records into one known state: on the ground at a towered airport, no plan, no
// message, the mouse at 0, 0. Requests, reports, window openings and speech go to the catchers
// above instead of the real receivers.
class Menu : public ::testing::Test {
protected:
    void SetUp() override
    {
        vec_apt.clear();
        vec_nav.clear();
        atc = atc_struct{};
        fpl = fpl_struct{};
        mnw.verbal_string[0] = 0;
        mnw.y_off = 0;
        mnw.mx = mnw.my = 0;
        flt[0].onground_all = 1;
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N123AB");
        // After the clear these become indices 0, 1 and 2. The third has a tower but lies outside
        // the region, so a list that forgets the region check shows one airport too many.
        twr = add_airport("KTWR", "Tower Field", 1);
        unt = add_airport("KUNT", "Grass Strip", 0);
        add_airport("KOUT", "Far Away", 1, 0);
        msc.loc_apt_wrl = twr;
        atc.plan_apt_wrl = unt;
        MENU_forget();
        MENU_set_seams(got_request, got_report, got_open);
        opened = 0;
        SPEECH_set_recorder(heard);
        sent.clear();
        said.clear();
        reports = 0;
        atc.menu_up = 1;
    }
    void TearDown() override
    {
        // The seams and the recorder are shared by the whole program, so they are given back
        // before another fixture runs.
        MENU_set_seams(nullptr, nullptr, nullptr);
        SPEECH_set_recorder(nullptr);
    }
    // the mouse rests where it was, so only the keys' selection counts
    void pick(int row, int col = 0)
    {
        // A pick closes the menu, so it is opened again here. The level is left as it is: the row
        // means a main menu row only at level 0, otherwise a list entry. The argument 1 makes the
        // call act on the selection.
        atc.menu_up = 1;
        atc.sel_i = col;
        atc.sel_j = row;
        plot_atc_options(1);
    }
    int twr = 0, unt = 0;
};

// A row's stat is 0 when hidden, 1 when offered and 2 when expected next. Each case sets all the
// inputs anew, so none depends on the case before it.
TEST_F(Menu, RowsFollowThePlanTheGroundAndTheFrequency)
{
    struct Case {
        const char* what;
        int onfile, activated, ground, loc_tower, waiting, phase, message;
        // Holds just the rows a case is about; the others go unchecked.
        std::vector<std::pair<int, int>> expect;   // row, stat
    };
    const Case cases[] = {
        {"no plan", 0, 0, 1, 1, 0, 0, 0, {{0, 2}, {1, 0}, {2, 1}, {3, 1}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}},
        {"filed", 1, 0, 1, 1, 0, 0, 0, {{0, 0}, {1, 1}, {5, 2}, {6, 0}}},
        {"flying the plan", 1, 1, 1, 1, 0, 0, 0, {{5, 0}, {6, 1}}},
        {"towered ground", 0, 0, 1, 1, 0, 0, 0, {{10, 1}, {11, 1}, {12, 0}, {16, 0}, {20, 0}, {21, 0}}},
        {"taxi expected", 1, 1, 1, 1, 0, 3, 0, {{10, 2}, {11, 2}}},
        {"untowered ground", 0, 0, 1, 0, 0, 0, 0, {{10, 0}, {11, 0}}},
        {"in the air", 0, 0, 0, 1, 0, 0, 0,
         {{10, 0}, {11, 0}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {20, 1}, {21, 1}}},
        {"new frequency", 0, 0, 0, 1, 1, 5, 0, {{7, 1}}},
        {"new frequency with a plan", 1, 1, 0, 1, 1, 5, 0, {{7, 2}}},
        {"message on the line", 0, 0, 0, 1, 0, 0, 1, {{8, 1}}},
        {"always", 0, 0, 0, 0, 0, 0, 0,
         {{4, 0}, {9, 0}, {17, 0}, {18, 1}, {19, 1}, {22, 0}, {23, 1}, {27, 1}, {28, 0}, {29, 0}}},
    };
    for (const Case& c : cases) {
        fpl.onfile = c.onfile;
        fpl.activated = c.activated;
        flt[0].onground_all = c.ground;
        // Taxi and take-off, rows 10 and 11, depend on the tower at the present location, not on
        // the plan's destination.
        msc.loc_apt_wrl = c.loc_tower ? twr : unt;
        atc.waiting_new_frq = c.waiting;
        atc.plan_phase = c.phase;
        snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "%s", c.message ? "Roger." : "");
        MENU_offer();
        for (auto [row, st] : c.expect) EXPECT_EQ(MENU_stat()[row], st) << c.what << ", row " << row;
    }
}

TEST_F(Menu, AnInvalidLocationHidesTaxiAndTakeOff)
{
    // One index below the list and one far past its three airports, so both ends of the range
    // check are covered.
    for (int loc : {-1, 1000000}) {
        msc.loc_apt_wrl = loc;
        MENU_offer();
        EXPECT_EQ(MENU_stat()[10], 0);
        EXPECT_EQ(MENU_stat()[11], 0);
        pick(0);   // filing from nowhere: an empty departure
        EXPECT_STREQ(fpl.dep_id_str, "");
    }
}

TEST_F(Menu, EmptyAndHiddenRowsOnlyClose)
{
    fpl.onfile = 1;   // hides row 0
    // Row 0 is hidden by the plan on file, 12 by being on the ground and 8 by the empty message
    // line. The others have nothing to offer in any state tried here.
    for (int row : {0, 4, 9, 17, 22, 28, 29, 12, 8}) {
        const fpl_struct before = fpl;
        pick(row);
        EXPECT_EQ(atc.menu_up, 0) << row;
        EXPECT_EQ(atc.menu_level, 0) << row;
        // Comparing the whole record catches a change to any field of the plan, not just the ones
        // a row is known to set.
        EXPECT_EQ(memcmp(&before, &fpl, sizeof fpl), 0) << row;
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(opened, 0);
}

TEST_F(Menu, PlanRowsFileActivateCloseAndReport)
{
    pick(0);
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_STREQ(fpl.dep_id_str, "KTWR");
    EXPECT_EQ(opened, 24);
    // Reset so that the second 24 can come only from the amend row.
    opened = 0;
    fpl.onfile = 1;
    pick(1);   // amend
    EXPECT_EQ(opened, 24);

    fpl.onfile = 1;
    // A phase other than 0 makes the reset on activation visible.
    atc.plan_phase = 6;
    pick(5);
    EXPECT_EQ(fpl.activated, 1);
    EXPECT_EQ(atc.plan_phase, 0);

    atc.vectors_in_progress = 1;
    pick(6);
    // One sum checks that closing the plan clears all three flags.
    EXPECT_EQ(fpl.onfile + fpl.activated + atc.vectors_in_progress, 0);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "N123AB flight plan closed. Squawk 1 2 0 0. Good day.");

    atc.waiting_new_frq = 1;
    pick(7);
    EXPECT_EQ(atc.waiting_new_frq, 0);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(atc.menu_up, 0);
}

TEST_F(Menu, SayAgainRepeatsTheWholeMessageLine)
{
    // The longest text the message line can hold, one character short of the buffer to leave room
    // for the terminator.
    std::string longest(sizeof mnw.verbal_string - 1, 'x');
    longest.replace(0, 6, "Roger ");
    snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "%s", longest.c_str());
    pick(8);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], longest);
}

TEST_F(Menu, ShortRequestsAndTaxiCarryTheirCodes)
{
    // The airport's name follows the three-letter code with no separator: TAX and Tower Field give
    // "request TAXTower Field".
    const std::pair<int, const char*> rows[] = {
        {10, "request TAXTower Field"}, {11, "request TAKTower Field"}, {18, "WIN"}, {19, "ALT"},
        {23, "CAR"}, {24, "FRI"}, {25, "TAN"}, {26, "BRI"}, {27, "DIM"}};
    for (auto [row, req] : rows) {
        sent.clear();
        atc.vectors_in_progress = 1;
        pick(row);
        ASSERT_EQ(sent.size(), 1u) << row;
        EXPECT_EQ(sent[0], req);
        EXPECT_EQ(atc.menu_up, 0);
    }
    // Rows 20 and 21 are hidden on the ground, so they need the aircraft in the air.
    flt[0].onground_all = 0;
    for (auto [row, req] : {std::pair<int, const char*>{20, "MIS"}, {21, "DEC"}}) {
        sent.clear();
        pick(row);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], req);
    }
}

TEST_F(Menu, ApproachLevelsCloseAFiledPlanAndListTheirEntries)
{
    flt[0].onground_all = 0;
    add_navaid("KTWR 27 ILS-LOC", 4);
    add_navaid("KTWR 09 LOC", 5);
    add_navaid("KTWR 27 GS", 6);
    add_navaid("OUT 01 ILS", 4, 0);
    add_navaid("VOR", 3);
    // Row 12 lists both airports in the region and row 13 the towered one. Rows 14 to 16 each list
    // one navaid type, and the ILS outside the region is not counted.
    const struct {
        int row, entries;
        std::string req;
    } levels[] = {{12, 2, "request VECTower Field"}, {13, 1, "request LANTower Field"},
                  {14, 1, "request ILSKTWR 27 ILS-LOC"}, {15, 1, "request LOCKTWR 09 LOC"},
                  {16, 1, "request PARKTWR 27 GS"}};
    for (auto& [row, entries, req] : levels) {
        // Set again for each row, because opening an approach list has just cleared them.
        fpl.onfile = fpl.activated = 1;
        atc.vectors_in_progress = 1;
        pick(row);
        EXPECT_EQ(atc.menu_up, 1);
        // Rows 12 to 16 open levels 3 to 7.
        EXPECT_EQ(atc.menu_level, row - 9);
        EXPECT_EQ(fpl.onfile + fpl.activated + atc.vectors_in_progress, 0) << "before any entry";
        EXPECT_EQ(MENU_list(nullptr, 0), entries) << row;
        sent.clear();
        // pick left the row number in sel_j; without this reset the second call would look for
        // entry 12 or later instead of the first.
        atc.sel_i = atc.sel_j = 0;
        plot_atc_options(1);
        EXPECT_EQ(atc.menu_up, 0);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], req);
        // Back to the main menu, or the next pick would be read as a list entry.
        atc.menu_level = 0;
    }
}

TEST_F(Menu, AirportListsByLevel)
{
    add_airport("KTW2", "Second Tower", 1);
    add_airport("KUN2", "Second Strip", 0);
    // Indices 0 and 3 are towered, 1 and 4 are not, and 2 lies outside the region. Levels without
    // an airport list, valid or not, give nothing.
    const std::pair<int, std::vector<int>> levels[] = {
        {1, {0, 3}}, {4, {0, 3}}, {2, {1, 4}}, {3, {0, 1, 3, 4}}, {0, {}}, {9, {}}, {-1, {}}};
    for (auto& [lv, want] : levels) {
        atc.menu_level = lv;
        int got[10];
        const int n = MENU_list(got, 10);
        EXPECT_EQ(std::vector<int>(got, got + n), want) << lv;
    }
    // Level 3 takes airports with or without a tower, so index 2 can be refused only for its
    // region.
    atc.menu_level = 3;
    EXPECT_EQ(use_apt(-1), 0);
    EXPECT_EQ(use_apt(1000000), 0);
    EXPECT_EQ(use_apt(2), 0) << "outside the region";
}

TEST_F(Menu, AnEntryGoneAfterAReloadPicksNothing)
{
    flt[0].onground_all = 0;
    atc.menu_level = 3;
    atc.sel_i = 0;
    atc.sel_j = 1;   // Grass Strip
    // Only Tower Field is left, so the selected second entry no longer exists when the pick is
    // made.
    vec_apt.resize(1);
    plot_atc_options(1);
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_TRUE(sent.empty());

    vec_apt.clear();
    vec_nav.clear();
    atc.menu_up = 1;
    atc.sel_j = 0;
    plot_atc_options(1);
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Menu, ListEntriesFillColumnsOfThirtyAndOnlySixCanBePicked)
{
    vec_apt.clear();
    for (int i = 0; i < 181; i++) {
        char id[8], name[40];
        snprintf(id, sizeof id, "A%03d", i);
        snprintf(name, sizeof name, "Airport %03d", i);
        add_airport(id, name, 1);
    }
    atc.menu_level = 3;
    // Column 5, row 29 is entry 5 x 30 + 29 = 179, the last that can be picked.
    atc.sel_i = 5;
    atc.sel_j = 29;
    plot_atc_options(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "request VECAirport 179");
    atc.menu_up = 1;
    atc.menu_level = 3;
    atc.sel_i = 6;   // entry 180 lies in a seventh column
    atc.sel_j = 0;
    plot_atc_options(1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "request VECAirport 150") << "the column comes back to 5";
}

TEST_F(Menu, SelectionIsClampedAndFollowsTheMouse)
{
    struct Case {
        // The main menu has one column, so row 40 comes back to 29. Lists have columns 0 to 5, so
        // column 100 becomes 5 and -3 becomes 0. Levels 9 and -1 must end up within 0 to 7.
        int level, i, j, want_i, want_j;
    } cases[] = {{0, 0, -1, 0, 0}, {0, 0, 40, 0, 29}, {3, 100, 5, 5, 5}, {3, -3, 12, 0, 12}, {9, 1, 1, 1, 1}, {-1, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        atc.menu_up = 1;
        atc.menu_level = c.level;
        atc.sel_i = c.i;
        atc.sel_j = c.j;
        atc.menu_up = 1;
        fpl.onfile = 1;   // row 0 hidden: the pick below only closes
        plot_atc_options(1);
        EXPECT_EQ(atc.sel_i, c.want_i) << c.level << " " << c.i << " " << c.j;
        EXPECT_EQ(atc.sel_j, c.want_j);
        EXPECT_GE(atc.menu_level, 0);
        EXPECT_LE(atc.menu_level, 7);
    }
    const float y2 = 737.0f;
    // 355 lies 350 right of the list's left edge, and 350 / 170 gives column 2. The height is
    // seven lines of 10 below the first, so row 7. That cell is entry 67, far past this short
    // list: the selection follows the mouse even over an empty cell.
    mnw.mx = 5 + 170 * 2 + 10;
    mnw.my = y2 - 10 * 7;
    atc.menu_level = 3;
    plot_atc_options(1);
    EXPECT_EQ(atc.sel_i, 2);
    EXPECT_EQ(atc.sel_j, 7);
    // the keys move it while the mouse rests
    atc.sel_j = 9;
    atc.menu_up = 1;
    plot_atc_options(1);
    EXPECT_EQ(atc.sel_j, 9);
}

TEST_F(Menu, ARegionWithoutAirportsOrNavaidsListsNothing)
{
    vec_apt.clear();
    vec_nav.clear();
    // Index 0 is normally valid, but not with an empty list, so a check for negative values alone
    // would not be enough.
    msc.loc_apt_wrl = 0;
    atc.plan_apt_wrl = 0;
    MENU_offer();
    EXPECT_EQ(MENU_stat()[10], 0) << "no location airport to taxi at";
    EXPECT_EQ(MENU_stat()[11], 0);
    flt[0].onground_all = 0;
    for (int row = 12; row <= 16; row++) {
        pick(row);
        ASSERT_EQ(atc.menu_level, row - 9);
        EXPECT_EQ(MENU_list(nullptr, 0), 0) << row;
        atc.sel_i = atc.sel_j = 0;
        plot_atc_options(1);
        EXPECT_EQ(atc.menu_up, 0) << "the pick only closes";
        atc.menu_level = 0;
    }
    // The two broadcast lists, which speak rather than send a request.
    for (int level : {1, 2}) {
        atc.menu_up = 1;
        atc.menu_level = level;
        plot_atc_options(1);
        EXPECT_EQ(atc.menu_up, 0);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(said.empty()) << "no broadcast of an airport that is not there";
}

TEST_F(Menu, FiveThousandNavaidsListInOrderAndPickInTheFirstSixColumns)
{
    flt[0].onground_all = 0;
    for (int i = 0; i < 5000; i++) {
        char name[40];
        snprintf(name, sizeof name, "NAV%04d ILS runway %d", i, i % 36 + 1);
        add_navaid(name, 4 + i % 3, i % 7 != 0);   // every seventh outside the region
    }
    int want = 0;
    // Type 4 falls on every third navaid, 1,667 of them, and 239 of those lie outside the region,
    // which leaves 1,428.
    for (int i = 0; i < 5000; i++) want += i % 3 == 0 && i % 7 != 0;
    pick(14);
    ASSERT_EQ(atc.menu_level, 5);
    // The first call only counts, to size the buffer that the second one fills.
    std::vector<int> e(MENU_list(nullptr, 0));
    ASSERT_EQ((int)e.size(), want);
    EXPECT_EQ(MENU_list(e.data(), (int)e.size()), want);
    for (size_t k = 1; k < e.size(); k++) ASSERT_LT(e[k - 1], e[k]) << "the list's own order";
    for (int i : e) ASSERT_TRUE(vec_nav[i].inreg && vec_nav[i].type == 4);
    // the last pickable cell is entry 179, whatever lies beyond it
    atc.sel_i = 40;
    atc.sel_j = 29;
    plot_atc_options(1);
    ASSERT_EQ(sent.size(), 1u);
    // Column 40 comes back to 5, which gives entry 179. Each run of 21 navaids holds six matches,
    // so that entry is navaid 627, and the number in its name proves the right one was picked.
    EXPECT_EQ(sent[0], "request ILS" + vec_nav[e[179]].nav_name);
}

TEST_F(Menu, SayAgainOfALineLongerThanTheMessageBuffer)
{
    // A controller's 600-character line is cut where the message line ends; say again
    // repeats what is there, and a line left without its terminator stops at the buffer.
    std::string line(600, 'y');
    line.replace(0, 6, "Roger ");
    // Speaking is heard once and also fills the message line, which is what makes row 8 available
    // to the pick below.
    SPEECH_speakstring(line.c_str(), 1);
    pick(8);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], line.substr(0, sizeof mnw.verbal_string - 1));
    EXPECT_EQ(said[1], said[0]);

    // No terminator anywhere in the buffer, so the repeat has to stop by the buffer's size and
    // gives one character less than it.
    memset(mnw.verbal_string, 'z', sizeof mnw.verbal_string);
    said.clear();
    pick(8);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], std::string(sizeof mnw.verbal_string - 1, 'z'));
}

}  // namespace
