// The legacy ECAM: its lit page buttons and its display of the engine, fuel, flight-control,
// hydraulic and failure pages, or a rotorcraft's readout page with its spoken warnings.
// The page (nav.mode_ecam) and the warning state are shared with the current panel's
// ECAM, so the joystick and plug-ins see one of each; the acting pass writes them and the
// drawing passes draw from them. Lines, frames and texts of the pages keep their size at
// any ins_size; hit boxes, gauges and the rotorcraft rows scale.
#include "panel/legacy/legacy.h"

#include <cmath>

#include "graphics2d/draw2d.h"
#include "graphics2d/panel_font.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/ecam_row.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/glass/ecam.h"
#include "panel/glass/ecam_pages.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

constexpr int FONT = 110;

bool powered() { return tot_volt_avail() > 0.1f; }
int engines() { return intlim(veh[0].num_engines, 0, 8); }

void text(int col, float x, float y, const char* s) { OLD_OGL_string(col, x, y, s, 9999, FONT); }
void number(int col, float x, float y, float v, int dig, int dec) { OLD_OGL_number(col, x, y, v, dig, dec, 0, FONT); }
void needle(float x, float y) { OLD_plot_INS_needle(x / ins_size, y / ins_size, 0, 38); }

// ---- the engine page ----

struct gauge_kind {
    int first, second;
    bool tape;        // a row of tapes 6 apart, else dials 72 apart
    float x1, x2;     // the tapes' offsets
};
const gauge_kind gauge_kinds[11] = {
    {463, 310, true, -40, 22}, {461, 296, false, 0, 0}, {463, 312, true, -40, 22}, {461, 298, false, 0, 0},
    {309, 313, true, -40, 22}, {295, 299, false, 0, 0}, {311, 313, true, -40, 22}, {297, 299, false, 0, 0},
    {309, 313, true, -40, 22}, {295, 299, false, 0, 0}, {311, 309, true, -60, 0},
};

void flap_and_gear()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    number(51, 51, 42, f.flap_def[8], 2, 0);
    if (std::isfinite(f.flap_rat)) OGL_fillrect(51, 1, 54, 38.0f - 50.0f * f.flap_rat, 5, 50.0f * f.flap_rat);
    OGL_framerect(51, 1, 52, -14, 8, 53);
    text(51, 45, -24, "FLAP");
    const float* g = v.gear_deploy;
    if (g[67] > 0.99f && g[68] > 0.99f && g[69] > 0.99f) text(46, 45, -44, "DOWN");
    else if (g[67] < 0.01f && g[68] < 0.01f && g[69] < 0.01f) text(47, 45, -44, " UP ");
    text(49, 45, -54, "GEAR");
}

void engine_page()
{
    if (ins_type == ECAM_custom) return;
    const gauge_kind& k = gauge_kinds[ins_type - ECAM_rcplin];
    const int n = engines();
    for (int e = 0; e < n; e++) {
        const float fe = (float)e;
        if (k.tape) {
            const int ec = e == n - 1 ? 1 : 2;
            OLD_update_eng_asi(k.first, 6 * fe + k.x1, -10, e, ec);
            OLD_update_eng_asi(k.second, 6 * fe + k.x2, -10, e, ec);
        } else {
            OLD_update_eng_asi(k.first, 72 * fe - 36, 30, e, 1);
            OLD_update_eng_asi(k.second, 72 * fe - 36, -35, e, 1);
        }
    }
    if (ins_type == ECAM_boeing) flap_and_gear();
}

// ---- the fuel page ----

float or_zero(float v) { return std::isnan(v) ? 0.0f : v; }

void fuel_page()
{
    const int n = engines();
    if (n == 0) return;
    const flt_struct& f = flt[0];
    const float lb = con.kgstolbs;
    float y = 48;
    auto row = [&](const char* label, float value, int dig, int dec) {
        text(55, -65, y, label);
        number(55, -5, y, value, dig, dec);
        y -= 10;
    };
    row("FUEL 1:          LB", f.m_fuel[0] * lb, 6, 0);
    row("FUEL 2:          LB", f.m_fuel[1] * lb, 6, 0);
    row("FUEL 3:          LB", f.m_fuel[2] * lb, 6, 0);
    const float fuel = or_zero(f.m_fuel[0]) + or_zero(f.m_fuel[1]) + or_zero(f.m_fuel[2]);
    row("FUEL TOT:        LB", fuel * lb, 6, 0);
    y -= 10;
    static const char* const flows[8] = {"FF #1:           PPH", "FF #2:           PPH", "FF #3:           PPH",
                                         "FF #4:           PPH", "FF #5:           PPH", "FF #6:           PPH",
                                         "FF #7:           PPH", "FF #8:           PPH"};
    float flow = 0;
    for (int e = 0; e < n; e++) {
        row(flows[e], f.ENGN_FF_kgs[e] * lb * 3600.0f, 6, 0);
        flow += or_zero(f.ENGN_FF_kgs[e]);
    }
    const float hours = fuel / (flow < 1e-6f ? 1e-6f : flow) / 3600.0f;
    row("ENDURANCE:       HR", hours, 3, 1);
    row("RANGE:           NM", hours * f.V_msc * con.msctokts, 5, 0);
    row("WEIGHT:          LB", f.m_total * lb, 6, 0);
}

// ---- the flight-control page ----

