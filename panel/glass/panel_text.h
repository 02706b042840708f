// Panel lettering: strings drawn from the glyph cells that the current slot's art
// carries in layer 4 (layer 3 for the orbiter's primary display, type 188).
#pragma once

void TEXT_plot_string(float x, float y, const char* input, float row);
// input from slot offset (x, y) (the first glyph's lower-left corner, times ins_size,
// snapped once to a whole pixel) in glyph band row: 12-pixel bands from the bottom of
// the art, 53 equal cells across it. Cells: ' ' 0, digits 1-10, letters of either case
// 11-36, then % ( ) - _ + = | : < . > , / ` * as 37-52; any other character draws cell 0.
// Every character advances one cell. Colour 0 for the tail number (type 0), else 44.
// One quad batch; draws nothing in the panel's acting pass.

int TEXT_cell(char c);
// the glyph cell of c, 0 to 52
