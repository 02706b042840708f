// The legacy panel's part primitives: each draws one quad cut from the legacy sheets
// (panel/legacy/sheet_parts.h) relative to the current slot's origin (mnw.win_x,
// mnw.win_y), the lit sheets while the cockpit lights are on at texture resolution 2 and
// up. In the panel's acting pass they draw nothing; the box test answers there too. Main
// thread, inside a panel pass.
#pragma once

void OLD_plot_INS_needle(float x, float y, float angle, int kind);
// needle `kind` (0-68; any other draws nothing) pivoting at (x, y) units x ins_size,
// turned `angle` degrees clockwise from straight up

void OLD_plot_solid_tape(int kind, float x, float y, float val);
// solid tape `kind` at (x, y) units: 0 a digit drum at val 0-10, 1 the compass strip and
// 2 the heading strip at val degrees; any other kind draws nothing

void OLD_plot_solid_tape_group(float x, float y, float fnum, int dig);
// fnum on an odometer of `dig` drums, the leftmost at x units, centred on y; a drum rolls
// during the last unit of the drum to its right. fnum is held to +-999,999.5, NaN reads 0.

float OLD_plot_DG(float angle, int kind, int glass);
// rose `kind` (2, 3, 4; any other is 1) centred on the slot origin, turned `angle` degrees
// counter-clockwise, in colour 45 when glass; returns its half-size in window pixels,
// from the sheet's loaded width (also in the acting pass)

int OLD_in_ins_box(float x1, float y1, float x2, float y2);
// 1 while the mouse lies in the box (units x ins_size, edges in) and no menu is open; the
// box outlines itself while hot spots are shown, menu or not

void OLD_plot_INS_handle(float x, float y, int state);
// the handle picture of ins_type in `state` centred at (x, y) window pixels from the slot
// origin; nothing for a type without one or a state its entry does not hold

// ---- vertical-speed indicators ----

void OLD_update_VVI();
// the vertical-speed instrument of ins_type at the slot origin: needle dials 122-129, the
// cabin rate dial 421 and the EFIS dial 172, the tape 130, the digits 181, the adaptive
// dial 440; 172 and 181 blank without avionics, bus power or with EFIS 1 failed

float OLD_vvi_dial_deg(int type, float fpm);
// a needle dial's deflection from level, degrees clockwise, held to its stops; 0 for a
// type without a dial

// ---- heading instruments ----

void OLD_update_compass();
// the magnetic compass 106-108: its card lags with a one-second time constant on the
// magnetic heading with the dip's turning error and the acceleration error, one step a
// frame in the acting pass; a heading that is not finite leaves it
