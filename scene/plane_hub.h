// A propeller's hub frame and blade count, shared by the blade drawing and the blurred
// disc of the aircraft in the scene. Main thread only.
#pragma once

void PART_hub_frame(int p, int en);
// moves the model-view from the aircraft's axes to propeller en's hub: its arm, the
// nacelle's vectoring about the pivot, the cyclic tilt and the spin; the blades and the
// blurred disc are drawn in it

int PART_blade_count(float num_blades);
// the blade count when it is a whole number from 1 to 100, else 0 (a fractional,
// negative or huge count from a file would never end the loop over blade angles)
