// What the widgets put on the screen: frames drawn from the interface atlas, read
// back from the frame buffer. The checks compare renders of one widget in two states,
// so they hold for any art the atlas carries at the toolkit's coordinates.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/render/unseen_world.h"
#include "tests/shell/app_fixture.h"

struct Image {
    std::vector<unsigned char> px;   // RGB, bottom row first, 1024 x 768
    const unsigned char* at(int x, int y) const { return &px[3 * (y * 1024 + x)]; }
};

// One render into the back buffer of a black screen, read back before any swap.
static Image render(const std::function<void()>& draw)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glFinish();
    Image im;
    im.px.resize(1024 * 768 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, im.px.data());
    return im;
}

// Pixels that differ between two renders, and how many of them lie outside a box.
struct Diff { int inside = 0, outside = 0; };
static Diff diff(const Image& a, const Image& b, int x1, int y1, int x2, int y2)
{
    Diff d;
    for (int y = 0; y < 768; y++)
        for (int x = 0; x < 1024; x++) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
            (x >= x1 && x <= x2 && y >= y1 && y <= y2 ? d.inside : d.outside)++;
        }
    return d;
}

static int lit(const Image& a, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += a.at(x, y)[0] + a.at(x, y)[1] + a.at(x, y)[2] > 0;
    return n;
}

class Pixels : public ::testing::Test {
protected:
    AppFolder folder;
    const UnseenWorld world;   // no case draws the world
    void SetUp() override
    {
        MACIBM_init();
        MACIBM_event_proc();
        MACIBM_startwind(5, "test");   // a screen at origin (0, 0) on the whole window
        mnw.win_x = mnw.win_y = 0;
        mnw.mx = mnw.my = -100;
        mnw.mouse_clicked = mnw.now_dragging = 0;
    }
};

TEST_F(Pixels, BarsCoverTheirWidthAndNothingBeyond)
{
    const Image im = render([] { BTN_frame1(2, 500, 300, 100, 0); });
    EXPECT_EQ(lit(im, 451, 300, 548, 300), 98) << "the bar runs unbroken through its tiles";
    EXPECT_EQ(lit(im, 0, 0, 1023, 767), lit(im, 450, 287, 549, 312)) << "nothing outside 450..550 x 287..313";
}

TEST_F(Pixels, CheckMarksAndRadioMarksShowTheBoundValue)
{
    int off = 0, on = 1;
    const Image a = render([&] { BTN_bool(300, 400, &off, "", 0); });
    const Image b = render([&] { BTN_bool(300, 400, &on, "", 0); });
    const Diff d = diff(a, b, 291, 395, 308, 412);   // the element: (300, 404) +- 9
    EXPECT_GT(d.inside, 10) << "the mark shows";
    EXPECT_EQ(d.outside, 0);

    int radio = 0;
    auto group = [&] {
        BTN_is_int(300, 400, &radio, 0, "");
        BTN_is_int(300, 370, &radio, 1, "");
    };
    const Image first = render(group);
    radio = 1;
    const Image second = render(group);
    EXPECT_GT(diff(first, second, 291, 395, 308, 412).inside, 10);
    EXPECT_GT(diff(first, second, 291, 365, 308, 382).inside, 10);
    const Diff both = diff(first, second, 291, 365, 308, 412);
    EXPECT_EQ(both.outside, 0) << "only the two buttons change";
}

TEST_F(Pixels, NumberFieldsChangeOnlyTheSteppedDigit)
{
    float v = 123.4f;
    const Image a = render([&] { BTN_flt_range(100, 300, &v, 4, 1, 0, 999, ""); });
    v = 223.4f;
    const Image b = render([&] { BTN_flt_range(100, 300, &v, 4, 1, 0, 999, ""); });
    const Diff d = diff(a, b, 104, 290, 113, 312);   // the first digit cell from x + 4
    EXPECT_GT(d.inside, 5);
    EXPECT_EQ(d.outside, 0);
}

TEST_F(Pixels, WindowFramesShowCloseBoxesOnlyOnScreens)
{
    mnw.win_dx = 400;
    mnw.win_dy = 300;
    mnw.top_win = 5;
    const Image with = render([] { BTN_fillwin(1, 19); });
    mnw.top_win = 996;
    const Image without = render([] { BTN_fillwin(1, 19); });
    const Diff left = diff(with, without, 7, 281, 25, 299);     // (16, 290) +- 9
    const Diff right = diff(with, without, 375, 281, 393, 299); // (384, 290) +- 9
    EXPECT_GT(left.inside, 20);
    EXPECT_GT(right.inside, 20);
    EXPECT_EQ(diff(with, without, 7, 281, 393, 299).outside, 0);
    EXPECT_GT(lit(without, 0, 0, 400, 300), 390 * 290) << "the frame covers the window";
}
