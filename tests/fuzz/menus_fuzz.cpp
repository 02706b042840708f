// The menu reader (a file we ship: its defects are fatal by design).
// fuzz-program: Skyvale
#include <cstdint>

#include "shell/HL_TYPES.h"
#include "shell/menus.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    FUZZ_put("Resources/menus/english/Skyvale.txt", data, size);
    mnw.lang = 0;
    FUZZ_shipped([] { MACIBM_read_menus("Skyvale.txt"); });
    return 0;
}
