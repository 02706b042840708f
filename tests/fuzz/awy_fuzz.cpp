// Fuzz target: the airway file (built for Skyvale).
#include <cstddef>
#include <cstdint>
#include "tests/fuzz/nav_db_fuzz_folder.h"
#include "world/nav_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_put_nav_file(FUZZ_nav_folder() + "awy.dat", data, size);
    IO_awy(0);
    return 0;
}
