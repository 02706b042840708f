// The drawing benchmarks' common view: a 60-degree camera at the view point set in
// `ren`, its ground cone, and a panel of instruments laid out in rows.
#pragma once

// clears the 1024 x 768 frame to (r, g, b) and sets a 60-degree frustum from near_m to
// far_m metres, turned and placed by ren.final_the, ren.final_psi and ren.view_xyz
void BENCH_camera(float r, float g, float b, double near_m, double far_m);
// the ground cone of that view, out to vis_m metres
void BENCH_ground_cone(float vis_m);
// puts n instruments of types[] on veh[0]'s panel in rows of seven, 136 pixels apart,
// their layer-2 textures layer2_w pixels wide and the others 128
void BENCH_lay_out_instruments(const int* types, int n, float layer2_w);
// in a fresh folder holding the shipped Resources, Aircraft and Airfoils (tag names it),
// opens the window, loads the shipped aircraft acf (its path under "Aircraft:") into
// slot 0 and empties every panel slot whose type keep refuses (nullptr keeps them all)
void BENCH_open_shipped_aircraft(const char* tag, const char* acf, bool (*keep)(int type));
