// Keeping a picture test's read-back for a person to look at.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/png_out.h"

// Writes px (w x h RGB, bottom row first, as glReadPixels gives it) as <name>.png into
// the folder AERODECK_PICTURES names; false when it is unset or the write fails.
inline bool PICT_save(const char* name, int w, int h, const std::vector<unsigned char>& px)
{
    const char* dir = getenv("AERODECK_PICTURES");
    if (!dir || !*dir) return false;
    return PNG_write_file(std::string(dir) + "/" + name + ".png", w, h, false, false, [&](int row, unsigned char* b) {
        const unsigned char* src = &px[(size_t)(h - 1 - row) * w * 3];
        std::copy(src, src + (size_t)w * 3, b);
    });
}
