// The set-up the flight-model benchmarks share: a fresh temporary folder for the logs
// and the default aircraft loaded into slot 0 from the build's application folder.
#pragma once

void BENCH_load_default_aircraft(const char* tag);
// makes a new /tmp/aerodeck-<tag>-XXXXXX the current folder, sets the constants, the
// random table and every data path (the airfoils too: the load refuses an aircraft
// whose airfoils it cannot find), opens "Skyvale.out" and "Error.out" there, and runs
// the simulator's aircraft load of slot 0; callers that run it once guard it themselves
