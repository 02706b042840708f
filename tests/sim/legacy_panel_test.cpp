// The Albatross J4 as its pilot meets it: opened from File > Open Aircraft..., its panel
// view drawn in whole frames of three dome renders and read back from the screen against
// its own panel picture, the world through the keyed windshield, and the legacy loop
// reaching every slot's family once a pass whatever the renders.
// With AERODECK_PICTURES set the screen is kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/standin_calls.h"
#include "panel/legacy/gauge_scale.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/platform/platform.h"
#include "sim/flight_start.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/bmp_read.h"
#include "tests/graphics2d/btn_test_input.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/dialog_rows.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/panel_screen.h"
#include "tests/sim/sim_fixture.h"

namespace {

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

bool opens_the_jet()
{
    UNSEEN_start(init_sim);
    TIN_settle();
    return SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"});
}

bool in_family(int t) { return (t >= 74 && t <= 86) || t == 440 || (t >= 294 && t <= 323) || (t >= 461 && t <= 464); }

// A slot's gauge as the panel lays it out at the slot, its scale rounded as its needles
// read it; en from the quantity's engine counter as the loop hands them out.
bool gauge_at(int slot, int* next_eng, old_gauge_struct* g, old_scale_struct* s)
{
    const veh_struct& v = veh[0];
    const int t = v.ins_type[slot];
    ins_type = t;
    int en = 0;
    if ((t >= 294 && t <= 321) || (t >= 461 && t <= 464)) en = get_next_eng(&next_eng[t >= 461 ? 7 : (t - 294) % 7]);
    const float x0 = mnw.win_x, y0 = mnw.win_y;
    mnw.win_x += v.ins_x[slot], mnw.win_y += v.ins_y[slot] - mnw.look_up;
    ins_size = v.ins_size[slot];
    const int picture = ren.view_bmp_avail[0];
    ren.view_bmp_avail[0] = 0;
    const bool ok = OLD_gauge_setup(t, 0, 0, en, 0, g);
    ren.view_bmp_avail[0] = picture;
    mnw.win_x = x0, mnw.win_y = y0;
    ins_size = 1;
    if (!ok || !g->has_scale) return false;
    OLD_scale_layout(*g, s);
    return true;
}

void key(SDL_Keycode k, SDL_Scancode c)
{
    PLAT_push_key(1, (int)k, (int)c, 0);
    PLAT_push_key(0, (int)k, (int)c, 0);
}

}  // namespace

TEST(LegacyPanel, TheJetsPrintedFacesCarryTheScalesItsGaugesLayOut)
{
    SimFolder folder;
    ASSERT_TRUE(opens_the_jet());
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    auto inked = [&](float x, float y) {   // a tick's white within a pixel
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                const int X = (int)std::floor(x) + dx, Y = (int)std::floor(y) + dy;
                if (X < 0 || Y < 0 || X >= art.w || Y >= art.h) continue;
                const unsigned char* p = art.at(X, Y);
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) return true;
            }
        return false;
    };
    int next_eng[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int faces = 0;
    old_gauge_struct g;
    old_scale_struct s;
    for (int i = 0; i < 200; i++) {
        if (!in_family(veh[0].ins_type[i]) || !gauge_at(i, next_eng, &g, &s)) continue;
        faces++;
        ASSERT_GT(s.ticks.size(), 5u) << "slot " << i;
        int off = 0;
        float r = 0;
        for (const old_tick_struct& k : s.ticks) {
            // along its centre line from the middle out (the shorter ticks are inked there too)
            for (float f : {0.5f, 0.75f, 0.9f}) {
                const float x = (k.x[0] + k.x[3]) * 0.5f * (1 - f) + (k.x[1] + k.x[2]) * 0.5f * f;
                const float y = (k.y[0] + k.y[3]) * 0.5f * (1 - f) + (k.y[1] + k.y[2]) * 0.5f * f;
                off += !inked(x, y);
                r = std::hypot(x - g.xc, y - g.yc);
            }
        }
        EXPECT_EQ(off, 0) << "slot " << i << " type " << veh[0].ins_type[i];
        // the face stays dark where the scale leaves its gap, and at the hub: no solid block
        const float gap = (g.lo_ang + g.hi_ang + 360) * 0.5f * (float)M_PI / 180.0f;
        EXPECT_FALSE(inked(g.xc + r * std::sin(gap), g.yc + r * std::cos(gap))) << "slot " << i;
        EXPECT_FALSE(inked(g.xc + 4, g.yc + 4)) << "slot " << i;
    }
    EXPECT_EQ(faces, 14);
    // the airspeed dial's drums sit in a framed window printed dark
    const int asi = slot_of(81);
    ASSERT_GE(asi, 0);
    ASSERT_TRUE(gauge_at(asi, next_eng, &g, &s));
    old_drum_struct d;
    ASSERT_TRUE(OLD_gauge_drum(g, 0, 0, &d));
    const float mid = g.xc + d.x + 3.5f * d.dig - 0.5f;
    const unsigned char* frame = art.at((int)mid, (int)(g.yc + d.y + 6.5f));
    const unsigned char* window = art.at((int)mid, (int)(g.yc + d.y));
    EXPECT_GT(frame[0] + frame[1] + frame[2], 300);
    EXPECT_LT(window[0] + window[1] + window[2], 60);
}

