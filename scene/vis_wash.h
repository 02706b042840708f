// The wash of the user's engines as a wire tube: one ring of particles per thrust point,
// each a small square frame that grows, rolls and fades, joined corner to corner to the
// next. spawn_vis_wash and plot_vis_wash (scene_layers.h) are the entries; the emitter,
// the update and the drawing all cover the rings below veh[0].num_thrustpoints.
#pragma once

float WASH_roll_rate(int en);
// rad/s: the frame's roll for a particle of thrust point en of slot 0: a propeller's
// swirl |POINT_side_wash| / semilen_SEG signed by prop_dir, else -1.5 by the side of
// Xarm, else 0; 0 for an index outside 0..7 or a blade length of 0

void WASH_update(float dt);
// ages, moves, grows, rolls and floors the live particles by dt seconds and rebuilds
// their corners; a corner outside the region ends its particle. Does nothing while
// paused. plot_vis_wash calls it with dome_dt, so later dome renders change nothing.

int WASH_rings();
// the rings in use: veh[0].num_thrustpoints held to 0..8

void WASH_corners(int e, int i);
// rebuilds the four corners of particle i of ring e (both held in range by the caller)
// from its place, size, roll, heading and pitch; a corner off the region ends it

float WASH_rnd();
// 0..1 from the drawing's own generator: the flight's sequence never depends on the wash
