// The PNG reader: a user's aircraft image, loaded or painted (see image_fuzz.h).
// fuzz-program: Skyvale
#include "tests/fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_image(data, size, ".png");
    return 0;
}
