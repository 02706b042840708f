// One start of the simulator for the cases of a test program that need a started
// simulator but not a start of their own: the first case starts it, and every later
// case of the same process begins from the records as that start left them (the case
// reset restores them), in the same folder. Beside the records each later case gets
// back what a start sets up: the world's lists, the terrain grid, the region's local
// lists (the start's region loaded again when a case ended in another), the palette,
// the map window's record, the logs as the start wrote them, the generators, the frame
// clock, the screenshot count, the cars and the FMS cursor. Run case by case, each case
// still starts.
// Not put back: the window and its context, so a case that loads other aircraft or
// textures and a later one that reads pixels of them need starts of their own; what
// modules keep that no start resets either; the folder's files, which a case that
// changes them puts back itself.
#pragma once
#include "tests/sim/sim_fixture.h"

SimFolder& SIM_shared_start();

AppFolder& SIM_shared_shell_start(void (*prepare)(AppFolder&) = nullptr);
// the same over the shell's own start (MACIBM_init) in a plain application folder, for
// the screens that need no simulator; prepare (if any) fills the folder before the start

void SIM_shared_start_end();
// for a case of its own start among cases that share one: that start replaces the
// window and its context, so the next sharing case starts again
