// Shared between the airport pass's own sources (airport_pass.cpp, airport_signs.cpp)
// and its tests; nothing else includes it.
#pragma once
#include <vector>

#include "world/world_lists.h"

int APT_top_local();
// apt_lcl_max held to the flag table: -1 .. APT_LCL_SLOTS - 1

int APT_local_to_wrl(int lcl);
// the vec_apt index of local airport lcl, -1 when either index is out of range

const std::vector<vec_rwy_pol_struct>* APT_strip(const vec_rwy_struct& r);
// the runway's cross sections, nullptr without a strip of at least two

int APT_over_strip(const std::vector<vec_rwy_pol_struct>& p, float x, float z);
// 1 when (x, z) lies on the strip's rectangle (last left, last right, first right, first left)

void APT_plot_signs(int apt, int rwy);
// the designation and distance-remaining signs of runway rwy of airport apt

int APT_plot_parked(int apt, int rwy, int numacf);
// a parked aircraft on apron rwy of airport apt, in the slot the record's index picks,
// borrowed and given back unchanged; 1 when one was drawn

float APT_snow_drift(int axis);
// m: the snow pattern's accumulated drift, axis 0 x, 2 z

void snow_vert(const float* p, int lite);
// one vertex of the snow layer at p, its pattern turned with the wind; lite: unit 1 gets
// the landing-light spot's coordinates too
