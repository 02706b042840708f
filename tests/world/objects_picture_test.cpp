// Built-in structures and a textured object file in front of the aircraft at KSBD, drawn
// by the simulator's frame: by day each shows where it stands and its own cell of its
// sheet, the sign its checker cell by cell, and the stack's smoke is dark against the
// sky; at 22:00 the mast's red lights and the lit windows.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics2d/texture.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace {

class ObjectsPicture : public Frame {
protected:
    void SetUp() override
    {
        Frame::SetUp();
        vec_mod.clear();
        OBJ_forget();
        OBJ_draw_forget();
        vec_puf.clear();
        for (int i = 0; i < WORLD_GRID_I; i++)
            for (int j = 0; j < WORLD_GRID_J; j++) buc[i][j].vec_ins.clear();
        set.drawtexlites = 1;
        place_aircraft(34.0956, -117.2348, 20.0);
    }
    // an object ahead of the aircraft: dx m to the right, d m ahead
    static int stand(int type, float dh, const char* label, float dx, float d, float psi = 0)
    {
        char b[500];
        snprintf(b, sizeof b, "%s", label);
        return build_obs((float)flt[0].dob_x + dx, (float)flt[0].dob_z - d, psi, dh, b, type, OBJ_BUILD_REGION);
    }
    void the_row()
    {
        stand(94, 0, "hangar", -120, 300, 30);
        stand(2, 40, "block", -45, 320);
        stand(3, 30, "radio tower", 0, 260);
        stand(10, 0, "NAVAID: VOR", 35, 250);
        stand(6, 60, "stacks", 80, 330);
        folder.write("app/Custom Scenery/KSBD/custom objects/sign.obj",
                     "I\n700\nOBJ\nsign\nATTR_no_cull\nquad\n-8 0 0 0 0\n-8 12 0 0 1\n8 12 0 1 1\n8 0 0 1 0\nend\n");
        // its texture: a checker of red and white of our own
        std::string bmp = "BM";
        const int w = 16, h = 16, size = 54 + w * h * 3;
        auto le = [&](int v, int n) { for (int k = 0; k < n; k++) bmp += (char)((v >> (8 * k)) & 255); };
        le(size, 4), le(0, 4), le(54, 4), le(40, 4), le(w, 4), le(h, 4), le(1, 2), le(24, 2), le(0, 4), le(w * h * 3, 4);
        le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const bool red = ((x / 4) + (y / 4)) % 2 == 0;
                bmp += red ? std::string("\x20\x20\xe0", 3) : std::string("\xf0\xf0\xf0", 3);
            }
        folder.write("app/Custom Scenery/KSBD/custom object textures/sign.bmp", bmp);
        const std::string pkg = std::string(app_path) + "Custom Scenery:KSBD:";
        snprintf(env.custom_scene_path, sizeof env.custom_scene_path, "%s", pkg.c_str());
        std::string p = std::string(app_path) + "Custom Scenery:KSBD:custom objects:sign.obj";
        std::vector<char> b(p.begin(), p.end());
        b.push_back(0);
        sign = build_obs((float)flt[0].dob_x + 130, (float)flt[0].dob_z - 280, 0, 0, b.data(), OBJ_TYPE_FILE, OBJ_BUILD_REGION);
        env.custom_scene_path[0] = 0;
    }
    int sign = -1;
};

// The window pixel of a local point through the matrices of the frame's terrain phase;
// false when behind the camera or off the window.
struct projector {
    double mv[16] = {0}, pj[16] = {0};
    GLint vp[4] = {0, 0, 0, 0};
    void watch()
    {
        hook_watch = [this](int phase) {
            if (phase != 2) return;
            glGetDoublev(GL_MODELVIEW_MATRIX, mv);
            glGetDoublev(GL_PROJECTION_MATRIX, pj);
            glGetIntegerv(GL_VIEWPORT, vp);
        };
    }
    bool at(float x, float y, float z, int* px, int* py) const
    {
        const double p[3] = {x, y, z};
        double e[4], c[4];
        for (int i = 0; i < 4; i++) e[i] = mv[i] * p[0] + mv[4 + i] * p[1] + mv[8 + i] * p[2] + mv[12 + i];
        for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
        if (c[3] <= 0) return false;
        *px = (int)lround(vp[0] + (c[0] / c[3] * 0.5 + 0.5) * vp[2]);
        *py = (int)lround(vp[1] + (c[1] / c[3] * 0.5 + 0.5) * vp[3]);
        return *px >= 3 && *py >= 3 && *px < vp[2] - 3 && *py < vp[3] - 3;
    }
};

// the mean brightness (sum of the channels) of the 5 x 5 pixels round (x, y)
float patch(const frame_pixels_struct& s, int x, int y)
{
    float m = 0;
    for (int j = -2; j <= 2; j++)
        for (int i = -2; i <= 2; i++) m += (float)(s.at(x + i, y + j)[0] + s.at(x + i, y + j)[1] + s.at(x + i, y + j)[2]);
    return m / 25.0f;
}

