// The panel's clocks: the analogue clock, the chronometer with its four buttons and
// sweep hand, and the digital timers. They show mnw's times of day, its date (twelve
// 30-day months) and its stopwatch (timr_time, timer_running: one stopwatch for the
// program, shared with the joystick and console commands). Each runs the instrument of
// the current slot under the panel's frame rule: the buttons act in the acting pass.
#pragma once

void update_clock();       // 340, 341
void update_HM_chrono();   // 342
void update_timer();       // 343-346

void CLK_reset();
// the chronometer's time base, its date timeout and the timers' shared mode back to
// their program-start values (local time, no date, local time)
