// Smoke puffs: rising, drifting with the wind (2 m/s downwind in calm air), growing and
// fading; dust hidden until it lands; water putting out fires; puffs lifted out of the
// ground; refused arguments and the cap on live puffs; opacity above 1 drawn opaque; a
// dust cloud about the eye drawn about two puffs deep, looking as thick; a few puffs as ever.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <cmath>
#include <string>
#include <vector>

#include "render/puffs.h"
#include "render/ren_struct.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "world/world_lists.h"

namespace {

class Puffs : public Drawn {
protected:
    void SetUp() override
    {
        Drawn::SetUp();
        vec_puf.clear();
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = 0;
        atm.set_wind_dir_mag[0] = 0;
        env.mag_var = 0;
        for (int i = 0; i < SCN_FIRES; i++) scn.fire_on[i] = 0;
    }
    // one live puff at rest at (0, 50, 0) over ground at 0
    static vec_puf_struct& put(int colour, float size = 2, float alpha = 1)
    {
        vec_puf_struct p{};
        p.in_play = 1;
        p.s_y = 50;
        p.s_size = size;
        p.s_dsize = 0.1f;
        p.s_color = colour;
        p.s_alpha = alpha;
        vec_puf.push_back(p);
        return vec_puf.back();
    }
};

TEST_F(Puffs, SmokeRisesDriftsGrowsAndFades)
{
    put(PUF_BLACK_SMOKE).s_vy = 10;
    const float a0 = vec_puf[0].s_alpha * vec_puf[0].s_size;
    for (int k = 0; k < 10; k++) PUF_step(0.1f);
    const vec_puf_struct& p = vec_puf[0];
    EXPECT_GT(p.s_y, 50 + 1.0f);              // its own speed plus the extra rise
    EXPECT_NEAR(p.s_z, 2.0f, 1e-3f);          // calm air: 2 m/s downwind of a north wind, to the south
    EXPECT_NEAR(p.s_x, 0.0f, 1e-3f);
    EXPECT_GT(p.s_size, 2.0f);
    EXPECT_LT(p.s_alpha * p.s_size, a0);

    vec_puf.clear();
    put(PUF_WHITE_SMOKE);
    atm.wind_X_msc = 6;                       // a real wind carries it as it is
    for (int k = 0; k < 10; k++) PUF_step(0.1f);
    EXPECT_NEAR(vec_puf[0].s_x, 6.0f, 1e-3f);
    EXPECT_NEAR(vec_puf[0].s_z, 0.0f, 1e-3f);
}

TEST_F(Puffs, AStillPuffFadesOutAndItsSlotIsReused)
{
    put(0, 1, 0.05f);
    for (int k = 0; k < 10 && vec_puf[0].in_play; k++) PUF_step(0.1f);
    EXPECT_EQ(vec_puf[0].in_play, 0);
    spawn_puff(0, 10, 0, 0, 0, 0, 1, 0, 1);
    EXPECT_EQ(vec_puf.size(), 1u);
    EXPECT_EQ(vec_puf[0].in_play, 1);
}

TEST_F(Puffs, DustShowsOnlyOnceItLands)
{
    vec_puf_struct& d = put(PUF_DUST_HIDDEN);
    d.s_vy = -100;
    d.s_y = 12;
    PUF_step(0.05f);   // 12 - 5: still in the air
    EXPECT_EQ(vec_puf[0].s_color, PUF_DUST_HIDDEN);
    PUF_step(0.1f);    // down to the ground
    EXPECT_EQ(vec_puf[0].s_color, PUF_DUST);
    EXPECT_FLOAT_EQ(vec_puf[0].s_y, vec_puf[0].s_size);

    // landed dust fades 0.5 a second faster than smoke of its size
    vec_puf.clear();
    put(PUF_DUST, 4, 1);
    put(0, 4, 1);
    PUF_step(0.2f);
    EXPECT_NEAR(vec_puf[1].s_alpha - vec_puf[0].s_alpha, 0.1f, 1e-4f);
}

TEST_F(Puffs, WaterPutsOutFiresWithin100m)
{
    scn.fire_on[0] = scn.fire_on[1] = 1;
    scn.firexyz[0][0] = 90, scn.firexyz[0][1] = 50, scn.firexyz[0][2] = 0;
    scn.firexyz[1][0] = 150, scn.firexyz[1][1] = 50, scn.firexyz[1][2] = 0;
    put(PUF_WATER);
    atm.wind_Z_msc = -3;
    PUF_step(0.01f);
    EXPECT_EQ(scn.fire_on[0], 0);
    EXPECT_EQ(scn.fire_on[1], 1);
}

TEST_F(Puffs, APuffUndergroundIsLiftedAndSpreads)
{
    vec_puf_struct& p = put(0, 2);
    p.s_y = -3;
    p.s_miny = 10;
    p.s_vy = 5;
    PUF_step(0.1f);
    EXPECT_FLOAT_EQ(vec_puf[0].s_y, 10 + vec_puf[0].s_size);
    EXPECT_GT(fabsf(vec_puf[0].s_vx) + fabsf(vec_puf[0].s_vz), 1.0f);
    EXPECT_LT(vec_puf[0].s_vy, 0.1f);
}

TEST_F(Puffs, BadArgumentsAreRefusedAndLivePuffsCapped)
{
    const float nan = std::nanf("");
    spawn_puff(0, 0, 0, 0, 0, 0, -1, 0, 1);
    spawn_puff(0, 0, 0, 0, 0, 0, 0, 0, 1);
    spawn_puff(0, 0, 0, 0, 0, 0, nan, 0, 1);
    spawn_puff(nan, 0, 0, 0, 0, 0, 1, 0, 1);
    spawn_puff(0, 0, 0, 0, INFINITY, 0, 1, 0, 1);
    spawn_puff(0, 0, 0, 0, 0, 0, 1, 0, nan);
    EXPECT_TRUE(vec_puf.empty());
    for (int k = 0; k < 1000000; k++) spawn_puff(0, 10, 0, 0, 1, 0, 1, 11, 1);
    EXPECT_EQ(vec_puf.size(), (size_t)PUF_MAX_LIVE);
}

TEST_F(Puffs, OpacityAboveOneDrawsOpaque)
{
    put(0, 2, 2.0f);
    ren.current_alpha = 1;
    ren.xyz_lo_cone_sky[0] = ren.xyz_lo_cone_sky[1] = ren.xyz_lo_cone_sky[2] = -1000;
    ren.xyz_hi_cone_sky[0] = ren.xyz_hi_cone_sky[1] = ren.xyz_hi_cone_sky[2] = 1000;
    GLR_start();
    plot_puffs();
    const std::vector<std::string> calls = GLR_stop();
    int opaque = 0, verts = 0;
    for (const std::string& c : calls) opaque += c.rfind("color3", 0) == 0, verts += c.rfind("v ", 0) == 0;
    EXPECT_EQ(verts, 4);
    EXPECT_GE(opaque, 1);
    // outside the view box nothing is drawn
    ren.xyz_hi_cone_sky[1] = 10;
    GLR_start();
    plot_puffs();
    int v2 = 0;
    for (const std::string& c : GLR_stop()) v2 += c.rfind("v ", 0) == 0;
    EXPECT_EQ(v2, 0);
}

// The eye at the origin looking north along -z through a 60-degree frustum over the
// 1024 x 768 window, the view box open.
void look_north()
{
    glViewport(0, 0, 1024, 768);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double n = 1.0, w = n * tan(30.0 * M_PI / 180.0), h = w * 768.0 / 1024.0;
    glFrustum(-w, w, -h, h, n, 5000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.final_the = ren.final_psi = ren.basic_phi = 0.0f;
    ren.sin_final_the = ren.sin_final_psi = 0.0f;
    ren.cos_final_the = ren.cos_final_psi = 1.0f;
    ren.current_alpha = 1;
    for (int i = 0; i < 3; i++) ren.xyz_lo_cone_sky[i] = -10000, ren.xyz_hi_cone_sky[i] = 10000;
}

// The samples the puffs cover in one drawing, and the picture left.
unsigned puff_samples(std::vector<unsigned char>* picture = nullptr)
{
    using gen_f = void (*)(GLsizei, GLuint*);
    using begin_f = void (*)(GLenum, GLuint);
    using end_f = void (*)(GLenum);
    using result_f = void (*)(GLuint, GLenum, GLuint*);
    static const auto gen = (gen_f)SDL_GL_GetProcAddress("glGenQueries");
    static const auto begin = (begin_f)SDL_GL_GetProcAddress("glBeginQuery");
    static const auto end = (end_f)SDL_GL_GetProcAddress("glEndQuery");
    static const auto result = (result_f)SDL_GL_GetProcAddress("glGetQueryObjectuiv");
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLuint q = 0;
    gen(1, &q);
    begin(0x8914, q);   // samples passed
    plot_puffs();
    end(0x8914);
    GLuint n = 0;
    result(q, 0x8866, &n);
    if (picture) {
        picture->resize((size_t)1024 * 768 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, picture->data());
    }
    return n;
}

// Mean brightness of a window box (x0..x1, y0..y1), y upward.
double mean_in(const std::vector<unsigned char>& px, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            for (int c = 0; c < 3; c++) sum += px[((size_t)y * 1024 + x) * 3 + c];
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

TEST_F(Puffs, ADustCloudAboutTheEyeIsDrawnAboutThreePuffsDeepAndAsThick)
{
    look_north();
    // a dust cloud the aircraft sits in: 3,000 puffs of 4 m from 3 to 60 m ahead
    for (int k = 0; k < 3000; k++) {
        vec_puf_struct& p = put(PUF_DUST, 4.0f, 0.3f);
        p.s_x = (float)(k * 37 % 41) - 20.0f;
        p.s_y = (float)(k * 11 % 23) - 11.0f;
        p.s_z = -3.0f - (float)(k * 53 % 571) * 0.1f;
    }
    puf_bounded = 0;
    std::vector<unsigned char> all, bounded;
    const unsigned every = puff_samples(&all);
    puf_bounded = 1;
    const unsigned kept = puff_samples(&bounded);
    EXPECT_GT(every, 20u * 1000 * 1000) << "the cloud covers the screen many times over";
    EXPECT_LT(kept, 3.5 * 1024 * 768) << "three puffs deep over the window at most, against " << every;
    // it still reads as a cloud across the middle of the view: darker dust over the sky there
    const double sky = 0.2 * 255 / 3 + 0.4 * 255 / 3 + 0.8 * 255 / 3;
    EXPECT_LT(fabs(mean_in(bounded, 312, 284, 712, 484) - mean_in(all, 312, 284, 712, 484)),
              0.5 * fabs(mean_in(all, 312, 284, 712, 484) - sky));
}

TEST_F(Puffs, AFewPuffsUnderTheBudgetDrawAsEver)
{
    look_north();
    for (int k = 0; k < 20; k++) {
        vec_puf_struct& p = put(PUF_WHITE_SMOKE, 2.0f, 0.5f);
        p.s_x = 3.0f * k - 30.0f;
        p.s_y = 5.0f;
        p.s_z = -200.0f;
    }
    // the colours and vertices sent (the state cache sends the state once only)
    auto drawn = [] {
        GLR_start();
        plot_puffs();
        std::vector<std::string> out;
        for (const std::string& c : GLR_stop())
            if (c.rfind("color", 0) == 0 || c.rfind("v ", 0) == 0 || c.rfind("st ", 0) == 0) out.push_back(c);
        return out;
    };
    puf_bounded = 0;
    const std::vector<std::string> every = drawn();
    puf_bounded = 1;
    EXPECT_EQ(drawn(), every);
    EXPECT_GE(every.size(), 20u * 9) << "every puff drawn";
}

}  // namespace
