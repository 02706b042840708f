// The pass test's view of the orbiter's entry displays: each counts as one call a slot,
// as its stand-in did (tests/panel/gauges/call_wraps.h).
#include "panel/orbiter/orbiter.h"
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, orb_vert, "_Z15update_orb_vertv", ())
PAN_WRAPPED(void, orb_horz, "_Z15update_orb_horzv", ())
PAN_WRAPPED(void, orb_prim, "_Z15update_orb_primv", ())

void wrap_orb_vert() { PAN_report_whole("update_orb_vert", {}, [] { real_orb_vert(); }); }
void wrap_orb_horz() { PAN_report_whole("update_orb_horz", {}, [] { real_orb_horz(); }); }
void wrap_orb_prim() { PAN_report_whole("update_orb_prim", {}, [] { real_orb_prim(); }); }
