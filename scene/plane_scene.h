// An aircraft in the 3-D scene: its placement in world axes and its drawing by render
// type (the drawing itself, plot_plane_3D, is declared with the other scene layers).
#pragma once

void veh_to_wrl(float x_lcl, float y_lcl, float z_lcl, float* x_psi, float* y_psi, float* z_psi, int w);
// an aircraft-frame vector (x right, y up, z aft) of slot w turned into world axes by
// the slot's current attitude sines and cosines; no translation. w 0-9, unchecked.
