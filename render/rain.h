// Rain and windshield effects: falling rain or snow as points in the 20 m round the eye,
// and, over the finished 3-D picture, hail marks on the windshield, the sun's glare on
// its scratches, icing and the yaw string. OGL_rain and OGL_windshield_effects
// (render/world_layers.h) draw; the parts below are their steps, for the tests. Every
// random draw takes RAND_draw, and state steps by dome_dt: a frame of several dome
// renders moves the drops and adds marks once. Main thread, inside the dome render.
#pragma once

enum { RAIN_POINTS = 2000, RAIN_MARKS = 50 };

struct rain_struct {
    int   inited;                       // the pattern is made on the first draw
    float xyz[RAIN_POINTS][3];          // m: one 20 m cell's points, each coordinate -10..10
    float os[3];                        // m: the pattern's scroll, each held in -10..10
};
extern rain_struct rain;                // for the whole run

struct shield_struct {
    float x[RAIN_MARKS], y[RAIN_MARKS]; // interface units: hail marks on the window
    float siz[RAIN_MARKS], phi[RAIN_MARKS];   // half-size (units) and turn (degrees)
    int   next;                         // marks made, 0..50; a flight start clears them
    float ice_dt;                       // the ice texture's repeat up the window: fixed by
    int   ice_dt_set;                   // the window's shape at the first icing frame
};
extern shield_struct shield;            // for the whole run

int  RAIN_colour(float rgb[3], float* vy_inc);
// the drops' colour this frame and their fall through the frame (m/s, with the aircraft's
// climb): 1 rain, 0 snow (equal amounts are snow)
void RAIN_scroll(float vy_inc, float dt);
// moves the pattern by the aircraft's motion against the wind and the fall over dt
float RAIN_point_alpha(float x, float y, float z);
// the alpha of a point at (x, y, z) m from the eye: 1 at the eye to 0 at 20 m ahead along
// the final view direction; 0 (not drawn) behind and from 20 m on
int  RAIN_point_list(float* out, int max_points, const float rgb[3]);
// fills out with x, y, z, r, g, b, a per drawn point of the cells round the eye (at most
// 3 x 3 x 3): the count written, at most max_points

int  RAIN_hail_step(float hail_rat, float dt);
// one chance of a new hail mark (and its sound) over dt: 1 when one was added
