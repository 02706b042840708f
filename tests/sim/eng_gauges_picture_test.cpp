// The shipped aircraft's airspeed and engine instruments in the running simulator: the
// Larkspur's airspeed dial numbered from its V-speeds with its arcs read back as
// pixels, its needle in level flight at the printed 100, the tachometer's redline; the
// Kestrel's paired gauges each on its own engine. With AERODECK_PICTURES set the
// screens are kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "shell/text_helpers.h"
#include "render/world_math.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/world_in_flight.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/unseen.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/gl_prims.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/sim_fixture.h"

extern char** environ;

namespace {

struct px_struct { int r, g, b, a; };

void keep_screen(const std::string& name)
{
    PLAT_swap();
    const char* dir = getenv("AERODECK_PICTURES");
    if (!dir || !*dir) return;
    const std::string out = std::string(dir) + "/" + name + ".png";
    char* argv[] = {(char*)"import", (char*)"-window", (char*)"root", (char*)out.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
}

std::vector<prim_struct> one_frame()
{
    GLR_start();
    APPLICATION_update();
    return prims_of(GLR_stop());
}

int slot_of(int type, int nth = 0)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type && nth-- == 0) return i;
    return -1;
}

// The rotated frames of a slot's layer 2: angle, frame (of n) and the point they turn about.
struct needle_struct {
    float ang;
    int frame;
    float x, y;
};
std::vector<needle_struct> needles(const std::vector<prim_struct>& ps, int slot, int frames)
{
    std::vector<needle_struct> out;
    const int tex = PAN_layer_tex(2, slot);
    const float f = ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] / (float)frames;
    for (const prim_struct& p : ps)
        if (p.tex == (unsigned)tex && p.mode == GL_QUADS && p.v.size() == 4)
            out.push_back({-p.rot, (int)lroundf(p.v[0].s / f), p.tx, p.ty});
    return out;
}

// Cells of the slot's digit sheet: ticks (column 15, rotated) and the numbers' digits.
struct sheet_cells {
    std::vector<std::pair<float, int>> ticks;   // angle, row
    std::vector<std::string> numbers;
};
sheet_cells sheet_of(const std::vector<prim_struct>& ps, int slot)
{
    sheet_cells out;
    const int tex = PAN_layer_tex(4, slot);
    const float ds = ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] / 16.0f, dt = 12.0f / ren.tex_dy_tot[tex];
    for (const prim_struct& p : ps) {
        if (p.tex != (unsigned)tex || p.mode != GL_QUADS) continue;
        std::string n;
        for (size_t k = 0; k + 3 < p.v.size(); k += 4) {
            const int col = (int)lroundf(p.v[k].s / ds), row = (int)lroundf(p.v[k].t / dt);
            if (col == NUM_tick) out.ticks.push_back({-p.rot, row});
            else n += col == NUM_period ? '.' : (char)('0' + col);
        }
        if (!n.empty()) out.numbers.push_back(n);
    }
    return out;
}

// The window boxes of the numbers a slot's dial prints.
struct number_box {
    float x0, y0, x1, y1;
};
std::vector<number_box> number_boxes(const std::vector<prim_struct>& ps, int slot)
{
    std::vector<number_box> out;
    const int tex = PAN_layer_tex(4, slot);
    const float ds = ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] / 16.0f;
    for (const prim_struct& p : ps) {
        if (p.tex != (unsigned)tex || p.mode != GL_QUADS || p.v.empty()) continue;
        if ((int)lroundf(p.v[0].s / ds) == NUM_tick) continue;
        number_box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const vert_struct& v : p.v) {
            b.x0 = std::min(b.x0, v.x + p.tx), b.x1 = std::max(b.x1, v.x + p.tx);
            b.y0 = std::min(b.y0, v.y + p.ty), b.y1 = std::max(b.y1, v.y + p.ty);
        }
        out.push_back(b);
    }
    return out;
}

