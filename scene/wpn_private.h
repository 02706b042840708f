// What the weapons sources share: the simulator's weapon switches and the aircraft count,
// read from the program's settings record (other programs have neither).
#pragma once
#include <cmath>
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

struct wpn_switches_struct {
    int gun_armed, roc_armed, mis_armed, bom_armed;
    int fire_mode, fire_rate;
    int p_targ;
};

template <class S> inline wpn_switches_struct WPN_switches_for(const S& s)
{
    if constexpr (is_sim_set<S>)
        return {s.gun_armed, s.roc_armed, s.mis_armed, s.bom_armed, s.fire_mode, s.fire_rate, s.p_targ};
    else
        return {};
}
inline wpn_switches_struct WPN_switches() { return WPN_switches_for(set); }

template <class S> inline int WPN_planes_for(const S& s)
{
    if constexpr (is_sim_set<S>)
        return intlim(SVPGetNumberPlanesToHandle(s.numacf, 0), 0, ACF_SLOTS);
    else
        return 0;
}
inline int WPN_planes() { return WPN_planes_for(set); }
// the aircraft the simulator moves itself: every loop over aircraft runs over these

inline int WPN_finite(float a, float b, float c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }
