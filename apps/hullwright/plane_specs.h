// The values of the edited aircraft (slot 0) that follow from the others, recomputed
// after every frame and every command: which parts exist, the ground springs, the
// resting attitude and height, the blade sweeps and twists, the engine speed marks, and
// the parts that copy or follow others (mirrored wings, pylons, nacelles, gear fairings).
#pragma once

void update_plane_specs();
// recomputes slot 0 in place. The resting attitude and height and the blade sweeps move
// a bounded step each run, so an aircraft settles over the frames after an edit.

void copy_foil(int from, int to, int mirror);
// copies the shape of part from onto part to (airfoil names, element count, position,
// planform, incidence, element controls); mirror non-zero negates the lateral position.
// Nothing else of to changes. Parts out of 0-72 do nothing.

int HW_lost_with_point(int part);
// 1 when the recompute took pylon instance part (28-43) or nacelle part (53-60) off
// because its thrust point went (the count lowered), and it has not been set again since
void HW_lost_parts_found();
// another aircraft opened or a new one made: no pylon or nacelle of it lost yet
