// The EFIS elements read the flight, navigation, weather and aircraft records and draw;
// their only state is the two indicators' display timers, written in the acting pass.
#include "panel/glass/efis_elements.h"

#include <cmath>
#include <cstring>

#include "aircraft/acf_parts.h"
#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/flight_ins.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/gauges/tapes.h"
#include "panel/glass/glass_hsi.h"
#include "panel/glass/hits_view.h"
#include "panel/glass/panel_text.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

namespace {

// Set in the acting pass and read in the drawing passes. Both start at 0, so the indicators stay
// hidden until something moves them.
float gear_timeout, flap_timeout;   // totl_time until which the indicator shows

// Depends on ins_index, so these three helpers answer for the slot being drawn at the moment and
// their results must not be kept for another slot.
int layer_tex(int layer) { return PAN_layer_tex(layer, ins_index); }
float vis_x(int layer) { return ren.tex_dx_vis[layer_tex(layer)]; }
float vis_y(int layer) { return ren.tex_dy_vis[layer_tex(layer)]; }

void background(int frame, float frames, int layer) { plot_ins_overlay(0, 0, 0, frame, frames, 1, 0, layer); }

void airspeed_tape()
{
    const float dx_char = vis_x(4) * inv_num_NUM;
    // v_ind_kts is already in knots, so only the statute mile reading needs a factor: 100 knots
    // becomes about 115.
    const float spd = flt[0].v_ind_kts * (veh[0].asi_is_kts ? 1.0f : con.nm_to_sm);
    background(0, 1, 3);
    plot_clear_tape(1 - 3 * dx_char, 1 + dx_char, 0, ren.tex_dx_tot[layer_tex(3)], spd, 4, sma_tic_scroll[11],
                    big_tic_scroll[11], num_mod_scroll[11], scale_scroll[11], 1);
    // The parts are laid down back to front: scale backing, moving tape, first frame of layer 2,
    // rolling digits, then the second frame on top of the digits. Changing the order would cover
    // the wrong part.
    background(0, 5, 2);
    plot_solid_0_10_vert(-9, 0, spd, 3, -1, -1, 1);
    background(1, 5, 2);
}

void altitude_tape()
{
    const float dx_char = vis_x(4) * inv_num_NUM;
    const float alt = flt[0].h_ind_ft;
    background(0, 1, 3);
    plot_clear_tape(1 - 3 * dx_char, 1 - 5 * dx_char, 0, ren.tex_dx_tot[layer_tex(3)], alt, 6, sma_tic_scroll[10],
                    big_tic_scroll[10], num_mod_scroll[10], scale_scroll[10], 2);
    background(0, 6, 2);
    // The rolling digits are given tens of feet, so four of them are enough for 12340 ft: the
    // value passed is 1234.
    plot_solid_0_10_vert(6, 0, alt * 0.1f, 4, -1, -1, 1);
    background(1, 6, 2);
}

void gear_indicator()
{
    const float* d = veh[0].gear_deploy;
    const bool down = d[67] > 0.99f && d[68] > 0.99f && d[69] > 0.99f;
    // All three legs must agree. One leg down with the other two up is neither down nor up and
    // counts as moving, the same as a leg halfway.
    const bool up = d[67] < 0.01f && d[68] < 0.01f && d[69] < 0.01f;
    // The timer is renewed in every acting pass while the gear moves, so the indicator stays up
    // through the whole travel and for 10 seconds after the last leg arrives. It then shows frame
    // 0 for down or 2 for up.
    if (pan_acting && !down && !up) gear_timeout = mnw.totl_time + 10.0f;
    if (gear_timeout > mnw.totl_time) background(down ? 0 : (up ? 2 : 1), 3, 1);
}

// The station ident of a receiver, bounded however the record was filled.
void ident(int radio, char out[sizeof nav.nav_id[0]])
{
    // Looks at one character less than the field holds, which leaves room in out for the closing
    // zero even when the record has none.
    const size_t n = strnlen(nav.nav_id[radio], sizeof nav.nav_id[0] - 1);
    memcpy(out, nav.nav_id[radio], n);
    out[n] = 0;
}

void bearing_box()
{
    // Instrument 176 follows the first selector with radios 0 and 2, instrument 177 the second
    // with radios 1 and 3. A selector at 2 takes the lower radio of the pair, at 0 the upper.
    const int sel = ins_type == 176 ? nav.EFIS_1_sel : nav.EFIS_2_sel;
    const int nav_radio = ins_type == 176 ? 0 : 1;
    int radio, row;
    if (sel == 2) {
        radio = nav_radio;
        row = nav.type[radio] == 3 ? 0 : 2;
    } else if (sel == 0) {
        radio = nav_radio + 2;
        row = 1;
    } else {
        return;   // no source chosen: not even the box
    }
    // row does two jobs: it picks the frame of the box here and the font band of both texts below,
    // so the two keep matching.
    background(row, 3, 1);
    char id[sizeof nav.nav_id[0]];
    ident(radio, id);
    TEXT_plot_string(0, -7, id, (float)row);
    char dme[6];
    EFIS_dme_text(nav.dme_dist_nm[radio], dme);
    TEXT_plot_string(0, -15, nav.has_dme[radio] ? dme : "---", (float)row);
}

void two_digits(int v, char out[3])
{
    out[0] = int_to_char((v / 10) % 10);
    out[1] = int_to_char(v % 10);
    out[2] = 0;
}

void waypoint_box()
{
    int row = 2;
    if (nav.map_mode == 1 && nav.gps_type == 3) row = 1;
    if (nav.map_mode == 0 && (nav.gps_type == 4 || nav.gps_type == 5)) row = 0;
    // Entry 4 comes after the four radios that bearing_box reads and belongs to the waypoint. A
    // value that is not finite is set to 0 next, because it would otherwise run on into the
    // conversions to int below.
    float dist = nav.dme_dist_nm[4];
    if (!std::isfinite(dist)) dist = 0.0f;
    // standing, the time to a waypoint ahead is the most the box shows, to one here none
    const float v_msc = flt[0].V_msc;
    // Hours to go, at most 999: 30 nm at 120 knots is 0.25. The speed test prevents a division by
    // zero.
    const float ete_h = v_msc > 0.01f ? fltlim(dist / (v_msc * con.msctokts), 0.0f, 999.0f) : (dist > 0.0f ? 999.0f : 0.0f);
    // Seconds of the day, carried past midnight: at 23:50, which is 85800, a quarter of an hour
    // more is 86700 and wraps to 300, or 00:05.
    const float eta = fltwrap(mnw.zulu_time + ete_h * 3600.0f, 0.0f, 86400.0f);
    background(0, 2, 1);
    char id[sizeof nav.nav_id[0]];
    ident(4, id);
    TEXT_plot_string(-4, 2, id, (float)row);
    // Both parts are cut off, not rounded: 5000 seconds is 1 hour and 1400 seconds over, which
    // shows as 01 and 23.
    const int hors = (int)(eta / 3600.0f), mins = (int)((eta - (float)hors * 3600.0f) / 60.0f);
    char t[3];
    two_digits(hors, t);
    TEXT_plot_string(-4, -6, t, 0);
    two_digits(mins, t);
    TEXT_plot_string(6, -6, t, 0);
    char dme[6];
    EFIS_dme_text(dist, dme);
    TEXT_plot_string(-10, -14, dme, 0);
}

void flap_indicator()
{
    const float rat = flt[0].flap_rat;
    // Renewed whenever the flaps are out, moving or not, so the indicator stays as long as they
    // are extended and for 10 seconds after they come in.
    if (pan_acting && rat > 0.01f) flap_timeout = mnw.totl_time + 10.0f;
    if (!(flap_timeout > mnw.totl_time)) return;
    background(0, 1, 1);
    const int tex2 = layer_tex(2);
    const float w2 = vis_x(2), W2 = ren.tex_dx_tot[tex2], h1 = vis_y(1), S = ins_size;
    const float sdx = w2 / 6.0f, s2 = W2 > 0.0f ? w2 / 3.0f / W2 : 0.0f;
    // The bar hangs from the top of layer 1 and grows downwards with the flap ratio: at 0 it has
    // no length, at 1 it reaches the bottom edge.
    const float y_top = h1 / 2.0f, y_bot = y_top - h1 * rat;
    // The quad stretches a thin strip from the middle of the texture, 0.49 to 0.51, over the
    // length of the bar, so the picture looks the same at any flap setting.
    if (!pan_acting)
        OGL_2dquad(tex2, 44, 1.0f, -sdx * S, y_bot * S, 0, 0.49f, -sdx * S, y_top * S, 0, 0.51f, sdx * S, y_top * S, s2,
                   0.51f, sdx * S, y_bot * S, s2, 0.49f, 1, 5);
    const bool in_transit = std::fabs(rat - flt[0].flap_rqst) > 0.001f;
    plot_ins_overlay(0, y_bot, 0, in_transit ? 1 : 2, 3, 1, 0, 2);
    const veh_struct& v = veh[0];
    // The ratio times the angle of the full detent gives degrees: 0.5 with a full setting of 40
    // reads 20.
    NUM_plot_number(7, y_bot, rat * v.flap_dn[flap_full_detent(v)], 2, 0, in_transit ? 2 : 0);
}

void localizer_scale()
{
    const int w = HSI_nav_source();
    // Source 4 has no radio type to check and is accepted as it is; a radio with type 0 leaves the
    // scale blank, backing included.
    if (w != 4 && nav.type[w] == 0) return;
    background(0, 1, 1);
    const float half = vis_x(1) / 2.0f;
    // 15 units a dot, stopped at the edge of the backing so that a large deviation cannot push the
    // marker off the scale.
    plot_ins_overlay(fltlim(15.0f * nav.hdef_dot[w], -half, half), 0, 0, 0, 1, 1, 1, 2);
}

void glideslope_scale()
{
    const int w = HSI_nav_source();
    if (w == 4 || nav.type[w] != 4) return;
    background(0, 1, 1);
    const float half = vis_y(1) / 2.0f;
    // The sign is turned round: a positive vdef_dot moves the marker down. It too stops at the
    // edge of the backing.
    plot_ins_overlay(0, fltlim(-15.0f * nav.vdef_dot[w], -half, half), 0, 0, 1, 1, 1, 2);
}

void baro_setting()
{
    background(con.metric_press ? 1 : 0, 2, 1);
    // Inches of mercury are shown without a point, so 29.92 is passed as 2992; the metric setting
    // uses its own factor and background frame.
    NUM_plot_number(-16, -1, nav.baro_setting_HG * (con.metric_press ? con.hg_tomil : 100.0f), 4, 0, 0);
}

// Uses the two horizontal speeds alone, so a climb adds nothing: 30 and 40 m/s give 50 m/s, about
// 97 knots.
float ground_speed_kts() { return sqrtf(flt[0].vx * flt[0].vx + flt[0].vz * flt[0].vz) * con.msctokts; }
float deg360(float a) { return fltwrap(a, 0.0f, 360.0f); }

void wind_box()
{
    const flt_struct& f = flt[0];
    NUM_plot_number(-13, 15, ground_speed_kts(), 3, 0, 8);
    NUM_plot_number(15, 15, f.AV_msc * con.msctokts, 3, 0, 5);
    // The variation is added before wrapping, because the sum can leave the circle: 350 with a
    // variation of 15 is 365 and reads 5.
    NUM_plot_number(-25, 5, deg360(atm.wind_dir_true + env.mag_var), 3, 0, 2);
    NUM_plot_number(0, 5, atm.wind_spd_msc * con.msctokts, 2, 0, 0);
    // the wind off the nose in flight, swinging to a tail wind as the airspeed falls to 0
    const float ang = (atm.wind_dir_true - f.psi) * fltlim(f.AV_msc, 0.0f, 1.0f) + 180.0f;
    plot_ins_overlay(-15, -10, ang, 0, 1, 1, 1, 2);
}

// Lists the types handled by the second switch of update_EFIS_element. A new element of that kind
// must be added to both: missing here it raises the fatal alert, missing there it draws an empty
// box.
bool has_background(int type)
{
    switch (type) {
    case 172: case 175: case 179: case 180: case 181: case 182: case 451: case 452: return true;
    default: return false;
    }
}

}  // namespace

