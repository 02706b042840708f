// Radio instrument tests: a panel of given types run through the panel pass, clicks at
// slot offsets in the acting pass, and what a drawing pass lettered and drew read back.
#pragma once
#include <string>
#include <vector>

#include "tests/panel/gauges/instrument_draws.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/radios/digit_cells.h"

class RadioPanel : public Panel {
protected:
    void SetUp() override;   // powered avionics, slots at (200 + 300 k, 300), no heads' memories
    static void panel(std::initializer_list<int> types);   // slot 0 up
    static void click(int slot, float x, float y);          // one acting pass clicked there
    static void hold(int slot, float x, float y);           // the button held there, no click
    static void release();
    static void act();                                      // an acting pass, no click
    static std::vector<std::string> draw();                 // one drawing pass, recorded
    static std::vector<readout_rec> readouts(const std::vector<std::string>& calls, int slot = 0);
    // the digit-cell lettering of a slot, cells drawn over a lead-zero cell merged in
    static std::string text_at(const std::vector<std::string>& calls, int slot, float x, float y);
    // the readout at (x, y) of the slot, "" when none
    static std::vector<overlay_rec> overlays(const std::vector<std::string>& calls, int slot = 0);
    // the slot's layer frames, centres from the slot origin
};
