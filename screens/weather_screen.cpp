// The weather screen (4). Sections: the wind layers; thermals and the runway surface;
// real weather; the radar preview; regenerate and randomise; the waves tab; the sky tab;
// the frame. Every widget writes straight into atm, so a change holds the moment the
// screen is left.
#include "screens/weather_screen.h"

#include <cmath>
#include <cstdio>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "render/radar_image.h"
#include "render/storm_field.h"
#include "render/world_math.h"
#include "screens/atm_apt_tim.h"
#include "screens/map_symbols.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/window.h"
#include "shell/world_helpers.h"

// the rain level the runway rule saw last frame; noted, not acted on, on its first run
static float old_rain;
static bool old_rain_known;

void WXR_forget()
{
    old_rain = 0.0f;
    old_rain_known = false;
}

static int planet_index() { return env.planet == 1 ? 1 : 0; }

// ---- wind layers ----

static void whole_number(char (&out)[32], float v) { snprintf(out, sizeof out, "%d", (int)fltlim(v, -1e9f, 1e9f)); }

static void wind_altitudes()
{
    static const float ys[3] = {575, 625, 675};
    static const int labels[3] = {174, 173, 172};
    float ft[3], was[3];
    for (int b = 0; b < 3; b++) {
        ft[b] = was[b] = atm.set_wind_alt_mtrs[b] * con.mtrstoft;
        // The field shows at most 99,999 ft; a layer stepped above it keeps its height.
        float shown = ft[b];
        if (BTN_flt(490, ys[b], &shown, 5, 0, 0, mnw.text[labels[b]])) ft[b] = shown;
    }
    // Each layer at least 1,000 ft above the one below it, the lowest at least 1,000 ft.
    if (std::isfinite(ft[0]) && ft[0] < 1000.0f) ft[0] = 1000.0f;
    for (int b = 1; b < 3; b++)
        if (std::isfinite(ft[b]) && std::isfinite(ft[b - 1]) && ft[b] < ft[b - 1] + 1000.0f) ft[b] = ft[b - 1] + 1000.0f;
    for (int b = 0; b < 3; b++)
        if (ft[b] != was[b]) atm.set_wind_alt_mtrs[b] = ft[b] * con.fttomtrs;
}

static void wind_sliders()
{
    struct row_struct { float below; float* field; float hi; int label; };
    const row_struct rows[5] = {
        {104, atm.set_wind_spd_kts, 200, 175}, {208, atm.set_wind_dir_mag, 360, 176},
        {312, atm.set_shear_spd_kts, 50, 177}, {416, atm.set_shear_dir, 180, 178},
        {520, atm.set_turb_inc, 9, 179},
    };
    static const float y0[3] = {582, 612, 642};
    static const int col[3] = {46, 49, 61};
    for (int b = 0; b < 3; b++)
        for (const row_struct& r : rows) {
            char out[32];
            whole_number(out, r.field[b]);
            BTN_slide_scale(440, y0[b] - r.below, 160, col[b], 0, r.hi, &r.field[b], 1,
                            b == 1 ? mnw.text[r.label] : "", out);
        }
}

// ---- thermals and the runway surface ----

static void thermals()
{
    BTN_flt(770, 675, &atm.therm_alt_ft, 5, 0, 0, mnw.text[180]);
    char out[32];
    whole_number(out, atm.therm_prt * 100.0f);
    BTN_slide_scale(745, 632, 200, 46, 0, 0.5f, &atm.therm_prt, 1, mnw.text[181], out);
    whole_number(out, atm.therm_vvi_fpm);
    BTN_slide_scale(745, 592, 200, 46, 0, 1500, &atm.therm_vvi_fpm, 1, mnw.text[182], out);
}

// The surface follows the rain only when the rain crosses 0.4 or 0.8, so a state set by
// hand stands until then. The thresholds are doubles: no float level equals them.
static void runway_follows_rain()
{
    const double now = atm.rain_set;
    if (old_rain_known) {
        const double before = old_rain;
        int& code = atm.rway_fric_code;
        if (now > 0.4 && before < 0.4 && code < 1) code = 1;
        if (now > 0.8 && before < 0.8 && code < 2) code = 2;
        if (now < 0.8 && before > 0.8 && code > 1) code = 1;
        if (now < 0.4 && before > 0.4 && code > 0) code = 0;
    }
    old_rain = atm.rain_set;
    old_rain_known = true;
}

