// KSBD's runway as a pilot sees it on a 3 nm final, drawn under Xvfb with our runway
// textures over a flat ground from a camera placed in code: the strip and its paint by
// day; edge, threshold and approach lights at night; the slope indicator from the 3
// degree path. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/world_frame.h"
#include "scene/airports.h"
#include "shell/constants.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/world/runway_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "world/region.h"
#include "world/runway_geo.h"
#include "tests/scene/airport_fixture.h"

namespace {
constexpr double d2r = M_PI / 180.0;

class KsbdFinal : public Drawn {
protected:
    int w = 0, h = 0, apt = -1, geo = -1;
    float ux = 0, uz = 0, cx = 0, cz = 0, cy = 0, th_deg = 0;
    double mv[16], pj[16];
    GLint vp[4];

    virtual int load() { return RWY_load_ksbd(); }
    void SetUp() override
    {
        Drawn::SetUp();
        RWY_region();
        init_world_rendering(2);            // the world textures, runways among them
        apt = load();
        ASSERT_GE(apt, 0);
        for (vec_apt_struct& a : vec_apt) a.inreg = 0;
        vec_apt[apt].inreg = 1;
        env.lo_x = env.lo_z = -200000.0f;   // the region's bounds, which hold the ground cone
        env.hi_x = env.hi_z = 200000.0f;
        apt_lcl_max = 0;                    // the region's one local airport
        apt_lcl_to_wrl[0] = apt;
        msc.loc_apt_wrl = apt;
        geo = vec_apt[apt].rwy[0].geo_ind;
        const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[geo].vec_rwy_pol;
        const float fx = (p.front().xyz[0][0] + p.front().xyz[1][0]) / 2, fz = (p.front().xyz[0][2] + p.front().xyz[1][2]) / 2;
        const float lx = (p.back().xyz[0][0] + p.back().xyz[1][0]) / 2, lz = (p.back().xyz[0][2] + p.back().xyz[1][2]) / 2;
        const float n = hypotf(lx - fx, lz - fz);
        ux = (lx - fx) / n;
        uz = (lz - fz) / n;
        cx = (fx + lx) / 2;
        cz = (fz + lz) / 2;
        cy = p.front().xyz[0][1];
        th_deg = (float)(atan2(ux, -uz) / d2r);
        glGetIntegerv(GL_VIEWPORT, vp);
        w = vp[2];
        h = vp[3];
    }

    // Samples that passed the depth test in the last draw: the ground, the airport pass,
    // and a patch lying on the strip's middle drawn after it (with standing_patch).
    unsigned ground_samples = 0, airport_samples = 0, patch_samples = 0;
    bool strips_first = false, standing_patch = false;
    float ground_below = 0.3f;   // m: the plain under the first section

    // The camera dist m before end 0's threshold on the centre line, height m above the
    // runway, looking at the threshold through fov_deg across; day or night light on a
    // flat ground. With strips_first the strips' depth goes before the ground.
    void draw(float dist, float height, bool night, double fov_deg = 60.0)
    {
        const float half = vec_apt[apt].rwy[0].len / 2;
        const float ex = cx - ux * (half + dist), ez = cz - uz * (half + dist), ey = cy + height;
        const float pitch = -(float)(atan2(height, dist) / d2r);
        ren.view_xyz[0] = ex;
        ren.view_xyz[1] = ey;
        ren.view_xyz[2] = ez;
        ren.final_psi = vec_apt[apt].rwy[0].psi_true;
        ren.lite_rat_on = night ? 1.0f : 0.0f;
        ren.current_alpha = 1.0f;
        ren.apt_lite_rat = 1.0f;            // the start-up brightness
        // The ground cone as a square round the camera, the whole list scanned at once.
        const float R0 = 20000.0f;
        ren.x0_cone_ground = ex - R0, ren.z0_cone_ground = ez + R0;
        ren.x1_cone_ground = ex - R0, ren.z1_cone_ground = ez - R0;
        ren.x2_cone_ground = ex + R0, ren.z2_cone_ground = ez - R0;
        ren.x3_cone_ground = ex + R0, ren.z3_cone_ground = ez + R0;
        dis_fog_avail = 0;
        mnw.first_miss_cycle = 1;
        glViewport(0, 0, w, h);
        const float sky = night ? 0.02f : 0.55f;
        glClearColor(sky * 0.6f, sky * 0.75f, sky, 1);
        glDepthMask(GL_TRUE);               // a clear leaves the depth alone while writes are off
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double n = 5.0, f = 60000.0, lens = fov_deg * 0.5 * d2r, t = n * tan(lens) * h / w;
        glFrustum(-n * tan(lens), n * tan(lens), -t, t, n, f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-pitch, 1, 0, 0);
        glRotatef(th_deg, 0, 1, 0);
        glTranslatef(-ex, -ey, -ez);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pj);

