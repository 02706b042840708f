// Buttons that stand for key commands through the simulator's own key handler: refused
// while a screen is open, except pause, which also works on screen 19.
#include <gtest/gtest.h>

#include <cstring>

#include "io/joy_commands.h"
#include "shell/HL_TYPES.h"

TEST(JoyKeys, KeyCommandButtonsAreRefusedWhileAScreenIsOpen)
{
    memset(&mnw, 0, sizeof mnw);
    memset(&flt[0], 0, sizeof flt[0]);
    for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)(33 + k);
    struct { int screen; int brake_toggles; int pause_toggles; } cases[] = {{0, 1, 1}, {14, 0, 0}, {19, 0, 1}};
    for (auto& c : cases) {
        mnw.top_win = c.screen;
        flt[0].parkbrake = 0.0f;
        mnw.paused = 0;
        JOY_press_one(71);           // key command 4: parking brake
        JOY_press_one(115);          // key command 0: pause
        EXPECT_EQ(flt[0].parkbrake, c.brake_toggles ? 1.0f : 0.0f) << "screen " << c.screen;
        EXPECT_EQ(mnw.paused, c.pause_toggles) << "screen " << c.screen;
    }
}
