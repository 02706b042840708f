// The weather group: two cloud layers, sea-level temperature and pressure, and the
// sliders for visibility, rain, storms, turbulence, wind shear and change of weather.
// Values shown in other units are written back only when their field acts or holds
// them to its range, so an untouched value keeps its bits however long the screen is open.
#include <cmath>
#include <cstdio>

#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "render/world_math.h"
#include "screens/atm_apt_tim_private.h"
#include "screens/readouts.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

static constexpr int rain_type = 5;   // overcast: the one cloud type that rains

static float start_airport_elev_ft()
{
    const int a = msc.loc_apt_wrl;
    return a >= 0 && a < (int)vec_apt.size() ? vec_apt[a].h * con.mtrstoft : 0.0f;
}

static void cloud_layer(int k, float elev_ft)
{
    const float d = 110.0f * (float)k;
    int& type = atm.cld_type[k];
    type = intlim(type, 0, 5);
    float tops = atm.tops_h_MSL[k] * con.mtrstoft, base = atm.base_h_MSL[k] * con.mtrstoft;
    float rel = base - elev_ft;
    const int tops_set = BTN_flt(125, 550 + d, &tops, 5, 0, 0, mnw.text[102]);
    const int base_set = BTN_flt(125, 500 + d, &base, 5, 0, 0, mnw.text[103]);
    const int rel_set = BTN_flt(235, 500 + d, &rel, 5, 0, 1, mnw.text[104]);
    BTN_textlist(262, 550 + d, &type, mnw.text[101], "");
    if (!tops_set && !base_set && !rel_set) return;

    if (rel_set) base = rel + elev_ft;
    if (tops_set) {
        atm.tops_h_MSL[k] = tops * con.fttomtrs;
    } else {
        atm.base_h_MSL[k] = base * con.fttomtrs;
    }
    // The frame's own rule, so the next frame leaves the edited end where it was put.
    WORLD_cloud_layers(tops_set ? k : -1);
}

static void temperature_and_pressure()
{
    if (!con.metric_temp) {
        float f = con.sl_T_cel * 1.8f + 32.0f;
        const float was = f;
        if (BTN_flt_range(160, 400, &f, 3, 0, -450, 450, mnw.text[105]) || f != was) con.sl_T_cel = (f - 32.0f) / 1.8f;
    } else {
        BTN_flt_range(160, 400, &con.sl_T_cel, 3, 0, -250, 250, mnw.text[106]);
    }
    if (!con.metric_press) {
        float hg = con.sl_P_pas * con.pasto_hg;
        const float was = hg;
        if (BTN_flt_range(150, 350, &hg, 4, 2, 0, 250, mnw.text[107]) || hg != was) con.sl_P_pas = hg * con.hg_topas;
    } else {
        float hpa = con.sl_P_pas * 0.01f;
        const float was = hpa;
        if (BTN_flt_range(150, 350, &hpa, 4, 0, 0, 8000, mnw.text[108]) || hpa != was) con.sl_P_pas = hpa * 100.0f;
    }
    BTN_is_int(230, 410, &con.metric_temp, 0, mnw.text[109]);
    BTN_is_int(230, 390, &con.metric_temp, 1, mnw.text[110]);
    BTN_is_int(230, 360, &con.metric_press, 0, mnw.text[111]);
    BTN_is_int(230, 340, &con.metric_press, 1, mnw.text[112]);
}

static int level_slider(float y, int col, float lo, float hi, float* v, int label, int first_word,
                        const float (&above)[4])
{
    return BTN_slide_scale(110, y, 200, col, lo, hi, v, 1, mnw.text[label],
                           mnw.text[RDO_level_word(first_word, *v, above)]);
}

static void sliders()
{
    static const float level[4] = {0.8f, 0.6f, 0.4f, 0.2f};
    static const float change[4] = {0.5f, 0.1f, -0.1f, -0.5f};

    float vis_nm = atm.vis_rep * con.mtrstonm;
    char vis[500];
    snprintf(vis, sizeof vis, "%.1f nm, %s", (double)vis_nm, mnw.text[RDO_vis_word(vis_nm)]);
    const float vis_max = env.planet == 1 ? 60.0f : 25.0f;
    if (BTN_slide_scale(110, 290, 200, 46, 0, vis_max, &vis_nm, 1, mnw.text[240], vis))
        atm.vis_rep = vis_nm * con.nmtomtrs;

    // Storms never exceed rain: each slider pulls the other along.
    if (level_slider(240, 46, 0, 1, &atm.rain_set, 241, 225, level) && atm.tstm_set > atm.rain_set)
        atm.tstm_set = atm.rain_set;
    if (level_slider(190, 46, 0, 1, &atm.tstm_set, 242, 225, level) && atm.rain_set < atm.tstm_set)
        atm.rain_set = atm.tstm_set;
    if (level_slider(140, 46, 0, 1, &atm.wind_tbl, 243, 225, level)) assign_wind_tbl(0.5f);
    level_slider(90, 46, 0, 1, &atm.burst_prob, 244, 230, level);
    level_slider(40, atm.rate_change >= 0.0f ? 46 : 53, -1, 1, &atm.rate_change, 245, 235, change);
}

void ATM_weather_group()
{
    const float elev_ft = start_airport_elev_ft();
    for (int k = 0; k < 2; k++) cloud_layer(k, elev_ft);
    temperature_and_pressure();
    // Only the raining cloud type carries rain and storms.
    if (atm.cld_type[0] != rain_type && atm.cld_type[1] != rain_type) atm.rain_set = atm.tstm_set = 0.0f;
    sliders();
}
