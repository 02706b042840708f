// Stand-in for the legacy panel loop: it reports its call and draws nothing.
#include "panel/legacy/legacy_services.h"

#include "panel/gauges/standin_calls.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void OLD_ins_loop() { PAN_standin_unslotted("OLD_ins_loop"); }