        const float amb = night ? 0.03f : 0.45f, dif = night ? 0.02f : 0.6f;
        const float la[4] = {amb, amb, amb, 1}, ld[4] = {dif, dif, dif, 1}, pos[4] = {0.3f, 1.0f, 0.2f, 0.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, la);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, ld);
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glEnable(GL_COLOR_MATERIAL);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 40000.0f);
        glFogf(GL_FOG_END, 60000.0f);

        if (strips_first) APT_strips_depth();
        // The ground: a dry, sunlit plain round the airport.
        const unsigned q_ground = samples_begin();
        OGL_setstate(0, 0, 2, 4, 8, 10);
        glColor3f(0.55f, 0.5f, 0.36f);
        glNormal3f(0, 1, 0);
        glBegin(GL_QUADS);
        const float R = 30000.0f;
        const float gy = cy - ground_below;
        glVertex3f(cx - R, gy, cz - R);   // clockwise seen from above: front faces
        glVertex3f(cx + R, gy, cz - R);
        glVertex3f(cx + R, gy, cz + R);
        glVertex3f(cx - R, gy, cz + R);
        glEnd();
        ground_samples = samples_end(q_ground);
        const unsigned q_airport = samples_begin();
        plot_airports();
        airport_samples = samples_end(q_airport);
        if (standing_patch) {   // the middle half across four sections of the strip's middle, no offset
            const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[geo].vec_rwy_pol;
            const size_t m = p.size() / 2;
            const unsigned q_patch = samples_begin();
            OGL_setstate(0, 0, 3, 4, 8, 11);
            glColor3f(1.0f, 0.0f, 1.0f);
            glBegin(GL_QUAD_STRIP);
            for (size_t c = m - 2; c <= m + 2 && c < p.size(); c++)
                for (float f : {0.75f, 0.25f}) {
                    float q[3];
                    for (int k = 0; k < 3; k++) q[k] = p[c].xyz[0][k] + f * (p[c].xyz[1][k] - p[c].xyz[0][k]);
                    glVertex3fv(q);
                }
            glEnd();
            patch_samples = samples_end(q_patch);
        }
        glFinish();
    }

    // A samples-passed query begun, and its count once ended.
    static unsigned samples_begin()
    {
        using gen_f = void (*)(GLsizei, GLuint*);
        using begin_f = void (*)(GLenum, GLuint);
        static const auto gen = (gen_f)SDL_GL_GetProcAddress("glGenQueries");
        static const auto begin = (begin_f)SDL_GL_GetProcAddress("glBeginQuery");
        GLuint q = 0;
        gen(1, &q);
        begin(0x8914, q);   // GL_SAMPLES_PASSED
        return q;
    }
    static unsigned samples_end(GLuint q)
    {
        using end_f = void (*)(GLenum);
        using result_f = void (*)(GLuint, GLenum, GLuint*);
        using drop_f = void (*)(GLsizei, const GLuint*);
        static const auto end = (end_f)SDL_GL_GetProcAddress("glEndQuery");
        static const auto result = (result_f)SDL_GL_GetProcAddress("glGetQueryObjectuiv");
        static const auto drop = (drop_f)SDL_GL_GetProcAddress("glDeleteQueries");
        end(0x8914);
        GLuint n = 0;
        result(q, 0x8866, &n);   // GL_QUERY_RESULT
        drop(1, &q);
        return n;
    }

    // Window pixel of a local point; false when behind the camera or off the window.
    bool project(const float* p, int* px, int* py) const
    {
        double v[4] = {p[0], p[1], p[2], 1}, e[4], c[4];
        for (int i = 0; i < 4; i++) e[i] = mv[i] * v[0] + mv[4 + i] * v[1] + mv[8 + i] * v[2] + mv[12 + i] * v[3];
        for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
        if (c[3] <= 0) return false;
        *px = (int)lround((c[0] / c[3] * 0.5 + 0.5) * w);
        *py = (int)lround((c[1] / c[3] * 0.5 + 0.5) * h);
        return *px >= 2 && *py >= 2 && *px < w - 2 && *py < h - 2;
    }

    std::vector<unsigned char> px;
    void grab()
    {
        px.assign((size_t)w * h * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    }
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    int lum(int x, int y) const { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; }
    // The brightest pixel round (x, y), a point light's 3 x 3 footprint.
    const unsigned char* brightest(int x, int y) const
    {
        const unsigned char* b = at(x, y);
        for (int j = -1; j <= 1; j++)
            for (int i = -1; i <= 1; i++)
                if (lum(x + i, y + j) > b[0] + b[1] + b[2]) b = at(x + i, y + j);
        return b;
    }

    void save(const char* name) const
    {
        PICT_save(name, w, h, px);
    }

    // Each light keeps a fixed brightness of 0.35..1 by its place in the runway's list.
    float factor(const vec_apt_lit_struct& l) const
    {
        const std::vector<vec_apt_lit_struct>& all = vec_rwy_geo[geo].vec_apt_lit;
        for (size_t i = 0; i < all.size(); i++)
            if (all[i].color == l.color && all[i].xyz[0] == l.xyz[0] && all[i].xyz[2] == l.xyz[2])
                return flt_seedrand(0.35f, 1.0f, (int)i);
        return 1.0f;
    }

    std::vector<vec_apt_lit_struct> lights(int color) const
    {
        std::vector<vec_apt_lit_struct> out;
        for (const vec_apt_lit_struct& l : vec_rwy_geo[geo].vec_apt_lit)
            if (l.color == color) out.push_back(l);
        return out;
    }
};
}  // namespace

