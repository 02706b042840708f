// The Albatross J4 as its pilot meets it: opened from File > Open Aircraft..., its panel
// view drawn in whole frames of three dome renders and read back from the screen against
// its own panel picture, the world through the keyed windshield, and the legacy loop
// reaching every slot's family once a pass whatever the renders.
// With AERODECK_PICTURES set the screen is kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"

namespace {

struct bmp_struct {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;   // first stored row first
};

bmp_struct read_bmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bmp_struct r;
    if (b.size() < 54) return r;
    auto u32 = [&](size_t o) { return (uint32_t)b[o] | (uint32_t)b[o + 1] << 8 | (uint32_t)b[o + 2] << 16 | (uint32_t)b[o + 3] << 24; };
    r.w = (int)u32(18), r.h = (int)u32(22);
    const size_t off = u32(10), row = ((size_t)r.w * 3 + 3) / 4 * 4;
    if (off + row * r.h > b.size()) return {};
    r.rgb.resize((size_t)r.w * r.h * 3);
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++)
            for (int k = 0; k < 3; k++) r.rgb[((size_t)y * r.w + x) * 3 + k] = b[off + y * row + x * 3 + 2 - k];
    return r;
}

std::vector<std::string> heard;
// acting calls only: the pass that may change state, once a frame
void hear(const pan_call_struct& c)
{
    if (pan_acting) heard.push_back(std::string(c.fn) + " " + std::to_string(c.slot));
}

std::vector<std::string> frame_heard(int renders)
{
    ren.elum_renders = renders;
    heard.clear();
    pan_standin_hook = hear;
    recorded_frame();
    pan_standin_hook = nullptr;
    return heard;
}

}  // namespace

TEST(LegacyPanel, TheAlbatrossJ4ShowsItsOwnPanelPicture)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
    ASSERT_STREQ(veh[0].name, "Albatross J4.acf");
    EXPECT_EQ(veh[0].old_cus_layers, 1);
    ren.view_type_act = 1500;
    mnw.paused = 1;
    ren.elum_renders = 3;
    for (int k = 0; k < 3; k++) recorded_frame();   // the panel scroll settles
    const std::vector<std::string> calls = recorded_frame();
    const screen_struct s = read_screen();
    // the handles the controls draw over the picture, from the legacy sheets
    std::vector<glr_quad> handles;
    for (int tex = 470; tex <= 473; tex++)
        for (const glr_quad& q : quads_of(calls, tex)) handles.push_back(q);
    EXPECT_FALSE(handles.empty()) << "the levers stand where their values put them";
    auto under_handle = [&](float x, float y) {
        for (const glr_quad& q : handles)
            if (x >= std::min(q.x, q.x + q.w) - 2 && x <= std::max(q.x, q.x + q.w) + 2 &&
                y >= std::min(q.y, q.y + q.h) - 2 && y <= std::max(q.y, q.y + q.h) + 2)
                return true;
        return false;
    };
    PICT_save("albatross_j4_panel", s.w, s.h, s.rgb);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    ASSERT_FLOAT_EQ(mnw.look_up, 0.0f);

    // the panel picture where its art is opaque and no handle stands, pixel for pixel
    // through the reader's gamma
    const bmp_struct art = read_bmp(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    ASSERT_EQ(art.h, 768);
    // the panel lights scale every channel alike: fitted, then each pixel held to it
    std::vector<std::pair<const unsigned char*, const unsigned char*>> opaque;
    int seen_through = 0, world = 0;
    for (int y = 3; y < 768; y += 23)
        for (int x = 3; x < 1024; x += 29) {
            const unsigned char* a = &art.rgb[((size_t)y * art.w + x) * 3];
            const unsigned char* p = s.at(px((float)x), py((float)y));
            if (under_handle((float)x, (float)y)) continue;
            if (a[0] == 255 && a[1] == 0 && a[2] == 255) {
                seen_through++;
                world += !(p[0] > 200 && p[1] < 60 && p[2] > 200) && !(p[0] == 58 && p[1] == 60);
                continue;
            }
            opaque.push_back({a, p});
        }
    double light[3];
    for (int k = 0; k < 3; k++) {
        double pa = 0, aa = 0;
        for (const auto& [a, p] : opaque) pa += (double)p[k] * win_gamma[a[k]], aa += (double)win_gamma[a[k]] * win_gamma[a[k]];
        light[k] = aa > 0 ? pa / aa : 0;
        EXPECT_GT(light[k], 0.5) << "the panel lit, channel " << k;
    }
    const int compared = (int)opaque.size();
    int off = 0;
    for (const auto& [a, p] : opaque)
        for (int k = 0; k < 3; k++) off += std::abs(p[k] - light[k] * win_gamma[a[k]]) > 8;
    EXPECT_GT(compared, 600);
    EXPECT_LE(off, compared / 50) << "the panel picture as drawn";
    EXPECT_GT(seen_through, 200);
    EXPECT_EQ(world, seen_through) << "the windshield shows the world, never magenta";
    // a bezel stands apart from the face it rings: the picture is no solid block
    const unsigned char* ring = s.at(px(100 + 65), py(330));
    const unsigned char* face = s.at(px(100), py(330));
    EXPECT_GT(ring[0] + ring[1] + ring[2], face[0] + face[1] + face[2] + 120);

    // the legacy loop's acting pass: each of the jet's slots handed to its family once a
    // frame, the same with one dome render as with three
    const std::vector<std::string> one = frame_heard(1), three = frame_heard(3);
    EXPECT_EQ(one, three);
    auto count = [&](const std::string& call) { return (int)std::count(three.begin(), three.end(), call); };
    EXPECT_EQ(count("OLD_update_airspeed 0"), 1);
    EXPECT_EQ((int)three.size(), 65);
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_compass 6"));
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_rhe 64"));
}
