// Stand-in for the radio-stack and autopilot decoder until it lands: its bytes are dropped.
#include "io/console_link.h"

__attribute__((weak)) void PFC_radio_channel(int, int) {}
