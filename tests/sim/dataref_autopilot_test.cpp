// The autopilot state a plug-in writes, through the simulator's own key commands: each
// bit presses its mode's command, which toggles that mode, and 0 turns every mode off.
#include <gtest/gtest.h>

#include <cstring>
#include "io/dataref.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"

namespace {

class AutopilotState : public ::testing::Test {
protected:
    void SetUp() override
    {
        memset(&mnw, 0, sizeof mnw);
        memset(&nav, 0, sizeof nav);
        memset(&set, 0, sizeof set);
        memset(&net, 0, sizeof net);
        CON_set_defaults();
        for (int i = 0; i < MNW_KEYS; i++) mnw.key[i] = (char)(140 + i);   // clear of the typed keys
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    }
    static void write(int bits) { SVSetIntDataCustom(reinterpret_cast<void*>(2), bits); }
    static int read() { return SVGetIntDataCustom(reinterpret_cast<void*>(2)); }
};

TEST_F(AutopilotState, ABitTogglesItsModeAndZeroTurnsEveryModeOff)
{
    write(2);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_EQ(read(), 2);
    write(2);
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_EQ(read(), 0);
    write(1 | 2 | 16);
    EXPECT_EQ(read(), 1 | 2 | 16);
    nav.loc_is_back = 1;
    write(0);
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(nav.mode_thro, 9);
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_EQ(nav.mode_alt_, 9);
    EXPECT_EQ(nav.loc_is_back, 0);
}

}  // namespace
