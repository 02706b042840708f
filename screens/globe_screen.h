// The world screen (18): the planet as a turning globe with its airports, the recorded
// path and the user's aircraft; a click starts a flight there. The pieces below are the
// screen's arithmetic, kept apart from its drawing so each can be checked on its own.
#pragma once

void GLB_sphere(float lat, float lon, float r, float out[3]);
// the point at latitude lat, longitude lon (degrees) and radius r: (0, 0) on +x, the
// north pole on +y

void GLB_ease(float* lon_angle, float* lat_angle, float lon_target, float lat_target, float prd);
// one frame's step of the globe's angles toward the targets (degrees) over a frame of
// prd s: a tenth of a second or more lands on them. lon wraps, lat is held to -90..90.

void GLB_mouse_point(float mx, float my, float lon_angle, float lat_angle, float* lat, float* lon);
// the latitude and longitude under the window-relative mouse point (mx, my), through
// the zoom the globe is drawn at (plan_zoom of ren)

int GLB_pick(float lat, float lon);
// a click at that point: 1 when an airport with a runway lies within half a region's
// diagonal (its index into loc_apt_wrl of msc), else 2 with the in-air start set in
// the cus_ fields of set
