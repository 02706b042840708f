// The control window (616): control-surface chords and deflections, trim, flaps and
// blown flaps of veh slot 0.
#pragma once

void HW_control_window();
// the widgets of window 616 for this frame, then the blown-flap speed

void HW_flap_coefficients();
// flap_cl, flap_cd and flap_cm from the flap type and the mean flap chord ratio: a
// ratio of 0.35 or more gives the type's full coefficients, less a share of them

float HW_blown_area();
// m^2: the area the engines blow, from the span of the wing elements that carry a flap
// (or, with blow_all_controls, any control surface); 0 when none is blown

float HW_blown_flap_speed();
// knots: the speed the blown flaps add; 0 when nothing is blown
