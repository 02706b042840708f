// The airspeed trend arrow and the glass HSI, shared by the EFIS elements and the
// head-up display. Both draw into the selected slot and make no power test of their own.
#pragma once

void GLASS_update_per_frame();
// once a frame, before the panel's slot walk: steps the airspeed trend by the frame
// period (nothing for a period of 0 or less), however many trend slots or dome renders

void GLASS_trend_restart();
// the next step takes the airspeed as it is, without a rate: a new flight or aircraft
// starts with no trend

float GLASS_trend_accel();
// the smoothed rate of the indicated airspeed, knots a second

void update_glass_ASI_trend();
// the arrow from the slot origin, 3 units a knot a second (at most 60), head up or down;
// nothing within 5 panel pixels

void update_glass_HSI();
// 167 (and 558) the heading tape, 168 (and 557) the clipped arc, 169 the full rose, from
// gyro 1's heading and the receiver nav.HSIsel names. The clipped forms leave the slot
// origin at the rose centre (cus_dat_1, cus_dat_2 of the type).
