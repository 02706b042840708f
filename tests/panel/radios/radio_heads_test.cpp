// The radio heads through the panel pass: knobs tune in their steps, flip-flop heads
// swap, the shared mode switch blanks every head, the combined head keeps its own radio
// and ADF cursor, the DME heads follow their selectors and show their readouts, and
// readings of 0 or of floats just under a channel still letter right.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/HL_TYPES.h"
#include "tests/panel/radios/radio_panel.h"

namespace {

// Frequencies are whole numbers in hundredths of a megahertz for NAV and COM, so 11170 letters as
// 111.70. Every entry starts alike, so a test only has to set the radios whose values it tells
// apart.
class Heads : public RadioPanel {
protected:
    void SetUp() override
    {
        RadioPanel::SetUp();
        for (int r = 0; r < 6; r++) {
            nav.Nfreq[r] = nav.NfreqSTDBY[r] = 11170;
            nav.Cfreq[r] = nav.CfreqSTDBY[r] = 12100;
            nav.has_dme[r] = 0;
        }
        // Entries 2 and 3 belong to the ADF heads and hold a plain three-digit number. This has to
        // follow the loop, which has just filled them with 11170.
        nav.Nfreq[2] = nav.NfreqSTDBY[2] = nav.Nfreq[3] = nav.NfreqSTDBY[3] = 210;
    }
};

// the frame drawn from the layer at (x, y), -1 when none
int frame_at(const std::vector<overlay_rec>& v, int layer, float x, float y)
{
    // The first match in drawing order wins. The 1.5 pixel tolerance absorbs rounding of the quad
    // centres but still separates parts that stand 2 pixels apart.
    for (const overlay_rec& o : v)
        if (o.layer == layer && std::fabs(o.x - x) < 1.5f && std::fabs(o.y - y) < 1.5f) return o.frame;
    // Frame 0 is a real frame, so a missing one must be negative. Tests that only ask whether
    // something was drawn compare with >= 0.
    return -1;
}

}  // namespace

TEST_F(Heads, KnobsStepWholeMegahertzOnTheRingAndChannelsInside)
{
    // Each row puts one head in slot 0 and clicks it once. An offset of 10 lands on the outer ring
    // and 3 on the inner knob, and the sign gives the direction. Neither knob carries: the ring
    // takes 13697 to 11897 and keeps the .97, the inner knob takes 12197 to 12100 within the same
    // megahertz. Channels are 25 kHz apart with the last digit cut, hence 11750, 11752, 11755.
    const struct {
        int type;
        float kx, ky, dx, dy;   // knob centre and the click's offset from it
        // Points into the global nav, so a row names the exact radio, active or standby, that the
        // head has to tune.
        int* freq;
        int from, want;
    } cases[] = {
        {215, 9, -14, 10, 10, &nav.Nfreq[0], 11750, 10850},    // large knob up wraps 117 to 108
        {215, 9, -14, 3, 3, &nav.Nfreq[0], 11750, 11752},      // small knob: next channel
        {215, 9, -14, -10, -10, &nav.Nfreq[0], 10850, 11750},
        {215, 9, -14, -3, -3, &nav.Nfreq[0], 11750, 11747},
        {219, 9, -14, 10, 10, &nav.Cfreq[0], 13697, 11897},
        {216, 15, -22, 10, 10, &nav.NfreqSTDBY[0], 11030, 11130},   // a flip-flop head tunes its standby
        {223, 49, -14, 3, 3, &nav.Nfreq[0], 11030, 11032},          // NAV/COM: NAV on the right
        {223, -30, -14, -10, -10, &nav.Cfreq[0], 11800, 13600},     // and COM on the left
        {226, -24, -22, 3, 3, &nav.CfreqSTDBY[1], 12197, 12100},
        {236, 15, -22, 10, 10, &nav.Nfreq[5], 11170, 11270},        // the DME's own receiver
        {235, 64, -7, 3, 3, &nav.Nfreq[5], 11170, 11172},
        {228, 15, -22, 3, 3, &nav.NfreqSTDBY[2], 210, 310},         // the ADF's hundreds
        {227, 18, -10, -3, -3, &nav.Nfreq[2], 210, 219},            // the units box, lower half
        {223, 49, -14, 3, 3, &nav.Nfreq[0], 11033, 11035},          // off the grid: onto it
    };
    for (const auto& c : cases) {
        panel({c.type});
        *c.freq = c.from;
        click(0, c.kx + c.dx, c.ky + c.dy);
        EXPECT_EQ(*c.freq, c.want) << c.type << " clicked at " << c.dx << ", " << c.dy;
        draw();
        EXPECT_EQ(*c.freq, c.want) << c.type << ": a drawing pass steps nothing";
    }
}

