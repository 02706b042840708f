// The 3-D flight-path screen (17) in a started simulator over the shipped region: the
// clip planes from the region's size, the view keys, a recorded circuit drawn over the
// terrain, and a region with no size, which draws the sky alone.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screens/screens.h"
#include "screens/small_screens.h"
#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/screens/screens_fixture.h"

namespace {

// Holds the six numbers of a recorded frustum call; count says how many such calls were found, and
// while it is 0 the numbers are no result.
struct frustum_struct { double l = 0, r = 0, b = 0, t = 0, n = 0, f = 0; int count = 0; };

// A line counts only when all six numbers are read from it. A later match overwrites an earlier
// one, so the values stand for the single projection of a frame only when count is 1.
frustum_struct frustum_of(const std::vector<std::string>& calls)
{
    frustum_struct fr;
    for (const std::string& c : calls)
        if (sscanf(c.c_str(), "frustum %lf %lf %lf %lf %lf %lf", &fr.l, &fr.r, &fr.b, &fr.t, &fr.n, &fr.f) == 6)
            fr.count++;
    return fr;
}

// Keeps the lines that begin with "rotate", in the order they were called, so index 0 is the first
// turn given to GL.
std::vector<std::string> rotations(const std::vector<std::string>& calls)
{
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind("rotate", 0) == 0) out.push_back(c);
    return out;
}

// The cases share one start in a whole run.
class PathScreen : public SharedScreens {
protected:
    void SetUp() override
    {
        // The cases share one simulator, so pat is zeroed here and again in TearDown; otherwise a
        // circuit recorded by one case would still be there in the next.
        SharedScreens::SetUp();
        memset(&pat, 0, sizeof pat);
        open(17);
    }
    void TearDown() override
    {
        memset(&pat, 0, sizeof pat);
        SharedScreens::TearDown();
    }
    // Records the GL calls of one draw of the screen and returns them as text lines; the pixels
    // are copied out only when s is given.
    static std::vector<std::string> drawn(screen_pixels_struct* s = nullptr)
    {
        GLR_start();
        screen_pixels_struct p = SCR_draw(manage_thr);
        if (s) *s = p;
        return GLR_stop();
    }
    static double diagonal()
    {
        return hypot((double)env.hi_x - env.lo_x, (double)env.hi_z - env.lo_z);
    }
    // A wide circuit 3,000 ft above the field, as the replay ring keeps snapshots.
    static void record_circuit()
    {
        const double lat0 = flt[0].dob_lat, lon0 = flt[0].dob_lon, ele = flt[0].dob_ele + 900.0;
        for (int c = 0; c < PAT_SNAPS; c++) {
            // The angle stops one step short of a full turn, so the last snapshot does not repeat
            // the first. At c = 0 the point is 0.35 degrees of longitude from the field, a quarter
            // of the way round 0.25 degrees of latitude.
            const double a = 2.0 * M_PI * c / (double)PAT_SNAPS;
            snap_struct& s = pat.snap[c];
            s.chr_dat[0] = 1;
            s.lat_lon_ele[0] = lat0 + 0.25 * sin(a);
            s.lat_lon_ele[1] = lon0 + 0.35 * cos(a);
            s.lat_lon_ele[2] = ele;
            s.lcl_net_time[1] = (float)c;
        }
    }
    // Pixels of the view's box, (10, 10) to (win_dx - 10, win_dy - 30), matching pred.
    template <class P> static int count_in_box(const screen_pixels_struct& s, P pred)
    {
        int n = 0;
        // The margins keep the box's edge out of the count. Window units are used directly as
        // pixels, which holds only while the screen is drawn unscaled.
        const int x0 = (int)(mnw.win_x + 12), x1 = (int)(mnw.win_x + mnw.win_dx - 12);
        const int y0 = (int)(mnw.win_y + 32), y1 = (int)(mnw.win_y + mnw.win_dy - 32);
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += pred(s.at(x, y));
        return n;
    }
};

