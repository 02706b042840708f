// One start of the simulator for the cases of a test program that need a started
// simulator but not a start of their own: the first case starts it, and every later
// case of the same process begins from the records as that start left them (the case
// reset restores them), in the same folder, with the world's lists and the terrain
// grid put back as the start loaded them. Run case by case, each case still starts.
// Only for cases whose modules' memories the start does not set up, or that set those
// up themselves; a case that changes the folder's files, a cell's lists or what a
// module keeps puts them back.
#pragma once
#include "tests/sim/sim_fixture.h"

SimFolder& SIM_shared_start();

AppFolder& SIM_shared_shell_start(void (*prepare)(AppFolder&) = nullptr);
// the same over the shell's own start (MACIBM_init) in a plain application folder, for
// the screens that need no simulator; prepare (if any) fills the folder before the start

void SIM_shared_start_end();
// for a case of its own start among cases that share one: that start replaces the
// window and its context, so the next sharing case starts again
