// Fixture of the automatic-flight tests: the flight-model fixture plus an aircraft with
// the default autopilot tuning, a powered bus and inverter, every mode off, and a
// record of the key commands the autopilot issues.
#pragma once
#include <utility>
#include <vector>

void AP_setup();
// FM_setup at 3,000 m, FM_reset_autopilot, one engine with its inverter and battery on,
// full hydraulics, cruise at 120 kt indicated and 70 m/s, both gyros at heading 90 and
// level, every mode register 9 with mode_fdir 2, and key commands 1 and 9 on 'r' and 'z'

extern std::vector<std::pair<int, int>> ap_keys;
// (kind, code) of every APPLICATION_handlekey call since AP_setup
