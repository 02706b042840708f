// One start of the simulator for the cases of a test program that need a started
// simulator but not a start of their own: the first case starts it, and every later
// case of the same process begins from the records as that start left them (the case
// reset restores them), in the same folder. Run case by case, each case still starts.
// Only for cases whose modules' memories the start does not set up, or that set those
// up themselves.
#pragma once
#include "tests/sim/sim_fixture.h"

const SimFolder& SIM_shared_start();
