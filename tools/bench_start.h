// The flight start of the headless runs (the flight bench, its benchmark and the
// whole-model tests) until the simulator's own start sets the aircraft's systems up.
#pragma once

void BENCH_flight_start();
// the user's aircraft (slot 0, loaded and placed) made ready to fly: every engine
// running on both magnetos with full rich mixture, fed from the fullest tank, its
// clutch in; battery, avionics, generators, inverters and hydraulics up, gyros spun
// up, vacuum on, gear handle down, the wash multipliers at 1, every autopilot mode off
// and the autopilot's memories cleared. Call it after the placing, before the first frame.

bool BENCH_set_surface(int code);
// the ground under the aircraft, as the scene leaves it: a runway or hard-top code
// (154-156, 162-171, 177) as over a runway polygon, a terrain code (0-49) as open
// ground with its bumps. False, nothing changed, for any other code.
constexpr int BENCH_PAVED = 162;   // the code a runway start on an asphalt runway gives

bool BENCH_set_mass(float kg, char* why, int why_size);
// the loaded aircraft (slot 0) brought to kg in all: the payload makes up the difference
// from the empty mass and the fuel the load put in, the fuel is cut (evenly over the
// tanks) when kg leaves no room for it. False with the reason in why, nothing changed,
// for a mass below the empty mass or above the maximum, or not a number.

void BENCH_headless(const char* app, int planet);
// the shell's start-up without its window, for the programs that fly headless: the
// constants of the planet (0 Earth, 1 Mars), the random tables, the paths below the
// application folder app (ending in a separator), "Skyvale.out" and "Error.out" opened
// in the current folder, the default aircraft's name and the settings' defaults
