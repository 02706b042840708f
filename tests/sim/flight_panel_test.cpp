// The default aircraft's flight instruments and switches in the simulator's own frame:
// through a scripted climbing left turn the six-pack moves the right way, and the battery
// and avionics switches answer the mouse at their slots, and the twin starts both engines
// with its two starter knobs. With AERODECK_PICTURES set, the
// turn's last frame is kept as the screen shows it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/platform/platform.h"
#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/render/unseen_world.h"
#include "tests/panel/gauges/instrument_draws.h"
#include "tests/sim/sim_fixture.h"

extern char** environ;

namespace {

int slot_of(int type)
{
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == type) return i;
    return -1;
}

// One frame as the simulator runs it after the aircraft cycle: the acting pass, then
// the scene with its panel renders; the drawing passes' GL calls are returned.
std::vector<std::string> frame()
{
    GLR_start();
    PANEL_update_per_frame();
    WORLD_scene_per_frame();
    return GLR_stop();
}

// The climbing left turn at t seconds: 30 degrees of bank, 500 ft/min, a standard-rate
// turn to the left from 090.
void turn_state(float t)
{
    flt_struct& f = flt[0];
    for (int g = 0; g < 2; g++) {
        f.phi_ind[g] = -30;
        f.the_ind[g] = 5;
        f.psi_ind_mag[g] = 90 - 3 * t;
        f.gyro_force[g] = 1;
    }
    f.phi = -30, f.the = 5, f.psi = f.psi_act_mag = 90 - 3 * t;
    f.TR_roll_ind_deg = -20;
    f.TR_hdng_ind_deg = -20;
    f.slip_ind_deg = 0;
    f.vvi_ind_fpm = 500;
    f.h_ind_ft = 3000 + 500 * t / 60;
    f.v_ind_kts = 90;
}

const overlay_rec* layer_frame(const std::vector<std::string>& calls, int type, int layer, int frame_no)
{
    static std::vector<overlay_rec> keep;
    keep = INS_overlays(calls, slot_of(type));
    return INS_find(keep, layer, frame_no);
}

void keep_screen(const std::string& name)
{
    const char* dir = getenv("AERODECK_PICTURES");
    if (!dir || !*dir) return;
    const std::string out = std::string(dir) + "/" + name + ".png";
    char* argv[] = {(char*)"import", (char*)"-window", (char*)"root", (char*)out.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "import", nullptr, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
}

}  // namespace

TEST(FlightPanel, AClimbingLeftTurnMovesTheSixPackTheRightWay)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    for (int type : {520, 94, 101, 109, 122, 106}) ASSERT_GE(slot_of(type), 0) << type;
    ren.view_type_act = 1500;
    ren.elum_renders = 1;
    mnw.paused = 1;
    mnw.prd_FM = 1.0f / 30;
    set.battery = 1;
    APPLICATION_update();   // the panel scroll settles

    float alt0 = 0, dg0 = 0;
    std::vector<std::string> calls;
    std::optional<Unseen> unseen(std::in_place);   // the turn is read from its calls; its last frame is drawn
    for (int k = 0; k <= 90; k++) {
        turn_state(k * mnw.prd_FM);
        if (k == 90) unseen.reset();
        calls = frame();
        if (k == 0) {
            alt0 = layer_frame(calls, 94, 2, 0)->ang;
            dg0 = layer_frame(calls, 109, 1, 0)->ang;
        }
    }
    // the card banks clockwise against a left bank and drops below the symbol in a climb
    const overlay_rec* card = layer_frame(calls, 520, 1, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->ang, 30, 1e-3);
    const int h = slot_of(520);
    EXPECT_LT(card->y, veh[0].ins_y[h] - mnw.look_up) << "below the slot's centre";
    EXPECT_GT(layer_frame(calls, 94, 2, 0)->ang, alt0) << "the altimeter winds up";
    EXPECT_LT(layer_frame(calls, 101, 2, 0)->ang, 90) << "the coordinator's wings dip left";
    EXPECT_GT(layer_frame(calls, 109, 1, 0)->ang, dg0) << "the card turns clockwise as the heading falls";
    const overlay_rec* vvi = layer_frame(calls, 122, 2, 0);
    ASSERT_NE(vvi, nullptr);
    EXPECT_NEAR(vvi->ang, 40 - 90, 0.1f) << "500 ft/min up";

    glReadBuffer(GL_BACK);
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    PICT_save("f4_climbing_left_turn", mnw.x_res_now, mnw.y_res_now, px);
    PLAT_swap();
    keep_screen("f4_climbing_left_turn_screen");
    mnw.paused = 0;
}

