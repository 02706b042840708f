// The linear features and the traffic as the user sees them from 300 m, drawn under
// Xvfb with the shipped textures over a region set in code: a road with its highway
// cars, a river, a railway crossing it on a bridge, and a chain of pylons. By day each
// shows where it projects; at night the cars' head and tail lights shine on the road.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "render/terrain.h"
#include "render/world_frame.h"
#include "render/world_init.h"
#include "scene/cars.h"
#include "scene/scene_geo.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/view_setup.h"
#include "world/world_lists.h"

namespace {

constexpr float CELL = 500.0f;
// SetUp gives this cell the origin (0, 0, 0), so the coordinates in its records are also world
// coordinates and can go straight to VIEW_project.
constexpr int CI = 225, CJ = 200;   // the cell that holds every fixture list
constexpr float EYE[3] = {0.0f, 300.0f, 700.0f};
constexpr float PITCH = 30.0f;      // degrees down, looking north
constexpr float ROAD_X = -200.0f, RIVER_X = 250.0f, RAIL_Z = -300.0f, PYLON_X = 0.0f;
constexpr float PYLON_Z[4] = {300.0f, 0.0f, -300.0f, -600.0f};
constexpr float BG[3] = {0.25f, 0.40f, 0.20f};   // the cleared ground



// A picture as glReadPixels returns it: bottom row first, three bytes to a pixel, no padding
// between rows.
struct shot_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    // the largest channel difference from o within a pixel of (x, y)
    int diff(const shot_struct& o, int x, int y, int ch = -1) const
    {
        // The 3 by 3 search absorbs a pixel of rounding in the projection. With ch at -1 all three
        // channels count, otherwise just that one. Nothing clamps the indices: (x, y) must lie at
        // least one pixel inside the picture, and both shots need the same size.
        int best = 0;
        for (int j = -1; j <= 1; j++)
            for (int i = -1; i <= 1; i++)
                for (int c = 0; c < 3; c++)
                    if (ch < 0 || c == ch) best = std::max(best, abs(at(x + i, y + j)[c] - o.at(x + i, y + j)[c]));
        return best;
    }
};


// One point of a chain running along heading psi (0 north, 90 east) with half width hw.
vec_lin_struct pt(float x, float y, float z, float psi, float hw, float adv, float flag)
{
    vec_lin_struct r{};
    // The unit vector to the right of the heading. At psi 0 it is (1, 0), so the edges lie at x -
    // hw and x + hw; at 90 it is (0, 1), so the left edge is the northern one, at z - hw.
    const float rx = cosf(psi * 0.0174533f), rz = sinf(psi * 0.0174533f);
    r.data[0] = x - hw * rx, r.data[1] = y, r.data[2] = z - hw * rz;
    r.data[3] = x + hw * rx, r.data[4] = y, r.data[5] = z + hw * rz;
    r.data[6] = psi, r.data[7] = adv, r.data[8] = flag;
    r.data[10] = 1.0f;
    return r;
}

