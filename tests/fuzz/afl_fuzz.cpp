// The airfoil reader: the input is an airfoil file (any version) in a user aircraft's
// own airfoils folder, read as Wingcaster opens it and as the aircraft reader loads a
// part's airfoil from it.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/airfoil.h"
#include "shell/HL_TYPES.h"
#include "shell/text_helpers.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    const std::string path = FUZZ_put("Aircraft/Fuzz/airfoils/fuzz.afl", data, size);

    static airfoil_struct a;
    char p[500];
    snprintf(p, sizeof p, "%s", path.c_str());
    IO_afl(0, &a, 1, 1, p);

    veh_struct& v = veh[0];
    snprintf(v.name, sizeof v.name, "Fuzz.acf");
    C_printf(v.path, sizeof v.path, "%sAircraft:Fuzz:Fuzz.acf", app_path);
    load_foil_for_part("fuzz.afl", 0, 3, 0, 1);
    return 0;
}
