// Stand-ins for the panel's instruments (panel/gauges/standin_calls.h): they report
// their calls and frame their slots.
#include "panel/gauges/gauge_services.h"

#include "panel/gauges/standin_calls.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

// Each line goes with the change that brings its instrument.
