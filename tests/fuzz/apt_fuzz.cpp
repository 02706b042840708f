// Fuzz target: the airport file as a custom scenery package (built for Skyvale).
// A package's faults refuse it with a message, so no input may
// end the program, overrun or leave a half-read package in the list.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "tests/fuzz/nav_db_fuzz_folder.h"
#include "world/apt_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FUZZ_nav_folder() + "apt.dat";
    FUZZ_put(path, data, size);
    vec_apt.clear();
    apt_hash.clear();
    char p[500];
    snprintf(p, sizeof p, "%s", path.c_str());
    const int ok = IO_apt(2, p);
    if (!ok && !vec_apt.empty()) abort();   // a refused package leaves nothing behind
    if (apt_hash.size() > vec_apt.size()) abort();
    for (const vec_apt_struct& a : vec_apt)
        if (a.rwy.empty() || a.sta.empty()) abort();   // runways checked, starts finished
    return 0;
}
