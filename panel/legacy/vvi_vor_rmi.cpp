// The legacy vertical-speed indicators: the needle dials on their two-segment laws, the
// linear tape, the digital readout and the adaptive dial.
#include <cmath>

#include "graphics2d/panel_number.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/legacy_services.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

constexpr int SLOTS = 300;

// The needle dials: the law, the needle kind and the pivot's x in units.
struct old_vvi_dial {
    int type, law_type;   // law_type: the dial law shared with the current panel's dials
    int needle;
    float x;
};
constexpr old_vvi_dial old_vvi_dials[] = {
    {122, 122, 11, 0}, {123, 123, 11, 0}, {124, 124, 13, 0}, {125, 125, 13, 0}, {126, 126, 13, 0},
    {127, 127, 14, 0}, {128, 128, 14, 0}, {129, 129, 14, 0}, {421, 122, 13, 0}, {172, -1, 15, 17},
};
// the EFIS dial keeps its own older law, not the current 172 row
constexpr vvi_scale old_efis_vvi = {172, 1000, 6000, 30, 70, 0.65f, 0};

}  // namespace

bool OLD_efis_live() { return set.avionics && tot_volt_avail() > 0.1f && flt[0].fail_stat[7] != 6; }

float OLD_vvi_dial_deg(int type, float fpm)
{
    const vvi_scale* s = nullptr;
    for (const old_vvi_dial& d : old_vvi_dials)
        if (d.type == type) s = d.law_type < 0 ? &old_efis_vvi : vvi_scale_of(d.law_type);
    if (!s) return 0.0f;
    return fltlim(vvi_law_deg(*s, fpm), -s->full_deg, s->full_deg);
}

void OLD_update_VVI()
{
    const float vvi = flt[0].vvi_ind_fpm;
    const int type = ins_type;
    if (type == 130) {
        OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, vvi / 100.0f, 1, 10, 5, 2, 0, 110);
        return;
    }
    if (type == 181) {
        // the number routine draws in any pass, unlike the part primitives
        if (!pan_acting && OLD_efis_live()) OLD_OGL_number(45, -12, -4, vvi, 4, 0, 1, 110);
        return;
    }
    if (type == 440) {
        OLD_update_eng_asi(440, 0, 0, 0, 0);
        return;
    }
    const old_vvi_dial* dial = nullptr;
    for (const old_vvi_dial& d : old_vvi_dials)
        if (d.type == type) dial = &d;
    if (!dial || (type == 172 && !OLD_efis_live())) return;
    // a reading lost to NaN leaves the needle where it last stood; 0 at load is level flight
    static float shown[SLOTS];
    float& ang = shown[intlim(ins_index, 0, SLOTS - 1)];
    if (!std::isnan(vvi)) ang = OLD_vvi_dial_deg(type, vvi);
    OLD_plot_INS_needle(dial->x, 0, ang + VVI_ZERO_DEG, dial->needle);
}
