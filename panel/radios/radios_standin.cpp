// Stand-ins for the GPS selector and the transponder ident: the kind choice and the
// ident flag only.
#include "panel/radios/radio_services.h"

#include "panel/gauges/electrics.h"
#include "shell/HL_TYPES.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void update_GPS(int input)
{
    if (input >= 10 && input <= 13) nav.gps_type = input - 10;
    if (input == 3) nav.gps_type = (nav.gps_type + 1) % 4;
}

SV_STANDIN void update_XPNDR(int manual_press)
{
    if (manual_press == 1 && set.avionics && tot_volt_avail() > 0.1f) set.tran_ID = 1;
}
