// Fixtures of the ground and water tests: a synthetic terrain grid of plane facets set
// straight into the world arrays, and small aircraft built in code in working units.
#pragma once

enum { GRID_CELL_M = 500 };
// The synthetic grid: an Earth region of 450 x 400 cells of 500 m, centred on the local
// origin (x -112,500..112,500, z 100,000 at row 0 down to -100,000 at row 400).

void FIX_tables();
// the start-up tables the contact and wave code read: randrat, lookup_sin, lookup_cos

void GRID_plane(float y0, float a, float b);
// every vertex on the plane y = y0 + a x + b z; land use 1 (land) everywhere

void GRID_water(int land_use);
// the land use of every vertex (14 or 15 for water)

float GRID_x(int i);
float GRID_z(int j);
// the x of column i and the z of row j

void FIX_tricycle();
// slot 0: a 1,000 kg tricycle (maximum 1,500 kg) with a steering nose wheel (part 67,
// 1.5 m ahead of the reference point) and two braked main wheels (68 left, 69 right,
// 0.5 m aft, 1.2 m out); tyre radius 0.2 m, contact points 1.3 m below the reference
// point with the struts extended. The springs balance pitch (nose 20,000, mains
// 30,000 N/m), so it rests level with every strut 0.1226 m compressed. Roll 0.02,
// braking 0.75, steering 30 deg below 20 rad/s of the nose wheel, 10 deg above.

float FIX_tricycle_rest_height();
// the reference point's height above flat ground at rest: 1.3 m less m g / sum(k)

void FIX_seaplane();
// slot 0: a 1,000 kg seaplane on two floats (misc bodies 45, 46: 12 stations of 0.5 m,
// 18 radials round a 0.3 m section, 1.2 m out and 1.0 m below the reference point),
// a water rudder of 0.2 m^2 with 30 deg of travel 3 m aft, no gear

void FIX_rest_on_ground(float height_above_ground);
// places slot 0 level, at rest, at that height over (0, 0), with the start-of-flight
// settling over; clears the cached cell

void FIX_fly(float seconds);
// that many seconds of 0.02 s frames of the physics step

void FIX_clear_totals();
// the nine force totals and the three moments of slot 0 to 0
