// The EFIS elements: the single-purpose glass instruments placed one by one on the panel
// (horizons, HSIs, tapes, deviation scales, readout boxes, flap and gear indicators).
#pragma once

void update_EFIS_element();
// the element of the current slot (166-184, 191, 435, 445, 451, 452, 484, 586): blank
// without avionics power, with the bus at 0.1 or less or with EFIS 1 failed; any other
// type is the fatal alert "Bad EFIS element type!"

void EFIS_dme_text(float nm, char out[6]);
// a distance as the boxes write it: tens of hundreds, hundreds, tens, the point, tenths
// ("012.3"); a NaN reads 0, and |nm| x 10 is held to 10^9 before the conversion
