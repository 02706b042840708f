// Stand-ins for the panel's instruments (panel/gauges/standin_calls.h): they report
// their calls and frame their slots.
#include "panel/gauges/gauge_services.h"

#include "panel/gauges/standin_calls.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

// Each line goes with the change that brings its instrument.
SV_STANDIN void update_otto() { PAN_standin("update_otto"); }
SV_STANDIN void update_fuel(int* a0) { PAN_standin("update_fuel", *a0); }
SV_STANDIN void update_thermo() { PAN_standin("update_thermo"); }
SV_STANDIN void update_cabin_press() { PAN_standin("update_cabin_press"); }
SV_STANDIN void update_water_quan() { PAN_standin("update_water_quan"); }
SV_STANDIN void update_annunciator(int a0) { PAN_standin("update_annunciator", a0); }
