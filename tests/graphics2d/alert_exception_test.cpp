// The exception that carries an alert off a worker thread, and its report at the
// program's entry point.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/entry.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/xexception.h"
#include "tests/graphics2d/alert_test_log.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"

TEST(XException, CarriesFourLinesCutToTheirBuffers)
{
    const XException empty;
    EXPECT_STREQ(empty.c1_, "");
    EXPECT_STREQ(empty.c4_, "");
    EXPECT_STREQ(empty.file_, "no exception");
    EXPECT_EQ(empty.line_, 0);

    static const char here[] = "some_module.cpp";
    const std::string long_line(600, 'q');
    const XException x(long_line.c_str(), nullptr, "three", "", here, 42);
    EXPECT_EQ(std::string(x.c1_), std::string(499, 'q'));
    EXPECT_STREQ(x.c2_, "");
    EXPECT_STREQ(x.c3_, "three");
    EXPECT_EQ(x.file_, here) << "only the pointer is kept";
    EXPECT_EQ(x.line_, 42);

    const XException copy(x);
    XException assigned;
    assigned = x;
    for (const XException* e : {&copy, const_cast<const XException*>(&assigned)}) {
        EXPECT_EQ(std::string(e->c1_), std::string(499, 'q'));
        EXPECT_STREQ(e->c3_, "three");
        EXPECT_EQ(e->file_, here);
        EXPECT_EQ(e->line_, 42);
    }
}

class Report : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

static void start_then_throw_ours()
{
    MACIBM_init();
    TIN_dump_error_log_at_exit();
    throw XException("Job failed", "reading", "", "the end", "nav_job.cpp", 7);
}

static void start_then_throw_other()
{
    MACIBM_init();
    throw std::runtime_error("not ours");
}

TEST_F(Report, AnXExceptionAtTheEntryPointIsAFatalReport)
{
    EXPECT_EXIT({
        MACIBM_init();
        TIN_dump_error_log_at_exit();
        XException("A", "B", "C", "D", "x.cpp", 1).ReportAndQuit();
    }, ::testing::ExitedWithCode(1), "file: [^\n]*xexception\\.cpp, line: [0-9]+\nA\nB\nC\nD\n");

    EXPECT_EXIT(MACIBM_run(start_then_throw_ours, 1), ::testing::ExitedWithCode(1),
                "line: [0-9]+\nJob failed\nreading\n\nthe end\n");
}

TEST_F(Report, AnythingElseIsLoggedAndTheEntryReturns)
{
    EXPECT_EQ(MACIBM_run(start_then_throw_other, 1), 1);   // an unknown failure is no success
    EXPECT_NE(folder.read("Error.out").find("catch anything else\n"), std::string::npos);
}