TEST_F(PathScreen, ClipPlanesComeFromTheRegionDiagonal)
{
    Unseen unseen;
    // Marker values adding up to 110, which must be back once the draw has returned.
    ren.i1_plot = 11, ren.i2_plot = 22, ren.j1_plot = 33, ren.j2_plot = 44;
    const std::vector<std::string> calls = drawn();
    const frustum_struct fr = frustum_of(calls);
    ASSERT_EQ(fr.count, 1);
    const double d = diagonal();
    ASSERT_GT(d, 100000.0) << "the shipped region is a few hundred kilometres across";
    // Dividing by the expected value makes the tolerance relative. With d = 300,000 the far plane
    // is 450,000 and the near plane 45, a ratio of 10,000 whatever the region's size.
    EXPECT_NEAR(fr.f / (1.5 * d), 1.0, 1e-4);
    EXPECT_NEAR(fr.n / (1.5e-4 * d), 1.0, 1e-4);
    EXPECT_NEAR(fr.r / fr.n, 1.0, 1e-3) << "edges -1 to 1 at the near plane";
    float n = 0, f = 0;
    EXPECT_EQ(SSC_path_planes(&n, &f), 1);
    EXPECT_NEAR(f, 1.5 * d, 1.5 * d * 1e-5);
    // Moved away by a quarter of the far plane.
    bool moved = false;
    // A quarter of 1.5 d is 0.375 d, negative because GL looks down the negative z axis. Other
    // translations may occur; one within 0.1 % is enough.
    for (const std::string& c : calls) {
        float x, y, z;
        if (sscanf(c.c_str(), "translate %f %f %f", &x, &y, &z) == 3 && fabs(z + 0.375 * d) < 0.375 * d * 1e-3) moved = true;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(ren.i1_plot + ren.i2_plot + ren.j1_plot + ren.j2_plot, 11 + 22 + 33 + 44) << "the drawing bounds come back";
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(PathScreen, ViewKeysTurnAndZoomTheView)
{
    Unseen unseen;
    ren.circ_the_rad = 0.5f, ren.circ_psi_rad = 1.0f;
    ren.plan_zoom = 7.0f;
    // Taken at zoom 7, before any key, as the reference for the ratio below.
    const frustum_struct before = frustum_of(drawn());
    // One frame takes the three kinds of key: the turns and the zoom.
    TIN_key(SDLK_LEFT);
    TIN_key(SDLK_UP);
    for (int k = 0; k < 3; k++) TIN_key((unsigned char)mnw.key[89]);
    // The keys sent above take effect in this frame, so the view values are read only after it.
    frames(1);
    EXPECT_GT(ren.circ_psi_rad, 1.0f) << "the left arrow turns the view";
    EXPECT_GT(ren.circ_the_rad, 0.5f) << "the up arrow tilts it";
    EXPECT_GT(ren.plan_zoom, 7.0f);
    const std::vector<std::string> calls = drawn();
    const frustum_struct after = frustum_of(calls);
    // The frustum's edge shrinks as the zoom grows: from 7 to 8 it would become 7/8 = 0.875 of
    // what it was.
    EXPECT_NEAR(after.r / before.r, 7.0 / ren.plan_zoom, 1e-3) << "zoomed in by the zoom ratio";
    const std::vector<std::string> rot = rotations(calls);
    ASSERT_EQ(rot.size(), 2u);
    char want[2][80];
    // Written to three decimals like the recorded lines, so the strings can be compared whole.
    // Pitch about x comes first, then heading about y; GL applies the later call to the points
    // first.
    snprintf(want[0], sizeof want[0], "rotate %.3f 1.000 0.000 0.000", ren.circ_the_rad * 180.0 / M_PI);
    snprintf(want[1], sizeof want[1], "rotate %.3f 0.000 1.000 0.000", ren.circ_psi_rad * 180.0 / M_PI);
    EXPECT_EQ(rot[0], want[0]);
    EXPECT_EQ(rot[1], want[1]);

    // The turn must still be issued, with angle 0, so two rotations are expected here too.
    ren.circ_the_rad = NAN;
    const std::vector<std::string> bad = rotations(drawn());
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0], "rotate 0.000 1.000 0.000 0.000") << "a pitch that is no number draws level";
}

