// The terrain drawing by its tables: where strips open and close, which cells are in
// range with and without the radial fog, the row offsets of wide textures, the passes
// that draw border and custom cells; the water textures, the landing light and the
// pass state; the border layers of cells, the regional box choice and the masks.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics2d/texture.h"
#include "render/sky.h"
#include "render/terrain.h"
#include "render/terrain_border.h"
#include "render/water.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/image_files.h"
#include "world/tile_reader.h"
#include "world/world_lists.h"

namespace fs = std::filesystem;

#include "render/world_frame.h"
#include "render/world_layers.h"

namespace {

float draw_xyz[451][401][3];   // where the cells are drawn: column i at x = 100 i, row j at z = -100 j

// 200 m cells over the Earth region centred on the origin, flat, all texture 0, in range
// of a cone that covers the region; land textures 0 and 1 loaded, one unit wide.
void grid()
{
    env.planet = 0;
    env.lo_x = -45000.0f;
    env.hi_x = 45000.0f;
    env.lo_z = -40000.0f;
    env.hi_z = 40000.0f;
    for (int i = 0; i < 451; i++)
        for (int j = 0; j < 401; j++) {
            planexyz[i][j][0] = -45000.0f + 200.0f * i;
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = 40000.0f - 200.0f * j;
            draw_xyz[i][j][0] = 100.0f * i;
            draw_xyz[i][j][1] = 0.0f;
            draw_xyz[i][j][2] = -100.0f * j;
            planenrml[i][j][0] = planenrml[i][j][2] = 0.0f;
            planenrml[i][j][1] = 1.0f;
            PLOT_planetex[i][j] = 0;
            landuse[i][j] = 0;
            ter_body_id[i][j] = 0;
        }
    ren.num_land_texes = 2;
    for (int t = 0; t < 2; t++) {
        ren.tex_vram[t] = 1;
        ren.tex_is_water[t] = 0;
        ren.tex_tiles[t] = 1.0f;
    }
    ren.sha_or_lit_or_sun = ren.plot_sun_reflect = ren.plot_lan_litemap = ren.shadow_final_tex = 0;
    // clockwise: near-left, far-left, far-right, near-right
    const float cx[4] = {-60000, -60000, 60000, 60000}, cz[4] = {60000, -60000, -60000, 60000};
    ren.x0_cone_ground = cx[0]; ren.z0_cone_ground = cz[0];
    ren.x1_cone_ground = cx[1]; ren.z1_cone_ground = cz[1];
    ren.x2_cone_ground = cx[2]; ren.z2_cone_ground = cz[2];
    ren.x3_cone_ground = cx[3]; ren.z3_cone_ground = cz[3];
    atm.vis_ground = 1e6f;
    dis_fog_avail = 0;
    ren.i1_plot = 0;
    ren.i2_plot = 5;
    ren.j1_plot = ren.j2_plot = 0;
    ren.ic_plot = 0;
}

void out_of_range(int i, int j) { planexyz[i][j + 1][0] = 5e6f; }   // its test point far off the region

struct strip_rec { int bound; std::vector<int> columns; };   // bound texture, node columns in order

// The strips drawn, in order, with the texture bound on unit 0 when each began.
std::vector<strip_rec> strips_of(const std::vector<std::string>& calls)
{
    std::vector<strip_rec> out;
    int bound = -1;
    bool open = false;
    for (const std::string& c : calls) {
        float a, b, d;
        if (sscanf(c.c_str(), "bind %f", &a) == 1) bound = (int)a;
        if (c == "begin 0005") {
            out.push_back({bound, {}});
            open = true;
        }
        if (c == "end") open = false;
        if (open && sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3 && (out.back().columns.empty() ||
                                                                          out.back().columns.back() != (int)(a / 100)))
            out.back().columns.push_back((int)lroundf(a / 100));
    }
    return out;
}

std::vector<std::string> draw_recorded(int draw_all = 0, int do_borders = 0)
{
    for (int k = 0; k < 4; k++) o_tex[k] = -1;   // every bind reaches the record
    GLR_start();
    terrain_grid_2d_3d(draw_xyz, 3, draw_all, do_borders);
    return GLR_stop();
}

std::vector<int> cols(int a, int b)
{
    std::vector<int> v;
    for (int i = a; i <= b; i++) v.push_back(i);
    return v;
}

}  // namespace

class Terrain : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        WATER_forget();
        CON_set_defaults();
        CON_set_planet(0);
        ren.current_alpha = 1.0f;
        grid();
    }
};

TEST_F(Terrain, StripsCloseAtTheBoxEdgeAndAtCellsOutOfRange)
{
    struct case_struct { const char* name; std::vector<int> out; std::vector<std::vector<int>> strips; };
    const case_struct cases[] = {
        {"all in range: closed at i2_plot + 1", {}, {cols(0, 6)}},
        {"cell 3 out: closed with its node pair", {3}, {cols(0, 3), cols(4, 6)}},
        {"in range, then out at the box end", {5}, {cols(0, 5)}},
        {"two out in a row", {2, 3}, {cols(0, 2), cols(4, 6)}},
        {"first cell out", {0}, {cols(1, 6)}},
    };
    for (const case_struct& c : cases) {
        grid();
        for (int i : c.out) out_of_range(i, 0);
        const std::vector<strip_rec> s = strips_of(draw_recorded());
        ASSERT_EQ(s.size(), c.strips.size()) << c.name;
        for (size_t k = 0; k < s.size(); k++) {
            EXPECT_EQ(s[k].columns, c.strips[k]) << c.name;
            EXPECT_EQ(s[k].bound, 0) << c.name;
        }
    }
    // A change of texture closes one strip and the other texture's pass draws its cell.
    grid();
    PLOT_planetex[2][0] = 1;
    const std::vector<strip_rec> s = strips_of(draw_recorded());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].columns, cols(0, 2));
    EXPECT_EQ(s[1].columns, cols(3, 6));
    EXPECT_EQ(s[2].bound, 1);
    EXPECT_EQ(s[2].columns, cols(2, 3));
}