int count_if(const frame_pixels_struct& a, const frame_pixels_struct& b, bool (*pred)(const unsigned char*, const unsigned char*))
{
    int n = 0;
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++) n += pred(a.at(x, y), b.at(x, y));
    return n;
}

}  // namespace

TEST_F(ObjectsPicture, ByDayTheStructuresShowTheirTextures)
{
    FRAME_pixels();
    const frame_pixels_struct empty = FRAME_pixels();
    the_row();
    ASSERT_GE(sign, 0);
    EXPECT_EQ(vec_mod[sign].tex1, 500);
    FRAME_pixels();
    const frame_pixels_struct day = FRAME_pixels();
    PICT_save("ksbd_objects_day", day.w, day.h, day.px);
    const int changed = count_if(day, empty, [](const unsigned char* a, const unsigned char* b) {
        return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) > 30;
    });
    EXPECT_GT(changed, 2000);
    // the sign's checker: strong red pixels that the scene had nowhere before
    const int red = count_if(day, empty, [](const unsigned char* a, const unsigned char*) {
        return a[0] > a[1] + 50 && a[0] > a[2] + 50;
    });
    EXPECT_GT(red, 50);

    // each structure where it stands, and the sign in its art's own cells: red and white
    projector at;
    at.watch();
    FRAME_pixels();
    hook_watch = nullptr;
    const float ground = 0.0f, x = (float)flt[0].dob_x, z = (float)flt[0].dob_z;
    struct spot { const char* what; float dx, d, up; };
    for (const spot& p : {spot{"the hangar", -120, 300, 4}, spot{"the block", -45, 320, 20}, spot{"the mast", 0, 260, 15},
                          spot{"the stacks", 80, 330, 30}}) {
        int px, py;
        ASSERT_TRUE(at.at(x + p.dx, ground + p.up, z - p.d, &px, &py)) << p.what;
        EXPECT_GT(fabsf(patch(day, px, py) - patch(empty, px, py)), 15.0f) << p.what << " stands where it was placed";
    }
    // the sign's checker, cell by cell as its art has it: 4 m x 3 m cells, red where the
    // cell's column and row add up to an even number
    int cells = 0, matching = 0;
    for (int cu = 0; cu < 4; cu++)
        for (int cv = 0; cv < 4; cv++) {
            int px, py;
            if (!at.at(x + 130 - 6 + 4.0f * (float)cu, ground + 1.5f + 3.0f * (float)cv, z - 280, &px, &py)) continue;
            cells++;
            const unsigned char* c = day.at(px, py);
            const bool red = c[0] > c[1] + 40 && c[0] > c[2] + 40;
            const bool white = !red && c[1] > 60 && abs(c[0] - c[1]) < 20 && abs(c[0] - c[2]) < 20;   // grey in its light
            matching += (cu + cv) % 2 == 0 ? red : white;
        }
    EXPECT_EQ(cells, 16);
    EXPECT_GE(matching, 14) << "the sign shows its art's red and white cells where they are";
}

TEST_F(ObjectsPicture, AtNightLightsWindowsAndSmoke)
{
    mnw.zulu_time = 6.0f * 3600.0f;   // 22:00 at KSBD
    mnw.locl_time = 22.0f * 3600.0f;
    the_row();
    FRAME_pixels();
    const frame_pixels_struct dark = FRAME_pixels();
    for (int k = 0; k < 60; k++) {   // three seconds of smoke
        mnw.puff05 = k % 10 == 0;
        mnw.totl_time += 0.05f;
        mnw.inet_time += 0.05f;
        FRAME_pixels();
    }
    mnw.puff05 = 0;
    mnw.totl_time = 0.3927f + 4 * 3.14159265f;   // the pulsing lights at their brightest
    const frame_pixels_struct night = FRAME_pixels();
    PICT_save("ksbd_objects_night", night.w, night.h, night.px);
    EXPECT_GT(vec_puf.size(), 0u);
    const int red = count_if(night, dark, [](const unsigned char* a, const unsigned char*) {
        return a[0] > 120 && a[0] > 2 * a[1] + 20 && a[0] > 2 * a[2] + 20;
    });
    EXPECT_GT(red, 3) << "the mast's pulsing red lights";
    const int warm = count_if(night, dark, [](const unsigned char* a, const unsigned char*) {
        return a[0] > 90 && a[1] > 70 && a[2] < a[1] - 20;
    });
    EXPECT_GT(warm, 5) << "lit windows";
}

