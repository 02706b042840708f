// The legacy part primitives and handles against their sheet rectangles: the quads they
// hand the driver (every corner, its texture coordinate, the bound sheet, the colour),
// turned, scaled and rolled, and the cases where nothing may be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/panel/gauges/panel_fixture.h"
#include "tests/panel/legacy/parts_gallery.h"

namespace {

struct corner_struct {
    float x, y, s, t;   // window position; sheet pixels
};
// One recorded quad with the sheet and colour in force when it was completed. The corners run tail
// left, tip left, tip right, tail right for a needle, so corners 0 and 2 are opposite ends and
// hold both limits of s and t.
struct part_struct {
    int tex;
    float r, g, b, a;
    corner_struct c[4];
    // The limits are taken over all four corners, because on a turned part a different corner can
    // be the lowest or the leftmost.
    float x_lo() const { return std::fmin(std::fmin(c[0].x, c[1].x), std::fmin(c[2].x, c[3].x)); }
    float x_hi() const { return std::fmax(std::fmax(c[0].x, c[1].x), std::fmax(c[2].x, c[3].x)); }
    float y_lo() const { return std::fmin(std::fmin(c[0].y, c[1].y), std::fmin(c[2].y, c[3].y)); }
    float y_hi() const { return std::fmax(std::fmax(c[0].y, c[1].y), std::fmax(c[2].y, c[3].y)); }
};

// Every quad of a record with all four corners, the texture last bound and the colour.
std::vector<part_struct> parts_of(const std::vector<std::string>& calls)
{
    std::vector<part_struct> out;
    // Sheet and colour carry over from quad to quad, as they do in the driver, and start as no
    // sheet and opaque white. A tex of -1 in a result means nothing was bound before that quad.
    part_struct p{-1, 1, 1, 1, 1, {}};
    float s = 0, t = 0;
    int n = 0;
    for (const std::string& c : calls) {
        unsigned b;
        float u, v, w, z;
        // Each record line is tried against one format after another, and the literal word at its
        // front decides. A color3 line has no alpha and sets it back to 1. Lines that match none
        // of them are passed over.
        if (sscanf(c.c_str(), "bind %u", &b) == 1) p.tex = (int)b;
        else if (sscanf(c.c_str(), "color4 %f %f %f %f", &u, &v, &w, &z) == 4) p.r = u, p.g = v, p.b = w, p.a = z;
        else if (sscanf(c.c_str(), "color3 %f %f %f", &u, &v, &w) == 3) p.r = u, p.g = v, p.b = w, p.a = 1;
        else if (sscanf(c.c_str(), "st %f %f", &u, &v) == 2) s = u * OLD_SHEET_PIX, t = v * OLD_SHEET_PIX;
        else if (sscanf(c.c_str(), "v2 %f %f", &u, &v) == 2) {
            // A vertex takes the texture coordinate last given, so st has to come before its v2 in
            // the record. Texture coordinates are fractions of the sheet and are turned into sheet
            // pixels above.
            p.c[n] = {u, v, s, t};
            // The fourth corner stores the quad and starts the next one. An end before that drops
            // the corners gathered so far, so a line or an odd shape can't spill over into the
            // next part.
            if (++n == 4) out.push_back(p), n = 0;
        } else if (c == "end") n = 0;
    }
    return out;
}

// The fixture sets one slot at window position (300, 200), size 1, with the panel light off and
// the panel opaque. The tests therefore subtract 300 and 200 to get offsets from the slot's
// origin.
class Legacy : public Panel {
protected:
    void SetUp() override
    {
        Panel::SetUp();
        ins_index = 3;
        ins_type = 1;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        mnw.tex_res = 3;
        // The sheets are given a size of 512 by 512 without loading a picture; the rose cards 475
        // and 476 take their radius from it.
        for (int t = 470; t <= 476; t++) PAN_tex_size(t, 512, 512, 512, 512);
        PAN_drawing_mode();
    }
    void TearDown() override
    {
        // Slot size, window origin and lighting switches are globals that other tests read as
        // well, so they go back to plain values.
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        Panel::TearDown();
    }
    template <class F> std::vector<part_struct> drawn(F f)
    {
        o_tex[0] = -1;   // every record binds its sheet
        GLR_start();
        f();
        return parts_of(GLR_stop());
    }
};

#define EXPECT_NEAR3(a, b) EXPECT_NEAR(a, b, 2e-3)
// the record keeps texture coordinates to 4 decimals: 0.03 of a sheet pixel
#define EXPECT_TEXEL(a, b) EXPECT_NEAR(a, b, 0.03)

}  // namespace

