#include "tests/sim/panel_shot.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"

shot SHOT_window()
{
    shot s{mnw.x_res_now, mnw.y_res_now, {}};
    s.px.resize((size_t)s.w * s.h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.px.data());
    return s;
}

shot SHOT_draw_only(const std::vector<int>& shown, float backdrop)
{
    int kept[VEH_PANEL_SLOTS];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) kept[i] = veh[0].ins_type[i], veh[0].ins_type[i] = -1;
    for (int i : shown) veh[0].ins_type[i] = kept[i];
    glDisable(GL_SCISSOR_TEST);
    glClearColor(backdrop, backdrop, backdrop, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    APPLICATION_update_panel();
    glFinish();
    glDisable(GL_SCISSOR_TEST);
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) veh[0].ins_type[i] = kept[i];
    return SHOT_window();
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
