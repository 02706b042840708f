// The default aircraft's throttle, flap lever and trim wheel worked by a scripted mouse
// in the simulator's own frames: the engine answers the throttle, the flaps follow their
// lever's detents, the trim wheel turns and its indicator moves. With AERODECK_PICTURES
// set, the lever quadrant at full throttle and the second flap detent is kept there.
// The program's clock steps with the frames, so a drag and the auto-repeat last the same
// number of frames however loaded the machine.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/acf_parts.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/platform/platform.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/unseen.h"
#include "tests/shell/pushed_input.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/sim_fixture.h"

extern char** environ;
void MACIBM_event_proc();

namespace {

struct quad_struct {
    float s1, y1;   // the first corner's texture column and height
};
std::vector<quad_struct> quads_of(const std::vector<std::string>& calls)
{
    std::vector<quad_struct> out;
    float s = 0, t = 0, x = 0, y = 0;
    int n = 0;
    for (const std::string& c : calls) {
        if (sscanf(c.c_str(), "st %f %f", &s, &t) == 2) continue;
        if (sscanf(c.c_str(), "v2 %f %f", &x, &y) == 2) {
            if (n++ % 4 == 0) out.push_back({s, y});
        } else if (c == "end") {
            n = 0;
        }
    }
    return out;
}

int slot_of(int type)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type) return i;
    return -1;
}

constexpr double STEP_S = 0.05;   // twenty frames a second of the program's time

class PanelControls : public ::testing::Test {
protected:
    SimFolder folder;
    static inline std::optional<SteppedClock> clock;
    std::optional<Unseen> unseen;   // the frames are read from the records and the calls
    void SetUp() override
    {
        UNSEEN_start(init_sim);
        clock.emplace(STEP_S);
        unseen.emplace();
        ren.view_type_act = 1500;
        ren.elum_renders = 1;
        for (int k = 0; k < 5; k++) frame();   // the panel scroll settles
    }
    void TearDown() override
    {
        unseen.reset();
        clock.reset();
    }
    static void frame()
    {
        ren.view_type_act = 1500;
        MACIBM_event_proc();
        clock->tick();
    }
    // the program's clock moved on by seconds with no frame between
    static void wait(double seconds)
    {
        for (long k = lround(seconds / STEP_S); k > 0; k--) clock->tick();
    }
    // The mouse at (dx, dy) from a slot's origin, interface units.
    static void aim(int slot, float dx, float dy)
    {
        mnw.mx = veh[0].ins_x[slot] + dx;
        mnw.my = veh[0].ins_y[slot] - mnw.look_up + dy;
    }
    static void button(int down)
    {
        TEST_filter_real_input();
        PLAT_push_click(down, (int)lroundf(mnw.mx + mnw.x_off), (int)lroundf(mnw.y_res_now - mnw.my));
    }
    // Pressed at (dx, dy), held for `frames` frames while moved by `move`, then let go.
    template <class M> static void drag(int slot, float dx, float dy, int frames, M&& move)
    {
        aim(slot, dx, dy);
        button(1);
        for (int k = 0; k < frames; k++) {
            frame();
            move(k);
        }
        button(0);
        frame();
    }
    static float rpm() { return flt[0].ENGN_tacrad[0] * 60.0f / (2.0f * (float)M_PI); }
    // the quads drawn from layer 1 of a slot in one frame
    static std::vector<quad_struct> layer1_quads(int slot)
    {
        const std::string bind = "bind " + std::to_string(PAN_layer_tex(1, slot));
        GLR_start();
        frame();
        const std::vector<std::string> calls = GLR_stop();
        std::vector<std::string> mine;
        bool in = false;
        for (const std::string& c : calls) {
            if (c.rfind("bind ", 0) == 0) in = c == bind;
            if (in) mine.push_back(c);
        }
        return quads_of(mine);
    }
};