// Builds one cell of features in the global world tables and photographs it. The tests find a
// feature by comparing two pictures that differ in that feature alone, which needs everything else
// to stay still between renders.
class RoadsPicture : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        CON_set_defaults();
        CON_set_planet(0);
        mnw.tex_res = 4;
        ren.current_alpha = 1.0f;
        init_world_forget();
        WORLD_init_forget();
        init_world_rendering(2);   // the road, river, pylon, car and light textures
        env.planet = 0;
        env.lo_x = -CELL * 225, env.hi_x = CELL * 225, env.lo_z = -CELL * 200, env.hi_z = CELL * 200;
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) {
                planexyz[i][j][0] = CELL * (float)(i - 225);
                planexyz[i][j][1] = 0.0f;
                // North is -z, so z falls as j grows: j 201 lies at -500.
                planexyz[i][j][2] = -CELL * (float)(j - 200);
                ter_inrange[i][j] = 1;
            }
        ren.i1_plot = CI - 10, ren.i2_plot = CI + 10, ren.j1_plot = CJ - 10, ren.j2_plot = CJ + 10;
        // The position in this array is the model number given to init_a_car_geo, so reordering
        // the entries would put the wrong shape in a list.
        int32_t* lists[12] = {&ren.DL_vett0, &ren.DL_vett1, &ren.DL_vett2, &ren.DL_vett3, &ren.DL_vett4, &ren.DL_vett5,
                              &ren.DL_vett6, &ren.DL_vett7, &ren.DL_cop, &ren.DL_fire, &ren.DL_tractor, &ren.DL_boat};
        for (int m = 0; m < 12; m++) {
            *lists[m] = (int)glGenLists(1);
            glNewList((GLuint)*lists[m], GL_COMPILE);
            init_a_car_geo(m);
            glEndList();
        }
        ren.shadow_final_tex = 0;
        ren.night_vision_on = 0;
        ren.wat_rgb[0] = 0.25f, ren.wat_rgb[1] = 0.40f, ren.wat_rgb[2] = 0.70f;
        ren.lite_rat_on = 0.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        flt[0].i = flt[0].j = 0;   // the user far away: every feature drawn with its depth test
        net.getting_terrain = 0;
        set.drawvectors = set.drawcars = 1;
        set.drawtlines = 0;
        set.drawtexlites = 1;
        scn.sqr_max_dis_moving = 46300.0f * 46300.0f;
        scn.sqr_max_dis_parked = 1852.0f * 1852.0f;
        dome_dt = 0.0f;   // the cars stand where the fixture puts them
        build_region();
    }
    void TearDown() override
    {
        // The cell tables are global and outlive the test, so the features have to be taken out
        // again.
        buc[CI][CJ] = buc_struct{};
        ren.car_size = 0;
        Drawn::TearDown();
    }
    static void build_region()
    {
        buc_struct& b = buc[CI][CJ];
        b = buc_struct{};
        for (int k = 0; k <= 10; k++) {
            const float z = 600.0f - 200.0f * (float)k;
            // The road's value is an advance for each segment, 200 / 72 or about 2.78 texture
            // repeats, while the river on the next line gets a running coordinate from 0 to 10.
            // The flag -999 on the eleventh record ends both chains.
            b.vec_roads.push_back(pt(ROAD_X, 0, z, 0, 18, 200.0f / 72.0f, k == 10 ? -999.0f : 1.0f));
            b.vec_river.push_back(pt(RIVER_X, 0, z, 0, 50, (float)k, k == 10 ? -999.0f : 1.0f));
        }
        // Ten cars over four values give five of each sign, so traffic runs both ways and the
        // night test finds headlights as well as tail lights.
        const float dirs[4] = {1.1f, -1.1f, 0.9f, -0.9f};
        for (int k = 0; k < 10; k++) b.vec_hwy_car.push_back({k, 0.5f, dirs[k % 4]});
        // the railway east over the river: onto the bridge (3), the bridge 15 m up (2), off it
        const struct { float x, y, flag; } rail[] = {{0, 0, 1}, {100, 0, 1}, {190, 0, 3}, {200, 15, 2}, {300, 15, 1},
                                                     {310, 0, 1}, {450, 0, -999}};
        // Heading 90 with half width 3 puts the edges at z -303 and -297. The raised records at x
        // 200 and 300 stand on the river's banks, 250 - 50 and 250 + 50.
        for (const auto& r : rail) b.vec_rails.push_back(pt(r.x, r.y, RAIL_Z, 90, 3, 100.0f / 24.0f, r.flag));
        for (int k = 0; k < 4; k++) {
            vec_lin_struct p{};
            p.data[0] = PYLON_X, p.data[2] = PYLON_Z[k];
            p.data[3] = PYLON_X, p.data[5] = PYLON_Z[k];
            p.data[8] = k < 3 ? 1.0f : -999.0f;
            // Each pylon names the next one by cell and index in the list. The last would name
            // index 4, which doesn't exist, but its -999 flag ends the chain and no wire is drawn
            // from it.
            p.data[9] = (float)CI, p.data[10] = (float)CJ, p.data[11] = (float)(k + 1);
            b.vec_power.push_back(p);
        }
    }
    static shot_struct render()
    {
        // A clear obeys the depth mask, and the lights of an earlier render can leave it off; old
        // depths would then hide parts of the new picture.
        glDepthMask(GL_TRUE);
        glClearColor(BG[0], BG[1], BG[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        VIEW_camera(EYE[0], EYE[1], EYE[2], PITCH);
        // Counting from 0 in each render lets the night test read the number of cars in its last
        // picture alone.
        ren.car_size = 0;
        plot_vectors1();
        plot_cars();
        shot_struct s;
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        s.w = vp[2], s.h = vp[3];
        s.px.assign((size_t)s.w * s.h * 3, 0);
        // The buffer has exactly w * 3 bytes to a row. With GL's default alignment of 4, a width
        // of 201 would take 604 bytes instead of 603 and run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
        return s;
    }
    static void save(const shot_struct& s, const char* name)
    {
        if (getenv("AERODECK_PICTURES")) PICT_save(name, s.w, s.h, s.px);
    }
    // the picture with one of the cell's lists emptied
    template <class L> static shot_struct without(L buc_struct::*list)
    {
        // The list is copied, emptied for one render and put back before returning, so calls can
        // follow each other and each picture lacks one kind of feature only.
        L kept = buc[CI][CJ].*list;
        (buc[CI][CJ].*list).clear();
        const shot_struct s = render();
        buc[CI][CJ].*list = kept;
        return s;
    }
};

TEST_F(RoadsPicture, ByDayRoadRiverBridgeAndPylonsWhereTheyProject)
{
    VIEW_light(0.4f, 0.7f);
    const shot_struct all = render();
    save(all, "roads_day");
    const shot_struct no_roads = without(&buc_struct::vec_roads), no_river = without(&buc_struct::vec_river),
                      no_rails = without(&buc_struct::vec_rails), no_power = without(&buc_struct::vec_power);
    // Set again after the last render, so the projections below use the camera the pictures were
    // taken with.
    VIEW_camera(EYE[0], EYE[1], EYE[2], PITCH);
    struct Probe { const char* what; float x, y, z; const shot_struct* other; } probes[] = {
        {"road", ROAD_X, 0, 400}, {"road", ROAD_X, 0, 0}, {"road", ROAD_X, 0, -600}, {"road", ROAD_X, 0, -1000},
        {"river", RIVER_X, 0, 100}, {"river", RIVER_X, 0, -100}, {"river", RIVER_X, 0, -700},
        {"railway", 50, 0, RAIL_Z}, {"bridge", RIVER_X, 15, RAIL_Z}, {"bridge", RIVER_X + 30, 15, RAIL_Z},
        {"pylon arm", PYLON_X, 60, PYLON_Z[0]}, {"pylon leg", PYLON_X - 13, 25, PYLON_Z[0]},
        {"pylon arm", PYLON_X, 60, PYLON_Z[1]},
    };
    for (Probe& p : probes) {
        const std::string w = p.what;
        // Both pylon probes match by prefix; the railway and the bridge fall through to the
        // picture without rails, because the bridge is part of the rail chain.
        p.other = w == "road" ? &no_roads : w == "river" ? &no_river : w.rfind("pylon", 0) == 0 ? &no_power : &no_rails;
        int x, y;
        ASSERT_TRUE(VIEW_project(p.x, p.y, p.z, &x, &y)) << p.what << " " << p.z;
        EXPECT_GT(all.diff(*p.other, x, y), 30) << p.what << " at z " << p.z << ": drawn where it projects";
    }
    // The water is the river's blue; the pylons region A's steel grey, not the ground.
    int x, y;
    ASSERT_TRUE(VIEW_project(RIVER_X, 0, 0, &x, &y));
    const unsigned char* w = all.at(x, y);
    EXPECT_GT(w[2], w[0] + 20) << "blue water: " << (int)w[0] << " " << (int)w[1] << " " << (int)w[2];
    ASSERT_TRUE(VIEW_project(PYLON_X, 60, PYLON_Z[0], &x, &y));
    // Counts the pixels whose red and green lie within 25 of blue and which aren't nearly black.
    // The ground can't count: its green is about 102 and its blue 51. One hit of nine is enough
    // for a thin arm.
    int grey = 0;
    for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++) {
            const unsigned char* q = all.at(x + i, y + j);
            grey += abs(q[0] - q[2]) < 25 && abs(q[1] - q[2]) < 25 && q[0] > 40;
        }
    EXPECT_GE(grey, 1) << "steel grey on the cross-arm";
    // Something beside the features stays the ground.
    ASSERT_TRUE(VIEW_project(-420, 0, -200, &x, &y));
    EXPECT_LT(abs(all.at(x, y)[1] - (int)(BG[1] * 255)), 3);
}