static void runway_lists()
{
    // Both lists hold three states; preferences and peers may send anything.
    atm.rway_fric_code = intlim(atm.rway_fric_code, 0, 2);
    atm.rway_patchy = intlim(atm.rway_patchy, 0, 1);
    const bool thawed = !(con.lcl_T_cel <= 0.0f);   // a NaN reads as above freezing
    BTN_textlist(800, 520, &atm.rway_fric_code, mnw.text[thawed ? 184 : 185], mnw.text[186]);
    if (atm.rway_fric_code != 0) BTN_textlist(885, 520, &atm.rway_patchy, mnw.text[525], mnw.text[183]);
}

// ---- real weather ----

static void real_weather()
{
    const int had_download = atm.download_rwx;
    if (BTN_bool(670, 440, &atm.download_rwx, mnw.text[96], 0)) {
        if (atm.download_rwx && !had_download) atm.use_rwx = 1;
        atm.rwx_next_check_time = 0.0f;   // the world update's next cycle runs at once
    }
    if (BTN_bool(670, 410, &atm.use_rwx, mnw.text[99], 0) && !atm.use_rwx) atm.download_rwx = 0;
    BTN_flt_range(780, 365, &atm.rwx_check_interval, 3, 0, 60, 900, mnw.text[97]);
    BTN_flt_range(930, 365, &atm.rwx_max_vis_nm, 2, 0, 5, 25, mnw.text[98]);
    BTN_display_number(940, 440, atm.rwx_percent_downloaded, 3, 0,
                       "download|% { This is what percentage of the file is downloaded from the net right now. "
                       "Of course this resets to 0 every time the file is re-downloaded.");
}

// ---- the radar preview ----

static constexpr float radar_x1 = 666, radar_x2 = 982, radar_y1 = 46, radar_y2 = 316;

// where v lies from a to b, mapped onto lo..hi and held there; the middle for equal or
// unusable bounds and for a position that is no number
static float box_position(float v, float a, float b, float lo, float hi)
{
    const float mid = 0.5f * (lo + hi);
    if (!(a != b) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(v)) return mid;
    return fltlim(lo + (v - a) * (hi - lo) / (b - a), lo, hi);
}

static void radar_box()
{
    BTN_frame2(15, radar_x1, radar_y1, radar_x2 - radar_x1, radar_y2 - radar_y1, mnw.text[347]);
    if (atm.rain_set > 0.0f) {
        const float x1 = radar_x1 + 5, y1 = radar_y1 + 5, x2 = radar_x2 - 5, y2 = radar_y2 - 5;
        radar_tex_plot(x1, y1, x2, y2, x1, y1, x1, y2, x2, y2, x2, y1, 1.0f);
    }
    // North up: the region's north edge (lo_z, z points south) at the box's top.
    const float x = box_position(flt[0].dob_x, env.lo_x, env.hi_x, radar_x1, radar_x2);
    const float y = box_position(flt[0].dob_z, env.hi_z, env.lo_z, radar_y1, radar_y2);
    plot_icon(x, y, 45, 99, 0);
}

// ---- regenerate and randomise ----

static void regenerate()
{
    atm.weather_seed = (uint8_t)(RAND_next() * 256 / 32768);
    // A worker growing the field owns it; the preview keeps the old storms then.
    if (wxr_in_job.load() != 0) return;
    gen_wx_all();
    radar_tex_update();
}

static float draw01() { return (float)RAND_next() / 32767.0f; }

