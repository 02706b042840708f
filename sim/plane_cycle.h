// The per-aircraft cycle: one frame of one aircraft slot.
#pragma once

void update_plane_cycle(int p);
// moves slot p (0-9; others do nothing) by its mover unless paused (full model for the
// user's slot 0 of update type 0, AI 1, network peer 2, nothing for 3; replay plays
// slot 0 back and holds AI traffic), updates its deflections (not while paused),
// converts its position to latitude, longitude and elevation, sends "SNAP" to the
// peers that want it, runs its effects, strobe, beacon and propeller spin, and for
// slot 0 the cockpit cues. A traffic slot of update type 0 is moved from outside
// (type 3); it is logged once per slot.
