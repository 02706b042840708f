// The Kestrel T360G's highway-in-the-sky view as its pilot meets it: the aircraft opened
// from File > Open Aircraft..., flown over KSBD in whole frames of three dome renders,
// the view read back from the screen: sky above, the land cell's colours below, the sky
// green under night vision, KSBD's runways where the view projects their strips, the world
// around the panel the same with the view as without it; then a new start over the sea
// clicked on the local map, water below. With AERODECK_PICTURES set the screen is kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "panel/glass/hud.h"
#include "shell/HL_TYPES.h"
#include "world/region.h"
#include "world/world_lists.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"

namespace {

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

// how far apart two colours' hues lie: their channels each as a share of their sum
float hue_distance(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    const float sa = a[0] + a[1] + a[2] + 1e-3f, sb = b[0] + b[1] + b[2] + 1e-3f;
    float d = 0.0f;
    for (int k = 0; k < 3; k++) d += (a[k] / sa - b[k] / sb) * (a[k] / sa - b[k] / sb);
    return std::sqrt(d);
}

bool differ(const unsigned char* p, const unsigned char* q)
{
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 6;
}

// The view's matrices as its runways are drawn (the polygon offset goes on in its
// viewport), the last dome render's.
struct view_matrices {
    GLdouble model[16], proj[16];
    GLint vp[4];
    int side = 0, seen = 0;
};
view_matrices vm;
void take_matrices(const std::string& call)
{
    if (call != "enable 8037") return;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] != vp[3] || std::abs(vp[2] - vm.side) > 1) return;
    glGetDoublev(GL_MODELVIEW_MATRIX, vm.model);
    glGetDoublev(GL_PROJECTION_MATRIX, vm.proj);
    for (int k = 0; k < 4; k++) vm.vp[k] = vp[k];
    vm.seen++;
}

// a world point on the window, with w > 0 when it lies before the eye
bool project(const float* p, double* wx, double* wy)
{
    double e[4], c[4];
    for (int r = 0; r < 4; r++)
        e[r] = vm.model[r] * p[0] + vm.model[4 + r] * p[1] + vm.model[8 + r] * p[2] + vm.model[12 + r];
    for (int r = 0; r < 4; r++) c[r] = vm.proj[r] * e[0] + vm.proj[4 + r] * e[1] + vm.proj[8 + r] * e[2] + vm.proj[12 + r] * e[3];
    if (c[3] <= 0.0) return false;
    *wx = vm.vp[0] + (c[0] / c[3] + 1.0) * 0.5 * vm.vp[2];
    *wy = vm.vp[1] + (c[1] / c[3] + 1.0) * 0.5 * vm.vp[3];
    return true;
}

// the region's runway strips as window quads: each piece between two cross sections,
// with the shoulders a quarter of the strip's width each side where it has them
std::vector<std::array<double, 8>> runway_quads()
{
    std::vector<std::array<double, 8>> out;
    for (int l = 0; l <= apt_lcl_max && l < REGION_APTS; l++) {
        const int a = apt_lcl_to_wrl[l];
        if (a < 0 || a >= (int)vec_apt.size()) continue;
        for (const vec_rwy_struct& r : vec_apt[a].rwy) {
            if (r.num_str[0] == 'x' || r.geo_ind < 0 || r.geo_ind >= (int)vec_rwy_geo.size()) continue;
            const auto& pol = vec_rwy_geo[r.geo_ind].vec_rwy_pol;
            if (pol.size() < 2) continue;
            const float k = r.shoulder == 1 || r.shoulder == 2 ? 0.25f : 0.0f;
            float f[3];
            for (int a = 0; a < 3; a++) f[a] = (pol[0].xyz[0][a] - pol[0].xyz[1][a]) * k;
            auto edge = [&](int c, int side, float* out) {
                for (int a = 0; a < 3; a++) out[a] = pol[c].xyz[side][a] + (side == 0 ? f[a] : -f[a]);
            };
            for (size_t c = 0; c + 1 < pol.size(); c++) {
                std::array<double, 8> q;
                float p0[3], p1[3], p2[3], p3[3];
                edge((int)c, 0, p0), edge((int)c, 1, p1), edge((int)c + 1, 1, p2), edge((int)c + 1, 0, p3);
                const float* pts[4] = {p0, p1, p2, p3};
                bool ok = true;
                for (int k = 0; k < 4 && ok; k++) ok = project(pts[k], &q[2 * k], &q[2 * k + 1]);
                if (ok) out.push_back(q);
            }
        }
    }
    return out;
}

