// The pilot logbook's file and entries: the text format against printf's widths, reading
// that never ends the program, the copy of a file not read whole, the writes that keep a
// crash from losing more than the flight in progress, and the logbook's file name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/opensave.h"
#include "shell/platform/platform.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "world/world_lists.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"

namespace fs = std::filesystem;

// Keeps its own copies of the strings, so the checks do not depend on the caller's buffers after
// the alert has returned.
struct seen_alert {
    std::string lines[4];
    int type, line;
    std::string file;
};
static std::vector<seen_alert> alerts;

// A null file name is stored as an empty string. The four lines are not checked and must not be
// null, since a std::string cannot be built from a null pointer.
static void note_alert(const char* const lines[4], int type, const char* file, int line)
{
    alerts.push_back({{lines[0], lines[1], lines[2], lines[3]}, type, line, file ? file : ""});
}

static const char* const save_alert = "I could not save the file!";

static int count_alerts(const char* first_line_start)
{
    int n = 0;
    // rfind with position 0 can match at the start alone, so this is a "starts with" test that
    // adds 0 or 1.
    for (const seen_alert& a : alerts) n += a.lines[0].rfind(first_line_start, 0) == 0;
    return n;
}

// 7 March 2031, noon local time.
static time_t march_2031()
{
    struct tm t {};
    // struct tm counts years from 1900 and months from 0, so 131 and 2 are March 2031. With
    // tm_isdst at -1, mktime works out daylight saving itself, and noon keeps an hour's shift from
    // changing the day.
    t.tm_year = 131;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return mktime(&t);
}

static std::string header() { return "I\n1 version\n"; }

// Builds the expected line with printf itself, as the measure for the program's writer. Values go
// in as they should stand in the file: the caller passes "-" for an empty word and a date already
// held to six digits. Widths are minimums, so 150.0 takes five columns.
static std::string line_of(int date, const char* depa, const char* dest, int land, float h0, float h1, float h2,
                           float h3, const char* tail, const char* acft)
{
    char b[400];
    snprintf(b, sizeof b, "2 %6d  %6s  %6s  %2d  %4.1f  %4.1f  %4.1f  %4.1f  %6s  %s\n", date, depa, dest, land,
             (double)h0, (double)h1, (double)h2, (double)h3, tail, acft);
    return b;
}

// Gives each test a fresh application folder, a fixed clock, two airports and an aircraft, but
// reads no logbook: a test first puts its file in place and then calls logbook_read itself.
class Logbook : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld unseen_world;   // the screens draw no world
    std::string dir;   // the logbook folder, as the system spells it
    void SetUp() override
    {
        // Puts the logbook back to "not read in this run". Until a read, logbook_write leaves the
        // file alone, so nothing from an earlier test can reach this one's folder.
        logbook_forget();
        logbook_set_clock(march_2031);
        alerts.clear();
        ALERT_set_hook(note_alert);
        dir = folder.app + "Output/logbooks/";
        fs::create_directories(dir);
        MACIBM_init();
        alerts.clear();   // the start-up's own
        // The state from here on is set after MACIBM_init, so that the start-up cannot replace it.
        snprintf(msc.log_pilot, sizeof msc.log_pilot, "Skyvale Pilot.txt");
        vec_apt.clear();
        for (const char* id : {"KSBD", "KLAX"}) {
            vec_apt_struct a{};
            snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
            vec_apt.push_back(a);
        }
        // Picks KSBD; a test sets 1 to make the next entry depart from KLAX.
        msc.loc_apt_wrl = 0;
        snprintf(veh[0].name, sizeof veh[0].name, "Larkspur 160.acf");
        snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "N160LK");
    }
    void TearDown() override
    {
        ALERT_set_hook(nullptr);
        logbook_set_clock(nullptr);
        logbook_forget();
        vec_apt.clear();
    }
    std::string file(const char* name = "Skyvale Pilot.txt") const { return folder.read("app/Output/logbooks/" + std::string(name)); }
    void put(const std::string& bytes, const char* name = "Skyvale Pilot.txt") const
    {
        folder.write("app/Output/logbooks/" + std::string(name), bytes);
    }
    bool has(const std::string& name) const { return fs::exists(dir + name); }
    std::string logged() const
    {
        // The log is buffered, so without the flush the latest lines could be missing from the
        // file.
        xer.flush();
        return folder.read("Error.out");
    }
    // Fills one entry's fields but not msc.log_index, which the caller has to set to the last
    // entry. h0 to h3 are the flight, night, instrument and cross-country hours, in the file's
    // order.
    static void entry(int i, int date, const char* depa, const char* dest, int land, float h0, float h1, float h2,
                      float h3, const char* tail, const char* acft)
    {
        msc.log_date[i] = date;
        snprintf(msc.log_depa[i], sizeof msc.log_depa[i], "%s", depa);
        snprintf(msc.log_dest[i], sizeof msc.log_dest[i], "%s", dest);
        msc.log_numb_land[i] = land;
        msc.log_flit_time[i] = h0;
        msc.log_nigt_time[i] = h1;
        msc.log_inst_time[i] = h2;
        msc.log_xcnt_time[i] = h3;
        snprintf(msc.log_tail[i], sizeof msc.log_tail[i], "%s", tail);
        snprintf(msc.log_acft[i], sizeof msc.log_acft[i], "%s", acft);
    }
};

