// The design windows of the aircraft as a whole: 600 (identity, speed and load
// limits, lights, hooks, view centres, cockpit) and 601 (instrument calibration).
#pragma once

void HW_general_window();
void HW_calibration_window();
// the widgets of window 600 or 601 for this frame; each field of veh slot 0 is edited
// in place as it is drawn
