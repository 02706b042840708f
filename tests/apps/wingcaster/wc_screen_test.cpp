// The editor's screen: the first start's defaults, the field limits, the plot's scales
// and grid, where a table row lands on the plot, and what a click on a field changes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/airfoil.h"
#include "apps/wingcaster/wc_commands.h"
#include "apps/wingcaster/wc_files.h"
#include "apps/wingcaster/wc_screen.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/prefs.h"
#include "tests/apps/wingcaster/wc_fixture.h"

namespace {

enum { F_RE_NUM = 0, F_LLINRANGE = 5, F_LSTALL = 7, F_DMIN = 11 };

class WcScreen : public WcDrawn {};

}  // namespace

TEST_F(WcScreen, TheFirstStartShowsTheDefaultsUnderUntitledInTheNarrowRangeWithTheLiftGrid)
{
    set.C_path[0] = 0;
    set.airfoil_mod = 1;
    WC_start_files();   // no preferences in a fresh folder
    WC_frames(1);
    const airfoil_struct& a = WC_foil();
    EXPECT_STREQ(set.C_file, "Untitled.afl");
    EXPECT_EQ(set.airfoil_mod, 0);
    EXPECT_EQ(set.full_range, 0);
    EXPECT_EQ(wcp.scale_type, WC_LIFT);
    EXPECT_EQ(wcp.cds, 50.0f);
    EXPECT_EQ(wcp.scan_x, (WC_X1 + WC_X2) / 2) << "the read-out starts mid-box";
    EXPECT_EQ(a.re_num[0][0], 4.5f);
    EXPECT_EQ(a.Lstall, 1.6f);
    EXPECT_EQ(a.Dmin, 0.0065f);
    EXPECT_EQ(a.cm4, -0.075f);
    // The tables are the generator's for those parameters.
    static airfoil_struct g;
    g = a;
    ASSERT_EQ(AFL_make_tables(&g, 0, 0), 1);
    EXPECT_EQ(memcmp(g.cl, a.cl, sizeof g.cl), 0);
    EXPECT_EQ(memcmp(g.cd, a.cd, sizeof g.cd), 0);
}

TEST_F(WcScreen, DminClickedBelowItsLimitComesBackToTheLimitInTheSameFrame)
{
    WC_foil().Dmin = 0.0001f;
    set.airfoil_mod = 0;
    WC_click_field(F_DMIN, 4, false);   // the last cell: -0.0001, which the field allows
    EXPECT_FLOAT_EQ(WC_foil().Dmin, 0.0001f);
    EXPECT_EQ(set.airfoil_mod, 1);
    EXPECT_EQ(wcp.scale_type, WC_DRAG);
    // The regeneration came after the limit: its tables are those of 0.0001.
    static airfoil_struct g;
    g = WC_foil();
    AFL_make_tables(&g, 0, 0);
    EXPECT_EQ(memcmp(g.cd, WC_foil().cd, sizeof g.cd), 0);
}

TEST_F(WcScreen, TheStallAnglesAreHeldByTheLinearRangeWhichWinsPastTwenty)
{
    struct { float lin, min_in, max_in, min_out, max_out; } cases[] = {
        {10, -25, 25, -20, 20},   // the outer bounds
        {10, -10.5f, 10.5f, -11, 11},   // the linear range's
        {10, -15, 15, -15, 15},
        {25, -19.999f, 19.999f, -26, 26},   // crossed: the linear range wins
        {0, NAN, NAN, -20, 20},
    };
    for (const auto& c : cases) {
        airfoil_struct& a = WC_foil();
        a.Llinrange = c.lin;
        a.almin[0][0] = c.min_in;
        a.almax[0][0] = c.max_in;
        WC_limits(&a);
        EXPECT_EQ(a.almin[0][0], c.min_out) << c.lin << " " << c.min_in;
        EXPECT_EQ(a.almax[0][0], c.max_out) << c.lin << " " << c.max_in;
    }
    // Each frame the range fields pull the angles back first, the limits push them out again.
    WC_foil().Llinrange = 25;
    WC_frames(3);
    EXPECT_EQ(WC_foil().almin[0][0], -26.0f);
    EXPECT_EQ(WC_foil().almax[0][0], 26.0f);
    WC_foil().Dal10 = 0;
    WC_frames(1);
    EXPECT_FLOAT_EQ(WC_foil().Dal10, 0.0002f);
}

