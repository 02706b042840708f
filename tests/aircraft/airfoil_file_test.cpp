// Airfoil files: writing version 700, reading every version, and what a damaged file
// does. Built once per program: the editors show plain messages, the simulator leaves
// the reason in afl_err for the aircraft reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/airfoil.h"
#include "shell/math_helpers.h"
#include "shell/program_kind.h"
#include "tests/aircraft/airfoil_fixture.h"

static airfoil_struct A, B, before;     // 35 kB each: not on the stack

static int io(int op, airfoil_struct* a, int RT, int Re, const std::string& path)
{
    char buf[500];
    snprintf(buf, sizeof buf, "%s", path.c_str());
    return IO_afl(op, a, RT, Re, buf);
}

static void expect_slot_near(const airfoil_struct& got, const airfoil_struct& want, int RT, int Re,
                             float params_tol, float rows_tol)
{
    EXPECT_NEAR(got.re_num[RT][Re], want.re_num[RT][Re], params_tol);
    EXPECT_NEAR(got.t_rat[RT], want.t_rat[RT], params_tol);
    EXPECT_NEAR(got.mach_div[RT], want.mach_div[RT], params_tol);
    EXPECT_NEAR(got.clM[RT][Re], want.clM[RT][Re], params_tol);
    EXPECT_NEAR(got.clB[RT][Re], want.clB[RT][Re], params_tol);
    EXPECT_NEAR(got.almin[RT][Re], want.almin[RT][Re], params_tol);
    EXPECT_NEAR(got.almax[RT][Re], want.almax[RT][Re], params_tol);
    const float* g = &got.Llinrange;
    const float* w = &want.Llinrange;
    for (int i = 0; i < 20; i++) EXPECT_NEAR(g[i], w[i], params_tol) << "shape parameter " << i;
    for (int k = 0; k < AFL_ROWS; k++) {
        ASSERT_NEAR(got.cl[RT][Re][k], want.cl[RT][Re][k], rows_tol) << "row " << k;
        ASSERT_NEAR(got.cd[RT][Re][k], want.cd[RT][Re][k], rows_tol) << "row " << k;
        ASSERT_NEAR(got.cm[RT][Re][k], want.cm[RT][Re][k], rows_tol) << "row " << k;
    }
}

// printed precision: 6 decimals for parameters, 5 for table entries
static const float PARAM_TOL = 5.1e-7f, ROW_TOL = 5.1e-6f;

TEST(AirfoilFile, Version700RoundTripsToPrintedPrecision)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A, 1, 1);
    EXPECT_EQ(io(1, &A, 1, 1, s.path("Round.afl")), 700);

    const std::string text = s.read("Round.afl");
    EXPECT_EQ(text.rfind("I\n700 version\n1234 device type code\n3.100000 0.120000 0.710000 0.105000 ", 0), 0u)
        << text.substr(0, 120);
    EXPECT_NE(text.find("\nalpha cl cd cm:\n-180.0 "), std::string::npos);
    EXPECT_NE(text.find("\n   0.0  0.22000  0.00"), std::string::npos) << "row 360, right-aligned";
    EXPECT_EQ(text.find("\r"), std::string::npos);

    memset(&B, 0, sizeof B);
    EXPECT_EQ(io(0, &B, 0, 1, s.path("Round.afl")), 700);
    // written from the tip slot, read into a root slot: only the slot and its station change
    airfoil_struct& want = A;
    EXPECT_NEAR(B.re_num[0][1], want.re_num[1][1], PARAM_TOL);
    EXPECT_NEAR(B.t_rat[0], want.t_rat[1], PARAM_TOL);
    for (int k = 0; k < AFL_ROWS; k++) ASSERT_NEAR(B.cd[0][1][k], want.cd[1][1][k], ROW_TOL) << k;

    memset(&B, 0, sizeof B);
    EXPECT_EQ(io(0, &B, 1, 1, s.path("Round.afl")), 700);
    expect_slot_near(B, A, 1, 1, PARAM_TOL, ROW_TOL);
}