TEST_F(Heads, ReadoutsShowActiveAndStandbyWhereTheHeadPutsThem)
{
    nav.Nfreq[0] = 11030;
    // Lettering that cut the float instead of rounding it to a channel would show 111.31 here.
    nav.NfreqSTDBY[0] = 11132;   // 111.32 is 111.3199 as a float
    nav.Cfreq[0] = 12197;
    nav.Nfreq[2] = 7;
    // Slots are filled in list order, so 224 is slot 0, 228 slot 1 and 215 slot 2. Slots 0 and 2
    // both read Nfreq[0] and must agree.
    panel({224, 228, 215});
    const auto calls = draw();
    EXPECT_EQ(text_at(calls, 0, 17, 26), "110.30");
    EXPECT_EQ(text_at(calls, 0, 17, 16), "111.32");
    EXPECT_EQ(text_at(calls, 0, -62, 26), "121.97");
    EXPECT_EQ(text_at(calls, 0, -62, 16), "121.00");
    EXPECT_EQ(text_at(calls, 1, -10, 25), "  7");
    EXPECT_EQ(text_at(calls, 1, -10, 15), "210");
    // The cursor sits 2 pixels below the standby digits, just outside the match tolerance of
    // text_at, so the two look-ups at the same x cannot find each other.
    EXPECT_EQ(text_at(calls, 1, -10, 13), "_") << "the cursor under the hundreds";
    EXPECT_EQ(text_at(calls, 2, -13, 14), "110.30");
}

TEST_F(Heads, FlipFlopTransfersSwapWithoutPowerToo)
{
    panel({216, 222, 230});
    nav.Nfreq[0] = 11030, nav.NfreqSTDBY[0] = 10935;
    nav.Cfreq[1] = 12100, nav.CfreqSTDBY[1] = 11970;
    nav.Nfreq[3] = 210, nav.NfreqSTDBY[3] = 397;
    // Power goes off before the clicks, so the swaps below prove that the transfer key does not
    // depend on it. Only the lettering does.
    set.avionics = 0;
    for (int s = 0; s < 3; s++) click(s, 26, 19);
    EXPECT_EQ(nav.Nfreq[0], 10935);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11030);
    EXPECT_EQ(nav.Cfreq[1], 11970);
    EXPECT_EQ(nav.Nfreq[3], 397);
    EXPECT_TRUE(readouts(draw()).empty()) << "no digits without power";
}

TEST_F(Heads, ModeSwitchAtZeroBlanksEveryHeadWhileKnobsTune)
{
    panel({216, 215, 235, 454});
    // This picks what the DME heads show and is separate from the mode switch clicked below, which
    // stands at 1 after SetUp. The test leaves DME_mode alone from here on.
    nav.DME_mode = 1;
    nav.has_dme[5] = 1;
    nav.dme_dist_nm[5] = 12.3f;
    // One click down takes the switch from 1 to 0. It is clicked on slot 0 only, yet the other
    // three heads must go blank as well.
    click(0, -20 - 4, -22 - 4);   // the mode switch's lower half
    auto calls = draw();
    for (int s = 0; s < 4; s++) EXPECT_TRUE(readouts(calls, s).empty()) << "slot " << s;
    EXPECT_EQ(frame_at(overlays(calls), 1, -20, -22), 0);
    click(1, 9 + 10, -14 + 10);
    EXPECT_EQ(nav.Nfreq[0], 11270) << "knobs still tune";
    // Back up to 1, and the digits return with the frequency tuned while blank: 11170 plus one
    // ring step gives 112.70.
    click(0, -20 + 4, -22 + 4);
    calls = draw();
    EXPECT_EQ(text_at(calls, 1, -13, 14), "112.70");
    EXPECT_EQ(text_at(calls, 2, -22, 4), "  12.3");
    // The first click goes from 1 to 2. The second has nowhere to go on a NAV head and must
    // neither wrap nor reach 3.
    click(0, -20 + 4, -22 + 4);
    click(0, -20 + 4, -22 + 4);   // held at 2 on a NAV head
    EXPECT_EQ(frame_at(overlays(draw()), 1, -20, -22), 2);
}