TEST_F(Logbook, EntriesAreWrittenInPrintfsWidthsAndComeBackBitForBit)
{
    // Needed although there is no file: without a read, the logbook_write below would write
    // nothing.
    logbook_read();   // missing: an empty logbook of this run
    ASSERT_EQ(msc.log_index, -1);
    entry(0, 310307, "KSBD", "KLAX", 3, 12.34f, 0.5f, 1.25f, 2.0f, "N160LK", "Larkspur 160");
    // A date in 1999 is held as yymmdd less 1,000,000, here -8769. The file has six digits for it,
    // so it is written as 0, and 1310307 in the next entry as 999999.
    entry(1, 991231 - 1000000, "E", "LFPG", 12, 150.0f, 0.0f, 0.04f, 0.0f, "", "Twin  Otter  300");
    entry(2, 1310307, "", "", 0, 0.0f, 0.0f, 0.0f, 0.0f, "G-ABCD", "");
    msc.log_index = 2;
    ASSERT_EQ(logbook_write(), 1);
    // The expected text also fixes that empty words are written as "-", which keeps the number of
    // words on a line constant, while an empty aircraft name leaves nothing after its two blanks.
    const std::string want = header() + line_of(310307, "KSBD", "KLAX", 3, 12.34f, 0.5f, 1.25f, 2.0f, "N160LK", "Larkspur 160") +
                             line_of(0, "E", "LFPG", 12, 150.0f, 0.0f, 0.04f, 0.0f, "-", "Twin  Otter  300") +
                             line_of(999999, "-", "-", 0, 0, 0, 0, 0, "G-ABCD", "") + "99\n";
    const std::string first = file();
    EXPECT_EQ(first, want);
    EXPECT_NE(first.find("  12.3   0.5"), std::string::npos) << "12.34 h in four columns";
    EXPECT_NE(first.find("  150.0   0.0"), std::string::npos) << "150 h in five, not cut";
    EXPECT_NE(first.find("2 310307    KSBD    KLAX   3"), std::string::npos) << "identifiers right-aligned in six";
    EXPECT_LT(msc.log_date[1], 0) << "a date before 2000 is negative in memory";

    // Fills the dates and the index with wrong values, so that whatever the read leaves untouched
    // shows in the checks.
    memset(&msc.log_date, 0x55, sizeof msc.log_date);
    msc.log_index = 77;
    logbook_read();
    ASSERT_EQ(msc.log_index, 2);
    EXPECT_EQ(msc.log_date[0], 310307);
    // The limit applied when writing is final: the date comes back as 0, not as -8769.
    EXPECT_EQ(msc.log_date[1], 0);
    EXPECT_STREQ(msc.log_depa[0], "KSBD");
    EXPECT_STREQ(msc.log_tail[1], "") << "an empty tail number comes back empty";
    EXPECT_STREQ(msc.log_depa[2], "");
    EXPECT_STREQ(msc.log_acft[1], "Twin  Otter  300") << "inner blanks kept";
    EXPECT_STREQ(msc.log_acft[2], "");
    EXPECT_EQ(msc.log_numb_land[1], 12);
    EXPECT_FLOAT_EQ(msc.log_flit_time[0], 12.3f);
    EXPECT_FLOAT_EQ(msc.log_flit_time[1], 150.0f);
    // Rounding happens once. 12.34 became 12.3 in the first file, and 12.3 is written as 12.3
    // again, so the bytes stay the same however often the logbook is saved.
    ASSERT_EQ(logbook_write(), 1);
    EXPECT_EQ(file(), first);
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(has("Skyvale Pilot.txt.bak")) << "a file read whole is not copied";
}

