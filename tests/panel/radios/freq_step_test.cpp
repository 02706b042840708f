// Radio tuning steps and Morse elements.
#include <gtest/gtest.h>

#include "panel/radios/freq_step.h"

TEST(FreqStep, NavComAdfAndTransponderSteps)
{
    // Each row is one call of a step function through its pointer. Part 1 of NAV and COM moves
    // whole megahertz by the size of the step, so COM 11800 by -3 wraps through 136 to 13400. Part
    // 2 moves one channel whatever the size, and a zero step goes up. A value between channels
    // counts as the one below: 11033 is taken as 11032, giving 11035 upward and 11030 downward.
    // Transponder digits wrap at 7.
    struct { void (*fn)(int*, int, int); const char* what; int in, inc, part, out; } cases[] = {
        {NAVinc, "NAV", 11750, 1, 1, 10850},   {NAVinc, "NAV", 10850, -1, 1, 11750},
        {COMinc, "COM", 13697, 1, 1, 11897},   {COMinc, "COM", 11800, -3, 1, 13400},
        {COMinc, "COM", 12100, -1, 2, 12197},  {COMinc, "COM", 12197, 5, 2, 12100},
        {NAVinc, "NAV", 11030, 0, 2, 11032},   {NAVinc, "NAV", 11033, 1, 2, 11035},
        {NAVinc, "NAV", 11033, -1, 2, 11030},  {NAVinc, "NAV", 11002, 1, 2, 11005},
        {NAVinc, "NAV", 11005, 1, 2, 11007},   {NAVinc, "NAV", 11007, 1, 2, 11010},
        {NAVinc, "NAV", 11030, 1, 3, 11030},   // no such part
        {ADFinc, "ADF", 389, 1, 3, 380},       {ADFinc, "ADF", 389, -4, 1, 989},
        {ADFinc, "ADF", 1234, 1, 2, 244},      {ADFinc, "ADF", 389, 1, 4, 389},
        {XPNinc, "XPN", 7777, 1, 4, 7770},     {XPNinc, "XPN", 1200, -2, 1, 7200},
        {XPNinc, "XPN", 1200, 1, 3, 1210},     {XPNinc, "XPN", 1200, 1, 0, 1200},
    };
    for (auto& c : cases) {
        int v = c.in;
        c.fn(&v, c.inc, c.part);
        EXPECT_EQ(v, c.out) << c.what << " " << c.in << " inc " << c.inc << " part " << c.part;
    }
}

TEST(FreqStep, ChannelsRunRoundTheMegahertzBothWays)
{
    int up = 12100, down = 12100, n = 0;
    do {
        COMinc(&up, 1, 2);
        n++;
        EXPECT_EQ(up / 100, 121);
        const int last = up % 10;
        // The count limit ends the loop if the steps never come back to 12100.
        EXPECT_TRUE(last == 0 || last == 2 || last == 5 || last == 7) << up;
    } while (up != 12100 && n < 100);
    EXPECT_EQ(n, 40);   // four channels in each tenth
    for (int i = 0; i < 40; i++) COMinc(&down, -1, 2);
    EXPECT_EQ(down, 12100);
}

TEST(Morse, ElementsChainTheirStartTimes)
{
    // "IA" and the end: dot dot gap, dot dash gap.
    int type[24] = {};
    // Only the first start time is given; each call writes its element's type and the start of the
    // next one. A dot adds 0.2, a dash or a gap 0.35, so six elements yield seven times and end at
    // 11.65.
    float time[24] = {10.0f};
    int n = 0;
    add_dot(type, time, n++);
    add_dot(type, time, n++);
    add_qui(type, time, n++);
    add_dot(type, time, n++);
    add_das(type, time, n++);
    add_qui(type, time, n++);
    const int want_type[6] = {1, 1, 0, 1, 2, 0};
    const float want_time[7] = {10.0f, 10.2f, 10.4f, 10.75f, 10.95f, 11.3f, 11.65f};
    for (int i = 0; i < 6; i++) EXPECT_EQ(type[i], want_type[i]) << i;
    for (int i = 0; i < 7; i++) EXPECT_NEAR(time[i], want_time[i], 1e-5f) << i;
}