namespace {

// The built-in structures' sheet texture index painted in flat colours, each texel the
// colour paint gives its centre's (s, t), with the mip levels the sheet's filter uses.
void paint_sheet(int index, int filter, std::array<unsigned char, 3> (*paint)(float s, float t))
{
    const int w = (int)ren.tex_dx_tot[index], h = (int)ren.tex_dy_tot[index];
    std::vector<unsigned char> px((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const auto c = paint((x + 0.5f) / (float)w, (y + 0.5f) / (float)h);
            memcpy(&px[((size_t)y * w + x) * 3], c.data(), 3);
        }
    OGL_load_tex("painted sheet", index, 0, filter, GL_RGB, px.data());
    if (filter == -108) OGL_mini_me("painted sheet", index, filter, GL_RGB, px.data());
}

// which of the flat colours the 5 x 5 pixels round (x, y) show, by their mean's hue
const char* hue(const frame_pixels_struct& s, int x, int y)
{
    float c[3] = {0, 0, 0};
    for (int j = -2; j <= 2; j++)
        for (int i = -2; i <= 2; i++)
            for (int k = 0; k < 3; k++) c[k] += s.at(x + i, y + j)[k] / 25.0f;
    const float r = c[0], g = c[1], b = c[2];
    if (r > b + 40 && g > b + 40) return "yellow";
    if (g > r + 40 && b > r + 40) return "cyan";
    if (b > r + 40 && b > g + 40) return "blue";
    if (r > g + 40 && r > b + 40) return "red";
    return "none";
}

}  // namespace

// Each structure shows its own cell of its sheet: with the sheets painted cell by cell in
// flat colours, the hangar's and the stack's walls take the surfaces' upper cell, the
// VOR's the lower one and the block's walls the buildings' last column.
TEST_F(ObjectsPicture, ByDayEachStructureTakesItsOwnCellOfItsSheet)
{
    FRAME_pixels();   // the world's textures loaded
    paint_sheet(193, -107, [](float s, float t) -> std::array<unsigned char, 3> {
        if (s < 0.25f) return t < 0.5f ? std::array<unsigned char, 3>{40, 40, 230} : std::array<unsigned char, 3>{230, 220, 30};
        return {230, 30, 30};
    });
    paint_sheet(190, -108, [](float s, float t) -> std::array<unsigned char, 3> {
        if (s >= 0.875f && t < 0.5f) return {30, 220, 230};
        return {230, 30, 30};
    });
    the_row();
    projector at;
    at.watch();
    FRAME_pixels();
    hook_watch = nullptr;
    const frame_pixels_struct painted = FRAME_pixels();
    PICT_save("ksbd_objects_painted", painted.w, painted.h, painted.px);
    const float x = (float)flt[0].dob_x, z = (float)flt[0].dob_z;
    struct spot { const char* what; float dx, d, up; const char* cell; };
    for (const spot& p : {spot{"the hangar", -120, 300, 2.5f, "yellow"}, spot{"the block", -45, 320, 20, "cyan"},
                          spot{"the VOR", 35, 250, 3, "blue"}, spot{"the stacks", 80, 330, 20, "yellow"}}) {
        int px, py;
        ASSERT_TRUE(at.at(x + p.dx, p.up, z - p.d, &px, &py)) << p.what;
        EXPECT_STREQ(hue(painted, px, py), p.cell) << p.what;
    }
}

// By day the stack's smoke is dark against the sky above it.
TEST_F(ObjectsPicture, ByDayDarkSmokeRisesOverTheStack)
{
    the_row();
    projector at;
    at.watch();
    FRAME_pixels();
    const frame_pixels_struct clear = FRAME_pixels();
    hook_watch = nullptr;
    for (int k = 0; k < 60; k++) {   // three seconds of smoke
        mnw.puff05 = k % 10 == 0;
        mnw.totl_time += 0.05f;
        mnw.inet_time += 0.05f;
        FRAME_pixels();
    }
    mnw.puff05 = 0;
    ASSERT_GT(vec_puf.size(), 0u);
    const frame_pixels_struct smoke = FRAME_pixels();
    PICT_save("ksbd_objects_smoke", smoke.w, smoke.h, smoke.px);
    // over the stack's column, above its foot: the smoke is all that differs there
    int px, py;
    ASSERT_TRUE(at.at((float)flt[0].dob_x + 80, 0.0f, (float)flt[0].dob_z - 330, &px, &py));
    int darker = 0, lighter = 0;
    for (int y = py; y < smoke.h; y++)
        for (int x = px - 12; x <= px + 12; x++) {
            const int d = smoke.at(x, y)[0] + smoke.at(x, y)[1] + smoke.at(x, y)[2] -
                          (clear.at(x, y)[0] + clear.at(x, y)[1] + clear.at(x, y)[2]);
            darker += d < -60;
            lighter += d > 60;
        }
    EXPECT_GT(darker, 40) << "dark puffs above the stack";
    EXPECT_LT(lighter, darker / 10);
}
