// The four structures under Xvfb through the ships' render pass, each from a chase
// camera: by day their hulls, decks and helipads cover the pixels where they project;
// at night their lights shine where the same dark scene without lights has none. Also
// the lists' binds: each texture change inside a list reaches GL even when the bind
// cache held that texture. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "render/world_frame.h"
#include "scene/scene_geo.h"
#include "scene/scene_layers.h"
#include "scene/ships.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"

namespace {
constexpr double d2r = M_PI / 180.0;

int compile(void (*build)())
{
    OGL_setstate(0, 1, 2, 4, 8, 10);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_bind(225, 0);
    const int list = (int)glGenLists(1);
    glNewList(list, GL_COMPILE);
    build();
    glEndList();
    return list;
}

class ShipPictures : public Drawn {
protected:
    int w = 0, h = 0;
    float cone_z = 0.0f;   // m: the ground cone's shift north (-z)
    double mv[16], pj[16];
    std::vector<unsigned char> px;

    void SetUp() override
    {
        Drawn::SetUp();
        init_world_rendering(2);   // the deck, surfaces, helipad and light pictures
        ren.DL_carr = compile(build_a_carr);
        ren.DL_frig = compile(build_a_frig);
        ren.DL_opla = compile(build_a_opla);
        ren.DL_orig = compile(build_a_orig);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        w = vp[2];
        h = vp[3];
        set.drawboats = 1;
        set.drawtexlites = 0;
        ren.current_alpha = 1.0f;
        ren.zoom_act = 1.0f;
        atm.vis_ground = 50000.0f;
        env.lo_x = env.lo_z = -100000.0f;
        env.hi_x = env.hi_z = 100000.0f;
        for (int b = 0; b < 6; b++) {
            env.boat_x[b] = 90000.0f;   // in the region, out of the cone
            env.boat_y[b] = env.boat_z[b] = 0.0f;
            env.boat_psi[b] = env.boat_the[b] = env.boat_phi[b] = 0.0f;
        }
        memset(&scn, 0, sizeof scn);   // no wakes
        flt[0].dob_x = 90000.0;
    }

    // slot b at the origin, seen from (0, ey, ez) looking at (0, ay, 0) with a 50-degree view
    void draw(int b, float ey, float ez, float ay, bool dark, float lites)
    {
        env.boat_x[b] = 0.0f;
        const float pitch = (float)(atan2(ay - ey, ez) / d2r);
        ren.view_xyz[0] = 0.0f;
        ren.view_xyz[1] = ey;
        ren.view_xyz[2] = ez;
        ren.final_psi = 0.0f;
        ren.final_the = pitch;
        ren.lite_rat_on = lites;
        // the ground cone: a wide square about the origin, clockwise from back-left
        const float L = 5000.0f;
        ren.x0_cone_ground = -L, ren.z0_cone_ground = L + cone_z, ren.x1_cone_ground = -L, ren.z1_cone_ground = -L + cone_z;
        ren.x2_cone_ground = L, ren.z2_cone_ground = -L + cone_z, ren.x3_cone_ground = L, ren.z3_cone_ground = L + cone_z;
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double nr = 2.0, half = nr * tan(25.0 * d2r);
        glFrustum(-half, half, -half * h / w, half * h / w, nr, 20000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-pitch, 1, 0, 0);
        glTranslatef(0.0f, -ey, -ez);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pj);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 15000.0f);
        glFogf(GL_FOG_END, 20000.0f);
        const float k = dark ? 0.03f : 0.6f;
        const float la[4] = {k, k, k, 1}, ld[4] = {k, k, k, 1}, pos[4] = {0.3f, 1, 0.5f, 0};
        glLightfv(GL_LIGHT0, GL_AMBIENT, la);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, ld);
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glEnable(GL_COLOR_MATERIAL);
        manage_ships();
        glFinish();
        px.assign((size_t)w * h * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        env.boat_x[b] = 90000.0f;
    }
    bool project(const float* p, int* x, int* y) const
    {
        double v[4] = {p[0], p[1], p[2], 1}, e[4], c[4];
        for (int i = 0; i < 4; i++) e[i] = mv[i] * v[0] + mv[4 + i] * v[1] + mv[8 + i] * v[2] + mv[12 + i] * v[3];
        for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
        if (c[3] <= 0) return false;
        *x = (int)lround((c[0] / c[3] * 0.5 + 0.5) * w);
        *y = (int)lround((c[1] / c[3] * 0.5 + 0.5) * h);
        return *x >= 2 && *y >= 2 && *x < w - 2 && *y < h - 2;
    }
    static int lum(const std::vector<unsigned char>& img, int w, int x, int y)
    {
        const unsigned char* p = &img[((size_t)y * w + x) * 3];
        return p[0] + p[1] + p[2];
    }
    // the brightest pixel within one of (x, y)
    static int peak(const std::vector<unsigned char>& img, int w, int x, int y)
    {
        int best = 0;
        for (int j = -1; j <= 1; j++)
            for (int i = -1; i <= 1; i++) best = std::max(best, lum(img, w, x + i, y + j));
        return best;
    }
    void save(const std::string& name) const { PICT_save(name.c_str(), w, h, px); }

    // of the points that project, how many the picture covers (not the black clear)
    int covered(const std::vector<std::vector<float>>& pts, int* seen) const
    {
        int n = 0;
        *seen = 0;
        for (const std::vector<float>& p : pts) {
            int x, y;
            if (!project(p.data(), &x, &y)) continue;
            ++*seen;
            n += lum(px, w, x, y) > 30;
        }
        return n;
    }
    // of the lights that project, how many shine in lit where unlit is dark
    int shining(const std::vector<std::vector<float>>& pts, const std::vector<unsigned char>& unlit, int* seen) const
    {
        int n = 0;
        *seen = 0;
        for (const std::vector<float>& p : pts) {
            int x, y;
            if (!project(p.data(), &x, &y)) continue;
            ++*seen;
            n += peak(px, w, x, y) > peak(unlit, w, x, y) + 120;
        }
        return n;
    }
};

