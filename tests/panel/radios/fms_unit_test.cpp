// The FMS unit's keys, clicked at their centres on a unit of each type: identifiers typed
// over the flight start's blanks and found, the cursor by the text typed, the sign key,
// coordinates, paging, clearing, direct-to, a click on a shared edge, and power.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "panel/radios/fms_unit.h"
#include "shell/HL_TYPES.h"
#include "tests/panel/radios/fms_fixture.h"

namespace {

// Runs the cases below once for each unit type given at the end of the file. The parameter picks
// the unit, and keys are then clicked by name, so one case covers both layouts; the few checks
// that depend on the layout branch on 390.
class FmsKeys : public FmsPanel, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that unit() acts on a state already set up.
        FmsPanel::SetUp();
        unit(GetParam());
    }
};

// Reads an entry's text up to its terminator, so blanks at the end count: KSBD typed over five
// blanks compares as "KSBD " with one blank left.
std::string id(int e) { return nav.fms_idstr[e]; }

}  // namespace

TEST_P(FmsKeys, IdentifiersTypedOverTheStartsBlanksAreFound)
{
    nav.fms_next_index = 3;   // another entry active: entry 0 still becomes the destination
    key("APT");
    type("KSBD");
    EXPECT_EQ(id(0), "KSBD ") << "the screen keeps what was typed";
    EXPECT_EQ(fms_entry_chr, 0) << "four characters bring the cursor home";
    EXPECT_EQ(nav.fms_index[0], 1);
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 34.0954f);
    EXPECT_FLOAT_EQ(nav.fms_lon[0], -117.2349f);
    // The GPS identifier carries no trailing blank, though the entry's own text on the screen
    // still has one.
    EXPECT_STREQ(nav.nav_id[4], "KSBD");
    EXPECT_EQ(nav.gps_type, 1);
    EXPECT_EQ(nav.gps_use_index, 1);

    key("CLR");
    EXPECT_EQ(id(0), "     ");
    EXPECT_EQ(nav.fms_type[0], 0);
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 34.0954f) << "clearing an entry keeps its position";
    key("NDB");
    type("SB");
    EXPECT_EQ(id(0), "SB   ");
    EXPECT_EQ(nav.fms_index[0], 1) << "the NDB, not the VOR of that name";
    // Index 1 was already there from KSBD, so it is the latitude going from 34.0954 to 34.064 that
    // proves the NDB lookup wrote to the entry.
    EXPECT_FLOAT_EQ(nav.fms_lat[0], 34.064f);

    key("NEXT");
    key("VOR");
    type("PDZ");
    EXPECT_EQ(nav.fms_index[1], 0) << "of two VORs PDZ the nearer";
    key("NEXT");
    key("FIX");
    type("CABBE");
    EXPECT_EQ(nav.fms_index[2], 0);
    EXPECT_FLOAT_EQ(nav.fms_lon[2], -117.335569f);
    EXPECT_EQ(fms_entry_chr, 0);
}

// Where the cursor wraps depends on the kind and the line: after four characters for an airport,
// five for a fix or an altitude, and fourteen places for coordinates. In "+00.00 +000.00" places
// 3, 6 and 11 are separators and are skipped, so seven digits fill 0, 1, 2, 4, 5, 7 and 8 and
// leave the cursor at 9; eleven digits fill the text and bring it home.
TEST_P(FmsKeys, TheCursorGoesByTheTextBeingTyped)
{
    const struct {
        const char* kind;   // the kind key, "" for an empty entry
        const char* line;   // line key
        const char* keys;
        int want;
    } cases[] = {
        {"APT", "LINE1", "KSB", 3}, {"APT", "LINE2", "KSBD", 0}, {"VOR", "LINE1", "PD", 2},
        {"FIX", "LINE1", "CABB", 4}, {"FIX", "LINE1", "CABBE", 0}, {"APT", "LINE3", "1234", 4},
        {"APT", "LINE3", "12345", 0}, {"L/L", "LINE1", "12", 2}, {"L/L", "LINE1", "123", 4},
        {"L/L", "LINE1", "1234567", 9}, {"L/L", "LINE1", "12345678901", 0}, {"", "LINE1", "ABC", 3},
        {"APT", "LINE3", "ABC", 3},   // letters write no altitude, but move on
    };
    for (const auto& c : cases) {
        // All the cases share entry 0. Clearing it and then pressing the line key makes the count
        // start from an empty text and place 0, wherever the case before left the cursor.
        key("CLR");
        if (*c.kind) key(c.kind);
        key(c.line);
        type(c.keys);
        EXPECT_EQ(fms_entry_chr, c.want) << c.kind << " " << c.line << " " << c.keys;
    }
    // The last case left the cursor at 3, so reading 0 after one BACK shows that the line key had
    // already sent it home.
    key("LINE1");
    key("BACK");
    EXPECT_EQ(fms_entry_chr, 0) << "back at the first character stays";
    type("AB");
    key("BACK");
    EXPECT_EQ(fms_entry_chr, 1);
    key("END");
    EXPECT_EQ(id(0).size(), 1u) << "end cuts the text at the cursor";
}

