// The forward scenery view at KSBD as the user sees it: sky above, ground below, the
// horizon where the projection in force puts it, and moving up when the nose drops.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "tests/render/frame_fixture.h"
#include "tests/graphics2d/picture_save.h"

namespace {

struct shot_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    GLfloat P[16] = {0};
    GLint vp[4] = {0, 0, 0, 0};
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
};

// Draws one frame, keeping the projection and viewport of the 3-D scene.
shot_struct draw_frame()
{
    shot_struct s;
    hook_watch = [&](int phase) {
        if (phase != 2) return;
        glGetFloatv(GL_PROJECTION_MATRIX, s.P);
        glGetIntegerv(GL_VIEWPORT, s.vp);
    };
    WORLD_scene_per_frame();
    hook_watch = nullptr;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    s.w = mnw.x_res_now;
    s.h = mnw.y_res_now;
    s.px.assign((size_t)s.w * s.h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

void save(const shot_struct& s, const char* name)
{
    PICT_save(name, s.w, s.h, s.px);
}

// Window row (y up) where a world-level direction straight ahead appears, for a camera
// pitched the degrees given: the eye direction (0, sin, -cos) through the projection.
float horizon_row(const shot_struct& s, float pitch_deg)
{
    const float a = -pitch_deg * 0.017453292f;   // the horizon sits this far above the nose
    const float ey = sinf(a), ez = -cosf(a);
    const float yc = s.P[5] * ey + s.P[9] * ez, wc = -ez;
    return (float)s.vp[1] + (yc / wc + 1.0f) * 0.5f * (float)s.vp[3];
}

bool near_colour(const unsigned char* a, const unsigned char* b)
{
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) < 24;
}

// The lowest row from which every row upward differs from the ground colour, in a column.
int first_sky_row(const shot_struct& s, int x, const unsigned char* ground)
{
    int y = s.h - 1;
    while (y > 0 && !near_colour(s.at(x, y - 1), ground)) y--;
    return y;
}

}  // namespace

class FramePicture : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        mnw.has_joy = 1;   // a joystick: the overlay draws no yoke cross over the horizon's columns
    }
};

TEST_F(FramePicture, LevelForwardViewHorizon)
{
    ren.view_type_act = 1525;
    atm.vis_rep = 20000.0f;
    draw_frame();   // the first render finds the ground under the camera
    const shot_struct level = draw_frame();
    save(level, "ksbd_forward_level");
    const float predicted = horizon_row(level, 0.0f);
    ASSERT_GT(predicted, 20.0f);
    ASSERT_LT(predicted, level.h - 20.0f);

    const unsigned char* ground = level.at(level.w / 2, 5);
    EXPECT_GT(ground[1], ground[2]);   // green-brown land, not the blue of the sky
    for (int x : {10, level.w / 4, level.w / 2, 3 * level.w / 4, level.w - 10}) {
        EXPECT_NEAR(first_sky_row(level, x, ground), predicted, 3.0f) << x;
        for (int y = 0; y < (int)predicted - 3; y += 7) ASSERT_TRUE(near_colour(level.at(x, y), ground)) << x << " " << y;
        const unsigned char* sky = level.at(x, (int)predicted + 200);
        EXPECT_GT(sky[2], sky[1]) << x;   // blue above the haze
    }

    flt[0].the = -10.0f;
    flt[0].sin_the = sinf(-10.0f * 0.017453292f);
    flt[0].cos_the = cosf(-10.0f * 0.017453292f);
    draw_frame();
    const shot_struct down = draw_frame();
    save(down, "ksbd_forward_nose_down");
    const float moved = horizon_row(down, -10.0f);
    EXPECT_NEAR(moved - predicted, level.P[5] * tanf(10.0f * 0.017453292f) * 0.5f * level.vp[3], 0.5f);
    EXPECT_GT(moved - predicted, 50.0f);
    for (int x : {level.w / 4, 3 * level.w / 4}) EXPECT_NEAR(first_sky_row(down, x, ground), moved, 3.0f) << x;
}

// The window offsets and the dome reference of the preferences reached the camera as
// they came: one NaN blanked the frame. Not finite, each is drawn as 0.
TEST_F(FramePicture, AnOffsetOrReferenceNotFiniteDrawsAsZero)
{
    ren.view_type_act = 1525;
    draw_frame();
    const shot_struct plain = draw_frame();
    float* const fields[] = {&ren.off_lat_rat, &ren.off_vrt_rat, &ren.off_lat_deg, &ren.off_vrt_deg,
                             &ren.off_phi_deg, &ren.elum_ref_psi, &ren.elum_ref_the, &ren.elum_ref_phi};
    for (int k = 0; k < 8; k++)
        for (const float bad : {NAN, INFINITY, -INFINITY}) {
            float* const f = fields[k];
            *f = bad;
            draw_frame();
            const shot_struct s = draw_frame();
            *f = 0.0f;
            EXPECT_TRUE(std::isfinite(ren.final_psi) && std::isfinite(ren.final_the) && std::isfinite(ren.final_phi));
            EXPECT_TRUE(s.px == plain.px) << "field " << k << " = " << bad;
        }
}

// The last spoken line was drawn over the data rows shown on the screen, hiding their
// upper rows: with rows shown it stands under them, and the rows look the same whether
// a line is spoken or not.
TEST_F(FramePicture, TheSpokenLineKeepsClearOfTheDataRows)
{
    ren.view_type_act = 1525;
    set.text_out = 1;
    snprintf(mnw.verbal_string, sizeof mnw.verbal_string, "%s",
             "Skyvale tower, runway two four, cleared to land, wind two five zero at eight");
    for (int s : {2, 3, 4}) mnw.Breal[s] = 1;   // three rows in the left column
    auto shot = [](bool spoken) {
        mnw.verbal_timeout = spoken ? mnw.totl_time + 100.0f : mnw.totl_time - 1.0f;
        draw_frame();
        return draw_frame();
    };
    const shot_struct quiet = shot(false), said = shot(true);
    save(said, "spoken_line_under_data_rows");
    // The rows' labels and values: the left column, from the top of the window down
    // to below the third row.
    const int top = said.h - 1, bottom = said.h - 1 - (int)(3 * 38.0f + 30.0f);
    int differ_rows = 0, differ_below = 0;
    for (int y = bottom; y <= top; y++)
        for (int x = 0; x < 300; x++) differ_rows += !near_colour(quiet.at(x, y), said.at(x, y));
    for (int y = bottom - 90; y < bottom; y++)
        for (int x = 0; x < said.w; x++) differ_below += !near_colour(quiet.at(x, y), said.at(x, y));
    EXPECT_EQ(differ_rows, 0) << "pixels of the data rows the spoken line changed";
    EXPECT_GT(differ_below, 2000) << "the line is drawn, under the rows";
    for (int s : {2, 3, 4}) mnw.Breal[s] = 0;
}
