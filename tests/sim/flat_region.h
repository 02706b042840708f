// A loaded region of flat land built in code, for the tests of the other aircraft and
// the special starts: the simulator started in an application folder, then the region
// with its south-west corner at 33 N 119 W reloaded with every tile flat at FLAT_H,
// the south-west tile a lake, and no airports unless a test adds them.
#pragma once
#include "tests/sim/sim_fixture.h"

inline constexpr float FLAT_H = 250.0f;   // m: the ground's elevation

void FLAT_start(void (*airports)() = nullptr);
// init_sim, then the region as above; airports (if any) fills vec_apt before the load

SimFolder& FLAT_shared_start(void (*airports)() = nullptr);
// the same over the start the cases of a whole run share (tests/sim/shared_start.h)

void FLAT_end();
// forgets the tile filler

struct RefRand {
    // The generator's sequence as the C standard's sample defines it, started where
    // RAND_fill_table(0) leaves the simulator's own.
    unsigned state = 1;
    RefRand();
    int next();
    float u() { return (float)next() / 32767.0f; }
};