TEST_F(Logbook, TheAircraftIsTheRestOfItsLineCutAtThirtyNine)
{
    const std::string name50(50, 'A');
    put(header() + "2 310307 KSBD KLAX 1 1.0 0.0 0.0 0.0 N1\t\t Long  Name\tWith Tab\n" +
        "2 310308, KSBD,KLAX,2,1.5,0,0,0,N2," + name50 + "\r\n" +
        "2 310309 KSBDXXXXX KLAX 0 0.1 0 0 0 N123456789\n" + "99\n");
    logbook_read();
    ASSERT_EQ(msc.log_index, 2);
    EXPECT_STREQ(msc.log_acft[0], "Long  Name\tWith Tab") << "leading blanks and tabs dropped, inner ones kept";
    EXPECT_EQ(msc.log_numb_land[1], 2) << "commas separate words";
    // The field is 40 bytes, 39 characters and the closing zero.
    EXPECT_EQ(std::string(msc.log_acft[1]), name50.substr(0, 39));
    EXPECT_STREQ(msc.log_depa[2], "KSBD") << "words cut at their field widths";
    // The rest of a word that is too long is dropped. If it were left for the next field, "6789"
    // would turn up as the aircraft of this entry.
    EXPECT_STREQ(msc.log_tail[2], "N12345");
    EXPECT_STREQ(msc.log_acft[2], "") << "a line that ends after the tail number has no aircraft";
    EXPECT_FALSE(has("Skyvale Pilot.txt.bak"));
}

TEST_F(Logbook, AnEmptyLogbookAndAMissingFile)
{
    logbook_read();
    EXPECT_EQ(msc.log_index, -1) << "a missing file: empty";
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(logged().find("Logbook"), std::string::npos) << "without a message";
    ASSERT_EQ(logbook_write(), 1);
    // An empty logbook is still a complete file: the two header lines and the closing 99.
    EXPECT_EQ(file(), "I\n1 version\n99\n");
    // A stale index, to show that reading sets it to -1 and does not just leave it.
    msc.log_index = 3;
    logbook_read();
    EXPECT_EQ(msc.log_index, -1);
    EXPECT_FALSE(has("Skyvale Pilot.txt.bak"));
}

TEST_F(Logbook, AWrongVersionIsAMessageAndTheFileIsKeptBeforeItIsWritten)
{
    const std::string v2 = "I\n2 version\n" + line_of(310307, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "Old") + "99\n";
    // The line in this file is well formed, so the version alone is what makes the reader refuse
    // it.
    put(v2);
    logbook_read();
    EXPECT_EQ(msc.log_index, -1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].type, ALERT_MESSAGE) << "a plain message, not the end of the program";
    EXPECT_EQ(alerts[0].lines[0], "The following file is the wrong version for this version of Skyvale:");
    EXPECT_EQ(alerts[0].lines[1], dir + "Skyvale Pilot.txt");
    EXPECT_EQ(alerts[0].lines[2], "Throw that file away.");

    // The index goes from -1 to 0 and the logbook is saved at once. That save is the first write
    // over the refused file, so it makes the copy first.
    logbook_entry();   // the first flight: a new entry, saved
    EXPECT_EQ(msc.log_index, 0);
    EXPECT_EQ(folder.read("app/Output/logbooks/Skyvale Pilot.txt.bak"), v2);
    // A fresh entry has its destination equal to its departure, and no landings or hours.
    EXPECT_EQ(file(), header() + line_of(310307, "KSBD", "KSBD", 0, 0, 0, 0, 0, "N160LK", "Larkspur 160") + "99\n");
    const std::string log = logged();
    EXPECT_NE(log.find("was not read whole; it is kept as " + dir + "Skyvale Pilot.txt.bak"), std::string::npos) << log;
    // Still the one from the read: keeping the copy goes to the log, not into a second alert.
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(Logbook, AFileCutShortKeepsItsEntriesAndIsCopiedBeforeTheNextWrite)
{
    const std::string two = header() + line_of(310301, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "One") +
                            line_of(310302, "KLAX", "KSBD", 2, 2, 0, 0, 0, "N2", "Two");
    // The third entry breaks off inside its destination, with no line end and no 99. The reader
    // has to drop that entry whole and keep the two before it.
    const std::string cut = two + "2 310303  KSBD  KL";
    put(cut);
    logbook_read();
    EXPECT_EQ(msc.log_index, 1) << "the entries read so far";
    EXPECT_STREQ(msc.log_acft[1], "Two");
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(has("Skyvale Pilot.txt.bak")) << "copied only when it is written over";
    ASSERT_EQ(logbook_write(), 1);
    EXPECT_EQ(folder.read("app/Output/logbooks/Skyvale Pilot.txt.bak"), cut);
    EXPECT_EQ(file(), two + "99\n");
    // Read whole now: the copy stays the damaged file.
    logbook_read();
    // A copy made at each write would replace the damaged original with this good file and lose
    // what could still be recovered from it.
    ASSERT_EQ(logbook_write(), 1);
    EXPECT_EQ(folder.read("app/Output/logbooks/Skyvale Pilot.txt.bak"), cut);
}

