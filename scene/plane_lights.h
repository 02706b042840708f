// The exterior lights of an aircraft: landing and taxi lights, fuselage beacons, tail
// light, wing-tip navigation lights with their strobes and the fin-tip beacons, drawn as
// halos in the aircraft's own frame.
#pragma once

float plane_lite_supply();
// 0..1: the electrical supply that powers the lights of every aircraft, the user's own
// (slot 0): battery voltage, else the generators of turbines and jets; 0 with the
// electrical system failed

void plot_plane_lites(int p, int ren_type);
// slot p's lights, inside its placement (the model-view holds the aircraft's frame);
// nothing for ren_type other than 0-2, or while the supply is 0.1 or less (the editor
// draws them whatever the supply). Leaves the halo state set.
