// Weather no screen offers, as a file or a peer may bring it: rain from an overcast layer
// over the aircraft, and every wind layer at a speed the caller gives.
#pragma once
#include <gtest/gtest.h>

#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "tests/shell/frame_watch.h"

inline void STORM_set(float wind_kts)
{
    for (int c = 0; c < 3; c++) atm.set_wind_spd_kts[c] = wind_kts;
    atm.cld_type[0] = 5;
    atm.base_h_MSL[0] = 4000.0f;   // above every start the cases make
    atm.tops_h_MSL[0] = 7000.0f;
    atm.rain_set = 1.0f;
    con.sl_T_cel = 15.0f;
}

// Whole frames of the running program in the rain: each must end.
inline void STORM_frames(const char* what, int n = 3)
{
    const FrameWatch watch(what, 60);
    for (int i = 0; i < n; i++) MACIBM_event_proc();
    EXPECT_GT(atm.rain_rat_amb, 0.0f) << what << ": the frames drew no rain";
}
