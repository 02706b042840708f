// Stand-ins for the data output and the motion
// platform: nothing acts yet; the last two record their calls.
#include "io/io_services.h"

#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

std::vector<io_call_struct> io_calls;

// The network rows carry their set's number, so a packet shows which sets went.
SV_STANDIN void in_out_dat(int mode, int set, int k)
{
    if (mode == 1 && k >= 0 && k < 200) net_data[k] = data_struct{set, {}};
    io_calls.push_back({"in_out_dat", mode, set, k, 0.0f, 0.0f});
}
SV_STANDIN void part_rep(int part) { io_calls.push_back({"part_rep", part, 0, 0, 0.0f, 0.0f}); }
SV_STANDIN void motion_platform() { io_calls.push_back({"motion_platform", 0, 0, 0, 0.0f, 0.0f}); }