TEST_F(Logbook, AShortFlightsEntryIsOverwrittenAndTheDateIsLocal)
{
    logbook_read();
    logbook_entry();
    ASSERT_EQ(msc.log_index, 0);
    char want[16];
    const time_t t = march_2031();
    struct tm local {};
    localtime_r(&t, &local);
    // The C library works out the expected date on its own, so an entry dated in UTC would fail
    // wherever the local day differs.
    strftime(want, sizeof want, "%y%m%d", &local);
    EXPECT_EQ(msc.log_date[0], atoi(want));
    EXPECT_EQ(msc.log_date[0], 310307);
    EXPECT_STREQ(msc.log_acft[0], "Larkspur 160");
    EXPECT_STREQ(msc.log_tail[0], "N160LK");
    EXPECT_STREQ(msc.log_depa[0], "KSBD");

    // An entry with up to 0.05 h of flight is taken over by the next one; anything longer is kept
    // and a new entry is added. The two values here stand on either side of that limit.
    msc.log_flit_time[0] = 0.05f;
    logbook_entry();
    EXPECT_EQ(msc.log_index, 0) << "0.05 h: overwritten by the next flight";
    msc.log_flit_time[0] = 0.051f;
    msc.loc_apt_wrl = 1;
    logbook_entry();
    EXPECT_EQ(msc.log_index, 1) << "0.051 h keeps its entry";
    EXPECT_FLOAT_EQ(msc.log_flit_time[0], 0.051f);
    EXPECT_STREQ(msc.log_depa[1], "KLAX");

    // A short aircraft name leaves no aircraft word.
    snprintf(veh[0].name, sizeof veh[0].name, "a.c");
    msc.log_flit_time[1] = 1.0f;
    logbook_entry();
    EXPECT_STREQ(msc.log_acft[2], "");
    EXPECT_TRUE(alerts.empty());
}

TEST_F(Logbook, TheEntryOfAFlightIsOnDiskWhenTheNextStarts)
{
    logbook_read();
    logbook_entry();
    // The hours come in after the entry was made and saved. The next logbook_entry writes the
    // finished flight together with its own blank entry, so a crash can cost no more than the
    // flight in progress.
    msc.log_flit_time[0] = 1.5f;
    msc.log_numb_land[0] = 2;
    logbook_entry();
    EXPECT_EQ(file(), header() + line_of(310307, "KSBD", "KSBD", 2, 1.5f, 0, 0, 0, "N160LK", "Larkspur 160") +
                          line_of(310307, "KSBD", "KSBD", 0, 0, 0, 0, 0, "N160LK", "Larkspur 160") + "99\n");
    // A reused entry is not written again.
    fs::remove(dir + "Skyvale Pilot.txt");
    logbook_entry();
    EXPECT_FALSE(has("Skyvale Pilot.txt"));
}

TEST_F(Logbook, NothingIsWrittenBeforeTheLogbookWasRead)
{
    put("the user's logbook");
    logbook_entry();   // log_index 0 as loaded, never read this run
    // Returns 1 although nothing is written: having no logbook to save is not a failure. Without
    // this rule the entry in memory would replace the user's file.
    EXPECT_EQ(logbook_write(), 1);
    EXPECT_EQ(file(), "the user's logbook");
}

