// Where a gear leg's wheel sits, from its attachment, its current angles, its length
// and how far it is deployed: the editor's recompute and the deflection update of both
// programs share these.
#pragma once

float sign(float x);
// -1 below 0, else +1: a point on the centre line counts as on the positive side

float ret_gear_xnodef(int p, int leg);
float ret_gear_ynodef(int p, int leg);
float ret_gear_znodef(int p, int leg);
// feet in the editor, metres in the simulator: the lateral, vertical and longitudinal
// position of the wheel of gear leg (part) of slot p, the strut unloaded and shortened by
// what it has not deployed; 0 for an out-of-range slot or part