// One draw from arrays a strip, not a call for each coordinate of each node: the same
// vertices, each strip's draw naming its count.
TEST_F(Terrain, BasePassStripsGoOutAsArrays)
{
    grid();
    out_of_range(3, 0);
    PLOT_planetex[5][0] = 1;
    const std::vector<std::string> calls = draw_recorded();
    int strips = 0;
    for (size_t k = 0; k < calls.size(); k++) {
        if (calls[k] != "begin 0005") continue;
        strips++;
        ASSERT_GT(k, 0u);
        int first = -1, count = -1;
        ASSERT_EQ(sscanf(calls[k - 1].c_str(), "arrays 0005 %d %d", &first, &count), 2) << calls[k - 1];
        int sent = 0;
        for (size_t m = k + 1; m < calls.size() && calls[m] != "end"; m++) sent += calls[m].rfind("v ", 0) == 0;
        EXPECT_EQ(sent, count);
    }
    EXPECT_EQ(strips, 3);   // columns 0..3, 4..5 of texture 0, 5..6 of texture 1
}

TEST_F(Terrain, InRangeMaskWithAndWithoutRadialFog)
{
    // A cone looking north from the origin: near edge just behind, far edge 5 km ahead.
    ren.x0_cone_ground = -10;   ren.z0_cone_ground = 10;
    ren.x1_cone_ground = -5000; ren.z1_cone_ground = -5000;
    ren.x2_cone_ground = 5000;  ren.z2_cone_ground = -5000;
    ren.x3_cone_ground = 10;    ren.z3_cone_ground = 10;
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    atm.vis_ground = 2000.0f;
    ren.i1_plot = 0;
    ren.i2_plot = 449;
    ren.j1_plot = 0;
    ren.j2_plot = 399;
    // Cells by their test point, node (i, j + 1): x = -45000 + 200 i, z = 40000 - 200 (j + 1).
    auto cell_at = [](float x, float z, int* i, int* j) {
        *i = (int)lroundf((x + 45000.0f) / 200.0f);
        *j = (int)lroundf((40000.0f - z) / 200.0f) - 1;
    };
    struct case_struct { float x, z; int fog_in, edges_in; const char* what; };
    const case_struct cases[] = {
        {0, -1000, 1, 1, "ahead, near"},
        {0, -3000, 0, 1, "ahead beyond the fog circle, inside the far edge"},
        {0, -5400, 0, 1, "beyond the far edge by less than a cell diagonal"},
        {0, -6000, 0, 0, "beyond the far edge"},
        {0, 2000, 0, 0, "behind"},
        {-4000, -1000, 0, 0, "outside the left edge"},
        {-4000, -4800, 0, 1, "far left corner"},
    };
    // The margin is one cell diagonal of the region's tile cells: 600 m by 400 m.
    for (int fog = 1; fog >= 0; fog--) {
        dis_fog_avail = fog;
        TERRAIN_set_inrange(0);
        EXPECT_NEAR(ren.cone_buffer_ground, sqrtf(600.0f * 600.0f + 400.0f * 400.0f), 0.01f);
        EXPECT_FLOAT_EQ(ren.cone_dissqr_ground, (2000.0f + ren.cone_buffer_ground) * (2000.0f + ren.cone_buffer_ground));
        EXPECT_FLOAT_EQ(ren.xyz_lo_cone_ground[0], -5000.0f - ren.cone_buffer_ground);
        EXPECT_FLOAT_EQ(ren.xyz_hi_cone_ground[2], 10.0f + ren.cone_buffer_ground);
        for (const case_struct& c : cases) {
            int i, j;
            cell_at(c.x, c.z, &i, &j);
            EXPECT_EQ(ter_inrange[i][j], fog ? c.fog_in : c.edges_in) << c.what << (fog ? " (radial fog)" : " (edges)");
        }
    }
    // The box is held to the region.
    ren.x1_cone_ground = -1e7f;
    TERRAIN_set_inrange(0);
    EXPECT_FLOAT_EQ(ren.xyz_lo_cone_ground[0], env.lo_x);
}

TEST_F(Terrain, WideTexturesStartEachRowAtItsOwnRepeat)
{
    ren.tex_tiles[0] = 2.0f;   // twice as wide as high
    ren.ic_plot = 3;
    ren.j1_plot = 0;
    ren.j2_plot = 201;
    ren.i1_plot = 0;
    ren.i2_plot = 1;
    const std::vector<std::string> calls = draw_recorded(1);
    // s of the first vertex of each row's strip
    std::vector<float> first_s;
    bool want = false;
    for (const std::string& c : calls) {
        float s, t;
        if (c == "begin 0005") want = true;
        if (want && sscanf(c.c_str(), "st %f %f", &s, &t) == 2) {
            first_s.push_back(s);
            want = false;
        }
    }
    ASSERT_EQ(first_s.size(), 202u);
    for (int j : {0, 1, 2, 3, 200, 201}) {
        const int offset = int_seedrand(0, 2, j % 200) - intnear(3, 2);
        EXPECT_FLOAT_EQ(first_s[j], (0 + offset) * 0.5f) << "row " << j;
    }
    EXPECT_EQ(first_s[0], first_s[200]);   // the same pattern in every tile
    EXPECT_EQ(first_s[1], first_s[201]);

    // Taller than wide: no whole repeat across, so no offset; s runs 2 a cell.
    ren.tex_tiles[0] = 0.5f;
    int seen = 0;
    for (const std::string& c : draw_recorded(1)) {
        float a, b;
        if (sscanf(c.c_str(), "st %f %f", &a, &b) != 2) continue;
        EXPECT_TRUE(a == 0.0f || a == 2.0f || a == 4.0f) << c;
        seen++;
    }
    EXPECT_EQ(seen, 202 * 6);
}

