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
#include "graphics2d/draw2d.h"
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

// A box as its atlas cell tiled: 0.4 of the cell at each end, the middle of the cell
// repeated between them at the atlas scale, the last repeat cut short.
struct BoxCell { int style; float T, s0, t0, side, bottom, top; };
static void tiled_box(const BoxCell& c, float x, float y, float dx, float dy)
{
    x -= c.side;
    y -= c.bottom;
    const float w = dx + 2 * c.side, h = dy + c.bottom + c.top;
    const float B = 0.4f * c.T, M = c.T - 2 * B;
    struct Piece { float a, e, u, v; };
    auto pieces = [&](float L) {
        std::vector<Piece> out;
        const int n = (int)((L - 2 * B) / M);
        for (int i = -1; i <= n + 1; i++) {
            if (i == -1) out.push_back({0, B, 0, B});
            else if (i == n + 1) out.push_back({L - B, L, c.T - B, c.T});
            else {
                Piece p{B + M * i, B + M * i + M, B, c.T - B};
                if (p.e > L - B) {
                    p.e = L - B;
                    if (p.e <= p.a) continue;
                    p.v = B + (p.e - p.a);
                }
                out.push_back(p);
            }
        }
        return out;
    };
    const float k = 1.0f / 512;
    for (const Piece& px : pieces(w))
        for (const Piece& py : pieces(h)) {
            const float x1 = x + px.a, x2 = x + px.e, y1 = y + py.a, y2 = y + py.e;
            const float s1 = (c.s0 + px.u) * k, s2 = (c.s0 + px.v) * k, t1 = (c.t0 + py.u) * k, t2 = (c.t0 + py.v) * k;
            OGL_2dquad(468, 0, 1, x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2, x2, y1, s2, t1, 1, 5);
        }
}

// However a box is drawn, it shows its cell tiled, pixel for pixel: on the whole window,
// at sizes that cut the last tile, and too small for the middle.
TEST_F(Pixels, BoxesShowTheirAtlasCellTiledPixelForPixel)
{
    mnw.top_win = 996;   // no close boxes
    const BoxCell cells[] = {
        {11, 100, 1, 358, 9, 14, 4}, {12, 100, 102, 358, 9, 14, 4}, {13, 100, 203, 358, 9, 14, 4},
        {14, 100, 304, 358, 9, 14, 4}, {15, 100, 405, 358, 9, 14, 4}, {16, 68, 1, 289, 2, 2, 2},
        {17, 42, 70, 315, 8, 13, 2}, {18, 44, 440, 12, 6, 9, 4},
    };
    struct Size { float x, y, dx, dy; };
    const Size sizes[] = {{0, 0, 1024, 768}, {37, 45, 333, 151}, {600, 500, 21, 13}};
    for (const BoxCell& c : cells)
        for (const Size& z : sizes) {
            const Image drawn = render([&] { BTN_frame2(c.style, z.x, z.y, z.dx, z.dy, ""); });
            const Image tiled = render([&] { tiled_box(c, z.x, z.y, z.dx, z.dy); });
            const Diff d = diff(drawn, tiled, 0, 0, 1023, 767);
            EXPECT_EQ(d.inside, 0) << "style " << c.style << ", " << z.dx << " x " << z.dy;
            EXPECT_GT(lit(drawn, 0, 0, 1023, 767), z.dx * z.dy / 2) << "style " << c.style;
        }
}