void controls_page()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    static const float outlines[8][4] = {{-68, 27, 63, 22}, {-1, 27, 63, 22}, {-65, 43, 57, 6}, {2, 43, 57, 6},
                                         {-52, 36, 19, 6},  {27, 36, 19, 6},  {-52, 27, 47, 8}, {-1, 27, 47, 8}};
    for (const auto& o : outlines) OGL_framerect(55, 1, o[0], o[1], o[2], o[3]);
    static const char* const labels[3] = {"AILERON ", "RUDDER  ", "ELEVATOR"};
    const float input[3] = {f.FC_roll, f.FC_hdng, f.FC_ptch};
    for (int i = 0; i < 3; i++) {
        const float y = 15.0f - 22.0f * (float)i;
        OGL_line(55, 1, -70, y, 70, y);
        OGL_line(55, 1, -10, y - 4, 50, y - 4);
        OGL_line(55, 1, -10, y - 6, 50, y - 6);
        for (float x : {-10.0f, 19.0f, 48.0f}) OGL_fillrect(55, 1, x, y - 4, 3, 3);
        OLD_OGL_string(55, -67, y - 10, labels[i], 99, FONT);
        needle(20 + 30 * input[i], y - 9);
    }
    if (v.slatEQ && f.slat_rat > 0.01f) {
        const int col = f.slat_rat < 0.99f ? 54 : 46;
        OGL_fillrect(col, 1, -63, 45, 54, 3), OGL_fillrect(col, 1, 4, 45, 54, 3);
    }
    if (v.flapEQ && f.flap_rat > 0.01f) {
        const int col = std::fabs(f.flap_rat - f.flap_rqst) <= 0.01f ? 46 : 54;
        OGL_fillrect(col, 1, -50, 29, 44, 5), OGL_fillrect(col, 1, 1, 29, 44, 5);
    }
    if (v.sbrkEQ && f.sbrk_rat > 0.01f) OGL_fillrect(46, 1, -50, 38, 16, 3), OGL_fillrect(46, 1, 29, 38, 16, 3);
}

// ---- the hydraulic page ----

void hydraulics_page()
{
    for (int k = 0; k < 2; k++) {
        const float y = 12.0f - 18.0f * (float)k;
        OGL_line(45, 1, -70, y - 2, 70, y - 2);
        OGL_line(45, 1, -70, y, 70, y);
        for (float b : {y - 4, y - 6}) OGL_line(53, 1, 8, b, 68, b), OGL_line(54, 1, 23, b, 63, b), OGL_line(46, 1, 38, b, 58, b);
        needle(9 + 53 * rel.hyd_rat, y - 12);
    }
    bool pump1, pump2;
    ECAM_pumps(engines(), &pump1, &pump2);
    text(pump1 ? 63 : 53, -68, 40, "HYDRAULIC PUMP 1");
    text(pump2 ? 63 : 53, -68, 30, "HYDRAULIC PUMP 2");
    text(rel.RAT_on ? 54 : 63, -68, 20, "RAM AIR TURBINE ON");
}

// ---- the failure page ----

void failures_page()
{
    for (int column = 0; column < 2; column++) {
        ecam_fail_row rows[12];
        const int n = ECAM_fail_rows(column, engines(), rows);
        for (int k = 0; k < n; k++) text(rows[k].failed ? 53 : 63, column == 0 ? -68 : 2, 48.0f - 10.0f * (float)k, rows[k].text);
    }
}

// ---- the rotorcraft page ----

void rotor_page()
{
    if (pan_acting) return ECAM_rotor_warnings();
    if (set.ecam_warning > 0) return text(45, -70, 40, ECAM_warning_text());
    if (set.ecam_warning < 0) return;
    ecam_rotor_row rows[9];
    const int n = ECAM_rotor_page(nav.mode_ecam, 0, rows);
    const float s = ins_size;
    for (int k = 0; k < n; k++) {
        const float y = 40.0f - 10.0f * (float)k;
        char digits[16];
        CC_ecam_digits(rows[k].value, rows[k].dig, rows[k].dec, digits);
        text(44, -70 * s, y * s, rows[k].label);
        text(44, CC_ecam_value_x(-70, rows[k].label, rows[k].dig) * s, y * s, digits);
    }
}

}  // namespace

void OLD_update_ECAM_mode()
{
    if (!powered()) return;
    const int b = ins_type - 206;
    if (OLD_but_mouse_region(-10, -10, 10, 10, 0)) nav.mode_ecam = b;
    if (nav.mode_ecam == b) OLD_plot_INS_handle(0, 0, 0);
}

void OLD_update_ECAM_display()
{
    if (!powered()) return;
    if (ins_type >= ECAM_rcplin && ins_type <= ECAM_trbrnd) {
        for (int p = 0; p < 5; p++) {
            const float x = -70.0f + 30.0f * (float)p;
            if (OLD_but_mouse_region(x, -80, x + 20, -60, 0)) nav.mode_ecam = p;
        }
        mnw.win_y += 15;
    }
    if (ins_type == ECAM_duraru_OLD) return rotor_page();
    if (pan_acting || ins_type < ECAM_rcplin || ins_type > ECAM_custom) return;
    switch (nav.mode_ecam) {
    case 0: return engine_page();
    case 1: return fuel_page();
    case 2: return controls_page();
    case 3: return hydraulics_page();
    case 4: return failures_page();
    default: return;
    }
}
