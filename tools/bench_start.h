// The flight start of the headless runs (the flight bench, its benchmark and the
// whole-model tests) until the simulator's own start sets the aircraft's systems up.
#pragma once

void BENCH_flight_start();
// the user's aircraft (slot 0, loaded and placed) made ready to fly: every engine
// running on both magnetos with full rich mixture, fed from the fullest tank, its
// clutch in; battery, avionics, generators, inverters and hydraulics up, gyros spun
// up, vacuum on, gear handle down, the wash multipliers at 1, every autopilot mode off
// and the autopilot's memories cleared. Call it after the placing, before the first frame.