TEST_F(RoadsPicture, AtNightHeadAndTailLightsOnTheRoad)
{
    VIEW_light(0.03f, 0.03f);
    ren.lite_rat_on = 1.0f;
    set.drawcars = 0;
    // Same night, same lamps, no cars: whatever differs in the next picture comes from the
    // traffic.
    const shot_struct dark = render();
    set.drawcars = 1;
    const shot_struct lit = render();
    save(lit, "roads_night");
    ASSERT_EQ(ren.car_size, 10) << "every car within the night's distance";
    VIEW_camera(EYE[0], EYE[1], EYE[2], PITCH);
    int heads = 0, head_seen = 0, tails = 0, tail_seen = 0;
    for (int k = 0; k < ren.car_size; k++) {
        const vec_any_car_struct& c = vec_any_car[(size_t)k];
        const bool facing = CAR_faces_viewer(c.xyzpsidissqr[3]) != 0;
        // The offset along the car to the end the camera sees. A car heading north (psi 0) shows
        // its tail at z + 4; one heading south (psi 180) has its front at -3, which the rotation
        // below turns into z + 3.
        const float psi = c.xyzpsidissqr[3] * 0.0174533f, mz = facing ? -3.0f : 4.0f;
        for (const float mx : {-0.8f, 0.8f}) {
            int x, y;
            if (!VIEW_project(c.xyzpsidissqr[0] + mx * cosf(psi) - mz * sinf(psi), c.xyzpsidissqr[1] + 1.0f,
                         c.xyzpsidissqr[2] + mx * sinf(psi) + mz * cosf(psi), &x, &y))
                continue;
            // White light must raise blue as well, while a red lamp raises red by more than 25 and
            // leaves blue nearly alone. Each comparison adds 0 or 1, and lights that don't project
            // were skipped above, so they count on neither side.
            if (facing) head_seen++, heads += lit.diff(dark, x, y) > 60 && lit.diff(dark, x, y, 2) > 40;
            else tail_seen++, tails += lit.diff(dark, x, y, 0) > 25 && lit.diff(dark, x, y, 2) < 15;
        }
    }
    // These minimums keep the shares below from passing on nothing, as 0 of 0 would.
    ASSERT_GE(head_seen, 6);
    ASSERT_GE(tail_seen, 6);
    // Four in five must show, rounded down by the integer division: 8 of 10, or 4 of 6.
    EXPECT_GE(heads, head_seen * 8 / 10) << heads << " of " << head_seen << " white headlights";
    EXPECT_GE(tails, tail_seen * 8 / 10) << tails << " of " << tail_seen << " red tail lights";
}

}  // namespace