TEST_P(FmsKeys, AnEmptyEntryStoresWhatIsTypedButLooksNothingUp)
{
    // 7 is a marker: a lookup of KSBD would replace it with 1, as the APT key does at the end of
    // this case.
    nav.fms_index[0] = 7;
    type("KSBD");
    EXPECT_EQ(id(0), "KSBD ");
    EXPECT_EQ(nav.fms_index[0], 7);
    EXPECT_EQ(nav.gps_type, 0);
    EXPECT_EQ(row_at(-40, 55 + (GetParam() == 390 ? -19 : 0)), "") << "nothing shown before a kind";
    key("APT");   // the kind finds what was typed
    EXPECT_EQ(nav.fms_index[0], 1);
}

// The sign key moves by the coordinate layout even though this entry has no kind. On the altitude
// line that walk can pass the end of the short altitude text, which is what the second half is
// about.
TEST_P(FmsKeys, TheSignKeyStepsOverTheSeparatorsAndNeverWritesPastTheAltitude)
{
    std::vector<int> seen;
    for (int k = 0; k < 11; k++) {
        key("+/-");
        seen.push_back(fms_entry_chr);
    }
    // The walk leaves out 3, 6 and 11, the two points and the blank of a coordinate text, and goes
    // from 13, the last place, back to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 5, 7, 8, 9, 10, 12, 13, 0}));
    EXPECT_EQ(nav.fms_idstr[0][0], '-');
    key("LINE1");
    key("+/-");
    EXPECT_EQ(nav.fms_idstr[0][0], '+') << "a '-' turns into '+'";

    // A copy of the altitudes of all entries, so that a write into a neighbouring entry shows up
    // and not just one into the entry being edited.
    char before[sizeof nav.fms_altstr];
    key("LINE3");
    for (int k = 0; k < 7; k++) key("+/-");
    // Seven presses follow the same walk 1, 2, 4, 5, 7, 8, 9. An altitude holds six bytes with its
    // terminator, so place 9 counted from entry 0 would be place 3 of entry 1.
    ASSERT_EQ(fms_entry_chr, 9);
    // Copied after the sign presses, so the comparisons below measure the digit alone.
    memcpy(before, nav.fms_altstr, sizeof before);
    type("7");
    EXPECT_EQ(nav.fms_altstr[0][0], '7') << "the digit lands at the altitude's first place";
    EXPECT_EQ(fms_entry_chr, 1);
    EXPECT_EQ(memcmp(nav.fms_altstr[0] + 1, before + 1, 5), 0);
    EXPECT_EQ(memcmp(nav.fms_altstr[1], before + 6, sizeof before - 6), 0) << "no other entry's bytes change";
    // The last byte of the altitude and of the identifier text must stay zero, because both are
    // read as strings.
    EXPECT_EQ(nav.fms_altstr[0][5], 0);
    EXPECT_EQ(nav.fms_idstr[0][149], 0);
}

