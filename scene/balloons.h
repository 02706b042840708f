// Four hot-air balloons around the user's aircraft on mild clear days, each drifting
// with the wind 100 m above the surface with four waving people in its basket.
// SCN_plot_balloons (scene_layers.h) is the entry; the scene entries decide the weather.
#pragma once

void BALLOON_update(float dt);
// places every balloon not yet placed (x and z both 0) or more than 3 nm from the user's
// aircraft on the 3 nm ring at a bearing from RAND_draw (in calm air relative to the
// aircraft anywhere, else on the half it drifts in from), drifts each by the wind for
// dt seconds and sets its height 100 m above the bare surface under it.
// SCN_plot_balloons calls it with dome_dt: later dome renders move nothing.
