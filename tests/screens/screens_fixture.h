// The simulator started in a fresh application folder over the shipped scenery, with
// helpers that open a screen, run its frames and read back what one of them drew.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "tests/sim/sim_fixture.h"

class ScreenSteps : public ::testing::Test {
protected:
    void TearDown() override;
    static void open(int screen);           // MACIBM_startwind and one frame
    static void frames(int n);              // whole frames of the main loop
    static void click(float x, float y);    // window units of the open screen: press, frame, release, frame
    static int apt_index(const char* id);   // vec_apt index of the identifier, -1 when missing
    static double to_runway_end(int apt);
    // metres from the user's aircraft to the nearest end of one of the airport's runways
};

class Screens : public ScreenSteps {
protected:
    SimFolder folder;
    void SetUp() override;        // init_sim, a few flying frames, the widget record on
};

// For cases that need no start of their own: run whole, they share one
// (tests/sim/shared_start.h).
class SharedScreens : public ScreenSteps {
protected:
    void SetUp() override;
};

struct screen_pixels_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;           // RGB, bottom row first
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
};

screen_pixels_struct SCR_draw(void (*manage)());
// the open screen's background and manager drawn once, read back before the swap