struct view_case {
    int b;
    const char* name;
    float ey, ez, ay;
    std::vector<std::vector<float>> surfaces;   // points on hull, deck, helipad
};

const view_case views[] = {
    {SHIP_CARR, "carrier", 120, 420, 10, {{0, 21, 0}, {0, 21, 100}, {-30, 21, 0}, {0, 5, 151.3f}, {28, 30, 21}}},
    {SHIP_FRIG, "frigate", 60, 180, 5, {{0, 7, 55}, {0, 7, 45}, {0, 0, 83}, {0, 8, -20}}},
    {SHIP_OPLA, "opla", 180, 330, 50, {{0, 60, 65}, {0, 54, 0}, {0, 57, 40}, {0, 100, 0}}},
    {SHIP_ORIG, "orig", 260, 520, 90, {{0, 97, 90}, {0, 102, 50}, {0, 110, 0}, {40, 30, 53}}},
};

}  // namespace

// By day each structure covers its hull, deck and helipad points; out of the cone it is
// not drawn at all.
TEST_F(ShipPictures, ByDayTheStructuresCoverTheirPoints)
{
    for (const view_case& v : views) {
        draw(v.b, v.ey, v.ez, v.ay, false, 0.0f);
        save(std::string("ship_day_") + v.name);
        int seen = 0;
        EXPECT_EQ(covered(v.surfaces, &seen), (int)v.surfaces.size()) << v.name;
        EXPECT_EQ(seen, (int)v.surfaces.size()) << v.name;
    }
    cone_z = -20000.0f;   // the cone far north of the carrier
    draw(SHIP_CARR, views[0].ey, views[0].ez, views[0].ay, false, 0.0f);
    int seen = 0;
    EXPECT_EQ(covered(views[0].surfaces, &seen), 0) << "outside the cone nothing is drawn";
}