void EFIS_dme_text(float nm, char out[6])
{
    float tenths = std::fabs(nm) * 10.0f;
    if (!(tenths >= 0.0f)) tenths = 0.0f;
    // Keeps the conversion to long in range. The digits are then cut, not rounded: 123.46 gives
    // 1234 tenths and "123.4". From 1000 nm up the highest digit is dropped, so 1234.5 reads
    // "234.5".
    if (tenths > 1e9f) tenths = 1e9f;
    const long n = (long)tenths;
    out[0] = int_to_char((int)((n / 1000) % 10));
    out[1] = int_to_char((int)((n / 100) % 10));
    out[2] = int_to_char((int)((n / 10) % 10));
    out[3] = '.';
    out[4] = int_to_char((int)(n % 10));
    out[5] = 0;
}

void update_EFIS_element()
{
    // The voltage test is written as a negated comparison, so a voltage that is not a number also
    // leaves the element blank.
    if (!set.avionics || !(tot_volt_avail() > 0.1f) || flt[0].fail_stat[7] == FLT_FAILED) return;
    const int type = ins_type;
    // These elements draw their own backing, or decide for themselves whether to show one, and
    // return. Whatever passes this switch gets the plain background below.
    switch (type) {
    case 166: case 484: update_art_horiz(); return;
    case 167: case 168: case 169: update_glass_HSI(); return;
    case 445: update_glass_ASI_trend(); return;
    case 170: airspeed_tape(); return;
    case 171: altitude_tape(); return;
    case 184: gear_indicator(); return;
    case 176: case 177: bearing_box(); return;
    case 178: waypoint_box(); return;
    case 191: case 435: update_HITS(); return;
    case 183: flap_indicator(); return;
    case 173: localizer_scale(); return;
    case 174: glideslope_scale(); return;
    case 586: baro_setting(); return;
    default: break;
    }
    if (!has_background(type)) {
        MACIBM_alert(0, "Bad EFIS element type!", "", "", ins_row(type), ALERT_FATAL);
        return;
    }
    background(0, 1, 1);
    const flt_struct& f = flt[0];
    switch (type) {
    case 172: update_VVI(); break;
    case 175: wind_box(); break;
    case 179: NUM_plot_number(-1, 0, ground_speed_kts(), 3, 0, 0); break;
    case 180: NUM_plot_number(-18, 2, f.Mach, 5, 3, 0); break;
    case 181: NUM_plot_number(-12, -4, f.vvi_ind_fpm, 4, 0, 0); break;
    case 182:
        if (nav.radalt_bug_ft > 0.0f) NUM_plot_number(-3, 0, nav.radalt_bug_ft, 4, 0, 0);
        break;
    case 451: NUM_plot_number(2, -3, deg360(nav.OBS_mag[0]), 3, 0, 0); break;
    case 452: NUM_plot_number(2, -3, deg360(nav.OBS_mag[1]), 3, 0, 0); break;
    default: break;
    }
}
