// Water and the landing light of the terrain drawing: the animated sea texture of the
// sea state, the landing light as OpenGL light 1, and the drawing state of one terrain
// pass. Main thread, inside OpenGL drawing.
#pragma once

extern float wat_rgb_use[3];    // water colour of 3-D water passes: ren.wat_rgb, the lit colour
                                // while the landing light is on; reset by every terrain draw
extern int   map_dimensions;    // 2 map, 3 scene: set at the start of every terrain draw

void WATER_advance(float dt_s);
// moves the water animation on by dt_s (one cycle every 2 s); the terrain scene draw
// calls it once a frame

void WATER_forget();
// the animation back at its first frame: for a new run in the same process (a test case)

int water_tex();
// the sea texture (251..362) of the sea state (lowest wind layer and wave amplitude)
// and the animation phase; reads only

void turn_lite_on();
// light 1 at ren.light_xyz (through the current model-view), white, its fall-off from the
// user aircraft's landing-light power (held to 0.01..10; the world editor's is 1); the
// lit water colour. Whoever turns it on turns it off in the same pass.

void turn_lite_off();
// light 1 off; the water colour back to ren.wat_rgb

void set_water_land_color_state(int is_water, char is_clear, int tex, int fog, int deR, int deW);
// the state and colour of one terrain pass: water unlit and opaque in the water colour
// (on the map always (45, 65, 75) / 255), land lit and white, blended when is_clear;
// tex units, fog and depth codes as OGL_setstate takes them
