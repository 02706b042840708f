// Stand-ins for the map symbols until they land: each is weak; delete it in the change
// that adds its real definition.
#include "graphics2d/draw2d.h"
#include "screens/map_symbols.h"

#define SV_STANDIN __attribute__((weak))

// A 7-unit square in the colour marks the place.
SV_STANDIN void plot_icon(float x, float y, int color, int, int) { OGL_fillrect(color, 1, x - 3, y - 3, 7, 7); }
