// The pass test's view of the clocks, timers and the small flight and systems gauges:
// each counts as one call a slot, as its stand-in did, and its own readouts and tapes
// go unheard (tests/panel/gauges/call_wraps.h).
#include "panel/gauges/gauge_services.h"
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, clock, "_Z12update_clockv", ())
PAN_WRAPPED(void, HM_chrono, "_Z16update_HM_chronov", ())
PAN_WRAPPED(void, timer, "_Z12update_timerv", ())
PAN_WRAPPED(void, Gmeter, "_Z13update_Gmeterv", ())
PAN_WRAPPED(void, stormscope, "_Z17update_stormscopev", ())
PAN_WRAPPED(void, radalt, "_Z13update_radaltv", ())
PAN_WRAPPED(void, totenergy, "_Z16update_totenergyv", ())
PAN_WRAPPED(void, suction, "_Z14update_suctionv", ())
PAN_WRAPPED(void, stall, "_Z12update_stallv", ())
PAN_WRAPPED(void, baro_pressdig, "_Z20update_baro_pressdigv", ())
PAN_WRAPPED(void, AOA, "_Z10update_AOAv", ())
PAN_WRAPPED(void, dme_dig_disp, "_Z19update_dme_dig_dispv", ())

void wrap_clock() { PAN_report_whole("update_clock", {}, [] { real_clock(); }); }
void wrap_HM_chrono() { PAN_report_whole("update_HM_chrono", {}, [] { real_HM_chrono(); }); }
void wrap_timer() { PAN_report_whole("update_timer", {}, [] { real_timer(); }); }
void wrap_Gmeter() { PAN_report_whole("update_Gmeter", {}, [] { real_Gmeter(); }); }
void wrap_stormscope() { PAN_report_whole("update_stormscope", {}, [] { real_stormscope(); }); }
void wrap_radalt() { PAN_report_whole("update_radalt", {}, [] { real_radalt(); }); }
void wrap_totenergy() { PAN_report_whole("update_totenergy", {}, [] { real_totenergy(); }); }
void wrap_suction() { PAN_report_whole("update_suction", {}, [] { real_suction(); }); }
void wrap_stall() { PAN_report_whole("update_stall", {}, [] { real_stall(); }); }
void wrap_baro_pressdig() { PAN_report_whole("update_baro_pressdig", {}, [] { real_baro_pressdig(); }); }
void wrap_AOA() { PAN_report_whole("update_AOA", {}, [] { real_AOA(); }); }
void wrap_dme_dig_disp() { PAN_report_whole("update_dme_dig_disp", {}, [] { real_dme_dig_disp(); }); }
