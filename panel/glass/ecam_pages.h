// The pages the ECAM displays draw, in the current slot from its origin. Each draws
// nothing in the panel's acting pass.
#pragma once

void ECAM_rotor_rows(int page);
// the rotorcraft display's readout rows of page 0-4 (none for any other), from y = 40 down

float ECAM_rotor_mu();
// the rotor's advance ratio: speed over tip speed, the tip speed no smaller than 0.1 m/s

float ECAM_flapping();
// the rotor's total cyclic blade flapping, degrees

void ECAM_fuel_page();
// tanks, flows, endurance, range and weight; nothing for an aircraft without engines

void ECAM_number_text(float value, int dig, int dec, char out[16]);
// value with dig (1-6) places, dec (0-3) after the point: truncated, no sign (a negative
// place reads 0), leading zeros kept, only the lowest places; NaN reads 0 and |value| x
// 10^dec is held to 10^9 first

void ECAM_fcon_page();
// the controls, slats, flaps and speed brakes on a top view of the wings
void ECAM_hyd_page();
// the two pumps, the ram-air turbine and the two pressure scales
void ECAM_fail_page();
// the systems in two columns, failed ones in the abnormal font band
