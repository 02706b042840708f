// Fuzz target: the fix file (built for Skyvale).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "tests/fuzz/nav_db_fuzz_folder.h"
#include "world/nav_files.h"

// Writes the input as the folder's fix.dat, reads it with IO_fix, and aborts if any name in
// vec_fix runs past five characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ_put_nav_file(FUZZ_nav_folder() + "fix.dat", data, size);
    IO_fix(0);
    for (const vec_fix_struct& x : vec_fix)
        if (strnlen(x.fix_name, sizeof x.fix_name) > 5) abort();
    return 0;
}
