// The panel number renderer: fixed fields of digit cells in the panel fonts.
#pragma once

void OLD_OGL_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset);
// draws input at (x, y) relative to the window origin (snapped to whole pixels, 2 lower)
// in palette colour color and panel font charset, in one quad batch: dig zero-padded
// digit cells (at most 11 shown) at the font's digit pitch times ins_size, the first at
// x; dec of them after a decimal point laid one pixel lower between the cells; with
// sign, a sign cell left of the field (a minus only when the scaled value is above
// 0.1). A value needing more than dig cells shows as d.dd x e in five cells.
// Infinite and NaN values (and a value that overflows when scaled by 10^dec) show that
// form with dashes ("-.-- x -"). A font id without
// specs is the fatal alert at its first glyph.
