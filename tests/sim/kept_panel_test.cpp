// The kept panel: the default aircraft's panel band kept in a texture, its instruments
// drawn again only when what they draw moved. The change detection on built feedback
// buffers; then whole frames of the running program: after the pilot's key moves an
// instrument or changes the panel's tint, the frame shows what drawing every slot
// directly shows, and not the picture from before. AERODECK_PICTURES keeps the frames.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <limits>
#include <cstdlib>
#include <string>
#include <vector>

#include "panel/gauges/panel_cache.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/platform/platform.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/sim/frame_pictures.h"
#include "tests/sim/shared_start.h"

namespace {

// ---- the change detection ----

// A feedback buffer of one textured quad (a polygon of four vertices) bound to tex, its
// corners at x0, y0 .. x0 + 40, y0 + 40, colour c, texture row t.
std::vector<float> quad(float x0, float y0, float c = 1.0f, float t = 0.25f, int tex = 7942)
{
    std::vector<float> b = {(float)GL_PASS_THROUGH_TOKEN, (float)tex, (float)GL_POLYGON_TOKEN, 4};
    const float xy[4][3] = {{x0, y0, 0.0f}, {x0 + 40, y0, 0.1f}, {x0 + 40, y0 + 40, 0.1f}, {x0, y0 + 40, 0.0f}};
    for (const auto& p : xy) {
        const float v[11] = {p[0], p[1], 0.5f, c, c, c, 1.0f, p[2], t, 0.0f, 1.0f};
        b.insert(b.end(), v, v + 11);
    }
    return b;
}

pcache_sig_struct sig_of(const std::vector<float>& b)
{
    pcache_sig_struct s;
    EXPECT_TRUE(PCACHE_parse(b.data(), (int)b.size(), &s));
    return s;
}

struct change_case {
    const char* what;
    std::vector<float> after;
    bool same;
};

TEST(KeptPanelSignature, OnlyAVisibleMoveCountsAsAChange)
{
    const pcache_sig_struct was = sig_of(quad(100, 50));
    EXPECT_TRUE(was.keepable);
    EXPECT_FLOAT_EQ(was.box[0], 100.0f);
    EXPECT_FLOAT_EQ(was.box[3], 90.0f);
    const change_case cases[] = {
        {"the same drawing", quad(100, 50), true},
        {"a needle's tip moved 0.4 px", quad(100.4f, 50), true},
        {"moved 0.6 px", quad(100.6f, 50), false},
        {"a colour step under half of 1/255", quad(100, 50, 1.0f - 0.0015f), true},
        {"a colour step of 1/255", quad(100, 50, 1.0f - 1.0f / 255.0f), false},
        {"a drum a fifth of a texel on", quad(100, 50, 1.0f, 0.25f + 0.1f / 2048.0f), true},
        {"a drum a texel on", quad(100, 50, 1.0f, 0.25f + 1.0f / 1024.0f), false},
        {"another texture", quad(100, 50, 1.0f, 0.25f, 7943), false},
        {"a second quad", [] { auto b = quad(100, 50); auto c = quad(200, 50); b.insert(b.end(), c.begin(), c.end()); return b; }(), false},
        {"nothing drawn", {}, false},
    };
    for (const change_case& c : cases) EXPECT_EQ(PCACHE_same(was, sig_of(c.after)), c.same) << c.what;
}

TEST(KeptPanelSignature, WhatTheBufferCannotTellIsNotKept)
{
    std::vector<float> pixels = quad(0, 0);
    const float px[12] = {(float)GL_DRAW_PIXEL_TOKEN, 1, 2, 0, 1, 1, 1, 1, 0, 0, 0, 1};
    pixels.insert(pixels.end(), px, px + 12);
    EXPECT_FALSE(sig_of(pixels).keepable) << "a picture drawn as pixels";
    EXPECT_FALSE(sig_of(quad(0, 0, 1.0f, 0.25f, 477)).keepable) << "the weather radar's picture, redrawn as it goes";
    pcache_sig_struct s;
    std::vector<float> cut = quad(0, 0);
    cut.resize(cut.size() - 5);
    EXPECT_FALSE(PCACHE_parse(cut.data(), (int)cut.size(), &s)) << "a buffer cut short";
    EXPECT_FALSE(s.keepable);
    const float odd[3] = {12345.0f, 1, 2};
    EXPECT_FALSE(PCACHE_parse(odd, 3, &s)) << "an unknown token";
    std::vector<float> nan = quad(0, 0);
    nan[4] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(PCACHE_same(sig_of(nan), sig_of(nan))) << "a NaN never matches: the slot is drawn again";
}

// ---- whole frames ----

using picture_struct = frame_picture_struct;

// The frame drawn now with the flight held still; kept: with the kept panel or directly.
picture_struct still(int kept)
{
    PCACHE_enabled = kept;
    const picture_struct p = FP_still();
    PCACHE_enabled = 1;   // the cases run with the kept panel
    return p;
}

// Pixels of a unlike every pixel of b at most a pixel away by more than slack.
size_t differing(const picture_struct& a, const picture_struct& b, int slack)
{
    size_t n = 0;
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++) n += FP_nearest_difference(a, b, x, y) > slack;
    return n;
}

