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
#include <cstring>
#include <string>
#include <vector>

#include "graphics2d/panel_font.h"
#include "io/io_services.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/control_legends.h"
#include "panel/gauges/standin_calls.h"
#include "panel/legacy/gauge_scale.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "shell/platform/platform.h"
#include "shell/text_helpers.h"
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
#include "tests/panel/legacy/drawn_calls.h"
#include "tests/panel/legacy/fms_keys.h"
#include "shell/math_helpers.h"
#include "panel/radios/gps_select.h"
#include "world/apt_file.h"
#include "world/world_lists.h"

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
    const std::string jet = std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4";
    const bmp24_struct art = BMP_read24(jet + "_panel.bmp"), sheet = BMP_read24(jet + "_test_linear.bmp");
    ASSERT_EQ(art.w, 1024);
    ASSERT_EQ(sheet.w, 512);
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
        // and its labels: every inked pixel of each glyph's cell on the sheet is printed
        int missed = 0;
        for (const old_glyph_struct& c : s.glyphs) {
            float gs, gt, gds, gdt;
            ASSERT_EQ(OLD_glyph_rect(g.font, (unsigned char)c.c, &gs, &gt, &gds, &gdt), 1);
            const int x0 = (int)std::lround(c.x) + (g.font == 116 ? -1 : 1), y0 = (int)std::lround(c.y);
            for (int v = 0; v < (int)gdt; v++)
                for (int u = 0; u < (int)gds; u++) {
                    const unsigned char* p = sheet.at((int)gs + u, (int)gt + v);
                    if (p[0] > 200 && p[1] < 100) continue;   // the key
                    const unsigned char* q = art.at(x0 + u, y0 + v);
                    missed += p[0] > 128 && !(q[0] > 128 && q[1] > 128 && q[2] > 128);
                }
        }
        EXPECT_EQ(missed, 0) << "slot " << i << " type " << veh[0].ins_type[i] << ": label ink not printed";
        // the face stays dark where the scale leaves its gap, and at the hub: no solid block
        const float gap = (g.lo_ang + g.hi_ang + 360) * 0.5f * (float)M_PI / 180.0f;
        EXPECT_FALSE(inked(g.xc + r * std::sin(gap), g.yc + r * std::cos(gap))) << "slot " << i;
        EXPECT_FALSE(inked(g.xc + 4, g.yc + 4)) << "slot " << i;
    }
    EXPECT_EQ(faces, 14);
    // the Mach meter's labels read 0.20 ... 1.00: on the digits' rows, read across, ink
    // only on the bottom row (the point) stands alone between the units and the tenths
    const int mach = slot_of(86);
    ASSERT_GE(mach, 0);
    ASSERT_TRUE(gauge_at(mach, next_eng, &g, &s));
    int read = 0;
    for (size_t i = 0; i < s.glyphs.size();) {
        size_t n = i + 1;
        while (n < s.glyphs.size() && std::fabs(s.glyphs[n].y - s.glyphs[n - 1].y) <= 2 && s.glyphs[n].x - s.glyphs[n - 1].x <= 8) n++;
        float y0 = 1e9f, x1 = 1e9f, x2 = -1e9f;
        for (size_t k = i; k < n; k++) {
            if (s.glyphs[k].c != '.') y0 = std::fmin(y0, s.glyphs[k].y);
            x1 = std::fmin(x1, s.glyphs[k].x), x2 = std::fmax(x2, s.glyphs[k].x);
        }
        std::string runs;   // a run of inked columns: 'd' a digit's, 'p' one inked on the bottom row only
        bool in_run = false, low_only = true;
        const int off = g.font == 116 ? -1 : 1;   // the font's cells stand so
        for (int x = (int)x1 + off; x < (int)x2 + off + 5; x++) {
            int rows = 0, low = 0;
            for (int y = (int)y0 + 2; y < (int)y0 + 9; y++) {
                const unsigned char* p = art.at(x, y);
                const bool ink = p[0] > 160 && p[1] > 160 && p[2] > 160;
                rows += ink, low += ink && y == (int)y0 + 2;
            }
            if (rows && !in_run) low_only = true;
            if (rows) low_only &= rows == low;
            if (!rows && in_run) runs += low_only ? 'p' : 'd';
            in_run = rows > 0;
        }
        if (in_run) runs += low_only ? 'p' : 'd';   // a tick may meet the last digit
        EXPECT_EQ(runs, "dpdd") << "label " << read << " at " << x1 - g.xc << "," << y0 - g.yc;
        read++;
        i = n;
    }
    EXPECT_EQ(read, 6);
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
            // and the cards and roses the heading and radio instruments turn over theirs
            const bool moving = (t >= 74 && t <= 86) || (t >= 294 && t <= 323) || (t >= 109 && t <= 121) ||
                                (t >= 131 && t <= 156);
            const float r = moving ? OLD_face(t).r : 0.0f;
            if (std::hypot(x - veh[0].ins_x[i], y - veh[0].ins_y[i]) < r) return true;
            // and the highway display, drawn over the whole of its face
            const old_face_struct f = OLD_face(t);
            const float k = veh[0].ins_size[i];
            if (t == 191 && std::fabs(x - veh[0].ins_x[i]) < f.half_w * k && std::fabs(y - veh[0].ins_y[i]) < f.half_h * k)
                return true;
        }
        return false;
    };
    for (int y = 3; y < 768; y += 23)
        for (int x = 3; x < 1024; x += 27) {
            if (on_moving_face(x, y)) continue;
            const unsigned char* a = art.at(x, y);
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
    const unsigned char* face = s.at(px(82), py(318));   // clear of the needles, drum and scale
    EXPECT_GT(ring[0] + ring[1] + ring[2], face[0] + face[1] + face[2] + 120);

    // the legacy loop's acting pass: each of the jet's slots handed to its family once a
    // frame, the same with one dome render as with three
    const std::vector<std::string> one = frame_heard(1), three = frame_heard(3);
    EXPECT_EQ(one, three);
    auto count = [&](const std::string& call) { return (int)std::count(three.begin(), three.end(), call); };
    EXPECT_EQ(count("OLD_update_airspeed 0"), 1);
    EXPECT_EQ((int)three.size(), 117 - 14 - 4)
        << "all but the twelve engine gauges, the vertical-speed dial and the compass, which their families draw, "
           "and the marker lamps, chronometer, g meter and slip ball the pass draws itself";
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_RMI_ADF 4"));
    EXPECT_EQ(count("OLD_update_airspeed 0"), count("OLD_update_rhe 64"));
}

namespace {

// How far two screens differ over a panel box (summed channel differences).
long box_change(const screen_struct& a, const screen_struct& b, float x1, float y1, float x2, float y2)
{
    long d = 0;
    for (int y = py(y1); y <= py(y2); y++)
        for (int x = px(x1); x <= px(x2); x++)
            for (int k = 0; k < 3; k++) d += std::abs((int)a.at(x, y)[k] - (int)b.at(x, y)[k]);
    return d;
}

// How far two screens differ over a button of half-size `half` about (x, y), its rim left
// out where neighbouring boxes meet.
long button_change(const screen_struct& a, const screen_struct& b, float x, float y, float half)
{
    return box_change(a, b, x - half + 1, y - half + 1, x + half - 1, y + half - 1);
}

// What breaks the jet's printed legends: two plates over each other, type printed outside
// them, and each handle the frame drew off the legacy sheets below the windshield that no
// plate holds ("x,y" of its centre).
std::vector<std::string> legend_faults(const std::vector<std::string>& calls)
{
    const veh_struct& v = veh[0];
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    old_legend_aircraft a{};
    a.flap_detents = v.flap_detents;
    for (int k = 0; k < 8; k++) a.flap_dn[k] = v.flap_dn[k];
    a.rev_thrust = v.rev_thrust_EQ, a.beta_prop = v.beta_prop_EQ;
    std::vector<old_legend_struct> plates;
    std::vector<int> nth(600, 0);
    for (int i = 0; i < 200; i++) {
        const int t = v.ins_type[i];
        old_legend_struct l;
        if (t >= 0 && t < 600 && OLD_legend(t, nth[t]++, a, &l)) {
            l.x1 += v.ins_x[i], l.x2 += v.ins_x[i], l.y1 += v.ins_y[i], l.y2 += v.ins_y[i];
            plates.push_back(l);
        }
    }
    // a gauge's face or an instrument's case (anything larger than a plate) carries its
    // own scale, labels, numbers and cards (a plate is what a type without an instrument gets)
    struct face_box { float x1, y1, x2, y2; };
    struct round_face { float x, y, half_w; };
    std::vector<face_box> faces;
    std::vector<round_face> rounds;
    for (int i = 0; i < 200; i++) {
        const old_face_struct f = OLD_face(v.ins_type[i]);
        const float k = v.ins_size[i] > 0.0f ? v.ins_size[i] : 1.0f;
        if (f.r > 0.0f || f.half_w > OLD_face(-1).half_w || f.half_h > OLD_face(-1).half_h)
            faces.push_back({v.ins_x[i] - f.half_w * k, v.ins_y[i] - f.half_h * k, v.ins_x[i] + f.half_w * k, v.ins_y[i] + f.half_h * k});
        if (f.r > 0.0f) rounds.push_back({v.ins_x[i], v.ins_y[i], f.half_w * k});
    }
    // a card turned on a round face: the circle its square quad carries lies inside the bezel
    const auto card_on_a_face = [&](const glr_quad& q) {
        const float cx = q.x + q.w * 0.5f, cy = q.y + q.h * 0.5f, half = std::hypot(q.w, q.h) / (2.0f * std::sqrt(2.0f));
        for (const round_face& b : rounds)
            if (std::hypot(cx - b.x, cy - b.y) + half <= b.half_w + 4.0f) return true;
        return false;
    };
    // a moving map clips what it draws to its display
    std::vector<face_box> displays;
    for (int i = 0; i < 200; i++) {
        float x1, y1, x2, y2;
        const float k = v.ins_size[i];
        if (OLD_map_box(v.ins_type[i], &x1, &y1, &x2, &y2))
            displays.push_back({v.ins_x[i] + x1 * k, v.ins_y[i] + y1 * k, v.ins_x[i] + x2 * k, v.ins_y[i] + y2 * k});
    }
    const auto on_a_face = [&](float x1, float y1, float x2, float y2) {
        for (const face_box& b : faces)
            if (x1 >= b.x1 && x2 <= b.x2 && y1 >= b.y1 && y2 <= b.y2) return true;
        for (const face_box& b : displays)
            if (x1 < b.x2 && x2 > b.x1 && y1 < b.y2 && y2 > b.y1) return true;
        return false;
    };
    std::vector<std::string> out;
    for (size_t i = 0; i < plates.size(); i++)   // and no plate printed over another
        for (size_t j = i + 1; j < plates.size(); j++) {
            const old_legend_struct &p = plates[i], &q = plates[j];
            if (p.x1 < q.x2 && q.x1 < p.x2 && p.y1 < q.y2 && q.y1 < p.y2)
                out.push_back(std::string("plates ") + p.title + " | " + q.title);
        }
    // the printed type, bright on the dark panel, stands inside the plates
    int loose_ink = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < std::min(art.h, 520); y++)
        for (int x = 0; x < art.w; x++) {
            const unsigned char* p = art.at(x, y);
            if (p[0] + p[1] + p[2] < 450) continue;
            bool held = false;
            for (const old_legend_struct& l : plates) held |= x >= l.x1 && x < l.x2 && y >= l.y1 && y < l.y2;
            if (held || on_a_face((float)x, (float)y, (float)x + 1, (float)y + 1)) continue;
            if (!loose_ink++) first_x = x, first_y = y;
        }
    if (loose_ink)
        out.push_back("type outside the plates: " + std::to_string(loose_ink) + " pixels, the first at " +
                      std::to_string(first_x) + "," + std::to_string(first_y));
    for (int tex = 470; tex <= 473; tex++)
        for (const glr_quad& q : quads_of(calls, tex)) {
            const float x1 = std::min(q.x, q.x + q.w), x2 = std::max(q.x, q.x + q.w);
            const float y1 = std::min(q.y, q.y + q.h), y2 = std::max(q.y, q.y + q.h);
            if (y1 > 560) continue;   // the view's own labels over the windshield
            bool held = false;
            for (const old_legend_struct& l : plates)
                held |= x1 >= l.x1 - 0.5f && x2 <= l.x2 + 0.5f && y1 >= l.y1 - 0.5f && y2 <= l.y2 + 0.5f;
            // an attitude indicator's cover reaches past its bezel, keyed outside it
            const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
            for (int i = 0; i < 200; i++) {
                const int t = v.ins_type[i];
                const float d = t == 90 || t == 448 || t == 460 ? 2.0f : 0.0f;   // their origin's own shift
                if ((t >= 90 && t <= 93) || t == 448 || t == 460)
                    held |= std::fabs(cx - (v.ins_x[i] - d)) < 0.5f && std::fabs(cy - (v.ins_y[i] + d)) < 0.5f;
            }
            if (!held && !on_a_face(x1, y1, x2, y2) && !card_on_a_face(q)) out.push_back(std::to_string(cx) + "," + std::to_string(cy));
        }
    return out;
}

