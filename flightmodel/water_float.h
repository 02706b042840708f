// Floats and waves: the height of the wavy water surface, and the water's forces on one
// patch of a float or hull of the user's aircraft.
#pragma once

float wave_h(float x, float y, float z);
// the water surface height (m) at (x, z) over calm water at height y: a sine wave train
// of atm's sea state moving with totl_time; y itself below 0.1 ft of wave height

int handle_float_point(int en, int s, int r, float x_acf, float y_acf, float z_acf);
// the water's forces on the hull patch of body part en (44-66) at station s (0-18) and
// radial r (1-16) of the body grid, at the body-frame point (x_acf, y_acf, z_acf), added
// to the gear totals of slot 0: buoyancy, vertical damping, planing lift, drag and side
// force, each held to the aircraft's weight. 1 when the point is at or below the water.

struct flt_struct;

int FM_cell_is_wet(const flt_struct& f);
// 1 when any of the four land-use vertices of the aircraft's cached terrain cell (flt i,
// j, held inside the grid) is water (land use 14 or 15)

int FM_choose_water(const flt_struct& f);
// the gear phase's choice for this sub-step, kept for the water phase: 1 when the user's
// aircraft is over water (a wet cell, neither a ship deck nor an object top under it, no
// terrain from the network), so the water steps run instead of the land steps
int FM_water_chosen();
// that choice as the gear phase last made it
