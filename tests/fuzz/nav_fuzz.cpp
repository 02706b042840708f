// Fuzz target: the navaid file (built for Skyvale).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "tests/fuzz/nav_db_fuzz_folder.h"
#include "world/nav_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_put_nav_file(FUZZ_nav_folder() + "nav.dat", data, size);
    IO_nav(0);
    if (nav_hash.size() != vec_nav.size()) abort();   // every navaid indexed once
    for (const auto& [frq, i] : nav_hash)
        if (i < 0 || i >= (int)vec_nav.size() || vec_nav[i].frq != frq) abort();
    return 0;
}