// The program started and the jet opened from the menu, in its panel view, paused.
bool open_jet()
{
    UNSEEN_start(init_sim);
    TIN_settle();
    if (!SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"})) return false;
    ren.view_type_act = 1500;
    mnw.paused = 1;
    return true;
}

// Whole frames of three dome renders, the screen of the last.
screen_struct frames(int n)
{
    ren.elum_renders = 3;
    for (int k = 0; k < n; k++) recorded_frame();
    return read_screen();
}

// A drag by the mouse: pressed at (x, y1), moved in steps to y2, released there.
void drag(float x, float y1, float y2)
{
    TIN_down(x, y1);
    TIN_frames(1);
    for (int k = 1; k <= 4; k++) {
        TIN_move(x, y1 + (y2 - y1) * (float)k / 4.0f);
        TIN_frames(1);
    }
    TIN_up(x, y2);
    TIN_frames(1);
}

}  // namespace

TEST(LegacyPanel, TheAlbatrossJ4sControlsWorkFromTheMouse)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    screen_struct before = frames(4);
    EXPECT_EQ(legend_faults(recorded_frame()), std::vector<std::string>{}) << "as the jet starts";
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    ASSERT_FLOAT_EQ(mnw.look_up, 0.0f);
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];

    // battery, avionics and the lights: each click flips its switch, and the switch shows it
    const struct {
        int type;
        int* field;
    } switches[] = {{29, &set.battery}, {30, &set.avionics}, {1, &f.lan_lite}, {387, &f.nav_lite},
                    {388, &f.bea_lite}, {436, &f.str_lite}, {456, &f.tax_lite}};
    for (const auto& sw : switches) {
        const int slot = slot_of(sw.type);
        ASSERT_GE(slot, 0) << sw.type;
        const float x = v.ins_x[slot], y = v.ins_y[slot];
        for (int k = 0; k < 2 && !(k == 1 && *sw.field); k++) {
            const int was = *sw.field;
            TIN_click_at(x + 3, y + 3);
            EXPECT_EQ(*sw.field, was ? 0 : 1) << sw.type << ": one click, one flip";
            const screen_struct after = frames(1);
            EXPECT_GT(box_change(before, after, x - 10, y - 10, x + 10, y + 10), 2000) << sw.type << " drawn as it stands";
            before = after;
        }
        EXPECT_EQ(*sw.field, 1) << sw.type;
    }

    // the throttles together to full, dragged up the grab-all strip between them
    for (int e = 0; e < 4; e++) EXPECT_LT(f.CONT_thro_ref[e], 0.5f * v.throt_max_FWD) << e;
    drag(set.thro_x_ctr, 100, 140);
    for (int e = 0; e < 4; e++) {
        EXPECT_EQ(f.CONT_prop_mode[e], 1) << e;
        EXPECT_FLOAT_EQ(f.CONT_thro_ref[e], v.throt_max_FWD) << "engine " << e;
    }
    screen_struct after = frames(1);
    for (int e = 0; e < 4; e++) {
        const int slot = slot_of(48, e);
        EXPECT_GT(box_change(before, after, v.ins_x[slot] - 8, 60, v.ins_x[slot] + 8, 140), 2000) << "lever " << e << " moved";
    }
    before = after;

    // flaps to the second detent (20 of 40 deg): the handle dragged down from flaps up
    const int flap = slot_of(63);
    ASSERT_GE(flap, 0);
    const float fx = v.ins_x[flap], fy = v.ins_y[flap];
    ASSERT_FLOAT_EQ(f.flap_rqst, 0.0f);
    drag(fx, fy + 28, fy + 2);
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.5f);
    after = frames(1);
    EXPECT_GT(box_change(before, after, fx - 10, fy - 30, fx + 10, fy + 30), 2000) << "the flap handle moved";
    before = after;

    // the parking brake off
    const int brake = slot_of(19);
    ASSERT_GE(brake, 0);
    ASSERT_GT(f.parkbrake, 0.5f);
    TIN_click_at(v.ins_x[brake], v.ins_y[brake]);
    EXPECT_FLOAT_EQ(f.parkbrake, 0.0f);
    after = frames(1);
    EXPECT_GT(box_change(before, after, v.ins_x[brake] - 20, v.ins_y[brake] - 8, v.ins_x[brake] + 20,
                         v.ins_y[brake] + 8), 2000) << "the brake handle gone";
    before = after;

    // the HSI source to GPS: one click on the lower left of the knob wraps NAV 1 to GPS
    const int hsi = slot_of(25);
    ASSERT_GE(hsi, 0);
    nav.HSIsel = 0;
    before = frames(1);
    TIN_click_at(v.ins_x[hsi] - 6, v.ins_y[hsi] - 6);
    EXPECT_EQ(nav.HSIsel, 2);
    after = frames(1);
    EXPECT_GT(box_change(before, after, v.ins_x[hsi] - 12, v.ins_y[hsi] - 12, v.ins_x[hsi] + 12, v.ins_y[hsi] + 12), 1000)
        << "the knob turned";

    // the course knob sets the course of the source the HSI shows, GPS now
    const int crs = slot_of(375);
    ASSERT_GE(crs, 0);
    const float course = nav.OBS_mag[4];
    TIN_click_at(v.ins_x[crs] + 5, v.ins_y[crs] + 5);
    EXPECT_NEAR(nav.OBS_mag[4], course + 1.0f > 360.0f ? course - 359.0f : course + 1.0f, 1e-3f);

    // the fuel selector one step up from off, and the first engine's key turned back to off
    const int fuel = slot_of(394), key = slot_of(35);
    ASSERT_GE(fuel, 0);
    ASSERT_GE(key, 0);
    set.fuel_tank_sel = 0;
    f.CONT_ignition[0] = 3;
    before = frames(1);
    TIN_click_at(v.ins_x[fuel] + 5, v.ins_y[fuel] + 5);
    TIN_click_at(v.ins_x[key] - 5, v.ins_y[key] - 5);
    EXPECT_EQ(set.fuel_tank_sel, 1);
    EXPECT_EQ(f.CONT_ignition[0], 0) << "a jet's key: on, then off";
    after = frames(1);
    EXPECT_GT(box_change(before, after, v.ins_x[fuel] - 12, v.ins_y[fuel] - 12, v.ins_x[fuel] + 12, v.ins_y[fuel] + 12), 1000)
        << "the fuel selector turned";
    EXPECT_GT(box_change(before, after, v.ins_x[key] - 8, v.ins_y[key] - 8, v.ins_x[key] + 8, v.ins_y[key] + 8), 500)
        << "the key turned";

    // the elevator trim wheel held on its lower half: a step at once, then a run once held,
    // and the indicator beside it moves
    const int wheel = slot_of(66), ind = slot_of(67);
    ASSERT_GE(wheel, 0);
    ASSERT_GE(ind, 0);
    f.elev_trim = 0.0f;
    before = frames(1);
    const float wx = v.ins_x[wheel], wy = v.ins_y[wheel] - 15;
    TIN_down(wx, wy);
    TIN_frames(1);
    EXPECT_NEAR(f.elev_trim, 0.0005f * v.elev_trim_speedrat, 1e-6f) << "one step for the press";
    // held 1.5 s of the wall clock, longer while slow frames have run it less far
    const float t0 = mnw.REAL_time, ran = 0.0005f * v.elev_trim_speedrat + 0.02f;
    while (mnw.REAL_time < t0 + 1.5f || (f.elev_trim <= ran && mnw.REAL_time < t0 + 6.0f)) TIN_frames(1);
    TIN_up(wx, wy);
    TIN_frames(1);
    EXPECT_GT(f.elev_trim, ran) << "held past the delay it runs";
    after = frames(1);
    EXPECT_GT(box_change(before, after, v.ins_x[ind], v.ins_y[ind] - 28, v.ins_x[ind] + 14, v.ins_y[ind] + 28), 500)
        << "the trim indicator moved";
    PICT_save("albatross_j4_controls", after.w, after.h, after.rgb);

    EXPECT_EQ(legend_faults(recorded_frame()), std::vector<std::string>{}) << "as the pilot set it";

    // what the clicks set stays set through frames of one and three renders
    ren.elum_renders = 1;
    recorded_frame();
    frames(2);
    EXPECT_EQ(set.battery, 1);
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.5f);
    EXPECT_EQ(nav.HSIsel, 2);
}

