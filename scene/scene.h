// The scene entries: what each dome render draws of the scene content, in which order
// and under which conditions, and the once-per-frame pass of what the scene simulates.
// Main thread only, inside the frame's render.
#pragma once

void SCN_update_per_frame();
// once per frame, in the first dome render right after its surface reset and before any
// layer: whatever sets the surface under the user's aircraft or moves what it stands on
// (runway, road, deck and helipad tests, wire, catapult, ships, wakes, refuelling), and
// the closest airport the world update and the traffic read. It
// reads the aircraft's position only, never the view or a plug-in's answer.

void APPLICATION_cover_terrain();
// after drawing phase 3: linear features, airports, then inside phases 8/9 the autogen,
// explosions, fires, ships, cars and balloons; nothing while the ground is hidden

void APPLICATION_fill_sky();
// after the clouds: the aircraft pass (phases 10/11), released ordnance, fences, wash,
// the flight path, lines, chute, refuelling and the head-up hoops

void APPLICATION_fill_screen();
// after the puffs and rain: the user's aircraft and stores over everything in the
// cockpit views that ask for it, after a depth clear, in a 0.1-200 m frustum

void plot_planes_ext();
// the aircraft pass of APPLICATION_fill_sky: every store, then every aircraft in view

int SCN_store_drawn(int p, int w);
// 1 when store slot w of aircraft p is drawn: it exists and is carried, or is a free
// flyer in flight