TEST_F(Logbook, AFullLogbookGivesItsTwoMessagesOnceEach)
{
    std::string big = header();
    // Fills the logbook to its last place, index 4999. Reading exactly that many already gives the
    // first message.
    for (int i = 0; i < MSC_LOG_ENTRIES; i++) big += line_of(310307, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "Full");
    put(big + "99\n");
    logbook_read();
    EXPECT_EQ(msc.log_index, MSC_LOG_ENTRIES - 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].lines[0], "Too many logbook entries! (Skyvale allows 5000).");
    EXPECT_EQ(alerts[0].line, 227);
    EXPECT_EQ(alerts[0].file, "FUNCT");
    EXPECT_EQ(alerts[0].type, ALERT_MESSAGE);
    EXPECT_EQ(alerts[0].lines[1], "Throw away your logbook file in your logbook folder!");

    // The last entry has 1.0 h and would normally be kept. With no place left, the new flight goes
    // over it and the index stays where it is.
    logbook_entry();
    ASSERT_EQ(alerts.size(), 2u);
    // Differs from the first message in the place of the full stop, which is how the two are told
    // apart here.
    EXPECT_EQ(alerts[1].lines[0], "Too many logbook entries! (Skyvale allows 5000.)");
    EXPECT_EQ(alerts[1].line, 147);
    EXPECT_EQ(alerts[1].file, "FUNCT");
    EXPECT_EQ(msc.log_index, MSC_LOG_ENTRIES - 1) << "the last entry is reused";
    EXPECT_STREQ(msc.log_acft[MSC_LOG_ENTRIES - 1], "Larkspur 160");
    EXPECT_FALSE(has("Skyvale Pilot.txt.bak")) << "5,000 entries: all of them were read";

    // More than the logbook holds: the rest took the last place, so the file is kept.
    put(big + line_of(310309, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "More") + "99\n");
    logbook_read();
    EXPECT_STREQ(msc.log_acft[MSC_LOG_ENTRIES - 1], "More");
    ASSERT_EQ(logbook_write(), 1);
    EXPECT_TRUE(has("Skyvale Pilot.txt.bak"));
}

TEST_F(Logbook, ClearLeavesOneEntryForTheAircraftAndAirport)
{
    put(header() + line_of(310301, "KLAX", "KLAX", 1, 1, 0, 0, 0, "N1", "One") +
        line_of(310302, "KLAX", "KLAX", 2, 2, 0, 0, 0, "N2", "Two") + "99\n");
    logbook_read();
    ASSERT_EQ(msc.log_index, 1);
    // Unlike logbook_entry, which would add a third entry here, this empties the arrays and starts
    // again at index 0.
    logbook_clear();
    EXPECT_EQ(msc.log_index, 0);
    EXPECT_STREQ(msc.log_acft[0], "Larkspur 160");
    EXPECT_STREQ(msc.log_depa[0], "KSBD");
    EXPECT_STREQ(msc.log_dest[0], "KSBD");
    EXPECT_EQ(msc.log_numb_land[0], 0);
    EXPECT_EQ(msc.log_flit_time[0], 0.0f);
    // Index 1 held "Two". Lowering log_index alone would have left it in memory.
    EXPECT_STREQ(msc.log_acft[1], "") << "every entry emptied";
    EXPECT_EQ(msc.log_numb_land[1], 0);
}