// At night the lights shine where the same dark scene with the lights off has none:
// the carrier's deck rows, the frigate's ring, opla's pad and leg tops, orig's rows and
// corner lights; the carrier's ball and datum shine in both.
TEST_F(ShipPictures, AtNightTheLightsShine)
{
    std::vector<std::vector<float>> carr_rows, datum, frig_ring, opla_l, orig_l;
    for (int i = 0; i <= 62; i++) carr_rows.push_back({carr_lxyz[i][0], carr_lxyz[i][1] + 1.0f, carr_lxyz[i][2]});
    for (int i = 63; i <= 69; i++)
        if (i != 66) datum.push_back({carr_lxyz[i][0], carr_lxyz[i][1], carr_lxyz[i][2]});
    for (int a = 0; a < 360; a += 10)
        frig_ring.push_back({14.0f * sinf((float)(a * d2r)), 8.0f, 55.0f + 14.0f * cosf((float)(a * d2r))});
    for (int a = 0; a < 360; a += 20)
        opla_l.push_back({11.0f * sinf((float)(a * d2r)), 61.0f, 65.0f + 11.0f * cosf((float)(a * d2r))});
    static const float legs[3][2] = {{0, 40}, {-28, -33}, {28, -33}};
    for (const float* leg : legs) opla_l.push_back({leg[0], 105.0f, leg[1] + 5.0f});   // each leg's F corner
    for (int b : {0, 2, 4, 8})   // steady even boxes' corners on the camera's side (corners 0 and 3)
        for (int c : {0, 3}) orig_l.push_back({orig_pxyz[4 * b + c][1][0], orig_pxyz[4 * b + c][1][1], orig_pxyz[4 * b + c][1][2]});
    for (int k = 0; k < 10; k++) {   // rows A and B on the camera's side, the upper lights
        orig_l.push_back({72.0f - 14.4f * k, 83.0f, 72.0f});
        orig_l.push_back({60.0f - 12.0f * k, 103.0f, 60.0f});
    }
    struct { const view_case& v; const std::vector<std::vector<float>>& lights; } cases[] = {
        {views[0], carr_rows}, {views[1], frig_ring}, {views[2], opla_l}, {views[3], orig_l}};
    for (const auto& c : cases) {
        draw(c.v.b, c.v.ey, c.v.ez, c.v.ay, true, 0.0f);
        const std::vector<unsigned char> unlit = px;
        draw(c.v.b, c.v.ey, c.v.ez, c.v.ay, true, 1.0f);
        save(std::string("ship_night_") + c.v.name);
        int seen = 0;
        const int lit = shining(c.lights, unlit, &seen);
        EXPECT_GE(seen, (int)c.lights.size() * 3 / 4) << c.v.name;
        EXPECT_GE(lit, seen * 6 / 10) << c.v.name << ": " << lit << " of " << seen;
        if (c.v.b == SHIP_CARR) {
            int shown = 0, n = 0;
            for (const std::vector<float>& p : datum) {
                int x, y;
                if (!project(p.data(), &x, &y)) continue;
                n++;
                shown += peak(unlit, w, x, y) > 150 && peak(px, w, x, y) > 150;
            }
            EXPECT_EQ(shown, n) << "the datum by day and by night";
            EXPECT_GE(n, 5);
        }
    }
}

// Each texture change inside a list is a bind that reaches GL, even for the texture the
// cache says is bound; after the build the cache knows nothing.
TEST_F(ShipPictures, ListBindsBypassTheCache)
{
    struct { void (*build)(); std::vector<int> tex; } cases[] = {
        {build_a_carr, {193, 192}}, {build_a_frig, {193, 168}}, {build_a_opla, {168, 156, 193}}, {build_a_orig, {193, 168}}};
    for (const auto& c : cases)
        for (int cached : c.tex) {
            OGL_setstate(0, 1, 2, 4, 8, 10);
            o_tex[0] = cached;   // the cache claims it
            const int list = (int)glGenLists(1);
            glNewList(list, GL_COMPILE);
            GLR_start();
            c.build();
            const std::vector<std::string> calls = GLR_stop();
            glEndList();
            glDeleteLists(list, 1);
            std::vector<int> binds;
            for (const std::string& s : calls)
                if (s.rfind("bind ", 0) == 0) binds.push_back(std::stoi(s.substr(5)));
            EXPECT_EQ(binds, c.tex) << "cached " << cached;
            EXPECT_EQ(o_tex[0], -1);
        }
}

// A wake's ribbons start at every joined point but the newest: nothing before two
// points, then one quad per ribbon; out of the cone none.
TEST_F(ShipPictures, WakeRibbonsNeedTwoPoints)
{
    mnw.prd_FM = 0.05f;
    mnw.paused = 0;
    const auto vertices = [&](float x) {
        draw(5, 100, 400, 0, false, 0.0f);   // the cone and the camera only
        GLR_start();
        SHIP_wake_draw(0, x, 0.0f, 0.0f, 15.0f);
        int n = 0;
        for (const std::string& s : GLR_stop()) n += s.rfind("v ", 0) == 0;
        return n;
    };
    SHIP_wake_lay(0, 0, -100, 15, 0);
    EXPECT_EQ(vertices(0), 0) << "one point";
    SHIP_wake_lay(0, 0, -180, 15, 0);
    EXPECT_EQ(vertices(0), 3 * 4) << "two points: three ribbons of one quad";
    EXPECT_EQ(vertices(30000), 0) << "the vessel out of the cone";
}
