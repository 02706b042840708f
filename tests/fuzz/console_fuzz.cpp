// Fuzz target: console bytes through both decoders as the reader hands them on, under
// the console type and options the first two bytes choose. Controls stay in range and
// nothing outside the nine yoke buttons is pressed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "io/console_link.h"
#include "shell/HL_TYPES.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    memset(&nav, 0, sizeof nav);
    memset(&flt[0], 0, sizeof flt[0]);
    veh[0].num_engines = 2;
    veh[0].throt_max_FWD = 1.0f;
    veh[0].throt_max_REV = 0.5f;
    mnw.eq_cirrusII_fun = data[0] % 13;
    const int opt = data[1];
    mnw.eq_pfc_pedals = mnw.eq_ped_wibrk = opt & 1;
    mnw.eq_pfc_cirrus = (opt >> 1) & 1;
    mnw.eq_pfc_center_con = (opt >> 2) & 1;
    mnw.eq_pfc_brake_tog = (opt >> 3) & 1;
    mnw.is_tarnwell = (opt >> 4) & 1;
    mnw.puff20 = 1;
    for (int ch = 0; ch < 9; ch++) {   // some calibrated, some with minimum above maximum
        mnw.PFC_thro_min[ch] = (opt & 0x20) ? 200.0f : 10.0f;
        mnw.PFC_thro_max[ch] = (opt & 0x20) ? 20.0f : 240.0f;
    }
    PFC_pass_start();
    for (size_t i = 2; i < size; i++) {
        if (i + 1 < size) PFC_2_channel(data[i], data[i + 1]);
        PFC_1_channel(data[i]);
    }
    const flt_struct& f = flt[0];
    for (int e = 0; e < 2; e++)
        if (!(f.CONT_thro_ref[e] >= -1.0f && f.CONT_thro_ref[e] <= 1.0f) || !(f.CONT_mixt[e] >= 0.0f && f.CONT_mixt[e] <= 1.0f))
            abort();
    if (!(f.l_brake_add >= 0.0f && f.l_brake_add <= 1.0f) || !(f.r_brake_add >= 0.0f && f.r_brake_add <= 1.0f)) abort();
    for (float y : {mnw.YK_ptch, mnw.YK_roll, mnw.YK_hdng})
        if (!(y >= -1.0f && y <= 1.0f)) abort();
    for (int b = 9; b < MNW_BUTTONS; b++)
        if (mnw.n_button_pressed[b]) abort();
    if (!(nav.hdg_hold_mag >= 0.0f && nav.hdg_hold_mag <= 361.0f)) abort();
    if (nav.NfreqSTDBY[2] < 0 || nav.NfreqSTDBY[2] > 999) abort();
    return 0;
}
