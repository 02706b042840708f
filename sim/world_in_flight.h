// The in-flight world update of the user's aircraft (slot 0), its aircraft systems, and
// the bus and engine-speed tests the radio and failure steps share. Everything here runs on the main thread,
// once a flying frame, neither paused nor replaying, with no screen open.
#pragma once

void update_world_in_flight();

void world_in_flight_forget();
// the logbook's and the hydraulics' memories as at program load (they outlive flight
// starts by design): for a process that begins a new run of flights, as a test case does
// logbook, icing, radios, transponder, fuel, hydraulics, vacuum, cabin, failures,
// annunciators, views, limits, the frame-rate governor and crashes, in that order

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
