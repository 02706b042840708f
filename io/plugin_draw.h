// Drawing an aircraft for a plug-in: the slot wears the plug-in's position, attitude,
// controls and lights for one draw, and is handed back exactly as it was.
#pragma once
#include "io/svhk_records.h"

void SVDrawPlane(int plane, float x, float y, float z, float pitch, float roll, float yaw, int full,
                 SVHKPlaneDrawState_t* state);
// draws slot plane (0-9, one with an aircraft loaded; any other draws nothing) at local
// (x, y, z) m with pitch, roll and yaw in degrees. full nonzero: the whole aircraft in the
// current model-view, which must already hold the aircraft's own axes; 0: only its
// lights (slot 0 also its force vectors), in a model-view whose origin is the aircraft's
// centre of gravity. state may be null (the defaults); its structSize is held to 0..44.
// The slot's flight state and definition read bit for bit as before the call.
// Main thread, inside a drawing phase.
