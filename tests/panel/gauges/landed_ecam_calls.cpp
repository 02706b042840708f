// The pass test's view of the ECAM's displays and page buttons: each counts as one call
// a slot, as its stand-in did (tests/panel/gauges/call_wraps.h).
#include "panel/glass/ecam.h"
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, ecam_display, "_Z19update_ECAM_displayv", ())
PAN_WRAPPED(void, ecam_mode, "_Z16update_ECAM_modev", ())
void wrap_ecam_display() { PAN_report_whole("update_ECAM_display", {}, [] { real_ecam_display(); }); }
void wrap_ecam_mode() { PAN_report_whole("update_ECAM_mode", {}, [] { real_ecam_mode(); }); }