// Pixels of a outside the range each channel of b takes at most a pixel away, by more
// than slack: a picture moved by less than a pixel, its edges filtered, stays within.
size_t outside_range(const picture_struct& a, const picture_struct& b, int slack)
{
    size_t n = 0;
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++) {
            const unsigned char* p = &a.px[((size_t)y * a.w + x) * 3];
            bool out = false;
            for (int k = 0; k < 3 && !out; k++) {
                int lo = 255, hi = 0;
                for (int v = std::max(y - 1, 0); v <= std::min(y + 1, b.h - 1); v++)
                    for (int u = std::max(x - 1, 0); u <= std::min(x + 1, b.w - 1); u++) {
                        const int q = b.px[((size_t)v * b.w + u) * 3 + k];
                        lo = std::min(lo, q);
                        hi = std::max(hi, q);
                    }
                out = p[k] < lo - slack || p[k] > hi + slack;
            }
            n += out;
        }
    return n;
}

void key(int sym, int scancode, int shift)
{
    PLAT_push_key(1, sym, scancode, shift);
    MACIBM_event_proc();
    PLAT_push_key(0, sym, scancode, shift);
    MACIBM_event_proc();
}

struct frame_case {
    const char* name;
    int sym, scancode;
    bool some_kept;   // the key moves some slots, and the others stay kept
};

struct KeptPanel : testing::TestWithParam<frame_case> {};

TEST_P(KeptPanel, AfterTheKeyTheFrameShowsWhatDirectDrawingShows)
{
    const frame_case& c = GetParam();
    SIM_shared_start();
    PCACHE_enabled = 1;
    APPLICATION_handlemenu(1500);
    // Paused: the gyros and gauges hold still, so what moves is what the key moves.
    mnw.paused = 1;
    for (int k = 0; k < 30; k++) MACIBM_event_proc();
    const pcache_stats_struct s0 = pcache_stats;
    const picture_struct before = still(1);
    EXPECT_GT(pcache_stats.renders, s0.renders) << "the panel is kept";
    key(c.sym, c.scancode, 1);
    for (int k = 0; k < 60; k++) MACIBM_event_proc();
    const pcache_stats_struct s1 = pcache_stats;
    const picture_struct kept = still(1);
    if (c.some_kept) {
        EXPECT_GT(pcache_stats.slots_kept, s1.slots_kept) << "slots the key left alone stay kept";
    }
    const picture_struct direct = still(0);
    PICT_save((std::string("kept_panel_") + c.name).c_str(), kept.w, kept.h, kept.px);
    PICT_save((std::string("kept_panel_") + c.name + "_direct").c_str(), direct.w, direct.h, direct.px);
    // The frame changed where the key acts ...
    EXPECT_GT(differing(before, kept, 40), 200u) << c.name << ": the key changed nothing on the screen";
    // ... and the kept panel shows it as drawing every slot does.
    EXPECT_LE(differing(kept, direct, 12), 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeptPanel,
                         testing::Values(frame_case{"flaps_down", 'f', SDL_SCANCODE_F, true},
                                         frame_case{"night_vision", 'v', SDL_SCANCODE_V, false}),
                         [](const testing::TestParamInfo<frame_case>& i) { return std::string(i.param.name); });

}  // namespace

