// The world editor's map view: the mode and its map area, the projection between
// window units and latitude/longitude (pixels per degree of latitude in
// mnw.map_pix_per_meter, longitude compressed by the cosine of the latitude), the
// mouse readout's parts and the overlay picture's quad. Main thread only.
#pragma once

void setup_for_mode(int mode);
// set.mainW_tab = mode (held to 0..4) and the map area of mnw for it; reopens screen 0

float ret_lat(float y);
float ret_lon(float x, float y);
float ret_y_pix(float lat);
float ret_x_pix(float lon, float lat);
// window units (origin of the window) <-> degrees under the current view of mnw
int TM_mouse_in_map();
// 1 while the mouse (mnw.mx, my) lies in the map area, edges included
float sign(float x);
// -1 for a negative x, else 1

struct tm_dms_struct { int deg, min, sec; };
tm_dms_struct TM_dms(float deg);
// whole degrees and minutes truncated toward zero, the seconds rounded half away from
// zero: a negative value gives negative parts

struct tm_quad_struct { float x1, y1, x2, y2; };
tm_quad_struct TM_overlay_quad(float vis_dx, float vis_dy);
// where the overlay picture (vis_dx x vis_dy pixels) goes: in mode 3 from the map's
// lower-left corner, map height tall, keeping the picture's aspect; else over the tile
