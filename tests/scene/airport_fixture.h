// Airports built in code for the airport-pass and airport-light tests: records, strips
// and lights made by the world loader's own airport step (or by hand where a test needs
// exact cross sections), registered in the region's local airport list.
#pragma once
#include <vector>

#include "tests/world/runway_fixture.h"
#include "world/world_lists.h"

struct afx_rwy : rwy_spec {
    int   shoulder = 0;                 // 0 none, 1 asphalt, 2 concrete
    float roughness = 0.0f;
    int   dis_left = 0;                 // distance-remaining signs wanted
};

void AFX_region();
// RWY_region plus a flat dry ground and an empty local airport list

int AFX_airport(const char* id, float h_m = 350.0f, int type = 1);
// appends an airport in the region and to the local list; returns its index in vec_apt

int AFX_runway(int apt, const afx_rwy& s);
// appends a runway record to apt; returns its index in the airport's list

void AFX_build(int apt);
// every runway of apt gets its strip, then its lights, as a region load makes them

int AFX_strip(int apt, const char* des, const std::vector<int>& tex, float x0, float z0, float psi_deg,
              float len_m, float width_m, int surf = 162);
// a runway record with a hand-made strip: tex.size() cross sections evenly spaced from
// (x0, z0) along heading psi_deg, tex[c] on section c; no lights. Returns its index

void AFX_light(int apt, int rwy, int color, float x, float y, float z);
// appends one light to the runway's light list

int AFX_09L(float h_m = 350.0f);
// the picture airport at the region's middle: runway "09L", 2,000 x 45 m asphalt with
// asphalt shoulders, 60 m blast pads at both ends, full markings and lights, a beacon
// 400 m north of the runway's middle and a windsock beside the threshold. Its index

void AFX_local(int apt);
// adds apt to the local airport list (AFX_airport does it already)

float AFX_rwy_end(int apt, int rwy, int end, int axis);
// x (axis 0) or z (axis 2) of the middle of the strip's first (end 0) or last (end 1) section