// within d pixels of a convex quad
bool near_quad(const std::array<double, 8>& q, double x, double y, double d)
{
    double sign = 0.0;
    for (int k = 0; k < 4; k++) {
        const double ax = q[2 * k], ay = q[2 * k + 1], bx = q[(2 * k + 2) % 8], by = q[(2 * k + 3) % 8];
        const double len = std::hypot(bx - ax, by - ay);
        if (len < 1e-9) continue;
        const double side = ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / len;
        if (sign == 0.0) sign = side >= 0.0 ? 1.0 : -1.0;
        if (side * sign < -d) return false;
    }
    return true;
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
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"General Aviation", "Kestrel T360G", "Kestrel T360G.acf"}));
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
    set.HUD_on = 0;   // the head-up display stowed: its deploying combiner would move over the world
    HUD_restart(0.0f);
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

    // KSBD's runways: the pixels they change in the view lie on their strips as the view
    // projects them, and the strips show
    vm.side = side;
    gl_record_hook = take_matrices;
    frame();
    gl_record_hook = nullptr;
    ASSERT_GE(vm.seen, 3) << "every dome render draws the runways";
    const screen_struct rw = read_screen();
    const int saved_max = apt_lcl_max;
    apt_lcl_max = -1;
    frame();
    apt_lcl_max = saved_max;
    const screen_struct bare = read_screen();
    const std::vector<std::array<double, 8>> quads = runway_quads();
    int changed = 0, off_strip = 0;
    for (int y = b.y; y < b.y + b.h; y++)
        for (int x = b.x; x < b.x + b.w; x++) {
            if (!differ(rw.at(x, y), bare.at(x, y))) continue;
            changed++;
            bool on = false;
            for (const auto& q : quads) on = on || near_quad(q, x + 0.5, y + 0.5, 1.5);
            off_strip += !on;
        }
    printf("runway pixels %d, %d off their strips, %zu pieces\n", changed, off_strip, quads.size());
    EXPECT_GT(changed, 100) << "the runway ahead shows";
    EXPECT_EQ(off_strip, 0);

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

    // A new start over the sea west of the coast, clicked on the local map: the region
    // moves a degree west under it, and the view draws round the cell the aircraft is
    // over, water below the sky.
    set.cus_alt = 2000.0f * 0.3048f;
    set.cus_psi = 240.0f;
    set.cus_acf_to_place = 0;
    TIN_menu({"Map", "Local Map..."});
    ASSERT_EQ(mnw.top_win, 16);
    frame();
    double sx, sy, sz;
    xdob_xyz_with_latlonel(&sx, &sy, &sz, 33.70, -118.50, 0.0);
    const float mx = (float)((sx - mnw.map_os_x) * mnw.map_pix_per_meter + mnw.map_x1_pix);
    const float my = (float)(mnw.map_y1_pix - (sz - mnw.map_os_z) * mnw.map_pix_per_meter);
    const float lon_wes = env.lon_wes;
    TIN_click_at(mx + mnw.win_x, my + mnw.win_y);
    ASSERT_EQ(mnw.top_win, 0) << "the map closes on the new start";
    ASSERT_NEAR(flt[0].dob_lat, 33.70, 0.02);
    ASSERT_NEAR(flt[0].dob_lon, -118.50, 0.02);
    for (int k = 0; k < 3; k++) frame();
    ASSERT_EQ(env.lon_wes, lon_wes - 1.0f) << "the region moved a degree west under the start";
    // the aircraft's cell is the one under it
    const int ci = f.i, cj = f.j;
    ASSERT_TRUE(ci >= 0 && cj >= 0 && ci + 1 < WORLD_GRID_I && cj + 1 < WORLD_GRID_J) << ci << " " << cj;
    EXPECT_LE(planexyz[ci][cj][0], f.dob_x) << "cell " << ci << " " << cj;
    EXPECT_GE(planexyz[ci + 1][cj][0], f.dob_x) << "cell " << ci << " " << cj;
    EXPECT_GE(planexyz[ci][cj][2], f.dob_z) << "cell " << ci << " " << cj;
    EXPECT_LE(planexyz[ci][cj + 1][2], f.dob_z) << "cell " << ci << " " << cj;
    // and so the ground under it is the sea's, 2,000 ft below
    EXPECT_NEAR(f.dob_y - f.terrain_y_cg, 2000.0 * 0.3048, 15.0);
    const std::vector<std::string> sea_calls = frame();
    const screen_struct sea = read_screen();
    PICT_save("kestrel_t360g_highway_view_over_the_sea", sea.w, sea.h, sea.rgb);
    const box_struct sb = view_box(sea_calls, side);
    ASSERT_EQ(sb.n, 3);
    const std::array<float, 3> sea_top = mean(sea, sb, sb.y + sb.h - 4, sb.y + sb.h - 2);
    EXPECT_NEAR(sea_top[2], 1.0f * 0.9f * 255.0f, 3.0f) << "the sky above";
    const std::array<float, 3> sea_low = mean(sea, sb, sb.y + 4, sb.y + sb.h / 4);
    const std::array<float, 3> water = cell_colour(197);
    printf("lower view over the sea %.0f %.0f %.0f, water cell %.0f %.0f %.0f\n", sea_low[0], sea_low[1],
           sea_low[2], water[0], water[1], water[2]);
    // Dark water takes a little of the fog its far corners carry across its large
    // strips: its hue, not its channels' ratios, against the water cell's and the land's.
    EXPECT_LT(hue_distance(sea_low, water), 0.12f) << "the water cell's hue below";
    EXPECT_LT(hue_distance(sea_low, water), 0.3f * hue_distance(sea_low, land)) << "water, not land";

    mnw.paused = 0;
}
