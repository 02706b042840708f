// Engine controls and engine automation of the user's aircraft: the one place where
// throttle, propeller, mixture and pitch requests are written, so every input path
// (keys, joystick, hardware, panel levers, the autopilot) gets the same limits. The
// setters act on slot 0; the engine model and the discs read what they store.
// Prop modes (CONT_prop_mode): 0 feather, 1 forward, 2 beta, 3 reverse.
#pragma once

int eng_has_fadec(int p, int e);
// 1 when engine e of slot p is governed automatically (a rotor aircraft with collective
// or a FADEC switch, and a disc-driving engine that is there); jets never are

int fadec_is_running(int p, int e);
// 1 while engine e's FADEC switch is on and its FADEC has not failed. An input path
// that moves throttles calls set_thro only for engines without a running FADEC

void set_thro(int e, float value);
// throttle request of engine e, held within 0 and the ceiling of its prop mode
// (throt_max_REV in reverse, else throt_max_FWD)

void set_prop(int e, float value_rsc);
// propeller speed request, rad/s, held within the green low end and the redline

void set_mixt(int e, float value);
// mixture request, 0..1

void set_ptch(int e, float value_deg);
// blade-pitch request of disc e within the range of its prop mode; governed disc kinds
// (prop types 1, 4, 7, 8) move toward it by at most 45 deg per second of prd_FM

void thro_gates(int beta_prop, int rev_thrust, float* upper, float* lower);
// where the combined power lever (0 bottom .. 1 top) leaves forward idle (upper) and
// enters reverse (lower), for an aircraft with or without beta and reverse; both 0
// without reverse

float set_thro_prop(float lever, int e, int apply);
// the combined power lever of engine e (0 bottom .. 1 top, with beta and reverse below
// the detents). apply 0 only reads: the lever position the current mode and throttle
// request imply, where the panel draws it; apply 1 also sets mode and throttle first

void update_engine_automation(int p);
// the engine and propeller stage of the autopilot step, once a frame for the user's
// aircraft after the control mixing and before the deflection update: reverser faults
// and lock-out, high idle, automatic afterburner, FADEC governing and load sharing,
// propeller speed targets, the governor with feathering and beta, linked pitch and the
// throttle failure. Writes the requests of slot p; p is 0 in practice (set_ptch and the
// limits act on slot 0)
