// Weak stand-ins for the services of fm_services.h until their modules land. Delete a
// stand-in in the same change that adds the real definition: the linker takes an archive
// member only for a symbol still undefined, so a real definition in a file nothing else
// needs would never be linked while the stand-in is here.
#include "flightmodel/fm_services.h"
#include "panel/gauges/standin_calls.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"

#define SV_STANDIN __attribute__((weak))




