// The flight data recorder reader on files built here: the keys, text fields and their
// line ends, the DATA record into the ring and its units, the clock, the aircraft a file
// names, and files that are short, long, odd or hostile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "screens/fdr_file.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/startup.h"
#include "sim/snapshot.h"
#include "tests/render/unseen_world.h"
#include "tests/sim/sim_fixture.h"

// Conversion factors of our own, from the definitions of the units.
constexpr double FT_M = 0.3048;
// Pounds per hour to kilograms per second, so 500 lb/hr comes to about 0.063 kg/s.
constexpr double LBH_KGS = 0.45359237 / 3600.0;
// The pound-force is the pound's weight under our own g of 9.798279 m/s^2, and 29.92
// inches of mercury are the standard 101,325 Pa.
constexpr double FTLB_NM = 0.3048 * 0.45359237 * 9.798279;
constexpr double RPM_RADS = 2.0 * M_PI / 60.0;

// What the hook keeps between calls. SetUp zeroes the count but leaves the text, which is only
// printed when an expectation about the count fails.
static int alerts_seen;
static std::string last_alert;
// Stands in for the alert window while a test runs. Only the first line is kept, and a null first
// line becomes an empty string because std::string can't be built from null.
static void note_alert(const char* const lines[4], int, const char*, int)
{
    alerts_seen++;
    last_alert = lines[0] ? lines[0] : "";
}

// A DATA record: column c (0-90) holds v[c]; the rest hold small numbers of their own.
static std::string data(std::vector<std::pair<int, double>> set_cols, const char* sep = ",")
{
    double v[FDR_COLUMNS];
    // The filler runs from 0 to 0.09 and repeats every ten columns. Column 0 therefore prints as
    // "0" and column 1 as "0.01", and the cases that cut a record with substr(7) or substr(17)
    // count on those widths: they resume at column 1 and column 3.
    for (int c = 0; c < FDR_COLUMNS; c++) v[c] = 0.01 * (c % 10);
    for (auto [c, x] : set_cols) v[c] = x;
    std::string s = "DATA ";
    char b[40];
    for (int c = 0; c < FDR_COLUMNS; c++) {
        // Seven significant digits are just enough for -117.2349, the longest position used here.
        // The separator goes before each column but the first, so a record never ends in one.
        snprintf(b, sizeof b, "%s%.7g", c ? sep : "", v[c]);
        s += b;
    }
    return s;
}

// Fixture for the reader tests. It gives each test a folder of its own, the default aircraft in
// slot 0, replay off and a counting alert hook. Tests build a file as a string, pass it to read()
// and then look at the header in fdr, the ring in pat.snap and the live state in flt[0].
class Fdr : public ::testing::Test {
protected:
    SimFolder folder;
    const UnseenWorld unseen_world;   // the screens draw no world
    std::string default_path;
    void SetUp() override
    {
        MACIBM_init();
        FDR_forget();
        snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
        snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
        // Kept as a full path so that a test can put the aircraft back between cases and check
        // that a refused one left it alone.
        default_path = std::string(app_path) + ACF_DEF_PLN_PATH;
        snprintf(veh[0].path, sizeof veh[0].path, "%s", default_path.c_str());
        mnw.replay_mode = 0;
        alerts_seen = 0;
        ALERT_set_hook(note_alert);
    }
    void TearDown() override
    {
        // The hook is global, so it is taken out again before the next test starts.
        ALERT_set_hook(nullptr);
        FDR_forget();
    }
    // Writes the bytes and reads them back through FDR_read, returning its result: 1 for a file
    // that was read, 0 for one that isn't there. The file is written under a path with slashes but
    // handed over with colons between the folders, so the reader's path conversion is exercised
    // too.
    int read(const std::string& bytes, const char* name = "test.FDR") const
    {
        folder.write(std::string("app/Output/flight data/") + name, bytes);
        char b[500];
        snprintf(b, sizeof b, "%sOutput:flight data:%s", app_path, name);
        return FDR_read(b);
    }
};

