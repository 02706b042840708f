// One part of one aircraft, posed with its moving state: propeller spin and pitch, thrust
// vectoring, variable sweep and dihedral, element incidence, control surfaces, speed
// brakes, slats, spoilers, gear retraction, steering and tyre compression. Main thread only.
#pragma once

void plot_plane_part(int p, int en);
// part en (0-72) of slot p (0-9) in the caller's aircraft axes (x right, y up, z aft) and
// GL state: emits geometry only, pushes and pops the model-view and leaves the front faces
// clockwise. Texture coordinates go to each of the num_texes units (blades: unit 0 only).
// Fairings 61-66 are drawn with their leg (part + 6), never alone; a part outside 0-72
// draws nothing.