TEST_F(Terrain, BorderCellsInTheirBasePassAndLayersOnTop)
{
    ASSERT_GE(ren.num_tex_units, 2);
    PLOT_planetex[2][0] = 7000;
    const uint16_t bord[4] = {1, 0, 9999, 9999};
    const uint16_t alpha[4] = {1, 7005, 9999, 9999};
    memcpy(BORD_planetex[2][0], bord, sizeof bord);
    memcpy(BORD_alphatex[2][0], alpha, sizeof alpha);
    PLOT_planetex[4][0] = 1234;   // a custom texture
    static const float st[4][2] = {{0.1f, 0.2f}, {0.1f, 0.9f}, {0.8f, 0.9f}, {0.8f, 0.2f}};
    memcpy(planest[4][0], st, sizeof st);
    const std::vector<std::string> calls = draw_recorded(1, 1);
    const std::vector<strip_rec> s = strips_of(calls);
    // Texture 0: cells 0, 1, then 3 and the custom cell 4 with 5; texture 1: the border cell 2.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].columns, cols(0, 2));
    EXPECT_EQ(s[1].columns, cols(3, 6));
    EXPECT_EQ(s[2].bound, 1);
    EXPECT_EQ(s[2].columns, cols(2, 3));
    // After the strips: the custom cell with its own texture, then one layer of the border cell.
    std::vector<int> binds;
    int triangles = 0, vertices = 0;
    bool in_tri = false;
    std::vector<std::string> custom_st;
    for (const std::string& c : calls) {
        float a, b;
        if (sscanf(c.c_str(), "bind %f", &a) == 1) binds.push_back((int)a);
        if (c == "begin 0004") {
            in_tri = true;
            triangles++;
        }
        if (c == "end") in_tri = false;
        if (in_tri && c.rfind("v ", 0) == 0) vertices++;
        if (in_tri && triangles == 1 && sscanf(c.c_str(), "st %f %f", &a, &b) == 2) custom_st.push_back(c);
    }
    EXPECT_EQ(triangles, 2);   // the custom cell once, the border cell's one layer (layers 2 and 3 hold 9999)
    EXPECT_EQ(vertices, 12);
    // textures 0 and 1 for the strips, the custom texture, the layer's land texture on
    // unit 0 and its mask on unit 1
    const std::vector<int> want_binds = {0, 1, 1234, 0, 7005};
    EXPECT_EQ(binds, want_binds);
    // corners 1, 3, 0 and 1, 2, 3 with the cell's own coordinates
    const std::vector<std::string> want = {"st 0.1000 0.9000", "st 0.8000 0.2000", "st 0.1000 0.2000",
                                           "st 0.1000 0.9000", "st 0.8000 0.9000", "st 0.8000 0.2000"};
    EXPECT_EQ(custom_st, want);
}

// Fault: every border layer went out as its own batch with its own binds, about 1,400
// batches a frame over Mars, which held the main thread at 100 %.
TEST_F(Terrain, BorderLayersGoOutOneBatchPerTextureAndMask)
{
    ASSERT_GE(ren.num_tex_units, 2);
    struct layer_struct { int cell; uint16_t tex[4], mask[4]; };
    // cells 0 and 2 share one first layer, cells 1 and 3 another; cell 3 has a second
    const layer_struct cells[] = {
        {0, {1, 0, 9999, 9999}, {1, 7005, 9999, 9999}},
        {1, {1, 0, 9999, 9999}, {1, 7006, 9999, 9999}},
        {2, {1, 0, 9999, 9999}, {1, 7005, 9999, 9999}},
        {3, {0, 0, 1, 9999}, {0, 7006, 7020, 9999}},
    };
    for (const layer_struct& c : cells) {
        PLOT_planetex[c.cell][0] = 7000;
        memcpy(BORD_planetex[c.cell][0], c.tex, sizeof c.tex);
        memcpy(BORD_alphatex[c.cell][0], c.mask, sizeof c.mask);
    }
    GLR_wrap_ext();
    const std::vector<std::string> calls = draw_recorded(1, 1);
    GLR_unwrap_ext();
    struct batch_struct { int tex, mask; std::vector<int> cells; };   // cells: each vertex's node column
    std::vector<batch_struct> batches;
    int unit = 0, bound[2] = {-1, -1};
    bool in_tri = false;
    for (const std::string& c : calls) {
        float a, b, d;
        int u;
        if (sscanf(c.c_str(), "active %d", &u) == 1) unit = u;
        if (sscanf(c.c_str(), "bind %f", &a) == 1 && unit < 2) bound[unit] = (int)a;
        if (c == "begin 0004") {
            in_tri = true;
            batches.push_back({bound[0], bound[1], {}});
        }
        if (c == "end") in_tri = false;
        if (in_tri && sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3) batches.back().cells.push_back((int)lroundf(a / 100));
    }
    ASSERT_EQ(batches.size(), 3u);
    // the first layers by their pair, each pair once; then cell 3's second layer
    const int want[3][2] = {{0, 7005}, {0, 7006}, {1, 7020}};
    const std::vector<std::vector<int>> want_cols = {
        {0, 1, 0, 0, 1, 1, 2, 3, 2, 2, 3, 3}, {1, 2, 1, 1, 2, 2, 3, 4, 3, 3, 4, 4}, {3, 4, 3, 3, 4, 4}};
    for (size_t k = 0; k < batches.size(); k++) {
        EXPECT_EQ(batches[k].tex, want[k][0]) << k;
        EXPECT_EQ(batches[k].mask, want[k][1]) << k;
        EXPECT_EQ(batches[k].cells, want_cols[k]) << k;
    }
}