TEST(FlightPanel, TheBatteryAndAvionicsSwitchesAnswerTheMouseAtTheirSlots)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // nor the world drawn
    UNSEEN_start(init_sim);
    const Unseen unseen;   // the switches are read from the records
    ren.view_type_act = 1500;
    ren.elum_renders = 3;
    mnw.paused = 1;
    APPLICATION_update();
    for (int type : {29, 30}) {
        const int s = slot_of(type);
        ASSERT_GE(s, 0) << type;
        int* field = type == 29 ? &set.battery : &set.avionics;
        const int before = *field;
        mnw.mx = veh[0].ins_x[s] + 3;
        mnw.my = veh[0].ins_y[s] - mnw.look_up + 3;
        for (int flip = 1; flip <= 2; flip++) {
            mnw.mouse_clicked = 1;
            mnw.now_dragging = 1;
            frame();
            mnw.mouse_clicked = 0;
            frame();   // still held
            mnw.now_dragging = 0;
            EXPECT_EQ(*field, flip == 1 ? !before : before) << type << " click " << flip;
        }
    }
    mnw.mx = mnw.my = -10000;
    mnw.paused = 0;
}

TEST(FlightPanel, TheTwinStartsBothEnginesWithItsTwoStarterKnobs)
{
    SimFolder folder;
    const UnseenWorld unseen_world;   // nor the world drawn
    UNSEEN_start(init_sim);
    const Unseen unseen;   // the engines are read from the records
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_TWIN_PATH);
    load_plane(0);
    ASSERT_EQ(veh[0].num_engines, 2);
    ren.view_type_act = 1500;
    ren.elum_renders = 1;
    mnw.paused = 0;
    APPLICATION_update();
    flt_struct& f = flt[0];
    std::vector<int> knobs;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++)
        if (veh[0].ins_type[i] == 34) knobs.push_back(i);
    ASSERT_EQ(knobs.size(), 2u);
    for (int e = 0; e < 2; e++) {   // both stopped, ready but for the ignition
        f.ENGN_tacrad[e] = f.POINT_tac_rad[e] = 0;
        f.ENGN_burning_fuel[e] = 0;
        f.ENGN_burning_rat[e] = 0;
        f.CONT_ignition[e] = 0;
        f.CONT_mixt[e] = 1;
        set.fuel_pump[e] = 1;
    }
    set.battery = 1;
    for (int k = 0; k < 2; k++) {
        const int s = knobs[k];
        mnw.mx = veh[0].ins_x[s] + 5;
        mnw.my = veh[0].ins_y[s] - mnw.look_up + 5;
        for (int click = 0; click < 3; click++) {   // off, right, left, both
            mnw.mouse_clicked = 1;
            mnw.now_dragging = 1;
            frame();
            mnw.mouse_clicked = 0;
            mnw.now_dragging = 0;
            frame();
        }
        mnw.now_dragging = mnw.delay_dragging = 1;   // held: the starter cranks
        for (int n = 0; n < 120; n++) APPLICATION_update();
        mnw.now_dragging = mnw.delay_dragging = 0;
        for (int n = 0; n < 60; n++) APPLICATION_update();
    }
    mnw.mx = mnw.my = -10000;
    for (int e = 0; e < 2; e++) {
        EXPECT_EQ(f.CONT_ignition[e], 3) << "engine " << e << " on both magnetos";
        EXPECT_EQ(f.ENGN_burning_fuel[e], 1) << "engine " << e << " runs";
        EXPECT_GT(f.ENGN_tacrad[e], 0.5f * veh[0].RSC_idlespeed_ENGN) << "engine " << e;
    }
}
