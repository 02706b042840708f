// The wing-element phase of the force build-up (update_wing_forces, declared with the
// other phases in flightmodel/force_phases.h) and the rotation-velocity helper it
// shares with the bodies and drag devices.
#pragma once
#include "shell/shared_records.h"

inline void inc_v(float* vx, float* vy, float* vz, float x, float y, float z)
// adds to (vx, vy, vz) the air velocity the body rotation of the user's aircraft (Prad,
// Qrad, Rrad of flt[0]) gives a point at body position (x, y, z), m
{
    const flt_struct& f = flt[0];
    *vx += f.Rrad * z - f.Prad * y;
    *vy += f.Prad * x + f.Qrad * z;
    *vz -= f.Qrad * y + f.Rrad * x;
}
