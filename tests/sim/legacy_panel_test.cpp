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

#include "graphics2d/panel_font.h"
#include "io/io_services.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/control_legends.h"
#include "panel/gauges/standin_calls.h"
#include "panel/legacy/gauge_scale.h"
#include "panel/legacy/sheet_parts.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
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
    EXPECT_EQ((int)three.size(), 90 - 14 - 4)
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
    std::vector<face_box> faces;
    for (int i = 0; i < 200; i++) {
        const old_face_struct f = OLD_face(v.ins_type[i]);
        const float k = v.ins_size[i] > 0.0f ? v.ins_size[i] : 1.0f;
        if (f.r > 0.0f || f.half_w > OLD_face(-1).half_w || f.half_h > OLD_face(-1).half_h)
            faces.push_back({v.ins_x[i] - f.half_w * k, v.ins_y[i] - f.half_h * k, v.ins_x[i] + f.half_w * k, v.ins_y[i] + f.half_h * k});
    }
    const auto on_a_face = [&](float x1, float y1, float x2, float y2) {
        for (const face_box& b : faces)
            if (x1 >= b.x1 && x2 <= b.x2 && y1 >= b.y1 && y2 <= b.y2) return true;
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
            if (!held && !on_a_face(x1, y1, x2, y2)) out.push_back(std::to_string((x1 + x2) / 2) + "," + std::to_string((y1 + y2) / 2));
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
    const float t0 = mnw.REAL_time;
    while (mnw.REAL_time < t0 + 1.5f) TIN_frames(1);
    TIN_up(wx, wy);
    TIN_frames(1);
    EXPECT_GT(f.elev_trim, 0.0005f * v.elev_trim_speedrat + 0.02f) << "held past the delay it runs";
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
    EXPECT_GT(box_change(com1, nav1, ax + 2, ay - 2, ax + 18, ay + 14), 2000) << "NAV 1 lit";
    EXPECT_GT(box_change(com1, nav1, ax - 25, ay - 2, ax - 9, ay + 14), 2000) << "COM 1 dark again";
    EXPECT_GT(drawn_over(nav1, art, ax + 2, ay - 2, ax + 18, ay + 14), 20);
    EXPECT_EQ(drawn_over(nav1, art, ax - 25, ay - 2, ax - 9, ay + 14), 0);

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