TEST(AirfoilFile, CrlfFileReadsLikeLf)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    ASSERT_EQ(io(1, &A, 0, 0, s.path("lf.afl")), 700);
    std::string crlf;
    for (char c : s.read("lf.afl")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    s.write("crlf.afl", crlf);
    for (int v : {613, 363}) {
        std::string old;
        for (char c : afl_old_file(v, A, 0, 0)) old += c == '\n' ? std::string("\r\n") : std::string(1, c);
        s.write("crlf" + std::to_string(v) + ".afl", old);
    }

    memset(&B, 0, sizeof B);
    EXPECT_EQ(io(0, &B, 0, 0, s.path("crlf.afl")), 700);
    expect_slot_near(B, A, 0, 0, PARAM_TOL, ROW_TOL);
    memset(&B, 0, sizeof B);
    EXPECT_EQ(io(0, &B, 0, 0, s.path("crlf613.afl")), 613);
    EXPECT_NEAR(B.mach_div[0], A.mach_div[0], PARAM_TOL);
    memset(&B, 0, sizeof B);
    EXPECT_EQ(io(0, &B, 0, 0, s.path("crlf363.afl")), 363);
    EXPECT_EQ(B.mach_div[0], 0.75f);
}

TEST(AirfoilFile, SecondCopyOfTheDragTripleWinsAndAlphaColumnIsIgnored)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    ASSERT_EQ(io(1, &A, 0, 0, s.path("a.afl")), 700);
    std::string t = s.read("a.afl");
    // parameters 15-17 are the first copy of DminCL, Dal10, Dpow; make them differ
    const size_t line4 = t.find("code\n") + 5;
    size_t p = line4;
    for (int i = 0; i < 14; i++) p = t.find(' ', p) + 1;
    const size_t q = t.find(' ', t.find(' ', t.find(' ', p) + 1) + 1);
    t.replace(p, q - p, "0.777000 0.888000 9.000000");
    // and the alpha column says anything at all
    const size_t rows = t.find("alpha cl cd cm:\n") + 16;
    t.replace(rows, 6, "  junk");
    s.write("b.afl", t);

    memset(&B, 0, sizeof B);
    EXPECT_EQ(io(0, &B, 0, 0, s.path("b.afl")), 700);
    EXPECT_NEAR(B.DminCL, A.DminCL, PARAM_TOL);
    EXPECT_NEAR(B.Dal10, A.Dal10, PARAM_TOL);
    EXPECT_NEAR(B.Dpow, A.Dpow, PARAM_TOL);
    EXPECT_NEAR(B.cl[0][0][0], A.cl[0][0][0], ROW_TOL);
}

// Each old version by its own token order; values that land in the wrong field show.
TEST(AirfoilFile, OldVersionsReadByTheirTokenOrder)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    A.Llinrange = 10.0f;            // what the old versions imply
    AFL_make_tables(&A, 0, 0);
    const struct { int version; float mach_div; bool tables_from_file; } cases[] = {
        {650, 0.71f, true}, {641, 0.71f, true}, {613, 0.71f, false}, {363, 0.75f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string name = "v" + std::to_string(c.version) + ".afl";
        s.write(name, afl_old_file(c.version, A, 0, 0));
        memset(&B, 0, sizeof B);
        B.Llinrange = 3.0f;
        EXPECT_EQ(io(0, &B, 0, 0, s.path(name)), c.version);
        EXPECT_EQ(B.Llinrange, 10.0f);
        EXPECT_NEAR(B.mach_div[0], c.mach_div, PARAM_TOL);
        airfoil_struct& want = A;
        want.mach_div[0] = c.mach_div;
        expect_slot_near(B, want, 0, 0, PARAM_TOL, c.tables_from_file ? ROW_TOL : 2e-6f);
        want.mach_div[0] = 0.71f;
    }
}

