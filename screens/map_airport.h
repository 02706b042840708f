// One airport of the moving map: its runway outlines or its far-away symbol, and its name.
#pragma once

void plot_build_apt(float x, float y, int color, int apt_wrl, int plot_runways, int plot_name);
// airport apt_wrl of vec_apt, its reference point at window position (x, y), in palette
// colour color, projected by the map view of mnw. plot_runways: below map_zoom 15 the
// airport symbol at (x, y), from 15 on the runway outlines; plot_name above zoom 4 adds
// the name under the runways (22 units under the symbol). Resets the label accumulators
// of screens/runway_outline.h. An index outside vec_apt draws nothing. In the world
// editor's airport mode the tower, the starts and the runways are also grab handles
// (apps/terramold/apt_mode.h).
