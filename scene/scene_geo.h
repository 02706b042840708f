// Geometry that the simulator compiles into display lists at start-up.
#pragma once

void build_a_carr();
void build_a_frig();
void build_a_opla();
void build_a_orig();
// emit the carrier, the frigate and the two offshore structures into the open list

void load_plane_geo(int load_tex, int dump_start, int touch_up, int p);
// builds the drawable geometry of slot p from its definition (sections, bodies, normals,
// texture coordinates, hinge lines, store normals), then with load_tex its images and,
// in the simulator, its shadow 180 + p; size_x and size_z are measured on every call.
// dump_start or touch_up: the editor's paint-outline export or touch-up (the simulator
// passes 0). A part absent now keeps what an earlier build left. Once per load, never
// per frame: the aircraft load calls (1, 0, 0, p), a store change (1, 0, 0, 0).

void panel_path(int t, int view_sel, char* path);
// a panel image name of the user's aircraft (always slot 0) into path (500 bytes): t 0 its
// bitmap of view 0-8 beside the aircraft file (a bare stem for another view), 1 its own
// panel image in its folder, 2 the default panel of its cockpit type (path untouched for
// a type outside 0-7); any other t writes nothing. A name that would not fit is "".

float fltmax3(float a, float b, float c);
float pythag(float a, float b, float c);
// the largest of three; the length of (a, b, c)

void init_a_car_geo(int model);
// emits road-vehicle or boat model 0-11 into the open list
