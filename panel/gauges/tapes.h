// Moving scales behind fixed windows: solid tapes cut from the slot's layer 1 and placed
// by the instrument tables, rolling-digit counters, and clear tapes built from the digit cells
// of layer 4. Each call draws one frame of the current slot from its arguments and
// keeps nothing; in the acting pass they draw nothing. Positions are instrument pixels
// from the slot origin. A NaN value reads 0 and values are held to +-999,999.99.
#pragma once

void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit);
// a horizontal strip centred on (x, y) showing val (compass cards: 420 at its left
// edge to -60 at its right; types 167 and 558: -35 to 395), then frame mask_num of
// num_masks of layer 3 over it (none when mask_num < 0); lit: colour 44, else 0

void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks);
// a vertical strip by the tape row of ins_type (89, 87, 330, 88, 335, 130, 94; any
// other type is the fatal alert "Bad plot_solid_tape_vert type!"); mask_num picks the
// row's column and, for 94, the half of the strip. Type 335 also draws its
// decision-height bug inside the window.

void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks, int lit);
// a rolling counter of num_dig drums (1-6) showing |val|: each drum turns with the last
// tenth of the turn of the one to its right; a zero left of every non-zero digit shows
// the lead-zero cell (d = 0), a zero after one the cell d = 10. Drum windows come from
// the drum set of ins_type, or equal cells across the strip for a type without one.

void plot_clear_tape(float x_num, float x_tic, float y_ctr, float y_siz, float input, int dig, float sma_tic_mod,
                     int big_tic_mod, int num_mod, float pix_per_unit, int dir);
// ticks every sma_tic_mod (big every big_tic_mod), labels every num_mod, about input at
// along-tape position y_ctr, pix_per_unit pixels a unit (at least 0.01), clipped to
// +-y_siz; dir 0 horizontal (labels wrapped into 0-360), 1 vertical never below 0, 2
// vertical signed (labels show the magnitude). A spacing <= 0 draws nothing; at most
// 1,000 ticks a call. Speed (170, 555) and altitude (171, 556) tapes add their bands
// and bugs.

float TAPE_value(float v);
// v as the scales take it: NaN 0, held to +-999,999.99