TEST_F(KsbdFinal, ByDayTheStripAndItsThresholdPaintShow)
{
    draw(5556.0f, 304.8f, false);       // 3 nm out, 1,000 ft up
    grab();
    save("ksbd_day");
    const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[geo].vec_rwy_pol;
    // The body of the strip a third of the way along, against the ground beside it.
    const vec_rwy_pol_struct& mid = p[p.size() / 3];
    float c[3] = {(mid.xyz[0][0] + mid.xyz[1][0]) / 2, mid.xyz[0][1], (mid.xyz[0][2] + mid.xyz[1][2]) / 2};
    float off[3] = {c[0] - 3 * (mid.xyz[1][0] - mid.xyz[0][0]), c[1], c[2] - 3 * (mid.xyz[1][2] - mid.xyz[0][2])};
    int x1, y1, x2, y2;
    ASSERT_TRUE(project(c, &x1, &y1));
    ASSERT_TRUE(project(off, &x2, &y2));
    const int strip = lum(x1 + 3, y1), beside = lum(x2, y2);
    EXPECT_GT(abs(strip - beside), 40) << "the concrete strip stands apart from the ground";
    // White paint of the threshold bars, across the row of the end-0 threshold piece.
    const vec_rwy_pol_struct& thr = p[1];
    const vec_rwy_pol_struct& next = p[2];
    int brightest_row = 0;
    for (int k = 1; k < 20; k++) {
        const float f = k / 20.0f;
        float q[3] = {thr.xyz[0][0] + f * (thr.xyz[1][0] - thr.xyz[0][0]) + 0.5f * (next.xyz[0][0] - thr.xyz[0][0]), thr.xyz[0][1],
                      thr.xyz[0][2] + f * (thr.xyz[1][2] - thr.xyz[0][2]) + 0.5f * (next.xyz[0][2] - thr.xyz[0][2])};
        int qx, qy;
        if (project(q, &qx, &qy)) brightest_row = std::max(brightest_row, lum(qx, qy));
    }
    EXPECT_GT(brightest_row, strip + 60) << "white threshold bars over the concrete";
    EXPECT_GT(brightest_row, 560);

    // Short final, for the eye: the marks of end 0 read upright ahead.
    draw(300.0f, 40.0f, false);
    grab();
    save("ksbd_short_final");
}

