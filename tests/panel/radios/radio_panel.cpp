/*
 * Plays the pilot's mouse and reads back the screen for the radio tests. The mouse helpers write
 * the global mouse state, and an acting pass lets the heads respond to it. draw() runs the drawing
 * pass under the GL recorder, and its call list is then turned into texts and frames placed
 * relative to a slot's origin. All of this goes through globals, so SetUp has to restore them
 * before each test.
 */
#include "tests/panel/radios/radio_panel.h"

#include "tests/panel/radios/digit_cells.h"

#include <cmath>
#include <cstdio>

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/radios/audio_panel.h"
#include "panel/radios/radio_heads.h"
#include "panel/radios/transponder.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/gl_state.h"

namespace {
float origin_x(int slot) { return veh[0].ins_x[slot]; }
float origin_y(int slot) { return veh[0].ins_y[slot]; }
}  // namespace

void RadioPanel::SetUp()
{
    Panel::SetUp();
    // The heads keep cursors and switch positions between passes. Without these three calls one
    // test's clicks would decide where the next one starts.
    radio_heads_forget();
    audio_panel_forget();
    transponder_forget();
    set.avionics = set.battery = 1;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].fail_stat[44] = 0;
    nav.DME_01 = 0;
    nav.DME_mode = 2;
    mnw.win_x = mnw.win_y = 0.0f;
    for (int k = 0; k < 4; k++) {
        veh[0].ins_x[k] = 200.0f + 300.0f * (float)k;
        veh[0].ins_y[k] = 300.0f;
        for (int l = 1; l <= 3; l++) PAN_tex_size(PAN_layer_tex(l, k), 224, 32, 256, 32);
        PAN_tex_size(PAN_layer_tex(4, k), 96, 72, 128, 128);   // six rows of 6-pixel cells
    }
}

void RadioPanel::panel(std::initializer_list<int> types)
{
    int i = 0;
    // Slots past the end of the list keep their earlier type. SetUp places four slots, so a list
    // should hold no more than four.
    for (int t : types) veh[0].ins_type[i++] = t;
}

void RadioPanel::click(int slot, float x, float y)
{
    mnw.mx = origin_x(slot) + x;
    mnw.my = origin_y(slot) + y;
    mnw.mouse_clicked = mnw.now_dragging = 1;
    PANEL_update_per_frame();
    mnw.mouse_clicked = mnw.now_dragging = 0;
    // The mouse is parked far outside every slot, so a later pass finds it over no control.
    mnw.mx = mnw.my = -10000.0f;
}

void RadioPanel::hold(int slot, float x, float y)
{
    mnw.mx = origin_x(slot) + x;
    mnw.my = origin_y(slot) + y;
    mnw.mouse_clicked = 0;
    // Only dragging is set and no pass is run. The state lasts until release() or the next
    // click().
    mnw.now_dragging = 1;
}

void RadioPanel::release()
{
    mnw.now_dragging = 0;
    mnw.mx = mnw.my = -10000.0f;
}

void RadioPanel::act() { PANEL_update_per_frame(); }

std::vector<std::string> RadioPanel::draw()
{
    o_tex[0] = -1;   // every texture bound afresh, so the record names it
    GLR_start();
    APPLICATION_update_panel();
    return GLR_stop();
}

std::vector<readout_rec> RadioPanel::readouts(const std::vector<std::string>& calls, int slot)
{
    return RAD_readouts(calls, slot, origin_x(slot), origin_y(slot));
}

std::string RadioPanel::text_at(const std::vector<std::string>& calls, int slot, float x, float y)
{
    for (const readout_rec& r : readouts(calls, slot))
        if (std::fabs(r.x - x) < 1.5f && std::fabs(r.y - y) < 1.5f) return r.text;
    return "";
}

std::vector<overlay_rec> RadioPanel::overlays(const std::vector<std::string>& calls, int slot)
{
    std::vector<overlay_rec> v = INS_overlays(calls, slot);
    std::vector<overlay_rec> out;
    for (overlay_rec o : v) {
        // Layer 0 is left out, so tests can count the frames of the upper layers directly.
        if (o.layer == 0) continue;
        o.x -= origin_x(slot);
        o.y -= origin_y(slot);
        out.push_back(o);
    }
    return out;
}
