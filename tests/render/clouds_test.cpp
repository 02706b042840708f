// The cloud field, its drawing rules, the ground overlays and lightning by themselves,
// on the dome-render fixture at KSBD (a window for the shadow paint).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/texture.h"
#include "io/io_services.h"
#include "render/cloud_draw.h"
#include "render/cloud_shadows.h"
#include "render/clouds.h"
#include "render/sky.h"
#include "render/world_frame.h"
#include "render/world_init.h"
#include "render/world_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/random.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"
#include "world/world_lists.h"

namespace {

class Clouds : public Frame {
protected:
    void SetUp() override
    {
        init_world_forget();   // this case's context holds none of the last case's textures
        Frame::SetUp();
        ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
        ren.sel_plot_shadows = 1;
        for (float& s : atm.set_wind_spd_kts) s = 0.0f;
        for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 1.0f, ren.cld_drk[c] = 0.4f;
        ren.sin_azi_any = 0.3f, ren.cos_azi_any = sqrtf(1 - 0.09f);
        ren.sin_dec_any = -0.2f, ren.cos_dec_any = sqrtf(1 - 0.04f);
        io_calls.clear();
    }
    static void layer(int i, int type, float base, float tops)
    {
        atm.cld_type[i] = type;
        atm.base_h_MSL[i] = base;
        atm.tops_h_MSL[i] = tops;
    }
    static int puffs()
    {
        int n = 0;
        for (auto& c : puff_buck)
            for (auto& b : c) n += b.puff_number;
        return n;
    }
    // 422 or 423 read back: the darkest channel value
    static int darkest(int tex)
    {
        std::vector<unsigned char> px(512 * 512 * 3);
        glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        o_tex[0] = -1;
        int m = 255;
        for (unsigned char v : px) m = v < m ? v : m;
        return m;
    }
    static std::vector<unsigned char> texture(int tex)
    {
        std::vector<unsigned char> px(512 * 512 * 3);
        glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        o_tex[0] = -1;
        return px;
    }
};

}  // namespace

// ---- the field ----

TEST_F(Clouds, FirstCallGeneratesRelightsAndStartsACycle)
{
    layer(0, 3, 1500, 2100);
    dome_dt = 0.05f;
    cloud_update_vars();
    EXPECT_EQ(ren.max_puf_num, 800);   // ratio 1.0: 800 candidates a bucket
    EXPECT_GT(puffs(), 1000);
    EXPECT_EQ(cloud_stage(), 0);       // relit whole, then stage 0 of a new cycle
    EXPECT_FLOAT_EQ(cloud_rho_cutoff(), 0.53f);
    int lit = 0;
    for (auto& c : puff_buck)
        for (auto& b : c)
            for (auto& p : b.puff) lit += p.rgba[0] > 0.0f;
    EXPECT_EQ(lit, puffs());
    const int type3 = puffs();
    layer(0, 4, 1500, 2100);   // denser: a new field at the lower cutoff
    cloud_update_vars();
    EXPECT_FLOAT_EQ(cloud_rho_cutoff(), 0.45f);
    EXPECT_GT(puffs(), type3 * 3 / 2);
}

TEST_F(Clouds, SmallColourChangesKeepTheCycleAndOnlyOvercastResetsNothing)
{
    layer(0, 3, 1500, 2100);
    dome_dt = 0.05f;
    cloud_update_vars();
    cloud_update_vars();
    EXPECT_EQ(cloud_stage(), 1);
    for (float& c : ren.cld_lgt) c -= 0.1f;   // 0.1: no restart
    cloud_update_vars();
    EXPECT_EQ(cloud_stage(), 2);
    for (float& c : ren.cld_lgt) c -= 0.11f;  // more: relit whole, a new cycle
    cloud_update_vars();
    EXPECT_EQ(cloud_stage(), 0);
    // overcast only: nothing regenerated or relit, the stage still counts
    cloud_forget();
    layer(0, 5, 1500, 2100);
    for (auto& c : puff_buck)
        for (auto& b : c) b.puff_number = 0, b.puff.clear(), b.view_index.clear(), b.shad_index.clear();
    cloud_update_vars();
    EXPECT_EQ(puffs(), 0);
    EXPECT_EQ(cloud_stage(), 0);
    cloud_update_vars();
    EXPECT_EQ(cloud_stage(), 1);
}