TEST(AirfoilFile, TipReadLeavesTheRootSlotAlone)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    A.Lstall = 1.3f;            // a different tip airfoil
    AFL_make_tables(&A, 0, 0);
    ASSERT_EQ(io(1, &A, 0, 0, s.path("tip.afl")), 700);

    memset(&B, 0, sizeof B);
    afl_fixture(&B, 0, 0);
    before = B;
    EXPECT_EQ(io(0, &B, 1, 0, s.path("tip.afl")), 700);
    EXPECT_EQ(memcmp(B.cl[0][0], before.cl[0][0], sizeof B.cl[0][0]), 0);
    EXPECT_EQ(memcmp(B.cd[0][0], before.cd[0][0], sizeof B.cd[0][0]), 0);
    EXPECT_EQ(B.t_rat[0], before.t_rat[0]);
    EXPECT_EQ(B.mach_div[0], before.mach_div[0]);
    EXPECT_EQ(B.re_num[0][0], before.re_num[0][0]);
    EXPECT_NEAR(B.Lstall, 1.3f, PARAM_TOL) << "the shared shape parameters are the tip's now";
    EXPECT_NEAR(B.cl[1][0][500], A.cl[0][0][500], ROW_TOL);
}

// A failed read changes nothing: not the slot, not the shared parameters.
TEST(AirfoilFile, FailedReadsLeaveTheRecordUntouched)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    ASSERT_EQ(io(1, &A, 0, 0, s.path("good.afl")), 700);
    const std::string good = s.read("good.afl");
    const size_t row400 = [&] {
        size_t p = good.find("alpha cl cd cm:\n");
        for (int i = 0; i <= 400; i++) p = good.find('\n', p) + 1;
        return p;
    }();
    std::string bad_sig = good;
    bad_sig.replace(bad_sig.find("1234"), 4, "4321");
    std::string word_sig = good;
    word_sig.replace(word_sig.find("1234"), 4, "ABCD");
    std::string word_param = good;
    word_param.replace(word_param.find(" 0.105000 ") + 1, 8, "abcdefgh");
    std::string bad_row = good;
    bad_row.replace(good.find('\n', row400 + 10) - 8, 8, "     nan");

    const struct { const char* name; std::string text; const char* message; } cases[] = {
        {"missing.afl", "", nullptr},
        {"wrongversion.afl", "I\n740 version\n1234 device type code\n", nullptr},
        {"notext.afl", "x\n700 version\n", nullptr},
        {"empty.afl", "", nullptr},
        {"badsig.afl", bad_sig, "This does not appear to be a valid Airfoil for Wingcaster!"},
        {"wordsig.afl", word_sig, "This does not appear to be a valid Airfoil for Wingcaster!"},
        {"short.afl", good.substr(0, row400), "This airfoil file's table of 721 rows is short or unreadable:"},
        // a "nan" cell once read as a short table
        {"nanrow.afl", bad_row, "I have found a NAN value for this aifoil:"},
        // A parameter list cut short or holding a word once ended the program.
        {"cutparams.afl", "I\n700 version\n1234 device type code\n3.1 0.12 0.71 0.105",
         "This airfoil file's parameter list is cut short or holds a non-number:"},
        {"wordparam.afl", word_param, "This airfoil file's parameter list is cut short or holds a non-number:"},
        {"cut613.afl", "I\n613 version\n1234 device type code\n0 0.12 3.1 -10 14 0.2\n",
         "This airfoil file's parameter list is cut short or holds a non-number:"},
        {"nomach613.afl", "I\n613 version\n1234 x\n0 0.12 3.1 -10 14 0.2 0.1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n",
         "This airfoil file's parameter list is cut short or holds a non-number:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "missing.afl") s.write(c.name, c.text);
        memset(&B, 0, sizeof B);
        afl_fixture(&B, 1, 0);
        B.Lstall = 5.0f;
        before = B;
        testing::internal::CaptureStderr();
        EXPECT_EQ(io(0, &B, 1, 0, s.path(c.name)), 0);
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(memcmp(&B, &before, sizeof B), 0);
        if (!c.message) {
            EXPECT_EQ(afl_err[0][0], 0);
            EXPECT_EQ(shown, "");
            continue;
        }
        EXPECT_STREQ(afl_err[0], c.message);
        EXPECT_NE(std::string(afl_err[1]).find(c.name), std::string::npos);
        if constexpr (APP_IS_SIM)
            EXPECT_EQ(shown, "") << "the simulator's caller reports it";
        else
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    }
}

