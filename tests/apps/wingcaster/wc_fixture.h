// The airfoil editor started in a fresh application folder with the shipped airfoils,
// its screen's module state as at program load, and clicks on its fields by label.
#pragma once
#include <string>

#include "tests/graphics2d/g2d_fixture.h"

class WcDrawn : public Drawn {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string afl(const std::string& name) const;   // the full path of a file of "Airfoils:"
};

void WC_click_field(int field, int cell, bool upper);
// one frame of the screen with a press on digit cell `cell` (from 0, left) of field
// `field` (labelled UI text field), in its upper half (step up) or lower half (down)

void WC_frames(int n);
// n frames of the screen without a click