// The quit item writes with the could-not-save message; the old file stays.
TEST_F(Logbook, TheQuitItemIntoAFolderThatCannotBeWrittenLeavesTheOldFile)
{
    const std::string old = header() + line_of(310301, "KLAX", "KLAX", 1, 1, 0, 0, 0, "N1", "One") + "99\n";
    put(old);
    logbook_read();
    // The entry read from the file has 1 h and is kept, so this adds a second one and saves both.
    logbook_entry();
    // A change that is not yet on disk: were the quit item's save to get through, the file would
    // differ from before.
    msc.log_flit_time[msc.log_index] = 1.0f;
    const std::string before = file();
    ASSERT_NE(before, old) << "the new entry was saved";
    alerts.clear();
    // Without write permission on the folder no file can be created in it or renamed over another.
    // Root is not held by permissions, so there a folder takes the name of the temporary file that
    // the save writes first.
    if (geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        fs::create_directories(dir + "Skyvale Pilot.txt.tmp");   // root writes anywhere: block the save's own file
    }
    APPLICATION_handlemenu(308);
    // The failed save does not keep the program from ending.
    EXPECT_EQ(g_done, 1);
    EXPECT_EQ(count_alerts(save_alert), 1);
    EXPECT_EQ(file(), before);
    // The program's own saves log the failure once, without a message.
    msc.log_flit_time[msc.log_index] = 1.0f;
    logbook_entry();
    msc.log_flit_time[msc.log_index] = 1.0f;
    logbook_entry();
    EXPECT_EQ(count_alerts(save_alert), 1);
    const std::string log = logged();
    const size_t at = log.find("Logbook: could not save");
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("Logbook: could not save", at + 1), std::string::npos) << "once per run";
    // Gives back the write permission, without which the test's files could not be removed from
    // the folder.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(Logbook, BadNamesFallBackToTheDefault)
{
    // The name becomes part of a path, so one with a separator, a colon or nothing but dots could
    // lead out of the logbook folder. The reader puts the default into msc.log_pilot itself, so
    // later writes use it too.
    for (const char* bad : {"../x.txt", "a/b.txt", "c:d.txt", "", ".."}) {
        snprintf(msc.log_pilot, sizeof msc.log_pilot, "%s", bad);
        logbook_read();
        EXPECT_STREQ(msc.log_pilot, "Skyvale Pilot.txt") << bad;
    }
    EXPECT_FALSE(has("../x.txt"));
    const std::string log = logged();
    EXPECT_NE(log.find("\"../x.txt\" is no plain file name"), std::string::npos) << log;

    // 60 characters in the preferences: cut to the field, so taken as none.
    const std::string prefs = folder.root + "/general.prf";
    // No zero ends the field now, so it cannot be treated as a C string until it is filled again.
    memset(msc.log_pilot, 'p', sizeof msc.log_pilot);   // the field full: a longer name was cut
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, prefs.c_str()), 1);
    // A different name, so that the one checked below cannot simply be left over from before the
    // read.
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "other.txt");
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, prefs.c_str()), 1);
    logbook_read();
    EXPECT_STREQ(msc.log_pilot, "Skyvale Pilot.txt");
    // 35 letters and ".txt" make 39 characters, the longest name that fits the 40-byte field with
    // its zero.
    const std::string name39(35, 'n');
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "%s.txt", name39.c_str());
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, prefs.c_str()), 1);
    msc.log_pilot[0] = 0;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, prefs.c_str()), 1);
    logbook_read();
    EXPECT_EQ(std::string(msc.log_pilot), name39 + ".txt") << "39 characters are a name";
}

// The general preferences carry the airport and runway of the start, the panel's click
// regions and the logbook's name.
TEST_F(Logbook, TheGeneralPreferencesKeepTheStartAndTheLogbooksName)
{
    const std::string prefs = folder.root + "/general.prf";
    snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "KSBD");
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "Second.txt");
    msc.backwards = 1;
    msc.lcl_rwy_ram = 3;
    msc.show_hotspots = 1;
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, prefs.c_str()), 1);
    // Clears the whole of msc, so each value checked below can have come from the file alone.
    memset(&msc, 0, sizeof msc);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_READ, prefs.c_str()), 1);
    EXPECT_STREQ(msc.apt_id_str, "KSBD");
    EXPECT_STREQ(msc.log_pilot, "Second.txt");
    EXPECT_EQ(msc.backwards, 1);
    EXPECT_EQ(msc.lcl_rwy_ram, 3);
    EXPECT_EQ(msc.show_hotspots, 1);
}

// SDL's key code (13) and scancode (40) for Return. As the dialog's frame hook it presses Return
// in each frame, which accepts the file the dialog has selected.
static void press_enter()
{
    PLAT_push_key(1, 13, 40, 0);
    PLAT_push_key(0, 13, 40, 0);
}

