// Once-a-second work of a legacy family timed by each slot's own acting passes rather than
// the frame loop's wall-clock pulse, which is raised outside the panel pass: the work keeps
// its second whatever drives the frames, paused or flying.
#pragma once

struct old_slot_seconds {
    float since[200] = {};   // acting-pass seconds since each slot's last second

    bool due();
    // in an acting pass of the slot ins_index: true when its acting time completes a
    // second, the part past the second carried on; false in a drawing pass or off the
    // legacy loop's 200 slots

    void forget();
    // every slot starts its second anew
};
