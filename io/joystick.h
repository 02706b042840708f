// Joysticks and the mouse yoke (simulator only): up to three game controllers, their
// axes turned into control values by axis role, their buttons into the 96 button states
// that run the button commands; and the fire-button state the weapons read.
#pragma once

enum { JOY_ROLES = 27 };   // axis roles 0 (none) to 26; see the role numbers below

// Roles: 1 pitch, 2 roll, 3 heading (-1..1 after the response curve); 4 throttle,
// 5 collective, 6 and 7 left and right toe brake, 8 propeller, 9 mixture, 10 carburettor
// heat, 11 thrust vector, 12 wing sweep, 13 speed brake, 14 displacement, 15-18 throttle
// of engine 1-4, 19-22 propeller of engine 1-4, 23-26 mixture of engine 1-4 (0..1).

void JOY_init();
// opens the controllers present (the shell start-up); later passes pick up new ones
void JOY_close();
// closes them (the shell shut-down); nothing before JOY_init

void JOY_get(float* axes, int* moved, int apply);
// one pass; axes and moved hold JOY_ROLES entries. moved[] is cleared, then set for each
// role whose axis changed this pass (axes[] then holds its value; elsewhere it is left
// alone). The mouse yoke writes roles 1 and 2 while it is on. apply 1 runs the button
// commands (flying, or paused), 0 only reads (the joystick screen's assignment tab).
float JOY_curve(float ratio, int curve_axis);
// null zone and response curve of -1..1 for curve axis 0 pitch, 1 roll, 2 heading

void start_fire();
void stop_fire();
// press and release the fire button (fire_key_is_down of mnw)
int  in_contin_fire();
// 1 while the fire button is held
int  in_single_fire();
// 1 once per press: the flag is set now and was clear at the previous call
