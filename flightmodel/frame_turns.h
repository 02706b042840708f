// Body-to-world turns of an aircraft (roll, then pitch, then heading), written once:
// from an attitude's sines and cosines, and through the attitude cache of a flight
// state (sin_phi ... cos_psi, refreshed by the physics step at the end of every
// sub-step), which spares the trigonometry in the phases that turn many points.
#pragma once
#include "flightmodel/flt_struct.h"

struct trig_struct { float sphi, cphi, sthe, cthe, spsi, cpsi; };

inline trig_struct FM_trig_cached(const flt_struct& f)
{
    return {f.sin_phi, f.cos_phi, f.sin_the, f.cos_the, f.sin_psi, f.cos_psi};
}

inline void FM_b2w(const trig_struct& t, float x, float y, float z, float* X, float* Y, float* Z)
// a body-frame vector into the local frame
{
    const float x1 = x * t.cphi + y * t.sphi;
    const float y1 = y * t.cphi - x * t.sphi;
    const float y2 = y1 * t.cthe - z * t.sthe;
    const float z2 = z * t.cthe + y1 * t.sthe;
    *X = x1 * t.cpsi - z2 * t.spsi;
    *Z = z2 * t.cpsi + x1 * t.spsi;
    *Y = y2;
}

inline void FM_w2b(const trig_struct& t, float X, float Y, float Z, float* x, float* y, float* z)
// the exact inverse
{
    const float x1 = X * t.cpsi + Z * t.spsi;
    const float z2 = Z * t.cpsi - X * t.spsi;
    const float y1 = Y * t.cthe + z2 * t.sthe;
    *z = z2 * t.cthe - Y * t.sthe;
    *x = x1 * t.cphi - y1 * t.sphi;
    *y = y1 * t.cphi + x1 * t.sphi;
}

inline void FM_b2w_cached(const flt_struct& f, float x, float y, float z, float* X, float* Y, float* Z)
{
    FM_b2w(FM_trig_cached(f), x, y, z, X, Y, Z);
}

inline void FM_w2b_cached(const flt_struct& f, float X, float Y, float Z, float* x, float* y, float* z)
{
    FM_w2b(FM_trig_cached(f), X, Y, Z, x, y, z);
}
