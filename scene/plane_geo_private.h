// What the steps of the aircraft geometry build share between their sources.
#pragma once

enum {
    GEO_WPN_SLOTS = 24,         // store slots built (24 is the editor's and never built)
    GEO_STORE_STATIONS = 12,
    GEO_STORE_RADIALS = 18
};

int GEO_els(int p, int part);
// the part's element count held to 0..10

int GEO_stations(int p, int part);
int GEO_radials(int part);
// the drawable stations and radial points of a part: 2 x els by 14 for parts 0-43,
// 20 x 18 the fuselage, 12 x 18 other bodies and nacelles, 8 x 10 fairings, 0 for gear

struct geo_rect { float s1, s2, t1, t2; };
geo_rect GEO_paint_rect(int part);
// the part's rectangle of its paint image, pixels
float GEO_paint_rows(int part);
// 256 for parts painted on image 2 (misc wings 20-27, misc bodies 47-52), else 1024

void GEO_paint_tools(int dump_start, int touch_up, int p);
// the editor's outline export (dump_start) or touch-up of slot p's paint images

void GEO_load_images(int p);
// paint, lit paint, legacy panel (slot 0) and store images of slot p

void GEO_plan_shadow(int p, int make);
// the plan extents size_x, size_z; with make the soft shadow image 180 + p too

void GEO_soften(unsigned char* rgba, int P);
// the shadow's 3 x 3 box filter of the alpha of a P x P RGBA image, in place, border kept