// Fault: every loaded land texture scanned the whole plot box, shown or not: 40 scans a
// render where the region's view shows a handful.
TEST_F(Terrain, ATextureNoCellInRangeShowsGetsNoPass)
{
    ren.num_land_texes = 3;
    ren.tex_vram[2] = 1;
    ren.tex_is_water[2] = 0;
    ren.tex_tiles[2] = 1.0f;
    ren.tex_is_water[0] = 1;   // the sea first, then two land textures
    PLOT_planetex[0][0] = PLOT_planetex[1][0] = 0;
    for (int i = 2; i <= 5; i++) PLOT_planetex[i][0] = 2;
    PLOT_planetex[7][0] = 1;   // outside the box: texture 1 shows nowhere in range
    ren.sha_or_lit_or_sun = ren.plot_sun_reflect = 1;
    const std::vector<std::string> calls = draw_recorded(1, 0);
    const std::vector<strip_rec> s = strips_of(calls);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].bound, 2);
    EXPECT_EQ(s[1].columns, cols(2, 6));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bind 1"), 0);
    // the reflection still ends at the first land texture, shown or not
    EXPECT_EQ(ren.plot_sun_reflect, 0);
    EXPECT_EQ(ren.sha_or_lit_or_sun, 0);
}

TEST_F(Terrain, WaterDriftsWithTheFrameAndFollowsTheMapPan)
{
    atm.wave_dir = 90;   // toward the east
    atm.wave_speed = 10.0f;
    mnw.prd_FM = 0.5f;
    dome_dt = 0.5f;
    ren.wave_osx_units = ren.wave_osz_units = 0.0f;
    terrain_grid_2d_3d(draw_xyz, 3, 1, 0);
    terrain_grid_2d_3d(draw_xyz, 3, 1, 0);
    EXPECT_NEAR(ren.wave_osx_units, 10.0f, 1e-3f);   // two calls of 0.5 s
    EXPECT_NEAR(ren.wave_osz_units, 0.0f, 1e-3f);
    EXPECT_NEAR(ren.sin_wave_psi_tpu, 0.01f, 1e-6f);
    ren.wave_osx_units = 999.0f;
    terrain_grid_2d_3d(draw_xyz, 3, 1, 0);
    EXPECT_NEAR(ren.wave_osx_units, -996.0f, 1e-2f);   // wrapped into -1000..1000
    {   // a later render of the same frame moves nothing
        dome_dt = 0.0f;
        terrain_grid_2d_3d(draw_xyz, 3, 1, 0);
        EXPECT_NEAR(ren.wave_osx_units, -996.0f, 1e-2f);
    }
    mnw.map_pix_per_meter = 0.5f;
    mnw.map_os_x = 100.0f;
    mnw.map_os_z = 300.0f;
    terrain_grid_2d_3d(draw_xyz, 2, 1, 0);
    EXPECT_FLOAT_EQ(ren.wave_osx_units, -50.0f);
    EXPECT_FLOAT_EQ(ren.wave_osz_units, 150.0f);
    EXPECT_NEAR(ren.sin_wave_psi_tpu, 1.0f / 50.0f, 1e-6f);   // 100 m at the map scale
    mnw.map_pix_per_meter = 0.0f;   // a map not yet scaled: no division by zero
    terrain_grid_2d_3d(draw_xyz, 2, 1, 0);
    EXPECT_TRUE(std::isfinite(ren.sin_wave_psi_tpu));
}

// ---- water and the landing light ----

TEST_F(Terrain, SeaStateAndAnimationFrame)
{
    struct case_struct { float kts, waves; int first; };
    const case_struct cases[] = {{0, 0, 251}, {20, 0, 347}, {10, 0.5f, 331}, {200, 5, 347}, {-10, 0, 251}};
    for (const case_struct& c : cases) {
        atm.set_wind_spd_kts[0] = c.kts;
        atm.wave_amp = c.waves;
        EXPECT_EQ(water_tex(), c.first) << c.kts << " kt, " << c.waves << " m";   // phase 0
    }
    atm.set_wind_spd_kts[0] = 0;
    atm.wave_amp = 0;
    WATER_advance(1.0f);   // half a cycle: frame 7.5 goes up to 8
    EXPECT_EQ(water_tex(), 259);
    EXPECT_EQ(water_tex(), 259);   // reading does not move it on
    WATER_advance(0.98f);          // phase 0.99: the last frame
    EXPECT_EQ(water_tex(), 266);
    WATER_advance(0.04f);          // past 1: round again
    EXPECT_EQ(water_tex(), 251);
    WATER_advance(NAN);
    EXPECT_GE(water_tex(), 251);

    WATER_advance(1.0f);
    WATER_forget();
    EXPECT_EQ(water_tex(), 251) << "a new run begins at the first frame";
}

TEST_F(Terrain, LandingLightAttenuationAndLitWater)
{
    ren.raw_wat_rgb[0][256][0] = 0.2f;
    ren.raw_wat_rgb[0][256][1] = 0.3f;
    ren.raw_wat_rgb[0][256][2] = 0.4f;
    ren.wat_rgb[0] = ren.wat_rgb[1] = ren.wat_rgb[2] = 0.05f;
    struct case_struct { float power, att; };
    const case_struct cases[] = {{10, 0.001f}, {50, 0.001f}, {1, 0.01f}, {0.01f, 1.0f}, {0, 1.0f}, {-3, 1.0f}};
    for (const case_struct& c : cases) {
        veh[0].lan_lite_power = c.power;
        turn_lite_on();
        GLfloat q = 0;
        glGetLightfv(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, &q);
        EXPECT_NEAR(q, c.att, c.att * 1e-4f) << "power " << c.power;
        EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
        EXPECT_EQ(wat_rgb_use[1], 0.3f);
        turn_lite_off();
        EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
        EXPECT_EQ(wat_rgb_use[1], 0.05f);
    }
}