TEST_F(WcScreen, TheRangeMenuSwitchesTheDragScaleAndItsGrid)
{
    auto drag_step = [] {
        float v[64];
        const int n = WC_grid_lines(WC_DRAG, set.full_range, v);
        EXPECT_EQ(n, 40);
        return v[1] - v[0];
    };
    set.full_range = 0;
    WC_frames(1);
    EXPECT_EQ(wcp.cds, 50.0f);
    EXPECT_NEAR(drag_step(), 0.001f, 1e-7);
    WC_menu(600);
    WC_frames(1);
    EXPECT_EQ(set.full_range, 1);
    EXPECT_EQ(wcp.cds, 0.5f);
    EXPECT_NEAR(drag_step(), 0.1f, 1e-6);
    WC_menu(600);
    EXPECT_EQ(set.full_range, 0);

    // The labelled lines: lift -2 to 2 by 0.1 without 0, moment -1 to 1 by 0.05.
    float v[64];
    ASSERT_EQ(WC_grid_lines(WC_LIFT, 0, v), 40);
    EXPECT_FLOAT_EQ(v[0], -2.0f);
    EXPECT_FLOAT_EQ(v[39], 2.0f);
    EXPECT_NEAR(v[19], -0.1f, 1e-6) << "zero is skipped";
    EXPECT_NEAR(v[20], 0.1f, 1e-6);
    ASSERT_EQ(WC_grid_lines(WC_MOMENT, 1, v), 40);
    EXPECT_FLOAT_EQ(v[0], -1.0f);
    EXPECT_NEAR(v[1] - v[0], 0.05f, 1e-6);
}

TEST_F(WcScreen, AClickOnTheReynoldsNumberRegeneratesAndMarksButKeepsTheGrid)
{
    wcp.scale_type = WC_MOMENT;
    set.airfoil_mod = 0;
    WC_foil().cl[0][0][360] = 99;   // stale tables
    const float re = WC_foil().re_num[0][0];
    WC_click_field(F_RE_NUM, 1, true);
    EXPECT_FLOAT_EQ(WC_foil().re_num[0][0], re + 1);
    EXPECT_NE(WC_foil().cl[0][0][360], 99.0f) << "regenerated";
    EXPECT_EQ(set.airfoil_mod, 1);
    EXPECT_EQ(wcp.scale_type, WC_MOMENT);

    // A frame without a click changes nothing, even with stale tables.
    set.airfoil_mod = 0;
    WC_foil().cl[0][0][360] = 99;
    WC_frames(1);
    EXPECT_EQ(WC_foil().cl[0][0][360], 99.0f);
    EXPECT_EQ(set.airfoil_mod, 0);
}

TEST_F(WcScreen, NonNumbersInTheParametersAreHeldByTheFieldsOnTheFirstDraw)
{
    airfoil_struct& a = WC_foil();
    a.Lstall = NAN;
    a.clB[0][0] = NAN;
    a.almin[0][0] = NAN;
    a.Dmin = NAN;
    WC_frames(1);
    EXPECT_EQ(a.Lstall, 0.0f);
    EXPECT_FLOAT_EQ(a.clB[0][0], -9.9999f);
    EXPECT_LE(a.almin[0][0], -11.0f);
    EXPECT_GE(a.almin[0][0], -20.0f);
    EXPECT_FLOAT_EQ(a.Dmin, 0.0001f);
}

TEST_F(WcScreen, TableRowsLandOnTheirPiecesOfThePlot)
{
    const float w = WC_X2 - WC_X1, ym = (WC_Y1 + WC_Y2) / 2;
    struct { int row; float full_x, narrow_x; } cases[] = {
        {0, WC_X1, WC_X1 - 160.0f / 400 * w},
        {159, WC_X1 + 159.0f / 160 * (WC_X_N160 - WC_X1), WC_X1 - 1.0f / 400 * w},
        {160, 651.78f, WC_X1},
        {360, (651.78f + 722.22f) / 2, WC_X1 + w / 2},
        {560, 722.22f, WC_X2},
        {561, WC_X_P160 + 1.0f / 160 * (WC_X2 - WC_X_P160), WC_X2 + 1.0f / 400 * w},
        {720, WC_X2, WC_X2 + 160.0f / 400 * w},
    };
    for (const auto& c : cases) {
        float x, y;
        EXPECT_EQ(WC_plot_xy(1, c.row, 0, &x, &y), 1) << c.row;
        EXPECT_NEAR(x, c.full_x, 0.01f) << c.row;
        EXPECT_EQ(y, ym);
        const int inside = WC_plot_xy(0, c.row, 0, &x, &y);
        EXPECT_NEAR(x, c.narrow_x, 0.01f) << c.row;
        EXPECT_EQ(inside, c.row >= 160 && c.row <= 560) << c.row << ": rows beyond +-20 are skipped";
    }
    // The full range is linear in degrees: 1 deg is as wide in each piece.
    float a, b, p, q, unused;
    WC_plot_xy(1, 100, 0, &a, &unused);
    WC_plot_xy(1, 101, 0, &b, &unused);
    WC_plot_xy(1, 300, 0, &p, &unused);
    WC_plot_xy(1, 310, 0, &q, &unused);
    EXPECT_NEAR(b - a, q - p, 1e-3f);
    EXPECT_NEAR(b - a, w / 360, 1e-3f);
    // A vertex above or below the box is skipped; the edges are in.
    float x, y;
    EXPECT_EQ(WC_plot_xy(0, 360, 1.0f, &x, &y), 1);
    EXPECT_EQ(y, WC_Y2);
    EXPECT_EQ(WC_plot_xy(0, 360, 1.01f, &x, &y), 0);
    EXPECT_EQ(WC_plot_xy(0, 360, -1.01f, &x, &y), 0);
    EXPECT_EQ(WC_plot_xy(0, 360, NAN, &x, &y), 0);
}