// The strips' depth written before the ground: the ground beneath them fails its depth
// test (a software rasteriser skips shading it), the strips come over it as before, and
// what lies on a strip, its lights and a patch flat on it, still shows. The runway on a
// bank 5 m over the plain; on the long final it is seen at a grazing angle, where a
// polygon offset moves depths the most, on the others from higher.
TEST_F(KsbdFinal, TheStripsDepthFirstHidesTheGroundBeneathAndKeepsThePicture)
{
    ground_below = 5.0f;
    struct { float dist, height; double lens_deg; bool night; } finals[] = {
        {5556.0f, 304.8f, 10.0, false}, {300.0f, 40.0f, 60.0, false}, {1000.0f, 600.0f, 60.0, false},
        {5556.0f, 304.8f, 10.0, true}, {300.0f, 40.0f, 60.0, true}, {1000.0f, 600.0f, 60.0, true}};
    for (const auto& f : finals) {
        standing_patch = true;
        strips_first = false;
        draw(f.dist, f.height, f.night, f.lens_deg);
        grab();
        const std::vector<unsigned char> before = px;
        const unsigned ground = ground_samples, strips = airport_samples, patch = patch_samples;
        strips_first = true;
        draw(f.dist, f.height, f.night, f.lens_deg);
        grab();
        strips_first = standing_patch = false;
        ASSERT_GT(strips, 1000u) << f.dist;
        EXPECT_LT(ground_samples + 0.5 * strips, (double)ground) << f.dist << " m out: the ground under the strips";
        EXPECT_EQ(airport_samples, strips) << f.dist << " m out: every strip sample over the depth";
        EXPECT_EQ(patch_samples, patch) << f.dist << " m out: the patch on the strip";
        size_t differing = 0;
        for (size_t i = 0; i < px.size(); i++) differing += px[i] != before[i];
        EXPECT_EQ(differing, 0u) << f.dist << " m out";
    }
}

TEST_F(KsbdFinal, AtNightEdgeThresholdAndApproachLightsShow)
{
    // Closer and steeper than the final above, so that neighbouring lights fall on
    // pixels of their own: 1 km out, 300 m up.
    draw(1000.0f, 300.0f, true);
    grab();
    save("ksbd_night");
    struct Kind { int color; const char* what; int seen = 0, lit = 0; };
    Kind kinds[] = {{1094, "edge"}, {1058, "green threshold row"}, {1095, "approach"}};
    for (Kind& k : kinds)
        for (const vec_apt_lit_struct& l : lights(k.color)) {
            int x, y;
            if (!project(l.xyz, &x, &y)) continue;
            k.seen++;
            const unsigned char* b = brightest(x, y);
            const float f = factor(l);
            const bool on = b[0] + b[1] + b[2] > 150 * f;
            // Lights blend by their own brightness, so a green one sharing its pixel with a
            // white neighbour of the dense threshold row shows green-tinted, not pure.
            const bool green = b[1] >= b[0] && b[1] > b[2] + 10 * f;
            k.lit += k.color == 1058 ? (on && green) : on;
        }
    for (const Kind& k : kinds) {
        EXPECT_GT(k.seen, 4) << k.what;
        EXPECT_GE(k.lit, k.seen * 9 / 10) << k.what;
    }
    // Both edge rows converge toward the far end: their gap in pixels shrinks. The
    // nearest and a far light of each side (taxiways remove some where they cross).
    float near_l = 1e9f, near_r = 1e9f, far_l = 1e9f, far_r = 1e9f;
    const vec_apt_lit_struct *nl = nullptr, *nr = nullptr, *fl = nullptr, *fr = nullptr;
    const std::vector<vec_apt_lit_struct> edge = lights(1094);
    for (const vec_apt_lit_struct& l : edge) {
        const float dx = l.xyz[0] - cx, dz = l.xyz[2] - cz;
        const float along = dx * ux + dz * uz, right = -dx * uz + dz * ux;
        float& best_near = right < 0 ? near_l : near_r;
        float& best_far = right < 0 ? far_l : far_r;
        if (along < best_near) {
            best_near = along;
            (right < 0 ? nl : nr) = &l;
        }
        if (fabsf(along - 800.0f) < best_far) {
            best_far = fabsf(along - 800.0f);
            (right < 0 ? fl : fr) = &l;
        }
    }
    ASSERT_TRUE(nl && nr && fl && fr);
    int xa, ya, xb, yb, xc, yc, xd, yd;
    ASSERT_TRUE(project(nl->xyz, &xa, &ya) && project(nr->xyz, &xb, &yb));
    ASSERT_TRUE(project(fl->xyz, &xc, &yc) && project(fr->xyz, &xd, &yd));
    EXPECT_LT(xa, xb);
    EXPECT_LT((xd - xc) * 5, (xb - xa) * 4) << "5.6 km and 7.9 km away";
    EXPECT_GT(xd, xc);
    // The ground between the lights stays dark, and the lights facing the other way are off.
    EXPECT_LT(lum(w / 2, h / 8), 60);
    for (const vec_apt_lit_struct& l : lights(2058)) {
        int x, y;
        if (project(l.xyz, &x, &y)) {
            EXPECT_LT(brightest(x, y)[1], 90) << "end 1's green row faces away";
        }
    }
}