px_struct read_px(float x, float y)
{
    unsigned char c[3];
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels((int)lroundf(x), (int)lroundf(y), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
    return {c[0], c[1], c[2], 255};
}
px_struct at_angle(const needle_struct& centre, float deg, float r)
{
    const float a = deg * (float)M_PI / 180.0f;
    return read_px(centre.x + r * std::sin(a), centre.y + r * std::cos(a));
}

struct InFlight : ::testing::Test {
    SimFolder folder;
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        ren.view_type_act = 1500;
        ren.elum_renders = 1;
        // The cases read the instruments from a frame's GL calls: the kept panel would add
        // each slot's feedback reading to them and leave out the slots it keeps.
        PCACHE_enabled = 0;
    }
    // The frame's flying steps without the scene, 50 a second: the air, the in-flight
    // systems, the aircraft cycle.
    static void fly(float seconds)
    {
        for (int k = 0, N = (int)lroundf(seconds / 0.02f); k < N; k++) {
            WORLD_math_per_frame();
            update_world_in_flight();
            update_plane_cycle(0);
            mnw.first_miss_cycle = 0;
        }
    }
    // whole frames for about that long, twenty a second of the program's clock, unseen:
    // the cases read the frame one_frame draws after them
    void frames(float seconds)
    {
        const Unseen unseen;
        const float t0 = mnw.totl_time;
        SteppedClock clock(0.05);
        for (int k = 0; k < 5000 && mnw.totl_time < t0 + seconds; k++) {
            APPLICATION_update();
            clock.tick();
        }
    }
};

}  // namespace

TEST_F(InFlight, LarkspurAirspeedDialCarriesItsArcsAndTheTachometerItsRedline)
{
    ASSERT_NEAR(veh[0].Vso_kts, 40, 0.01);
    ASSERT_NEAR(veh[0].Vne_kts, 163, 0.01);
    frames(1.0f);
    fly(0.1f);   // the air about the aircraft
    const auto ps = one_frame();
    const int asi = slot_of(80), tach = slot_of(461);
    ASSERT_GE(asi, 0);
    ASSERT_GE(tach, 0);
    const sheet_cells sc = sheet_of(ps, asi);
    ASSERT_FALSE(sc.numbers.empty());
    EXPECT_EQ(sc.numbers.front(), "20");
    EXPECT_EQ(sc.numbers.back(), "180");
    // the numbers stand apart, the last one too from the first at the top
    const std::vector<number_box> nb = number_boxes(ps, asi);
    ASSERT_EQ(nb.size(), sc.numbers.size());
    for (size_t a = 0; a < nb.size(); a++)
        for (size_t b = a + 1; b < nb.size(); b++)
            EXPECT_TRUE(nb[a].x1 <= nb[b].x0 || nb[b].x1 <= nb[a].x0 || nb[a].y1 <= nb[b].y0 || nb[b].y1 <= nb[a].y0)
                << sc.numbers[a] << " and " << sc.numbers[b] << " overlap";
    const auto n = needles(ps, asi, 3);
    ASSERT_EQ(n.size(), 2u);   // the pole (Mmo 0.3, held to the red line), the needle
    EXPECT_EQ(n[0].frame, 1);
    auto deg = [](float kts) { return (kts - 20.0f) / 160.0f * 330.0f; };
    EXPECT_NEAR(n[0].ang, deg(163), 0.05);

    // The arcs between the ticks: white 40-85 outside, green 48-129 and yellow 129-163
    // inside, the red line at 163 across both.
    const px_struct white = at_angle(n[1], deg(62.5f), 53.5f), green = at_angle(n[1], deg(102.5f), 50.5f);
    const px_struct yellow = at_angle(n[1], deg(146.5f), 50.5f), red = at_angle(n[1], deg(163), 52.0f);
    const px_struct bare = at_angle(n[1], deg(172.5f), 50.5f);
    printf("white %d %d %d, green %d %d %d, yellow %d %d %d, red %d %d %d, bare %d %d %d\n", white.r, white.g, white.b,
           green.r, green.g, green.b, yellow.r, yellow.g, yellow.b, red.r, red.g, red.b, bare.r, bare.g, bare.b);
    EXPECT_GT(white.r, 80);
    EXPECT_NEAR(white.r, white.g, 30);
    EXPECT_NEAR(white.g, white.b, 30);
    EXPECT_GT(green.g, green.r + 40);
    EXPECT_GT(green.g, green.b + 40);
    EXPECT_GT(yellow.r, yellow.b + 60);
    EXPECT_GT(yellow.g, yellow.b + 60);
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(red.r, red.b + 60);
    EXPECT_LT(bare.r + bare.g + bare.b, 120) << "past the red line the face is bare";

    // The tachometer: 0-3,240 rpm, the red line at 2,700 rpm (90 degrees).
    const auto t = needles(ps, tach, 1);
    ASSERT_EQ(t.size(), 1u);
    const sheet_cells tc = sheet_of(ps, tach);
    ASSERT_FALSE(tc.numbers.empty());
    EXPECT_EQ(tc.numbers.back(), "30");
    const px_struct redline = at_angle(t[0], 90.0f, 17.5f), below = at_angle(t[0], 60.0f, 17.5f);
    printf("tachometer red line %d %d %d, below it %d %d %d\n", redline.r, redline.g, redline.b, below.r, below.g, below.b);
    EXPECT_GT(redline.r, redline.g + 60);
    EXPECT_LT(below.r, 80);
    keep_screen("f5_larkspur_panel");
}