TEST_F(Terrain, PassStateOfWaterAndLand)
{
    auto colour = [](float* c) { glGetFloatv(GL_CURRENT_COLOR, c); };
    float c[4];
    map_dimensions = 2;
    ren.wat_rgb[0] = 0.9f;
    wat_rgb_use[0] = 0.9f;
    set_water_land_color_state(1, 0, 1, 1, 9, 11);
    colour(c);
    EXPECT_NEAR(c[0], 45.0f / 255.0f, 1e-4f);   // the map's water ignores the sky
    EXPECT_NEAR(c[1], 65.0f / 255.0f, 1e-4f);
    EXPECT_NEAR(c[2], 75.0f / 255.0f, 1e-4f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    map_dimensions = 3;
    set_water_land_color_state(1, 0, 1, 0, 8, 10);
    colour(c);
    EXPECT_NEAR(c[0], 0.9f, 1e-4f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    set_water_land_color_state(0, 0, 1, 0, 8, 10);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));   // base land passes draw opaque
    set_water_land_color_state(0, 1, 1, 0, 8, 10);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));    // custom and border layers blend
    colour(c);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[3], 1.0f);
}

// ---- border layers ----

namespace {

// Cell (10, 10)'s corners A (10, 10), B (10, 11), C (11, 11), D (11, 10) get textures a..d.
void corners(int a, int b, int c, int d)
{
    PLOT_planetex[10][10] = (uint16_t)a;
    PLOT_planetex[10][11] = (uint16_t)b;
    PLOT_planetex[11][11] = (uint16_t)c;
    PLOT_planetex[11][10] = (uint16_t)d;
}

}  // namespace

TEST_F(Terrain, BorderLayersOfCells)
{
    struct case_struct {
        const char* what;
        int a, b, c, d, body, wet_around;   // wet_around: further water nodes round the cell
        int plot;
        uint16_t tex[4], mask[4];
    };
    const case_struct cases[] = {
        {"one corner", 3, 3, 3, 7, 0, 0, 7000, {3, 7, 9999, 9999}, {3, 7000 + 14 * 7 + 5, 9999, 9999}},
        {"diagonal, no bridge: two corners, then the base's bridge", 2, 5, 2, 5, 3, 0, 7000,
         {2, 5, 5, 9999}, {2, 6999 + 14 * 5 + 13, 6999 + 14 * 5 + 6, 9999}},
        {"water land bridge: six of nine wet", 0, 9, 0, 9, 0, 4, 7000, {0, 9, 9999, 9999}, {0, 6999 + 14 * 9 + 13, 9999, 9999}},
        {"water, four of nine wet: two land corners", 0, 9, 0, 9, 0, 2, 7000,
         {0, 9, 9, 9999}, {0, 6999 + 14 * 9 + 8, 6999 + 14 * 9 + 6, 9999}},
        {"a second water is never a layer", 0, 0, 1, 0, 0, 0, 0, {9999, 9999, 9999, 9999}, {9999, 9999, 9999, 9999}},
        {"three textures", 1, 2, 3, 1, 0, 0, 7000, {1, 2, 3, 9999}, {1, 6999 + 14 * 2 + 8, 6999 + 14 * 3 + 5, 9999}},
        {"all four", 4, 3, 2, 1, 0, 0, 7000,
         {1, 2, 3, 4}, {1, 6999 + 14 * 2 + 5, 6999 + 14 * 3 + 8, 6999 + 14 * 4 + 7}},
    };
    for (const case_struct& c : cases) {
        grid();
        ren.num_land_texes = 12;
        for (int t = 0; t < 12; t++) ren.tex_is_water[t] = t <= 1;   // two water textures first
        corners(c.a, c.b, c.c, c.d);
        for (int di = 0; di <= 1; di++)
            for (int dj = 0; dj <= 1; dj++)
                landuse[10 + di][10 + dj] = PLOT_planetex[10 + di][10 + dj] == 0 ? 14 : 3;
        const int around[4][2] = {{9, 9}, {9, 10}, {9, 11}, {10, 9}};
        for (int k = 0; k < c.wet_around; k++) landuse[around[k][0]][around[k][1]] = 15;
        ter_body_id[10][10] = (signed char)c.body;
        for (int k = 0; k < 4; k++) BORD_planetex[10][10][k] = BORD_alphatex[10][10][k] = 9999;
        border_assign_cells();
        EXPECT_EQ(PLOT_planetex[10][10], c.plot ? c.plot : std::min(std::min(c.a, c.b), std::min(c.c, c.d))) << c.what;
        for (int k = 0; k < 4; k++) {
            if (c.plot == 0) break;
            EXPECT_EQ(BORD_planetex[10][10][k], c.tex[k]) << c.what << " texture " << k;
            EXPECT_EQ(BORD_alphatex[10][10][k], c.mask[k]) << c.what << " mask " << k;
        }
        if (c.plot) {
            EXPECT_EQ(planest[10][10][2][0], 1.0f) << c.what;
            EXPECT_EQ(planest[10][10][1][1], 1.0f) << c.what;
        }
    }
    // A custom-texture corner keeps the cell one texture, that of corner A.
    grid();
    corners(3, 1200, 3, 7);
    landuse[10][11] = 120;
    BORD_planetex[10][10][0] = 9999;
    border_assign_cells();
    EXPECT_EQ(PLOT_planetex[10][10], 3);
    EXPECT_EQ(BORD_planetex[10][10][0], 9999);   // untouched

    // An empty region (all lake): no cell becomes a border cell.
    grid();
    for (auto& col : PLOT_planetex)
        for (auto& v : col) v = 0;
    border_assign_cells();
    EXPECT_EQ(PLOT_planetex[200][200], 0);
}