TEST(LegacyPanel, TheJetsEngineNeedlesSweepAtTakeOffThrust)
{
    SimFolder folder;
    SteppedClock clock(0.05);
    set.start_running = 1;   // the pilot's preference: engines running at the start
    ASSERT_TRUE(opens_the_jet());
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    // the main loop's frames, F2 pressed while the throttle is short of full; the last
    // frame drawn whole, three dome renders, to be read
    auto frames = [&](int n, bool full) {
        {
            const Unseen unseen;
            for (int k = 0; k < n; k++) {
                if (full && flt[0].CONT_thro_ref[0] < veh[0].throt_max_FWD - 0.01f) key(SDLK_F2, SDL_SCANCODE_F2);
                MACIBM_event_proc();
                clock.tick();
            }
        }
        recorded_frame();
    };
    frames(20, false);
    struct gauge_read {
        int slot;
        float value, ang;
    };
    // the first N1, ITT and fuel-flow dials: engine 0's
    auto read_gauges = [&] {
        std::vector<gauge_read> out;
        int next_eng[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        old_gauge_struct g;
        old_scale_struct s;
        bool seen[3] = {};
        for (int i = 0; i < 200; i++) {
            const int t = veh[0].ins_type[i], q = t == 295 ? 0 : t == 300 ? 1 : t == 299 ? 2 : -1;
            if (q < 0 || !gauge_at(i, next_eng, &g, &s) || seen[q]) continue;
            seen[q] = true;
            out.push_back({i, g.value, OLD_gauge_ang(g, g.value, 1)});
        }
        return out;
    };
    const std::vector<gauge_read> idle = read_gauges();
    const screen_struct A = read_screen();
    frames(400, true);   // 20 s: the engines spool up
    const std::vector<gauge_read> to = read_gauges();
    const screen_struct B = read_screen();
    PICT_save("albatross_j4_take_off_thrust", B.w, B.h, B.rgb);
    ASSERT_EQ(idle.size(), 3u);
    ASSERT_EQ(to.size(), 3u);
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], veh[0].throt_max_FWD, 0.01f);
    EXPECT_GT(flt[0].ENGN_N1_[0], idle[0].value + 30) << "N1 " << idle[0].value << " to " << flt[0].ENGN_N1_[0];
    // the needles' orange tips, 26 px out along their angles
    auto tipped = [](const screen_struct& S, int slot, float ang) {
        const float a = ang * (float)M_PI / 180.0f;
        const float x = veh[0].ins_x[slot] + 26 * std::sin(a), y = veh[0].ins_y[slot] - mnw.look_up + 26 * std::cos(a);
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                const unsigned char* p = S.at(px(x) + dx, py(y) + dy);
                if (p[0] > 120 && p[0] > p[1] * 3 / 2 && p[1] > p[2] * 2) return true;
            }
        return false;
    };
    for (int q = 0; q < 3; q++) {
        const char* name = q == 0 ? "N1" : q == 1 ? "ITT" : "fuel flow";
        EXPECT_GT(to[q].value, idle[q].value) << name;
        ASSERT_GT(std::fabs(to[q].ang - idle[q].ang), 20.0f) << name << " moves far enough to tell";
        EXPECT_TRUE(tipped(A, idle[q].slot, idle[q].ang)) << name << " at idle, " << idle[q].ang;
        EXPECT_FALSE(tipped(A, idle[q].slot, to[q].ang)) << name;
        EXPECT_TRUE(tipped(B, to[q].slot, to[q].ang)) << name << " at take-off thrust, " << to[q].ang;
        EXPECT_FALSE(tipped(B, to[q].slot, idle[q].ang)) << name;
    }
}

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
    recorded_frame();
    const screen_struct s = read_screen();
    PICT_save("albatross_j4_panel", s.w, s.h, s.rgb);
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    ASSERT_FLOAT_EQ(mnw.look_up, 0.0f);

    // the panel picture where its art is opaque, pixel for pixel through the reader's gamma
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    ASSERT_EQ(art.h, 768);
    // the panel lights scale every channel alike: fitted, then each pixel held to it
    std::vector<std::pair<const unsigned char*, const unsigned char*>> opaque;
    int seen_through = 0, world = 0;
    // the faces the gauge family draws its needles and drums over are read by its own test
    auto on_moving_face = [](int x, int y) {
        for (int i = 0; i < 200; i++) {
            const int t = veh[0].ins_type[i];
            const float r = (t >= 74 && t <= 86) || (t >= 294 && t <= 323) ? OLD_face(t).r : 0.0f;
            if (std::hypot(x - veh[0].ins_x[i], y - veh[0].ins_y[i]) < r) return true;
        }
        return false;
    };
    for (int y = 3; y < 768; y += 23)
        for (int x = 3; x < 1024; x += 29) {
            if (on_moving_face(x, y)) continue;
            const unsigned char* a = art.at(x, y);
            const unsigned char* p = s.at(px((float)x), py((float)y));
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
    const unsigned char* face = s.at(px(82), py(318));   // clear of the needles, drum and scale
    EXPECT_GT(ring[0] + ring[1] + ring[2], face[0] + face[1] + face[2] + 120);

    // the legacy loop's acting pass: each of the jet's slots handed to its family once a
    // frame, the same with one dome render as with three
    const std::vector<std::string> one = frame_heard(1), three = frame_heard(3);
    EXPECT_EQ(one, three);
    auto count = [&](const std::string& call) { return (int)std::count(three.begin(), three.end(), call); };
    EXPECT_EQ(count("OLD_update_airspeed 0"), 1);
    EXPECT_EQ((int)three.size(), 65 - 12) << "all but the twelve engine gauges, which their family draws";
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_compass 6"));
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_rhe 64"));
}