TEST_F(Legacy, NeedleZeroStandsUpOnItsPivotThird)
{
    auto q = drawn([] { OLD_plot_INS_needle(0, 0, 0, 0); });
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].tex, 472);
    EXPECT_NEAR3(q[0].x_lo() - 300, -5.5f);
    EXPECT_NEAR3(q[0].x_hi() - 300, 5.5f);
    // The needle is 98 px long and its pivot is 0.3333 of the way up: 98 x 0.3333 = 32.663 px hang
    // below and 65.337 stand above. An exact third would give 32.667, outside the tolerance. The
    // width is 99 - 88 = 11 px, half to each side.
    EXPECT_NEAR3(q[0].y_lo() - 200, -32.663f);
    EXPECT_NEAR3(q[0].y_hi() - 200, 65.337f);
    // tail corners carry t 0, tip corners t 98, left s 88, right s 99
    EXPECT_TEXEL(q[0].c[0].s, 88);
    EXPECT_TEXEL(q[0].c[0].t, 0);
    EXPECT_TEXEL(q[0].c[2].s, 99);
    EXPECT_TEXEL(q[0].c[2].t, 98);
    EXPECT_NEAR3(q[0].c[0].y - 200, -32.663f);
}

TEST_F(Legacy, NeedlesTurnClockwiseAndHangByTheirPivot)
{
    // Angle 0 points up and positive angles turn clockwise, so 90 puts the tip at +x. Size
    // stretches the needle about its pivot: at 180 degrees and size 2 the tip is 2 x 65.337 =
    // 130.674 px below the origin.
    struct tip_case {
        int kind;
        float angle, size;
        float tip_x, tip_y;   // the middle of the t2 end, from the origin
    };
    const tip_case cases[] = {
        {0, 90, 1, 65.337f, 0},     // east
        {0, -90, 1, -65.337f, 0},   // west
        {0, 180, 2, 0, -130.674f},
        {61, 0, 1, 0, 0},           // pivot 1: the tip sits on the pivot, the tail below
        {10, 0, 1, 0, 43},          // pivot 0: it stands on its tail
    };
    for (const tip_case& k : cases) {
        ins_size = k.size;
        auto q = drawn([&] { OLD_plot_INS_needle(0, 0, k.angle, k.kind); });
        ASSERT_EQ(q.size(), 1u) << k.kind;
        // Corners 1 and 2 are the two ends of the tip's edge, so their middle is the tip whatever
        // the angle.
        const float tx = (q[0].c[1].x + q[0].c[2].x) * 0.5f - 300, ty = (q[0].c[1].y + q[0].c[2].y) * 0.5f - 200;
        EXPECT_NEAR3(tx, k.tip_x) << k.kind << " at " << k.angle;
        EXPECT_NEAR3(ty, k.tip_y) << k.kind << " at " << k.angle;
    }
    ins_size = 1;
    auto hang = drawn([] { OLD_plot_INS_needle(0, 0, 0, 61); });
    EXPECT_NEAR3(hang[0].y_lo() - 200, -36);
    EXPECT_NEAR3(hang[0].y_hi() - 200, 0);
}

TEST_F(Legacy, GlassNeedlesKeepFullWhiteAndTheRestDim)
{
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.5f;
    auto dim = drawn([] { OLD_plot_INS_needle(0, 0, 0, 0); });
    auto glass = drawn([] { OLD_plot_INS_needle(0, 0, 0, 15); });
    // The lighting goes back to full before the first ASSERT, since a failed one leaves the test
    // at once and the fixture doesn't reset these three.
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ASSERT_EQ(dim.size(), 1u);
    ASSERT_EQ(glass.size(), 1u);
    EXPECT_NEAR3(dim[0].r, 0.5f);
    EXPECT_NEAR3(glass[0].r, 1.0f);
}

TEST_F(Legacy, KindsOutsideTheTablesDrawNothing)
{
    // The two needle kinds lie just outside either end of the table, which is read by index. The
    // tapes have kinds 0 to 2, so 3 and -1 are their nearest neighbours.
    auto q = drawn([] {
        OLD_plot_INS_needle(0, 0, 0, -1);
        OLD_plot_INS_needle(0, 0, 0, OLD_NEEDLE_KINDS);
        OLD_plot_solid_tape(3, 0, 0, 1);
        OLD_plot_solid_tape(-1, 0, 0, 1);
    });
    EXPECT_TRUE(q.empty());
}

