// The aircraft reader: the input is a user's aircraft file (any version, either byte
// order), read, and when it reads, loaded into slots 0 (with its panel images and
// sounds) and 1, as the simulator loads the user's aircraft and another.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "shell/HL_TYPES.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup({"Airfoils", "Aircraft/Rizuz Izize", "Resources/bitmaps/cockpit"});
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    const std::string path = FUZZ_put("Aircraft/Fuzz/Fuzz.acf", data, size);

    snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
    // A file that does not read loads the default aircraft in its place: nothing of
    // the input is left to load then.
    if (!IO_acf(0, 0, 0)) return 0;
    for (int p = 0; p < 2; p++) {
        snprintf(veh[p].path, sizeof veh[p].path, "%s", path.c_str());
        load_plane(p);
    }
    return 0;
}
