// A peer's data rows and its selections of sets. Kept apart from the table so a test of
// the listener can put its own recorder in their place.
#include <cstring>
#include "io/data_sets.h"
#include "io/net_handlers.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

void NET_handle_data(const unsigned char* rows, int count)
{
    if (count <= 0) return;
    // The listener's datagrams hold at most 77 rows; anything more is not ours to trust.
    if (count >= 200) {
        static int told;
        if (!told++) xer << "Too many data output UDP packets coming in!\n";
        count = 199;
    }
    memcpy(net_data, rows, (size_t)count * sizeof(data_struct));
    for (int r = 0; r < count; r++) {
        memcpy(v_global_rcv, net_data[r].data, sizeof v_global_rcv);
        if (mnw.track_net) {
            xer << "We have received net UDP input, and will apply the data to index #" << net_data[r].index
                << ".\nThe data is (looked at as floats): ";
            for (float v : v_global_rcv) xer << v << " ";
            xer << "\n";
        }
        in_out_dat(0, net_data[r].index, 0);
    }
}

void NET_handle_dsel(const char* label, const int32_t* sets, int count)
{
    int32_t* sel = nullptr;
    int on = 0;
    if (!memcmp(label, "DSEL", 4)) sel = mnw.Binet, on = 1;
    else if (!memcmp(label, "USEL", 4)) sel = mnw.Binet;
    else if (!memcmp(label, "DCOC", 4)) sel = mnw.Breal, on = 1;
    else if (!memcmp(label, "UCOC", 4)) sel = mnw.Breal;
    if (!sel) return;
    static int told_many, told_big;
    if (count >= 200 && !told_many++) xer << "Too many inet data output selections requested!\n";
    for (int e = 0; e < count; e++) {
        const int s = sets[e] & 0xFF;
        if (s >= MNW_DATA_SETS) {
            if (!told_big++) xer << "You requested a data inet output value that is greater than max!\n";
            continue;
        }
        sel[s] = on;
    }
}
