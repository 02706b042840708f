// The legacy highway in the sky (191): a synthetic view ahead with head-up tapes, an
// HSI, a vertical-speed tape, the altimeter setting and the Mach number, or the moving
// map, by two page buttons; and the TV view of a guided bomb (435), steered by a drag.
#include "panel/legacy/legacy.h"

#include <GL/gl.h>

#include <algorithm>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/hits_view.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

namespace {

constexpr int SYNTHETIC = 5, MAP = 6;
constexpr float SKY[3] = {0.7f, 0.8f, 1.0f};

int HITS_mode[2] = {SYNTHETIC, MAP};

void cool_hud() { OLD_plot_cool_hud(1); }

void instruments()
{
    const float k = ins_size;
    // the tapes stand beside the view at any slot size
    OLD_plot_nrml_hud(-113 * k, -26 * k, 114 * k, 154 * k, 1);
    mnw.win_y -= 76 * k;
    OLD_update_DG_HSI();
    mnw.win_x += 100 * k;
    const float vvi = flt[0].vvi_ind_fpm * 0.01f;
    OGL_fillrect(63, 1.0f, -12 * k, -50 * k, 24 * k, 100 * k);
    OLD_plot_clear_tape(45, 46, -11 * k, 10 * k, 0, 50 * k, -999, vvi, 1, 5, 5 * k, 2, 0, 110);
    OLD_OGL_number(45, -25 * k, -3 * k, vvi, 2, 0, 1, 110);
    mnw.win_x -= 100 * k;
    mnw.win_y += 76 * k;
    const float baro = con.metric_press ? nav.baro_setting_HG * con.hg_tomil : nav.baro_setting_HG * 100.0f;
    OLD_OGL_number(51, 88 * k, -22 * k, baro, 4, 0, 0, 110);
    OLD_OGL_number(47, -98 * k, -22 * k, flt[0].Mach, 5, 3, 0, 110);
    OLD_OGL_string(47, -111 * k, -22 * k, "M=", 9999, 110);
}

void highway(int index)
{
    int& mode = HITS_mode[std::clamp(index, 0, 1)];
    if (OLD_but_mouse_region(-98, -160, -78, -140, 0) && pan_acting) mode = SYNTHETIC;
    if (OLD_but_mouse_region(-64, -160, -44, -140, 0) && pan_acting) mode = MAP;
    if (pan_acting) {
        if (mode == MAP) OLD_update_EFIS_map();
        return;
    }
    HITS_gl_state before;
    before.take();
    OLD_plot_INS_handle((mode == MAP ? -54.0f : -88.0f) * ins_size, -150.0f * ins_size, 0);
    if (mode == MAP) {
        OLD_update_EFIS_map();
    } else {
        HITS_view(nullptr, {-83, -10, 83, 138, {SKY[0], SKY[1], SKY[2]}, cool_hud});
        instruments();
    }
    before.give_back();
}

void tv_view()
{
    const int s = HITS_store();
    if (s < 0) return;
    wpn_struct& w = veh[0].wpn[s];
    if (pan_acting) HITS_steer(w);
    else HITS_view(&w, {-62, -42, 62, 52, {SKY[0], SKY[1], SKY[2]}, nullptr});
}

}  // namespace

void OLD_update_HITS(int index)
{
    if (!OLD_efis_live()) return;
    if (ins_type == 435) tv_view();
    else highway(index);
}

void OLD_hits_forget()
{
    HITS_mode[0] = SYNTHETIC;
    HITS_mode[1] = MAP;
}
