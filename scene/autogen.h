// Autogen placement, its cars and the flight path's strips: what the autogen drawing
// (plot_cus_spec, scene_layers.h) places, computed from the autogen tables, the terrain
// grid and ren without OpenGL. Main thread; every random choice comes from randrat, so a
// cell shows the same elements in every frame.
#pragma once
#include <vector>

#include "render/autogen_specs.h"

struct path_struct;

float hs_h(int i, int j, float x, float z);
// m: the ground at (x, z) on the drawn mesh of cell (i, j), split from node (i, j+1) to
// node (i+1, j); outside the cell the plane of the nearer triangle goes on

struct ag_box_struct {
    int i1, i2, j1, j2;             // the autogen box, cells inclusive, inside the grid
    int step;                       // every step-th entry of a list is used
    int level;                      // ren.aglevel held to 0..5; 0 no autogen
};
ag_box_struct AG_box();
// from the plot box, the centre cell and ren.agdist (held to 0..20)

int AG_cell_tex(int i, int j);
// the land texture 0..48 of an autogen cell, -1 for a cell that grows nothing (out of
// range, airport, border or custom texture, land use 97 and above)

int AG_place(const ag_obj_struct& e, int i, int j, int k, float xyz[3]);
// entry k of a list placed in cell (i, j): 1 with its position, 0 when its chance
// leaves it out of this cell

int AG_pick_model(int t, const ag_obj_struct& e, int i, int j, int k);
// the object of a placed object entry among its alternatives

void AG_tree_st(int tre_type, float st[4][2]);
// the tree sheet's coordinates of picture tre_type mod 64, in the order of a cross's
// quad corners: base left, top left, top right, base right

void AG_forest_st(int tre_type, float* s0, float* t0);
// the lower-left corner of forest kind tre_type's quarter of a layer sheet

int AG_car_model(int s);
// car model 0..9 of seed s: police car 8 and fire engine 9 only for a low ratio

void AG_queue_cell_cars(int t, int i, int j, int step);
// the parked cars, then the road cars, of autogen cell (i, j) of texture t within the
// distance limits of scn

void AG_move_road_cars(float dt);
// every road car of every texture on along its loop by dt seconds: turning at most 45
// deg/s, 15 m/s slowing into each point with its brakes on, the blinker before a turn

struct ag_person_struct { float x, y, z, psi; };
void AG_airport_edges(int draw_objects, std::vector<ag_person_struct>& people);
// the cars at the land edges of the airport cells within four cells of the centre
// queued, and the people beside them listed; none off Earth or without draw_objects

void AG_person_boxes(float wave_offset, float box[7][11]);
// the person's seven boxes as OGL_cube takes them (x, y, z, dx, dy, dz, s1, s2, t1, t2,
// turn): head, neck, body, arms, legs; the arm at +x waving with mnw.totl_time

void OGL_person(float x, float y, float z, float psi, float wave_offset);
// a standing person 1.9 m tall at (x, y, z), turned psi degrees, texture 195 on unit 0;
// wave_offset shifts the waving arm's phase. The caller sets the state (texturing on).

void PATH_strips(const path_struct& p, std::vector<std::vector<int>>& strips);
// the line strips of the recorded path as the slots of their vertices, empty strips
// kept: a run of valid slots s..e gives s+1..e; no strip joins across a gap
