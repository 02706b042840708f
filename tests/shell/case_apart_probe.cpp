// Cases that show what running them apart must do: each starts from the freshly loaded
// program, a failing or crashing case fails the run, and the cases after it still run.
// Run only by the checks of tests/shell/CMakeLists.txt, never as a test program.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int touched = 0;   // program-load value 0; a case that runs after Fresh.A sees 1

TEST(Fresh, A)
{
    EXPECT_EQ(touched, 0);
    touched = 1;
}
TEST(Fresh, B) { EXPECT_EQ(touched, 0); }

TEST(Ends, Fails) { FAIL() << "a failing case"; }
TEST(Ends, Crashes) { abort(); }
TEST(Ends, Passes) { SUCCEED(); }

// A death test started again from the program: a crash is no exit.
TEST(Death, ACrashIsNoExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(abort(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
