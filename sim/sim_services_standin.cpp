// Stand-ins for the later steps of the cycle. Each is weak: delete it in the same
// change that adds its real definition (the linker takes an archive member only for a
// symbol still undefined). The movers move nothing, so an aircraft they own stands
// still.
#include "sim/sim_services.h"

#include <cstring>
#include "flightmodel/autopilot.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))


