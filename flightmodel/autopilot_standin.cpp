// Weak stand-in for the engine and propeller automation, the third stage of the
// automatic flight-control step. Delete it in the same change that adds the real
// definition (see force_phases_standin.cpp).
#include "flightmodel/autopilot.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void FM_engine_automation(int) {}