TEST_F(Terrain, CornerPatternTable)
{
    // A, B, C, D flags of texture 1, and the pattern index
    const int table[16][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 1}, {1, 1, 0, 0, 2}, {0, 1, 1, 0, 3}, {0, 0, 1, 1, 4},
                              {0, 0, 1, 0, 5}, {0, 0, 0, 1, 6}, {1, 0, 0, 0, 7}, {0, 1, 0, 0, 8}, {1, 1, 0, 1, 9},
                              {1, 1, 1, 0, 10}, {0, 1, 1, 1, 11}, {1, 0, 1, 1, 12}, {0, 1, 0, 1, 13},
                              {1, 0, 1, 0, 14}, {1, 1, 1, 1, 0}};
    for (const auto& r : table) EXPECT_EQ(border_which_index(r[0], r[1], r[2], r[3], 1), r[4]);
}

TEST_F(Terrain, RegionalBoxChoice)
{
    const std::string terrain = folder.app + "Resources/bitmaps/terrain/";
    const int t = 5;
    snprintf(ren.tex_path[t], sizeof ren.tex_path[t], "terrain:-90+90 -180+180:testland0_000");
    for (const char* box : {"+30+40 -120-110", "+32+36 -118-112", "+32+36 -120-114", "+10+20 +010+020", "+32+36 -100-090"})
        fs::create_directories(terrain + box);
    for (const char* box : {"+30+40 -120-110", "+32+36 -118-112", "+32+36 -120-114"})
        folder.write(std::string("app/Resources/bitmaps/terrain/") + box + "/testland0_000.png", "x");
    // Names that are no box: skipped however their characters read.
    for (const char* odd : {"-90+90", "x", "+3a+36 -120-114", "+00+90 -180+180 ", "+00+90  180+180"}) {
        fs::create_directories(terrain + odd);
        folder.write(std::string("app/Resources/bitmaps/terrain/") + odd + "/testland0_000.png", "x");
    }
    struct case_struct { float lat, lon; const char* box; };
    const case_struct cases[] = {
        {34, -117, "+32+36 -118-112"},   // two boxes of 24 square degrees: the first by name
        {32, -120, "+32+36 -120-114"},   // on the corner: inside
        {38, -115, "+30+40 -120-110"},   // only the larger box
        {15, 15, "-90+90 -180+180"},     // a box without the texture: the world box
        {34, -95, "-90+90 -180+180"},
        {0, 0, "-90+90 -180+180"},
    };
    for (const case_struct& c : cases) {
        char base[500] = "", c1[500] = "", c2[500] = "", c3[500] = "", c4[500] = "";
        ASSERT_EQ(border_get_tex_paths(t, base, c1, c2, c3, c4, c.lat, c.lon), 1);
        EXPECT_EQ(std::string(base), std::string("terrain:") + c.box + ":testland0_000.bmp") << c.lat << " " << c.lon;
        EXPECT_EQ(std::string(c4), std::string("terrain:") + c.box + ":testland0_000_C4.bmp");
        EXPECT_EQ(std::string(c1), std::string("terrain:") + c.box + ":testland0_000_C1.bmp");
    }
}

TEST_F(Terrain, MasksCutFromTheBorderBitmapsOrDrawnFromCorners)
{
    mnw.tex_res = 4;
    const int t = 3;
    // 64 x 64, each quarter its own grey (the loader keeps rows bottom first): (0, 0) 40,
    // (1, 0) 80, (0, 1) 120, (1, 1) 160; the masks come out at half size.
    const std::string dir = folder.app + "Resources/bitmaps/terrain/masktest/";
    fs::create_directories(dir);
    std::vector<uint32_t> rgb(64 * 64);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            const uint32_t v = (uint32_t)(40 + 40 * (x / 32) + 80 * (y / 32));
            rgb[(size_t)y * 64 + x] = v * 0x010101u;
        }
    bmp_spec spec;
    spec.width = spec.height = 64;
    for (const char* c : {"C1", "C2", "C3", "C4"}) IMG_write(dir + "m_" + c + ".bmp", IMG_bmp(spec, rgb));
    border_make_masks(t, "terrain:masktest:m_C1.bmp", "terrain:masktest:m_C2.bmp", "terrain:masktest:m_C3.bmp",
                      "terrain:masktest:m_C4.bmp");
    const int first = 7000 + 14 * t;
    // quarters (0, 0), (0, 1), (1, 1), (1, 0) for patterns 1..4 from "_C3"; halves for 13, 14
    const int grey[14] = {40, 120, 160, 80, 40, 120, 160, 80, 40, 120, 160, 80, 40, 80};
    int want[14];
    for (int k = 0; k < 14; k++) want[k] = win_gamma[grey[k]];   // the BMP reader's gamma
    for (int k = 0; k < 14; k++) {
        int w = 0, h = 0;
        const std::vector<unsigned char> px = texture_rgba(first + k, 0, &w, &h);
        ASSERT_EQ(w, 16) << "mask " << k;
        ASSERT_EQ(h, k >= 12 ? 32 : 16) << "mask " << k;
        EXPECT_NEAR(px[3], want[k], 2) << "mask " << k << " first texel";
        if (k >= 12) {
            EXPECT_NEAR(px[((size_t)(h - 1) * w) * 4 + 3], win_gamma[grey[k] + 80], 2) << "half, top row";
        }
        int mw = 0, mh = 0;
        texture_rgba(first + k, 1, &mw, &mh);
        EXPECT_EQ(mw, 8) << "mipmapped";
    }

    // A missing bitmap and one of 8 x 8: said once each, masks from the corners.
    memset(scratch_array, 0x77, SCRATCH_BYTES);   // stale scratch must not leak in
    bmp_spec small;
    small.width = small.height = 8;
    IMG_write(dir + "s_C2.bmp", IMG_bmp(small, std::vector<uint32_t>(8 * 8, 0xFFFFFFu)));
    border_make_masks(t, "terrain:masktest:m_C1.bmp", "terrain:masktest:s_C2.bmp", "terrain:masktest:none_C3.bmp",
                      "terrain:masktest:m_C4.bmp");
    int w = 0, h = 0;
    std::vector<unsigned char> px = texture_rgba(first + 4, 0, &w, &h);   // pattern 5: corner C only
    ASSERT_EQ(w, 32);
    EXPECT_GT(px[((size_t)31 * w + 31) * 4 + 3], 220);   // C (1, 1)
    EXPECT_LT(px[3], 10);                                 // A (0, 0)
    px = texture_rgba(first + 0, 0, &w, &h);              // pattern 1: A and D, the south side
    EXPECT_GT(px[((size_t)0 * w + 31) * 4 + 3], 220);
    EXPECT_LT(px[((size_t)31 * w + 0) * 4 + 3], 10);
    const std::string log = folder.read("Error.out");
    EXPECT_NE(log.find("none_C3.bmp is missing"), std::string::npos) << log;
    EXPECT_NE(log.find("s_C2.bmp is smaller than 16 x 16"), std::string::npos) << log;
}

