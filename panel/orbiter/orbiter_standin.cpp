// Stand-ins for the orbiter entry displays: they report their calls and frame their slots.
#include "panel/orbiter/orbiter_services.h"

#include "panel/gauges/standin_calls.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_orb_prim() { PAN_standin("update_orb_prim"); }
SV_STANDIN void update_orb_horz() { PAN_standin("update_orb_horz"); }
SV_STANDIN void update_orb_vert() { PAN_standin("update_orb_vert"); }