// Each case is a whole small file and a check of what it left behind. fdr.f_max is the index of
// the last record, not a count: 0 means one record and -1 means none.
TEST_F(Fdr, RecordsAndTheirFields)
{
    struct case_struct {
        const char* what;
        std::string file;
        std::function<void()> check;
    };
    const std::vector<case_struct> cases = {
        {"a first word that is no number", "abc\r\n" + data({{0, 4}}) + "\r\n",
         [] {
             EXPECT_EQ(fdr.version, 0);
             EXPECT_EQ(fdr.f_max, 0);
         }},
        {"the version truncated", "7.9 version\r\n", [] { EXPECT_EQ(fdr.version, 7); }},
        {"a key in lower case", "1\r\ndata" + data({{0, 3}}).substr(4) + "\r\n",
         [] {
             EXPECT_EQ(fdr.f_max, 0);
             EXPECT_EQ(pat.snap[0].lcl_net_time[1], 3.0f);
         }},
        {"no separator after the key: the number's first character goes", "1\r\nDATA12.5," + data({}).substr(7) + "\r\n",
         [] { EXPECT_EQ(pat.snap[0].lcl_net_time[1], 2.5f); }},
        {"TIME sets the start of the local clock", "1\r\nTIME 18:54:32\r\n" + data({{0, 10}}) + "\r\n",
         [] {
             EXPECT_STREQ(fdr.time_str, "18:54:32");
             // 18:54:32 is 64800 + 3240 + 32 = 68072 s, and the record's own 10 s make 68082.
             // Element 0 holds the local clock and element 1 the time as recorded.
             EXPECT_EQ(pat.snap[0].lcl_net_time[0], 68082.0f);
             EXPECT_EQ(pat.snap[0].lcl_net_time[1], 10.0f);
         }},
        {"DATE in months of 30 days", "1\r\nDATE 03/05/02\r\n",
         [] {
             EXPECT_STREQ(fdr.date_str, "03/05/02");
             // Counted from zero: two full months of 30 days and four days, 60 + 4 = 64.
             EXPECT_EQ(mnw.locl_date_jan1, 64);
         }},
        {"PRES in inches", "1\r\nPRES 29.92 and more\r\n",
         [] {
             EXPECT_STREQ(fdr.pres_str, "29.92");
             EXPECT_NEAR(con.lcl_P_pas, 101325.0, 1.0);
             EXPECT_NEAR(con.sl_P_pas, 101325.0, 1.0) << "the sea level, which the local air is made from";
         }},
        {"WIND into all three layers", "1\r\nWIND 230,17\r\n",
         [] {
             EXPECT_STREQ(fdr.wind_str, "230 deg @ 17 kt");
             for (int k = 0; k < 3; k++) {
                 EXPECT_EQ(atm.set_wind_dir_mag[k], 230.0f);
                 EXPECT_EQ(atm.set_wind_spd_kts[k], 17.0f);
             }
         }},
        {"texts end at a comma; the rest of the line goes",
         "1\r\nTAIL N8141Q, painted red\r\nCOMM x\r\nTEXT say this\r\nWARN bell.wav, ring it\r\nQQQQ odd\r\n" +
             data({{0, 6}}) + "\r\n",
         [] {
             EXPECT_STREQ(fdr.tail_num, "N8141Q");
             // One record only: the WARN line and the unknown key QQQQ are passed over without
             // being taken for data.
             EXPECT_EQ(fdr.f_max, 0);
             EXPECT_EQ(pat.snap[0].lcl_net_time[1], 6.0f);
         }},
        {"PRES and WIND short of their numbers take nothing of the next line",
         "1\r\nPRES \r\nWIND 230, \r\n" + data({{0, 5}}) + "\r\n",
         [] {
             EXPECT_STREQ(fdr.pres_str, "");
             // A missing speed reads as 0. Had the number been sought past the line end, the DATA
             // line would have been eaten and f_max would be -1.
             EXPECT_STREQ(fdr.wind_str, "230 deg @ 0 kt");
             EXPECT_EQ(fdr.f_max, 0);
             EXPECT_EQ(pat.snap[0].lcl_net_time[1], 5.0f);
         }},
        {"a key alone on its line takes nothing of the next", "1\r\nTAIL\r\n" + data({{0, 8}}) + "\r\n",
         [] {
             EXPECT_STREQ(fdr.tail_num, "");
             EXPECT_EQ(fdr.f_max, 0);
         }},
        {"a file without DATA", "1\r\nCOMM nothing recorded\r\nTIME 01:00:00\r\n",
         [] {
             EXPECT_EQ(fdr.f_max, -1);
             // A zero in chr_dat[0] marks a snapshot as empty.
             EXPECT_EQ(pat.snap[0].chr_dat[0], 0);
         }},
        {"the last line without its line end", "1\r\n" + data({{0, 1}}) + "\r\nTAIL N1",
         [] {
             EXPECT_STREQ(fdr.tail_num, "N1");
             EXPECT_EQ(fdr.f_max, 0);
         }},
    };
    for (const case_struct& c : cases) {
        SCOPED_TRACE(c.what);
        FDR_forget();
        // Clears the winds an earlier case set, so that the WIND checks can only pass on what this
        // file wrote.
        memset(&atm, 0, sizeof atm);
        ASSERT_EQ(read(c.file), 1);
        c.check();
    }
}