TEST_F(Clouds, CandidatesRatiosAndThinOuterBuckets)
{
    layer(0, 4, 1500, 2100);
    cloud_init_once();
    struct row { float num, rad; int candidates; };
    for (const row& r : {row{1.0f, 1.0f, 800}, row{0.0f, 1.0f, 8}, row{100.0f, 1.0f, 7992}, row{NAN, 1.0f, 8}}) {
        ren.sel_cld_num_rat = r.num;
        ren.sel_cld_rad_rat = r.rad;
        cloud_reset_geo();
        EXPECT_EQ(ren.max_puf_num, r.candidates) << r.num;
    }
    ren.sel_cld_num_rat = 1.0f;
    ren.sel_cld_rad_rat = 1.5f;   // larger puffs must lie wholly inside the field
    cloud_reset_geo();
    int outer = 0, inner = 0;
    for (int bi = 0; bi < 9; bi++)
        for (int bj = 0; bj < 9; bj++) {
            const int n = puff_buck[bi][bj].puff_number;
            if (bi == 0 || bi == 8 || bj == 0 || bj == 8) outer += n;
            else if (bi >= 2 && bi <= 6 && bj >= 2 && bj <= 6) inner += n;
            for (const puff_struct& p : puff_buck[bi][bj].puff) {
                const float X = p.xyzr[0] + (bi - 4) * 2 * ren.cld_buc_s_dx, S = 9 * ren.cld_buc_s_dx;
                EXPECT_LE(fabsf(X) + p.xyzr[3], S + 1.0f);
            }
        }
    EXPECT_GT(inner, 0);
    EXPECT_LT(outer * 25, inner * 32) << outer << " in the 32 outer buckets, " << inner << " in the 25 inner";
}

// The summed-area cube means are the plain sums over the density field.
TEST_F(Clouds, CubeSumsMatchThePlainSum)
{
    layer(0, 3, 1500, 2100);
    cloud_reset_geo();
    struct box { int i0, i1, j0, j1, k0, k1; };
    for (const box& b : {box{0, 256, 0, 4, 0, 256}, box{10, 13, 0, 4, 200, 206}, box{255, 256, 3, 4, 0, 1},
                         box{100, 104, 1, 3, 7, 8}}) {
        double plain = 0;
        for (int i = b.i0; i < b.i1; i++)
            for (int j = b.j0; j < b.j1; j++)
                for (int k = b.k0; k < b.k1; k++) plain += parcel_rho[i][j][k];
        EXPECT_NEAR(cloud_cube_sum(b.i0, b.i1, b.j0, b.j1, b.k0, b.k1), plain, 1e-3 * (1 + fabs(plain)));
    }
    // level 0 depends only on the ratio table: the same after another reset
    static float level0[256][256];
    for (int i = 0; i < 256; i++)
        for (int k = 0; k < 256; k++) level0[i][k] = parcel_rho[i][0][k];
    cloud_reset_geo();
    int same = 0;
    for (int i = 0; i < 256; i++)
        for (int k = 0; k < 256; k++) same += level0[i][k] == parcel_rho[i][0][k];
    EXPECT_EQ(same, 256 * 256);
}

TEST_F(Clouds, ACycleLightsEveryPuffOnceAndZeroPixelPuffsCastNoShadow)
{
    layer(0, 3, 1500, 2100);
    dome_dt = 0.05f;
    cloud_update_vars();   // relit whole, stage 0
    for (float& c : ren.cld_lgt) c = 0.95f;   // within 0.1: the cycle goes on
    auto colour_of = [](const puff_struct& p) { return p.rgba[0] + 1000 * p.rgba[1]; };
    std::vector<float> before;
    for (auto& c : puff_buck)
        for (auto& b : c)
            for (auto& p : b.puff) before.push_back(colour_of(p)), p.rgba[3] = 0.0f;
    // mark each puff as it is lit: rgba[3] counts the stages that changed it
    for (int s = 1; s <= 99; s++) {
        std::vector<float> prev;
        for (auto& c : puff_buck)
            for (auto& b : c)
                for (auto& p : b.puff) prev.push_back(colour_of(p));
        for (float& c : ren.cld_lgt) c = s % 2 ? 0.9f : 0.95f;   // every stage sees a new colour
        cloud_update_vars();
        size_t k = 0;
        for (auto& c : puff_buck)
            for (auto& b : c)
                for (auto& p : b.puff) p.rgba[3] += colour_of(p) != prev[k++];
    }
    EXPECT_EQ(cloud_stage(), 99);
    int once = 0, total = 0;
    for (auto& c : puff_buck)
        for (auto& b : c)
            for (auto& p : b.puff) once += p.rgba[3] == 1.0f, total++;
    // stage 0 was the call that relit everything: 1..99 light all but its hundredth
    int stage0 = 0;
    for (auto& c : puff_buck)
        for (auto& b : c) stage0 += (int)(0.01f * b.puff_number);
    EXPECT_EQ(once, total - stage0);

    // a lone puff smaller than a light-map pixel leaves the map full
    for (auto& c : puff_buck)
        for (auto& b : c) b.puff_number = 0, b.puff.clear(), b.view_index.clear(), b.shad_index.clear();
    puff_buck_struct& b = puff_buck[4][4];
    puff_struct p{};
    p.xyzr[3] = 50.0f;   // 50 m: 0.2 pixel
    b.puff = {p};
    b.puff_number = 1;
    b.view_index = b.shad_index = {0};
    cloud_reset_colors(1, 1);
    int full = 0;
    for (auto& row : shadow_array)
        for (float v : row) full += v == 255.0f;
    EXPECT_EQ(full, 512 * 512);
}

