// Stand-ins for the legacy panel's instrument families: each reports its call and draws
// nothing.
#include "panel/legacy/legacy.h"
#include "panel/legacy/legacy_services.h"

#include "panel/gauges/panel_pass.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

#define SV_STANDIN __attribute__((weak))

// The dials are drawn already; the tapes wait for their family.
SV_STANDIN void OLD_update_airspeed()
{
    PAN_standin("OLD_update_airspeed");
    if (ins_type >= 74 && ins_type <= 86) OLD_update_eng_asi(ins_type, 0, 0, 0, 0);
}
SV_STANDIN void OLD_update_arthoriz() { PAN_standin("OLD_update_arthoriz"); }
SV_STANDIN void OLD_update_altitude() { PAN_standin("OLD_update_altitude"); }
SV_STANDIN void OLD_update_DG_HSI() { PAN_standin("OLD_update_DG_HSI"); }
SV_STANDIN void OLD_update_VOR_GS(int which) { PAN_standin("OLD_update_VOR_GS", which); }
SV_STANDIN void OLD_update_RMI_ADF() { PAN_standin("OLD_update_RMI_ADF"); }
SV_STANDIN void OLD_update_heading_bug() { PAN_standin("OLD_update_heading_bug"); }

// ---- the later families ----
// Reported with the argument the pass hands them, so its counters can be heard.
SV_STANDIN void OLD_update_EFIS_map() { PAN_standin("OLD_update_EFIS_map"); }
SV_STANDIN void OLD_update_EFIS_mode() { PAN_standin("OLD_update_EFIS_mode"); }
SV_STANDIN void OLD_update_EFIS_element() { PAN_standin("OLD_update_EFIS_element"); }
SV_STANDIN void OLD_update_GPS(int which) { PAN_standin("OLD_update_GPS", which); }
SV_STANDIN void OLD_update_DME() { PAN_standin("OLD_update_DME"); }
SV_STANDIN void OLD_update_xpndr(int which) { PAN_standin("OLD_update_xpndr", which); }
SV_STANDIN void OLD_update_mini_eng(int en) { PAN_standin("OLD_update_mini_eng", en); }
SV_STANDIN void OLD_update_stormscope() { PAN_standin("OLD_update_stormscope"); }
SV_STANDIN void OLD_update_radalt() { PAN_standin("OLD_update_radalt"); }
SV_STANDIN void OLD_update_totenergy() { PAN_standin("OLD_update_totenergy"); }
SV_STANDIN void OLD_update_timer() { PAN_standin("OLD_update_timer"); }
SV_STANDIN void OLD_update_fuel(int* tank_counter) { PAN_standin("OLD_update_fuel", *tank_counter); }
SV_STANDIN void OLD_update_thermo() { PAN_standin("OLD_update_thermo"); }
SV_STANDIN void OLD_update_planet() { PAN_standin("OLD_update_planet"); }
SV_STANDIN void OLD_update_orb_prim() { PAN_standin("OLD_update_orb_prim"); }
SV_STANDIN void OLD_update_orb_horz() { PAN_standin("OLD_update_orb_horz"); }
SV_STANDIN void OLD_update_orb_vert() { PAN_standin("OLD_update_orb_vert"); }
SV_STANDIN void OLD_plot_nrml_hud(float x1, float y1, float x2, float y2, int is_HITS)
{
    PAN_standin("OLD_plot_nrml_hud", x1, y1, x2, y2, is_HITS);
}
SV_STANDIN void OLD_plot_cool_hud(int is_HITS) { PAN_standin("OLD_plot_cool_hud", is_HITS); }
SV_STANDIN void OLD_update_HITS(int view) { PAN_standin("OLD_update_HITS", view); }
SV_STANDIN void OLD_update_FMS() { PAN_standin("OLD_update_FMS"); }