TEST_F(KsbdFinal, TheSlopeIndicatorShowsTwoWhiteTwoRedOnThreeDegrees)
{
    // On a 3 degree path through the indicator, 200 m past the threshold, 1.5 km out:
    // its lamps 8 m apart are 4 pixels apart.
    const float dist = 1500.0f;
    draw(dist, (dist + 200.0f) * tanf(3.0f * (float)d2r) + 2.0f, true);
    grab();
    save("ksbd_papi");
    const int codes[4] = {1082, 1083, 1084, 1085};
    for (int k = 0; k < 4; k++) {
        const std::vector<vec_apt_lit_struct> l = lights(codes[k]);
        ASSERT_EQ(l.size(), 1u);
        int x, y;
        ASSERT_TRUE(project(l[0].xyz, &x, &y));
        const unsigned char* b = at(x, y);
        const float f = factor(l[0]);
        if (k < 2) {
            EXPECT_TRUE(b[0] > 200 * f && b[1] > 200 * f && b[2] > 200 * f) << "lamp " << codes[k] << " white";
        } else {
            EXPECT_TRUE(b[0] > 200 * f && b[1] < 60 && b[2] < 60) << "lamp " << codes[k] << " red";
        }
    }
}

namespace {
// Our fixture airport's runway 09L, 2,000 x 45 m of asphalt with shoulders and blast pads.
class Fixture09L : public KsbdFinal {
protected:
    int load() override { return AFX_09L(); }
};
}  // namespace

TEST_F(Fixture09L, ByDayFromThreeKilometresPavementBarsAndShouldersShow)
{
    // on a 3 degree approach, through a 12 degree lens so the bars cover pixels
    draw(3000.0f, 3000.0f * tanf(3.0f * (float)d2r), false, 12.0);
    grab();
    save("fixture_09L_day");
    const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[geo].vec_rwy_pol;
    auto across = [&](const vec_rwy_pol_struct& a, const vec_rwy_pol_struct& b, float f, float along, float* q) {
        for (int k = 0; k < 3; k++) {
            const float l = a.xyz[0][k] + along * (b.xyz[0][k] - a.xyz[0][k]);
            const float r = a.xyz[1][k] + along * (b.xyz[1][k] - a.xyz[1][k]);
            q[k] = l + f * (r - l);
        }
    };
    // The pavement a third of the way along, against the ground three widths beside it.
    const size_t m = p.size() / 3;
    float c[3], ground[3], shoulder[3];
    across(p[m], p[m + 1], 0.5f, 0.5f, c);
    across(p[m], p[m + 1], 3.5f, 0.5f, ground);
    across(p[m], p[m + 1], 1.125f, 0.5f, shoulder);   // the middle of the right shoulder
    int xc, yc, xg, yg, xs, ys;
    ASSERT_TRUE(project(c, &xc, &yc) && project(ground, &xg, &yg) && project(shoulder, &xs, &ys));
    const int pave = lum(xc, yc), soil = lum(xg, yg), side = lum(xs, ys);
    EXPECT_GT(abs(pave - soil), 40) << "asphalt against the ground";
    EXPECT_GT(abs(side - soil), 25) << "the shoulder is paved too";
    EXPECT_GT(xs, xc + 2) << "right of the centre line";

    // The threshold bars of end 0: white paint across the first threshold piece.
    size_t bar = 0;
    while (bar + 1 < p.size() && !(p[bar].tex >= 58 && p[bar].tex <= 63)) bar++;
    ASSERT_LT(bar + 1, p.size()) << "a threshold piece";
    int brightest_row = 0;
    for (int k = 1; k < 40; k++) {
        float q[3];
        across(p[bar], p[bar + 1], k / 40.0f, 0.5f, q);
        int qx, qy;
        if (project(q, &qx, &qy)) brightest_row = std::max(brightest_row, lum(qx, qy));
    }
    EXPECT_GT(brightest_row, pave + 150) << "white bars over the asphalt";
}
