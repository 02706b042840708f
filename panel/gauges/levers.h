// Engine and airframe levers and the flap lever: each handle follows the mouse while
// held in its box (only in the acting pass: the drawing passes draw what it set), and
// draws from its slot's layer-1 strip of handle and stem frames. Travel ends come from
// the type's spec numbers (cus_dat_1, cus_dat_2: y1 bottom, y2 top; cus_dat_3,
// cus_dat_4 the ends of an indicator's travel at 1 and 0).
#pragma once

void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav, float semi_width,
                     int grab_all, float* val, int han, float num_hans);
// one lever handle at x: *val runs from top_sett at travel top_trav to bot_sett at
// bot_trav. It follows the mouse held in its box (+-semi_width about the slot origin,
// 10 beyond the travel; 0 draws only) or whenever grab_all is set; then its stem (when
// num_hans > 1) and frame han are drawn.

void update_econs(int en);
// the lever of ins_type for engine en (0-7): throttle, propeller, mixture, carburettor
// heat and cowl flaps, with the band that moves every lever of a pair at once, and the
// speed brakes, sweep, incidence, vectoring, collective and displacement levers

void update_flaps();
// the flap lever (62-64), resting only on the aircraft's detents, and the linear (65)
// and round (453) flap indicators

float* econ_family_centre(int type);
// the set field holding the mean panel x of the lever family of type (the throttles,
// propeller, mixture, carburettor heat and cowl-flap levers); nullptr for another type
