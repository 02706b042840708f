// The weapons: the weapons step of each flight-model sub-step (fire control, store forces
// and guidance, guns and rockets, released ordnance), the store motion of each frame, and
// their drawing (plot_weapons, plot_explosions in scene/scene_layers.h; lock_wpn_to_acf in
// scene/stores.h). Main thread only.
//
// Store slots 0-23 of every aircraft: action_mode 0 carried, 1 fired or in flight, 2 spent.
// A slot is carried when its type is not 0 and it is not a released free flyer; in flight
// when it is a free flyer of action_mode 1. A store without free_flyer (a gun) stays carried.
#pragma once
#include "aircraft/wpn_struct.h"

enum {
    WPN_BRO_MAX = 20000,        // live rounds at most in vec_bro: a shot past that is dropped
};

void force_weapons();
// one sub-step of the user's weapons, in order: fire control, the forces of every store
// that flies by itself (carried or released), guns and rockets, the released rounds.
// Called by the user's force build-up with mnw.prd_FM the sub-step period.
void integ_weapons(int p);
// once a frame after both sub-steps, prd_FM the frame period: carried stores of aircraft
// p (0-9) back on their mounts, stores in flight moved under the forces the sub-steps left

void WPN_seat_stores(int p);
// every carried store of aircraft p (0-9) on its mount where the aircraft now is: a load
// or a start leaves them where the last aircraft or flight had them, and the next force
// step would find them under the ground there

int WPN_carried(const wpn_struct& w);
int WPN_in_flight(const wpn_struct& w);
// the slot states above; both 0 for an empty slot and for a spent free flyer

void WPN_body_to_wrl(const wpn_struct& att, float x, float y, float z, float* X, float* Y, float* Z);
// a vector of the body axes (x right, y up, z aft) into world axes with the sines and
// cosines of bank, pitch and heading that att holds (sin_phi .. cos_psi)
void WPN_acf_to_wrl(int p, float x, float y, float z, float* X, float* Y, float* Z);
// the same with aircraft p's attitude (flt[p])

int WPN_store_forces(int p, int w, int planes);
// the aerodynamic, fin, chute and motor forces of free-flying store w of aircraft p and,
// in flight, its aim figures at aircraft set.p_targ (computed only for a target below
// planes, the aircraft count). A carried store hands its forces to the user's aircraft;
// only slot 0's carried stores do (those of other slots are left alone). Returns 1 when
// the store was spent this call (left the region, reached the surface, or had no mass or
// a non-finite state); the caller goes on with the next store.

void WPN_fire_control();
// the trigger, arming switches, fire mode and ripple rate of set turned into releases of
// the user's stores (slot 0)
float WPN_ripple_interval(int fire_rate);
// s between ripple releases for fire_rate 0-3 (1, 0.5, 0.2, 0.1); 0 for any other

void WPN_fire_guns(int planes);
// at most one round per firing gun or rocket slot into vec_bro, aircraft 0..planes-1
void WPN_fly_ordnance();
// moves every live round of vec_bro one sub-step; frees those below the surface