TEST_F(Legacy, SolidTapesShowTheirWindowAtTheValue)
{
    // The value moves the window over the sheet while the quad stays put. Kind 0 moves 9 px a
    // digit in t, so 10 moves it 90 px from 266 to 356. Kind 1 moves 0.4 px a degree in s the
    // other way, so 90 takes it 36 px from 144 to 108.
    struct tape_case {
        int kind;
        float val, s1, s2, t1, t2;
    };
    const tape_case cases[] = {
        {0, 0, 246, 252, 266, 276},
        {0, 10, 246, 252, 356, 366},   // the repeated 0
        {1, 0, 144, 184, 231, 241},
        {1, 90, 108, 148, 231, 241},   // higher headings further left
        {2, 10, 13, 93, 242, 256},
    };
    for (const tape_case& k : cases) {
        auto q = drawn([&] { OLD_plot_solid_tape(k.kind, 10, 20, k.val); });
        ASSERT_EQ(q.size(), 1u);
        EXPECT_TEXEL(q[0].c[0].s, k.s1) << k.kind << " " << k.val;
        EXPECT_TEXEL(q[0].c[2].s, k.s2) << k.kind << " " << k.val;
        EXPECT_TEXEL(q[0].c[0].t, k.t1) << k.kind << " " << k.val;
        EXPECT_TEXEL(q[0].c[2].t, k.t2) << k.kind << " " << k.val;
    }
    ins_size = 2;
    auto drum = drawn([] { OLD_plot_solid_tape(0, 10, 20, 0); });
    // The given x is the drum's left edge and y its middle. At size 2 the place (10, 20) becomes
    // (20, 40), plus half a pixel that isn't scaled; the 6 by 10 px window becomes 12 by 20.
    EXPECT_NEAR3(drum[0].c[0].x - 300, 20.5f);
    EXPECT_NEAR3(drum[0].c[0].y - 200, 30.5f);
    EXPECT_NEAR3(drum[0].c[2].x - 300, 32.5f);
    EXPECT_NEAR3(drum[0].c[2].y - 200, 50.5f);
}

TEST_F(Legacy, OdometerDrumsRollLikeAMechanicalCounter)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A drum stands still until the one to its right goes past 9, then turns along with it. For
    // 129.5 the ones show 9.5, so the tens show 2.5 while the hundreds stay at 1. In 99999.5 that
    // carry runs through to the sixth drum.
    struct odo_case {
        float fnum;
        int dig;
        std::vector<float> drums;   // left to right
        bool minus;
    };
    const odo_case cases[] = {
        {129.5f, 4, {0, 1, 2.5f, 9.5f}, false},
        {99999.5f, 6, {0.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f}, false},
        {-3, 1, {3}, true},
        {-3, 0, {}, true},
        {1e30f, 6, {9.5f, 9.5f, 9.5f, 9.5f, 9.5f, 9.5f}, false},   // held at 999,999.5
        {nan, 2, {0, 0}, false},
    };
    for (const odo_case& k : cases) {
        auto q = drawn([&] { OLD_plot_solid_tape_group(10, 20, k.fnum, k.dig); });
        // A minus sign adds one quad to the drums. With no digits asked for, -3 still draws its
        // sign, and not-a-number shows zeros without one.
        ASSERT_EQ(q.size(), k.drums.size() + k.minus) << k.fnum;
        for (size_t d = 0; d < k.drums.size(); d++) {
            // Corners 0 and 1 carry the window's two t edges. Their middle is 271 px for digit 0
            // and 9 px more for each digit after it, so the sum turns a place on the sheet back
            // into the digit shown.
            const float mid = (q[d].c[0].t + q[d].c[1].t) * 0.5f;
            EXPECT_NEAR((mid - 271) / 9, k.drums[d], 0.005) << k.fnum << " drum " << d;
            EXPECT_NEAR3(q[d].c[0].x - 300, 10.5f + 7 * (float)d) << k.fnum << " drum " << d;
        }
        if (k.minus) {
            // The sign is drawn after the drums, so it is the last quad. It fills 6 to 9 px, left
            // of the first drum at 10.5, and its place is the same however many drums there are.
            const part_struct& m = q.back();
            EXPECT_NEAR3(m.x_lo() - 300, 6);
            EXPECT_NEAR3(m.x_hi() - 300, 9);
            EXPECT_TEXEL(m.c[0].s, 81);
            EXPECT_TEXEL(m.c[2].t, 129);
        }
    }
}

