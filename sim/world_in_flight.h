// The in-flight world update of the user's aircraft (slot 0) and the pieces of it the
// radio, systems and failure modules share. Everything here runs on the main thread,
// once a flying frame, neither paused nor replaying, with no screen open.
#pragma once

void update_world_in_flight();
// logbook, icing, radios, transponder, fuel, hydraulics, vacuum, cabin, failures,
// annunciators, views, limits, the frame-rate governor and crashes, in that order

float pythag(float a, float b);
// sqrt(a^2 + b^2)

// ---- shared by the steps ----
float sys_bus_level();
// 0..1: 0 with the electrical system failed, else the batteries (battery on) or the
// turbine generators' N1 / 15
int sys_bus_power();
// 1 when the bus level exceeds 0.1
int sys_avionics_power();
// the bus power with the avionics switch on
void sys_rpm_ratios(float rpm_rat[8]);
// engine speed over redline per engine (rotor speed for collective aircraft, N1 for
// jets, 1 for rockets); 0 for engines past the count

// ---- radios (sim/radios.cpp) ----
void radio_markers();
// ovr_OM, ovr_MM, ovr_IM of nav: over a marker square, in the air only
void radio_receive();
// clears the reception of NAV 1, NAV 2, ADF 1, ADF 2 and the DME radio, then each
// radio that has not failed takes its stations and, NAV 1 and 2, moves its needles
void handle_nav(int r);
void handle_adf(int r);
// one radio's reception (0, 1, 5 NAV-type; 2, 3 ADF) after the clearing
void radio_gps();
// the GPS destination, distance, direct course and deviation
void radio_bearings();
// station bearings and the ADF needles, with avionics power only
void radio_dme();
// distance, ground speed and time of every radio with a DME, powered or not

// ---- failures and crashes (sim/failures.cpp) ----
void fail_update(const float rpm_rat[8]);
// the failure countdown and triggering, the annunciators, the automatic views, the
// airframe limits, the frame-rate governor and the crash check
int fail_crash_waiting();
// 1 during the four seconds after a crash: frames run, the flight does not move