TEST_F(InFlight, LarkspurNeedleStandsAtThePrinted100InLevelFlight)
{
    frames(1.0f);   // the start's own flight first
    flt_struct& f = flt[0];
    set.cus_lat = (float)f.dob_lat;
    set.cus_lon = (float)f.dob_lon;
    set.cus_alt = (float)f.dob_ele + 900.0f;
    set.cus_psi = 250.0f;
    set.cus_v = 100.0f * con.ktstomsc;
    init_flt_0(1200, 0);
    fly(0.2f);
    // The start sets the true speed: set it again until it flies at 100 kt indicated.
    for (int k = 0; k < 4; k++) {
        set.cus_v *= 100.0f / f.v_ind_kts;
        init_flt_0(1200, 0);
        fly(0.2f);
    }
    const auto ps = one_frame();
    const float kias = f.v_ind_kts;
    EXPECT_NEAR(kias, 100.0f, 1.0f);
    const int asi = slot_of(80);
    const auto n = needles(ps, asi, 3);
    ASSERT_EQ(n.size(), 2u);
    const sheet_cells sc = sheet_of(ps, asi);
    float tick100 = 1e9f;
    for (const auto& [a, row] : sc.ticks)
        if (row == 0 && std::fabs(a - 165.0f) < std::fabs(tick100 - 165.0f)) tick100 = a;
    ASSERT_NEAR(tick100, 165.0f, 0.05) << "the numbered tick of 100 kt";
    int hundreds = 0;
    for (const std::string& s : sc.numbers) hundreds += s == "100";
    EXPECT_EQ(hundreds, 1);
    EXPECT_NEAR(n[1].ang, tick100, 1.5) << kias << " kt";
    EXPECT_NEAR(n[1].ang - tick100, (kias - 100.0f) / 160.0f * 330.0f, 0.1);
}

TEST_F(InFlight, KestrelGaugesBelongToTheirEngines)
{
    set.start_running = 1;
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_TWIN_PATH);
    load_plane(0);
    init_flt_0(608, 601);
    ASSERT_EQ(veh[0].num_engines, 2);
    {
        frames(3.0f);   // the needles are read from the recorded frames, not from pixels
    }
    static std::vector<std::pair<int, int>> levers;   // slot, engine of the throttle stand-ins
    pan_standin_hook = [](const pan_call_struct& c) {
        if (c.type == 48 && !pan_acting && c.n == 1) levers.push_back({c.slot, (int)c.arg[0]});
    };
    levers.clear();
    const auto before = one_frame();
    pan_standin_hook = nullptr;
    const int t0 = slot_of(461, 0), t1 = slot_of(461, 1);
    ASSERT_GE(t1, 0);
    const float a0 = needles(before, t0, 1).at(0).ang, a1 = needles(before, t1, 1).at(0).ang;
    EXPECT_NEAR(a0, a1, 10.0f) << "both engines run alike";
    EXPECT_GT(a0, -100.0f) << "running";
    ASSERT_EQ(levers.size(), 2u);
    EXPECT_EQ(levers[0].second, 0);
    EXPECT_EQ(levers[1].second, 1);
    flt[0].fail_stat[50 + 1] = FLT_FAILED;   // the right engine
    frames(15.0f);
    const auto after = one_frame();
    const float b0 = needles(after, t0, 1).at(0).ang, b1 = needles(after, t1, 1).at(0).ang;
    printf("tachometers %.1f %.1f deg before, %.1f %.1f after the right engine failed\n", a0, a1, b0, b1);
    EXPECT_GT(b0, -100.0f) << "the left engine runs on";
    EXPECT_LT(b1, a1 - 40.0f) << "the right tachometer drops";
    EXPECT_LT(b1, b0 - 40.0f);
    // The oil gauges of each pair read their own engine (the pass draws after the cycle).
    const flt_struct& f = flt[0];
    for (int type : {326, 327}) {
        const float* oil = type == 326 ? f.ENGN_oil_press : f.ENGN_oil_temp;
        printf("type %d: engine oil %.3f %.3f\n", type, oil[0], oil[1]);
        for (int e = 0; e < 2; e++)
            EXPECT_NEAR(needles(after, slot_of(type, e), 1).at(0).ang, -30.0f + 60.0f * fltlim(oil[e], 0, 1), 0.05)
                << type << " engine " << e;
    }
    EXPECT_GT(std::fabs(f.ENGN_oil_press[0] - f.ENGN_oil_press[1]), 0.05f) << "the stopped engine's pressure falls";
    keep_screen("f5_kestrel_panel");
}