TEST_F(Legacy, RosesTakeTheirCardAndTheSheetsLoadedWidth)
{
    // Kinds 1 and 2 are cut from a shared sheet with a fixed radius of 59 px. Kinds 3 and 4 fill a
    // sheet of their own, and their radius is half its loaded width: 512 gives 256, and 256 gives
    // 128.
    struct rose_case {
        int kind, tex;
        float sheet, r, s1, t1;
    };
    const rose_case cases[] = {
        {1, 472, 512, 59, 1, 258},
        {7, 472, 512, 59, 1, 258},   // an unknown kind is kind 1
        {2, 472, 512, 59, 122, 258},
        {3, 475, 512, 256, 0, 0},
        {4, 476, 256, 128, 0, 0},
    };
    for (const rose_case& k : cases) {
        PAN_tex_size(k.tex, k.sheet, k.sheet, k.sheet, k.sheet);
        float r = 0;
        // The radius comes back from the call and is checked against the quad's right edge too, so
        // the number a caller gets is the size really drawn.
        auto q = drawn([&] { r = OLD_plot_DG(0, k.kind, 0); });
        ASSERT_EQ(q.size(), 1u) << k.kind;
        EXPECT_EQ(q[0].tex, k.tex) << k.kind;
        EXPECT_NEAR3(r, k.r) << k.kind;
        EXPECT_NEAR3(q[0].x_hi() - 300, k.r) << k.kind;
        EXPECT_TEXEL(q[0].c[0].s, k.s1) << k.kind;
        EXPECT_TEXEL(q[0].c[0].t, k.t1) << k.kind;
        // The size is kept per texture beyond this case, so the 256 set for 476 would otherwise
        // stay in force for what follows.
        PAN_tex_size(k.tex, 512, 512, 512, 512);
    }
    ins_size = 2;
    float r = 0;
    auto turned = drawn([&] { r = OLD_plot_DG(90, 1, 1); });
    EXPECT_NEAR3(r, 118);
    // counter-clockwise: the card's lower-left corner goes to the lower right
    EXPECT_NEAR3(turned[0].c[0].x - 300, 118);
    EXPECT_NEAR3(turned[0].c[0].y - 200, -118);
    EXPECT_NEAR3(turned[0].r, 1.0f);
}

TEST_F(Legacy, LitSheetsOnlyAtTextureResolutionTwoAndUp)
{
    ren.cockpit_lite_on = 1;
    // The lit twin of a sheet is the next number up: 472 becomes 473 for the needle and 470
    // becomes 471 for the handle. At resolution 1 the plain sheets are kept although the cockpit
    // light is on.
    struct lit_case {
        int tex_res, lin, near;
    };
    for (const lit_case& k : {lit_case{1, 472, 470}, lit_case{2, 473, 471}}) {
        mnw.tex_res = k.tex_res;
        auto q = drawn([] {
            OLD_plot_INS_needle(0, 0, 0, 0);
            OLD_plot_INS_handle(0, 0, 1);
            OLD_plot_DG(0, 4, 0);
        });
        ASSERT_EQ(q.size(), 3u);
        EXPECT_EQ(q[0].tex, k.lin);
        EXPECT_EQ(q[1].tex, k.near);
        EXPECT_EQ(q[2].tex, 476);   // roses have no lit twin
    }
}

