// The pass test's view of the moving maps and their layer buttons: each counts as one
// call a slot, as its stand-in did (tests/panel/gauges/call_wraps.h).
#include "panel/glass/efis_map.h"
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, efis_map, "_Z15update_EFIS_mapv", ())
PAN_WRAPPED(void, efis_mode, "_Z16update_EFIS_modev", ())
void wrap_efis_map() { PAN_report_whole("update_EFIS_map", {}, [] { real_efis_map(); }); }
void wrap_efis_mode() { PAN_report_whole("update_EFIS_mode", {}, [] { real_efis_mode(); }); }
