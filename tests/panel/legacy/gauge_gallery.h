// Every legacy engine gauge, round airspeed and Mach dial and the round vertical-speed
// dial on one 1024 x 768 screen, each at its own place, over a fixture four-engine
// aircraft whose values sit part-way up every scale; and the jet's fourteen gauges as
// its panel holds them. The gallery test looks at them and the benchmarks time them.
#pragma once
#include <string>
#include <vector>

#include "graphics2d/texture.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"

inline bool GALLERY_load_sheets()
// the seven default legacy sheets into 470-476, as an aircraft without its own loads them
{
    const char* const files[7] = {"panel_test_nearest", "panel_test_nearest_LIT", "panel_test_linear",
                                  "panel_test_linear_LIT", "panel_blend_linear", "panel_compass_rose", "panel_HSI_rose"};
    bool all = true;
    for (int k = 0; k < 7; k++)
        all &= OGL_texbmp(TEX_UPLOAD, 470 + k, k == 4 ? -110 : -109, (std::string("legacy custom panels:") + files[k] + ".bmp").c_str()) == 1;
    return all;
}

struct gallery_gauge {
    int type, en;
    float x, y, size;   // the slot origin, window pixels; its scale
};

inline std::vector<gallery_gauge> GALLERY_gauges()
{
    std::vector<gallery_gauge> out;
    for (int t = 74; t <= 86; t++) out.push_back({t, 0, 40.0f + 78.0f * (float)(t - 74), 720, 0.6f});
    out.push_back({440, 0, 40, 640, 0.6f});
    std::vector<int> engine;
    for (int t = 294; t <= 323; t++) engine.push_back(t);
    for (int t = 461; t <= 464; t++) engine.push_back(t);
    for (size_t i = 0; i < engine.size(); i++)
        out.push_back({engine[i], (int)i % 4, 130.0f + 64.0f * (float)(i % 14), 620.0f - 130.0f * (float)(i / 14), 1.0f});
    return out;
}

inline void GALLERY_aircraft()
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 4;
    v.asi_is_kts = 1;
    v.Vso_kts = 60, v.Vs_kts = 70, v.Vfe_kts = 110, v.Vno_kts = 150, v.Vne_kts = 180, v.Vmca_kts = 75, v.Vyse_kts = 95;
    v.Mmo = 0.3f;
    v.MP_max = 30, v.thrust_max = 20000, v.face_jet = 10, v.trq_max_eng = 2000, v.max_ITT_C = 800;
    v.RSC_redline_ENGN = v.RSC_redline_PROP = 2700 * con.rpmtorsc;
    v.RSC_mingreen_ENGN = v.RSC_mingreen_PROP = 1900 * con.rpmtorsc;
    v.RSC_maxgreen_ENGN = v.RSC_maxgreen_PROP = 2500 * con.rpmtorsc;
    for (int e = 0; e < 8; e++) {
        v.prop_gear_rat[e] = 1, v.prop_type[e] = 0, v.engn_type[e] = 2;
        f.ENGN_tacrad[e] = f.POINT_tac_rad[e] = (1500 + 200 * e) * con.rpmtorsc;
        f.ENGN_N1_[e] = 60 + 5 * e, f.ENGN_MPR[e] = 20, f.ENGN_EPR[e] = 1.4f, f.ENGN_TRQ_nm[e] = 1200;
        f.ENGN_FF_kgs[e] = 0.3f, f.ENGN_ITT_cel[e] = 500 + 20 * e, f.ENGN_bat_volt[e] = 1;
    }
    for (int c = 0; c < 50; c++) v.cus_rnd_use[c] = v.cus_non_lin[c] = v.cus_rnd_mirror[c] = 0;
    f.v_ind_kts = 120, f.Mach = 0.18f, f.vvi_ind_fpm = 500;
    set.battery = 1;
}

inline void GALLERY_draw_gauges()
// inside a drawing pass
{
    const float x0 = mnw.win_x, y0 = mnw.win_y;
    for (const gallery_gauge& g : GALLERY_gauges()) {
        mnw.win_x = x0 + g.x, mnw.win_y = y0 + g.y;
        ins_size = g.size;
        ins_type = g.type;
        OLD_update_eng_asi(g.type, 0, 0, g.en, 0);
    }
    ins_size = 1;
    mnw.win_x = x0, mnw.win_y = y0;
}

inline void GALLERY_jet_panel()
// the fixture aircraft with the jet's fourteen gauges at their places on its legacy panel
{
    GALLERY_aircraft();
    veh_struct& v = veh[0];
    v.old_cus_layers = 1;
    for (int i = 0; i < VEH_PANEL_SLOTS; i++) v.ins_type[i] = -1;
    const int types[14] = {81, 86, 295, 295, 295, 295, 300, 300, 300, 300, 299, 299, 299, 299};
    for (int i = 0; i < 14; i++) {
        v.ins_type[i] = types[i];
        v.ins_x[i] = i < 2 ? 100.0f : 500.0f + 60.0f * (float)((i - 2) % 4);
        v.ins_y[i] = i == 0 ? 330.0f : i == 1 ? 190.0f : 340.0f - 75.0f * (float)((i - 2) / 4);
        v.ins_size[i] = 1.0f;
    }
}