TEST_F(Legacy, TheBoxHitsOnItsEdgesAndNotUnderAMenu)
{
    ins_size = 2;
    // The box is given in slot units and the mouse in window pixels. At size 2 the edge x2 = 10
    // lies 20 px right of the origin and y1 = -5 lies 10 px below it, so the mouse sits exactly on
    // a corner, which counts as a hit.
    mnw.mx = 300 + 20;   // x2 = 10 units
    mnw.my = 200 - 10;   // y1 = -5 units
    EXPECT_EQ(OLD_in_ins_box(-10, -5, 10, 5), 1);
    mnw.mx += 0.01f;
    EXPECT_EQ(OLD_in_ins_box(-10, -5, 10, 5), 0);
    mnw.mx -= 0.01f;
    EXPECT_EQ(OLD_in_ins_box(10, 5, -10, -5), 0);   // swapped corners never hit
    msc.show_hotspots = 1;
    // An open menu takes the mouse, so the same point gives no hit, yet the hotspot outline is
    // still drawn. With menu_up back at -1, pan_mouse of 0 is then the one thing left to refuse
    // the hit.
    mnw.menu_up = 2;
    GLR_start();
    EXPECT_EQ(OLD_in_ins_box(-10, -5, 10, 5), 0);
    const auto calls = GLR_stop();
    EXPECT_GT(PAN_count(calls, "v2"), 0) << "the outline is drawn under the menu";
    mnw.menu_up = -1;
    pan_mouse = 0;
    EXPECT_EQ(OLD_in_ins_box(-10, -5, 10, 5), 0);
}

TEST_F(Legacy, TheActingPassDrawsNothingButTheBoxAnswers)
{
    pan_acting = 1;
    mnw.mx = 300;
    mnw.my = 200;
    msc.show_hotspots = 1;
    float r = 0;
    int hit = 0;
    GLR_start();
    OLD_plot_INS_needle(0, 0, 0, 0);
    OLD_plot_solid_tape(0, 0, 0, 0);
    // A negative value brings in the minus sign as well as the drums, so both have to keep quiet
    // in this pass.
    OLD_plot_solid_tape_group(0, 0, -12, 3);
    r = OLD_plot_DG(0, 1, 0);
    OLD_plot_INS_handle(0, 0, 1);
    hit = OLD_in_ins_box(-1, -1, 1, 1);
    EXPECT_TRUE(GLR_stop().empty());
    // Drawing is skipped but the answers are not: the rose still returns its radius and the box
    // its hit, as the acting pass depends on them.
    EXPECT_NEAR3(r, 59);
    EXPECT_EQ(hit, 1);
}

TEST_F(Legacy, HandlesShowTheirPictureForTypeAndState)
{
    // The expected size and centre are in window pixels, so they show which parts follow the
    // slot's size. Type 1 at size 2 draws its 30 px picture 60 px wide, type 47 keeps 32 px at
    // size 2, and type 185 keeps 58 px at size 3.
    struct handle_case {
        int type, state;
        float size;
        int tex;
        float cx, cy, w, h;   // quad centre from the origin and size, window pixels
        float s1, s2, t1, t2;
        float r, g, b;
    };
    const handle_case cases[] = {
        {1, 1, 2, 470, 0, 0, 60, 60, 0, 30, 44, 74, 1, 1, 1},
        {47, 0, 2, 472, 0, 0, 32, 32, 187, 219, 202, 234, 1, 1, 1},         // not scaled
        {242, 1, 1, 470, 0, 9, 30, 8, 97, 127, 188, 196, 1, 0.4f, 0.4f},   // lit cap, light red, 9 up
        {242, 2, 1, 470, 0, 9, 30, 8, 97, 127, 188, 196, 0.1f, 1, 0.1f},
        {242, 0, 1, 470, 0, -3, 30, 18, 97, 127, 171, 189, 1, 1, 1},
        {185, 1, 3, 470, 0, 0, 58, 20, 390, 448, 257, 277, 1, 1, 1},        // any size
        {231, 12, 1, 470, 0, 0, 14, 2, 301, 315, 35, 37, 1, 1, 1},
        {38, 4, 1, 470, 0, 0, 22, 22, 252, 274, 307, 329, 1, 1, 1},
        {38, 5, 1, 470, 0, 0, 22, 22, 189, 211, 307, 329, 1, 1, 1},
        {38, 2, 1, 470, 0, 0, 22, 22, 189, 211, 307, 329, 1, 1, 1},
        {273, 5, 1, 470, 0, 0, 30, 8, 161, 191, 197, 205, 1, 1, 1},         // annunciator, any state
        {355 + 11, 0, 1, 470, 0, 0, 40, 10, 449, 489, 231, 241, 1, 1, 1},
    };
    for (const handle_case& k : cases) {
        ins_type = k.type;
        ins_size = k.size;
        auto q = drawn([&] { OLD_plot_INS_handle(0, 0, k.state); });
        ASSERT_EQ(q.size(), 1u) << k.type << " state " << k.state;
        const part_struct& p = q[0];
        const std::string at = std::to_string(k.type) + " state " + std::to_string(k.state);
        EXPECT_EQ(p.tex, k.tex) << at;
        // Centre and size are checked apart, so a wrong shift, like the 9 px that lifts the lit
        // cap of type 242, isn't mistaken for a wrong scale.
        EXPECT_NEAR3((p.x_lo() + p.x_hi()) * 0.5f - 300, k.cx) << at;
        EXPECT_NEAR3((p.y_lo() + p.y_hi()) * 0.5f - 200, k.cy) << at;
        EXPECT_NEAR3(p.x_hi() - p.x_lo(), k.w) << at;
        EXPECT_NEAR3(p.y_hi() - p.y_lo(), k.h) << at;
        EXPECT_TEXEL(p.c[0].s, k.s1) << at;
        EXPECT_TEXEL(p.c[2].s, k.s2) << at;
        EXPECT_TEXEL(p.c[0].t, k.t1) << at;
        EXPECT_TEXEL(p.c[2].t, k.t2) << at;
        EXPECT_NEAR3(p.r, k.r) << at;
        EXPECT_NEAR3(p.g, k.g) << at;
        EXPECT_NEAR3(p.b, k.b) << at;
    }
}

