// Stand-ins for the radio heads: the transponder ident flag only; the panel heads
// report their calls and frame their slots.
#include "panel/radios/radio_services.h"

#include "panel/gauges/electrics.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_XPNDR(int manual_press)
{
    if (manual_press == 0) PAN_standin("update_XPNDR", 0);   // the panel's call
    if (manual_press == 1 && set.avionics && tot_volt_avail() > 0.1f) set.tran_ID = 1;
}

SV_STANDIN void update_audiopanel() { PAN_standin("update_audiopanel"); }
SV_STANDIN void update_markers() { PAN_standin("update_markers"); }
SV_STANDIN void update_NAV_COM_ADF(int a0, int a1, int a2, int a3, int a4, int a5)
{
    PAN_standin("update_NAV_COM_ADF", a0, a1, a2, a3, a4, a5);
}
SV_STANDIN void update_FMS() { PAN_standin("update_FMS"); }
