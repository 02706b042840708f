// The land-use table reader (a file we ship: its defects are fatal by design), with
// our own terrain textures beside it for the border-mask check.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstring>

#include "shell/HL_TYPES.h"
#include "shell/land_use.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup({"Resources/bitmaps/terrain"});
    FUZZ_put("Resources/bitmaps/terrain/land_use.txt", data, size);
    ren.num_land_texes = 0;
    FUZZ_shipped(LAND_read_table);
    return 0;
}
