// The world skipped under the cockpit backdrop's opaque part, and the backdrop drawn in
// the pieces that hold its visible texels: the forward view drawn with these shortcuts and
// without them gives the same bytes, for a panel at the bottom, one easing its scroll, one
// in the middle of the texture and a transparent panel; and the rows skipped are the ones
// the backdrop covers.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <vector>

#include "graphics2d/draw2d.h"
#include "graphics2d/texture.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "tests/render/frame_fixture.h"

namespace {

// A 1024 x 1024 backdrop: rows lo .. hi - 1 wholly opaque in a pattern, elsewhere clear
// but for a window post on the left (so no other row is opaque across the width) and a
// ring of scattered texels up in the window, some alone, half clear (filtered edges).
void load_backdrop(int lo, int hi)
{
    static std::vector<unsigned char> px;
    px.assign((size_t)1024 * 1024 * 4, 0);
    for (int v = 0; v < 1024; v++)
        for (int u = 0; u < 1024; u++) {
            unsigned char* p = &px[((size_t)v * 1024 + u) * 4];
            const bool solid = v >= lo && v < hi;
            const int du = u - 600, dv = v - 700, r2 = du * du + dv * dv;
            const bool ring = r2 > 50 * 50 && r2 < 60 * 60 && (u * 13 + v * 7) % 5 != 0;
            if (!solid && u >= 40 && !ring) continue;
            p[0] = (unsigned char)(u * 7 + v);
            p[1] = (unsigned char)(v * 3);
            p[2] = solid ? 90 : 200;
            p[3] = ring && !solid ? (unsigned char)(u % 2 ? 255 : 1) : 255;
        }
    ren.tex_dx_tot[480] = ren.tex_dy_tot[480] = 1024;
    OGL_load_tex("test backdrop", 480, 0, -107, GL_RGBA, px.data());
}

// The frame's picture, the scroll set to look_up easing toward target first.
frame_pixels_struct picture(int shortcuts, float look_up, float target)
{
    dome_cover_panel = OGL_backdrop_in_pieces = shortcuts;
    mnw.look_up_mode = 1;
    mnw.look_up = look_up;
    mnw.look_up_CTR[return_cockpit_array()] = target;
    frame_pixels_struct s = FRAME_pixels();
    dome_cover_panel = OGL_backdrop_in_pieces = 1;
    return s;
}

}  // namespace

class PanelCover : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        ren.view_type_act = 1500;
        ren.trans_panel = 0;
        top_win = mnw.top_win;
        mnw.top_win = 0;   // flying: the panel scrolls
        mnw.look_up_mode = 1;
        FRAME_pixels();   // the first render finds the ground under the camera
    }
    void TearDown() override
    {
        mnw.top_win = top_win;
        ren.trans_panel = 0;
        mnw.look_up = 0.0f;
        mnw.look_up_CTR[return_cockpit_array()] = 0.0f;
        Frame::TearDown();
    }
    int top_win = 0;
};

TEST_F(PanelCover, TheSameBytesWithAndWithoutTheShortcuts)
{
    struct case_struct {
        const char* name;
        int lo, hi;            // the opaque rows of the backdrop
        float look_up, target;
        int trans;
        bool covers;           // the backdrop covers some rows
    };
    const case_struct cases[] = {
        {"panel at the bottom", 0, 400, 0, 0, 0, true},
        {"scroll easing up", 0, 400, 0, 60, 0, true},
        {"scroll easing down", 0, 400, 60, 0, 0, true},
        {"band in the middle", 200, 500, 0, 0, 0, true},   // covered, but the world is not cut in two
        {"transparent panel", 0, 400, 0, 0, 1, true},
    };
    for (const case_struct& c : cases) {
        load_backdrop(c.lo, c.hi);
        ren.trans_panel = c.trans;
        int lo = -1, hi = -1;
        mnw.look_up = c.look_up;
        mnw.look_up_CTR[return_cockpit_array()] = c.target;
        EXPECT_EQ(OGL_background_cover(&lo, &hi), c.covers) << c.name;
        float piece[64][4];
        EXPECT_GT(TEX_background_pieces(piece, 64), 1) << c.name;
        const frame_pixels_struct ref = picture(0, c.look_up, c.target);
        const frame_pixels_struct fast = picture(1, c.look_up, c.target);
        ASSERT_EQ(ref.px.size(), fast.px.size());
        size_t differ = 0;
        for (size_t i = 0; i < ref.px.size(); i++) differ += ref.px[i] != fast.px[i];
        EXPECT_EQ(differ, 0u) << c.name;
    }
}

TEST_F(PanelCover, TheRowsSkippedAreTheOnesCovered)
{
    // 1024 x 768 at one pixel per unit: texel row v lies on window row v - look_up.
    ASSERT_EQ(mnw.x_res_now, 1024);
    ASSERT_EQ(mnw.y_res_now, 768);
    load_backdrop(0, 400);
    int lo = -1, hi = -1;
    mnw.look_up = 0.0f;
    mnw.look_up_CTR[return_cockpit_array()] = 0.0f;
    ASSERT_TRUE(OGL_background_cover(&lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 399);   // the last row's centre lies on the band's edge: spared
    // easing from 20 to 60: covered whatever the frame's step, so only up to 399 - 60
    mnw.look_up = 20.0f;
    mnw.look_up_CTR[return_cockpit_array()] = 60.0f;
    ASSERT_TRUE(OGL_background_cover(&lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 339);
    EXPECT_EQ(mnw.look_up, 20.0f) << "asking moves nothing";
    // a backdrop wholly clear but for the post: nothing covered
    load_backdrop(0, 0);
    EXPECT_FALSE(OGL_background_cover(&lo, &hi));
}
