// The pass test's view of the autopilot panel, annunciators and the fuel, temperature,
// cabin and water gauges: each counts as one call a slot, as its stand-in did, and its
// own calls (the fuel and thermometer gauges drawn by update_mini_eng) go unheard
// (tests/panel/gauges/call_wraps.h).
#include "panel/gauges/gauge_services.h"
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, otto, "_Z11update_ottov", ())
PAN_WRAPPED(void, fuel, "_Z11update_fuelPi", (int* fen))
PAN_WRAPPED(void, thermo, "_Z13update_thermov", ())
PAN_WRAPPED(void, cabin, "_Z18update_cabin_pressv", ())
PAN_WRAPPED(void, water, "_Z17update_water_quanv", ())
PAN_WRAPPED(void, ann, "_Z18update_annunciatori", (int en))

void wrap_otto() { PAN_report_whole("update_otto", {}, [] { real_otto(); }); }
void wrap_fuel(int* fen) { PAN_report_whole("update_fuel", {(double)*fen}, [fen] { real_fuel(fen); }); }
void wrap_thermo() { PAN_report_whole("update_thermo", {}, [] { real_thermo(); }); }
void wrap_cabin() { PAN_report_whole("update_cabin_press", {}, [] { real_cabin(); }); }
void wrap_water() { PAN_report_whole("update_water_quan", {}, [] { real_water(); }); }
void wrap_ann(int en) { PAN_report_whole("update_annunciator", {(double)en}, [en] { real_ann(en); }); }
