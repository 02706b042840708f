// One label-and-number row of a text ECAM page, in the current slot's panel text font.
#pragma once

void plot_CC_ecam(float x, float y, const char* label, float val, int dig, int dec);
// label at slot offset (x, y), then val with dig digits (held to 0-6), dec of them after
// the point (a point only for dec 1-3, but val is scaled by 10^dec whatever dec is).
// Truncated toward zero, no sign (a negative place shows 0), leading zeros kept, only
// the lowest dig places; NaN reads 0, |val| x 10^dec is held to 999,999. The number
// starts 6 x (length of label + 1 + 4 - dig) pixels right of x (6-pixel cells).

float CC_ecam_value_x(float x, const char* label, int dig);
// where a row's number starts: 6 x (length of label + 1 + 4 - dig) right of x, dig held
// to 0-6 (a null label is empty)
void CC_ecam_digits(float val, int dig, int dec, char text[16]);
// the row's number as plot_CC_ecam above writes it
