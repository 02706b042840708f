// The orbiter's primary flight display (type 188): five clear tapes with a readout each,
// angle of attack, indicated airspeed, vertical speed, altitude and deceleration. It
// keeps nothing and writes nothing but the drawing origin, which it gives back.
#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "panel/glass/panel_text.h"
#include "panel/orbiter/orbiter.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

namespace {

constexpr float top_row_y = 70.0f, bot_row_y = -70.0f;
constexpr float tape_y_label = 60.0f, tape_y_number = 56.0f, tape_y_units = -64.0f;

struct tape_struct {
    const char* label;
    const char* units;
    float cx, cy;           // centre from the slot origin, whole pixels
    float x_num;            // the tape's label column
    int dig;
    float sma_tic_mod;
    int big_tic_mod, num_mod;
    float pix_per_unit;
    int dir;
    float x_label, x_units;
    int whole, dec;         // readout places
};

const tape_struct tapes[5] = {
    {"ALPH", "deg", -100, top_row_y, 3, 2, 1.0f, 5, 5, 5.0f, 2, -12, -9, 2, 1},
    {"KIAS", "kt", -70, top_row_y, -1, 3, 5.0f, 10, 10, 2.0f, 1, -12, -6, 3, 0},
    {"VERT", "ft-s", 70, top_row_y, -9, 5, 1.0f, 10, 10, 5.0f, 2, -12, -12, 3, 0},
    {"ALT", "k-ft", 100, top_row_y, -13, 6, 1.0f, 2, 2, 10.0f, 1, -9, -12, 3, 0},
    {"DEC", "ftss", -100, bot_row_y, -1, 3, 1.0f, 5, 5, 5.0f, 2, -9, -12, 2, 1},
};

float quantity(int k)
{
    const flt_struct& f = flt[0];
    switch (k) {
    case 0: return ORB_held(ORB_held(f.alpha) * fltlim(ORB_held(f.V_msc), 0.0f, 1.0f));   // fades out at rest
    case 1: return ORB_held(f.v_ind_kts);
    case 2: return ORB_held(f.vvi_ind_fpm / 60.0f);
    case 3: return ORB_held(f.h_ind_ft * 0.001f);
    default: return ORB_held(-f.g_axil * con.g * con.mtrstoft);   // slowing down reads positive
    }
}

}  // namespace

void update_orb_prim()
{
    if (pan_acting) return;
    for (int k = 0; k < 5; k++) {
        const tape_struct& t = tapes[k];
        const float v = quantity(k);
        mnw.win_x += t.cx;
        mnw.win_y += t.cy;
        OGL_fillrect(63, 1.0f, -12.0f, -50.0f, 24.0f, 100.0f);
        plot_clear_tape(t.x_num, 8.0f, 0.0f, 50.0f, v, t.dig, t.sma_tic_mod, t.big_tic_mod, t.num_mod, t.pix_per_unit, t.dir);
        TEXT_plot_string(t.x_label, tape_y_label, t.label, 0.0f);
        TEXT_plot_string(t.x_units, tape_y_units, t.units, 0.0f);
        NUM_plot_number(-9.0f, tape_y_number, v, t.whole + t.dec, t.dec, 0);
        mnw.win_x -= t.cx;
        mnw.win_y -= t.cy;
    }
}
