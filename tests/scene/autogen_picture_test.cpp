// The autogen as the user sees it, drawn under Xvfb over 500 m suburb cells with the
// shipped spec, objects and sheets: by day houses and trees rise above the horizon, a
// suburb cell holds a suburb's buildings, at night the lights come on, a forest patch
// darkens the ground and casts its shadow away from the sun; several dome renders of a
// frame drive the road cars once; the trees go out as one draw.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <vector>

#include "render/terrain.h"
#include "render/world_init.h"
#include "render/world_frame.h"
#include "scene/autogen.h"
#include "scene/scene_layers.h"
#include "graphics2d/draw3d.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/view_setup.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

constexpr float CELL = 500.0f;




void clear()
{
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<unsigned char> grab(int* w, int* h)
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    *w = vp[2], *h = vp[3];
    std::vector<unsigned char> px((size_t)vp[2] * vp[3] * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

void save(const char* name)
{
    if (!getenv("AERODECK_PICTURES")) return;
    int w, h;
    const std::vector<unsigned char> px = grab(&w, &h);
    PICT_save(name, w, h, px);
}

float brightness_at(int x, int y)   // the mean of the 5 x 5 pixels round (x, y), 0..255
{
    unsigned char px[75];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x - 2, y - 2, 5, 5, GL_RGB, GL_UNSIGNED_BYTE, px);
    float s = 0;
    for (unsigned char v : px) s += v;
    return s / 75.0f;
}

}  // namespace

class AutogenPicture : public Drawn {
protected:
    int suburb = -1;
    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        CON_set_planet(0);
        mnw.tex_res = 4;
        ren.current_alpha = 1.0f;
        // A fresh context: nothing of an earlier case's textures or objects holds.
        init_world_forget();
        WORLD_init_forget();
        vec_mod.clear();
        OBJ_forget();
        OBJ_draw_forget();
        init_world_rendering(2);   // the tree, forest, light and person sheets
        env.planet = 0;
        env.lo_x = -CELL * 225, env.hi_x = CELL * 225, env.lo_z = -CELL * 200, env.hi_z = CELL * 200;
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) {
                planexyz[i][j][0] = CELL * (float)(i - 225);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -CELL * (float)(j - 200);
                landuse[i][j] = 80;   // suburb
                is_apt[i][j] = 0;
                ter_inrange[i][j] = 1;
            }
        flt[0].dob_lat = flt[0].dob_lon = 0.0;
        init_world_rendering(4);   // the suburb picture and its spec, with the objects it names
        suburb = ren.tex_of_use[80];
        ren.i1_plot = ren.j1_plot = 0;
        ren.i2_plot = 449;
        ren.j2_plot = 399;
        ren.ic_plot = 225;
        ren.jc_plot = 200;
        ren.aglevel = 5;
        ren.agdist = 2;
        ren.lite_rat_on = 0.0f;
        ren.shadow_final_tex = 0;
        ren.car_size = 0;
        scn.sqr_max_dis_parked = scn.sqr_max_dis_moving = 1852.0f * 1852.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        dome_dt = 0.05f;
    }
};

TEST_F(AutogenPicture, ByDayHousesAndTreesStandAboveTheGround)
{
    ASSERT_TRUE(suburb >= 0 && suburb < AG_TEXES);
    ASSERT_FALSE(ag[suburb][AG_OBJ].obj.empty()) << "the shipped suburb spec and its objects";
    ASSERT_FALSE(ag[suburb][AG_TRE].obj.empty());
    VIEW_light(0.4f, 0.7f);
    // From 4 m over the middle of a cell, looking north: the flat ground never reaches
    // above the middle row, so whatever shows there stands on it.
    auto above_horizon = [&](int level) {
        ren.aglevel = level;
        VIEW_camera(CELL * 0.5f, 4.0f, -CELL * 0.1f, 0.0f);
        ren.local_y_vp = 0.0f;
        clear();
        plot_cus_spec();
        int w, h, n = 0;
        const std::vector<unsigned char> px = grab(&w, &h);
        for (int y = h / 2 + 3; y < h; y++)
            for (int x = 0; x < w; x++) {
                const unsigned char* p = &px[((size_t)y * w + x) * 3];
                n += p[0] + p[1] + p[2] > 30;
            }
        return n;
    };
    EXPECT_EQ(above_horizon(0), 0) << "no autogen: an empty sky";
    const int day = above_horizon(5);
    save("autogen_day");
    EXPECT_GT(day, 2000) << "buildings and trees against the sky";
    // A tree placed ahead shows its crown where it stands.
    const ag_box_struct b = AG_box();
    int seen = 0, tried = 0;
    for (int i = b.i1; i <= b.i2; i++)
        for (int j = 200; j <= b.j2; j++) {
            const std::vector<ag_obj_struct>& l = ag[suburb][AG_TRE].obj;
            for (size_t k = 0; k < l.size(); k++) {
                float p[3];
                if (!AG_place(l[k], i, j, (int)k, p) || p[2] > -CELL * 0.5f) continue;
                int x, y;
                VIEW_project(p[0], 10.0f, p[2], &x, &y);
                GLint vp[4];
                glGetIntegerv(GL_VIEWPORT, vp);
                if (x < 3 || y < 3 || x > vp[2] - 4 || y > vp[3] - 4) continue;
                tried++;
                seen += brightness_at(x, y) > 10.0f;
            }
        }
    ASSERT_GT(tried, 5);
    EXPECT_GT(seen, tried * 3 / 4) << "trees 10 m up where they were placed, or something nearer in front";
}

