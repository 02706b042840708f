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
SV_STANDIN void OLD_plot_nrml_hud(float x1, float y1, float x2, float y2, int is_HITS)
{
    PAN_standin("OLD_plot_nrml_hud", x1, y1, x2, y2, is_HITS);
}
SV_STANDIN void OLD_plot_cool_hud(int is_HITS) { PAN_standin("OLD_plot_cool_hud", is_HITS); }
SV_STANDIN void OLD_update_HITS(int view) { PAN_standin("OLD_update_HITS", view); }
