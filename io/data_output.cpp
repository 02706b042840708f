// The restart of the data outputs: a new "Data.out" header and an empty graph.
#include <fstream>
#include "io/data_sets.h"
#include "io/net.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

int DSET_disk_ok()
{
    // A full or unwritable disk must not end the flight: say so once and stop writing.
    static int told;
    if (dat.good()) return 1;
    if (!told++) xer << "Data.out could not be written (is the disk full or the file read-only?): data output to disk stops.\n";
    mnw.disk_out = 0;
    return 0;
}

void set_dataoutput_params()
{
    for (auto& r : grf_data)
        for (auto& c : r)
            for (float& v : c) v = DSET_NO_VALUE;
    mnw.disk_out = 0;
    for (int s = 0; s < MNW_DATA_SETS; s++)
        if (mnw.Bdisk[s]) mnw.disk_out = 1;
    if (mnw.disk_out && DSET_disk_ok()) {
        dat << "\n";
        for (int s = 0; s < DSET_COUNT; s++)
            if (mnw.Bdisk[s]) in_out_dat(3, s, 0);
        dat << "\n";
        DSET_disk_ok();
    }
    grf_time_start = mnw.totl_time;
    mnw.dis_travelled = 0.0f;
}