// The address sanitizer's allocator, where the program runs with it.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// Bytes the heap holds now, the driver's included.
size_t heap_in_use()
{
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

TEST(KeptPanelFlown, RendersOfTheKeptPanelHoldNoMoreMemory)
{
    SIM_shared_start();
    PCACHE_enabled = 1;
    APPLICATION_handlemenu(1500);
    for (int k = 0; k < 30; k++) MACIBM_event_proc();
    const pcache_stats_struct s0 = pcache_stats;
    const size_t before = heap_in_use();
    for (int k = 0; k < 60; k++) MACIBM_event_proc();
    const size_t after = heap_in_use();
    EXPECT_GE(pcache_stats.renders - s0.renders, 60) << "the panel is kept";
    // Drawing in the driver's feedback mode from its immediate-mode vertex buffer kept
    // that buffer for good: about 170 KiB a render, 10 MiB over these.
    EXPECT_LT(after, before + ((size_t)3 << 20)) << (after - before) / 1024 << " KiB more";
}

TEST(KeptPanelFlown, SlotsThatMovedOrReachOutOfTheBandShowWhatDirectDrawingShows)
{
    SIM_shared_start();
    PCACHE_enabled = 1;
    APPLICATION_handlemenu(1500);
    mnw.paused = 0;
    for (int k = 0; k < 30; k++) MACIBM_event_proc();
    const pcache_stats_struct s0 = pcache_stats;
    for (int k = 0; k < 60; k++) MACIBM_event_proc();
    EXPECT_GE(pcache_stats.renders - s0.renders, 60) << "the panel is kept";
    EXPECT_GT(pcache_stats.slots_drawn, s0.slots_drawn) << "flying moves some instruments";
    // Paused, so that the clock's hand holds still between the two pictures.
    mnw.paused = 1;
    const picture_struct moved = still(1), moved_direct = still(0);
    PICT_save("kept_panel_flown", moved.w, moved.h, moved.px);
    PICT_save("kept_panel_flown_direct", moved_direct.w, moved_direct.h, moved_direct.px);
    // An instrument kept within half a pixel of where it now stands shows between its
    // pixels' neighbours, give or take the filtering of a thin line; a stale one does not
    // (547 pixels with the redraws left out; a needle's edge may land a few pixels apart).
    constexpr size_t EDGE_PIXELS = 40;
    EXPECT_LE(outside_range(moved, moved_direct, 32), EDGE_PIXELS) << "just after flying";
    // The default panel's horizon and the gauges at its top edge and its left reach past
    // the band; held still, each is kept in it again.
    for (int k = 0; k < 40; k++) MACIBM_event_proc();
    const pcache_stats_struct s1 = pcache_stats;
    for (int k = 0; k < 30; k++) MACIBM_event_proc();
    EXPECT_GE(pcache_stats.renders - s1.renders, 30) << "the panel is kept";
    EXPECT_GE(pcache_stats.slots_out - s1.slots_out, 30) << "slots reaching past the band stay kept in it";
    EXPECT_LT(pcache_stats.slots_direct - s1.slots_direct, 30) << "fewer than one slot a render drawn whole over the band";
    const picture_struct held = still(1), held_direct = still(0);
    EXPECT_LE(outside_range(held, held_direct, 32), EDGE_PIXELS) << "held still";
}

TEST(KeptPanelFlown, APanelWhoseSlotsAllMoveEveryFrameIsDrawnDirectly)
{
    SIM_shared_start();
    PCACHE_enabled = 1;
    APPLICATION_handlemenu(1500);
    // All 300 slots filled with the panel's own instruments over its lower rows; many of
    // them draw nothing in this aircraft, which must not make the panel look quiet.
    veh_struct& v = veh[0];
    int used[VEH_PANEL_SLOTS], n = 0;
    for (int k = 0; k < VEH_PANEL_SLOTS; k++)
        if (v.ins_type[k] != -1) used[n++] = k;
    ASSERT_GT(n, 0);
    for (int k = 0; k < VEH_PANEL_SLOTS; k++) {
        const int from = used[k % n];
        v.ins_type[k] = v.ins_type[from];
        v.ins_size[k] = v.ins_size[from];
        v.ins_x[k] = 40.0f + 48.0f * (float)(k % 20);
        v.ins_y[k] = 40.0f + 20.0f * (float)(k / 20);
    }
    float step = 1.0f;
    const auto frames = [&](int count) {
        for (int f = 0; f < count; f++) {
            step = -step;
            for (int k = 0; k < VEH_PANEL_SLOTS; k++) v.ins_x[k] += step;
            MACIBM_event_proc();
        }
    };
    frames(20);
    const pcache_stats_struct s0 = pcache_stats;
    frames(30);
    EXPECT_EQ(pcache_stats.renders, s0.renders) << "every slot that draws moves: its feedback reads only cost";
}

}  // namespace