TEST_F(Legacy, HandlesWithoutAPictureDrawNothing)
{
    struct none_case {
        int type, state;
    };
    // These cover a type with no picture, states below and above a type's range, and gaps: type
    // 185 draws in state 1 but not in 0 or 2. Nothing may be drawn for them, not even a
    // neighbour's picture.
    const none_case cases[] = {
        {0, 0}, {0, 1}, {242, 3}, {185, 0}, {185, 2}, {58, 2}, {1, -1}, {1, 99}, {28, 7}, {131, 5}, {38, -1},
    };
    for (const none_case& k : cases) {
        ins_type = k.type;
        auto q = drawn([&] { OLD_plot_INS_handle(0, 0, k.state); });
        EXPECT_TRUE(q.empty()) << k.type << " state " << k.state;
    }
}

TEST_F(Legacy, APanelSeenThroughShowsHandlesAndNeedlesAtFourTenths)
{
    // Seen through, both parts get an alpha of 0.4; the opaque panel of the fixture is what the
    // other tests draw on.
    ren.trans_panel = 1;
    ins_type = 29;
    auto q = drawn([] {
        OLD_plot_INS_handle(0, 0, 1);
        OLD_plot_INS_needle(0, 0, 0, 3);
    });
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR3(q[0].a, 0.4f);
    EXPECT_NEAR3(q[1].a, 0.4f);
}

TEST(LegacySheets, EveryPartLiesOnItsSheet)
{
    for (int k = 0; k < OLD_NEEDLE_KINDS; k++) {
        const old_needle_struct& n = OLD_needles[k];
        // The first edge must be strictly less than the second, so an empty or mirrored cut fails
        // as well as one that leaves the sheet.
        EXPECT_TRUE(n.s1 >= 0 && n.s1 < n.s2 && n.s2 <= 512 && n.t1 >= 0 && n.t1 < n.t2 && n.t2 <= 512) << k;
    }
    int entries = 0;
    for (int type = -5; type < 600; type++) {
        int lo, hi;
        // The limits lo and hi are used just when the type has an entry. The loop starts below 0
        // and runs to 599, so types without one are asked for as well.
        if (!OLD_handle_states(type, &lo, &hi)) continue;
        entries++;
        for (int st = lo; st <= hi; st++) {
            old_handle_struct h;
            // A state within the limits may still have no picture, and such gaps are passed over.
            if (!OLD_handle(type, st, &h)) continue;
            // the high gear handle reaches one row past the top, where the format puts it
            const float top = type == 21 ? 513 : 512;
            // A handle is kept as the centre of its cut, s and t, with half sizes ds and dt, so
            // its edges are the centre less and plus the half.
            EXPECT_TRUE(h.s - h.ds >= 0 && h.s + h.ds <= 512 && h.t - h.dt >= 0 && h.t + h.dt <= top)
                << type << " state " << st;
        }
    }
    // The loop skips types without an entry, so an empty table would pass it; this count makes
    // sure that there was something to check.
    EXPECT_GT(entries, 200);
}