TEST(LegacyPanel, AGearHandleClickedInWholeFramesTogglesAndSoundsOnce)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    // a fixture slot on the jet's empty panel space: a gear handle and its lamp
    veh_struct& v = veh[0];
    const int slot = 150;
    ASSERT_EQ(v.ins_type[slot], -1);
    v.ins_type[slot] = 20, v.ins_x[slot] = 700, v.ins_y[slot] = 250, v.ins_size[slot] = 1;
    flt[0].gear_handle = 0;
    auto gear_sounds = [] {
        int n = 0;
        for (const io_call_struct& c : io_calls)
            n += c.name == std::string("SOUND_play_buffer") && c.a == 38 && c.f == 1.0f && c.g == 1.0f;
        return n;
    };
    for (int renders : {1, 3}) {
        v.gear_retract = 0;   // fixed gear: silent, and no handle drawn
        const int fixed = flt[0].gear_handle;
        screen_struct before = frames(2);
        io_calls.clear();
        ren.elum_renders = renders;
        TIN_click_at(700, 250);
        screen_struct after = frames(1);
        EXPECT_EQ(flt[0].gear_handle, fixed);
        EXPECT_EQ(gear_sounds(), 0);
        EXPECT_EQ(box_change(before, after, 685, 220, 715, 280), 0) << "blank";
        v.gear_retract = 1;
        const int was = flt[0].gear_handle;
        before = frames(2);
        io_calls.clear();
        TIN_down(700, 250);
        ren.elum_renders = renders;
        TIN_frames(1);
        TIN_up(700, 250);
        TIN_frames(1);
        after = frames(1);
        EXPECT_EQ(flt[0].gear_handle, was ? 0 : 1) << renders << " renders";
        EXPECT_EQ(gear_sounds(), 1) << renders << " renders: one sound a click";
        EXPECT_GT(box_change(before, after, 685, 220, 715, 280), 2000) << "the handle moved";
    }
}


// how far a square of 2r + 1 pixels about panel point (x, y) differs between two screens
static int patch_diff(const screen_struct& a, const screen_struct& b, float x, float y, int r)
{
    int d = 0;
    for (int j = -r; j <= r; j++)
        for (int i = -r; i <= r; i++) {
            const unsigned char *p = a.at(px(x) + i, py(y) + j), *q = b.at(px(x) + i, py(y) + j);
            for (int k = 0; k < 3; k++) d += std::abs(p[k] - q[k]);
        }
    return d;
}

// the jet opened through the menu, paused, on its panel view in three dome renders
static void open_j4_panel()
{
    UNSEEN_start(init_sim);
    TIN_settle();
    ASSERT_TRUE(SIM_open_aircraft_by_menu({"Heavy Metal", "Albatross J4", "Albatross J4.acf"}));
    ren.view_type_act = 1500;
    mnw.paused = 1;
    ren.elum_renders = 3;
}

TEST(LegacyPanel, TheAlbatrossJ4VerticalSpeedNeedleSwingsFromLevelToAClimb)
{
    SimFolder folder;
    open_j4_panel();
    if (HasFatalFailure()) return;
    for (int k = 0; k < 3; k++) recorded_frame();
    auto shot = [](float fpm) {
        flt[0].vvi_ind_fpm = fpm;
        recorded_frame();
        return read_screen();
    };
    const screen_struct level = shot(0), again = shot(0), climb = shot(3000);
    PICT_save("albatross_j4_vvi_climb", climb.w, climb.h, climb.rgb);
    // the dial of slot 5 pivots at (380, 190): level flight points left, 3000 ft/min
    // 120.6 degrees on from there, up and to the right
    const float cx = 380, cy = 190, deg = 30.6f * (float)(M_PI / 180);
    EXPECT_EQ(patch_diff(level, again, cx - 20, cy, 2), 0) << "a still needle stands still";
    EXPECT_GT(patch_diff(level, climb, cx - 20, cy, 2), 300) << "the level needle left 9 o'clock";
    EXPECT_GT(patch_diff(level, climb, cx + 20 * std::sin(deg), cy + 20 * std::cos(deg), 2), 300)
        << "the needle arrived at the climb's mark";
    // the airspeed dial beside it is untouched
    EXPECT_EQ(patch_diff(level, climb, 100 - 20, 330, 6), 0);
}

TEST(LegacyPanel, TheAlbatrossJ4CompassCardTurnsInItsWindow)
{
    SimFolder folder;
    open_j4_panel();
    if (HasFatalFailure()) return;
    auto shot = [](float mag) {
        flt[0].psi = flt[0].psi_act_mag = mag;
        flt[0].phi = flt[0].ax = 0.0f;
        for (int k = 0; k < 40; k++) recorded_frame();   // the card well on its way
        return read_screen();
    };
    const screen_struct north = shot(0), east = shot(90);
    PICT_save("albatross_j4_compass_east", east.w, east.h, east.rgb);
    // the standby compass of slot 6 at (512, 470), its strip 1 unit left and 7 up
    EXPECT_GT(patch_diff(north, east, 511, 477, 4), 600) << "the card turned in the window";
    EXPECT_EQ(patch_diff(north, east, 512, 470 - 14, 2), 0) << "the frame below the window stays";
}

namespace {

// The lit pixels of a box on the screen that the panel picture leaves dark there: what
// the frame drew over the printed face.
int drawn_over(const screen_struct& s, const bmp24_struct& art, float x1, float y1, float x2, float y2)
{
    int n = 0;
    for (int y = (int)y1; y <= (int)y2; y++)
        for (int x = (int)x1; x <= (int)x2; x++) {
            const unsigned char* a = art.at(x, y);
            n += s.lum(px((float)x), py((float)y)) > a[0] + a[1] + a[2] + 150;
        }
    return n;
}

// The digits of the number drawn at y on the ECAM display centred at (cx, cy), each read
// from the screen as the digit cell of the legacy font art it matches best (brightness
// against the brightest, the sheet's texels read back from the texture); "?" where the
// screen does not show the digit the frame drew there. Glyphs other than digits are skipped.
std::string ecam_digits_seen(const std::vector<std::string>& calls, const screen_struct& s, float cx, float cy, float y)
{
    std::vector<glr_quad> quads;
    int tex = -1;
    for (const glr_quad& q : GLR_quads(calls))
        if ((q.tex == 470 || q.tex == 471) && std::fabs(q.y - (cy + y - 2)) < 0.5f && q.x > cx - 10 && q.x < cx + 60)
            quads.push_back(q), tex = q.tex;
    if (tex < 0 || quads.size() % 3) return "no number";
    quads.erase(quads.begin(), quads.end() - (long)(quads.size() / 3));   // the last render's
    const int w = (int)ren.tex_dx_tot[tex], h = (int)ren.tex_dy_tot[tex];
    std::vector<unsigned char> art((size_t)w * h * 4);
    OGL_bind(tex, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, art.data());
    std::string out;
    for (const glr_quad& q : quads) {
        const int x0 = px(q.x), y0 = py(q.y);
        float smax = 1;
        for (int j = 0; j < 11; j++)
            for (int i = 0; i < 6; i++) smax = std::max(smax, (float)s.lum(x0 + i, y0 + j));
        char best = '?', drawn = '?';
        float best_diff = 1e30f;
        for (char c = '0'; c <= '9'; c++) {
            float cs, ct, ds, dt;
            OLD_glyph_rect(110, c, &cs, &ct, &ds, &dt);
            if (std::fabs(cs - q.s) < 0.1f && std::fabs(ct - q.t) < 0.1f) drawn = c;
            float amax = 1, diff = 0;
            std::vector<float> a;
            for (int j = 0; j < 11; j++)
                for (int i = 0; i < 6; i++) {
                    const unsigned char* t = &art[((size_t)((int)ct + j) * w + (int)cs + i) * 4];
                    a.push_back(t[3] / 255.0f * (t[0] + t[1] + t[2]));
                    amax = std::max(amax, a.back());
                }
            for (int j = 0, k = 0; j < 11; j++)
                for (int i = 0; i < 6; i++, k++) diff += std::fabs(s.lum(x0 + i, y0 + j) / smax - a[k] / amax);
            if (diff < best_diff) best_diff = diff, best = c;
        }
        if (drawn != '?') out += best == drawn ? best : '?';   // the label's blanks share the row
    }
    return out;
}

}  // namespace

