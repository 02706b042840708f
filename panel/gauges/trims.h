// Trim wheels and their indicators, and the reaction-rocket buttons: reached by the
// panel and, with a button code, by keys, the joystick and the serial console.
#pragma once

void update_trims(int code, int held);
// with a trim code (24 / 26 elevator up / down, 27 / 28 rotor up / down, 29 / 31
// rudder down / up, 32 / 34 aileron down / up) steps that trim once and draws nothing:
// 0.05 x prd_FM while held, else 0.0005, times the aircraft's trim speed ratio (the
// rotor 0.2 x prd_FM, held to 0-1); ins_type becomes the trim's wheel type. Any other
// code (the panel passes -1 and mnw.delay_dragging) hit-tests and draws the current
// slot's wheel (66, 68, 70, 72) or indicator (67, 69, 71, 73). The wheels turn 20
// frames a second while trimmed; the flight model's control mixing limits the trims.

void update_rocket(int p, int joy_sel, float dt);
// the rocket button of ins_type (380-385), or of joy_sel when above 0 (ins_type
// becomes it): while pressed aircraft p fires it until mnw.totl_time + dt. The panel
// passes (0, -1, 2 x prd_FM) and draws the button's frame; a joystick call draws nothing.
