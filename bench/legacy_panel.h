// The Albatross J4's whole legacy panel, every slot of its description, with its radios
// tuned, the autopilot targets set and the bus powered, for the panel pass benchmarks.
#pragma once
#include "bench/legacy_controls.h"
#include "shell/HL_TYPES.h"
#include "tests/panel/legacy/gauge_gallery.h"

inline void bench_jet_legacy_panel()
{
    GALLERY_aircraft();   // the engines' ranges the gauges read
    const std::string desc = SV_J4_DESC;
    const auto t = bench_numbers(desc, "ins_type"), x = bench_numbers(desc, "ins_x"), y = bench_numbers(desc, "ins_y"),
               s = bench_numbers(desc, "ins_size");
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    for (size_t i = 0; i < t.size() && i < x.size() && i < y.size() && i < s.size() && i < 200; i++)
        v.ins_type[i] = (int)t[i], v.ins_x[i] = (float)x[i], v.ins_y[i] = (float)y[i], v.ins_size[i] = (float)s[i];
    v.old_cus_layers = 1;
    ren.view_bmp_avail[0] = 1;   // its own panel picture carries the gauges' scales
    v.num_engines = 4;
    for (int e = 0; e < 4; e++) v.engn_type[e] = 2;
    set.battery = set.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    for (int r = 0; r < 6; r++) nav.Nfreq[r] = nav.NfreqSTDBY[r] = r == 2 || r == 3 ? 397 : 11220;
    nav.Cfreq[0] = nav.CfreqSTDBY[0] = nav.Cfreq[1] = nav.CfreqSTDBY[1] = 12197;
    nav.audio_sel = 0;
    nav.marker_vol = 1;
    nav.OM_lit = 1;
    nav.mode_hdng = 11, nav.mode_alt_ = 15, nav.mode_hnav = 18, nav.mode_thro = nav.mode_vnav = 9;
    nav.asi_hold_kts_mac = 250, nav.hdg_hold_mag = 271, nav.alt_hold_ft_dial = 12000, nav.vvi_hold_fpm = -1500;
    mnw.locl_time = 45000;
    mnw.locl_date_jan1 = 200;
    ren.view_type_act = 1500;
    ren.wpn_to_track = -1;
    ren.current_alpha = 1.0f;
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.prd_FM = 1.0f / 60.0f;
    mnw.mx = mnw.my = -10000.0f;
}
