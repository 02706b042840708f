// The key map reader (a file we ship: its wrong version is fatal by design).
// fuzz-program: Skyvale
#include <cstdint>

#include "sim/gen_setup.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_setup();
    FUZZ_put("Resources/keys/Skyvale.txt", data, size);
    FUZZ_shipped(read_key_map);
    return 0;
}