namespace {

// The window's pixels in a slot's base box (w x h instrument pixels about its centre).
std::vector<unsigned char> slot_pixels(int slot, float w, float h)
{
    const veh_struct& v = veh[0];
    const float S = mnw.xy_scale * v.ins_size[slot];
    const float cx = (mnw.x_off + v.ins_x[slot]) * mnw.xy_scale, cy = (v.ins_y[slot] - mnw.look_up) * mnw.xy_scale;
    const int x0 = (int)std::ceil(cx - w * S / 2), y0 = (int)std::ceil(cy - h * S / 2);
    const int W = (int)std::floor(w * S) - 1, H = (int)std::floor(h * S) - 1;
    std::vector<unsigned char> px((size_t)W * H * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, W, H, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}
// the share of pixels with a colour channel apart by more than a quarter of its range
float share_apart(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int apart = 0;
    for (size_t k = 0; k + 2 < a.size(); k += 3)
        apart += std::max({std::abs(a[k] - b[k]), std::abs(a[k + 1] - b[k + 1]), std::abs(a[k + 2] - b[k + 2])}) > 64;
    return a.empty() ? 1.0f : (float)apart / (float)(a.size() / 3);
}

}  // namespace

// The default flight idles on the brakes at its closed throttle for a minute, whole
// frames: the OIL PRESS lamp stays out every frame. A failed oil pump then lights it.
TEST_F(InFlight, LarkspurIdlesWithItsOilPressureLampOut)
{
    const flt_struct& f = flt[0];
    const int lamp = slot_of(361);
    ASSERT_GE(lamp, 0);
    one_frame();
    ASSERT_EQ(f.CONT_thro_ref[0], 0.0f) << "the default start idles";
    ASSERT_GT(f.ENGN_oil_press[0], 0.45f) << "the start's own pressure";
    const std::vector<unsigned char> out = slot_pixels(lamp, 44, 20);
    float rpm_lo = 1e9f, rpm_hi = 0.0f, oil_lo = 1e9f, oil_hi = 0.0f, worst = 0.0f;
    int lit_frames = 0;
    SteppedClock clock(0.05);
    for (int k = 0; k < 70 * 20; k++) {
        const bool look = k % 20 == 0;   // the lamp's pixels once a second
        {
            const std::optional<Unseen> unseen = look ? std::nullopt : std::make_optional<Unseen>();
            APPLICATION_update();
        }
        clock.tick();
        if (k < 10 * 20) continue;   // the start's pressure settling to the idle's
        rpm_lo = std::min(rpm_lo, f.ENGN_tacrad[0] * con.rsctorpm), rpm_hi = std::max(rpm_hi, f.ENGN_tacrad[0] * con.rsctorpm);
        oil_lo = std::min(oil_lo, f.ENGN_oil_press[0]), oil_hi = std::max(oil_hi, f.ENGN_oil_press[0]);
        lit_frames += (set.ann_code[9] & 1) != 0;
        if (look) worst = std::max(worst, share_apart(out, slot_pixels(lamp, 44, 20)));
    }
    printf("a minute's idle: %.0f to %.0f rpm, oil pressure %.3f to %.3f, the lamp lit in %d frames, its pixels %.0f %% "
           "apart from the lamp out at most\n", rpm_lo, rpm_hi, oil_lo, oil_hi, lit_frames, 100.0f * worst);
    EXPECT_EQ(f.ENGN_burning_fuel[0], 1);
    EXPECT_EQ(lit_frames, 0);
    EXPECT_LT(worst, 0.02f) << "the lamp lit on the panel";
    flt[0].fail_stat[98] = FLT_FAILED;   // the oil pump
    frames(10.0f);
    one_frame();
    EXPECT_GT(share_apart(out, slot_pixels(lamp, 44, 20)), 0.3f) << "a lost pressure lights the lamp";
    keep_screen("oil_lamp_lit");
}
