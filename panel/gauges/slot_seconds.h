// Once-a-second work of an instrument family timed by each slot's own acting passes rather
// than the frame loop's wall-clock pulse, which is raised outside the panel pass: the work
// keeps its second whatever drives the frames, paused or flying.
#pragma once

struct slot_seconds {
    static constexpr int SLOTS = 300;   // every panel slot, the legacy loop's among them
    float since[SLOTS] = {};            // acting-pass seconds since each slot's last second

    bool due();
    // in an acting pass of the slot ins_index: true when its acting time completes a
    // second, the part past the second carried on; false in a drawing pass or off the slots

    void forget();
    // every slot starts its second anew
};
