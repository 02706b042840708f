// The ships and offshore structures of the six boat slots of env: the carrier (slot 0)
// and the frigate (1) sail, turn away from land and the region's edge and ride the
// waves; the structures opla (4) and orig (3) stand still. Their decks and helipads hold
// the user's aircraft, the carrier's wires and catapult act on it, and the ships and the
// aircraft on water leave wakes. Main thread only.
//
// Ship frame: x to starboard, y up from the water line at the origin, z aft (the bow at
// -z); a ship-frame (x, z) lies at (x cos psi - z sin psi, x sin psi + z cos psi) from
// the origin in world axes.
#pragma once

enum { SHIP_CARR = 0, SHIP_FRIG = 1, SHIP_ORIG = 3, SHIP_OPLA = 4 };

// ---- once a frame (SCN_update_per_frame) and once a render (manage_ships) ----

void SHIP_update_per_frame();
// with ships shown: steering and motion (not paused, not in replay), sea state, the
// ships' navaids, atc.carr_dxyz, every deck and helipad test, the wire and the catapult;
// always: the wakes laid and aged (the aircraft's also with ships off). Reads the
// aircraft, never the view cone or a plug-in's answer. A slot whose origin is not finite
// is left alone.

// manage_ships (scene_layers.h) draws, per dome render, the wakes and every structure in
// the ground cone; it writes no state but the cone fields of ren.

// ---- the parts, for the frame pass and tests ----

void SHIP_steer(int b, float dt);
// slot 0 or 1: one step of dt s along its heading, then its turn from the land-use cells
// about its cached cell (SHIP_cell); nothing outside the loaded region

void SHIP_sea_state(int b, float t);
// slot 0 or 1 inside the region: its height on the water (which refreshes its cell) and
// its pitch and roll at network time t s from atm.wave_amp

void SHIP_navaids();
// vec_nav entries 0-5 onto the two ships' landing points, on Earth and only while they
// are the ship entries

int* SHIP_cell(int b);
// the slot's cached terrain cell {i, j}, (0, 0) until its first height query

int inside_cw_reg_rotated(float x1, float z1, float x2, float z2, float x, float z, float sin_psi, float cos_psi);
// 1 when (x, z), relative to the ship's origin in world axes, lies strictly inside the
// ship-frame edge (x1, z1) -> (x2, z2) of a clockwise region turned by the heading; an
// edge of zero length has nothing inside

int SHIP_over_deck(int b, float dx, float dz);
// 1 when the aircraft offset (dx, dz) from slot b's origin lies over its deck or helipad

float SHIP_ball_offset(const float* carr_dxyz);
// m: the carrier landing aid's ball above the datum for a camera at carr_dxyz from the
// point 17 m above the carrier's origin, -4..4 (2 m per degree off a 4-degree path)

// ---- the carrier's and structures' tables ----

extern float carr_pxyz[52][2][3];  // hull, deck and island points, level 0 lower, 1 upper
extern float carr_lxyz[70][3];     // deck rows 0-62, landing-aid bar 63-69 (66 its centre)
extern float frig_pxyz[41][2][3];
extern float opla_pxyz[16][2][3];
extern float orig_pxyz[100][2][3];
// filled at program load; build_a_carr ... build_a_orig refill them
extern float crane1_tip_x, crane1_tip_y, crane1_tip_z;
extern float crane2_tip_x, crane2_tip_y, crane2_tip_z;
extern float crane3_tip_x, crane3_tip_y, crane3_tip_z;
// orig's boom tips in its frame, fixed at program load

// ---- drawing, with the modelview on the structure ----

void draw_a_carr(float xcg, float zcg);
void draw_a_frig(float xcg, float zcg);
void draw_a_opla(float x, float y, float z);
void draw_a_orig(float x, float y, float z);
// the list, the landing aid and the lights; the tests that set state run once a frame

// ---- wakes ----

void SHIP_wake_lay(int s, float x, float z, float v, float psi);
// wake s (0 carrier, 1 frigate, 2 the user's aircraft): a new point when the vessel has
// come one spacing, the old wake dropped after a jump of ten, and all points aged and
// drifted by the frame's period unless paused. Wake 2 lays only on water.

void SHIP_wake_draw(int s, float x, float y, float z, float v);
// wake s's ribbons at water height y when the vessel (x, z) is in the ground cone

float SHIP_wake_alpha(int s, int e, int k, float v);
// 0..1: cross point k of point e of wake s at vessel speed v m/s; gone after 30 spacings
