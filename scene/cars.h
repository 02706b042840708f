// Road traffic: the vehicle list each dome render collects (highway cars from the road
// cells, parked cars from the autogen), the highway cars' step along their roads, and
// the drawing of the list (plot_cars, scene_layers.h): bodies by day and night, head,
// tail and beacon lights at night. Main thread, inside the scene render.
#pragma once
#include <cstdint>
#include <vector>

// One vehicle collected for this dome render's drawing.
struct vec_any_car_struct {
    int32_t type;                   // model 0..11; above 11 lights only
    float   xyzpsidissqr[5];        // x, y, z m (the model's ground point); heading deg, may pass
                                    // 360; squared horizontal distance to the viewer m^2
    int8_t  lites;                  // 1 shows lights at night
    int8_t  brakes;                 // 1 tail lights full, 0 half
    int8_t  blinker;                // 0 the left tail light blinks, 1 none, 2 the right
};

extern std::vector<vec_any_car_struct> vec_any_car;
// storage kept for the run: never shrinks, so a steady scene allocates nothing. Only the
// first ren.car_size entries are this render's; the rest are left from earlier renders.
extern const vec_any_car_struct zero_any_car;

// The lights' blink timers, toggled by the main loop's tick flags in the frame's first
// dome render at night (plot_cars); they live for the run.
struct car_lites_struct {
    int32_t flash0;                 // puff5: the fire truck's and the police car's beacon side
    int32_t flash1, flash2;         // puff20: the beacons' pulse; flash2 always !flash1
    int32_t flash3;                 // puff10: models 8 and above alternate their headlights
    int32_t blinkon;                // puff2: the blinking tail light is dark while set
};
extern car_lites_struct car_lites;  // zero but flash2 (1) at start-up

void CAR_empty_list();
// the shell's start-up: the vehicle storage emptied once

void CAR_queue(int type, float x, float y, float z, float psi, float d2, int lites, int brakes, int blinker);
// appends one vehicle to this render's list (ren.car_size), growing the storage only when
// more vehicles come than ever before

int CAR_highway_model(int k);
// the model of highway car k of its cell: k mod 10, a police car (8) or fire truck (9)
// only in 40 % of those slots, k mod 8 in the rest

void CAR_highway_step(float dt);
// every highway car of the in-range cells of the visible window: collected within
// scn.sqr_max_dis_moving (lights on, brakes off, no blinker), then moved dt seconds along
// its road (dt 0 in a frame's later dome renders: they collect the same cars), turning
// back at its chain's or its cell's end. A car on a segment of texture advance 0 or less
// stands; a car whose segment is not in its cell's road list is skipped.

int CAR_faces_viewer(float psi);
// 1 when a vehicle heading psi (deg) faces the camera: it differs from ren.final_psi by
// more than 90 deg, folded into -180..180
