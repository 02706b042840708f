// Every two-state switch, push button, selector knob, gear handle and gear light of
// the panel. The panel calls it for its slot and it draws the switch's position from
// layer 1; keys, joystick buttons, consoles and the autopilot call it with a type code
// to work the switch as if clicked, drawing nothing.
#pragma once

void update_dashbool(int manual_type, int en);
// manual_type -1: the current slot (ins_type), drawn; 0 or more: that switch acts once by
// code, and ins_type keeps the code. en: the engine (0-7) of the per-engine switches, the
// gear part (67-72) of the gear lights; per-engine switches with en outside 0-7 and gear
// lights outside 67-72 act on nothing and draw nothing.