// A reader that skips a second line after a text field ending at its line end reads
// these differently; so does one that counts the CR as data.
TEST_F(Fdr, LineEndsAndLineBreaksInsideARecordReadAlike)
{
    std::string body = "1\nACFT " + std::string(ACF_DEF_PLN_PATH) + "\nTAIL N160LK\nTIME 14:20:00\nCOMM between\n";
    // Each record differs in time, latitude and column 12, so a record lost, doubled or out of
    // order shows in the comparison.
    for (int r = 0; r < 5; r++) body += data({{0, r}, {3, 34.0 + 0.001 * r}, {2, -117.2}, {12, 70 + r}}) + "\n";
    for (char& c : body)
        if (c == ':') c = '/';
    std::string crlf;
    // The same text with each LF turned into CR LF, so the two files differ in nothing but their
    // line ends.
    for (char c : body) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    ASSERT_EQ(read(crlf), 1);
    ASSERT_EQ(fdr.f_max, 4);
    // Copied out because the next read fills the same ring.
    std::vector<snap_struct> first(pat.snap, pat.snap + 5);
    EXPECT_EQ(alerts_seen, 0) << last_alert;

    ASSERT_EQ(read(body), 1);
    ASSERT_EQ(fdr.f_max, 4);
    for (int i = 0; i < 5; i++) EXPECT_EQ(memcmp(&first[i], &pat.snap[i], sizeof(snap_struct)), 0) << "record " << i;
    EXPECT_STREQ(fdr.tail_num, "N160LK");

    // One record over three lines, cut at commas and inside nothing.
    const std::string one = data({{0, 9}, {4, 2500}});
    // The first commas at or after characters 100 and 300. Both are left out of the pieces below,
    // where a line end takes their place as the separator: CR LF at the first cut, a bare LF at
    // the second.
    const size_t a = one.find(',', 100), b = one.find(',', 300);
    ASSERT_EQ(read("1\r\n" + one + "\r\n"), 1);
    const snap_struct whole = pat.snap[0];
    ASSERT_EQ(read("1\r\n" + one.substr(0, a) + "\r\n" + one.substr(a + 1, b - a - 1) + "\n" + one.substr(b + 1) + "\r\n"),
              1);
    EXPECT_EQ(fdr.f_max, 0);
    EXPECT_EQ(memcmp(&whole, &pat.snap[0], sizeof whole), 0);
}

