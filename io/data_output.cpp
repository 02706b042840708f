// The restart of the data outputs: a new "Data.out" header and an empty graph; and a
// header again whenever the columns written change.
#include <cstring>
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

// The disk columns the last header of "Data.out" named: rows below it hold these.
static unsigned char headed[DSET_COUNT];

static void head_disk_columns()
{
    dat << "\n";
    for (int s = 0; s < DSET_COUNT; s++) {
        headed[s] = mnw.Bdisk[s] != 0;
        if (headed[s]) in_out_dat(3, s, 0);
    }
    dat << "\n";
    DSET_disk_ok();
}

void DSET_head_changed_columns()
{
    int changed = 0, any = 0;
    for (int s = 0; s < DSET_COUNT; s++) {
        changed |= (mnw.Bdisk[s] != 0) != (headed[s] != 0);
        any |= mnw.Bdisk[s] != 0;
    }
    if (!changed) return;
    if (!any) {   // nothing written any more: the next set written gets its header
        memset(headed, 0, sizeof headed);
        return;
    }
    mnw.disk_out = 1;
    if (DSET_disk_ok()) head_disk_columns();
}

void set_dataoutput_params()
{
    for (auto& r : grf_data)
        for (auto& c : r)
            for (float& v : c) v = DSET_NO_VALUE;
    mnw.disk_out = 0;
    memset(headed, 0, sizeof headed);
    for (int s = 0; s < MNW_DATA_SETS; s++)
        if (mnw.Bdisk[s]) mnw.disk_out = 1;
    if (mnw.disk_out && DSET_disk_ok()) head_disk_columns();
    grf_time_start = mnw.totl_time;
    mnw.dis_travelled = 0.0f;
}
