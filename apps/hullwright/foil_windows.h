// The windows of the Expert menu: airfoils and variable geometry (900), special
// controls (902), control effects (903), artificial stability and the autopilot
// constants (905) and the weapon mounts (907), all on veh slot 0.
#pragma once

void HW_expert_windows(int win);
// the widgets of window win for this frame

int HW_geometry_shown();
// which variable-geometry value window 900 shows in its field: 0 sweep, 1 dihedral,
// 2 incidence; the last of the three boxes ticked on

void HW_stability_line(int line, char out[500]);
// summary line 1 to 3 of window 905: its texts with the speeds, limits and the gains
// x 100 written as integers, truncated
