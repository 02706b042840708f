// The small symbols of the moving map, cut from the interface atlas.
#pragma once

void plot_icon(float x, float y, int color, int obj_type, int I);
// symbol obj_type centred at window position (x, y) in palette colour color: 3 obstacle,
// 97 fix, 98 airport seen from far, 99 aircraft slot I, 100-103 ships, 104 forest fire
