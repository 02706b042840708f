// The panel's rotary knobs: brightness, altimeter setting, course and card knobs, the
// radio-altimeter and heading bugs, the horizon adjustment and the gyro drift.
#pragma once

void update_rhe(float x, float y, int lcl_type);
// turns the variable of knob kind lcl_type by the mouse on the knob centred on (x, y)
// (instrument pixels from the slot origin): one click step on a click, the drag rate
// x pan_dt a frame once held past the auto-repeat delay; up on the upper-right half,
// down on the lower-left. The variable has its new value on return; nothing is drawn.
// A kind outside the knob table is the fatal alert "Bad update_rhe type!".

float knob_wrap360(float v);
// into 0..360 by whole turns, 360 itself kept; a value no turn count reaches reads 0