void keep_screen(const char* name)
{
    const char* dir = getenv("AERODECK_PICTURES");
    if (!dir || !*dir) return;
    const std::string out = std::string(dir) + "/" + name + ".png";
    char* argv[] = {(char*)"import", (char*)"-window", (char*)"root", (char*)out.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
}

}  // namespace

TEST_F(PanelControls, TheThrottleFlapsAndTrimAnswerTheMouse)
{
    const int thr = slot_of(48), flap = slot_of(62), wheel = slot_of(66), ind = slot_of(67);
    ASSERT_GE(thr, 0);
    ASSERT_GE(flap, 0);
    ASSERT_GE(wheel, 0);
    ASSERT_GE(ind, 0);
    GLR_wrap_ext();

    // the throttle dragged from idle to full
    const float y1 = cus_dat_1[48], y2 = cus_dat_2[48];
    drag(thr, 0, y1, 30, [&](int k) { aim(thr, 0, y1 + (y2 - y1) * fminf(1.0f, (float)(k + 1) / 20.0f)); });
    EXPECT_NEAR(flt[0].CONT_thro_ref[0], veh[0].throt_max_FWD, 0.01f);
    const float t0 = mnw.totl_time;
    while (rpm() < 2000.0f && mnw.totl_time - t0 < 20.0f) frame();
    EXPECT_GT(rpm(), 2000.0f) << "after " << mnw.totl_time - t0 << " s";

    // the flap lever clicked at each detent rests there, and the flaps follow
    const veh_struct& v = veh[0];
    const int last = flap_full_detent(v);
    ASSERT_GE(last, 1);
    const float f1 = cus_dat_1[62], f2 = cus_dat_2[62];
    float second = 0.0f;
    for (int i = 0; i <= last; i++) {
        const float span = v.flap_dn[last] - v.flap_dn[0];
        const float pos = span == 0.0f ? 0.5f : (v.flap_dn[i] - v.flap_dn[0]) / span;
        if (i == std::min(2, last)) second = pos;
        drag(flap, 0, f2 + (f1 - f2) * pos, 1, [](int) {});
        EXPECT_FLOAT_EQ(flt[0].flap_rqst, pos) << "detent " << i;
        const float t1 = mnw.totl_time;
        while (fabsf(flt[0].flap_rat - pos) > 0.01f && mnw.totl_time - t1 < 30.0f) frame();
        EXPECT_NEAR(flt[0].flap_rat, pos, 0.01f) << "detent " << i;
    }
    drag(flap, 0, f2 + (f1 - f2) * second, 1, [](int) {});
    EXPECT_FLOAT_EQ(flt[0].flap_rqst, second);

    // the trim wheel held on its lower half trims nose up, turns and moves the indicator
    const float trim0 = flt[0].elev_trim;
    const std::vector<quad_struct> ind0 = layer1_quads(ind);
    ASSERT_FALSE(ind0.empty());
    std::vector<float> wheel_s;
    aim(wheel, 0, -15);
    button(1);
    frame();
    wait(0.3);   // past the auto-repeat delay
    for (int k = 0; k < 20; k++) {
        const std::vector<quad_struct> q = layer1_quads(wheel);
        if (!q.empty()) wheel_s.push_back(q[0].s1);
    }
    button(0);
    frame();
    EXPECT_GT(flt[0].elev_trim, trim0 + 0.01f);
    int changes = 0;
    for (size_t k = 1; k < wheel_s.size(); k++) changes += wheel_s[k] != wheel_s[k - 1];
    EXPECT_GE(changes, 5) << "the wheel turns its frames";
    const std::vector<quad_struct> ind1 = layer1_quads(ind);
    ASSERT_FALSE(ind1.empty());
    EXPECT_NE(ind1[0].y1, ind0[0].y1) << "the indicator moves";
    GLR_unwrap_ext();

    unseen.reset();   // the picture kept is drawn
    frame();
    PLAT_swap();
    keep_screen("f3_quadrant");
}
