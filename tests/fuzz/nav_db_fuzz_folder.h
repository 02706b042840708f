// The private data folder of the navigation-database fuzz targets: made once per
// process, with the planet folders pointing into it and the unit constants set.
// Header only, so each target stands alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "shell/constants.h"
#include "shell/shared_records.h"

inline std::string FUZZ_nav_folder()
// the folder, ending with '/'; ear_path and mar_path are it, the planet Earth
{
    static std::string folder;
    if (folder.empty()) {
        char tmpl[] = "/tmp/aerodeck-fuzz-nav-XXXXXX";
        if (!mkdtemp(tmpl)) abort();
        folder = std::string(tmpl) + "/";
        CON_set_defaults();
        CON_set_planet(0);
    }
    ear_path = mar_path = folder;
    env.planet = 0;
    return folder;
}

inline void FUZZ_put_nav_file(const std::string& path, const uint8_t* data, size_t size)
// writes the input as the file
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size) fwrite(data, 1, size, f);
    fclose(f);
}
