// The clocks and the small flight gauges in the running simulator: the Larkspur's clock
// at the default start's local time; a fixture panel of chronometer, G-meter, radio
// altimeter, variometer and AOA gauge reading a descending turn below 2,500 ft; and a
// screen opened in a climb stopping the climb tone, which comes back after it. With
// AERODECK_PICTURES set the screens are kept there.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "graphics2d/texture.h"
#include "io/io_services.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/panel_cache.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/platform/platform.h"
#include "shell/window.h"
#include "render/world_math.h"
#include "sim/flight_start.h"
#include "sim/plane_cycle.h"
#include "sim/world_in_flight.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/panel/gauges/gl_prims.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/sim_fixture.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"

extern char** environ;

namespace {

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

int slot_of(int type)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type) return i;
    return -1;
}

// The angles of the rotated frames of a slot's layer 2, by frame (of n).
std::vector<std::pair<int, float>> turned(const std::vector<prim_struct>& ps, int slot, int frames)
{
    std::vector<std::pair<int, float>> out;
    const int tex = PAN_layer_tex(2, slot);
    const float f = ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] / (float)frames;
    for (const prim_struct& p : ps)
        if (p.tex == (unsigned)tex && p.mode == GL_QUADS && p.v.size() == 4) out.push_back({(int)lroundf(p.v[0].s / f), -p.rot});
    return out;
}
float angle_of(const std::vector<prim_struct>& ps, int slot, int frames, int frame)
{
    for (const auto& [k, a] : turned(ps, slot, frames))
        if (k == frame) return a;
    ADD_FAILURE() << "slot " << slot << " drew no frame " << frame;
    return NAN;
}
float wrap180(float a) { return std::remainder(a, 360.0f); }

struct Flying : ::testing::Test {
    SimFolder folder;
    const UnseenWorld unseen_world;   // no case draws the world
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        ren.view_type_act = 1500;
        ren.elum_renders = 1;
    }
    // whole frames for about that long, twenty a second of the program's clock
    void frames(float seconds)
    {
        const float t0 = mnw.totl_time;
        const Unseen unseen;   // the panel's state is checked, not these frames' pixels
        SteppedClock clock(0.05);
        for (int k = 0; k < 5000 && mnw.totl_time < t0 + seconds; k++) {
            APPLICATION_update();
            clock.tick();
        }
    }
    static std::vector<prim_struct> one_frame()
    {
        PCACHE_enabled = 0;   // the recorded calls hold every slot's drawing, none kept
        GLR_start();
        APPLICATION_update();
        return prims_of(GLR_stop());
    }
    // A slot of the Larkspur's panel given to another instrument, its art loaded as the
    // aircraft load loads it.
    static void fit(int slot, int type)
    {
        veh[0].ins_type[slot] = type;
        const std::string stem = ins_path[type];
        for (int L = 1; L <= 4; L++) {
            const std::string layer = bmp_path + stem.substr(0, stem.size() - 4) + "-" + std::to_string(L) + ".png";
            ASSERT_EQ(OGL_texbmp(-100, PAN_layer_tex(L, slot), -110, layer.c_str()), 1) << layer;
        }
    }
    // one step of the air, the in-flight systems and the aircraft cycle, 50 a second
    static void fly_step()
    {
        WORLD_math_per_frame();
        update_world_in_flight();
        update_plane_cycle(0);
        mnw.first_miss_cycle = 0;
    }
    // an air start over the start's own field, h_m above it at kias
    static void air_start(float h_m, float kias, float psi)
    {
        flt_struct& f = flt[0];
        set.cus_lat = (float)f.dob_lat;
        set.cus_lon = (float)f.dob_lon;
        set.cus_alt = (float)f.dob_ele + h_m;
        set.cus_psi = psi;
        set.cus_v = kias * con.ktstomsc;
        init_flt_0(1200, 0);
    }
};

}  // namespace

TEST_F(Flying, LarkspurClockShowsTheDefaultStartsLocalTime)
{
    frames(0.5f);
    const int clock = slot_of(340);
    ASSERT_GE(clock, 0) << "the Larkspur carries a clock";
    const auto ps = one_frame();
    keep_screen("larkspur_clock");
    const float t = mnw.locl_time;
    ASSERT_TRUE(t > 0.0f && t < 86400.0f);
    EXPECT_NEAR(wrap180(angle_of(ps, clock, 3, 2) - clock_hour_deg(t / 3600.0f)), 0, 0.05) << "hour hand at " << t << " s";
    const float minutes = t / 60.0f - std::trunc(t / 3600.0f) * 60.0f;
    EXPECT_NEAR(wrap180(angle_of(ps, clock, 3, 1) - clock_minute_deg(minutes)), 0, 0.05) << "minute hand";
}

