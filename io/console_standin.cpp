// Stand-ins for the console decoders until they land: bytes read are dropped.
#include "io/console_link.h"

__attribute__((weak)) void PFC_1_channel(int) {}
__attribute__((weak)) void PFC_2_channel(int, int) {}