// Thousands of trees cost the driver one call a vertex: the box's trees go out as one
// draw from arrays, the same crossed quads.
TEST_F(AutogenPicture, TheTreesGoOutAsOneDraw)
{
    ASSERT_TRUE(suburb >= 0 && suburb < AG_TEXES);
    VIEW_light(0.4f, 0.7f);
    VIEW_camera(CELL * 0.5f, 4.0f, -CELL * 0.1f, 0.0f);
    ren.local_y_vp = 0.0f;
    clear();
    GLR_start();
    plot_cus_spec();
    const std::vector<std::string> calls = GLR_stop();
    int draws = 0, arrays = 0, count = 0;
    bool trees = false;
    for (size_t k = 0; k < calls.size(); k++) {
        unsigned t;
        if (sscanf(calls[k].c_str(), "bind %u", &t) == 1) trees = t == 379;
        if (!trees) continue;
        draws += calls[k] == "begin 0007";
        int first, n;
        if (sscanf(calls[k].c_str(), "arrays 0007 %d %d", &first, &n) == 2) arrays++, count = n;
    }
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(arrays, 1);
    EXPECT_EQ(count % 8, 0) << "two crossed quads a tree";
    EXPECT_GT(count, 8 * 100);
}

// A person at the airport's edge, drawn as its seven boxes from arrays, shows as the
// same boxes drawn one call a vertex do, to the byte.
TEST_F(AutogenPicture, APersonGoesOutAsArraysAndLooksAsItsBoxes)
{
    VIEW_light(0.4f, 0.7f);
    VIEW_camera(CELL * 0.5f, 1.5f, -CELL * 0.1f, 0.0f);
    ren.local_y_vp = 0.0f;
    const float x = CELL * 0.5f, z = -CELL * 0.1f - 4.0f, psi = 30.0f, wave = 0.3f;
    auto drawn = [&](bool as_boxes) {
        clear();
        OGL_setstate(0, 1, 2, 4, 8, 10);
        if (!as_boxes) {
            OGL_person(x, 0.0f, z, psi, wave);
        } else {
            OGL_bind(195, 0);
            glPushMatrix();
            glTranslatef(x, 0.0f, z);
            glRotatef(psi, 0.0f, -1.0f, 0.0f);
            float box[7][11];
            AG_person_boxes(wave, box);
            for (const float* b : box) OGL_cube(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]);
            glPopMatrix();
        }
        int w, h;
        return grab(&w, &h);
    };
    const std::vector<unsigned char> boxes = drawn(true), person = drawn(false);
    save("autogen_person");
    size_t shown = 0, differ = 0;
    for (size_t i = 0; i < boxes.size(); i++) {
        shown += boxes[i] != boxes[0];
        differ += boxes[i] != person[i];
    }
    EXPECT_GT(shown, 3000u) << "the person shows";
    EXPECT_EQ(differ, 0u);
    GLR_start();
    OGL_person(x, 0.0f, z, psi, wave);
    const std::vector<std::string> calls = GLR_stop();
    int arrays = 0, blocks = 0;
    for (const std::string& c : calls) {
        arrays += c.rfind("arrays ", 0) == 0;
        blocks += c.rfind("begin ", 0) == 0;
    }
    EXPECT_EQ(arrays, 14) << "a strip and a pair of caps a box";
    EXPECT_EQ(blocks, arrays) << "nothing sent a vertex at a time";
}

