// Stand-ins for the button commands and the serial console: nothing acts yet.
#include "io/io_services.h"

#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void JOY_press_one(int) {}
SV_STANDIN void JOY_release_one(int) {}
SV_STANDIN void JOY_press_always(int) {}
SV_STANDIN void JOY_release_always(int) {}
SV_STANDIN void update_hardware_out() {}

std::vector<io_call_struct> io_calls;