// A lit selector's picture, drawn where its head draws it, lies on its own button and
// off every other, so a lit button lights only itself.
TEST(LegacySheets, ALitButtonsPictureStaysOnItsButton)
{
    struct lit_button {
        float x, y, half;   // the button's box
        int state;
        float dy;           // where the head draws the picture above the button's centre
    };
    struct family {
        int type;
        std::vector<lit_button> buttons;
    };
    std::vector<family> families;
    for (int type : {211, 212}) {
        family f{type, {}};
        for (int k = 0; k < 8; k++) {
            const old_audio_button& a = OLD_audio_buttons[k];
            f.buttons.push_back({type == 211 ? a.x211 : a.x212, type == 211 ? a.y211 : 2.0f, 8, k, 0});
        }
        families.push_back(f);
    }
    for (int type : {231, 474}) {
        const old_six_geom& g = type == 231 ? OLD_six_231 : OLD_six_474;
        family f{type, {}};
        // Six buttons stand in three columns of two, numbered down the pairs: button 3 is column 3
        // / 2 = 1, row 3 % 2 = 1. Type 231 has a second picture per button, states 10 to 15, drawn
        // 9 units above the centre.
        for (int k = 0; k < 6; k++) {
            f.buttons.push_back({g.col_x[k / 2], g.row_y[k % 2], g.btn_s, k, 0});
            if (type == 231) f.buttons.push_back({g.col_x[k / 2], g.row_y[k % 2], g.btn_s, 10 + k, 9});
        }
        families.push_back(f);
    }
    for (int type : {232, 233}) {
        family f{type, {}};
        for (int k = 0; k < 4; k++) f.buttons.push_back({OLD_gps_geom[type - 232].kind[k][0], OLD_gps_geom[type - 232].kind[k][1], 8, k, 0});
        families.push_back(f);
    }
    for (const family& f : families)
        for (const lit_button& b : f.buttons) {
            const std::string at = std::to_string(f.type) + " state " + std::to_string(b.state);
            old_handle_struct h;
            ASSERT_TRUE(OLD_handle(f.type, b.state, &h)) << at;
            // The picture's box in slot units: the button's centre, raised by the head's own dy
            // and by the shift kept with the handle, then half a size to either side.
            const float x1 = b.x - h.ds, x2 = b.x + h.ds, y1 = b.y + b.dy + h.shift - h.dt, y2 = b.y + b.dy + h.shift + h.dt;
            EXPECT_TRUE(x1 >= b.x - b.half && x2 <= b.x + b.half && y1 >= b.y - b.half && y2 <= b.y + b.half)
                << at << ": " << x1 << " " << x2 << " " << y1 << " " << y2 << " over its button";
            for (const lit_button& o : f.buttons) {
                // Entries with the same centre are the same button, either this very entry or the
                // second picture of type 231, so overlap with them is expected.
                if (o.x == b.x && o.y == b.y) continue;
                // The comparisons are strict, so a picture that just touches a neighbour's edge
                // isn't counted as reaching it.
                EXPECT_FALSE(x1 < o.x + o.half && o.x - o.half < x2 && y1 < o.y + o.half && o.y - o.half < y2)
                    << at << " reaches the button at " << o.x << ", " << o.y;
            }
        }
}

// The sheet is bound once for each run of parts cut from it, never once a part.
TEST_F(Legacy, EachRunOfOneSheetsPartsBindsItOnce)
{
    for (int page : {0, 1}) {
        o_tex[0] = -1;
        GLR_start();
        mnw.win_x = mnw.win_y = 0;
        GALLERY_draw(page);
        const auto calls = GLR_stop();
        const auto q = parts_of(calls);
        int runs = 0;
        // A run starts at the first part and wherever the sheet differs from the part before:
        // sheets 470, 470, 472, 470 make three runs.
        for (size_t i = 0; i < q.size(); i++) runs += i == 0 || q[i].tex != q[i - 1].tex;
        // A lower limit on the parts keeps the bind count from passing on a page that drew little
        // or nothing.
        EXPECT_GT(q.size(), page ? 280u : 230u);
        // A change of sheet can't appear in the record without a bind, so binds can't fall below
        // the changes. An equal count means that no part bound a sheet that was already in place.
        EXPECT_EQ(PAN_count(calls, "bind"), runs) << "page " << page << ", " << q.size() << " parts";
        printf("page %d: %zu parts, %d runs of one sheet\n", page, q.size(), runs);
    }
}