// The overlay's text and checklist, each loaded from the file dialog, hide each other.
TEST_F(Logbook, ATextAndAChecklistHideEachOther)
{
    std::string list;
    for (int i = 0; i < 250; i++) list += "check " + std::to_string(i) + "\n";
    folder.write("app/lists/list.txt", list);
    std::string text(6000, 't');
    // Marks the last character that fits: the buffer keeps 4999 of the 6000, indexes 0 to 4998,
    // and a zero at 4999.
    text[4998] = 'E';
    folder.write("app/texts/text.txt", text);
    OPENSAVE_set_frame_hook(press_enter);
    // The dialog opens in wrk_path. Each of the two folders holds a single file, so Return alone
    // picks the right one.
    snprintf(wrk_path, sizeof wrk_path, "%slists/", app_path);
    APPLICATION_handlemenu(1812);
    EXPECT_EQ(msc.checklist_max, 200);
    EXPECT_STREQ(msc.buff_checklist[199], "check 249") << "the last line of the file";
    EXPECT_EQ(msc.has_checklist, 1);
    snprintf(wrk_path, sizeof wrk_path, "%stexts/", app_path);
    APPLICATION_handlemenu(1809);
    EXPECT_EQ(msc.buff_text_disp[4998], 'E');
    EXPECT_EQ(msc.buff_text_disp[4999], 0);
    EXPECT_EQ(msc.has_text_disp, 1);
    EXPECT_EQ(msc.has_checklist, 0) << "the text hides the checklist";
    EXPECT_EQ(msc.checklist_max, 0);
    snprintf(wrk_path, sizeof wrk_path, "%slists/", app_path);
    APPLICATION_handlemenu(1812);
    EXPECT_EQ(msc.has_text_disp, 0) << "and the checklist the text";
    EXPECT_EQ(msc.buff_text_disp[0], 0);
    OPENSAVE_set_frame_hook(nullptr);
}