TEST(LegacyPanel, TheAlbatrossJ4sRadiosAudioPanelAndAutopilotWorkFromTheMouse)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    const veh_struct& v = veh[0];
    ASSERT_FLOAT_EQ(mnw.xy_scale, 1.0f);
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    frames(4);
    for (int type : {29, 30}) {   // battery and avionics on, as the pilot finds them off
        const int slot = slot_of(type);
        ASSERT_GE(slot, 0);
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    ASSERT_TRUE(set.battery && set.avionics);
    const int head = slot_of(223), audio = slot_of(211), hdg = slot_of(245);
    ASSERT_GE(head, 0);
    ASSERT_GE(audio, 0);
    ASSERT_GE(hdg, 0);
    const float hx = v.ins_x[head], hy = v.ins_y[head];
    const old_navcom_geom g = OLD_navcom_geom(1, 0);
    // the NAV readout's window and the COM one's, as printed
    const float nx1 = hx + g.nav_read_x - 2, nx2 = hx + g.nav_read_x + 36, ny1 = hy + g.read_y - 3, ny2 = hy + g.read_y + 9;
    const float cx1 = hx + g.com_read_x - 2, cx2 = hx + g.com_read_x + 36;
    screen_struct before = frames(1);
    PICT_save("albatross_j4_radios_before", before.w, before.h, before.rgb);
    EXPECT_GT(drawn_over(before, art, nx1, ny1, nx2, ny2), 20) << "the NAV 1 frequency in its window";
    EXPECT_EQ(drawn_over(before, art, nx1 - 20, ny1 - 12, nx2 + 20, ny1 - 1), 0) << "no digits below their window";

    // NAV 1 to 112.20 by its knobs: the ring's upper right a MHz, the inner knob's a channel
    const int com = nav.Cfreq[0];
    const float kx = hx + g.nav_knob_x, ky = hy + g.knob_y;
    for (int k = 0; k < 10 && nav.Nfreq[0] / 100 != 112; k++) TIN_click_at(kx + 10, ky + 10);
    for (int k = 0; k < 60 && nav.Nfreq[0] != 11220; k++) TIN_click_at(kx + 2, ky + 2);
    ASSERT_EQ(nav.Nfreq[0], 11220);
    EXPECT_EQ(nav.Cfreq[0], com) << "the COM knob left alone";
    screen_struct tuned = frames(1);
    EXPECT_GT(box_change(before, tuned, nx1, ny1, nx2, ny2), 2000) << "the NAV readout shows the new frequency";
    EXPECT_EQ(box_change(before, tuned, cx1, ny1, cx2, ny2), 0) << "the COM readout as it was";
    EXPECT_EQ(drawn_over(tuned, art, nx1 - 20, ny1 - 12, nx2 + 20, ny1 - 1), 0);

    // the audio panel to COM 1, then NAV 1: its lit button follows
    const float ax = v.ins_x[audio], ay = v.ins_y[audio];
    TIN_click_at(ax - 17, ay + 6);
    EXPECT_EQ(nav.audio_sel, 10);
    const screen_struct com1 = frames(1);
    TIN_click_at(ax + 10, ay + 6);
    EXPECT_EQ(nav.audio_sel, 0);
    const screen_struct nav1 = frames(1);
    PICT_save("albatross_j4_audio_nav1", nav1.w, nav1.h, nav1.rgb);
    EXPECT_GT(box_change(com1, nav1, ax + 2, ay - 2, ax + 18, ay + 14), 2000) << "NAV 1 lit";
    EXPECT_GT(box_change(com1, nav1, ax - 25, ay - 2, ax - 9, ay + 14), 2000) << "COM 1 dark again";
    EXPECT_GT(drawn_over(nav1, art, ax + 2, ay - 2, ax + 18, ay + 14), 20);
    EXPECT_EQ(drawn_over(nav1, art, ax - 25, ay - 2, ax - 9, ay + 14), 0);
    for (const old_audio_button& b : OLD_audio_buttons) {
        if (b.sel == 0 || b.sel == 10) continue;
        EXPECT_EQ(button_change(com1, nav1, ax + b.x211, ay + b.y211, 8), 0) << "the button at " << b.x211 << ", " << b.y211 << " as it was";
    }

    // the heading hold: one press, its lamp lit
    EXPECT_EQ(nav.mode_hdng, 9);
    const float bx = v.ins_x[hdg], by = v.ins_y[hdg];
    const screen_struct off = frames(1);
    EXPECT_EQ(drawn_over(off, art, bx - 12, by - 12, bx + 12, by + 12), 0);
    TIN_click_at(bx + 3, by + 3);
    EXPECT_EQ(nav.mode_hdng, 11);
    const screen_struct on = frames(1);
    PICT_save("albatross_j4_radios_set", on.w, on.h, on.rgb);
    EXPECT_GT(drawn_over(on, art, bx - 12, by - 12, bx + 12, by + 12), 20) << "the HDG button lit";

    // what the pilot set stays set through frames of one and three renders, and the NAV
    // receiver hears the station on its frequency
    ren.elum_renders = 1;
    recorded_frame();
    frames(1);
    EXPECT_EQ(nav.mode_hdng, 11);
    // (flying on, the autopilot's own rules may drop the mode on the ground)
    mnw.paused = 0;
    frames(3);
    mnw.paused = 1;
    EXPECT_EQ(nav.Nfreq[0], 11220);
    EXPECT_EQ(nav.audio_sel, 0);
    EXPECT_STREQ(nav.nav_id[0], "PDZ");
    EXPECT_EQ(nav.type[0], 3);
}

// The ECAM buttons clicked in turn, in whole frames of three renders at take-off thrust:
// the display's page changes inside its bezel, the fuel page's numbers read from the
// screen against the font art's cells, only the new button lights, with the cap's own
// picture, and one click is one page whatever the renders.
TEST(LegacyPanel, TheAlbatrossJ4sEcamButtonsTurnItsDisplaysPages)
{
    SimFolder folder;
    SteppedClock clock(0.05);
    set.start_running = 1;
    ASSERT_TRUE(open_jet());
    const veh_struct& v = veh[0];
    const int display = slot_of(199);
    ASSERT_GE(display, 0);
    ASSERT_GT(tot_volt_avail(), 0.1f) << "the jet starts with its bus live";
    // take-off thrust with the flaps at their first detent, then paused to be looked at
    flt[0].flap_rqst = veh[0].flap_detents > 0 ? 1.0f / (float)veh[0].flap_detents : 0.0f;
    mnw.paused = 0;
    {
        const Unseen unseen;
        for (int k = 0; k < 200; k++) {
            if (flt[0].CONT_thro_ref[0] < veh[0].throt_max_FWD - 0.01f) key(SDLK_F2, SDL_SCANCODE_F2);
            MACIBM_event_proc();
            clock.tick();
        }
    }
    mnw.paused = 1;
    flt[0].fail_stat[27] = 6;   // the right flap failed
    const float cx = v.ins_x[display], cy = v.ins_y[display];
    ASSERT_EQ(nav.mode_ecam, 0);
    screen_struct before = frames(3);
    PICT_save("albatross_j4_ecam_ENG", before.w, before.h, before.rgb);
    const char* const names[5] = {"ENG", "FUEL", "F-CTL", "HYD", "FAIL"};
    int lit = 0;
    for (int p : {1, 2, 3, 4, 0}) {
        const int button = slot_of(206 + p), was = slot_of(206 + lit);
        const float bx = v.ins_x[button], by = v.ins_y[button], wx = v.ins_x[was];
        TIN_click_at(bx + 3, by + 3);
        EXPECT_EQ(nav.mode_ecam, p) << names[p] << ": one click, its page";
        const std::vector<std::string> calls = recorded_frame();
        const screen_struct after = read_screen();
        PICT_save((std::string("albatross_j4_ecam_") + names[p]).c_str(), after.w, after.h, after.rgb);
        if (p == 1) {
            const std::string total = ecam_digits_seen(calls, after, cx, cy, 18);
            char want[8];
            snprintf(want, sizeof want, "%06d",
                     (int)std::lround((flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2]) * con.kgstolbs));
            EXPECT_EQ(total, want) << "the fuel total as the screen shows it, cell by cell";
            const std::string flow = ecam_digits_seen(calls, after, cx, cy, -2);
            snprintf(want, sizeof want, "%06d", (int)std::lround(flt[0].ENGN_FF_kgs[0] * con.kgstolbs * 3600));
            EXPECT_EQ(flow, want) << "engine 1's flow at take-off thrust";
        }
        EXPECT_GT(box_change(before, after, cx - 78, cy - 68, cx + 78, cy + 68), 3000) << names[p] << " drawn";
        // nothing past the bezel: a band round the display's frame stays as it was
        EXPECT_EQ(box_change(before, after, cx - 100, cy + 82, cx + 100, cy + 100), 0) << names[p];
        EXPECT_EQ(box_change(before, after, cx + 92, cy - 70, cx + 100, cy + 80), 0) << names[p];
        EXPECT_EQ(box_change(before, after, cx - 100, cy - 70, cx - 92, cy + 80), 0) << names[p];
        // the new cap lit as the old one was, pixel for pixel; the old one dark again
        long same = 0, texture = 0;
        for (int dy = -10; dy <= 10; dy++)
            for (int dx = -14; dx <= 14; dx++) {
                const unsigned char *now = after.at(px(bx + dx), py(by + dy)), *then = before.at(px(wx + dx), py(by + dy));
                for (int k = 0; k < 3; k++) same += std::abs(now[k] - then[k]);
                texture += std::abs(now[0] - after.at(px(bx), py(by))[0]);
            }
        EXPECT_EQ(same, 0) << names[p] << "'s cap";
        EXPECT_GT(texture, 500) << names[p] << "'s cap is a picture, not a block";
        EXPECT_GT(box_change(before, after, wx - 14, by - 10, wx + 14, by + 10), 2000) << names[lit] << " went dark";
        for (int q = 0; q < 5; q++) {
            if (q == p || q == lit) continue;
            const float qx = v.ins_x[slot_of(206 + q)];
            EXPECT_EQ(box_change(before, after, qx - 14, by - 10, qx + 14, by + 10), 0) << names[q] << " stays dark";
        }
        before = after;
        lit = p;
    }
}

