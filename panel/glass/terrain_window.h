// The part of the terrain grid and of the world that lies ahead of a point, for the
// glass 3-D views, the head-up display's terrain lines and the legacy panel. It only
// computes: no GL and no panel state.
#pragma once

void HUD_view_dims(int ir, int jr, int xr, int zr, int* i1, int* j1, int* i2, int* j2,
                   float* x1, float* z1, float* x2, float* z2, float psi, float dis);
// From centre cell (ir, jr) at world point (xr, zr) m, looking along heading psi degrees
// out to dis m: the grid window i1..i2, j1..j2 and the world box x1..x2, z1..z2. The window
// reaches dis each way but keeps only two cells behind the centre on the side opposite
// the heading's quadrant (north for 315 up to 45, east from 45, south from 135, west from
// 225; a heading that is not a number counts as north); the box is cut at the point
// itself there. The window is held to the planet's grid (it may collapse to one row or
// column at an edge), the box is not. With no region loaded (an extent of 0 or less) the
// window is empty: i1 = i2, j1 = j2.

struct vec_rwy_struct;
struct vec_rwy_pol_struct;

int HUD_airport_of(int lcl);
// the index in vec_apt of local airport lcl (0..apt_lcl_max), or -1 when either is out
// of range

const vec_rwy_pol_struct* HUD_runway_near(const vec_rwy_struct& r, float x1, float z1, float x2, float z2,
                                          const vec_rwy_pol_struct** last);
// the first cross-section of runway r (and its last in *last) when r is no taxiway
// ('x'), has cross-sections, and its first end's left point or its last end's right point
// lies in the box x1..x2, z1..z2 widened by 2,000 m (edges in); else null

float HUD_runway_psi(const vec_rwy_struct& r);
// degrees: runway r's first end's heading in the local frame, whose north is not true north
// away from the region's reference meridian; the approach hoops stand on this line