TEST_F(Flying, FixturePanelReadsADescendingTurnBelow2500Feet)
{
    frames(0.5f);
    // the navigation heads and the transponder make way for the fixture's gauges
    const int chrono = 12, gmeter = 13, radalt = 14, vario = 15, aoa = 16;
    ASSERT_NO_FATAL_FAILURE(fit(chrono, 342));
    ASSERT_NO_FATAL_FAILURE(fit(gmeter, 329));
    ASSERT_NO_FATAL_FAILURE(fit(radalt, 334));
    ASSERT_NO_FATAL_FAILURE(fit(vario, 337));
    ASSERT_NO_FATAL_FAILURE(fit(aoa, 378));
    set.avionics = set.battery = 1;
    nav.radalt_bug_ft = 300;
    mnw.timr_time = 0;
    mnw.timer_running = 1;
    air_start(600.0f, 95.0f, 90.0f);   // about 2,000 ft over the field
    flt_struct& f = flt[0];
    const double y0 = f.dob_y;
    // a descending turn: the nose a little down, the wings banked
    for (int k = 0; k < 400 && std::fabs(f.phi) < 25.0f; k++) {
        mnw.YK_roll = -0.3f;
        mnw.YK_ptch = -0.4f;
        fly_step();
    }
    mnw.YK_roll = 0.0f;
    for (int k = 0; k < 100; k++) {
        mnw.YK_ptch = -0.4f;
        fly_step();
    }
    ASSERT_LT(f.dob_y, y0 - 5.0) << "descending";
    ASSERT_GT(std::fabs(f.phi), 10.0f) << "banked";
    APPLICATION_update();   // the variometer's energy of the frame before
    const double e_before = con.g * f.dob_y + 0.5 * f.V_msc * f.V_msc;
    const auto ps = one_frame();
    const double e_after = con.g * f.dob_y + 0.5 * f.V_msc * f.V_msc;
    keep_screen("descending_turn_gauges");
    const float h_ft = f.y_agl_mtr * con.mtrstoft;
    ASSERT_LT(h_ft, 2500.0f);
    ASSERT_GT(h_ft, 300.0f);

    EXPECT_NEAR(wrap180(angle_of(ps, radalt, 2, 0) - radalt_deg(h_ft)), 0, 0.1) << h_ft << " ft";
    EXPECT_NEAR(wrap180(angle_of(ps, radalt, 2, 1) - radalt_deg(300)), 0, 0.05) << "the bug";
    EXPECT_NEAR(wrap180(angle_of(ps, gmeter, 1, 0) - (f.g_nrml * 17 - 90)), 0, 0.05) << f.g_nrml << " g";
    const float alpha_use = f.alpha * fltlim(f.V_msc * f.V_msc, 0, 1);
    EXPECT_NEAR(wrap180(angle_of(ps, aoa, 1, 0) - (90 - 6 * fltlim(alpha_use, -30, 30))), 0, 0.05);
    EXPECT_NEAR(wrap180(angle_of(ps, chrono, 3, 0) - mnw.timr_time / 60 * 360), 0, 0.05) << "the sweep hand";
    EXPECT_GT(mnw.timr_time, 1.0f) << "the stopwatch ran";
    // the variometer: its frame's energy change over the frame's period
    const float fpm = (float)((e_after - e_before) / mnw.prd_FM / con.g * con.msctofpm);
    EXPECT_NEAR(wrap180(angle_of(ps, vario, 1, 0) - dial_lin(-800, -218, 800, 38, fpm)), 0, 0.5) << fpm << " ft/min";
}

TEST_F(Flying, AScreenOpenedInAClimbStopsTheClimbTone)
{
    frames(0.5f);
    ASSERT_NO_FATAL_FAILURE(fit(15, 337));
    set.tot_ener_audio = 1;
    air_start(600.0f, 95.0f, 90.0f);
    frames(0.2f);
    auto climb = [](int n) {
        for (int k = 0; k < n; k++) {
            flt[0].dob_y += 0.2;   // a lift of 12 m/s at 60 frames a second
            APPLICATION_update();
        }
    };
    auto count = [](const char* call, int snd) {
        int n = 0;
        for (const io_call_struct& c : io_calls) n += strcmp(c.name, call) == 0 && c.a == snd;
        return n;
    };
    io_calls.clear();
    climb(10);
    ASSERT_EQ(count("SOUND_play_buffer", 37), 1) << "the climb tone";
    MACIBM_startwind(12, "test");
    io_calls.clear();
    APPLICATION_update();
    EXPECT_EQ(count("SOUND_stop_buffer", 37), 1) << "stopped under the screen";
    MACIBM_startwind(0, "test");
    io_calls.clear();
    climb(5);
    EXPECT_EQ(count("SOUND_play_buffer", 37), 1) << "and started again in the climb after it";
}
