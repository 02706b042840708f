// Where a magnetic compass card settles, written once for the current panel's compass
// and the legacy panel's.
#pragma once
#include <cmath>

#include "flightmodel/flt_struct.h"
#include "shell/in_line.h"

inline float compass_swing_deg(const flt_struct& f)
// degrees, unwrapped: the magnetic heading with the dip's turning error and the
// acceleration error; not finite for a heading or speed that is not
{
    constexpr float D2R = 0.017453292519943f;
    const float psi = fltwrap(f.psi, 0.0f, 360.0f);
    const float del_ew = psi <= 180.0f ? fabsf(psi - 90.0f) : fabsf(psi - 270.0f);
    const float accel_mod = fltlim(f.V_msc, 0.0f, 1.0f);
    // Held short of the poles, where the dip's tangent is infinite; no fix reads as the equator.
    const float lat = std::isfinite(f.dob_lat) ? fltlim((float)f.dob_lat, -89.9f, 89.9f) : 0.0f;
    const float tan_dip = tanf((45.0f - lat / 2.0f) * D2R);
    const float pm = f.psi_act_mag * D2R, ph = f.phi * D2R;
    const float target = atan2f(sinf(pm) * cosf(ph) - tan_dip * sinf(ph), cosf(pm)) / D2R;
    return target - f.ax * (90.0f - del_ew) * 0.2f * accel_mod;
}