TEST(LegacyPanel, TheAlbatrossJ4HorizonDirectorAndAltimeterShowTheFlight)
{
    SimFolder folder;
    open_j4_panel();
    if (HasFatalFailure()) return;
    flt_struct& f = flt[0];
    nav.mode_fdir = 1;
    nav.mode_hdng = nav.mode_alt_ = 0;
    auto shot = [&](float bank, float pitch, float ft, float fd_roll, float fd_ptch) {
        f.phi_ind[1] = bank, f.the_ind[1] = pitch;
        f.h_ind_ft = ft;
        nav.fd_roll = fd_roll, nav.fd_ptch = fd_ptch;
        for (int k = 0; k < 60; k++) recorded_frame();   // the director's bars settled
        return read_screen();
    };
    const screen_struct level = shot(0, 0, 0, 0, 0), turn = shot(30, 5, 12345, 45, 15);
    PICT_save("albatross_j4_horizon_altimeter", turn.w, turn.h, turn.rgb);

    // the horizon of slot 1, its origin 2 left and 2 up of the slot: each point of the ball
    // shows the sky or ground of the jet's own sheet where the bank and pitch bring it
    const bmp24_struct sheet = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_test_linear.bmp");
    ASSERT_EQ(sheet.w, 512);
    const float ox = 238, oy = 332;
    auto sky_at = [&](float s, float t, bool* plain) {
        int sky = 0, ground = 0;
        for (int j = -2; j <= 2; j++)
            for (int i = -2; i <= 2; i++) {
                const unsigned char* p = sheet.at((int)s + i, (int)t + j);
                const bool white = p[0] > 180 && p[1] > 180 && p[2] > 180;
                sky += !white && p[2] > p[0] + 40, ground += !white && p[0] > p[2] + 40;
            }
        *plain = sky == 25 || ground == 25;
        return sky == 25;
    };
    auto compare = [&](const screen_struct& S, float bank, float pitch, float bar_x, float bar_y) {
        const float a = bank * (float)(M_PI / 180), c = std::cos(a), s = std::sin(a);
        int compared = 0, wrong = 0, sky = 0;
        for (float v = -40; v <= 40; v += 4)
            for (float u = -40; u <= 40; u += 4) {
                if (std::hypot(u, v) > 44) continue;                      // the rim's shadow and ring
                if (std::fabs(u) < 41 && v > -32 && v < 4) continue;       // the symbol and its pedestal
                if (std::fabs(u - bar_x) < 6 || std::fabs(v - bar_y) < 6) continue;   // the bars
                bool plain;
                const bool want = sky_at(320 + u * c + v * s, 384 + pitch * 0.9f - u * s + v * c, &plain);
                if (!plain) continue;
                const unsigned char* p = S.at(px(ox + u), py(oy + v));
                const bool seen = p[2] > p[0];
                compared++, sky += want, wrong += seen != want;
            }
        EXPECT_GT(compared, 60);
        EXPECT_GT(sky, 10);
        EXPECT_LT(sky, compared - 10) << "both sky and ground in view";
        return wrong;
    };
    EXPECT_EQ(compare(level, 0, 0, 0, 0), 0) << "level";
    EXPECT_EQ(compare(turn, 30, 5, 15, 10), 0) << "30 degrees of bank, 5 up";
    EXPECT_GT(compare(level, 30, 5, 15, 10), 5) << "the ball moved between the two";

    // the crossed bars: 15 degrees of roll command right, 10 of pitch up
    EXPECT_GT(patch_diff(level, turn, ox + 15, oy + 24, 2), 300) << "the steering bar came right";
    EXPECT_GT(patch_diff(level, turn, ox - 24, oy + 10, 2), 300) << "the pitch bar rose";
    // the altimeter of slot 2: the hundreds needle from 0 to 345 ft's place, the counter rolled
    const float ax = 380, ay = 330, to = 124.2f * (float)(M_PI / 180);
    EXPECT_GT(patch_diff(level, turn, ax, ay + 30, 2), 300) << "the needle left 0";
    EXPECT_GT(patch_diff(level, turn, ax + 30 * std::sin(to), ay + 30 * std::cos(to), 2), 300) << "and points at 3.45";
    EXPECT_GT(patch_diff(level, turn, ax - 17 + 3, ay + 19, 2), 100) << "the counter's first drum";
    // the airspeed dial beside them is untouched
    EXPECT_EQ(patch_diff(level, turn, 100 - 20, 330, 6), 0);
}

TEST(LegacyPanel, TheAlbatrossJ4sKnobsSetTheBarometerAndRaiseTheSymbol)
{
    SimFolder folder;
    open_j4_panel();
    if (HasFatalFailure()) return;
    for (int k = 0; k < 3; k++) recorded_frame();
    nav.baro_setting_HG = 29.92f;
    nav.ah_adjust = 0;
    recorded_frame();
    const screen_struct before = read_screen();
    // the altimeter of slot 2: its right knob's upper-right half raises the setting, the
    // left knob's lower-left half lowers it; the inHg drums roll with it
    const float ax = 380, ay = 330;
    TIN_click_at(ax + 55, ay - 50);
    EXPECT_NEAR(nav.baro_setting_HG, 29.93f, 1e-4);
    recorded_frame();
    const screen_struct raised = read_screen();
    EXPECT_GT(patch_diff(before, raised, ax + 5 + 3 * 7 + 3, ay - 24, 3), 200) << "the last inHg drum rolled";
    EXPECT_EQ(patch_diff(before, raised, ax - 17 + 3, ay + 19, 3), 0) << "the altitude counter stays";
    TIN_click_at(ax - 52, ay - 60);
    EXPECT_NEAR(nav.baro_setting_HG, 29.92f, 1e-4);
    // the horizon of slot 1: five clicks up raise the symbol 5 pixels, a sixth no more
    for (int k = 0; k < 6; k++) TIN_click_at(240 + 57, 330 - 39);
    EXPECT_FLOAT_EQ(nav.ah_adjust, 5.0f);
    recorded_frame();
    const screen_struct up = read_screen();
    EXPECT_GT(patch_diff(before, up, 240 - 2 - 20, 330 + 2, 2), 300) << "the symbol's wing left its place";
    EXPECT_GT(patch_diff(before, up, 240 - 2 - 20, 330 + 2 + 5, 2), 300) << "and stands 5 higher";
    EXPECT_EQ(patch_diff(before, up, 100 - 20, 330, 6), 0) << "the airspeed dial is untouched";
}

TEST(LegacyPanel, TheAlbatrossJ4RmiNeedleSwingsToTheNdbWhenItsSwitchIsClickedToAdf)
{
    SimFolder folder;
    SteppedClock clock(0.1);
    open_j4_panel();
    if (HasFatalFailure()) return;
    // a VOR dead ahead on NAV 1, another at 300 on NAV 2, an NDB off the right wing
    for (int r : {0, 1}) nav.type[r] = 3, nav.ntf[r] = 1;
    nav.rel_bearing[0] = 0.0f;
    nav.rel_bearing[1] = 300.0f;
    nav.type[2] = 2;
    nav.rel_bearing[2] = 90.0f;
    nav.RMI_L_adf = nav.RMI_R_adf = 0;
    flt[0].psi_ind_mag[1] = 0.0f;
    nav.card_psi_mag[0] = 0.0f;
    // frames stepped unseen until the needle has swung, then one whole frame to read
    auto settle = [&](int radio, float bearing) {
        {
            const Unseen unseen;
            for (int k = 0; k < 300 && std::fabs(std::remainder(OLD_rmi_bearing(radio) - bearing, 360.0f)) > 0.2f; k++) {
                MACIBM_event_proc();
                clock.tick();
            }
        }
        recorded_frame();
        return read_screen();
    };
    settle(1, 300.0f);
    const screen_struct vor = settle(0, 0.0f);
    // the RMI wherever its slot stands: its left switch box, clicked as the pilot clicks it
    const int rmi = slot_of(155);
    ASSERT_GE(rmi, 0);
    const float rx = veh[0].ins_x[rmi], ry = veh[0].ins_y[rmi], k = veh[0].ins_size[rmi];
    const old_box_struct b = OLD_rmi_switch(0);
    TIN_click_at(rx + k * (b.x1 + b.x2) / 2, ry + k * (b.y1 + b.y2) / 2);
    EXPECT_EQ(nav.RMI_L_adf, 1) << "one click, the left needle on ADF 1";
    const screen_struct adf = settle(2, 90.0f);
    EXPECT_NEAR(OLD_rmi_bearing(2), 90.0f, 0.2f) << "the needle on the NDB";
    PICT_save("albatross_j4_rmi_adf", adf.w, adf.h, adf.rgb);
    EXPECT_GT(patch_diff(vor, adf, rx, ry + k * 30, 1), 200) << "the needle left the VOR ahead";
    EXPECT_GT(patch_diff(vor, adf, rx + k * 30, ry, 1), 200) << "and points at the NDB";
    EXPECT_GT(patch_diff(vor, adf, rx - k * 48, ry - k * 50, 3), 300) << "the switch's lever at ADF";
    // NAV 2's needle and the card stand still, and so does the VVI beside
    EXPECT_EQ(patch_diff(vor, adf, rx + k * 30 * std::sin(-1.047f), ry + k * 30 * std::cos(-1.047f), 1), 0);
    EXPECT_EQ(patch_diff(vor, adf, rx, ry - k * 52, 2), 0);
    EXPECT_EQ(patch_diff(vor, adf, 380 - 20, 190, 2), 0);
}

TEST(LegacyPanel, TheAlbatrossJ4HsiTurnsItsRoseShowsItsDigitsAndTakesItsKnobs)
{
    SimFolder folder;
    open_j4_panel();
    if (HasFatalFailure()) return;
    // the HSI wherever its slot stands, on NAV 1 with its DME
    const int slot = slot_of(117);
    ASSERT_GE(slot, 0);
    const float cx = veh[0].ins_x[slot], cy = veh[0].ins_y[slot];
    nav.HSIsel = 0;
    nav.has_dme[0] = 1;
    auto shot = [](float heading, float course, float nm) {
        flt[0].psi_ind_mag[1] = heading;
        nav.OBS_mag[0] = course;
        nav.dme_dist_nm[0] = nm;
        for (int k = 0; k < 2; k++) recorded_frame();
        return read_screen();
    };
    const screen_struct north = shot(0, 0, 10), again = shot(0, 0, 10), east = shot(90, 90, 12.3f);
    PICT_save("albatross_j4_hsi_east", east.w, east.h, east.rgb);
    // (read beside the course arrow, which points up in both: the course is the heading)
    EXPECT_EQ(patch_diff(north, again, cx + 45, cy, 3), 0) << "a still rose stands still";
    EXPECT_GT(patch_diff(north, east, cx + 45, cy, 3), 300) << "the rose turned beside the course arrow";
    old_hsi_digits_struct d;
    ASSERT_TRUE(OLD_hsi_digits(117, &d));
    EXPECT_GT(patch_diff(north, east, cx + d.course_x + 9, cy + d.y + 2, 3), 300) << "the course digits";
    EXPECT_GT(patch_diff(north, east, cx + d.dme_x + 9, cy + d.y + 2, 3), 300) << "the DME digits";
    // the knobs, clicked on their upper-right halves as the pilot clicks them
    float dx, dy;
    ASSERT_TRUE(OLD_dg_knobs(117, &dx, &dy));
    nav.hdg_hold_mag = 10.0f;
    TIN_click_at(cx - dx + 4, cy + dy + 4);
    TIN_click_at(cx + dx + 4, cy + dy + 4);
    EXPECT_FLOAT_EQ(nav.OBS_mag[0], 91.0f);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag, 11.0f);
    // the VVI and RMI beside it untouched by the HSI's frames
    EXPECT_EQ(patch_diff(north, east, 380 - 20, 190, 2), 0);
}

