// Stand-ins for the button commands, the serial console, the data output and the motion
// platform: nothing acts yet; the last two record their calls.
#include "io/io_services.h"

#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void JOY_press_one(int) {}
SV_STANDIN void JOY_release_one(int) {}
SV_STANDIN void JOY_press_always(int) {}
SV_STANDIN void JOY_release_always(int) {}
SV_STANDIN void update_hardware_out() {}

std::vector<io_call_struct> io_calls;

SV_STANDIN void part_rep(int part) { io_calls.push_back({"part_rep", part, 0, 0, 0.0f, 0.0f}); }
SV_STANDIN void motion_platform() { io_calls.push_back({"motion_platform", 0, 0, 0, 0.0f, 0.0f}); }
