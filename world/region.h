// Scenery regions around the aircraft, and the planet they lie on.
#pragma once

void set_planet_specs(int planet);
// makes planet 0 (Earth) or 1 (Mars) current: planet of env and the planet constants of con

void read_planet_nav();
// loads the current planet's navigation databases and the region around the user's
// aircraft; the airport lists and local menus then match the planet

void check_for_shift(float lat_deg, float lon_deg);
// loads a new region when the position lies outside the loaded one

void load_region(int mode);
// reads the region's tiles; mode 1 a full reload