// Checks both directions: file units to ours in flt[0], then back through FDR_column. For example
// 1000 ft is stored as 304.8 m and 2400 rpm as about 251.3 rad/s, and each must come back as the
// number in the file.
TEST_F(Fdr, UnitsComeBackFromTheLiveState)
{
    ASSERT_EQ(read("1\r\n" + data({{3, 34.0956}, {2, -117.2349}, {4, 1000}, {75, 500}, {79, 300}, {83, 2400}}) + "\r\n"),
              1);
    // The last record stays in the live state as the file's values in our units.
    EXPECT_NEAR(flt[0].dob_ele, 1000 * FT_M, 1e-3);
    EXPECT_NEAR(flt[0].ENGN_FF_kgs[0], 500 * LBH_KGS, 1e-6);
    EXPECT_NEAR(flt[0].ENGN_TRQ_nm[0], 300 * FTLB_NM, 1e-3);
    EXPECT_NEAR(flt[0].CONT_prop_rsc[0], 2400 * RPM_RADS, 1e-3);
    struct { int c; float v; } back[] = {{4, 1000}, {75, 500}, {79, 300}, {83, 2400}};
    for (auto [c, v] : back) EXPECT_NEAR(FDR_column(c), v, 0.1f) << fdr_label[c];

    // Position into the snapshot: four decimals of latitude survive single precision.
    char lat[20];
    // Single precision steps by about 0.000004 near 34, well below the fourth decimal.
    snprintf(lat, sizeof lat, "%.4f", pat.snap[0].lat_lon_ele[0]);
    EXPECT_STREQ(lat, "34.0956");
    EXPECT_NEAR(pat.snap[0].lat_lon_ele[1], -117.2349, 1e-5);
    EXPECT_NEAR(pat.snap[0].lat_lon_ele[2], 1000 * FT_M, 1e-3);
}

// Zulu is the local start time less one hour for each 15 degrees of east longitude, rounded to the
// nearest hour, plus the system offset, wrapped into one day. At 165 east, 10:00 less 11 hours is
// -1, which wraps to 23:00 or 82800 s. At -7.5 the half rounds away from zero, giving 11:00, while
// 7.4 stays in the zero zone.
TEST_F(Fdr, ZuluTimeFromTheLongitude)
{
    struct { double lon; float offset_h; float zulu; } cases[] = {
        {-120.0, 0, 64800}, {165.0, 0, 82800}, {-7.5, 0, 39600}, {7.4, 0, 36000}, {-120.0, 2, 72000}, {0.0, -12, 79200}};
    ASSERT_EQ(read("1\r\nTIME 10:00:00\r\n"), 1);
    for (auto c : cases) {
        flt[0].dob_lon = c.lon;
        mnw.sys_offset_hours = c.offset_h;
        // Set to something other than zero so the check below shows that the call resets it.
        mnw.inet_time = 5;
        FDR_set_zulu();
        EXPECT_EQ(mnw.zulu_time, c.zulu) << c.lon << " " << c.offset_h;
        EXPECT_EQ(mnw.locl_time, 36000.0f);
        EXPECT_EQ(mnw.inet_time, 0.0f);
    }
}

TEST_F(Fdr, MoreRecordsThanTheRingOverwriteItsLastSnapshot)
{
    for (int n : {9500, 40000}) {
        std::string file = "1\r\n";
        // A line takes at most 192 bytes: 5 for the key, 5 for the time, 180 for the other columns
        // and 2 for the line end.
        file.reserve((size_t)n * 200);
        // Short numbers keep the file small: 91 of them a record.
        std::string rest;
        for (int c = 1; c < FDR_COLUMNS; c++) rest += ",0";
        for (int r = 0; r < n; r++) file += "DATA " + std::to_string(r) + rest + "\r\n";
        ASSERT_EQ(read(file), 1);
        EXPECT_EQ(fdr.f_max, PAT_SNAPS - 1) << n;
        // Spot checks that the early records stay where they were first put: only the last
        // snapshot is written over, so 9500 records leave 9499 there and 40000 leave 39999.
        for (int i = 0; i < PAT_SNAPS; i += 1000) EXPECT_EQ(pat.snap[i].lcl_net_time[1], (float)i);
        EXPECT_EQ(pat.snap[8998].lcl_net_time[1], 8998.0f);
        EXPECT_EQ(pat.snap[8999].lcl_net_time[1], (float)(n - 1)) << "the last record in the last snapshot";
    }
}

