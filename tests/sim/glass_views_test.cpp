// The Kestrel T360G's highway-in-the-sky view as its pilot meets it: the aircraft opened
// from File > Open Aircraft..., flown over KSBD in whole frames of three dome renders,
// the view read back from the screen: sky above, the land cell's colours below, the sky
// green under night vision, and the world around the panel the same with the view as
// without it. With AERODECK_PICTURES set the screen is kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/sim_fixture.h"

namespace {

int slot_of(int type)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type) return i;
    return -1;
}

struct screen_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[((size_t)y * w + x) * 3]; }
};
screen_struct read_screen()
{
    screen_struct s;
    s.w = mnw.x_res_now, s.h = mnw.y_res_now;
    s.rgb.resize((size_t)s.w * s.h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.rgb.data());
    return s;
}

std::vector<std::string> frame()
{
    GLR_start();
    APPLICATION_update();
    return GLR_stop();
}

struct box_struct { int x = 0, y = 0, w = 0, h = 0, n = 0; };
// the view's box: the square viewports its size gives, one a dome render; the last is on the screen
box_struct view_box(const std::vector<std::string>& calls, int side)
{
    box_struct b;
    for (const std::string& c : calls) {
        box_struct v;
        if (std::sscanf(c.c_str(), "viewport %d %d %d %d", &v.x, &v.y, &v.w, &v.h) == 4 && v.w == v.h &&
            std::abs(v.w - side) <= 1) {
            v.n = b.n + 1;
            b = v;
        }
    }
    return b;
}

// the mean colour over rows y0..y1 of the box, 4 px in from its sides
std::array<float, 3> mean(const screen_struct& s, const box_struct& b, int y0, int y1)
{
    std::array<float, 3> m{};
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = b.x + 4; x < b.x + b.w - 4; x++, n++)
            for (int k = 0; k < 3; k++) m[k] += s.at(x, y)[k];
    for (float& v : m) v /= (float)n;
    return m;
}

bool differ(const unsigned char* p, const unsigned char* q)
{
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 6;
}

// the texel at the centre of a loaded texture: the body of a terrain cell
std::array<float, 3> cell_colour(int tex)
{
    int tw = 0, th = 0;
    OGL_bind(tex, 0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    if (tw <= 0 || th <= 0) return {0, 0, 0};
    std::vector<unsigned char> img((size_t)tw * th * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    const unsigned char* c = &img[((size_t)(th / 2) * tw + tw / 2) * 4];
    return {(float)c[0], (float)c[1], (float)c[2]};
}

// the hue of a mean colour against a cell's: red and blue each against green
void expect_hue(const std::array<float, 3>& got, const std::array<float, 3>& cell, const char* what)
{
    ASSERT_GT(got[1], 10.0f) << what;
    ASSERT_GT(cell[1], 10.0f) << what;
    EXPECT_NEAR(got[0] / got[1], cell[0] / cell[1], 0.12f) << what << ": red to green";
    EXPECT_NEAR(got[2] / got[1], cell[2] / cell[1], 0.15f * cell[2] / cell[1]) << what << ": blue to green";
}

// pixels of the world above the panel that differ between a and b, of those that hold
// still from a to a (a second screen of the same state: a blinking mark aside)
int world_changed(const screen_struct& a, const screen_struct& a2, const screen_struct& b, int* steady)
{
    int n = 0;
    *steady = 0;
    for (int y = a.h - 300; y < a.h; y++)
        for (int x = 0; x < a.w; x++) {
            if (differ(a.at(x, y), a2.at(x, y))) continue;
            ++*steady;
            n += differ(a.at(x, y), b.at(x, y));
        }
    return n;
}

}  // namespace

TEST(GlassViews, TheKestrelT360GShowsTheTerrainAheadInItsHighwayView)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ren.ins_brt = 0.9f;   // the sky takes the brightness of the view's first drawing, as it opens
    SIM_dialog_rows({"General Aviation", "Kestrel T360G", "Kestrel T360G.acf"});
    ASSERT_TRUE(SIM_pick_menu("File", "Open Aircraft..."));
    SIM_dialog_rows({});
    ASSERT_STREQ(veh[0].name, "Kestrel T360G.acf");
    const int slot = slot_of(191);
    ASSERT_GE(slot, 0);

    // 2,000 ft over KSBD, heading 060, level
    flt_struct& f = flt[0];
    set.cus_lat = (float)f.dob_lat;
    set.cus_lon = (float)f.dob_lon;
    set.cus_alt = 2000.0f * 0.3048f;
    set.cus_psi = 60.0f;
    set.cus_v = 120.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    set.avionics = set.battery = 1;
    mnw.paused = 1;
    for (int k = 0; k < 3; k++) frame();   // the panel scroll settles
    const std::vector<std::string> calls = frame();
    const screen_struct s = read_screen();
    PICT_save("kestrel_t360g_highway_view", s.w, s.h, s.rgb);
    const int side = (int)(166.0f * veh[0].ins_size[slot] * mnw.xy_scale);
    const box_struct b = view_box(calls, side);
    ASSERT_EQ(b.n, 3) << "every dome render draws the view";
    printf("view box %d %d %d x %d; heading %.1f, %.0f m\n", b.x, b.y, b.w, b.h, f.psi, f.dob_y);

    // the top rows: the sky colour at that brightness
    const std::array<float, 3> top = mean(s, b, b.y + b.h - 4, b.y + b.h - 2);
    EXPECT_NEAR(top[0], 0.7f * 0.9f * 255.0f, 3.0f);
    EXPECT_NEAR(top[1], 0.8f * 0.9f * 255.0f, 3.0f);
    EXPECT_NEAR(top[2], 1.0f * 0.9f * 255.0f, 3.0f);
    // the lower half: the land cell's hue, lit (the grid lines' few pixels aside)
    const std::array<float, 3> low = mean(s, b, b.y + 4, b.y + b.h / 4);
    const std::array<float, 3> land = cell_colour(196);
    printf("lower view %.0f %.0f %.0f, land cell %.0f %.0f %.0f\n", low[0], low[1], low[2], land[0], land[1], land[2]);
    expect_hue(low, land, "over KSBD");

    // night vision: the sky green
    ren.night_vision_on = 1;
    frame();
    const screen_struct nv = read_screen();
    PICT_save("kestrel_t360g_highway_view_night_vision", nv.w, nv.h, nv.rgb);
    const std::array<float, 3> green = mean(nv, b, b.y + b.h - 4, b.y + b.h - 2);
    EXPECT_LT(green[0], 8.0f);
    EXPECT_GT(green[1], 240.0f);
    EXPECT_LT(green[2], 8.0f);
    ren.night_vision_on = 0;

    // the world around the panel, drawn in the later dome renders, is the same without the view
    frame();
    const screen_struct with = read_screen();
    frame();
    const screen_struct again = read_screen();
    veh[0].ins_type[slot] = -1;
    frame();
    const screen_struct without = read_screen();
    veh[0].ins_type[slot] = 191;
    int steady = 0;
    EXPECT_EQ(world_changed(with, again, without, &steady), 0) << "the view leaves no fog or sun to the world";
    EXPECT_GT(steady, with.w * 290) << "the world holds still between paused frames";

    mnw.paused = 0;
}
