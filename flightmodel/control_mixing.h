// The second stage of the automatic flight-control step: stability augmentation,
// trims, the mixing of pilot, autopilot and stability commands into the control
// requests, touchdown automation, brakes from the yoke, and the flap, sweep and slat
// schedules.
#pragma once

void FM_mix_controls(int p);
// update_autopilot calls it right after the autopilot stage, once per frame. Reads the
// yoke (YK_* of mnw), the servo commands and faded angles of ott, rel.hyd_rat and the
// ground flags; writes AS_* of mnw (not while getting_astab of net), the trims,
// FC_ptch/FC_roll/FC_hdng (not while getting_flightcons), sbrk_rqst, parkbrake, the
// brake additions and the flap, sweep and slat requests of flt[p]. At touchdown it may
// issue key commands 9 (autopilot off) and 1 (reversers) through APPLICATION_handlekey.

void FM_reset_control_mixing();
// forgets the touchdown and idle memories; part of FM_reset_autopilot. The next call
// takes the present ground and throttle state as the previous one.
