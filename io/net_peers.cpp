// Whether multiplayer peers take part in the flight.
#include "io/net.h"

#include "shell/shared_records.h"

int has_multiplayer()
{
    for (int i = 0; i <= 8; i++) {
        const float heard = flt[i].last_time_rcvd;   // REAL_time of its last packet, 0 never
        if (net.use_ip[i] && heard > 0.0f && mnw.REAL_time - heard < 30.0f) return 1;
    }
    return 0;
}
