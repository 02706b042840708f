// One legacy slot for the family tests: its origin, scale 1 and the sheets loaded at
// their shipped sizes; a scripted mouse over it in acting passes.
#pragma once
#include "flightmodel/flt_struct.h"
#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "tests/panel/gauges/panel_fixture.h"

inline void LEGACY_slot_at(int slot, int type, float x, float y)
{
    ins_index = slot;
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = x;
    mnw.win_y = y;
    mnw.tex_res = 3;
    for (int t = 470; t <= 476; t++) PAN_tex_size(t, 512, 512, 512, 512);
}

inline void LEGACY_powered()
// avionics on, the battery's bus live, EFIS 1 working
{
    set.avionics = 1;
    set.battery = 1;
    for (int e = 0; e < 8; e++) flt[0].ENGN_bat_volt[e] = 1.0f;
    flt[0].fail_stat[44] = 0;
    flt[0].fail_stat[7] = 0;
}

template <class F> void LEGACY_each_blackout(F check)
// check(why) without avionics, then with EFIS 1 failed, then without bus power; the
// state left unpowered
{
    LEGACY_powered();
    set.avionics = 0;
    check("without avionics");
    LEGACY_powered();
    flt[0].fail_stat[7] = 6;
    check("with EFIS 1 failed");
    LEGACY_powered();
    set.battery = 0;
    for (int e = 0; e < 8; e++) flt[0].ENGN_bat_volt[e] = 0.0f;
    check("without bus power");
}

inline void LEGACY_slot_done()
// the origin, scale, mouse and pass as the next test expects them
{
    ins_size = 1.0f;
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.mx = mnw.my = -10000.0f;
    mnw.mouse_clicked = mnw.delay_dragging = 0;
    pan_acting = 1;
}

struct legacy_mouse {
    float dx = -10000, dy = -10000;   // from the slot origin, pixels
    int clicked = 0, delayed = 0;     // pressed in this frame; held past the repeat delay
};

// one acting pass at 50 frames a second of the slot at (x0, y0), the mouse at m
template <class F> void LEGACY_act(float x0, float y0, const legacy_mouse& m, F call)
{
    mnw.win_x = x0;
    mnw.win_y = y0;
    pan_frame++;
    pan_acting = 1;
    pan_mouse = 1;
    pan_dt = mnw.prd_FM = 0.02f;
    mnw.mx = x0 + m.dx;
    mnw.my = y0 + m.dy;
    mnw.mouse_clicked = m.clicked;
    mnw.now_dragging = m.clicked | m.delayed;
    mnw.delay_dragging = m.delayed;
    call();
    mnw.mx = mnw.my = -10000.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    pan_mouse = 0;
}