// ---- drawing rules ----

TEST_F(Clouds, BucketIndicesRepeatEveryNine)
{
    struct row { int i, b; };
    for (const row& r : {row{-1, 8}, row{0, 0}, row{8, 8}, row{9, 0}, row{-9, 0}, row{-10, 8}, row{1000, 1}, row{-1000000, 8}})
        EXPECT_EQ(cloud_bucket_index(r.i), r.b) << r.i;
}

TEST_F(Clouds, LoopOrderByOctant)
{
    int o[5];
    cloud_loop_order(2, -2, 3, 4, -1, o);   // 45..90: east to west, north (larger j) first, i outer
    EXPECT_EQ(o[0], 0);
    EXPECT_EQ(o[1], 3);
    EXPECT_EQ(o[2], -2);
    EXPECT_EQ(o[3], 4);
    EXPECT_EQ(o[4], -1);
    cloud_loop_order(1, -2, 3, 4, -1, o);   // below 45: j outer
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(o[1], 3);
    EXPECT_EQ(o[3], 4);
    cloud_loop_order(5, -2, 3, 4, -1, o);   // south: j swapped, i not, j outer
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(o[1], -2);
    EXPECT_EQ(o[3], -1);
}

TEST_F(Clouds, AnOvercastIsDrawnAtTheFaceTowardTheEye)
{
    layer(0, 5, 1000, 2000);
    struct row { float e, h; };
    for (const row& r : {row{500, 1000}, row{1499, 1000}, row{1500, 1500}, row{1501, 2000}, row{9000, 2000}}) {
        ren.view_ele = r.e;
        EXPECT_FLOAT_EQ(cloud_layer_height(0), r.h) << r.e;
    }
    layer(0, 5, 2000, 1000);   // base above top: still the face toward the eye
    ren.view_ele = 500;
    EXPECT_FLOAT_EQ(cloud_layer_height(0), 1000);
    layer(0, 3, 1000, 2000);
    EXPECT_FLOAT_EQ(cloud_layer_height(0), 1500);
    // the layer order follows this render's elevation: the render that crosses the
    // middle of the far layer already swaps them
    layer(0, 5, 1000, 2000);
    layer(1, 3, 4000, 5000);
    place_aircraft(34.0956, -117.2348, 3500.0);   // above the overcast's middle, nearer the cumulus
    ren.view_ele = 100.0f;                     // as a render far below left it
    WORLD_scene_per_frame();
    EXPECT_EQ(dome.near_layer, 1);
    EXPECT_EQ(dome.hide_far, 0);
}

TEST_F(Clouds, PuffAlphaFadesToTheVisibility)
{
    layer(0, 3, 1500, 2100);
    dome_dt = 0.05f;
    cloud_update_vars();
    for (auto& c : puff_buck)
        for (auto& b : c) b.puff_number = 0, b.puff.clear(), b.view_index.clear(), b.shad_index.clear();
    atm.vis_sky = 10000.0f;
    puff_buck_struct& b = puff_buck[0][0];
    puff_struct p{};
    p.xyzr[3] = 100.0f;
    b.puff = {p, p};
    b.puff[0].xyzr[0] = 5000.0f;    // half the visibility east of the bucket centre
    b.puff[1].xyzr[0] = -10000.0f;  // at the visibility
    b.puff_number = 2;
    b.view_index = b.shad_index = {0, 1};
    ren.cld_buc00_centerxyz[0] = ren.cld_buc00_centerxyz[2] = 0.0f;
    ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
    ren.view_ele = 0.0f;
    ren.view_xyz[1] = 0.0f;   // the bucket centre's layer height is found from 1800 m
    for (int c = 0; c < 3; c++) ren.xyz_lo_cone_sky[c] = -20000.0f, ren.xyz_hi_cone_sky[c] = 20000.0f;
    atm.base_h_MSL[0] = atm.tops_h_MSL[0] = 0.0f;   // the layer at the eye's height
    for (auto& col : planexyz)
        for (auto& node : col) node[1] = -1000.0f;   // and the ground well below it
    ren.view_oct = 1;
    cloud_plot(0);
    EXPECT_NEAR(b.puff[0].rgba[3], 0.75f, 1e-3f);
    EXPECT_NEAR(b.puff[0].dis_sqr_view, 25e6f, 1e3f);
    EXPECT_FLOAT_EQ(b.puff[1].rgba[3], 0.0f);   // not drawn: its alpha untouched
    EXPECT_EQ(b.view_index[0], 1);               // far first for the next draw
}

