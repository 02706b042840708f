// The preference reader, every kind: the first byte picks the kind (resolution,
// general, situation, saved flight, licence), the rest is the file, read where the
// program reads that kind. A situation or flight may name an aircraft: the default
// aircraft is there to load.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/HL_TYPES.h"
#include "shell/prefs.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup({"Airfoils", "Aircraft/Rizuz Izize"});
    if (size < 1) return 0;
    const int kind = data[0] % 5;
    static const char* const where[5] = {"Resources/Preferences/Aerodeck 7 Resolution.prf",
                                         "Resources/Preferences/Aerodeck 7 Skyvale.prf",
                                         "Output/situations/fuzz.sit", "Output/situations/fuzz.fly",
                                         "Resources/Preferences/Aerodeck 7 EULA.prf"};
    const std::string path = FUZZ_put(where[kind], data + 1, size - 1);
    handle_prefs(kind, PREF_READ, path.c_str());
    return 0;
}
