// Stand-ins for the glass instruments: they report their calls and frame their slots.
#include "panel/glass/glass_services.h"

#include "panel/gauges/standin_calls.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_EFIS_map() { PAN_standin("update_EFIS_map"); }
SV_STANDIN void update_EFIS_mode() { PAN_standin("update_EFIS_mode"); }
SV_STANDIN void HUD_reg_plot(int) {}