// Our masks left about a quarter of a layer at corners without its texture and three
// quarters at corners with it: hard translucent squares along every coast.
TEST_F(Terrain, ShippedMasksAreFullAtTheirPatternsCornersAndEmptyElsewhere)
{
    const std::string shipped = std::string(SV_APP_DIR) + "/Resources/bitmaps/terrain/-90+90 -180+180/";
    const std::string dir = folder.app + "Resources/bitmaps/terrain/shipped/";
    fs::create_directories(dir);
    for (const char* c : {"_C1", "_C2", "_C3", "_C4"})
        fs::copy_file(shipped + "beach0_000" + c + ".bmp", dir + "sand" + c + ".bmp");
    const int t = 6;
    const int first = 7000 + 14 * t;
    // A, B, C, D of each pattern (the corner table of the layer rule)
    const bool on[14][4] = {{1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0},
                            {0, 1, 0, 0}, {1, 1, 0, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}};
    for (int res : {4, 3}) {   // below, a quarter is too few texels to hold a shape
        mnw.tex_res = res;
        border_make_masks(t, "terrain:shipped:sand_C1.bmp", "terrain:shipped:sand_C2.bmp", "terrain:shipped:sand_C3.bmp",
                          "terrain:shipped:sand_C4.bmp");
        for (int k = 0; k < 14; k++) {
            int w = 0, h = 0;
            const std::vector<unsigned char> px = texture_rgba(first + k, 0, &w, &h);
            ASSERT_GE(w, 2) << "mask " << k + 1;
            ASSERT_GE(h, 2) << "mask " << k + 1;
            const int at[4][2] = {{0, 0}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 0}};   // A, B, C, D as (s, t)
            for (int c = 0; c < 4; c++) {
                const int a = px[((size_t)at[c][1] * w + at[c][0]) * 4 + 3];
                if (on[k][c]) {
                    EXPECT_GE(a, 250) << "pattern " << k + 1 << " corner " << "ABCD"[c] << " at resolution " << res;
                } else {
                    EXPECT_LE(a, 5) << "pattern " << k + 1 << " corner " << "ABCD"[c] << " at resolution " << res;
                }
            }
        }
    }

    // The size check read the scaled size: at resolution 2 and below our own 64 x 64
    // masks were refused, logged and drawn from the corners.
    for (int res : {2, 1, 0}) {
        mnw.tex_res = res;
        border_make_masks(t, "terrain:shipped:sand_C1.bmp", "terrain:shipped:sand_C2.bmp", "terrain:shipped:sand_C3.bmp",
                          "terrain:shipped:sand_C4.bmp");
        int w = 0, h = 0;
        texture_rgba(first, 0, &w, &h);
        EXPECT_EQ(w, 64 >> (6 - res)) << "cut from the bitmap as the resolution scales it: " << res;
    }
    EXPECT_EQ(folder.read("Error.out").find("sand_C"), std::string::npos) << folder.read("Error.out");
}

TEST_F(Terrain, SteepGridKeepsFiniteNormalsAndDraws)
{
    // Heights jumping 10 km between nodes.
    for (int i = 0; i < 451; i++)
        for (int j = 0; j < 401; j++) planexyz[i][j][1] = (i + j) % 2 ? 10000.0f : 0.0f;
    ren.num_land_texes = 0;
    init_world_rendering(4);
    for (int i : {0, 100, 449, 450})
        for (int j : {0, 7, 399, 400})
            for (int k = 0; k < 3; k++) EXPECT_TRUE(std::isfinite(planenrml[i][j][k]));
}

// ---- the ground overlays of the dome render's stage 9 ----

