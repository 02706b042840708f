// The autopilot's engaged test and the Mach-to-indicated conversion the autopilot and
// the tapes use (declared with the flight model's services).
#include "flightmodel/fm_services.h"

#include <cmath>
#include "shell/HL_TYPES.h"

int otto_running()
{
    return nav.mode_thro != 9 || nav.mode_hdng != 9 || nav.mode_alt_ != 9 || nav.mode_hnav != 9 ||
           nav.mode_vnav != 9;
}

float kias_with_mach(float mach)
{
    if (mach >= 1.0f) return mach * con.lcl_a * con.msctokts * sqrtf(con.lcl_sig);
    // Subsonic: the impact pressure the pitot sees, read back against the standard
    // 101,325 Pa at the set sea-level temperature's speed of sound.
    const float a_sl = sqrtf(1.4f * con.R * (con.sl_T_cel + 273.15f));
    const long double m = mach;
    const float qc = (float)((powl(1.0L + m * m / 5.0L, 3.5L) - 1.0L) * con.lcl_P_pas);
    const float r = (float)(powl(1.0L + (long double)qc / 101325.0L, 2.0L / 7.0L) - 1.0L);
    return a_sl * sqrtf(5.0f * r) * con.msctokts;
}
