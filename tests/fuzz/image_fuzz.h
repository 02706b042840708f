// The image targets' shared part: the input's first 13 bytes choose the load and the
// panel slot it may paint on, the rest is the image file of a user's aircraft.
//   byte 0      load: 0 load only, 1 full size, 2 panel slot, 3 lower-left paint
//               (+4: colour-key filter, +8: brightness filter, +16: alpha only)
//   bytes 1-12  the slot's ins_x, ins_y, ins_size (floats, this machine's order)
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "tests/fuzz/fuzz_support.h"

inline void FUZZ_image(const uint8_t* data, size_t size, const char* ext)
{
    FUZZ_setup();
    if (size < 13) return;
    if (!scratch_array) TEX_align_buffers();
    const int pick = data[0];
    static const int types[4] = {TEX_LOAD_ONLY, TEX_FULL_SIZE, TEX_PAINT_SLOT, TEX_PAINT_LL};
    const int type = types[pick & 3];
    const int filter = (pick & 16) ? -113 : (pick & 8) ? -110 : (pick & 4) ? -109 : -107;
    const int slot = 5;
    float geo[3];
    memcpy(geo, data + 1, sizeof geo);
    veh[0].ins_x[slot] = geo[0];
    veh[0].ins_y[slot] = geo[1];
    veh[0].ins_size[slot] = geo[2];
    // Terrain (index 10) has its own shape rule; others are plain textures.
    const int index = type == TEX_PAINT_SLOT ? 7942 + slot : (pick & 32) ? 10 : 300;
    const std::string path = FUZZ_put(std::string("Aircraft/Fuzz/fuzz") + ext, data + 13, size - 13);
    mnw.tex_res = (pick >> 6) + 2;
    OGL_texbmp(type, index, filter, path.c_str());
}