TEST(AirfoilFile, OtherOperationsTouchNothing)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    before = A;
    char path[500];
    snprintf(path, sizeof path, "%s", (s.dir + "x:y.afl").c_str());
    for (int op : {-1, 2, 7}) {
        EXPECT_EQ(IO_afl(op, &A, 0, 0, path), 0);
        EXPECT_STREQ(path, (s.dir + "x:y.afl").c_str()) << "the path is not even converted";
    }
    EXPECT_EQ(memcmp(&A, &before, sizeof A), 0);
    EXPECT_EQ(IO_afl(0, &A, 2, 0, path), 0);
    EXPECT_EQ(IO_afl(1, &A, 0, -1, path), 0);
}

TEST(AirfoilFile, SaveIntoAMissingFolderFailsAndNamesThePath)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    testing::internal::CaptureStderr();
    EXPECT_EQ(io(1, &A, 0, 0, s.path("no such folder/a.afl")), 0);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("no such folder"), std::string::npos) << shown;
}

TEST(AirfoilFile, SaveReplacesTheOldFileWhole)
{
    afl_scratch s;
    s.write("keep.afl", "old contents");
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    EXPECT_EQ(io(1, &A, 0, 0, s.path("keep.afl")), 700);
    EXPECT_EQ(s.read("keep.afl").rfind("I\n700 version\n", 0), 0u);
    EXPECT_EQ(s.read("keep.afl.tmp"), "") << "no temporary file left behind";
}

// An airfoil holding a non-number would not reopen: an old file whose parameters divide
// by zero is refused on reading (the record kept), and a slot with one is not written
// (the file there kept).
TEST(AirfoilFile, AnAirfoilHoldingANonNumberIsNeitherReadNorWritten)
{
    afl_scratch s;
    memset(&A, 0, sizeof A);
    afl_fixture(&A);
    A.clM[0][0] = 0.0f;
    for (int version : {613, 363}) {
        SCOPED_TRACE(version);
        s.write("div0.afl", afl_old_file(version, A, 0, 0));
        memset(&B, 0, sizeof B);
        B.Lstall = 7.0f;
        testing::internal::CaptureStderr();
        EXPECT_EQ(io(0, &B, 0, 0, s.path("div0.afl")), 0);
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(B.Lstall, 7.0f) << "the record is untouched";
        EXPECT_STREQ(afl_err[0], "I have found a NAN value for this aifoil:");
        EXPECT_EQ(shown.find("I have found a NAN value for this aifoil:") != std::string::npos, !APP_IS_SIM) << shown;
    }

    afl_fixture(&A);
    s.write("keep.afl", "old contents");
    for (float* bad : {&A.cd[0][0][100], &A.cm[0][0][720], &A.Lpow}) {
        const float was = *bad;
        *bad = NAN;
        testing::internal::CaptureStderr();
        EXPECT_EQ(io(1, &A, 0, 0, s.path("keep.afl")), 0);
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.read("keep.afl"), "old contents");
        EXPECT_STREQ(afl_err[0], "I have generated a NAN value for this aifoil:");
        EXPECT_EQ(shown.find("You have entered some parameter that has caused a div by zero!") != std::string::npos,
                  !APP_IS_SIM) << shown;
        *bad = was;
    }
    EXPECT_EQ(io(1, &A, 0, 0, s.path("keep.afl")), 700);
    EXPECT_EQ(afl_err[0][0], 0) << "a good write leaves no reason behind";
}

TEST(AirfoilFile, PlainNames)
{
    const struct { const char* name; int ok; } cases[] = {
        {"Cambered 12 Re3M.afl", 1}, {"NACA 0009 (symmetrical).afl", 1}, {"a", 1},
        {"", 0}, {"sub:wing.afl", 0}, {"sub/wing.afl", 0}, {"sub\\wing.afl", 0}, {"..", 0},
        {"..wing.afl", 0}, {"wing\n.afl", 0}, {"123456789012345678901234567890123456789", 1},
        {"1234567890123456789012345678901234567890", 0}};
    for (const auto& c : cases) EXPECT_EQ(AFL_plain_name(c.name), c.ok) << "'" << c.name << "'";
    EXPECT_EQ(AFL_plain_name(nullptr), 0);
}
