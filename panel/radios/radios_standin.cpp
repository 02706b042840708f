// Stand-ins for the radio instruments still to come: they report their calls and frame
// their slots.
#include "panel/radios/radio_services.h"

#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_FMS() { PAN_standin("update_FMS"); }
