// Region tests: recorders over what a region load calls outside the region loader
// (tiles, weather, runway geometry, objects, plug-in events, menu commands), and
// airports built in code.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "world/world_lists.h"

extern std::vector<std::string> region_calls;   // "tile 47 0 -123 0 1", "wx 0 1", "geo 3 0", "lit 3 0",
                                                // "radar", "obs hangar", "event 6", "menu 1500"
extern std::function<void(int lat_sec, int lon_sec)> region_tile_fill;   // the tiles' content; none: untouched
extern std::function<int(int apt, float x, float z)> region_in_runway;   // none: never on a runway

void REGION_clear_calls();
int REGION_count(const std::string& prefix);
// calls recorded since the last clear that begin with prefix

vec_apt_struct REGION_airport(const char* id, double lat, double lon, float h_m);
// an airport of type 1 with one 3,048 x 61 m runway "06" at (lat, lon), heading 70 true,
// and no start locations
