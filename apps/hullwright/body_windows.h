// The body windows (611 to 614, whose widgets are the body shaper's), the control
// window (616) and the weight window (620): masses, centre of gravity and its limits,
// fuel tanks, the jettison load and the radii of gyration of veh slot 0.
#pragma once

void HW_body_windows(int win);
// the widgets of window win for this frame; 611 to 614 add nothing to the shaper,
// which the frame calls after this

void HW_weight_window();

float HW_jato_fuel();
// lb: the fuel the rocket assist burns (thrust x duration x consumption / 3600)