// A name is taken whatever its letter case. It is refused when it climbs out of the folder, is
// absolute, doesn't exist or isn't an aircraft file. A refusal costs one message and the old
// aircraft, but the header text, the tail number and the records are still read.
TEST_F(Fdr, TheAircraftNamedIsLoadedOnlyFromInsideTheFolder)
{
    struct { const char* acft; bool taken; } cases[] = {
        {"Aircraft/General Aviation/Kestrel T360/Kestrel T360.acf", true},
        {"aircraft/general aviation/kestrel t360/KESTREL T360.ACF", true},
        {"../../etc/passwd", false},
        {"/etc/passwd", false},
        {"Aircraft/../../outside.acf", false},
        {"Aircraft/General Aviation/Kestrel T360/none.acf", false},
        {"Aircraft/Rizuz Izize/Larkspur 160/checklist.txt", false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.acft);
        // Puts the default back, since an aircraft taken by the case before would otherwise still
        // be in the slot.
        snprintf(veh[0].path, sizeof veh[0].path, "%s", default_path.c_str());
        alerts_seen = 0;
        ASSERT_EQ(read(std::string("1\r\nACFT ") + c.acft + "\r\nTAIL N12345\r\n" + data({}) + "\r\n"), 1);
        EXPECT_STREQ(fdr.acf_name, c.acft);
        EXPECT_EQ(fdr.f_max, 0);
        EXPECT_STREQ(veh[0].tailnum, "N12345");
        if (c.taken) {
            EXPECT_EQ(alerts_seen, 0) << last_alert;
            EXPECT_STREQ(veh[0].path, (std::string(app_path) + c.acft).c_str());
            EXPECT_STRCASEEQ(veh[0].name, "Kestrel T360.acf");
        } else {
            EXPECT_EQ(alerts_seen, 1) << "one message";
            EXPECT_STREQ(veh[0].path, default_path.c_str()) << "the aircraft stays";
        }
    }
}