TEST_P(FmsKeys, CoordinatesAreMadeWholeAndHeldToTheGlobe)
{
    // On an entry still blank the key writes the zero coordinate text and makes the point the GPS
    // destination, as kind 13.
    key("L/L");
    EXPECT_EQ(id(0), "+00.00 +000.00") << "a new point's text";
    EXPECT_EQ(nav.fms_lat[0], 0.0f);
    EXPECT_EQ(nav.fms_lon[0], 0.0f);
    EXPECT_EQ(nav.gps_type, 13);
    key("LINE1");
    // The signs and digits go in without typing any separator: the sign fills place 0, 34 fills 1
    // and 2, 12 fills 4 and 5, the second sign fills 7, 117 fills 8 to 10, and 5 fills 12. Place
    // 13 keeps its 0, which gives "-34.12 -117.50".
    key("+/-");   // south
    type("34");
    type("12");
    key("+/-");   // west
    type("117");
    type("5");
    EXPECT_EQ(id(0), "-34.12 -117.50");
    EXPECT_NEAR(nav.fms_lat[0], -34.12f, 1e-4);
    EXPECT_NEAR(nav.fms_lon[0], -117.5f, 1e-4);

    // Latitude is clamped while longitude wraps: 95 becomes 90, but 190 becomes 190 - 360 = -170,
    // and -999.99 becomes -999.99 + 3 * 360 = 80.01. Text that is no number counts as zero.
    const struct {
        const char* text;
        float lat, lon;
    } cases[] = {{"+95.00 +190.00", 90.0f, -170.0f}, {"-99.99 -999.99", -90.0f, 80.01f}, {"AB.CD EFGHIJKL", 0.0f, 0.0f}};
    for (const auto& c : cases) {
        // The text is put straight into the record, as typing could not produce all of these; the
        // L/L key then reads it and rewrites it.
        snprintf(nav.fms_idstr[0], 150, "%s", c.text);
        key("L/L");
        EXPECT_NEAR(nav.fms_lat[0], c.lat, 1e-3) << c.text;
        EXPECT_NEAR(nav.fms_lon[0], c.lon, 1e-3) << c.text;
        EXPECT_EQ(id(0).size(), 14u) << c.text << ": the screen keeps its fourteen places";
    }
    EXPECT_EQ(id(0), "+00.00 +000.00");
    memset(nav.fms_idstr[0], 'Q', 150);   // 149 characters and no end from a plug-in
    key("L/L");
    // id() reads up to a terminator, so this holds only if the key has put one back into the
    // filled buffer.
    EXPECT_EQ(id(0), "+00.00 +000.00");
}

TEST_P(FmsKeys, PagingHoldsToThePlanAndResolvesTheEntryLeft)
{
    key("PREV");
    EXPECT_EQ(nav.fms_disp_index, 0);
    // The entry is filled in by hand with index 2, which is not KONT's. PREV cannot move from
    // entry 0, yet it must still look the entry up and correct the index to 0.
    snprintf(nav.fms_idstr[0], 150, "%s", "KONT");
    nav.fms_type[0] = 1;
    nav.fms_index[0] = 2;
    key("PREV");
    EXPECT_EQ(nav.fms_index[0], 0) << "the entry left is looked up again";
    EXPECT_STREQ(nav.nav_id[4], "KONT");
    // The same at the other end: 99 is the last of the 100 entries, so NEXT stays there and still
    // resolves PDZ.
    nav.fms_disp_index = 99;
    nav.fms_type[99] = 3;
    snprintf(nav.fms_idstr[99], 150, "%s", "PDZ");
    key("NEXT");
    EXPECT_EQ(nav.fms_disp_index, 99);
    EXPECT_FLOAT_EQ(nav.fms_lat[99], 33.9197f);
    // Both values lie outside the plan. A kind key, a typed letter and paging all run on them
    // before the page is checked to be back within 0 to 99.
    for (int bad : {150, -3}) {
        nav.fms_disp_index = bad;
        key("APT");
        type("K");
        key("NEXT");
        EXPECT_TRUE(nav.fms_disp_index >= 0 && nav.fms_disp_index <= 99) << bad;
    }
}

TEST_P(FmsKeys, ClearingAnEntryKeepsItsPlaceClearingThePlanEmptiesIt)
{
    key("APT");
    type("KSBD");
    key("NEXT");
    key("VOR");
    type("PDZ");
    key("LINE3");
    type("8000");
    EXPECT_STREQ(nav.fms_altstr[1], "8000");
    // LINE3 had put the typing on the altitude; CLR below has to bring it back to the identifier
    // line.
    EXPECT_EQ(fms_entry_alt, 1);
    key("CLR");
    EXPECT_EQ(nav.fms_type[1], 0);
    EXPECT_EQ(id(1), "     ");
    EXPECT_STREQ(nav.fms_altstr[1], "");
    EXPECT_FLOAT_EQ(nav.fms_lat[1], 33.9197f) << "the position stays";
    EXPECT_EQ(fms_entry_alt, 0);

    // Set away from zero so that the reset by CLR PLAN can be seen.
    nav.fms_next_index = 1;
    key("CLR PLAN");
    for (int e : {0, 1, 99}) {
        EXPECT_EQ(nav.fms_type[e], 0);
        EXPECT_EQ(nav.fms_lat[e], 0.0f);
        EXPECT_EQ(nav.fms_lon[e], 0.0f);
        // Clearing the plan leaves empty texts, unlike CLR on one entry, which leaves five blanks.
        EXPECT_EQ(nav.fms_idstr[e][0], 0);
    }
    EXPECT_EQ(nav.fms_next_index, 0);
    EXPECT_EQ(nav.fms_disp_index, 1) << "the page stays where it was";
    EXPECT_EQ(nav.fms_index[1], 0) << "list indices are kept";
}

