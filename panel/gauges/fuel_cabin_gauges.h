// Fuel gauges for the aircraft's tanks and its external tanks, outside-air
// thermometers, the cabin pressurisation controllers and gauges, and the water gauge
// of the jettisonable load.
#pragma once

void update_fuel(int* fen);
// the current slot's fuel gauge (347-350) for tank *fen of the panel's order (the
// aircraft's tanks, then its external tanks by station); advances *fen, by two for the
// twin gauge, and sets it back to 0 when no external tank is there to show. A tank of
// no capacity reads empty.

void update_thermo();
// the current slot's outside-air thermometer (351-353); the digital one's unit button
// toggles between deg F (the start) and deg C

void update_cabin_press();
// the current slot's pressurisation instrument (418-421, 499). In the acting pass the
// set-altitude controller steps its setting (0-12,500 ft) and relaxes
// set.max_allowable_alt_ft one step a frame; the rate controller holds its setting to
// 250-2,500 ft/min.

void relax_max_alt();
// one relaxation step of set.max_allowable_alt_ft toward the highest altitude at which
// the cabin holds set.cabin_alt_set_ft within the aircraft's pressure differential, held
// to 0-100,000 ft; both panels' selectors run it once a frame

void update_water_quan();
// the water gauge (449): ten segments of the jettisonable load, none without a load

extern int crt_fuel_en;      // calibration entry of the fuel gauge being drawn (18-21); read by update_mini_eng
extern float crt_fuel_rat;   // its tank's fuel ratio 0..1