namespace {

// The window's pixels after cloud_plot(0) over a dark clear, and the samples it drew.
struct puff_shot_struct {
    std::vector<unsigned char> px;
    unsigned samples = 0;
};
puff_shot_struct draw_layer_alone(int w, int h)
{
    using gen_f = void (*)(GLsizei, GLuint*);
    using begin_f = void (*)(GLenum, GLuint);
    using end_f = void (*)(GLenum);
    using result_f = void (*)(GLuint, GLenum, GLuint*);
    static const auto gen = (gen_f)SDL_GL_GetProcAddress("glGenQueries");
    static const auto begin = (begin_f)SDL_GL_GetProcAddress("glBeginQuery");
    static const auto end = (end_f)SDL_GL_GetProcAddress("glEndQuery");
    static const auto result = (result_f)SDL_GL_GetProcAddress("glGetQueryObjectuiv");
    static const auto drop = (gen_f)SDL_GL_GetProcAddress("glDeleteQueries");
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -(double)h / w, (double)h / w, 1.0, 100000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();   // the eye at the origin, looking north along -z
    glClearColor(0.1f, 0.2f, 0.4f, 1.0f);
    glDepthMask(GL_TRUE);   // the clear writes only what the mask lets through
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLuint q = 0;
    gen(1, &q);
    begin(0x8914, q);   // the samples passed
    cloud_plot(0);
    end(0x8914);
    puff_shot_struct s;
    result(q, 0x8866, &s.samples);
    drop(1, &q);
    s.px.resize((size_t)w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

}  // namespace

// Forty faint puffs on one spot and one puff alone beside them: bounded, a thicker share
// stands for the forty, far fewer samples and their look kept; the lone puff is drawn as
// it is, to the byte.
TEST_F(Clouds, PuffsManyDeepAreDrawnAsAThickerShareAndALonePuffAsItIs)
{
    layer(0, 3, 0, 0);   // the layer at the eye's height
    dome_dt = 0.05f;
    cloud_update_vars();
    for (auto& c : puff_buck)
        for (auto& b : c) b.puff_number = 0, b.puff.clear(), b.view_index.clear(), b.shad_index.clear();
    for (auto& col : planexyz)
        for (auto& node : col) node[1] = -1000.0f;   // the ground well below
    puff_buck_struct& b = puff_buck[0][0];
    for (int k = 0; k < 41; k++) {
        puff_struct p{};
        p.xyzr[0] = k < 40 ? -1000.0f + (float)(k % 5) * 20.0f : 1500.0f;
        p.xyzr[1] = k < 40 ? (float)(k / 5) * 10.0f : 0.0f;
        p.xyzr[2] = k < 40 ? -4000.0f - (float)k * 10.0f : -3700.0f;
        p.xyzr[3] = 400.0f;
        p.rgba[0] = p.rgba[1] = p.rgba[2] = 1.0f;
        b.puff.push_back(p);
        b.view_index.push_back(k);
        b.shad_index.push_back(k);
    }
    b.puff_number = 41;
    atm.vis_sky = 4500.0f;   // each of them faint with distance
    ren.cld_buc00_centerxyz[0] = ren.cld_buc00_centerxyz[2] = 0.0f;
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.view_ele = 0.0f;
    ren.final_psi = ren.final_the = 0.0f;
    ren.view_oct = 1;
    for (int c = 0; c < 3; c++) ren.xyz_lo_cone_sky[c] = -20000.0f, ren.xyz_hi_cone_sky[c] = 20000.0f;
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    cld_bounded = 0;
    const puff_shot_struct every = draw_layer_alone(w, h);
    cld_bounded = 1;
    const puff_shot_struct share = draw_layer_alone(w, h);
    b.puff_number = 0;
    const puff_shot_struct none = draw_layer_alone(w, h);
    PICT_save("clouds_deep_every_puff", w, h, every.px);
    PICT_save("clouds_deep_share", w, h, share.px);
    EXPECT_LT(3.0 * share.samples, (double)every.samples) << share.samples << " samples against " << every.samples;
    // the lone puff's square on the screen: x from 1500 / 3700 of the half width
    const int lx = (int)(w * 0.5 * (1.0 + 1500.0 / 3700.0)), ly = h / 2, lr = (int)(400.0 / 3700.0 * w * 0.5) + 2;
    size_t lone_off = 0, lone_lit = 0;
    double off_share = 0.0, off_none = 0.0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int c = 0; c < 3; c++) {
                const size_t i = ((size_t)y * w + x) * 3 + c;
                if (abs(x - lx) <= lr && abs(y - ly) <= lr) {
                    lone_off += every.px[i] != share.px[i];
                    lone_lit += every.px[i] != none.px[i];
                } else {
                    off_share += abs(every.px[i] - share.px[i]);
                    off_none += abs(every.px[i] - none.px[i]);
                }
            }
    EXPECT_GT(lone_lit, 1000u) << "the lone puff is drawn where it is looked for";
    EXPECT_EQ(lone_off, 0u);
    EXPECT_GT(off_none, 0.0);
    EXPECT_LT(off_share, 0.3 * off_none) << "away from every puff " << off_share << ", without them " << off_none;
    cld_bounded = 1;
}

// An orbit camera 10,000 km out still walks a bounded box of buckets inside the field.
TEST_F(Clouds, AFarOrbitViewStaysInsideTheField)
{
    layer(0, 3, 1500, 2100);
    dome_dt = 0.05f;
    cloud_update_vars();
    for (float v : {1e7f, -1e7f}) {
        ren.view_xyz[0] = ren.view_xyz[2] = v;
        ren.view_xyz[1] = ren.view_ele = 1800.0f;
        for (int c = 0; c < 3; c++) ren.xyz_lo_cone_sky[c] = ren.view_xyz[c] - 46300.0f, ren.xyz_hi_cone_sky[c] = ren.view_xyz[c] + 46300.0f;
        atm.vis_sky = 46300.0f;
        for (int oct = 1; oct <= 8; oct++) {
            ren.view_oct = oct;
            cloud_plot(0);
        }
        int near = 0;
        for (auto& c : puff_buck)
            for (auto& b : c)
                for (auto& p : b.puff) near += std::isfinite(p.dis_sqr_view) && p.dis_sqr_view < 46300.0f * 46300.0f;
        EXPECT_GT(near, 100) << v;
    }
    // a camera that is not a number draws nothing and touches nothing
    ren.view_xyz[0] = NAN;
    ren.xyz_lo_cone_sky[0] = NAN;
    cloud_plot(0);
}

// ---- stage 9 ----

namespace {

void sun_at(float ele)
{
    sky.body[SKY_SUN].ele = ele;
    sky.body[SKY_SUN].azi = 270.0f;
}

}  // namespace

TEST_F(Clouds, LandingLightPool)
{
    sun_at(-30.0f);
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.1f;
    flt[0].lan_lite = 1;
    set.battery = 1;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    veh[0].lan_lite_the_ref = -10.0f;
    veh[0].lan_lite_width = 10.0f;
    place_aircraft(34.0956, -117.2348, 100.0);
    WORLD_ground_overlays();
    ASSERT_EQ(ren.plot_lan_litemap, 1);
    EXPECT_EQ(flt[0].lite_map, 1);
    const double d2r = M_PI / 180.0;
    const double dn = 100.0 * tan(70 * d2r), dm = 100.0 * tan(80 * d2r);
    const double sp = tan(10 * d2r) * sqrt(100.0 * 100.0 + dm * dm), ln = sp / cos(80 * d2r);
    const double f = 0.35 + 0.65 * 10.0 / 90.0;
    EXPECT_NEAR(ren.light_z_cen, ren.light_xyz[2] - (dn + ln / 2), 0.5);   // ahead, to the north
    EXPECT_NEAR(ren.light_x_cen, ren.light_xyz[0], 0.5);
    EXPECT_NEAR(ren.light_ds_dx, f / sp, 1e-6);
    EXPECT_NEAR(ren.light_dt_dz, -1.0 / ln, 1e-7);
    EXPECT_EQ(ren.sha_or_lit_or_sun, 1);

    struct row { float lighting, volts, agl; };
    for (const row& r : {row{0.3f, 1.0f, 100.0f}, row{0.1f, 0.1f, 100.0f}, row{0.1f, 1.0f, 0.05f}, row{0.1f, 1.0f, -5.0f}}) {
        r_manual_lighting = g_manual_lighting = b_manual_lighting = r.lighting;   // 0.9: a bright scene
        flt[0].ENGN_bat_volt[0] = r.volts;
        place_aircraft(34.0956, -117.2348, r.agl);
        WORLD_ground_overlays();
        EXPECT_EQ(ren.plot_lan_litemap, 0) << r.lighting << " " << r.volts << " " << r.agl;
        EXPECT_EQ(flt[0].lite_map, r.volts > 0.1f ? 1 : 0);
    }
}

TEST_F(Clouds, ReflectionAndShadowsBySunAndLayer)
{
    layer(0, 4, 1500, 2100);
    for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 1.0f, ren.cld_drk[c] = 0.0f;   // contrast 1
    sun_at(3.0f);
    WORLD_ground_overlays();
    EXPECT_EQ(ren.plot_sun_reflect, 1);
    EXPECT_EQ(ren.shadow_final_tex, 0);
    EXPECT_NEAR(ren.reflect_ds_dx, 0.5f * cosf(270 * 0.0174533f) / (10 * con.nmtomtrs), 1e-9f);
    EXPECT_NEAR(ren.reflect_dt_dx, -0.5f / (30 * con.nmtomtrs), 1e-9f);   // toward the sun in the west
    sun_at(10.0f);
    WORLD_ground_overlays();
    EXPECT_EQ(ren.plot_sun_reflect, 0);
    EXPECT_EQ(ren.shadow_build_tex, 421);
    EXPECT_EQ(ren.shadow_final_tex, 422);
    EXPECT_NEAR(ren.shadow_alpha, 0.5f * sqrtf(0.99f), 1e-4f);
    EXPECT_FLOAT_EQ(ren.shad_yc, 1800.0f);

    sun_at(40.0f);
    struct row { int t0, t1, build, fin; float alpha; };
    for (const row& r : {row{2, 0, 204, 423, 0.6f}, row{1, 0, 203, 423, 0.8f}, row{2, 1, 204, 423, 0.6f},
                         row{3, 5, 0, 0, 0}, row{5, 0, 0, 0, 0}, row{0, 0, 0, 0, 0}, row{9, 0, 0, 0, 0}}) {
        layer(0, r.t0, 1500, 2100);
        layer(1, r.t1, 3000, 3000);
        atm.prim_layer = r.t0 > r.t1 ? 0 : 1;
        WORLD_ground_overlays();
        EXPECT_EQ(ren.shadow_build_tex, r.build) << r.t0 << r.t1;
        EXPECT_EQ(ren.shadow_final_tex, r.fin) << r.t0 << r.t1;
        if (r.fin) {
            EXPECT_NEAR(ren.shadow_alpha, r.alpha * sqrtf(0.99f), 1e-4f);
        }
    }
    // a dark cloud colour brighter than the lit one: no shadow, no root of a negative
    layer(0, 4, 1500, 2100);
    layer(1, 0, 0, 0);
    atm.prim_layer = 0;
    for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 0.2f, ren.cld_drk[c] = 0.9f;
    WORLD_ground_overlays();
    EXPECT_EQ(ren.shadow_alpha, 0.0f);
    EXPECT_EQ(ren.shadow_final_tex, 0);
}

// ---- the shadow paint ----

TEST_F(Clouds, ShadowAlphaSetsHowDarkTheFinalImageIs)
{
    layer(0, 4, 1500, 2100);
    dome_dt = 0.05f;
    ren.shadow_build_tex = 421;
    ren.shadow_final_tex = 422;
    cloud_init_once();
    EXPECT_EQ(darkest(422), 255);   // starts white
    EXPECT_EQ(darkest(423), 255);
    cloud_reset_geo();
    ren.shadow_alpha = 0.0f;
    cloud_reset_colors(1, 1);
    EXPECT_EQ(darkest(422), 255);
    ren.shadow_alpha = 1.0f;
    cloud_reset_colors(1, 1);
    EXPECT_LT(darkest(422), 40);

    // a broken layer turning to stratus repaints 423 in flat mode at once, in the render
    // that sees the change
    sky.body[SKY_SUN].ele = 40.0f;
    atm.prim_layer = 0;
    for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 1.0f, ren.cld_drk[c] = 0.0f;
    WORLD_ground_overlays();
    cloud_update_vars();
    ASSERT_EQ(ren.shadow_final_tex, 422);
    EXPECT_EQ(darkest(423), 255);
    layer(0, 2, 1500, 2100);
    WORLD_ground_overlays();
    ASSERT_EQ(ren.shadow_build_tex, 204);
    ASSERT_EQ(ren.shadow_final_tex, 423);
    dome_dt = 0.0f;   // a later render of the frame: only the change is acted on
    cloud_update_vars();
    EXPECT_LT(darkest(423), 255);
    EXPECT_GE(darkest(423), (int)(255 * (1 - 0.6f * sqrtf(0.99f))) - 2);   // full shadow held to 1 - alpha
}

// The flat layer's shadow is painted once and kept while what it is drawn from holds;
// each input that changes the image paints it again in the frame that sees the change.
TEST_F(Clouds, TheFlatShadowIsPaintedAgainOnlyWhenWhatItIsDrawnFromChanges)
{
    layer(0, 1, 1500, 2100);
    sun_at(40.0f);
    atm.prim_layer = 0;
    for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 1.0f, ren.cld_drk[c] = 0.0f;
    const auto frame = [] {
        dome_dt = 0.05f;
        WORLD_ground_overlays();
        cloud_update_vars();
    };
    frame();
    ASSERT_EQ(ren.shadow_final_tex, 423);
    ASSERT_EQ(ren.shadow_build_tex, 203);
    const std::vector<unsigned char> first = texture(423);
    ASSERT_LT(darkest(423), 255);
    int paints = SHAD_flat_paints();
    for (int k = 0; k < 5; k++) frame();
    EXPECT_EQ(SHAD_flat_paints(), paints);   // kept
    EXPECT_EQ(texture(423), first);
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 204, -110, "world:clouds:cld_stratus_1.bmp"), 1);   // not drawn from
    o_tex[0] = -1;
    frame();
    EXPECT_EQ(SHAD_flat_paints(), paints);

    struct change_struct { const char* what; void (*make)(); void (*undo)(); };
    const change_struct changes[] = {
        {"a lower sun", [] { sun_at(8.0f); }, [] { sun_at(40.0f); }},
        {"the stratus bitmap", [] { atm.cld_type[0] = 2; }, [] { atm.cld_type[0] = 1; }},
        {"a new cirrus bitmap", [] { ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 203, -110, "world:clouds:cld_cirrus_2.bmp"), 1); },
         [] { ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 203, -110, "world:clouds:cld_cirrus_1.bmp"), 1); }},
        {"night vision", [] { ren.night_vision_on = 1; }, [] { ren.night_vision_on = 0; }},
        {"a new context's textures", [] { cloud_forget(); }, [] {}},
    };
    ASSERT_EQ(OGL_texbmp(TEX_UPLOAD, 203, -110, "world:clouds:cld_cirrus_1.bmp"), 1);
    frame();
    const std::vector<unsigned char> cirrus_1 = texture(423);
    for (const change_struct& c : changes) {
        paints = SHAD_flat_paints();
        c.make();
        o_tex[0] = -1;
        frame();
        EXPECT_EQ(SHAD_flat_paints(), paints + 1) << c.what;
        if (std::string(c.what) != "a new context's textures") {
            EXPECT_NE(texture(423), cirrus_1) << c.what;
        }
        frame();
        EXPECT_EQ(SHAD_flat_paints(), paints + 1) << c.what << ": kept after the change";
        c.undo();
        o_tex[0] = -1;
        frame();
        EXPECT_EQ(texture(423), cirrus_1) << c.what << ": back as it was";
    }
    ren.night_vision_on = 0;
}

