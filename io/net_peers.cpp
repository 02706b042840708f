// Whether multiplayer peers take part in the flight.
#include "io/net.h"

#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

// A peer flies one of the other aircraft: the slots its packets drive, not the
// connection slots, which are numbered from 0 while the aircraft are from 1.
int has_multiplayer()
{
    for (int p = 1; p < ACF_SLOTS; p++) {
        const flt_struct& f = flt[p];
        const float heard = f.last_time_rcvd;   // REAL_time of its last packet, 0 never
        if (f.update_type == 2 && heard > 0.0f && mnw.REAL_time - heard < 30.0f) return 1;
    }
    return 0;
}
