// The pages the ECAM displays draw, in the current slot from its origin. Each draws
// nothing in the panel's acting pass.
#pragma once

void ECAM_rotor_rows(int page);
// the rotorcraft display's readout rows of page 0-4 (none for any other), from y = 40 down

struct ecam_rotor_row {
    const char* label;   // 18 characters, blanks included
    float value;
    int dig, dec;
};
int ECAM_rotor_page(int page, int kts, ecam_rotor_row out[9]);
// the rows of the rotorcraft display's page 0-4 with this frame's values, their count (0
// for any other page); the airspeed rows in knots when kts, else statute miles an hour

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
void ECAM_pumps(int num_engines, bool* pump1, bool* pump2);
// whether each hydraulic pump runs: the first two engines' N1 above 10 (one engine drives
// both); both with no engines or a first engine of type 6 or 7
void ECAM_fail_page();
// the systems in two columns, failed ones in the abnormal font band
struct ecam_fail_row {
    const char* text;
    bool failed;   // one of its failures is in force
};
int ECAM_fail_rows(int column, int num_engines, ecam_fail_row out[12]);
// the failure page's rows of column 0 (the systems, gear rows only without skids, the
// hydraulic row only with engine-driven hydraulics) or 1 (engines 1-4: failure, oil
// pressure, reverser), top down; their count