TEST(LegacyPanel, TheAlbatrossJ4TenMilesOutOnTheIlsReadsItsRadios)
{
    SimFolder folder;
    SteppedClock clock(0.05);
    open_j4_panel();
    if (HasFatalFailure()) return;
    // ten miles out on San Bernardino's runway 06 final, the ILS on NAV 1, Paradise VOR on
    // NAV 2 and the CABBE NDB on ADF 1, the RMI's left needle on ADF, its right on VOR
    set.cus_lat = 34.0335f;
    set.cus_lon = -117.436f;
    set.cus_alt = 1323.0f;
    set.cus_psi = 70.0f;
    set.cus_v = 160.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    set.battery = set.avionics = 1;
    for (int e = 0; e < 4; e++) set.inverter[e] = 1;
    nav.Nfreq[0] = 10935;
    nav.Nfreq[1] = 11220;
    nav.Nfreq[2] = 397;
    nav.OBS_mag[0] = 70.0f;   // the localizer's course
    nav.HSIsel = 0;
    nav.RMI_L_adf = 1;
    nav.RMI_R_adf = 0;
    mnw.paused = 0;
    {
        const Unseen unseen;   // twenty seconds flown: the start's swing settled, the needles on
        for (int k = 0; k < 400; k++) {
            MACIBM_event_proc();
            clock.tick();
        }
    }
    mnw.paused = 1;
    recorded_frame();
    const screen_struct s = read_screen();
    PICT_save("albatross_j4_ils_10nm", s.w, s.h, s.rgb);
    EXPECT_EQ(nav.type[0], 4) << "the localizer received";
    EXPECT_EQ(nav.type[1], 3) << "the VOR received";
    ASSERT_EQ(nav.has_dme[0], 1);
    EXPECT_NEAR(nav.dme_dist_nm[0], 10.0f, 1.5f);
    // the RMI's needles on their stations' bearings, and drawn there over the dark card
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    for (int radio : {1, 2}) {
        const float b = nav.rel_bearing[radio];
        EXPECT_NEAR(std::remainder(OLD_rmi_bearing(radio) - b, 360.0f), 0.0f, 3.0f) << radio;
        const int rmi = slot_of(155);
        const float k = veh[0].ins_size[rmi], a = OLD_rmi_bearing(radio) * (float)(M_PI / 180);
        const float x = veh[0].ins_x[rmi] + k * 25 * std::sin(a), y = veh[0].ins_y[rmi] + k * 25 * std::cos(a);
        const unsigned char* p = s.at(px(x), py(y));
        const unsigned char* face = art.at((int)std::lround(x), (int)std::lround(y));
        EXPECT_GT(p[0] + p[1] + p[2], face[0] + face[1] + face[2] + 300) << "the needle of radio " << radio;
    }
}

// ---- the small gauges ----

TEST(LegacyPanel, TheAlbatrossJ4sSmallGaugesReadTheFlightAndCallMinimumsOnce)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    const veh_struct& v = veh[0];
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    frames(4);
    for (int type : {29, 30}) {
        const int slot = slot_of(type);
        ASSERT_GE(slot, 0);
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    ASSERT_TRUE(set.battery && set.avionics);
    struct gauge { int type; float x, y; };
    auto at = [&](int type) {
        const int s = slot_of(type);
        EXPECT_GE(s, 0) << type;
        return gauge{type, s >= 0 ? v.ins_x[s] : 0, s >= 0 ? v.ins_y[s] : 0};
    };
    const gauge dial = at(334), digits = at(336), timer = at(343), round_fuel = at(348), fuel_digits = at(350),
                thermo = at(351), window_fuel = at(347);
    if (HasFailure()) return;
    auto state = [&](float agl_ft, float tank0) {
        flt[0].y_agl_mtr = agl_ft / con.mtrstoft;
        flt[0].m_fuel[0] = tank0 * v.m_fuel_tot * v.tank_rat[0];
        flt[0].m_fuel[1] = 0.6f * v.m_fuel_tot * v.tank_rat[1];
        return frames(1);
    };
    nav.radalt_bug_ft = 200;
    con.lcl_T_cel = 15;
    const screen_struct high = state(1000, 1.0f);
    PICT_save("albatross_j4_small_high", high.w, high.h, high.rgb);
    // the digits stand in their printed windows, none below them
    const float dx = digits.x, dy = digits.y;
    EXPECT_GT(drawn_over(high, art, dx - 27, dy - 7, dx - 3, dy + 5), 20) << "the radio altitude in its window";
    EXPECT_GT(drawn_over(high, art, dx + 23, dy - 7, dx + 47, dy + 5), 20) << "the decision height in its window";
    EXPECT_EQ(drawn_over(high, art, dx - 30, dy - 20, dx + 50, dy - 10), 0) << "no digits below the windows";
    EXPECT_GT(drawn_over(high, art, thermo.x - 16, thermo.y - 6, thermo.x + 13, thermo.y + 6), 10) << "59 F";

    // lower, tank 0 drawn down to a quarter, the timer started by its right button and
    // run a minute, the thermometer pressed to Celsius
    TIN_click_at(timer.x + 15, timer.y - 10);
    EXPECT_EQ(mnw.timer_running, 1);
    mnw.timr_time = 65;
    TIN_click_at(thermo.x + 25, thermo.y);
    const screen_struct low = state(300, 0.25f);
    PICT_save("albatross_j4_small_low", low.w, low.h, low.rgb);
    struct moved_case { const char* what; gauge g; float hw, hh; bool moves; };
    const moved_case cases[] = {
        {"the radio altimeter's needle", dial, 36, 36, true},
        {"the radio altitude digits", digits, 2, 0, true},
        {"the timer's digits", timer, 15, 5, true},
        {"the fuel dial of tank 0", round_fuel, 22, 22, true},
        {"the window fuel gauge past the two tanks, tank 0 again", window_fuel, 32, 14, true},
        {"the thermometer", thermo, 16, 6, true},
        {"the digital fuel of tank 1", fuel_digits, 20, 6, false},
    };
    for (const moved_case& k : cases) {
        const float x1 = k.g.type == 336 ? k.g.x - 27 : k.g.x - k.hw, x2 = k.g.type == 336 ? k.g.x - 3 : k.g.x + k.hw;
        const float y1 = k.g.type == 336 ? k.g.y - 7 : k.g.y - k.hh, y2 = k.g.type == 336 ? k.g.y + 5 : k.g.y + k.hh;
        const long d = box_change(high, low, x1, y1, x2, y2);
        if (k.moves) EXPECT_GT(d, 2000) << k.what;
        else EXPECT_EQ(d, 0) << k.what;
    }

    // down through the 200-ft decision height in whole frames of three renders: one callout
    auto callouts = [] {
        int n = 0;
        for (const io_call_struct& c : io_calls) n += c.name == std::string("SOUND_play_buffer") && c.a == 49;
        return n;
    };
    io_calls.clear();
    for (float ft = 400; ft >= 100; ft -= 20) state(ft, 0.25f);
    EXPECT_EQ(callouts(), 1);
    for (float ft = 100; ft <= 300; ft += 50) state(ft, 0.25f);
    for (float ft = 300; ft >= 150; ft -= 50) state(ft, 0.25f);
    EXPECT_EQ(callouts(), 2) << "again after climbing back above it";
}

TEST(LegacyPanel, TheAlbatrossJ4sMovingMapShowsTheAirportsItsOptionButtonSwitches)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    const veh_struct& v = veh[0];
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    frames(4);
    for (int type : {29, 30}) {
        const int slot = slot_of(type);
        ASSERT_GE(slot, 0);
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    ASSERT_TRUE(set.battery && set.avionics);
    const int map = slot_of(371), option = slot_of(192), gs = slot_of(179);
    ASSERT_GE(map, 0);
    ASSERT_GE(option, 0);
    ASSERT_GE(gs, 0);
    float x1, y1, x2, y2;
    ASSERT_TRUE(OLD_map_box(371, &x1, &y1, &x2, &y2));
    const float k = v.ins_size[map], mx = v.ins_x[map], my = v.ins_y[map];
    // the display inside its frame, one pixel in
    const float dx1 = mx + x1 * k + 1, dx2 = mx + x2 * k - 1, dy1 = my + y1 * k + 1, dy2 = my + y2 * k - 1;
    const float lx = v.ins_x[option] - 11, ly = v.ins_y[option] - 2;   // the airports' button and lamp
    const screen_struct on = frames(1);
    PICT_save("albatross_j4_efis_map", on.w, on.h, on.rgb);
    ASSERT_EQ(nav.EFIS_apt, 1) << "as the flight starts";
    EXPECT_GT(drawn_over(on, art, dx1, dy1, dx2, dy2), 100) << "the map drawn on its display";
    EXPECT_GT(drawn_over(on, art, lx - 4, ly - 2, lx + 4, ly + 2), 10) << "the airports' lamp lit";
    EXPECT_GT(drawn_over(on, art, v.ins_x[gs] - 10, v.ins_y[gs] - 6, v.ins_x[gs] + 10, v.ins_y[gs] + 4), 5)
        << "the ground speed in its window";

    // the airports off by their button: the lamp dark as printed, the map without them
    TIN_click_at(lx, ly);
    EXPECT_EQ(nav.EFIS_apt, 0);
    const screen_struct off = frames(1);
    EXPECT_EQ(drawn_over(off, art, lx - 4, ly - 2, lx + 4, ly + 2), 0) << "the lamp out";
    EXPECT_GT(box_change(on, off, dx1, dy1, dx2, dy2), 500) << "the airports gone from the map";
    EXPECT_GT(drawn_over(off, art, dx1, dy1, dx2, dy2), 50) << "the rest of the map still there";
    // and on again: the map as it was, through frames of one and of three renders
    TIN_click_at(lx, ly);
    EXPECT_EQ(nav.EFIS_apt, 1);
    ren.elum_renders = 1;
    recorded_frame();
    const screen_struct again = frames(1);
    EXPECT_EQ(box_change(on, again, dx1, dy1, dx2, dy2), 0);

    // the other ranges, and an argus in the map's place, for the eye
    for (int sel : {1, 3}) {
        nav.map_range_sel = sel;
        const screen_struct r = frames(1);
        PICT_save(sel == 1 ? "albatross_j4_efis_map_20nm" : "albatross_j4_efis_map_80nm", r.w, r.h, r.rgb);
        EXPECT_GT(box_change(again, r, dx1, dy1, dx2, dy2), 500) << "the map at another scale";
    }
    veh[0].ins_type[map] = 331;
    veh[0].ins_size[map] = 1.0f;
    const screen_struct argus = frames(1);
    PICT_save("albatross_j4_argus_fixture", argus.w, argus.h, argus.rgb);
    EXPECT_GT(drawn_over(argus, art, mx - 40, my - 40, mx + 23, my + 40), 50) << "the argus drawn";
}

