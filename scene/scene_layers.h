// The content layers the scene entries call, each owned by its own module of the scene
// folder. Every layer sets the GL state it needs and relies on none left before it.
#pragma once

// ---- on the terrain ----
void plot_vectors1();
void plot_vectors2();
// linear features, before and after the airports; issue phases 6/7 (called only when
// vectors or taxi lines are drawn)
void plot_airports();
// the airport pass and its lights; issues phases 4/5
void plot_cus_spec();
// the autogen of the visible cells; appends parked cars within scn.sqr_max_dis_parked
void plot_explosions();
void plot_fires();
void manage_ships();
void plot_cars();
// the vehicles the linear features and the autogen collected this render
void SCN_plot_balloons();

// ---- in the air ----
void plot_plane_3D(int p, int ren_type);
// aircraft slot p (0-9): ren_type 0 far (its lights, slot 0 also its force vectors), 1
// near (shadow, custom object, parts, doors, lights, discs, flames), 2 the same in the
// caller's model-view, which holds the aircraft's own axes (the shadow still lands under
// its centre of gravity), 3 wire frame (the parts as lines). Leaves the model-view as it
// found it and the GL state changed. Reads the slot, writes nothing into it.
void plot_plane_2D(float x1, float y1, float x2, float y2);
// the user's aircraft as a small lit picture in the window rectangle (x1, y1) lower left
// to (x2, y2) upper right, for the 2-D screens, clipped to it; the caller places slot 0
// and the camera at the origin first and puts them back afterwards. The simulator gives
// slot 0 back bit for bit (gear shown down, deflections stepped only for the picture);
// the aircraft editor's options in its settings animate its own aircraft, and it keeps
// what moved. Leaves the 2-D projection set, light 0 and the fog as the picture had them.
void plot_weapon(int p, int en, int in_acf_matrix);
// store slot en of aircraft p; in_acf_matrix 1 when the model-view already holds the
// aircraft's own axes
void plot_weapons();
// released ordnance in flight
void plot_fence();
void plot_vis_wash();
void spawn_vis_wash(float x, float y, float z, float vx, float vy, float vz, float a, float b, float c, int index);
// adds one visible-wash particle of the user's aircraft at a local-frame point with its
// velocity (m/s), sizes a, b, c (m) and its thrust point
void plot_flight_path_3d();
void SCN_plot_tow_lines();
void SCN_plot_slung_load();
void SCN_plot_chute();
void SCN_refuel();
// the refuelling line to the tanker in slot 1; the fuel flows in the frame pass
// (TRAIL_refuel_update, scene/trailing.h)
void HUD_HOOPS_plot();
// the head-up display's terrain grid, runway outlines and approach hoops
