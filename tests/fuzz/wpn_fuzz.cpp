// The weapon reader: the input is a weapon file (either byte order) in the Weapons
// folder, read into a station of the user's aircraft, its body measured.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <string>

#include "aircraft/weapon_file.h"
#include "shell/HL_TYPES.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    const std::string path = FUZZ_put("Weapons/fuzz.wpn", data, size);
    char name[500] = "fuzz.wpn", p[500];
    snprintf(p, sizeof p, "%s", path.c_str());
    IO_wpn(0, 0, 3, name, p, 1);
    return 0;
}