TEST_P(FmsKeys, DirectToFliesTheShownEntry)
{
    key("APT");
    type("KSBD");
    key("NEXT");
    key("VOR");
    type("PDZ");
    key("DIRECT");
    EXPECT_EQ(nav.fms_next_index, 1);
    EXPECT_EQ(nav.gps_type, 3);
    EXPECT_EQ(nav.gps_use_index, 0);
    // Looking up entry 0 had put KSBD here. Neither the lookup of PDZ in entry 1 nor DIRECT
    // replaces it, although the kind and index now point at PDZ.
    EXPECT_STREQ(nav.nav_id[4], "KSBD") << "the GPS identifier is not written";
}

TEST_P(FmsKeys, AClickOnASharedEdgeWorksBothKeys)
{
    float x, y;
    FMS_key_centre(type_, "CLR PLAN", &x, &y);
    // The distance from a key's centre down to its edge, and the height from which the line keys
    // are placed; both differ between the units.
    const float big = type_ == 390 ? 6 : 9, sel = type_ == 390 ? -15 : -2;
    // A non-zero latitude in an unshown entry reveals the plan being cleared, and page 4 tells
    // where the kind will land. Since the kind outlives the clearing, CLR PLAN must act before APT
    // on the same click.
    nav.fms_lat[5] = 1.0f;
    nav.fms_disp_index = 4;
    click(0, x, y - big);   // the edge between CLR PLAN and APT
    EXPECT_EQ(nav.fms_lat[5], 0.0f) << "the plan cleared";
    EXPECT_EQ(nav.fms_type[4], 1) << "and the kind set";
    click(0, -71, sel + 46);   // the middle and lower line keys, and their edge with the screen
    EXPECT_EQ(fms_entry_alt, 1);
    if (type_ == 390) {
        float kx, ky;
        FMS_key_centre(390, "1", &kx, &ky);
        // Takes typing off the altitude, where the previous click left it, and puts the cursor at
        // place 0.
        key("LINE1");
        click(0, kx, ky - 5);   // between 1 and 4
        EXPECT_EQ(id(4).substr(0, 2), "14");
    } else {
        float kx, ky;
        FMS_key_centre(374, "1", &kx, &ky);
        key("LINE1");
        click(0, kx, ky - 7.5f);   // the gap between the rows
        EXPECT_EQ(fms_entry_chr, 0);
    }
}

TEST_P(FmsKeys, NothingWithoutPowerOrWithAMenuDown)
{
    // One condition fails in each row: avionics off, a bus at 0.1, or a menu open. A menu_up of -1
    // means that none is open.
    const struct {
        int avionics;
        float volts;
        int menu;
    } cases[] = {{0, 1.0f, -1}, {1, 0.1f, -1}, {1, 1.0f, 2}};
    for (const auto& c : cases) {
        set.avionics = c.avionics;
        flt[0].ENGN_bat_volt[0] = c.volts;
        mnw.menu_up = c.menu;
        key("APT");
        type("K");
        EXPECT_EQ(nav.fms_type[0], 0) << c.avionics << " " << c.volts << " " << c.menu;
        EXPECT_EQ(id(0), "     ");
        // A menu blocks the keys, but darkness is expected only of the two rows without power.
        if (c.menu < 0) {
            EXPECT_TRUE(page().empty()) << "dark";
        }
    }
}

TEST_P(FmsKeys, AnAirportWithoutRunwaysLeavesTheEntryWhereItWas)
{
    // A value-initialised airport has an empty runway list, so KNRW is found by name but has no
    // runway end to take a position from.
    vec_apt.push_back(vec_apt_struct{});
    snprintf(vec_apt.back().apt_id, sizeof vec_apt.back().apt_id, "%s", "KNRW");
    // Latitude 12 and index 2 are markers that a completed lookup would overwrite.
    nav.fms_lat[0] = 12.0f;
    nav.fms_index[0] = 2;
    key("APT");
    type("KNRW");
    EXPECT_EQ(nav.fms_lat[0], 12.0f);
    EXPECT_EQ(nav.fms_index[0], 2);
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    for (const char* k : {"VOR", "FIX", "NDB"}) {
        key(k);
        type("PDZ");
    }
    EXPECT_EQ(nav.fms_lat[0], 12.0f) << "empty lists find nothing";
    EXPECT_EQ(row_at(-60, 45 + (type_ == 390 ? -19 : 0)), "") << "and name nothing";
}

// Values are numbered in this order, so a failing case whose name ends in /0 ran on unit 374 and
// one ending in /1 on unit 390.
INSTANTIATE_TEST_SUITE_P(BothUnits, FmsKeys, ::testing::Values(374, 390));
