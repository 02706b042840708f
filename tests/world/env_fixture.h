// Scenery tiles built in code for the tile tests: a tile record with a little of
// everything, and a byte builder that writes tile fields in either byte order.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "world/env_file.h"

// A tile at (lat, lon) on nominal nodes with a ridge of elevations, a textured patch,
// two objects, one chain per group and two texture names.
env_tile_struct ENVT_sample_tile(int planet, int lat, int lon);

// Bytes of a tile field by field; big_endian writes the 'a' form.
struct envt_bytes {
    std::vector<unsigned char> b;
    bool big = false;
    void chr(char c) { b.push_back((unsigned char)c); }
    void i32(int32_t v)
    {
        const uint32_t u = (uint32_t)v;
        for (int k = 0; k < 4; k++) b.push_back((unsigned char)(u >> (big ? 8 * (3 - k) : 8 * k)));
    }
    void f32(float f)
    {
        int32_t v;
        memcpy(&v, &f, 4);
        i32(v);
    }
    void name(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        b.insert(b.end(), ENV_NAME_LEN - s.size(), 0);
    }
    void header(int version) { chr(big ? 'a' : 'i'), i32(version); }
    void node(int32_t pos, int ele_m, int32_t terrain)
    {
        i32(pos);
        const int e = ele_m + 10000;
        chr((char)(e >> 8)), chr((char)(e & 255));
        i32(terrain);
    }
    // every node on its nominal place (code a * 10000 + b), elevation and terrain code alike
    void nodes(int planet, int ele_m, int32_t terrain);
};