namespace {

struct overlay_vertex_struct { int tex0, tex1, tex2; bool has1, has2; float s1, t1, s2, t2, x, z; };

// Every vertex drawn, with the textures bound on units 0..2 and the coordinates units 1
// and 2 took for it.
std::vector<overlay_vertex_struct> overlay_vertices(const std::vector<std::string>& calls)
{
    std::vector<overlay_vertex_struct> out;
    int unit = 0, bound[3] = {-1, -1, -1};
    overlay_vertex_struct cur{};
    for (const std::string& c : calls) {
        float a, b, d;
        int u;
        if (sscanf(c.c_str(), "active %d", &u) == 1) unit = u;
        if (sscanf(c.c_str(), "bind %f", &a) == 1 && unit < 3) bound[unit] = (int)a;
        if (sscanf(c.c_str(), "mtc %d %f %f", &u, &a, &b) == 3) {
            if (u == 1) cur.has1 = true, cur.s1 = a, cur.t1 = b;
            if (u == 2) cur.has2 = true, cur.s2 = a, cur.t2 = b;
        }
        if (sscanf(c.c_str(), "v %f %f %f", &a, &b, &d) == 3) {
            cur.tex0 = bound[0], cur.tex1 = bound[1], cur.tex2 = bound[2];
            cur.x = a, cur.z = d;
            out.push_back(cur);
            cur = overlay_vertex_struct{};
        }
    }
    return out;
}

}  // namespace

// With stage 9 on, the terrain lays the cloud shadows and the landing-light pool on unit 1
// (and unit 2 of the border layers) at the coordinates of their projections, and the sun's
// reflection on the water only.
TEST_F(Terrain, GroundOverlaysOnTheSecondAndThirdUnits)
{
    ASSERT_GE(ren.num_tex_units, 3);
    ren.tex_is_water[0] = 1;                                      // cells 0..2 water, 3..5 land
    for (int i = 3; i <= 6; i++) PLOT_planetex[i][0] = 1;
    PLOT_planetex[4][0] = 7000;                                   // and a border cell among them
    const uint16_t tex[4] = {1, 1, 9999, 9999}, mask[4] = {1, 7005, 9999, 9999};
    memcpy(BORD_planetex[4][0], tex, sizeof tex);
    memcpy(BORD_alphatex[4][0], mask, sizeof mask);
    ren.sel_plot_shadows = 1;
    GLR_wrap_ext();

    // by day under a broken layer: the shadow texture along the sunlight
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = 1500.0f;
    atm.tops_h_MSL[0] = 2100.0f;
    atm.prim_layer = 0;
    for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 1.0f, ren.cld_drk[c] = 0.3f;
    sky.body[SKY_SUN].ele = 40.0f;
    WORLD_ground_overlays();
    ASSERT_EQ(ren.shadow_final_tex, 422);
    ren.shad_x1 = -1000.0f, ren.shad_z1 = 2000.0f, ren.shad_dspm = 1e-4f, ren.shad_dtpm = -2e-4f;
    ren.lgt_dx_by_dy = 0.3f, ren.lgt_dz_by_dy = -0.1f;
    const auto shade = [](float x, float z, float* st) {
        st[0] = ((1800.0f - 0.0f) * 0.3f + (x + 1000.0f)) * 1e-4f;
        st[1] = ((1800.0f - 0.0f) * -0.1f + (z - 2000.0f)) * -2e-4f;
    };
    int on1 = 0, on2 = 0;
    for (const overlay_vertex_struct& v : overlay_vertices(draw_recorded(1, 1))) {
        float st[2];
        shade(v.x, v.z, st);
        if (v.has1 && v.tex1 == 422) {
            on1++;
            EXPECT_NEAR(v.s1, st[0], 1e-3f);
            EXPECT_NEAR(v.t1, st[1], 1e-3f);
        }
        if (v.has2 && v.tex2 == 422) {
            on2++;
            EXPECT_NEAR(v.s2, st[0], 1e-3f);
            EXPECT_NEAR(v.t2, st[1], 1e-3f);
        }
    }
    EXPECT_GE(on1, 12);   // the strips of water and land
    EXPECT_GE(on2, 6);    // the border layer's two triangles

    // at night with the landing light on: the pool's map, its coordinates from the pool centre
    atm.cld_type[0] = 0;
    sky.body[SKY_SUN].ele = -30.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.1f;
    flt[0].lan_lite = 1;
    set.battery = 1;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    veh[0].lan_lite_the_ref = -10.0f;
    veh[0].lan_lite_width = 10.0f;
    flt[0].dob_y = 100.0;
    flt[0].cos_the = flt[0].cos_phi = flt[0].cos_psi = 1.0f;
    WORLD_ground_overlays();
    ASSERT_EQ(ren.plot_lan_litemap, 1);
    ASSERT_EQ(ren.shadow_final_tex, 0);
    int lit1 = 0, lit2 = 0;
    for (const overlay_vertex_struct& v : overlay_vertices(draw_recorded(1, 1))) {
        const float dx = v.x - ren.light_x_cen, dz = v.z - ren.light_z_cen;
        if (v.has1 && v.tex1 == 224) {
            lit1++;
            EXPECT_NEAR(v.s1, 0.5f + dx * ren.light_ds_dx + dz * ren.light_ds_dz, 1e-3f);
            EXPECT_NEAR(v.t1, 0.5f + dx * ren.light_dt_dx + dz * ren.light_dt_dz, 1e-3f);
        }
        if (v.has2 && v.tex2 == 224) lit2++;
    }
    EXPECT_GE(lit1, 12);
    EXPECT_GE(lit2, 6);

    // at dusk: the reflection on the water's strips, none on the land's
    flt[0].lan_lite = 0;
    sky.body[SKY_SUN].ele = 2.0f;
    sky.body[SKY_SUN].azi = 250.0f;
    WORLD_ground_overlays();
    ASSERT_EQ(ren.plot_sun_reflect, 1);
    int wet = 0, dry = 0;
    for (const overlay_vertex_struct& v : overlay_vertices(draw_recorded(1, 1))) {
        if (!v.has1 || v.tex1 != 227) continue;
        if (v.tex0 == 1 || v.tex0 == 7005) dry++;
        else wet++;
    }
    EXPECT_GE(wet, 6);
    EXPECT_EQ(dry, 0);
    GLR_unwrap_ext();
}
