// Airports in the 3-D scene: runway surfaces, the airport pass (the airports in view,
// buoys, snow, signs, parked aircraft), the closest airport and the surface under the
// user's aircraft once a frame, and the airport lights. Main thread, inside a dome render
// with the scene's model-view matrix set, unless a note says otherwise.
#pragma once

enum { APT_LCL_SLOTS = 300 };   // local airports the pass keeps flags for

// ---- runway surfaces ----

void plot_runway_static(int apt, int rwy, int mode);
// the flat strip of runway rwy of airport apt from its cross sections; mode 1 the 3-D
// scene (skid marks, landing-light spot and ground shadow where available), 0 the plain
// surfaces of the glass views. Out-of-range indexes and strips of one section draw nothing.

void APT_runways_gather();
// from here plot_runway_static keeps the pieces it would draw, for APT_runways_flush
void APT_runways_flush();
// draws the kept pieces grouped by state and texture, each strip's in its own order,
// pieces of different strips that may touch on the ground in call order; keeps
// gathering. Call it before anything else is drawn over or under the strips, with the
// state the strips need around them (polygon offset, landing light) still set.
void APT_runways_draw();
// flushes and stops gathering: plot_runway_static draws at once again
int APT_runway_batches();
// state-and-texture batches the flushes drew since APT_runways_gather (the benchmark)

extern float taxi_dx, taxi_dz;   // m: texture origin of hard taxiways; the airport pass sets it

// ---- the airport pass ----

void plot_airports();
// the airport layer of a dome render: the in-view flags of every local airport for this
// render's cone, then inside plug-in phases 4 and 5 the strips, buoys, snow, signs and
// parked aircraft of the airports in view and their light pass. The flags are decided
// even when a plug-in answers 0 at phase 4.

void APT_strips_depth();
// the depth alone of the hard strips the airport pass will draw in this render, a pixel's
// depth slope behind them, so that the terrain beneath is rejected before it is shaded;
// call it before the terrain, with the scene's model-view set, when nothing drawn between
// the two may refuse the airport pass. Decides the in-view flags.

void APT_update_per_frame();
// once a frame, from the scene's per-frame pass, whatever the view and the number of dome
// renders: the local airport closest to the user's aircraft (types 16, 17, 20 and airports
// without runways never) published in msc (loc_apt_wrl, loc_apt_lcl, apt_id_str and the
// traffic's ai_apt_wrl_use, ai_rwy_wrl_use, ai_directn_use), nothing when there is none;
// then the snow pattern's wind drift by the frame period

void SCN_airport_surface();
// once a frame, from the scene's per-frame pass: the runway or taxiway under the user's
// aircraft (env over_obs, obj_y_top, surf_tex, roughness, rwy_wrl_over) and the Mars
// runway wire (set wired, trap_accel), over every local airport whatever the view

extern signed char apt_inrange[APT_LCL_SLOTS];
// per local airport: 1 when one of its runways is in the current dome render's view;
// written by plot_airports before it draws, read by the light pass (scene/airport_lights.h)

int inside_cw_reg_vecs(const float* p1, const float* p2, const float* p3, const float* p4, float x, float z, float m);
// 1 when (x, z) lies inside the quadrilateral p1-p2-p3-p4, clockwise seen from above, each
// edge widened by m; only elements 0 and 2 of the points are read

void APT_reset_scan();
// forgets the in-view flags: tests and a reload

int APT_scanned_last_call();
// how many local airports the last plot_airports call decided the view of (the benchmark)
