// The Albatross J4's heading and radio instruments for the benchmarks: its HSI (117), RMI
// (155) and standby compass (107), one slot each, with both VORs, an NDB and the DME
// received and the RMI's card slaved.
#pragma once
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"

inline void bench_radios_setup()
{
    veh[0].num_engines = 4;
    set.inverter[0] = 1;
    set.avionics = set.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    ren.current_alpha = 1.0f;
    mnw.menu_up = -1;
    nav.HSIsel = 0;
    for (int r = 0; r < 5; r++) {
        nav.type[r] = r < 2 ? 3 : 2;
        nav.ntf[r] = 1;
        nav.has_dme[r] = 1;
        nav.dme_dist_nm[r] = 10.0f + r;
        nav.OBS_mag[r] = 90.0f;
    }
    nav.RMI_L_adf = 1;
}

// one pass over the three slots, the heading and bearings moving a little each time
inline void bench_radios_pass(float t)
{
    flt[0].psi_ind_mag[1] = flt[0].psi = flt[0].psi_act_mag = t;
    for (int r = 0; r < 5; r++) nav.rel_bearing[r] = t * (r + 1);
    static const int types[3] = {117, 155, 107};
    const float x0 = mnw.win_x, y0 = mnw.win_y;
    for (int k = 0; k < 3; k++) {
        ins_index = k;
        ins_type = types[k];
        ins_size = 1.0f;
        mnw.win_x = x0 + 150.0f * (k + 1);
        mnw.win_y = y0 + 200.0f;
        if (k == 0) OLD_update_DG_HSI();
        else if (k == 1) OLD_update_RMI_ADF();
        else OLD_update_compass();
    }
    mnw.win_x = x0, mnw.win_y = y0;
}