// Whatever the bytes, a file that opens reads with result 1, and the filled snapshots run without
// a gap from 0 to f_max.
TEST_F(Fdr, BadInputReadsToAWholeRing)
{
    std::string binary;
    unsigned state = 1;
    for (int i = 0; i < 20000; i++) {
        // A linear congruential generator with a fixed seed, so each run gets the same bytes. Bits
        // 16 to 23 are used because the low bits of such a generator repeat after short periods.
        // The first byte is 0xC6, from the state 0x41C67EA6.
        state = state * 1103515245u + 12345u;
        binary += (char)((state >> 16) & 0xFF);
    }
    struct case_struct {
        const char* what;
        std::string file;
        // The expected last record; -2 means the case doesn't fix it, as for the binary bytes.
        int f_max;
        std::function<void()> check;
    };
    // The TIME cases show that the digits are taken by their place: "1" alone is the tens of the
    // hours, 10:00 or 36000 s, and a plus sign in the tens place counts as 1, so "+9:+9:+9" is
    // 19:19:19 or 69559 s. The result is then held between 0 and 86400. Dates are held between 0
    // and 359, the days of twelve 30-day months.
    const std::vector<case_struct> cases = {
        {"empty", "", -1, [] { EXPECT_EQ(fdr.version, 0); }},
        {"one line of 20 MB", "1 " + std::string(20 << 20, 'x') + "\r\n" + data({{0, 2}}) + "\r\n", 0,
         [] { EXPECT_EQ(pat.snap[0].lcl_net_time[1], 2.0f); }},
        {"keys of one to three characters at the end", "1\r\n" + data({}) + "\r\nDAT", 0, [] {}},
        {"a key of two", "1\r\n" + data({}) + "\r\nDA", 0, [] {}},
        {"DATA with five numbers and the end", "1\r\n" + data({{0, 1}}) + "\r\nDATA 1,2,3,4,5", 0,
         [] { EXPECT_EQ(pat.snap[0].lcl_net_time[1], 1.0f) << "the cut record is dropped"; }},
        {"numbers that are none", "1\r\n" + data({}) + "\r\n" + "DATA 1e40,nan,--3," + data({}).substr(17) + "\r\n", 1,
         [] {
             // The bad numbers become 0 and the record is kept, so f_max is 1. FDR_column sees
             // them because the last record read stays in the live state.
             EXPECT_EQ(FDR_column(0), 0.0f);
             EXPECT_EQ(FDR_column(1), 0.0f);
             EXPECT_EQ(FDR_column(2), 0.0f);
         }},
        {"values out of range", "1\r\n" + data({{3, 95}, {2, 200}, {16, 7}, {21, -3}, {40, 1e8}, {36, 9}}) + "\r\n", 0,
         [] {
             EXPECT_EQ(flt[0].dob_lat, 90.0);
             // Longitude wraps where latitude is clamped: 200 - 360 = -160, but 95 stops at 90.
             EXPECT_EQ(flt[0].dob_lon, -160.0);
             EXPECT_EQ(flt[0].stall_warning, 1);
             EXPECT_EQ(flt[0].gear_handle, 0);
             EXPECT_EQ(nav.mode_thro, 255);
             EXPECT_EQ(nav.mode_fdir, 2);
         }},
        {"TIME of colons", "1\r\nTIME :::::::\r\n", -1, [] { EXPECT_EQ(fdr.start_time, 0.0f); }},
        {"TIME of signs", "1\r\nTIME +9:+9:+9\r\n", -1, [] { EXPECT_EQ(fdr.start_time, 69559.0f); }},
        {"TIME below the day", "1\r\nTIME -1:00:00\r\n", -1, [] { EXPECT_EQ(fdr.start_time, 0.0f); }},
        {"TIME beyond the day", "1\r\nTIME 99:99:99\r\n", -1, [] { EXPECT_EQ(fdr.start_time, 86400.0f); }},
        {"TIME cut short", "1\r\nTIME 1\r\n", -1, [] { EXPECT_EQ(fdr.start_time, 36000.0f); }},
        {"DATE beyond the year", "1\r\nDATE 99/99/99\r\n", -1, [] { EXPECT_EQ(mnw.locl_date_jan1, 359); }},
        {"DATE before it", "1\r\nDATE -0/-0/00\r\n", -1, [] { EXPECT_EQ(mnw.locl_date_jan1, 0); }},
        {"binary bytes", binary, -2, [] {}},
        {"a TAIL of 600 characters", "1\r\nTAIL " + std::string(600, 'T') + "\r\n", -1,
         [] {
             // The header and the aircraft's own field each cut the text to their size, leaving
             // room for the terminating zero.
             EXPECT_EQ(strlen(fdr.tail_num), 499u);
             EXPECT_EQ(strlen(veh[0].tailnum), sizeof veh[0].tailnum - 1);
         }},
    };
    for (const case_struct& c : cases) {
        SCOPED_TRACE(c.what);
        FDR_forget();
        ASSERT_EQ(read(c.file), 1);
        if (c.f_max >= -1) {
            EXPECT_EQ(fdr.f_max, c.f_max);
        }
        for (int i = 0; i < PAT_SNAPS; i++) {
            ASSERT_EQ(pat.snap[i].chr_dat[0] != 0, i <= fdr.f_max) << "snapshot " << i;
        }
        c.check();
    }
    // The path is built here rather than through read(), which would create the file first.
    char missing[500];
    snprintf(missing, sizeof missing, "%sOutput:flight data:none.FDR", app_path);
    // A value no read has set, so that a reset on the failing path would show.
    fdr.f_max = 3;
    EXPECT_EQ(FDR_read(missing), 0);
    EXPECT_EQ(fdr.f_max, 3) << "nothing changes";
}
