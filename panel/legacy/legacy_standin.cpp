// Stand-ins for the legacy panel's instrument families: each reports its call and draws
// nothing.
#include "panel/legacy/legacy.h"
#include "panel/legacy/legacy_services.h"

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

#define SV_STANDIN __attribute__((weak))


// ---- the later families ----
// Reported with the argument the pass hands them, so its counters can be heard.
SV_STANDIN void OLD_update_orb_prim() { PAN_standin("OLD_update_orb_prim"); }
SV_STANDIN void OLD_update_orb_horz() { PAN_standin("OLD_update_orb_horz"); }
SV_STANDIN void OLD_update_orb_vert() { PAN_standin("OLD_update_orb_vert"); }
