// rel: failure and reliability settings.
#pragma once
#include <cstdint>

struct rel_struct {
    float real_MTBF_hours;
    float hyd_rat;                  // hydraulic pressure ratio 0..0.9; control authority follows it
};
