// Panel tests of real instruments: what one call of an instrument drew, read back from
// the GL record as frames of the slot's layers, with their centres and angles.
#pragma once
#include <string>
#include <vector>

struct overlay_rec {
    int layer;       // 1-4, or 0 for another texture
    int frame;       // frame of the strip, from the texture coordinates
    float x, y;      // centre, instrument pixels from the slot origin
    float ang;       // degrees clockwise; 0 when drawn unrotated
    bool rotated;
};

std::vector<overlay_rec> INS_overlays(const std::vector<std::string>& calls, int slot);
// the overlays (push ... pop groups) of the record, in order; the slot origin is mnw's

const overlay_rec* INS_find(const std::vector<overlay_rec>& v, int layer, int frame, int nth = 0);
// the nth overlay of that layer and frame, or nullptr