// A suburb cell held about three buildings at the default level: from above, the
// buildings alone cover much more of it than that.
TEST_F(AutogenPicture, AtTheDefaultLevelASuburbCellIsBuiltUp)
{
    ASSERT_TRUE(suburb >= 0 && suburb < AG_TEXES);
    for (int a = 0; a < AG_CATS; a++)
        if (a != AG_OBJ) ag[suburb][a].obj.clear();
    VIEW_light(0.4f, 0.7f);
    const float cx = CELL * 0.5f, cz = -CELL * 0.5f;   // the middle of cell (225, 200)
    auto from_above = [&](int level) {
        ren.aglevel = level;
        VIEW_camera(cx, 700.0f, cz, 90.0f);
        ren.local_y_vp = 0.0f;
        clear();
        terrain_grid_2d_3d(planexyz, 3, 1, 1);
        plot_cus_spec();
        int w, h;
        return grab(&w, &h);
    };
    const std::vector<unsigned char> bare = from_above(0);
    const std::vector<unsigned char> built = from_above(2);   // the default level
    save("autogen_suburb");
    // the cell's own square in the picture
    int x0, y0, x1, y1;
    VIEW_project(cx - CELL * 0.5f, 0, cz + CELL * 0.5f, &x0, &y0);
    VIEW_project(cx + CELL * 0.5f, 0, cz - CELL * 0.5f, &x1, &y1);
    int w, h;
    grab(&w, &h);
    int covered = 0, area = 0;
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(h, std::max(y0, y1)); y++)
        for (int x = std::max(0, std::min(x0, x1)); x < std::min(w, std::max(x0, x1)); x++) {
            const size_t k = ((size_t)y * w + x) * 3;
            area++;
            covered += abs(built[k] - bare[k]) + abs(built[k + 1] - bare[k + 1]) + abs(built[k + 2] - bare[k + 2]) > 30;
        }
    printf("buildings cover %d of the cell's %d pixels\n", covered, area);
    ASSERT_GT(area, 10000);
    EXPECT_GT(covered, area / 200) << "a suburb's houses, not a handful";
}

// A suburb cell of the region's grid (620 x 557 m at KSBD, about 34 ha) held about 12
// buildings at the full level and 3 at the default, where a suburb stands some 8 houses
// to the hectare. At the full level the shipped spec places a suburb's, the default a
// quarter of them.
TEST_F(AutogenPicture, ASuburbCellHoldsASuburbsBuildings)
{
    const std::vector<ag_obj_struct>& l = ag[suburb][AG_OBJ].obj;
    auto per_cell = [&](int level) {
        ren.aglevel = level;
        const size_t step = (size_t)AG_box().step;
        long placed = 0;
        int cells = 0;
        for (int i = 100; i < 110; i++)
            for (int j = 100; j < 110; j++, cells++)
                for (size_t k = 0; k < l.size(); k += step) {
                    float p[3];
                    placed += AG_place(l[k], i, j, (int)k, p);
                }
        return (double)placed / cells;
    };
    const double full = per_cell(5), by_default = per_cell(2);
    printf("%.0f buildings a suburb cell at the full level, %.0f at the default\n", full, by_default);
    EXPECT_GT(full, 0.9 * 8.0 * 34.5);
    EXPECT_GT(by_default, 0.2 * full);
}

TEST_F(AutogenPicture, AtNightTheLightsComeOn)
{
    VIEW_light(0.02f, 0.02f);   // night: the buildings almost black
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.1f;
    auto render = [&](float on) {
        ren.lite_rat_on = on;
        VIEW_camera(0.0f, 300.0f, 0.0f, 30.0f);
        ren.local_y_vp = 0.0f;
        clear();
        plot_cus_spec();
        int w, h;
        return grab(&w, &h);
    };
    // pixels much brighter in a than in b
    auto brighter = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int n = 0;
        for (size_t k = 0; k < a.size(); k += 3)
            n += std::max({a[k], a[k + 1], a[k + 2]}) > std::max({b[k], b[k + 1], b[k + 2]}) + 60;
        return n;
    };
    // Just above 0 the buildings' lit windows are on but almost no light.
    const std::vector<unsigned char> dark = render(0.0001f);
    const std::vector<unsigned char> half = render(0.5f);
    const std::vector<unsigned char> half_again = render(0.5f);
    const std::vector<unsigned char> all = render(1.0f);
    save("autogen_night");
    const int lit_all = brighter(all, dark), lit_half = brighter(half, dark);
    EXPECT_GT(lit_all, 60) << "light points";
    EXPECT_GT(lit_half, lit_all / 5) << "about half of them at dusk";
    EXPECT_LT(lit_half, lit_all * 4 / 5);
    EXPECT_EQ(half, half_again) << "always the same ones";
    EXPECT_EQ(brighter(half, all), 0) << "the lights of dusk stay on as it darkens";
    EXPECT_EQ(brighter(render(0.0f), dark), 0) << "no light, no lit window at 0";
}