// ---- the GPS, DME and transponder heads ----

namespace {

// what the panel's drawing passes handed the font routines in one whole frame
std::vector<drawn_rec> frame_texts()
{
    drawn_calls.clear();
    drawn_listening = true;
    frames(1);
    drawn_listening = false;
    return drawn_calls;
}

// the text (a number as its value) drawn at (x, y) from a slot's origin, last one wins
std::string text_at(const std::vector<drawn_rec>& d, float x, float y)
{
    std::string out;
    for (const drawn_rec& r : d)
        if (r.fn == "string" && std::fabs(r.arg[1] - x) < 0.01 && std::fabs(r.arg[2] - y) < 0.01) out = r.text;
    return out;
}
double number_at(const std::vector<drawn_rec>& d, float x, float y)
{
    double out = NAN;
    for (const drawn_rec& r : d)
        if (r.fn == "number" && std::fabs(r.arg[1] - x) < 0.01 && std::fabs(r.arg[2] - y) < 0.01) out = r.arg[3];
    return out;
}

// great-circle nm and initial true course, degrees, from one point to another
void course_to(double lat1, double lon1, double lat2, double lon2, double* nm, double* crs)
{
    const double r = M_PI / 180, p1 = lat1 * r, p2 = lat2 * r, dl = (lon2 - lon1) * r;
    *nm = std::acos(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl)) / r * 60.0;
    *crs = std::fmod(std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) / r + 360.0, 360.0);
}

}  // namespace

TEST(LegacyPanel, TheAlbatrossJ4sGPSDMEAndTransponderWorkFromTheMouse)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    const veh_struct& v = veh[0];
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    frames(4);
    for (int type : {29, 30}) {
        const int slot = slot_of(type);
        ASSERT_GE(slot, 0);
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    ASSERT_TRUE(set.battery && set.avionics);
    // over KRIV at 5,000 ft
    const int kriv = APT_find("KRIV"), ksbd = APT_find("KSBD");
    ASSERT_GE(kriv, 0);
    ASSERT_GE(ksbd, 0);
    const vec_rwy_struct& rw = vec_apt[(size_t)kriv].rwy[0];
    flt[0].dob_lat = rw.lat, flt[0].dob_lon = rw.lon;
    xdob_xyz_with_latlonel(&flt[0].dob_x, &flt[0].dob_y, &flt[0].dob_z, rw.lat, rw.lon, 5000 * con.fttomtrs);
    frames(2);

    const int gps = slot_of(232), dme = slot_of(454), xp = slot_of(241);
    ASSERT_GE(gps, 0);
    ASSERT_GE(dme, 0);
    ASSERT_GE(xp, 0);
    const float gx = v.ins_x[gps], gy = v.ins_y[gps];
    const old_gps_geom& g = OLD_gps_geom[0];
    // the readouts' window as printed
    const float wx1 = gx + g.ox - 67, wx2 = gx + g.ox + 53, wy1 = gy + g.oy - 12, wy2 = gy + g.oy + 30;
    const screen_struct before = frames(1);
    PICT_save("albatross_j4_gps_before", before.w, before.h, before.rgb);

    // the VOR button, then the airport one: only those two light and go dark
    TIN_click_at(gx + g.kind[1][0], gy + g.kind[1][1]);
    const screen_struct vor = frames(1);
    TIN_click_at(gx + g.kind[0][0], gy + g.kind[0][1]);
    const screen_struct apt = frames(1);
    EXPECT_GT(button_change(vor, apt, gx + g.kind[0][0], gy + g.kind[0][1], 8), 2000) << "airport lit";
    EXPECT_GT(button_change(vor, apt, gx + g.kind[1][0], gy + g.kind[1][1], 8), 2000) << "VOR dark again";
    for (int k : {2, 3}) EXPECT_EQ(button_change(vor, apt, gx + g.kind[k][0], gy + g.kind[k][1], 8), 0) << "kind " << k << " as it was";

    // KSBD by the airport button, then the step buttons through the list
    TIN_click_at(gx + g.kind[0][0], gy + g.kind[0][1]);
    ASSERT_EQ(nav.gps_type, 1);
    ASSERT_EQ(gps_scroll_mode, 0);
    const int from = nav.gps_use_index;
    const bool back = from - ksbd < (int)vec_apt.size() / 2;
    for (int n = 0; n < (int)vec_apt.size() && nav.gps_use_index != ksbd && n < 200; n++)
        TIN_click_at(gx + (back ? g.back[0] : g.fwd[0]), gy + (back ? g.back[1] : g.fwd[1]));
    ASSERT_EQ(nav.gps_use_index, ksbd) << "from " << from;
    EXPECT_STREQ(nav.nav_id[4], "KSBD");
    mnw.paused = 0;
    frames(2);
    mnw.paused = 1;
    const std::vector<drawn_rec> shown = frame_texts();
    const screen_struct picked = frames(1);
    PICT_save("albatross_j4_gps_ksbd", picked.w, picked.h, picked.rgb);
    EXPECT_EQ(text_at(shown, g.ox - 66, g.oy + 10), "KSBD");
    double nm, crs;
    const vec_rwy_struct& to = vec_apt[(size_t)ksbd].rwy[0];
    course_to(flt[0].dob_lat, flt[0].dob_lon, to.lat, to.lon, &nm, &crs);
    const double mag = std::fmod(crs + env.mag_var + 360.0, 360.0);
    const double shown_crs = number_at(shown, g.ox - 36, g.oy + 10), shown_nm = number_at(shown, g.ox + 6, g.oy + 10);
    EXPECT_NEAR(std::remainder(shown_crs - mag, 360.0), 0.0, 1.0) << "magnetic course";
    EXPECT_NEAR(shown_nm, nm, 0.1);
    EXPECT_GT(box_change(before, picked, wx1, wy1, wx2, wy2), 2000) << "the readouts changed in their window";
    EXPECT_EQ(drawn_over(picked, art, wx1 - 10, wy2 + 1, wx2, wy2 + 12), 0) << "no text above its window";

    // KSBD again, spelled: one airport on, then letter by letter by the edit-position and
    // step buttons; paused, it is selected within about a second of whole frames
    TIN_click_at(gx + g.fwd[0], gy + g.fwd[1]);
    ASSERT_NE(nav.gps_use_index, ksbd);
    const screen_struct stepped = frames(1);
    const auto at = [](int k) { return (int)strlen(nav.nav_id[4]) >= k ? nav.nav_id[4][k - 1] : ' '; };
    for (int k = 1; k <= 4; k++) {
        TIN_click_at(gx + g.right[0], gy + g.right[1]);
        ASSERT_EQ(gps_scroll_mode, k);
        const char want = "KSBD"[k - 1];
        const int d = (char_to_code(want) - char_to_code(at(k)) + 37) % 37;
        const float* b = d <= 18 ? g.fwd : g.back;
        for (int n = 0; n < 40 && at(k) != want; n++) TIN_click_at(gx + b[0], gy + b[1]);
        ASSERT_EQ(at(k), want) << "position " << k << " of " << nav.nav_id[4];
    }
    ASSERT_STREQ(nav.nav_id[4], "KSBD");
    // the lookup's second runs on from the frames before, so it may already have fallen
    // in the last letter's own frames
    double waited = 0.0;
    for (int n = 0; n < 200 && nav.gps_use_index != ksbd; n++) waited += mnw.prd_FM, frames(1);
    EXPECT_EQ(nav.gps_use_index, ksbd) << "selected after " << waited << " s of frames";
    EXPECT_LE(waited, 1.1) << "about a second";
    const std::vector<drawn_rec> named = frame_texts();
    const screen_struct found = frames(1);
    PICT_save("albatross_j4_gps_spelled", found.w, found.h, found.rgb);
    EXPECT_EQ(text_at(named, g.ox - 66, g.oy + 20), vec_apt[(size_t)ksbd].apt_name.substr(0, 19)) << "its name";
    EXPECT_EQ(text_at(named, g.ox - 66, g.oy + 10), "KSBD");
    EXPECT_GT(box_change(stepped, found, wx1, gy + g.oy + 18, wx2, gy + g.oy + 30), 100) << "the name line changed from the stepped airport's to the spelled one's";

    // NAV 1 to PDZ by the NAV/COM head, read on the DME by its NAV 1 switch
    const int head = slot_of(223);
    ASSERT_GE(head, 0);
    const old_navcom_geom ng = OLD_navcom_geom(1, 0);
    const float kx = v.ins_x[head] + ng.nav_knob_x, ky = v.ins_y[head] + ng.knob_y;
    for (int k = 0; k < 10 && nav.Nfreq[0] / 100 != 112; k++) TIN_click_at(kx + 10, ky + 10);
    for (int k = 0; k < 60 && nav.Nfreq[0] != 11220; k++) TIN_click_at(kx + 2, ky + 2);
    ASSERT_EQ(nav.Nfreq[0], 11220);
    const float dx = v.ins_x[dme], dy = v.ins_y[dme];
    const screen_struct dme_before = frames(1);
    TIN_click_at(dx + 30, dy - 6);   // NAV 1
    TIN_click_at(dx + 42, dy + 4);   // distance, speed and time
    EXPECT_EQ(nav.DME_01, 0);
    EXPECT_EQ(nav.DME_mode, 2);
    {
        // the receiver's distance settles over a few seconds of flight
        SteppedClock clock(0.05);
        mnw.paused = 0;
        ren.elum_renders = 1;
        for (int n = 0; n < 160; n++) clock.tick(), recorded_frame();
        mnw.paused = 1;
    }
    ASSERT_STREQ(nav.nav_id[0], "PDZ");
    const std::vector<drawn_rec> dme_shown = frame_texts();
    const screen_struct dme_after = frames(1);
    const vec_nav_struct* pdz = nullptr;
    for (const vec_nav_struct& n : vec_nav)
        if (!strcmp(n.nav_id, "PDZ") && n.type == 3) pdz = &n;
    ASSERT_NE(pdz, nullptr);
    double pdz_nm, pdz_crs;
    course_to(flt[0].dob_lat, flt[0].dob_lon, pdz->lat, pdz->lon, &pdz_nm, &pdz_crs);
    const double up_nm = (flt[0].dob_ele - pdz->h) * con.mtrstonm;
    const std::string dist = text_at(dme_shown, -76, -8);
    ASSERT_FALSE(dist.empty());
    EXPECT_NEAR(atof(dist.c_str()), std::hypot(pdz_nm, up_nm), 0.1) << dist << ": the slant distance";
    EXPECT_GT(box_change(dme_before, dme_after, dx - 80, dy - 12, dx + 10, dy + 10), 500) << "the DME reads out";

    // squawk 4521 on the keypad, the mode to altitude reporting, then IDENT lights the lamp
    const float tx = v.ins_x[xp], ty = v.ins_y[xp];
    for (int k = 0; k < 5 && set.tran_mode < 3; k++) TIN_click_at(tx + 54, ty - 13);
    for (int k = 0; k < 5 && set.tran_mode > 3; k++) TIN_click_at(tx + 46, ty - 21);
    ASSERT_EQ(set.tran_mode, 3);
    const screen_struct code_before = frames(1);
    TIN_click_at(tx - 2, ty - 19);   // restart
    const float key[4][2] = {{-30, -4}, {-16, -4}, {-16, 11}, {-30, 11}};   // 4 5 2 1
    for (const auto& k : key) TIN_click_at(tx + k[0], ty + k[1]);
    EXPECT_EQ(nav.transponder, 4521);
    const screen_struct code_after = frames(1);
    EXPECT_GT(box_change(code_before, code_after, tx + 23, ty + 4, tx + 61, ty + 18), 500) << "the code in its window";
    const bool was_lit = set.tran_lite;
    TIN_click_at(tx + 17, ty - 15);   // IDENT
    EXPECT_EQ(set.tran_ID, 1);
    mnw.paused = 0;
    bool lit = false;
    screen_struct lamp;
    for (int n = 0; n < 60 && !lit; n++) {
        lamp = frames(1);
        lit = set.tran_lite && set.tran_alpha > 0.5f;
    }
    mnw.paused = 1;
    ASSERT_TRUE(lit) << "the reply lamp lit (it was " << was_lit << ")";
    PICT_save("albatross_j4_xpndr_ident", lamp.w, lamp.h, lamp.rgb);
    EXPECT_GT(drawn_over(lamp, art, tx - 20, ty + 17, tx - 12, ty + 25), 4) << "the lamp over its printed cell";
}

