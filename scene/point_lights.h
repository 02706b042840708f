// The point lights every light-drawing pass of the scene uses (aircraft, airports, road
// traffic, ships, offshore structures): GL points of a fixed pixel size, or halos of
// texture 225 facing the camera that grow with distance. Main thread only.
#pragma once

enum {
    LITE_REGULAR = 107,     // the regular cell
    LITE_STROBE  = 108,     // the strobe cell (also landing and taxi lights)
    LITE_POOL    = 109      // the regular cell plus a glare pool 1 m below the light
};

void util_point_lite_init(int force_textured);
// starts a light pass: halos when the user's textured-lights setting is on or
// force_textured is nonzero (the editor always), else a GL_POINTS batch is opened. Sets
// its own GL state and resets the reference. In points mode no matrix call may come
// before util_point_lite_close: the batch stays open across lights. Halos are gathered
// and reach GL only at close or at the first halo under another model-view, so between
// halos the caller may push and pop but must not read back what they drew.

void util_point_lite_setref(float x, float y, float z, float the, float psi, float phi);
// halos only: the world point (local m) and attitude (degrees) of the frame the following
// lights are given in; world-coordinate passes give the origin and no attitude

void util_point_lite_draw(float x, float y, float z, float r, float g, float b, float a, float size, int i1,
                          int i2, int lit_type);
// one light at (x, y, z) in the current model-view, relative to the reference. a is scaled
// by a brightness fixed per seed i1 for the whole run; i2 is unused. size: pixels in
// points mode, the halo's size class otherwise. lit_type LITE_REGULAR, _STROBE or _POOL.

void util_point_lite_close();
// ends the pass: draws the gathered glare pools (depth test off) and then the halos,
// leaving the last light's colour current; closes the points batch and sets the point
// size back to 1