TEST_F(WcScreen, TheReadOutFindsTheRowAndAngleUnderTheLine)
{
    struct { int full; float x; int row; float angle; } cases[] = {
        {0, WC_X1, 160, -20}, {0, WC_X2, 560, 20}, {0, (WC_X1 + WC_X2) / 2, 360, 0},
        {0, 100, 160, -20}, {0, 2000, 560, 20},   // held in the box
        {1, WC_X1, 0, -180}, {1, WC_X_N160, 160, -20}, {1, WC_X_P160, 560, 20}, {1, WC_X2, 720, 180},
        {1, (WC_X_N160 + WC_X_P160) / 2, 360, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WC_row_at(c.full, c.x), c.row) << c.full << " " << c.x;
        EXPECT_NEAR(WC_angle_at(c.full, c.x), c.angle, 1e-3f) << c.full << " " << c.x;
    }
    // The line follows the mouse inside the box only.
    WC_frames(1);
    mnw.mx = 500;
    mnw.my = 300;
    WC_frame();
    EXPECT_EQ(wcp.scan_x, 500.0f);
    mnw.mx = 200;
    WC_frame();
    EXPECT_EQ(wcp.scan_x, 500.0f);
}

TEST_F(WcScreen, QuittingWithoutSavingKeepsTheChangedFlagForTheNextStart)
{
    set.airfoil_mod = 1;
    g_done = 0;
    WC_menu(307);   // the question answers "don't save" in tests
    EXPECT_EQ(g_done, 1);
    EXPECT_EQ(set.airfoil_mod, 1);
    ASSERT_EQ(handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path), 1);
    g_done = 0;
    set.airfoil_mod = 0;
    WC_start_files();
    EXPECT_EQ(set.airfoil_mod, 1) << "the reopened airfoil shows as changed";
}

namespace {

// The fields' side of the screen as drawn, 3 bytes a pixel.
std::vector<unsigned char> fields_side()
{
    mnw.mouse_clicked = 0;
    mnw.mx = mnw.my = 1;
    OGL_plot_background();
    WC_frame();
    const int w = 325, h = mnw.y_res_now;
    std::vector<unsigned char> px((size_t)w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace

// The labels over the fields once lay on the arrows of the field above: every pixel a
// label draws lies on the bare panel (the same screen drawn without the labels shows
// no arrow, frame or digit there).
TEST_F(WcScreen, FieldLabelsStandOnTheBarePanelClearOfTheArrows)
{
    WC_frames(1);
    const std::vector<unsigned char> with = fields_side();
    char kept[27][500];
    for (int k = 0; k < 27; k++) {
        memcpy(kept[k], mnw.text[k], sizeof kept[k]);
        mnw.text[k][0] = 0;
    }
    const std::vector<unsigned char> without = fields_side();
    for (int k = 0; k < 27; k++) memcpy(mnw.text[k], kept[k], sizeof kept[k]);
    // The bare panel's colour: what most of the side shows.
    const unsigned char* panel = &without[((size_t)mnw.y_res_now / 2 * 325 + 5) * 3];
    int label_px = 0, on_art = 0;
    for (size_t i = 0; i < with.size(); i += 3) {
        if (memcmp(&with[i], &without[i], 3) == 0) continue;
        label_px++;
        int d = 0;
        for (int c = 0; c < 3; c++) d = std::max(d, std::abs(without[i + c] - panel[c]));
        if (d > 8) on_art++;
    }
    EXPECT_GT(label_px, 1000) << "the labels are drawn";
    EXPECT_EQ(on_art, 0) << "label pixels over arrows, frames or digits";
}

