// The audio panels and marker lamps through the panel pass: one radio heard at a time,
// both panel types on one selection, the marker-tone button, power, and the lamps as the
// cues light them.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/HL_TYPES.h"
#include "tests/panel/radios/radio_panel.h"

namespace {

class Audio : public RadioPanel {
protected:
    void SetUp() override
    {
        RadioPanel::SetUp();
        nav.audio_sel = 10;
        nav.marker_vol = 1;
        nav.OM_lit = nav.MM_lit = nav.IM_lit = 0;
    }
};

int frame_at(const std::vector<overlay_rec>& v, int layer, float x, float y)
{
    for (const overlay_rec& o : v)
        if (o.layer == layer && std::fabs(o.x - x) < 1.5f && std::fabs(o.y - y) < 1.5f) return o.frame;
    return -1;
}

}  // namespace

TEST_F(Audio, UnpoweredTheComTwoButtonDoesNothing)
{
    panel({212, 211});
    set.avionics = 0;
    click(0, -56, 2);
    click(1, -17, 6);
    EXPECT_EQ(nav.audio_sel, 10);
    EXPECT_TRUE(overlays(draw()).empty()) << "dark";
    set.avionics = 1;
    click(0, -56, 2);
    EXPECT_EQ(nav.audio_sel, 11);
}

TEST_F(Audio, EachButtonSelectsItsRadioAndShowsItLit)
{
    const struct {
        int type;
        float x, y;
        int sel, cell;
    } cases[] = {
        {212, -78, 2, 10, 1}, {212, -56, 2, 11, 3}, {212, -34, 2, 0, 5}, {212, -12, 2, 1, 7},
        {212, 10, 2, 2, 9},   {212, 32, 2, 3, 11},  {212, 54, 2, 5, 13},
        {211, -17, -6, 10, 1}, {211, -17, 6, 11, 3}, {211, 10, 6, 0, 5}, {211, 10, -6, 1, 7},
        {211, 37, 6, 2, 9},    {211, 37, -6, 3, 11}, {211, 64, 6, 5, 13},
    };
    for (const auto& c : cases) {
        panel({c.type});
        nav.audio_sel = c.sel == 10 ? 11 : 10;
        click(0, c.x + 7, c.y + (c.y > 0 ? 7.0f : -7.0f));   // the box's outer corner
        EXPECT_EQ(nav.audio_sel, c.sel) << c.type << " at " << c.x << ", " << c.y;
        click(0, c.x, c.y);
        EXPECT_EQ(nav.audio_sel, c.sel) << "a click on the one heard keeps it";
        const auto ov = overlays(draw());
        EXPECT_EQ(frame_at(ov, 1, c.x, c.y), c.cell) << c.type;
        int selected = 0;
        for (const overlay_rec& o : ov) selected += o.layer == 1 && o.frame < 14 && o.frame % 2 == 1;
        EXPECT_EQ(selected, 1) << "one radio heard at a time";
    }
}

TEST_F(Audio, BothPanelTypesShareTheSelectionAndTheMarkerTones)
{
    panel({211, 212});
    click(0, 10, 6);   // NAV 1 on the large panel
    auto calls = draw();
    EXPECT_EQ(frame_at(overlays(calls, 0), 1, 10, 6), 5);
    EXPECT_EQ(frame_at(overlays(calls, 1), 1, -34, 2), 5);
    click(1, 76, 2);   // marker tones off on the strip
    EXPECT_EQ(nav.marker_vol, 0);
    calls = draw();
    EXPECT_EQ(frame_at(overlays(calls, 0), 1, 64, -6), 14);
    EXPECT_EQ(frame_at(overlays(calls, 1), 1, 76, 2), 14);
    click(0, 64, -6);
    EXPECT_EQ(nav.marker_vol, 1);
    EXPECT_EQ(frame_at(overlays(draw(), 1), 1, 76, 2), 15);
}

TEST_F(Audio, ASelectionOfNoButtonLightsNoneUntilOneIsClicked)
{
    panel({212});
    for (int bad : {4, 99, -1}) {
        nav.audio_sel = bad;   // from a console
        int selected = 0;
        for (const overlay_rec& o : overlays(draw())) selected += o.layer == 1 && o.frame < 14 && o.frame % 2 == 1;
        EXPECT_EQ(selected, 0) << bad;
        click(0, -34, 2);
        EXPECT_EQ(nav.audio_sel, 0) << bad;
    }
}

TEST_F(Audio, TheLargePanelsSwitchesChangeOnlyTheirPictures)
{
    panel({211});
    nav.audio_sel = 2;
    auto ov = overlays(draw());
    EXPECT_EQ(frame_at(ov, 1, -51, -6), 19);
    EXPECT_EQ(frame_at(ov, 1, -73, 7), 16);
    EXPECT_EQ(frame_at(ov, 1, -37, 0), 20);
    click(0, -73, 7);
    click(0, -37, 0);
    ov = overlays(draw());
    EXPECT_EQ(frame_at(ov, 1, -73, 7), 17);
    EXPECT_EQ(frame_at(ov, 1, -37, 0), 21);
    EXPECT_EQ(nav.audio_sel, 2);
    EXPECT_EQ(nav.marker_vol, 1);
}

TEST_F(Audio, MarkerLampsShowTheLitFlagsWithoutAPowerTest)
{
    panel({213, 214});
    set.avionics = 0;
    nav.MM_lit = nav.IM_lit = 1;
    const auto calls = draw();
    for (int s = 0; s < 2; s++) {
        const auto ov = overlays(calls, s);
        ASSERT_EQ(ov.size(), 2u) << "middle and inner together, outer dark";
        EXPECT_EQ(frame_at(ov, 2, 0, 0), 1);
        EXPECT_EQ(frame_at(ov, 2, 11, 0), 2);
    }
    nav.MM_lit = nav.IM_lit = 0;
    nav.OM_lit = 1;
    const auto ov = overlays(draw());
    ASSERT_EQ(ov.size(), 1u);
    EXPECT_EQ(frame_at(ov, 2, -11, 0), 0);
}