TEST_F(Clouds, ASmallWindowPaintsTheSameShadowOffscreenOrNone)
{
    layer(0, 4, 1500, 2100);
    ren.shadow_build_tex = 421;
    ren.shadow_final_tex = 422;
    ren.shadow_alpha = 1.0f;
    cloud_init_once();
    RAND_fill_table(0);
    cloud_reset_geo();
    cloud_reset_colors(1, 1);
    const std::vector<unsigned char> big = texture(422);
    mnw.x_res_now = 400;
    mnw.y_res_now = 300;
    ASSERT_EQ(SHAD_paint_target(), SHAD_FRAMEBUFFER);
    cloud_init_once();   // white again
    RAND_fill_table(0);
    cloud_reset_geo();
    cloud_reset_colors(1, 1);
    const std::vector<unsigned char> small = texture(422);
    int worst = 0, dark = 0;
    for (size_t k = 0; k < big.size(); k++) worst = std::max(worst, abs(big[k] - small[k])), dark += big[k] < 128;
    EXPECT_LE(worst, 2);
    EXPECT_GT(dark, 1000);   // splats there to compare
    // a driver without framebuffers: no shadows at all
    cloud_forget();
    SHAD_fetch_framebuffer_procs();
    p_glGenFramebuffersEXT = nullptr;
    EXPECT_EQ(SHAD_paint_target(), SHAD_NONE);
    sun_at(40.0f);
    for (int c = 0; c < 3; c++) ren.cld_lgt[c] = 1.0f, ren.cld_drk[c] = 0.0f;
    atm.prim_layer = 0;
    WORLD_ground_overlays();
    EXPECT_EQ(ren.shadow_final_tex, 0);
    cloud_forget();
}

