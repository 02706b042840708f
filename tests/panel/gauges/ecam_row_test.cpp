// The ECAM row's label and number: places, points, column and the held inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "panel/gauges/ecam_row.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/gauges/readout_calls.h"

namespace {

class Ecam : public Panel {
protected:
    void TearDown() override
    {
        readouts_on = false;
        Panel::TearDown();
    }
    // the two strings of one row: label and number, with the number's x
    static readout_rec row(const char* label, float val, int dig, int dec, float x = -70, float y = 40)
    {
        ins_type = 195;
        PAN_drawing_mode();
        readouts.clear();
        readouts_on = true;
        plot_CC_ecam(x, y, label, val, dig, dec);
        readouts_on = false;
        pan_acting = 1;
        pan_mouse = 0;
        const std::vector<readout_rec> t = RD_of("TEXT_plot_string");
        EXPECT_EQ(t.size(), 2u);
        if (t.size() != 2) return {};
        EXPECT_EQ(t[0].text, label);
        EXPECT_EQ(t[0].arg[0], x);
        EXPECT_EQ(t[0].arg[1], y);
        EXPECT_EQ(t[1].arg[1], y);
        EXPECT_EQ(t[0].arg[2], 0) << "font row 0";
        EXPECT_EQ(t[1].arg[2], 0);
        return t[1];
    }
};

constexpr const char* LABEL = "Engine RPM        ";   // 18 characters, as the pages pad them

TEST_F(Ecam, NumbersByPlacesAndPoints)
{
    const struct {
        float val;
        int dig, dec;
        const char* shown;
    } cases[] = {
        {1.25f, 4, 3, "1.250"},
        {1.25f, 4, 1, "001.2"},
        {0.999f, 3, 2, "0.99"},          // truncated, not rounded
        {0.012f, 2, 3, ".12"},            // the point comes first
        {2650, 4, 0, "2650"},
        {2650, 3, 0, "650"},             // only the lowest places
        {-12.5f, 4, 1, "000.0"},         // no sign
        {123456, 6, 0, "123456"},
        {7, 0, 1, "."},                  // no digits, the point alone
        {0.5f, 4, 5, "0000"},            // scaled by 10^5, no point
        {NAN, 4, 1, "000.0"},
        {1e12f, 9, 5, "999999"},         // held, six places at most
        {-1e12f, 9, 5, "000000"},
        {1e12f, -3, 0, ""},
    };
    for (const auto& c : cases) {
        const readout_rec n = row(LABEL, c.val, c.dig, c.dec);
        EXPECT_EQ(n.text, c.shown) << c.val << " dig " << c.dig << " dec " << c.dec;
    }
}

TEST_F(Ecam, NumberColumnFromTheLabelLength)
{
    EXPECT_EQ(row(LABEL, 2650, 4, 0).arg[0], 44) << "-70 + 18 x 6 + 6";
    EXPECT_EQ(row(LABEL, 265, 3, 0).arg[0], 50) << "three digits end in the same column";
    EXPECT_EQ(row("Rotor", 1, 4, 1, 10, 20).arg[0], 10 + 30 + 6);
    EXPECT_EQ(row(LABEL, 1, 9, 0).arg[0], 44 - 12) << "dig held to 6";
}

}  // namespace