TEST_F(PathScreen, ARecordedCircuitIsDrawnOverTheTerrain)
{
    // Both pictures use the same view, so the recorded circuit is what sets them apart.
    ren.circ_the_rad = 0.9f, ren.circ_psi_rad = 0.3f;
    screen_pixels_struct plain, with_path;
    drawn(&plain);
    record_circuit();
    drawn(&with_path);
    const unsigned char* sky = ren.raw_sky_256[0][8][32][8];
    const int not_sky = count_in_box(plain, [&](const unsigned char* p) {
        // The three channel differences are summed: 10 in each gives 30 and still counts as sky.
        return abs(p[0] - sky[0]) + abs(p[1] - sky[1]) + abs(p[2] - sky[2]) > 30;
    });
    EXPECT_GT(not_sky, 20000) << "the terrain fills much of the view";
    int changed = 0, redder = 0;
    const int x0 = (int)(mnw.win_x + 12), x1 = (int)(mnw.win_x + mnw.win_dx - 12);
    for (int y = (int)mnw.win_y + 32; y < (int)(mnw.win_y + mnw.win_dy - 32); y++)
        for (int x = x0; x < x1; x++) {
            const unsigned char *a = plain.at(x, y), *b = with_path.at(x, y);
            if (memcmp(a, b, 3) == 0) continue;
            changed++;
            // Red must rise while green does not, so a pixel that merely gets brighter is not
            // counted: (90, 120, 80) to (200, 60, 50) counts, to (100, 130, 90) does not.
            redder += b[0] > a[0] && b[1] <= a[1];
        }
    EXPECT_GT(changed, 300) << "the circuit shows";
    EXPECT_GT(redder, changed / 3) << "as a red line";
    PICT_save("path_3d_ksbd_circuit", with_path.w, with_path.h, with_path.px);
}

TEST_F(PathScreen, ARegionWithNoSizeDrawsTheSkyAlone)
{
    // With a circuit present, the case also shows that the path is left out when the region has no
    // size.
    record_circuit();
    ren.i1_plot = 1, ren.i2_plot = 2, ren.j1_plot = 3, ren.j2_plot = 4;
    // Equal edges make the diagonal 0, and so both clip planes 0, which glFrustum does not accept.
    env.lo_x = env.hi_x = env.lo_z = env.hi_z = 1234.0f;
    screen_pixels_struct s;
    const std::vector<std::string> calls = drawn(&s);
    EXPECT_EQ(frustum_of(calls).count, 0);
    // Started at 1 so that the zero sum below proves the function wrote to them.
    float n = 1, f = 1;
    EXPECT_EQ(SSC_path_planes(&n, &f), 0);
    EXPECT_EQ(n + f, 0.0f);
    const unsigned char* sky = ren.raw_sky_256[0][8][32][8];
    const int off = count_in_box(s, [&](const unsigned char* p) {
        return abs(p[0] - sky[0]) + abs(p[1] - sky[1]) + abs(p[2] - sky[2]) > 6;
    });
    const unsigned char* mid = s.at((int)(mnw.win_x + mnw.win_dx / 2), (int)(mnw.win_y + mnw.win_dy / 2));
    EXPECT_EQ(off, 0) << "only the sky colour in the view's box: " << (int)mid[0] << " " << (int)mid[1] << " "
                      << (int)mid[2] << " against " << (int)sky[0] << " " << (int)sky[1] << " " << (int)sky[2];
    // The bounds must also come back when no projection is set up: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(ren.i1_plot + ren.i2_plot + ren.j1_plot + ren.j2_plot, 10);
    // A NaN edge makes the diagonal NaN, for which every ordered comparison is false, so it is
    // tried apart from the zero size.
    env.lo_x = NAN;
    EXPECT_EQ(SSC_path_planes(&n, &f), 0);
}

}  // namespace
