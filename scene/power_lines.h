// The pylons of the loaded region's power lines, fading and thickening with distance,
// and their sagging wires near the viewer. Compiled per program: only the simulator.
#pragma once

void PWR_plot_lines();
// the pylons within 8 nm of the viewer in the visible window, the wires of those
// strictly within 2 nm; sets its own GL state
