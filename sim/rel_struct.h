// rel: reliability and hydraulic state of the user's aircraft, in field order. Cleared
// by the simulator start-up before the general set-up writes its defaults.
#pragma once
#include <cstdint>

struct rel_struct {
    float   hyd_rat;                // 0..0.9 hydraulic pressure ratio; 0.75 without engine-driven hydraulics
    float   real_MTBF_hours;        // h, mean time between random failures
    int32_t fail_key_hit;           // 0 or 1: consumed by the next once-a-second failure pass
    int32_t RAT_on;                 // 0 or 1: the ram-air turbine is out
};