static void randomise()
{
    const float R = [] { const float r = draw01(); return r * r; }();
    const float W = 0.01f + 0.99f * draw01();
    const float c = 2.0f * draw01() - 1.0f;
    atm.rate_change = c < 0.0f ? -c * c : c * c;
    atm.rain_set = W * (0.5f + draw01());
    atm.tstm_set = W * (0.5f + draw01());
    atm.burst_prob = R * (0.5f + draw01());
    atm.wind_tbl = R * (0.5f + draw01());
    assign_wind_tbl(1.0f);

    // Terrain above the top would leave no room: the top then sits one layer above it.
    const float thick_m = 914.4f * con.fttomtrs;
    const float G = flt[0].terrain_y_cg + 50.0f * con.fttomtrs;
    float T = 30000.0f * con.fttomtrs;
    if (std::isfinite(G) && G + thick_m > T) T = G + thick_m;
    const float lo = std::isfinite(G) ? G : 50.0f * con.fttomtrs;
    float h[4];
    for (int n = 0; n < 4; n++) {
        const float k = 0.5f + 0.25f * (float)n + 0.25f * draw01();
        h[n] = fltlim(lo + (1.0f - W * k) * (T - lo), lo, T);
    }
    // The larger k lies lower: each layer's tops take the higher of its pair, and at
    // least the one-layer thickness above its base.
    for (int k = 0; k < 2; k++) {
        float base = fltmin2(h[2 * k], h[2 * k + 1]), tops = fltmax2(h[2 * k], h[2 * k + 1]);
        if (tops - base < thick_m) {
            if (base + thick_m <= T) tops = base + thick_m;
            else base = tops - thick_m;
        }
        atm.base_h_MSL[k] = base;
        atm.tops_h_MSL[k] = tops;
    }
    for (int k = 0; k < 2; k++) atm.cld_type[k] = (int)fltlim(5.0f * W * (0.5f + 1.5f * draw01()), 0.0f, 5.0f);
    const float M = max_vis_ter_mtrs[planet_index()];
    atm.vis_rep = fltlim(100.0f + (1.0f - W * (0.5f + 0.5f * draw01())) * (M - 100.0f), 100.0f, M);
    con.sl_T_cel = -10.0f + 40.0f * draw01();
    con.sl_P_pas = (29.8f + 0.4f * draw01()) * con.hg_topas;
    // Only the lower layer's type decides here, unlike the panel's rule of either layer.
    if (atm.cld_type[0] != 5) atm.rain_set = atm.tstm_set = 0.0f;
}

// ---- the waves tab ----

static void waves_tab()
{
    float ft = atm.wave_amp * con.mtrstoft;
    const float was = ft;
    if (BTN_flt_range(130, 215, &ft, 3, 1, 0, 20, mnw.text[187]) || !(ft == was)) atm.wave_amp = ft * con.fttomtrs;
    WORLD_waves();
    BTN_display_number(132, 165, std::trunc(atm.wave_length * con.mtrstoft), 3, 0, mnw.text[4]);
    BTN_display_number(132, 115, std::trunc(atm.wave_speed * con.msctokts), 3, 0, mnw.text[5]);
    float dir = (float)atm.wave_dir;
    if (BTN_flt_range(130, 65, &dir, 3, 0, 0, 360, mnw.text[188]) || dir != (float)atm.wave_dir)
        atm.wave_dir = (int)dir;
}

// ---- the sky tab ----

static void sky_tab()
{
    BTN_bool(100, 615, &atm.plot_aurora,
             "|Aurora Borealis visible { Check this to see the Aurora Borealis at night in the Northerly direction", 0);
    atm.meteorite_code = intlim(atm.meteorite_code, 0, 4);
    BTN_textlist(100, 565, &atm.meteorite_code, mnw.text[170], mnw.text[171]);
}

// ---- the frame ----

// Mars has no rain and no weather service: its sky stays dry whatever was entered.
static void mars_sky()
{
    if (env.planet != 1) return;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    atm.rain_set = atm.tstm_set = 0.0f;
    atm.use_rwx = 0;
}

static void weather_tab()
{
    BTN_subwin(34, 13, 346, 10, 300, -1, "", nullptr, nullptr);
    BTN_subwin(0, 13, 656, 10, -1, 316, "", nullptr, nullptr);
    BTN_subwin(0, 13, 656, 336, -1, 130, "", nullptr, nullptr);
    BTN_subwin(0, 13, 656, 476, -1, 80, "", nullptr, nullptr);
    BTN_subwin(34, 13, 656, 566, -1, -1, "", nullptr, nullptr);

    util_atm_apt_tim(4);
    real_weather();
    wind_altitudes();
    wind_sliders();
    thermals();
    runway_follows_rain();
    runway_lists();
    radar_box();
    if (BTN_action(824, 28, 0, 0, mnw.text[348])) regenerate();
    if (BTN_action(0.5f * mnw.win_dx, 28, 0, 0, mnw.text[349])) {
        randomise();
        mars_sky();
        MACIBM_startwind(0, "from randomize weather");
        return;
    }
    mars_sky();
}

void manage_wxr()
{
    BTN_fillwin(1, 1);
    set.wxrW_tab = intlim(set.wxrW_tab, 0, 2);
    BTN_tab(0, 0, &set.wxrW_tab, mnw.text[397]);
    BTN_tab(1, 0, &set.wxrW_tab, mnw.text[398]);
    BTN_tab(2, 0, &set.wxrW_tab, mnw.text[526]);
    switch (set.wxrW_tab) {
    case 0: weather_tab(); break;
    case 1: waves_tab(); break;
    default: sky_tab(); break;
    }
}
