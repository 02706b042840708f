// The legacy EFIS option panel, whose buttons switch the moving maps' layers, and the
// EFIS elements: the primary ones handed to their gauge families, the readouts drawn here.
#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

bool powered() { return set.avionics && tot_volt_avail() > 0.1f; }

// Into 0-upper; the upper bound itself stays.
float into(float v, float upper)
{
    // An infinite or NaN value would leave the loops below either endless or with nothing to wrap,
    // so it reads as zero.
    if (!std::isfinite(v)) return 0.0f;
    // Far values are cut down first: 1500 with an upper of 360 becomes 60 in one step. For a huge
    // float, subtracting 360 can round back to the same number and the loop would never end. fmod
    // keeps the sign, so a negative rest is still lifted below.
    if (std::fabs(v) > 4.0f * upper) v = std::fmod(v, upper);
    while (v < 0.0f) v += upper;
    while (v > upper) v -= upper;
    return v;
}

void number(int col, float x, float y, float v, int dig, int dec) { OLD_OGL_number(col, x, y, v, dig, dec, 0, 110); }

void wind()
{
    // Reaches 1 at a wind of 0.01 m/s, so the direction is scaled towards zero only in a near
    // calm.
    const float k = fltlim(atm.wind_spd_msc * 100.0f, 0.0f, 1.0f);
    const float d = atm.wind_dir_true * (std::isfinite(k) ? k : 0.0f);
    number(45, -19, 9, flt[0].V_msc * con.msctokts, 3, 0);
    number(45, 13, 9, flt[0].AV_msc * con.msctokts, 3, 0);
    number(45, -28, 0, into(d + env.mag_var, 360.0f), 3, 0);
    number(45, 0, 0, atm.wind_spd_msc * con.msctokts, 2, 0);
    // Turned by 180 to point where the wind blows to, relative to the nose: wind from 270 with psi
    // at 90 gives 360, which into() leaves as 360.
    OLD_plot_INS_needle(-19, -12, into(d - flt[0].psi + 180.0f, 360.0f), 46);
}

void source(int sel, int vor, int adf)
{
    // Any selection other than 2 or 0 leaves the readout blank.
    if (sel != 2 && sel != 0) return;
    const int r = sel == 2 ? vor : adf, col = sel == 2 ? 46 : 55;
    OLD_plot_INS_handle(0, 6, sel == 2 ? 1 : 0);
    if (!nav.has_dme[r]) {
        OLD_OGL_string(col, -12, -5, "---", 9999, 110);
        return;
    }
    OLD_OGL_string(col, -12, -5, nav.nav_id[r], 9999, 110);
    number(col, -12, -15, nav.dme_dist_nm[r], 4, 1);
}

// Hours to go held to 0-999, a standstill taking the longest.
float hours_to_go()
{
    const float kts = flt[0].V_msc * con.msctokts, dist = nav.dme_dist_nm[4];
    // Written as negated comparisons so that a NaN takes the early return too.
    if (!(dist > 0.0f)) return 0.0f;
    if (!(kts > 0.0f)) return 999.0f;
    return fltlim(dist / kts, 0.0f, 999.0f);
}

void waypoint()
{
    // Arrival time in seconds of the day: 84600 (23:30) plus one hour is 88200, which wraps to
    // 1800 and shows 00:30. Exactly 86400 is kept and shows 24:00, hence the hour limit of 24.
    const float a = into(mnw.zulu_time + 3600.0f * hours_to_go(), 86400.0f);
    int h = (int)(a / 3600.0f);
    int m = (int)((a - 3600.0f * (float)h) / 60.0f);
    m = intlim(m, 0, 59);
    h = intlim(h, 0, 24);
    OLD_OGL_string(45, 0, 6, nav.nav_id[4], 9999, 110);
    OLD_OGL_string(45, 0, -3, "  :  z", 9999, 110);
    OLD_OGL_string(45, 0, -12, "     nm", 9999, 110);
    number(45, 0, -3, (float)h, 2, 0);
    number(45, 18, -3, (float)m, 2, 0);
    number(45, 0, -12, nav.dme_dist_nm[4], 5, 1);
}

void gear()
{
    const float* g = &veh[0].gear_deploy[67];
    // With the three values in transit or in disagreement, neither picture is drawn.
    if (g[0] < 0.01f && g[1] < 0.01f && g[2] < 0.01f) OLD_plot_INS_handle(0, 0, 0);
    else if (g[0] > 0.99f && g[1] > 0.99f && g[2] > 0.99f) OLD_plot_INS_handle(0, 0, 1);
}

}  // namespace

void OLD_update_EFIS_mode()
{
    if (ins_type != 192 || !powered()) return;
    int* const sw[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt, &nav.EFIS_fix, &nav.EFIS_vor, &nav.EFIS_ndb};
    const float s = ins_size;
    for (int k = 0; k < 6; k++) {
        const float x1 = -58.0f + 20.0f * (float)k;
        // The region is tested before pan_acting so that every pass calls it, while only the
        // acting pass flips the layer.
        if (OLD_but_mouse_region(x1, -9, x1 + 14, 5, 0) && pan_acting) *sw[k] = *sw[k] == 0 ? 1 : 0;
        if (*sw[k]) OLD_plot_INS_handle((x1 + 7.0f) * s, -2.0f * s, 0);
    }
}

void OLD_update_EFIS_element()
{
    if (!powered() || flt[0].fail_stat[7] == FLT_FAILED) return;
    // This second failure blanks only the readouts of 179 and 183; the one tested above blanks
    // every element.
    const bool efis2 = flt[0].fail_stat[8] == FLT_FAILED;
    const int t = ins_type;
    switch (t) {
    // These families are called in the acting pass as well, so they must stay ahead of the
    // pan_acting return.
    case 166: case 484: OLD_update_arthoriz(); return;
    case 167: case 168: case 169: OLD_update_DG_HSI(); return;
    case 170: OLD_update_airspeed(); return;
    case 171: OLD_update_altitude(); return;
    case 172: case 181: OLD_update_VVI(); return;
    case 173: case 174: OLD_update_loc_gls(flt[0].psi_ind_mag[1]); return;
    default: break;
    }
    // the readouts below draw only
    if (pan_acting) return;
    switch (t) {
    case 175: wind(); return;
    case 176: source(nav.EFIS_1_sel, 0, 2); return;
    case 177: source(nav.EFIS_2_sel, 1, 3); return;
    case 178: waypoint(); return;
    case 179:
        if (!efis2) number(45, -9, -4, std::sqrt(flt[0].vx * flt[0].vx + flt[0].vz * flt[0].vz) * con.msctokts, 3, 0);
        return;
    case 180: number(45, -6, -4, flt[0].Mach, 5, 3); return;
    case 182: number(45, -4, -4, nav.radalt_bug_ft, 4, 0); return;
    case 183: {
        if (efis2) return;
        // Half flaps give a length of 17.5 starting at -3.5; start and length always add up to 14,
        // so that edge stays put as the bar grows.
        const float f = fltlim(flt[0].flap_rat, 0.0f, 1.0f), len = 35.0f * (std::isfinite(f) ? f : 0.0f);
        if (len > 0.0f) OGL_fillrect(51, 1.0f, -5, 14 - len, 9, len);
        return;
    }
    case 184: gear(); return;
    case 451: number(45, 4, -4, into(nav.OBS_mag[0], 360.0f), 4, 0); return;
    case 452: number(45, 4, -4, into(nav.OBS_mag[1], 360.0f), 4, 0); return;
    default: return;
    }
}