TEST_F(Heads, AnUpClickOnANavHeadTakesTheSwitchFromTheAdfsThreeToTwo)
{
    panel({216, 228});
    // From 1 the clicks give 2, then 3, and the last one is held at 3, a position that only the
    // ADF head of this pair offers.
    for (int k = 0; k < 3; k++) click(1, -20 + 4, -22 + 4);
    EXPECT_EQ(frame_at(overlays(draw(), 1), 1, -20, -22), 3) << "the ADF head's top";
    // An up click on a head whose top is 2 limits the shared value to that top, so here it moves
    // the switch down from 3.
    click(0, -20 + 4, -22 + 4);
    auto calls = draw();
    EXPECT_EQ(frame_at(overlays(calls), 1, -20, -22), 2);
    EXPECT_EQ(frame_at(overlays(calls, 1), 1, -20, -22), 2) << "one switch for both heads";
    click(0, -20 - 4, -22 - 4);
    EXPECT_EQ(frame_at(overlays(draw(), 1), 1, -20, -22), 1);
}

TEST_F(Heads, TheCombinedHeadKeepsItsOwnRadioAndAdfCursor)
{
    panel({231, 228});
    nav.Nfreq[0] = 11030;
    // The ring of the combined head's knob acts on the standby of the selected radio: 11170
    // becomes 11270 while the active 11030 stays.
    click(0, 54 + 10, -18 + 10);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11270) << "at start it tunes NAV 1's standby";
    auto calls = draw();
    EXPECT_EQ(text_at(calls, 0, -54, 19), "110.30");
    EXPECT_EQ(text_at(calls, 0, 24, 19), "112.70");
    auto ov = overlays(calls);
    EXPECT_EQ(frame_at(ov, 1, -45, -6), 1) << "NAV 1 selected";
    EXPECT_EQ(frame_at(ov, 1, -18, -26), 6);
    EXPECT_GE(frame_at(ov, 2, -45, -6), 0) << "its lamp";

    click(0, 9, -6);   // ADF 1
    // With an ADF selected the ring no longer changes the number but moves the cursor one digit
    // right. The inner knob then steps that digit, 210 to 220.
    click(0, 54 + 10, -18 + 10);   // the ring: the cursor to the tens
    click(0, 54 + 3, -18 + 3);
    EXPECT_EQ(nav.NfreqSTDBY[2], 220);
    // Both heads tune the same standby, but each with its own cursor: this click steps the
    // hundreds, 220 to 320. A shared cursor would have given 230.
    click(1, 15 + 3, -22 + 3);   // the flip-flop ADF head's own cursor is still on the hundreds
    EXPECT_EQ(nav.NfreqSTDBY[2], 320);
    calls = draw();
    // The standby starts at x 24 and its cells are 6 pixels wide, so a cursor at 30 is under the
    // second digit. The other head's cursor is still under its first.
    EXPECT_EQ(text_at(calls, 0, 30, 17), "_");
    EXPECT_EQ(text_at(calls, 1, -10, 13), "_");
    EXPECT_EQ(frame_at(overlays(calls), 1, 9, -6), 9);

    click(0, -18, -26);   // COM 2, then its transfer
    // Active and standby need different values for the transfer to show. Afterwards the active is
    // 11800 and the standby holds the old 12100.
    nav.CfreqSTDBY[1] = 11800;
    click(0, 0, 18);
    EXPECT_EQ(nav.Cfreq[1], 11800);
    set.avionics = 0;
    // With power this would have made the standby 12200. The plain heads tune unpowered, the
    // combined head does not.
    click(0, 54 + 10, -18 + 10);
    EXPECT_EQ(nav.CfreqSTDBY[1], 12100) << "unpowered it ignores its knob";
    click(0, -45, -26);
    set.avionics = 1;
    calls = draw();
    // 111.70 is NAV 2's untouched active frequency. NAV 1 would read 110.30 and COM 2 118.00, so
    // the text shows which radio is selected.
    EXPECT_EQ(text_at(calls, 0, -54, 19), "111.70") << "the selection acted without power: NAV 2";
}

