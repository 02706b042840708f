// The BMP reader: a user's aircraft image, loaded or painted (see image_fuzz.h). No
// PNG of the same name exists, so the BMP is read.
// fuzz-program: Skyvale
#include "tests/fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_image(data, size, ".bmp");
    return 0;
}
