// The airport lights: beacons with their towers, windsocks and the light lists of every
// runway, taxiway and apron. Main thread, inside a dome render with the scene's
// model-view matrix set.
#pragma once

void plot_airport_lights(const signed char* apt_inrange);
// the tail of the airport pass: draws the lights of every local airport k
// (0..apt_lcl_max, held below 300) whose apt_inrange[k] is set and whose type is not
// 20. apt_inrange has an entry per local index; a null pointer draws nothing.