// ---- lightning ----

TEST_F(Clouds, StrikesThunderAndFlashes)
{
    for (auto& row : raw_wxr)
        for (float& v : row) v = 1.0f;   // storms everywhere
    layer(0, 4, 1500, 2100);
    atm.prim_layer = 0;
    con.sl_T_cel = 15.0f;
    dome_dt = 0.05f;
    mnw.puff1 = 1;
    mnw.totl_time = 100.0f;
    struct row { float tstm, sl_T; };
    for (const row& r : {row{0.0f, 15.0f}, row{1.0f, 0.0f}}) {   // no storms, or a freezing sea level
        atm.tstm_set = r.tstm;
        con.sl_T_cel = r.sl_T;
        atm.strike_stop_time = 0.0f;
        for (int k = 0; k < 50; k++) WORLD_lightning_strikes();
        EXPECT_EQ(atm.strike_stop_time, 0.0f);
    }
    con.sl_T_cel = 15.0f;
    atm.tstm_set = 1.0f;
    int thunder_near = 0, silent_far = 0, strikes = 0;
    for (int k = 0; k < 300; k++) {
        io_calls.clear();
        atm.strike_stop_time = 0.0f;
        WORLD_lightning_strikes();
        ASSERT_GT(atm.strike_stop_time, 0.0f);
        strikes++;
        const float life = atm.strike_stop_time - mnw.totl_time;
        EXPECT_GE(life, 0.4f - 1e-4f);
        EXPECT_LE(life, 0.8f + 1e-4f);
        EXPECT_NEAR(atm.strike_xyz[0][0][1], 1800.0f, 1e-3f);
        EXPECT_FLOAT_EQ(atm.strike_xyz[1][0][0], atm.strike_xyz[0][13][0]);   // a branch two thirds down
        int plays = 0;
        for (const io_call_struct& c : io_calls)
            if (std::string(c.name) == "SOUND_play_buffer" && c.a == 29) {
                plays++;
                if (atm.strike_distance <= 5.0f) thunder_near += c.f == 1.0f && c.g == 1.0f;
            }
        if (atm.strike_distance >= 16.7f) {
            silent_far += plays == 0;
        } else {
            EXPECT_EQ(plays, 1) << atm.strike_distance;
        }
    }
    EXPECT_GT(thunder_near, 10);
    EXPECT_GT(silent_far, 50);
    // a weak cell: the old bolt stays and nothing plays
    for (auto& row : raw_wxr)
        for (float& v : row) v = 0.2f;
    float bolt[4][20][3];
    memcpy(bolt, atm.strike_xyz, sizeof bolt);
    io_calls.clear();
    for (int k = 0; k < 50; k++) WORLD_lightning_strikes();
    EXPECT_EQ(memcmp(bolt, atm.strike_xyz, sizeof bolt), 0);
    EXPECT_TRUE(io_calls.empty());
    // the flash flickers with the tenths and ends by time; later renders do not roll
    atm.strike_stop_time = 100.5f;
    mnw.puff10 = 1;
    WORLD_lightning_strikes();
    EXPECT_EQ(atm.strike_flashing, 1);
    mnw.puff10 = 0;
    WORLD_lightning_strikes();
    EXPECT_EQ(atm.strike_flashing, 0);
    mnw.totl_time = 100.6f;
    mnw.puff10 = 1;
    WORLD_lightning_strikes();
    EXPECT_EQ(atm.strike_flashing, 0);
}

TEST_F(Clouds, AStrokeJustOutsideTheSkyBoxIsDrawn)
{
    for (int c = 0; c < 3; c++) ren.xyz_lo_cone_sky[c] = 0.0f, ren.xyz_hi_cone_sky[c] = 1000.0f;
    struct row { float x; bool drawn; };
    for (const row& r : {row{500.0f, true}, row{-999.0f, true}, row{1999.0f, true}, row{-1001.0f, false}, row{2001.0f, false}}) {
        for (auto& b : atm.strike_xyz)
            for (auto& p : b) p[0] = r.x, p[1] = 500.0f, p[2] = 500.0f;
        glColor3f(0, 0, 0);
        plot_lightning();
        GLfloat col[4];
        glGetFloatv(GL_CURRENT_COLOR, col);
        EXPECT_EQ(col[2] > 0.85f && col[2] < 0.95f, r.drawn) << r.x;   // palette 96 set only when drawn
    }
}
