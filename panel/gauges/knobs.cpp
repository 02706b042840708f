#include "panel/gauges/knobs.h"

#include <cmath>

#include "aircraft/ins_path.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

float knob_wrap360(float v)
{
    if (!std::isfinite(v)) return 0.0f;
    if (std::fabs(v) > 7200.0f) v = std::fmod(v, 360.0f);
    while (v < 0.0f) v += 360.0f;
    while (v > 360.0f) v -= 360.0f;
    return v;
}

namespace {

enum knob_law { LIMIT, WRAP };

struct knob_struct {
    float* var;
    float click, rate;   // step of a click; per second once held
    knob_law law;
    float lo, hi;        // LIMIT's range
    float sign;          // -1: the variable turns against the knob
};

bool knob_of(int type, knob_struct& k)
{
    switch (type) {
    case 39: case 248: case 249: k = {&ren.pan_brt, 0.1f, 0.3f, LIMIT, 0.1f, 1.0f, 1.0f}; return true;
    case 40: case 250: case 274: k = {&ren.hud_brt, 0.1f, 0.3f, LIMIT, 0.1f, 1.0f, 1.0f}; return true;
    case 500: case 501: case 502: k = {&ren.ins_brt, 0.1f, 0.3f, LIMIT, 0.1f, 1.0f, 1.0f}; return true;
    case 41: case 513: case 514: k = {&nav.baro_setting_HG, 0.01f, 0.1f, LIMIT, 0.0f, 35.0f, 1.0f}; return true;
    case 42: case 503: case 506: k = {&nav.OBS_mag[0], 1.0f, 30.0f, WRAP, 0, 0, 1.0f}; return true;
    case 43: case 504: case 507: k = {&nav.OBS_mag[1], 1.0f, 30.0f, WRAP, 0, 0, 1.0f}; return true;
    case 375: case 505: case 508: {
        const int r = nav.HSIsel == 2 ? 4 : nav.HSIsel == 1 ? 1 : 0;   // a source out of range reads NAV 1
        k = {&nav.OBS_mag[r], 1.0f, 30.0f, WRAP, 0, 0, 1.0f};
        return true;
    }
    case 44: case 509: case 511: k = {&nav.card_psi_mag[2], 1.0f, 30.0f, WRAP, 0, 0, -1.0f}; return true;
    case 45: case 510: case 512: k = {&nav.card_psi_mag[3], 1.0f, 30.0f, WRAP, 0, 0, -1.0f}; return true;
    case 46: case 515: case 516:
        k = {&nav.radalt_bug_ft, 10.0f, nav.radalt_bug_ft < 500.0f ? 100.0f : 500.0f, LIMIT, 0.0f, 2500.0f, 1.0f};
        return true;
    case 478: k = {&nav.hdg_hold_mag, 1.0f, 30.0f, WRAP, 0, 0, 1.0f}; return true;
    case 517: case 518: k = {&nav.ah_adjust, 1.0f, 10.0f, LIMIT, -5.0f, 5.0f, 1.0f}; return true;
    case 519: k = {&flt[0].dg_drift[0], 1.0f, 30.0f, WRAP, 0, 0, -1.0f}; return true;
    default: return false;
    }
}

}  // namespace

void update_rhe(float x, float y, int lcl_type)
{
    knob_struct k;
    if (!knob_of(lcl_type, k)) {
        MACIBM_alert(0, "Bad update_rhe type!", "", "", ins_row(ins_type), ALERT_FATAL);
        return;
    }
    const float step = but_scroll(0, x, y, 10.0f, k.click, k.rate, 1);
    if (step == 0.0f) return;
    const float v = *k.var + k.sign * step;
    *k.var = k.law == WRAP ? knob_wrap360(v) : fltlim(std::isfinite(v) ? v : k.lo, k.lo, k.hi);
}
