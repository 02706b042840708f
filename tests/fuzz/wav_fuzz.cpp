// The WAV header check of the sound loader: any bytes, never a read past the end.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "io/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so that a read past its end is caught.
    std::vector<unsigned char> bytes(data, data + size);
    const int ok = SOUND_wav_bytes_usable(bytes.data(), bytes.size());
    if (ok != 0 && ok != 1) abort();
    return 0;
}