TEST_F(AutogenPicture, AForestDarkensTheGroundAndItsShadowFallsAwayFromTheSun)
{
    for (int a = 0; a < AG_CATS; a++) ag[suburb][a].obj.clear();
    ag_obj_struct patch{};
    patch.rat_x = patch.rat_z = 0.5f, patch.chance = 1.0f, patch.tre_type = 0;
    ag[suburb][AG_FOR].obj = {patch};
    ren.lgt_dx_by_dy = 2.0f;   // the sun low in the east: the shadow 30 m to the west
    ren.lgt_dz_by_dy = 0.0f;
    VIEW_light(0.4f, 0.7f);
    const float cx = CELL * 0.5f, cz = -CELL * 0.5f;   // the patch in cell (225, 200)
    auto look = [&](int level, float* mid, float* west, float* east) {
        ren.aglevel = level;
        VIEW_camera(cx, 700.0f, cz, 90.0f);
        ren.local_y_vp = 0.0f;
        clear();
        terrain_grid_2d_3d(planexyz, 3, 1, 1);
        plot_cus_spec();
        int x, y;
        VIEW_project(cx, 0, cz, &x, &y);
        *mid = brightness_at(x, y);
        // the mean over a strip 26 m wide just outside the patch, along its whole side
        auto strip = [&](float x0) {
            float sum = 0;
            int n = 0;
            for (float dx = 0; dx <= 24.0f; dx += 4.0f)
                for (float dz = -80.0f; dz <= 80.0f; dz += 8.0f, n++) {
                    VIEW_project(x0 + dx, 0, cz + dz, &x, &y);
                    sum += brightness_at(x, y);
                }
            return sum / (float)n;
        };
        *west = strip(cx - 126.0f);
        *east = strip(cx + 102.0f);
    };
    float m0, w0, e0, m1, w1, e1;
    look(0, &m0, &w0, &e0);
    look(5, &m1, &w1, &e1);
    save("autogen_forest");
    EXPECT_LT(m1, m0 * 0.9f) << "the canopy over the grass";
    EXPECT_LT(w1, w0 * 0.97f) << "its shadow, west of the patch";
    EXPECT_NEAR(e1, e0, 2.0f) << "nothing east of it";
    // By night the shadow lightened the dark ground: it darkens it still
    VIEW_light(0.04f, 0.06f);
    look(0, &m0, &w0, &e0);
    look(5, &m1, &w1, &e1);
    save("autogen_forest_night");
    printf("night: ground west of the patch %.1f, with the shadow %.1f\n", w0, w1);
    EXPECT_GT(w0, 5.0f) << "the ground still shows";
    EXPECT_LT(w1, w0 * 0.97f) << "its shadow at night";
}

TEST_F(AutogenPicture, SeveralDomeRendersDriveTheRoadCarsOnce)
{
    ASSERT_FALSE(ag[suburb][AG_ROA].obj.empty());
    const std::vector<ag_obj_struct> start = ag[suburb][AG_ROA].obj;
    VIEW_camera(0.0f, 300.0f, 0.0f, 30.0f);
    ren.local_y_vp = 0.0f;
    for (float dt : {0.05f, 0.0f, 0.0f}) {
        dome_dt = dt;
        ren.car_size = 0;
        plot_cus_spec();
    }
    const std::vector<ag_obj_struct> three = ag[suburb][AG_ROA].obj;
    ag[suburb][AG_ROA].obj = start;
    dome_dt = 0.05f;
    plot_cus_spec();
    for (size_t k = 0; k < three.size(); k++) {
        EXPECT_FLOAT_EQ(three[k].act_ratio, ag[suburb][AG_ROA].obj[k].act_ratio) << k;
        EXPECT_FLOAT_EQ(three[k].psi, ag[suburb][AG_ROA].obj[k].psi) << k;
        EXPECT_NE(three[k].act_ratio, start[k].act_ratio) << k;
    }
    EXPECT_GT(ren.car_size, 0) << "the cars of the cells near the viewer are queued";
}
