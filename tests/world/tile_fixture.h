// Region-grid tests of the tile reader: a data folder with the region cleared as
// region loading leaves it, the tiles put where the lookup finds them, and the queued
// objects captured.
#pragma once
#include <string>
#include <vector>

#include "tests/world/nav_fixture.h"
#include "world/env_file.h"

struct queued_struct {
    float x, z, psi, dh;
    std::string path, pkg;
    int typ;
};
extern std::vector<queued_struct> queued;   // every object queued since the fixture was made

struct TileFolder : NavFolder {
    TileFolder(int planet = 0, float lat_sou = 33, float lon_wes = -119);
    static void clear_region();
    // nominal nodes at sea level, land use 15, no lists, no textures, no airports
    void put(const std::vector<unsigned char>& bytes, int lat, int lon, std::string base = "") const;
    void put(env_tile_struct t, std::string base = "") const;
    // the tile where the lookup finds it: under base (default: the planet folder)
};

float node_ele(int i, int j);
// the elevation of grid node (i, j), m

env_tile_struct flat_tile(int lat, int lon, float ele, uint16_t lu = 5);

void read_region(int full = 1);
// every tile of the region, as region loading reads them
