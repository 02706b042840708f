// The region's fire site as a line of up to ten animated flames across the wind, with
// smoke rising from it; water dropped from the air puts single fires out (the puffs).
// plot_fires (scene_layers.h) is the entry.
#pragma once

void FIRE_place();
// fire 0 is the site; fires 1..9 laid along the line across the lowest layer's wind from
// it (their once-per-run distances and offsets drawn from RAND_draw on first use), and
// all ten set on the bare surface. Writes scn.firexyz only.

int FIRE_frame(int i);
// the flame picture 0..11 fire i shows now: ten frames a second from mnw.totl_time, each
// fire at its own phase; 0 for an index outside 0..9

void FIRE_smoke();
// once a frame (dome_dt above 0) on the tenth-second tick puff10: one column of smoke
// from 20 m above a fire drawn from all ten, burning or not, in view or not, where
// FIRE_place last put it
