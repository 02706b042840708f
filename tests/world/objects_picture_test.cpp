// Built-in structures and a textured object file in front of the aircraft at KSBD, drawn
// by the simulator's frame: by day their textures show where they stand; at 22:00 the
// mast's red lights and the lit windows; dark smoke over the stack.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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
    (void)dark;
}
