// The instrument spec reader: the input is an aircraft's own copy of one spec file (its
// first byte picks which of the 88), read by the load of the user's aircraft beside the
// shipped set. A copy is outside input: whatever it holds, the load goes on.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <string>

#include "panel/gauges/ins_specs.h"
#include "shell/HL_TYPES.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup({"Resources/bitmaps/cockpit"});
    if (size == 0) return 0;
    std::string rel = ins_spec_files[data[0] % 88].sub_path;
    for (char& c : rel)
        if (c == ':') c = '/';
    const std::string acf = FUZZ_put("Aircraft/Fuzz/Fuzz.acf", nullptr, 0);
    FUZZ_put("Aircraft/Fuzz/" + rel, data + 1, size - 1);
    snprintf(veh[0].path, sizeof veh[0].path, "%s", acf.c_str());
    snprintf(veh[0].name, sizeof veh[0].name, "Fuzz.acf");
    init_tapes_specs();
    return 0;
}
