// Frame pacing: the programs' loops draw at most 60 frames a second, and a few while the
// window is hidden, whether or not the driver waits for the display at the swap.
#pragma once

struct pace_struct {
    double next;   // when the next frame is due
    int started;
};

double PACE_wait(pace_struct* p, double now, int hidden);
// the seconds to wait, at time now (a frame just ended), before the next frame begins,
// and the schedule moved on by one frame. A schedule more than a frame behind starts
// again from now, so slow frames are not followed by a burst of fast ones.

void PACE_frame();
// waits out the rest of the frame that just ended, on the real clock; nothing when
// pacing is off (PLAT_paced)

void PACE_rest(double seconds);
// the frame just drawn showed nothing new: the next PACE_frame, after its own wait, also
// waits for input for up to seconds before the next frame is drawn
