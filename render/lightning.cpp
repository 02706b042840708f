// Stage 6 of the dome render: in thunderstorm weather, once a second of the frame's
// clock, a roll for a strike within 30 nm of the viewer where the storm field is strong
// enough: four connected bolts under the primary layer, the flash's end and the
// thunder. The roll steps once a frame (the first dome render); the flicker flag is set
// in every render from the time.
#include <cmath>

#include "io/sound.h"
#include "render/storm_field.h"
#include "render/world_frame.h"
#include "render/world_layers.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/shared_records.h"

namespace {

float u01() { return (float)RAND_draw() / 32767.0f; }

void strike_roll()
{
    atm.strike_distance = 30.0f * u01();
    const float b = 2.0f * (float)M_PI * u01();
    const float x = ren.view_xyz[0] + sinf(b) * atm.strike_distance * con.nmtomtrs;
    const float z = ren.view_xyz[2] - cosf(b) * atm.strike_distance * con.nmtomtrs;
    if (!(atm.tstm_set * raw_wxr[intlim(ret_wxr_i(x), 0, 255)][intlim(ret_wxr_j(z), 0, 255)] > 0.2f)) return;
    const int p = atm.prim_layer == 0 ? 0 : 1;
    const float ym = (atm.base_h_MSL[p] + atm.tops_h_MSL[p]) * 0.5f;
    for (int n = 0; n < 4; n++) {
        float* q = atm.strike_xyz[n][0];
        if (n == 0) q[0] = x, q[1] = ym, q[2] = z;
        else for (int c = 0; c < 3; c++) q[c] = atm.strike_xyz[n - 1][13][c];
        const float s = 0.05f * q[1];
        for (int k = 1; k < 20; k++) {
            const float* a = atm.strike_xyz[n][k - 1];
            float* o = atm.strike_xyz[n][k];
            o[0] = a[0] + (u01() - 0.5f) * s;
            o[1] = a[1] - (u01() + 0.5f) * s;
            o[2] = a[2] + (u01() - 0.5f) * s;
        }
    }
    atm.strike_stop_time = mnw.totl_time + 0.4f + 0.4f * u01();
    // A strike at 0 nm is as near as sound goes: full frequency and volume.
    const float v = atm.strike_distance > 0.0f ? 5.0f / atm.strike_distance : 1.0f;
    if (v > 0.3f) SOUND_play_buffer(29, fltlim(v, 0.3f, 1.0f), fltlim(v, 0.0f, 1.0f));
}

}  // namespace

void WORLD_lightning_strikes()
{
    if (dome_dt > 0.0f && mnw.puff1 && atm.tstm_set > 0.0f && con.sl_T_cel > 0.0f) strike_roll();
    atm.strike_flashing = mnw.totl_time < atm.strike_stop_time ? (mnw.puff10 ? 1 : 0) : 0;
}
