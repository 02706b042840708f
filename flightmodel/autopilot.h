// The automatic flight-control step of the user's aircraft: autopilot, flight director
// and autothrottle, then stability augmentation and control mixing
// (flightmodel/control_mixing.h), then the engine and propeller automation.
#pragma once

// This frame's results of the autopilot stage, which the mixing stage adds to the
// pilot's input. Written by update_autopilot only; the panel and tests read them.
struct ott_struct {
    float AP_ptch, AP_hdng, AP_roll;    // servo commands, -1..1 of full control travel
    int   ptch_servo_on;                // 1 while the pitch servo flies: the trim then follows it
    float alph_use, beta_use;           // alpha and beta, degrees, faded out below 10 kt
    float g_nrml_dot;                   // load-factor rate, 1/s
    float alph_use_dot;                 // rate of alph_use, deg/s
    float c_rat_artstab;                // stability gain: dynamic pressure at twice the stall speed over today's, 0.01..1
};
extern ott_struct ott;  // process-wide; the first call after FM_reset_autopilot starts it afresh

void update_autopilot(int p);
// once per frame for the user's aircraft (p 0; any slot outside 0-9 does nothing),
// after the yoke and pedal inputs (YK_* of mnw) are read and before update_def_angles:
// mode entries and captures on the registers of nav, flight-director commands
// fd_ptch/fd_roll (left alone while getting_FD of net), autothrottle on CONT_thro_ref,
// the servo commands of ott; then FM_mix_controls(p) and update_engine_automation(p).
// Without bus power (tot_volt_avail() <= 0.1), a working inverter, or with the
// autopilot failure (slot 47) the director, servos and autothrottle are off while the
// modes stay.

void FM_reset_autopilot();
// forgets everything the autopilot, the mixing stage and the gyros keep between frames
// (integrators, previous modes and values, touchdown memories, gyro error angles); the
// flight start calls it, so nothing carries from one flight into the next. The next
// call takes the current values as the previous ones, so no rate jumps.
