// The magnetic variation at a position: a 5-degree grid of our own IGRF synthesis
// (epoch 2000.0, written by tools/make_mag_var.py), interpolated bilinearly.
#pragma once

extern const float raw_mag_var[37][73];
// degrees, magnetic minus true (western variation positive); rows for latitudes
// -90, -85 ... 90, columns for longitudes -180, -175 ... 180 (first and last equal)

float MAG_variation(float lat, float lon);
// the grid at (lat, lon) in degrees, bilinear within its cell; positions off the grid
// take its edge
