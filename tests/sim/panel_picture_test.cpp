// The default flight's panel with "show hot spots" on: every used slot is framed and
// the tail number lettered, from a glyph band the test draws from the panel font (the
// aircraft brings no panel art of its own yet). With AERODECK_PICTURES set, the frame
// is kept there twice: as read back and as the screen shows it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics2d/panel_font.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/panel_text.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"
#include "shell/platform/platform.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/graphics2d/unseen.h"
#include "tests/sim/sim_fixture.h"

extern char** environ;

namespace {

// One band of 53 cells, 8 x 12 pixels each, every glyph copied from the panel font 101.
void glyph_band(int tex)
{
    OGL_bind(PANEL_FONT_TEX, 0);
    std::vector<unsigned char> sheet(512 * 512 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, sheet.data());
    const int W = 512, H = 16;
    std::vector<unsigned char> band((size_t)W * H * 4, 0);
    static const char cells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
    for (int c = 1; cells[c]; c++) {
        float s, t, ds, dt;
        OLD_glyph_rect(101, (unsigned char)cells[c], &s, &t, &ds, &dt);
        for (int y = 0; y < 11 && y < (int)dt; y++)
            for (int x = 0; x < 6 && x < (int)ds; x++)
                for (int k = 0; k < 4; k++)
                    band[((size_t)y * W + 8 * c + 1 + x) * 4 + k] = sheet[((size_t)((int)t + y) * 512 + (int)s + x) * 4 + k];
    }
    OGL_bind(tex, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ren.tex_dx_vis[tex] = 424;
    ren.tex_dy_vis[tex] = 12;
    ren.tex_dx_tot[tex] = W;
    ren.tex_dy_tot[tex] = H;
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

// The engine and airspeed instruments have no controls: they frame no hot spot.
bool gauge_without_controls(int type)
{
    const int spans[][2] = {{74, 88}, {196, 205}, {294, 328}, {404, 410}, {412, 412}, {440, 440}, {461, 465},
                            {527, 527}, {534, 543}, {573, 585}};
    for (const auto& s : spans)
        if (type >= s[0] && type <= s[1]) return true;
    return false;
}

// The hot spots an instrument frames: a stand-in its whole slot, a lever of a pair its
// box and the pair's band, a trim wheel its two halves, an indicator none (the horizon,
// turn coordinator and vertical speed of the six-pack among them).
int hot_spots_of(int type)
{
    if (gauge_without_controls(type)) return 0;
    switch (type) {
    case 47: case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: return 2;
    case 66: case 68: case 70: case 72: return 2;
    case 67: case 69: case 71: case 73: case 65: case 453: return 0;
    case 520: case 101: case 122: return 0;
    case 109: return 2;   // the heading gyro's two knobs
    case 349: case 357: case 358: case 361: return 0;   // fuel gauge and lamps: no control
    case 223: case 225: return 4;   // two double knobs, each an inner and an outer square
    case 211: return 10;            // the powered audio panel's buttons and switches
    case 213: return 0;
    case 239: return 6;             // ident, mode switch and, powered, four digit windows
    case 340: case 338: case 339: return 0;   // the clock, suction gauge and stall lamp
    default: return 1;
    }
}

}  // namespace

TEST(PanelPicture, HotSpotsFrameEverySlotAndTheTailNumberIsLettered)
{
    SimFolder folder;
    UNSEEN_start(init_sim);
    int tail = -1, used = 0, boxes = 0;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) {
        if (veh[0].ins_type[i] == 0) tail = i;
        used += veh[0].ins_type[i] > 0;
        if (veh[0].ins_type[i] > 0) boxes += hot_spots_of(veh[0].ins_type[i]);
    }
    ASSERT_GE(tail, 0) << "the default aircraft letters its tail number";
    ASSERT_GT(used, 20);
    glyph_band(PAN_layer_tex(4, tail));
    msc.show_hotspots = 1;
    ren.view_type_act = 1500;
    ren.elum_renders = 1;
    APPLICATION_update();   // the panel scroll settles

    GLR_start();
    APPLICATION_update();
    const std::vector<std::string> calls = GLR_stop();
    char yellow[64];
    snprintf(yellow, sizeof yellow, "color4 %.3f %.3f %.3f 0.500", col_rgb[54][0], col_rgb[54][1], col_rgb[54][2]);
    int frames = 0;
    for (const std::string& c : calls) frames += c == yellow;
    EXPECT_EQ(frames, boxes) << "one hot-spot frame for each slot's stand-in, and each box of a real control";
    const std::string bind = "bind " + std::to_string(PAN_layer_tex(4, tail));
    int letters = 0;
    bool in_text = false;
    for (const std::string& c : calls) {
        if (c == bind) in_text = true;
        else if (c == "end") in_text = false;
        else if (in_text && c.compare(0, 3, "v2 ") == 0) letters++;
    }
    EXPECT_EQ(letters, 4 * (int)strnlen(veh[0].tailnum, sizeof veh[0].tailnum));

    glReadBuffer(GL_BACK);
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    PICT_save("f1_panel_hotspots", mnw.x_res_now, mnw.y_res_now, px);
    PLAT_swap();
    keep_screen("f1_panel_hotspots_screen");
    msc.show_hotspots = 0;
}
