#include "panel/radios/audio_panel.h"

#include "panel/gauges/electrics.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"

namespace {

// The large panel's two switches: they change only their own pictures. Kept for the run.
int vol_switch = 0;
int all_switch = 0;

// The radios in the order of both panels' buttons.
const int radio_sel[7] = {10, 11, 0, 1, 2, 3, 5};

// A click on the button at (x, y) selects; returns whether it is the one heard.
bool radio_button(float x, float y, int sel)
{
    if (but_bool(x, y, 8.0f, 0)) nav.audio_sel = sel;
    return nav.audio_sel == sel;
}

void marker_button(float x, float y, int strip, int cells, int lit)
{
    if (but_bool(x, y, 8.0f, 0)) nav.marker_vol = nav.marker_vol ? 0 : 1;
    plot_ins_overlay(x, y, 0, nav.marker_vol ? 15 : 14, (float)cells, lit, 0, strip);
}

void large_panel()
{
    plot_ins_overlay(-51, -6, 0, 19, 22, 1, 0, 1);
    if (but_bool(-73, 7, 8.0f, 0)) vol_switch = !vol_switch;
    plot_ins_overlay(-73, 7, 0, vol_switch ? 17 : 16, 22, 0, 0, 1);
    if (but_bool(-37, 0, 8.0f, 0)) all_switch = !all_switch;
    plot_ins_overlay(-37, 0, 0, all_switch ? 21 : 20, 22, 0, 0, 1);
    static const float at[7][2] = {{-17, -6}, {-17, 6}, {10, 6}, {10, -6}, {37, 6}, {37, -6}, {64, 6}};
    for (int k = 0; k < 7; k++) {
        const bool on = radio_button(at[k][0], at[k][1], radio_sel[k]);
        plot_ins_overlay(at[k][0], at[k][1], 0, 2 * k + (on ? 1 : 0), 22, 1, 0, 1);
    }
    marker_button(64, -6, 1, 22, 1);
}

void strip_panel()
{
    for (int k = 0; k < 7; k++) {
        const float x = -78.0f + 22.0f * (float)k;
        const bool on = radio_button(x, 2, radio_sel[k]);
        plot_ins_overlay(x, 2, 0, 2 * k + (on ? 1 : 0), 16, 1, 0, 1);
    }
    marker_button(76, 2, 1, 16, 1);
}

}  // namespace

void update_audiopanel()
{
    if (!(set.avionics && tot_volt_avail() > 0.1f)) return;
    if (ins_type == 212) strip_panel();
    else large_panel();
}

void update_markers()
{
    const int lit[3] = {nav.OM_lit, nav.MM_lit, nav.IM_lit};
    for (int k = 0; k < 3; k++)
        if (lit[k]) plot_ins_overlay(-11.0f + 11.0f * (float)k, 0, 0, k, 3, 1, 0, 2);
}

void audio_panel_forget() { vol_switch = all_switch = 0; }
