// Airports built in code for the runway strip and light tests: Earth constants, the
// region centred on KSBD, and the airport step's order (every strip of an airport
// before its lights).
#pragma once
#include <string>

#include "world/world_lists.h"

struct rwy_spec {
    float lat = 34.0954f, lon = -117.2349f;   // the region's middle, near KSBD
    std::string des = "09x";
    float psi = 90.0f;
    float len_m = 3000.0f, width_m = 60.0f;
    double disp_ft = 0.0, blast_ft = 0.0;     // packed end pairs, as in the file
    int code = 0;                             // lighting code
    int surf = 162;                           // runway texture of the surface
    int markings = 3;
};

void RWY_region();
// Earth constants, empty lists, the region whose middle is KSBD's runway

int RWY_airport(float h_m = 350.0f);
// appends an empty airport at elevation h_m, returns its index

int RWY_add(int apt, const rwy_spec& s);
// appends a runway to airport apt, returns its index

void RWY_build(int apt);
// every runway of apt gets its geo_ind, its strip, then its lights

int RWY_load_ksbd();
// reads our shipped Earth airport file and builds KSBD's strips and lights; its index

struct v3 { double x, y, z; };
v3 RWY_local(double lat, double lon, double ele);
