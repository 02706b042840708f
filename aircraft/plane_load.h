// Loading an aircraft into a slot: the file read, the working units and the flight-model
// data, the starting loads, and for the user's aircraft its panel, instrument textures,
// sounds and build report.
#pragma once

void load_plane(int p);
// Builds slot p (0-9) from the file named by veh[p].path (the application folder
// followed by the ':'-separated path below it): reads it (its airfoils too), converts
// it to SI units with every position measured from the centre of gravity, derives the
// flight-model data, sets the starting fuel, jettison and payload masses, clears the
// slot's failures and limit flags and raises numacf of set to at least p + 1. Slot 0
// also gets its panel images, instrument textures and spec files, sounds and the build
// report on "Skyvale.out"; every slot ends with the plug-in event for a loaded plane.
// A file that cannot be read gives the default aircraft in its place (the reason goes
// to "Error.out"); when the default cannot be read either, a fatal alert ends the
// program. Simulator only; out-of-range p does nothing.

struct veh_struct;
void PLN_working_units(veh_struct& v);
// the figures of v as read from its file, in the units load_plane works in: SI, engine
// speeds in rad/s, fuel consumption per second. What an art generator that reads the
// file itself needs to lay out what the simulator will show.