TEST_F(Heads, DmeHeadsFollowTheirReceiverAndSelectors)
{
    nav.DME_01 = 1;
    panel({238});
    click(0, 15 + 10, -22 + 10);
    EXPECT_EQ(nav.Nfreq[1], 11270) << "238 tunes the NAV receiver DME_01 names";
    EXPECT_EQ(nav.Nfreq[5], 11170);
    // On a 238 this key switches the followed receiver between 0 and 1 instead of swapping two
    // frequencies.
    click(0, 26, 19);
    EXPECT_EQ(nav.DME_01, 0);

    panel({454});
    // The 454 reads the DME's own receiver, entry 5, in mode 1 and the NAV receiver named by
    // DME_01 in mode 2, so both need a DME for the two halves below.
    for (int r : {0, 5}) nav.has_dme[r] = 1;
    nav.Nfreq[5] = 10935;
    nav.dme_dist_nm[0] = 7.25f, nav.dme_sped[0] = 123.0f, nav.dme_time[0] = 4.0f;
    click(0, 30, 4);   // DME_mode 1
    EXPECT_EQ(nav.DME_mode, 1);
    auto calls = draw();
    EXPECT_EQ(text_at(calls, 0, -76, 10), "109.35") << "the DME's own frequency";
    EXPECT_GE(frame_at(overlays(calls), 2, -34, 9), 0);
    click(0, 42, 4);   // DME_mode 2
    calls = draw();
    // The distance is cut to tenths and padded to six cells, so 7.25 gives 7.2 after three blanks.
    EXPECT_EQ(text_at(calls, 0, -76, -4), "   7.2");
    EXPECT_EQ(text_at(calls, 0, -76, 10), "123");
    EXPECT_EQ(text_at(calls, 0, -22, 10), "  4");
    EXPECT_EQ(frame_at(overlays(calls), 1, 30, 8), 2);
    click(0, 36, -6);   // DME_01 1
    EXPECT_EQ(nav.DME_01, 1);
    EXPECT_EQ(frame_at(overlays(draw()), 1, 30, -3), 4);
}

TEST_F(Heads, DmeReadoutsByTypeAndMode)
{
    for (int r : {0, 5}) {
        nav.has_dme[r] = 1;
        // Zero readings must still letter as digits. A blank readout would fail the position
        // checks below, because text_at returns an empty string for it.
        nav.dme_dist_nm[r] = 0.0f, nav.dme_sped[r] = 0.0f, nav.dme_time[r] = 999.0f;
    }
    const struct {
        int type, mode, has_dme;
        // Positions expected to carry digits and layer 2 legends. The counts are compared as well,
        // so a stray readout or legend fails the row too. Mode 9 shows nothing on a 236, while a
        // 454 falls back to its mode 2 layout.
        std::vector<std::pair<float, float>> digits, legends;
    } cases[] = {
        {235, 1, 1, {{-76, 4}, {-22, 4}}, {{-34, 3}, {18, 3}}},
        {235, 2, 1, {{-76, 4}, {-22, 4}}, {{-54, 3}, {2, 3}}},
        {235, 0, 1, {}, {}},   // set from a 454 head: nothing
        {236, 0, 1, {}, {}},
        {236, 9, 1, {}, {}},
        {235, -1, 1, {}, {}},
        {236, 2, 1, {{-32, 24}, {-32, 12}}, {{-10, 23}, {-8, 11}}},
        {237, 0, 1, {{-76, 4}, {-28, 4}, {2, 4}}, {{-36, 3}, {-6, 3}, {26, 3}}},
        {237, 0, 0, {}, {{-36, 3}, {-6, 3}, {26, 3}}},   // no DME: legends only
        {238, 2, 1, {{-32, 24}, {-32, 12}}, {{8, 23}, {-8, 11}}},
        {454, 9, 1, {{-76, -4}, {-76, 10}, {-22, 10}}, {{-36, -5}, {-54, 9}, {2, 9}}},
    };
    for (const auto& c : cases) {
        panel({c.type});
        nav.DME_mode = c.mode;
        // Both receivers are set alike, so a row holds whichever one its head follows.
        nav.has_dme[0] = nav.has_dme[5] = c.has_dme;
        const auto calls = draw();
        const auto rs = readouts(calls);
        EXPECT_EQ(rs.size(), c.digits.size()) << c.type << " mode " << c.mode;
        for (auto [x, y] : c.digits) EXPECT_NE(text_at(calls, 0, x, y), "") << c.type << " at " << x << ", " << y;
        int legends = 0;
        for (const overlay_rec& o : overlays(calls)) legends += o.layer == 2;
        EXPECT_EQ(legends, (int)c.legends.size()) << c.type << " mode " << c.mode;
        for (auto [x, y] : c.legends) EXPECT_GE(frame_at(overlays(calls), 2, x, y), 0) << c.type << " legend at " << x << ", " << y;
    }
}

