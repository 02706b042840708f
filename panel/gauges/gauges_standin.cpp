// Stand-ins for the panel's instruments (panel/gauges/standin_calls.h): they report
// their calls and frame their slots.
#include "panel/gauges/gauge_services.h"

#include "panel/gauges/standin_calls.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

// Each line goes with the change that brings its instrument.
SV_STANDIN void update_clock() { PAN_standin("update_clock"); }
SV_STANDIN void update_HM_chrono() { PAN_standin("update_HM_chrono"); }
SV_STANDIN void update_timer() { PAN_standin("update_timer"); }
SV_STANDIN void update_Gmeter() { PAN_standin("update_Gmeter"); }
SV_STANDIN void update_stormscope() { PAN_standin("update_stormscope"); }
SV_STANDIN void update_radalt() { PAN_standin("update_radalt"); }
SV_STANDIN void update_totenergy() { PAN_standin("update_totenergy"); }
SV_STANDIN void update_suction() { PAN_standin("update_suction"); }
SV_STANDIN void update_stall() { PAN_standin("update_stall"); }
SV_STANDIN void update_baro_pressdig() { PAN_standin("update_baro_pressdig"); }
SV_STANDIN void update_AOA() { PAN_standin("update_AOA"); }
SV_STANDIN void update_dme_dig_disp() { PAN_standin("update_dme_dig_disp"); }
