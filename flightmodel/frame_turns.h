// Body-to-world turns of an aircraft through the attitude cache of its flight state
// (sin_phi ... cos_psi, refreshed by the physics step at the end of every sub-step):
// the same rotation as FM_body_to_wrl (roll, then pitch, then heading) without the
// trigonometry, for the phases that turn many points per sub-step.
#pragma once
#include "flightmodel/flt_struct.h"

inline void FM_b2w_cached(const flt_struct& f, float x, float y, float z, float* X, float* Y, float* Z)
// a body-frame vector into the local frame
{
    const float x1 = x * f.cos_phi + y * f.sin_phi;
    const float y1 = y * f.cos_phi - x * f.sin_phi;
    const float y2 = y1 * f.cos_the - z * f.sin_the;
    const float z2 = z * f.cos_the + y1 * f.sin_the;
    *X = x1 * f.cos_psi - z2 * f.sin_psi;
    *Z = z2 * f.cos_psi + x1 * f.sin_psi;
    *Y = y2;
}

inline void FM_w2b_cached(const flt_struct& f, float X, float Y, float Z, float* x, float* y, float* z)
// the exact inverse
{
    const float x1 = X * f.cos_psi + Z * f.sin_psi;
    const float z2 = Z * f.cos_psi - X * f.sin_psi;
    const float y1 = Y * f.cos_the + z2 * f.sin_the;
    *z = z2 * f.cos_the - Y * f.sin_the;
    *x = x1 * f.cos_phi - y1 * f.sin_phi;
    *y = y1 * f.cos_phi + x1 * f.sin_phi;
}