// Outside files that must never end the program or overrun a field.
TEST_F(Logbook, BadFiles)
{
    std::string many = header();
    for (int i = 0; i < 6000; i++) many += line_of(310307, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "Many");
    const std::string w200(200, 'w');
    // One damaged or odd file. A case is "kept" when writing the logbook back would lose something
    // the reader did not take in; values that are merely cut or replaced within a complete entry
    // do not count.
    struct Case {
        const char* what;
        std::string bytes;
        int index;      // log_index after the read
        bool kept;      // copied to ".bak" before the next write
    };
    const Case cases[] = {
        {"6,000 entries", many + "99\n", MSC_LOG_ENTRIES - 1, true},
        {"2 and nothing", header() + "2", -1, true},
        {"200-character words",
         header() + "2 310307 " + w200 + " " + w200 + " 1 1.0 0.0 0.0 0.0 " + w200 + " " + w200 + "\n99\n", 0, false},
        {"a date of 99,999,999", header() + line_of(99999999, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "A") + "99\n", 0,
         false},
        {"hours nan, -5, 1e30", header() + "2 310307 KSBD KLAX 1 nan -5 1e30 inf N1 A\n99\n", 0, false},
        {"a date past the integers", header() + "2 99999999999 KSBD KLAX 1 1 1 1 1 N1 A\n99\n", -1, true},
        {"one line I", "I", -1, true},
        {"binary junk", std::string("\x7f\x00\xff\x01\x02junk\x00\n2 2 2", 17), -1, true},
        {"junk after the header", header() + "\x01\x02\x03\xff\xfe 2 3\n", -1, true},
        {"commas in place of blanks",
         header() + "2,310307,KSBD,KLAX,1,1.0,0.0,0.0,0.0,N1,Comma,Plane\n99\n", 0, false},
        {"a foreign line", header() + line_of(310307, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "A") + "3 x\n99\n", 0, true},
        {"no 99", header() + line_of(310307, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "A"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts as a new run. A ".bak" left by the case before would make the check of
        // c.kept meaningless.
        logbook_forget();
        fs::remove(dir + "Skyvale Pilot.txt.bak");
        put(c.bytes);
        alerts.clear();
        logbook_read();
        EXPECT_EQ(msc.log_index, c.index);
        for (int i = 0; i <= msc.log_index; i++) {
            // strnlen stops at the size of the field, so a string without its closing zero gives 5
            // and fails here instead of being read past its end.
            ASSERT_LT(strnlen(msc.log_depa[i], 5), 5u);
            ASSERT_LT(strnlen(msc.log_tail[i], 7), 7u);
            ASSERT_LT(strnlen(msc.log_acft[i], 40), 40u);
            ASSERT_TRUE(std::isfinite(msc.log_flit_time[i]) && std::isfinite(msc.log_xcnt_time[i]));
        }
        ASSERT_EQ(logbook_write(), 1);
        EXPECT_EQ(has("Skyvale Pilot.txt.bak"), c.kept);
        if (c.kept) {
            EXPECT_EQ(folder.read("app/Output/logbooks/Skyvale Pilot.txt.bak"), c.bytes);
        }
        // What was written reads back as it was.
        const std::string once = file();
        // Whatever the damage was, one write has to give a file that reads whole and is written
        // again byte for byte.
        logbook_read();
        ASSERT_EQ(logbook_write(), 1);
        EXPECT_EQ(file(), once);
    }
    // The values the cases kept.
    put(header() + "2 310307 KSBD KLAX 1 nan -5 1e30 inf N1 A\n99\n");
    logbook_read();
    // The hours that are not finite become 0, while -5 and 1e30 are odd but finite numbers and are
    // kept as they are.
    EXPECT_EQ(msc.log_flit_time[0], 0.0f);
    EXPECT_EQ(msc.log_nigt_time[0], -5.0f);
    EXPECT_EQ(msc.log_inst_time[0], 1e30f);
    EXPECT_EQ(msc.log_xcnt_time[0], 0.0f);
    put(header() + "2 310307 " + w200 + " KLAX 1 1 0 0 0 " + w200 + " " + w200 + "\n99\n");
    logbook_read();
    // The words are cut to 4, 6 and 39 characters, each field less its closing zero.
    EXPECT_EQ(std::string(msc.log_depa[0]), "wwww");
    EXPECT_EQ(std::string(msc.log_tail[0]), "wwwwww");
    EXPECT_EQ(std::string(msc.log_acft[0]), std::string(39, 'w'));
    put(header() + "2,310307,KSBD,KLAX,1,1.0,0.0,0.0,0.0,N1,Comma,Plane\n99\n");
    logbook_read();
    EXPECT_STREQ(msc.log_tail[0], "N1");
    // Commas separate words up to the tail number. After it the rest of the line is one text, so
    // this comma belongs to the name.
    EXPECT_STREQ(msc.log_acft[0], "Comma,Plane");
    put(header() + line_of(99999999, "KSBD", "KLAX", 1, 1, 0, 0, 0, "N1", "A") + "99\n");
    logbook_read();
    // Reading does not limit the date; writing does. The logbook in memory and its file therefore
    // differ here until the file is read again.
    EXPECT_EQ(msc.log_date[0], 99999999);
    ASSERT_EQ(logbook_write(), 1);
    EXPECT_NE(file().find("2 999999  "), std::string::npos) << "held to six digits when written";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(Logbook, AFolderNamedLikeTheLogbook)
{
    // The name exists but cannot be opened as a file. Reading takes that as an empty logbook
    // without a message, and the save must not remove the folder to make room.
    fs::create_directories(dir + "Skyvale Pilot.txt");
    logbook_read();
    EXPECT_EQ(msc.log_index, -1);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(logbook_write(), 0) << "the save fails and says so";
    EXPECT_EQ(count_alerts(save_alert), 1);
    EXPECT_TRUE(fs::is_directory(dir + "Skyvale Pilot.txt"));
}

// Works without the fixture, going from MACIBM_init to MACIBM_finishup, and never calls
// logbook_write itself: the file can come only from the shutdown.
TEST(LogbookShutDown, TheProgramsEndWritesTheLogbook)
{
    AppFolder folder;
    const UnseenWorld unseen_world;   // the screens draw no world
    fs::create_directories(folder.app + "Output/logbooks");
    logbook_forget();
    MACIBM_init();
    snprintf(msc.log_pilot, sizeof msc.log_pilot, "Skyvale Pilot.txt");
    // Marks the logbook as read, without which the shutdown would have nothing to write.
    logbook_read();
    msc.log_index = 0;
    msc.log_date[0] = 310307;
    snprintf(msc.log_acft[0], sizeof msc.log_acft[0], "Ended");
    MACIBM_finishup(1);
    const std::string f = folder.read("app/Output/logbooks/Skyvale Pilot.txt");
    // The words that were never filled in come out as "-", and the aircraft stands as it was set.
    EXPECT_EQ(f, header() + line_of(310307, "-", "-", 0, 0, 0, 0, 0, "-", "Ended") + "99\n");
    logbook_forget();
}
