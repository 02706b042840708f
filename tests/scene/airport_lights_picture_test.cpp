// A fixture airport's lights at night under Xvfb, seen from 3 km out on a 3 degree
// approach to runway 09L, as sprites and as points: the edge lights, the approach
// strobes on the tick frames only, the slope indicator's 3.1 degree lamp red below its
// path and white above, and the beacon white and green half a cycle apart.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/world_frame.h"
#include "scene/airport_lights.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "tests/graphics2d/g2d_fixture.h"
#include "tests/world/runway_fixture.h"
#include "tests/graphics2d/picture_save.h"
#include "world/region.h"

namespace {
constexpr double d2r = M_PI / 180.0;

class NightApproach : public Drawn {
protected:
    int w = 0, h = 0, apt = -1, geo = -1;
    float ux = 0, uz = 0, tx = 0, tz = 0, ty = 0, th_deg = 0;
    signed char inrange[REGION_APTS] = {};
    double mv[16], pj[16];
    std::vector<unsigned char> px;

    void SetUp() override
    {
        Drawn::SetUp();
        RWY_region();
        init_world_rendering(2);            // the world textures, the light atlas among them
        apt = RWY_airport(350.0f);
        rwy_spec s;
        s.des = "09L";
        s.len_m = 2000.0f;
        s.width_m = 45.0f;
        s.code = 344344;                    // both ends: slope indicator, edge and centre lights, approach lights
        RWY_add(apt, s);
        RWY_build(apt);
        vec_apt_struct& a = vec_apt[apt];
        a.bcn_lat = s.lat + 0.004f;          // 440 m north of the runway's middle
        a.bcn_lon = s.lon;
        a.bcn_typ = 1;
        a.soc.push_back({s.lat + 0.0015f, s.lon - 0.004f, 1});
        apt_lcl_to_wrl[0] = apt;
        apt_lcl_max = 0;
        inrange[0] = 1;
        msc.loc_apt_wrl = apt;
        geo = a.rwy[0].geo_ind;
        const std::vector<vec_rwy_pol_struct>& p = vec_rwy_geo[geo].vec_rwy_pol;
        tx = (p.front().xyz[0][0] + p.front().xyz[1][0]) / 2;
        tz = (p.front().xyz[0][2] + p.front().xyz[1][2]) / 2;
        ty = p.front().xyz[0][1];
        const float lx = (p.back().xyz[0][0] + p.back().xyz[1][0]) / 2, lz = (p.back().xyz[0][2] + p.back().xyz[1][2]) / 2;
        const float n = hypotf(lx - tx, lz - tz);
        ux = (lx - tx) / n;
        uz = (lz - tz) / n;
        th_deg = (float)(atan2(ux, -uz) / d2r);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        w = vp[2];
        h = vp[3];
        ren.current_alpha = 1.0f;
        ren.apt_lite_rat = 1.0f;
        ren.lite_rat_on = 1.0f;
        atm.vis_rep = 50000.0f;
        mnw.inet_time = 0.0f;
    }

    // The camera dist m before the threshold on the centre line at height m, looking at
    // (aim, aim_y) along the runway; fov_deg across. zoom scales the halos as the camera would.
    void draw(float dist, float height, float aim_y, float fov_deg)
    {
        const float ex = tx - ux * dist, ez = tz - uz * dist, ey = ty + height;
        const float pitch = (float)(atan2(aim_y - height, dist) / d2r);
        ren.view_xyz[0] = ex;
        ren.view_xyz[1] = ey;
        ren.view_xyz[2] = ez;
        ren.local_y_vp = ty;
        ren.final_psi = th_deg;
        ren.final_the = pitch;
        ren.sin_final_psi = sinf(th_deg * (float)d2r);
        ren.cos_final_psi = cosf(th_deg * (float)d2r);
        ren.sin_final_the = sinf(pitch * (float)d2r);
        ren.cos_final_the = cosf(pitch * (float)d2r);
        ren.zoom_act = 60.0f / fov_deg;
        glViewport(0, 0, w, h);
        glClearColor(0.01f, 0.012f, 0.02f, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double nr = 5.0, half = nr * tan(fov_deg / 2 * d2r);
        glFrustum(-half, half, -half * h / w, half * h / w, nr, 60000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-pitch, 1, 0, 0);
        glRotatef(th_deg, 0, 1, 0);
        glTranslatef(-ex, -ey, -ez);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pj);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 40000.0f);
        glFogf(GL_FOG_END, 60000.0f);
        const float la[4] = {0.03f, 0.03f, 0.03f, 1}, ld[4] = {0.02f, 0.02f, 0.02f, 1}, pos[4] = {0.3f, 1, 0.2f, 0};
        glLightfv(GL_LIGHT0, GL_AMBIENT, la);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, ld);
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glEnable(GL_COLOR_MATERIAL);
        plot_airport_lights(inrange);
        glFinish();
        px.assign((size_t)w * h * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    }
    // The 3 degree approach from 3 km, 60 degrees across.
    void approach() { draw(3000.0f, 3000.0f * tanf(3.0f * (float)d2r), 0.0f, 60.0f); }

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
    const unsigned char* at(int x, int y) const { return &px[((size_t)y * w + x) * 3]; }
    int lum(const unsigned char* p) const { return p[0] + p[1] + p[2]; }
    // The brightest pixel round (x, y): a light's footprint.
    const unsigned char* brightest(int x, int y, int r = 1) const
    {
        const unsigned char* b = at(x, y);
        for (int j = -r; j <= r; j++)
            for (int i = -r; i <= r; i++)
                if (lum(at(x + i, y + j)) > lum(b)) b = at(x + i, y + j);
        return b;
    }
    const unsigned char* light_at(const float* p, int r = 1) const
    {
        int x, y;
        return project(p, &x, &y) ? brightest(x, y, r) : nullptr;
    }
    std::vector<vec_apt_lit_struct> lights(int color) const
    {
        std::vector<vec_apt_lit_struct> out;
        for (const vec_apt_lit_struct& l : vec_rwy_geo[geo].vec_apt_lit)
            if (l.color == color) out.push_back(l);
        return out;
    }
    void save(const std::string& name) const
    {
        PICT_save(name.c_str(), w, h, px);
    }
    static bool reddish(const unsigned char* p) { return p[0] > 50 && p[0] > 2 * p[1] + 10 && p[0] > 2 * p[2] + 10; }
    static bool whitish(const unsigned char* p)
    {
        const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
        return lo > 50 && hi - lo < hi / 3;
    }
    static bool greenish(const unsigned char* p) { return p[1] > 50 && p[1] > 2 * p[0] + 10 && p[1] > 2 * p[2] + 10; }
};