TEST_F(Heads, ADmeFollowerOffItsRangeReadsNavOne)
{
    panel({238});
    // 5 is a valid index of the receiver arrays, so using it unchecked would quietly read and tune
    // the DME's own radio. Only entry 0 has a DME here, which makes that mistake visible as a
    // missing readout.
    nav.DME_01 = 5;   // from a console
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 3.5f;
    EXPECT_EQ(text_at(draw(), 0, -32, 24), "   3.5");
    click(0, 15 + 10, -22 + 10);
    EXPECT_EQ(nav.Nfreq[0], 11270);
    click(0, 26, 19);
    EXPECT_EQ(nav.DME_01, 0) << "the transfer brings it back to 0 or 1";
}

TEST_F(Heads, DmeReadingsOfZeroNanAndHugeStayReadable)
{
    panel({237});
    nav.has_dme[0] = 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Readings are cut, not rounded: 0.05 gives 0.0 and 998.9 gives 998. NaN counts as zero, and
    // huge values stop at the largest number that fits the cells, 9999.9 or 999.
    const struct {
        float dist, sped, time;
        const char *d, *s, *t;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, "   0.0", "  0", "  0"},   // over the station: not blank
        {0.05f, 5.0f, 12.0f, "   0.0", "  5", " 12"},
        {nan, nan, nan, "   0.0", "  0", "  0"},
        {1e6f, 1e6f, 1e6f, "9999.9", "999", "999"},
        {123.45f, 999.4f, 998.9f, " 123.4", "999", "998"},
    };
    for (const auto& c : cases) {
        nav.dme_dist_nm[0] = c.dist, nav.dme_sped[0] = c.sped, nav.dme_time[0] = c.time;
        const auto calls = draw();
        EXPECT_EQ(text_at(calls, 0, -76, 4), c.d) << c.dist;
        EXPECT_EQ(text_at(calls, 0, -28, 4), c.s) << c.sped;
        EXPECT_EQ(text_at(calls, 0, 2, 4), c.t) << c.time;
    }
}

TEST_F(Heads, FlipFlopControlsStandWhereTheirKnobIs)
{
    panel({224, 228});
    // hold() only places the mouse. The drawing pass must run before release() to catch the button
    // pressed.
    hold(0, 39, -13);   // the NAV section's store button held
    auto calls = draw();
    release();
    auto ov = overlays(calls);
    // A single head has its knob at x 15, so the NAV section's is at 55 and the COM section's at
    // -24. The other controls keep their distance from it: 15 - 35 = -20 for the mode switch and
    // 15 + 11 = 26 for the transfer key.
    for (float kx : {55.0f, -24.0f}) {   // NAV right by 40, COM left by 39
        EXPECT_GE(frame_at(ov, 1, kx - 35, -22), 0) << kx;
        EXPECT_EQ(frame_at(ov, 1, kx - 35, -22), 1) << "the mode switch at 1";
        EXPECT_GE(frame_at(ov, 1, kx - 16, -13), 0) << kx;
        EXPECT_GE(frame_at(ov, 1, kx - 16, -29), 0) << kx;
        EXPECT_GE(frame_at(ov, 1, kx + 11, 19), 0) << kx;
    }
    EXPECT_EQ(frame_at(ov, 1, 39, -13), 6) << "held";
    // The COM section's store button, 16 left of its knob at -24, must stay up while its NAV twin
    // is held.
    EXPECT_EQ(frame_at(ov, 1, -40, -13), 5);
    EXPECT_EQ(frame_at(ov, 1, 66, 19), 4);
    const auto adf = overlays(calls, 1);
    EXPECT_EQ(frame_at(adf, 1, -20, -22), 1);
    EXPECT_EQ(frame_at(adf, 1, 26, 19), 5) << "an ADF head's transfer of 8 cells";
    EXPECT_EQ(frame_at(adf, 1, -1, -29), 6);
}
