// The body grid of a part: how many stations and radials of veh body_X, body_Y, body_Z
// (float[73][20][18], relative to the part's position) its body uses.
#pragma once

inline void FM_body_grid_size(int part, int* stations, int* radials)
// fuselage 44: 20 x 18; misc bodies and nacelles 45-60: 12 x 18; fairings 61-66: 8 x 10;
// any other part none
{
    *stations = *radials = 0;
    if (part == 44) *stations = 20, *radials = 18;
    else if (part >= 45 && part <= 60) *stations = 12, *radials = 18;
    else if (part >= 61 && part <= 66) *stations = 8, *radials = 10;
}
