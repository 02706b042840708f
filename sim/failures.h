// Failures, annunciators, automatic views, airframe limits, the frame-rate governor and
// crashes of the user's aircraft: the last steps of the in-flight update.
#pragma once

// The oil-pressure lamp lights below this pressure ratio; the gauges' green begins there.
inline constexpr float ANN_OIL_PRESS_LOW = 0.4f;

void fail_update(const float rpm_rat[8]);
// the failure countdown and triggering, the annunciators, the automatic views, the
// airframe limits, the frame-rate governor and the crash check; rpm_rat is the engine
// speed ratio per engine (sys_rpm_ratios); unused while a crash is waiting
int fail_crash_waiting();
// 1 during the four seconds after a crash: frames run, the flight does not move
