// The panel pass: the 300 slots of the user's aircraft, each called through the
// instrument function of its type. It runs once a frame as the acting pass, then once
// per dome render as a drawing pass (APPLICATION_update_panel, shell/app_callbacks.h).
//
// The frame rule for instrument code: the acting pass alone simulates and acts. Every
// rate times time uses pan_dt; a static holding a previous value, a phase or a latch is
// written only while pan_acting. The drawing passes see no click and no auto-repeat, so
// nothing steps there, and held boxes still answer so pressed frames draw. Outside the
// passes (calls with a type code from keys, joystick, consoles and the autopilot) the
// instruments act as in the acting pass, draw nothing and see no mouse; another pass that
// draws with the panel's primitives (the head-up display's) sets pan_acting 0 around its
// drawing and gives back 1.
#pragma once

extern int pan_acting;    // 0 only inside a drawing pass: elsewhere the primitives draw nothing
extern float pan_dt;      // s: the last acting pass's frame period; 0 inside a drawing pass
extern int pan_mouse;     // 1 while the hit tests may see the mouse: inside the passes only
extern unsigned pan_frame;   // acting passes so far: state shared by slots steps once per value

void PANEL_update_per_frame();
// the acting pass, once every frame of a flight (paused too), after the aircraft cycle
// and before the scene, whatever the view or a plug-in answers. The mouse reaches it
// only in the panel views (1500, 1520) with no weapon tracked and no screen open.

int get_next_eng(int* current);
// advances *current to the next engine (0 to num_engines - 1) that the gauge family of
// ins_type can show and returns it; 0 after eight tries without one, or with no engines