// The annunciator column on the ground: engine 1's fuel pump switched off starves the
// engine, whose fuel-pressure lamp and the master caution light; a click silences the
// caution while the lamp stays; the lamp test held lights the whole column, and lets it
// go after release.
TEST(LegacyPanel, TheAlbatrossJ4sAnnunciatorsLightTheirTestAndTheMasterCautionSilences)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    const veh_struct& v = veh[0];
    const bmp24_struct art = BMP_read24(std::string(SV_APP_DIR) + "/Aircraft/Heavy Metal/Albatross J4/Albatross J4_panel.bmp");
    ASSERT_EQ(art.w, 1024);
    const int test = slot_of(368), caution = slot_of(355), accept = slot_of(376), pump = slot_of(33), batt = slot_of(29);
    int fuel[4];
    for (int e = 0; e < 4; e++) fuel[e] = slot_of(360, e);
    for (int s : {test, caution, accept, pump, batt, fuel[3]}) ASSERT_GE(s, 0);
    auto lit = [&](const screen_struct& s, int slot) {   // the lamp's pixels over its printed plate
        return drawn_over(s, art, v.ins_x[slot] - 15, v.ins_y[slot] - 4, v.ins_x[slot] + 15, v.ins_y[slot] + 4);
    };
    auto click = [&](int slot, float dx, float dy) { TIN_click_at(v.ins_x[slot] + dx, v.ins_y[slot] + dy); };
    mnw.paused = 0;   // the lamps follow the in-flight update
    if (!set.battery) click(batt, 3, 3);
    ASSERT_TRUE(set.battery);
    ASSERT_TRUE(set.fuel_pump[0]);
    const screen_struct start = frames(4);
    for (int e = 0; e < 4; e++) EXPECT_EQ(lit(start, fuel[e]), 0) << "engine " << e << "'s pump on";
    EXPECT_EQ(lit(start, test), 0) << "the test button draws nothing of its own";

    click(pump, 3, 3);
    ASSERT_FALSE(set.fuel_pump[0]);
    screen_struct off = frames(1);
    for (int k = 0; k < 600 && !lit(off, fuel[0]); k++) off = frames(1);   // the engine runs down
    off = frames(3);
    PICT_save("albatross_j4_annunciators_pump_off", off.w, off.h, off.rgb);
    EXPECT_GT(lit(off, fuel[0]), 20) << "engine 1's fuel pressure";
    for (int e = 1; e < 4; e++) EXPECT_EQ(lit(off, fuel[e]), 0) << "engine " << e + 1;
    EXPECT_GT(lit(off, caution), 20) << "the master caution";
    EXPECT_GT(lit(off, accept), 20);

    click(caution, 3, 2);
    const screen_struct silenced = frames(4);
    EXPECT_EQ(lit(silenced, caution), 0) << "silenced while the caution stays";
    EXPECT_GT(lit(silenced, fuel[0]), 20);
    EXPECT_EQ(box_change(off, silenced, v.ins_x[fuel[0]] - 20, v.ins_y[fuel[0]] - 6, v.ins_x[fuel[0]] + 20,
                         v.ins_y[fuel[0]] + 6), 0) << "the fuel lamp as it was";

    TIN_down(v.ins_x[test] + 2, v.ins_y[test] + 2);
    TIN_frames(1);
    const screen_struct held = frames(3);
    PICT_save("albatross_j4_annunciators_test", held.w, held.h, held.rgb);
    for (int s : {caution, accept, fuel[0], fuel[1], fuel[2], fuel[3]}) EXPECT_GT(lit(held, s), 20) << "slot " << s;
    TIN_up(v.ins_x[test] + 2, v.ins_y[test] + 2);
    TIN_frames(1);
    const screen_struct after = frames(12);
    EXPECT_EQ(lit(after, caution), 0) << "silenced again once the test is over";
    EXPECT_EQ(lit(after, fuel[1]), 0);
    EXPECT_GT(lit(after, fuel[0]), 20);
    mnw.paused = 1;
}

// ---- the FMS unit ----

TEST(LegacyPanel, AnFmsUnitOnTheJetsPanelIsKeyedByItsBoxesAndShowsTheLeg)
{
    SimFolder folder;
    ASSERT_TRUE(open_jet());
    veh_struct& v = veh[0];
    frames(4);
    for (int type : {29, 30}) {
        const int slot = slot_of(type);
        ASSERT_GE(slot, 0);
        if (!(type == 29 ? set.battery : set.avionics)) TIN_click_at(v.ins_x[slot] + 3, v.ins_y[slot] + 3);
    }
    ASSERT_TRUE(set.battery && set.avionics);
    // the jet's own unit
    const int slot = slot_of(374);
    ASSERT_GE(slot, 0);
    ASSERT_EQ(v.ins_size[slot], 1.0f) << "the page's text stands at its full-size places";
    const int ksbd = APT_find("KSBD"), kpsp = APT_find("KPSP");
    ASSERT_GE(ksbd, 0);
    ASSERT_GE(kpsp, 0);
    // the unit's first second powered: its page turns to the active leg, as a pilot sees
    // before typing
    float waited = 0;
    for (int n = 0; n < 400 && waited < 1.5f; n++, waited += mnw.prd_FM) frames(1);
    const screen_struct before = frames(2);
    const auto press = [&](const std::string& keys) {
        for (size_t k = 0; k < keys.size();) {
            const size_t sp = keys.find(' ', k);
            const std::string name = keys.substr(k, sp == std::string::npos ? std::string::npos : sp - k);
            k = sp == std::string::npos ? keys.size() : sp + 1;
            float x = 0, y = 0;
            ASSERT_TRUE(FMS_legacy_key(374, name, &x, &y)) << name;
            TIN_click_at(v.ins_x[slot] + x, v.ins_y[slot] + y);
        }
    };
    press("LINE1 APT K S B D NEXT VOR P S P NEXT APT K P S P LINE3 8 5 0 0");
    EXPECT_EQ(nav.fms_type[0], 1);
    EXPECT_EQ(nav.fms_index[0], ksbd);
    EXPECT_FLOAT_EQ(nav.fms_lat[0], vec_apt[(size_t)ksbd].rwy[0].lat);
    EXPECT_EQ(nav.fms_type[1], 3);
    ASSERT_GE(nav.fms_index[1], 0);
    EXPECT_STREQ(vec_nav[(size_t)nav.fms_index[1]].nav_id, "PSP");
    EXPECT_EQ(nav.fms_index[2], kpsp);
    EXPECT_STREQ(nav.fms_altstr[2], "8500");
    EXPECT_STREQ(nav.nav_id[4], "KSBD") << "the first leg is the GPS's";
    const std::vector<drawn_rec> shown = frame_texts();
    const screen_struct after = frames(1);
    PICT_save("albatross_j4_fms", after.w, after.h, after.rgb);
    EXPECT_EQ(text_at(shown, -60, 58), "APT");
    EXPECT_EQ(text_at(shown, -36, 58), "KPSP ") << "typed over the flight start's blanks";
    EXPECT_EQ(text_at(shown, -18, 38), "8500");
    EXPECT_EQ(number_at(shown, 39, 68), 3);
    const float x0 = v.ins_x[slot], y0 = v.ins_y[slot];
    EXPECT_GT(box_change(before, after, x0 - 60, y0 + 30, x0 + 60, y0 + 70), 2000) << "the leg lettered on the screen";
}
