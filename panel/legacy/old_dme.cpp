// The legacy DME heads: their own receiver's readouts and frequency, or NAV 1's or NAV 2's
// distance, speed and time, on pages chosen by buttons. Knob steps and presses happen in
// the acting pass; the drawing passes show nav.
#include <cmath>
#include <cstdio>

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "panel/radios/freq_step.h"
#include "graphics2d/panel_font.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

namespace {

constexpr int DME_RX = 5;   // the heads' own receiver

float S(float v) { return v * ins_size; }

bool press(float x1, float y1, float x2, float y2) { return OLD_but_mouse_region(x1, y1, x2, y2, 0) && pan_acting; }

// the selector's pointer, after its boxes so a press shows at once
void pointer(float x, float y)
{
    if (!pan_acting) OLD_plot_INS_handle(S(x), S(y), 0);
}

struct dme_texts {
    char freq[32], dist[32], sped[16], time[16];
};

// A NaN from the reception reads as no station.
dme_texts texts_of(int r)
{
    dme_texts t;
    const int f = nav.Nfreq[DME_RX];
    char whole[12], part[12];
    int_to_str(f / 100, whole, 3);
    int_to_str(std::abs(f % 100), part, 2);
    snprintf(t.freq, sizeof t.freq, "%s.%s", whole, part);
    const float d = nav.dme_dist_nm[r], v = nav.dme_sped[r], m = nav.dme_time[r];
    if (!nav.has_dme[r] || std::isnan(d) || std::isnan(v) || std::isnan(m)) {
        snprintf(t.dist, sizeof t.dist, "-----");
        snprintf(t.sped, sizeof t.sped, "---");
        snprintf(t.time, sizeof t.time, "---");
        return t;
    }
    const int n = (int)(fltlim(d, 0.0f, 999.9f) * 10.0f + 1e-3f);
    int_to_str(n / 10, whole, 3);
    snprintf(t.dist, sizeof t.dist, "%s.%d", whole, n % 10);
    int_to_str((int)fltlim(v, 0.0f, 999.0f), t.sped, 3);
    int_to_str((int)fltlim(m, 0.0f, 999.0f), t.time, 3);
    return t;
}

// a readout and its unit label (1 frequency, 2 distance, 3 speed, 4 time)
void readout(const float* at, const char* s, int label, int font)
{
    if (!at) return;
    OLD_OGL_string(45, S(at[0]), S(at[1]), s, 9999, font);
    const float right = label == 1 ? 44.0f : label == 2 ? 38.0f : 26.0f;
    OLD_plot_INS_handle(S(at[0] + right), S(at[1] + 3), label);
}

// where each readout sits, none when absent
struct dme_page {
    const float *freq, *dist, *sped, *time;
};

dme_page page_of(int type, int mode)
{
    static const float p454[][2] = {{-76, -8}, {-76, 2}, {-22, 2}};
    static const float p235[][2] = {{-76, -1}, {-22, -1}};
    static const float p236[][2] = {{-35, 20}, {-35, 10}};
    static const float p237[][2] = {{-76, -1}, {-30, -1}, {0, -1}};
    static const float p238[][2] = {{-35, 20}, {-35, 10}, {0, 10}};
    switch (type) {
    case 454:
        if (mode == 1) return {p454[1], p454[0], nullptr, p454[2]};
        return {nullptr, p454[0], p454[1], p454[2]};
    case 235:
        if (mode == 1) return {p235[0], p235[1], nullptr, nullptr};
        if (mode == 2) return {nullptr, nullptr, p235[0], p235[1]};
        return {};
    case 236:
        if (mode == 1) return {p236[0], p236[1], nullptr, nullptr};
        if (mode == 2) return {nullptr, nullptr, p236[0], p236[1]};
        return {};
    case 237: return {nullptr, p237[0], p237[1], p237[2]};
    case 238: return {nullptr, p238[0], p238[1], p238[2]};
    default: return {};
    }
}

}  // namespace

void OLD_update_DME()
{
    if (!(set.avionics && tot_volt_avail() > 0.1f)) return;
    const int type = ins_type;
    if (type != 454 && (type < 235 || type > 238)) return;
    int* f = &nav.Nfreq[DME_RX];

    // the tuning knob
    const float knob[2] = {type == 236 ? 17.0f : 63.0f, type == 454 ? -1.0f : type == 236 ? -22.0f : -8.0f};
    if (type == 454 || type == 235 || type == 236) {
        const int d = OLD_dual_knob(knob[0], knob[1]);
        if (pan_acting) {
            // a situation's or a plug-in's frequency is brought into the band first
            if (*f < 0) *f = -*f;
            NAVinc(f, 0, 1);
            if (d) NAVinc(f, d, std::abs(d));
        }
    }

    // the page and source switches, tested in order so a shared edge gives the later
    int r = 0;
    switch (type) {
    case 237:
        if (press(48, -7, 60, 5)) nav.DME_01 = 0;
        if (press(60, -7, 72, 5)) nav.DME_01 = 1;
        pointer(54.0f + 12.0f * (float)intlim(nav.DME_01, 0, 1), -1);
        r = nav.DME_01;
        break;
    case 235:
        if (press(24, -7, 36, 5)) nav.DME_mode = 1;
        if (press(37, -7, 49, 5)) nav.DME_mode = 2;
        pointer(18.0f + 12.0f * (float)intlim(nav.DME_mode, 0, 2), -1);
        r = DME_RX;
        break;
    case 454:
        if (press(12, -2, 24, 10)) nav.DME_mode = 0;
        if (press(24, -2, 36, 10)) nav.DME_mode = 1;
        if (press(36, -2, 48, 10)) nav.DME_mode = 2;
        pointer(18.0f + 12.0f * (float)intlim(nav.DME_mode, 0, 2), 4);
        if (press(24, -12, 36, 0)) nav.DME_01 = 0;
        if (press(36, -12, 48, 0)) nav.DME_01 = 1;
        pointer(30.0f + 12.0f * (float)intlim(nav.DME_01, 0, 1), -6);
        r = nav.DME_01;
        break;
    case 236:
        if (press(18, 14, 30, 26)) nav.DME_mode = nav.DME_mode == 1 ? 2 : 1;
        r = DME_RX;
        break;
    case 238:
        if (press(16, -26, 28, -14)) nav.DME_01 = nav.DME_01 == 0 ? 1 : 0;
        r = nav.DME_01;
        break;
    }
    if (pan_acting) return;

    // a source from a situation or a plug-in outside NAV 1 and NAV 2 reads NAV 1
    if (r != DME_RX) r = intlim(r, 0, 1);
    const int font = type == 236 || type == 238 ? 'q' : 'p';
    const dme_texts t = texts_of(r);
    const dme_page p = page_of(type, nav.DME_mode);
    readout(p.freq, t.freq, 1, font);
    readout(p.dist, t.dist, 2, font);
    readout(p.sped, t.sped, 3, font);
    readout(p.time, t.time, 4, font);
}
