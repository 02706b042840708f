// The flight data recorder reader: the input read as a user's ".FDR" file, as the
// recorder screen reads a picked file. Whatever it holds, the ring ends filled from 0 to
// f_max and empty after it, the texts stay terminated, the clocks in their ranges, and
// the user's aircraft is one inside the application folder.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "aircraft/acf.h"
#include "screens/fdr_file.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "tests/fuzz/fuzz_support.h"

static void check(bool ok, const char* what)
{
    if (ok) return;
    fprintf(stderr, "fdr: %s\n", what);
    abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup({"Airfoils", "Aircraft/Rizuz Izize", "Resources/bitmaps/cockpit"});
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    snprintf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
    const std::string path = FUZZ_put("Output/flight data/in.FDR", data, size);

    char b[500];
    snprintf(b, sizeof b, "%s", path.c_str());
    check(FDR_read(b) == 1, "a file that exists was not read");

    check(fdr.f_max >= -1 && fdr.f_max < PAT_SNAPS, "f_max outside the ring");
    for (int i = 0; i < PAT_SNAPS; i++)
        check((pat.snap[i].chr_dat[0] != 0) == (i <= fdr.f_max), "the ring is not filled exactly up to f_max");
    for (const char* t : {fdr.acf_name, fdr.tail_num, fdr.time_str, fdr.date_str, fdr.pres_str, fdr.wind_str})
        check(strnlen(t, FDR_TEXT) < FDR_TEXT, "a text left unterminated");
    check(strnlen(veh[0].tailnum, sizeof veh[0].tailnum) < sizeof veh[0].tailnum, "tail number unterminated");
    check(fdr.start_time >= 0.0f && fdr.start_time <= 86400.0f, "start time outside the day");
    check(mnw.locl_date_jan1 >= 0 && mnw.locl_date_jan1 <= 359, "day of the year outside the year");
    check(FILE_inside_app(veh[0].path) == 1, "the aircraft path left the application folder");
    FDR_set_zulu();
    check(mnw.zulu_time >= 0.0f && mnw.zulu_time <= 86400.0f, "Zulu time outside the day");
    return 0;
}