TEST_F(NightApproach, EdgeLightsAndStrobesOnTheTickFrames)
{
    for (int sprites : {0, 1}) {
        set.drawtexlites = sprites;
        const std::string kind = sprites ? "sprites" : "points";
        mnw.puff2 = 0;
        approach();
        save("apt_night_" + kind);
        const std::vector<unsigned char> off = px;
        int seen = 0, lit = 0;
        for (const vec_apt_lit_struct& l : lights(1094)) {
            const unsigned char* p = light_at(l.xyz);
            if (!p) continue;
            seen++;
            lit += lum(p) > 120;
        }
        EXPECT_GT(seen, 20) << kind;
        EXPECT_GE(lit, seen * 9 / 10) << kind << ": edge lights";
        // The strobes stand at the ends of the threshold row, over its green lights.
        const std::vector<vec_apt_lit_struct> strobes = lights(1091);
        ASSERT_EQ(strobes.size(), 2u);
        std::vector<int> before;
        for (const vec_apt_lit_struct& l : strobes) {
            const unsigned char* p = light_at(l.xyz);
            ASSERT_TRUE(p);
            EXPECT_FALSE(whitish(p)) << kind << ": no strobe between ticks";
            before.push_back(lum(p));
        }
        mnw.puff2 = 1;
        approach();
        save("apt_night_strobe_" + kind);
        for (size_t k = 0; k < strobes.size(); k++) {
            const unsigned char* p = light_at(strobes[k].xyz);
            ASSERT_TRUE(p);
            EXPECT_TRUE(whitish(p)) << kind << ": the strobe on the tick";
            EXPECT_GT(lum(p), before[k] + 60) << kind;
        }
    }
}

TEST_F(NightApproach, TheSlopeLampTurnsFromRedToWhiteAcrossItsPath)
{
    const std::vector<vec_apt_lit_struct> lamp = lights(1084);
    ASSERT_EQ(lamp.size(), 1u);
    const float* L = lamp[0].xyz;
    // The camera 3 km before the lamp on the centre line, 0.2 degrees under and over its
    // 3.1 degree path; 5 degrees across, so the lamps 8 m apart fall 30 pixels apart.
    const float along = (L[0] - tx) * ux + (L[2] - tz) * uz;
    for (int sprites : {0, 1}) {
        set.drawtexlites = sprites;
        for (float deg : {2.9f, 3.3f}) {
            const float dist = 3000.0f - along;
            draw(dist, L[1] - ty + 3000.0f * tanf(deg * (float)d2r), L[1] - ty, 5.0f);
            save("apt_lamp_" + std::to_string(sprites) + "_" + std::to_string(deg));
            const unsigned char* p = light_at(L, 2);
            ASSERT_TRUE(p);
            if (deg < 3.1f) {
                EXPECT_TRUE(reddish(p)) << deg << " sprites " << sprites << ": " << (int)p[0] << " " << (int)p[1] << " " << (int)p[2];
            } else {
                EXPECT_TRUE(whitish(p)) << deg << " sprites " << sprites << ": " << (int)p[0] << " " << (int)p[1] << " " << (int)p[2];
            }
        }
    }
}

TEST_F(NightApproach, TheBeaconIsWhiteAndGreenHalfACycleApart)
{
    float B[3];
    xyz_with_latlonel(&B[0], &B[1], &B[2], vec_apt[apt].bcn_lat, vec_apt[apt].bcn_lon, vec_apt[apt].h);
    B[1] += 23.0f;
    int bx, by;
    // The tower's top stands 3 m under the light: count the light's own pixels round it.
    auto count = [&](bool (*kind)(const unsigned char*)) {
        int n = 0;
        for (int j = -2; j <= 2; j++)
            for (int i = -2; i <= 2; i++) n += kind(at(bx + i, by + j));
        return n;
    };
    for (int sprites : {0, 1}) {
        set.drawtexlites = sprites;
        // Its cycle runs on the airport's index plus the running time: full white a
        // quarter in, full green three quarters in.
        mnw.totl_time = (float)(M_PI / 2) - (float)apt;
        approach();
        save("apt_beacon_white_" + std::to_string(sprites));
        ASSERT_TRUE(project(B, &bx, &by));
        EXPECT_GE(count(whitish), 3) << sprites;
        EXPECT_EQ(count(greenish), 0) << sprites;
        mnw.totl_time += (float)M_PI;
        approach();
        save("apt_beacon_green_" + std::to_string(sprites));
        EXPECT_GE(count(greenish), 3) << sprites;
    }
}
}  // namespace
