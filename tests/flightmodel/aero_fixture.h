// A small glider built in code for the aerodynamic tests, with every derived field of
// its wing elements, downwash and body set directly (no aircraft build).
#pragma once

// Parts: wing 8 (left) and 9 (right), 5 elements of 1.5 m x 1 m each; horizontal
// stabiliser 16/17 at 4.5 m aft, 3 elements of 0.7 m x 0.8 m with the elevator over the
// whole span; fin 18 with the rudder; fuselage 44. Ailerons on the outer two wing
// elements. 400 kg. All four airfoils of every surface are one linear-lift airfoil
// (cl = 0.1 per deg from -2 deg of zero lift, stall at 14 deg, cm 0).
void AERO_glider(double height_m, float speed_mps);
// FM_setup at height_m, then the glider in slot 0 flying north at speed_mps, level,
// with the centroid multipliers and ground-effect factors of a flight start (1) and
// the trigonometry set

void AERO_linear_airfoil(int part, float clB, float clM);
// the four airfoil slots of part: cl = clB + clM * alpha (deg) up to the stall at 14 deg
// (falling towards a flat plate beyond), cd = 0.008 + 0.0001 alpha^2 there, cm 0

void AERO_fly(int frames);
// frames of the cycle of the user's aircraft: the deflection update, then the physics
// step (prd_FM 0.02 s)
