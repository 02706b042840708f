#include "tests/sim/panel_shot.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"

namespace {
std::vector<std::vector<unsigned char>> kept_px;
}

shot::shot(int w_, int h_) : w(w_), h(h_)
{
    if (!kept_px.empty()) {
        px = std::move(kept_px.back());
        kept_px.pop_back();
    }
    px.resize((size_t)w * h * 3);
}

shot::~shot()
{
    if (px.capacity() >= 1u << 20 && kept_px.size() < 128) kept_px.push_back(std::move(px));
}

shot SHOT_window(const box_struct* only)
{
    shot s(mnw.x_res_now, mnw.y_res_now);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!only) {
        glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
        return s;
    }
    // a box of a few slots reads in a fraction of the window's time
    memset(s.px.data(), 0, s.px.size());
    const int x0 = std::clamp(only->x0, 0, s.w), x1 = std::clamp(only->x1, 0, s.w);
    const int y0 = std::clamp(only->y0, 0, s.h), y1 = std::clamp(only->y1, 0, s.h);
    if (x1 > x0 && y1 > y0) {
        glPixelStorei(GL_PACK_ROW_LENGTH, s.w);
        glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGB, GL_UNSIGNED_BYTE, &s.px[((size_t)y0 * s.w + x0) * 3]);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }
    return s;
}

shot SHOT_draw_only(const std::vector<int>& shown, float backdrop, const box_struct* only)
{
    int kept[VEH_PANEL_SLOTS];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) kept[i] = veh[0].ins_type[i], veh[0].ins_type[i] = -1;
    for (int i : shown) veh[0].ins_type[i] = kept[i];
    glClearColor(backdrop, backdrop, backdrop, 1);
    if (only) {   // what is read is all that needs clearing: a window's clear a picture was most of its time
        glEnable(GL_SCISSOR_TEST);
        glScissor(only->x0, only->y0, std::max(only->x1 - only->x0, 0), std::max(only->y1 - only->y0, 0));
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    APPLICATION_update_panel();
    glFinish();
    glDisable(GL_SCISSOR_TEST);
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) veh[0].ins_type[i] = kept[i];
    return SHOT_window(only);
}

std::pair<int, int> SHOT_base_size(int type)
{
    std::string file = std::string(SV_APP_DIR) + "/Resources/bitmaps/" + ins_path[type];
    for (char& c : file)
        if (c == ':') c = '/';
    unsigned char h[24] = {};
    FILE* in = fopen(file.c_str(), "rb");
    if (!in) return {0, 0};
    const size_t n = fread(h, 1, sizeof h, in);
    fclose(in);
    if (n != sizeof h) return {0, 0};
    return {h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19], h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23]};
}

box_struct SHOT_slot_box(int slot, int margin)
{
    const veh_struct& v = veh[0];
    const auto [w, h] = SHOT_base_size(v.ins_type[slot]);
    const float S = mnw.xy_scale * v.ins_size[slot];
    const float cx = (mnw.x_off + v.ins_x[slot]) * mnw.xy_scale, cy = (v.ins_y[slot] - mnw.look_up) * mnw.xy_scale;
    return {(int)std::floor(cx - w * S / 2) - margin, (int)std::floor(cy - h * S / 2) - margin,
            (int)std::ceil(cx + w * S / 2) + margin, (int)std::ceil(cy + h * S / 2) + margin};
}
