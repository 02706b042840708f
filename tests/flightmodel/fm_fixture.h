// Fixtures of the flight-model tests: a plain aircraft set straight into slot 0 (working
// units, no file), the standard day at its height, floating-point traps.
#pragma once
#include <string>

void FM_setup(double height_m);
// clears the shared records, sets the constants of Earth, a 1,000 kg aircraft with unit
// radii of gyration in slot 0, level at heading 0, at rest at height_m over the region's
// centre, past the first half second of the flight, with the standard air there

void FM_default_aircraft_paths();
// the application, aircraft and airfoil paths at the build's application folder, the
// default aircraft's path in set and in slot 0's record: ready for load_plane(0)

void FM_set_air(double height_m);
// con's local air data of the standard day at that height, with the gravity there

void FM_traps_on();
// invalid operations, division by zero and overflow stop the test (SIGFPE)
void FM_traps_off();

struct FM_capture {
    std::string path;
    FM_capture();               // opens cyc and xer on files of a fresh temporary folder
    ~FM_capture();
    std::string cyc_text();     // what the cycle-dump stream holds so far
    std::string xer_text();     // and the error log
};
