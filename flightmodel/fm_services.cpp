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

SV_STANDIN void force_weapons() {}
SV_STANDIN void integ_weapons(int) {}

SV_STANDIN void SVPUpdatePlaneNameAndPath(int, char*, char*) {}
SV_STANDIN void SVPEventHook(int, float, float, long, long) {}


// The gear handle, and the knots/Mach toggle the flight model works itself; the
// panel's call (code -1) reports itself and frames its slot.
SV_STANDIN void update_dashbool(int code, int sub)
{
    if (code == -1) {
        PAN_standin("update_dashbool", -1, sub);
        return;
    }
    if (code == 20 && sub == 0) {
        flt[0].gear_handle = !flt[0].gear_handle;
        return;
    }
    if (code != 476 || sub != 0) return;
    const float s = fltlim(sqrtf(con.lcl_sig), 0.01f, 1.0f);
    const float a = con.lcl_a * con.msctokts;
    nav.km_is_mach = !nav.km_is_mach;
    if (a * s > 0.0f) nav.asi_hold_kts_mac = nav.km_is_mach ? nav.asi_hold_kts_mac / (a * s) : nav.asi_hold_kts_mac * (a * s);
}
