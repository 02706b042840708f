// The text-table reader (a file we ship: its defects are fatal by design), reached
// through the language set-up with our own menus beside it.
// fuzz-program: Skyvale
#include <cstdint>

#include "shell/HL_TYPES.h"
#include "shell/language.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup({"Resources/menus/english"});
    FUZZ_put("Resources/text/english/Skyvale.txt", data, size);
    mnw.lang = 0;
    FUZZ_shipped([] { MACIBM_setupforlang(0); });
    return 0;
}
