// The sky of a dome render: where the sun and moon stand, the light and sky colours of
// the moment blended from the planet's colour tables, the glare, and the drawing of the
// sky dome, stars, meteors, sun, moon, aurora and horizon skirt.
//
// The dome render calls the stages in this order, once per dome render:
//   SKY_place_bodies    sun and moon for the date, time and place; light direction
//   SKY_blend_colours   weather-class weights, light colours, fog colour, sky texture
//   SKY_set_lighting    manual lighting, lights-on ratio, cockpit lights, light scaling
//   SKY_set_glare       glare ratio (dims the next dome render)
//   SKY_draw_dome       with the view rotation only, centred on the eye
//   SKY_draw_bodies     stars, meteors, sun, moon, aurora (while ren.stars_are_vis)
//   SKY_draw_skirt
// Main thread only.
#pragma once

enum { SKY_SUN = 0, SKY_MOON = 1 };

inline constexpr float SKY_DIS_TO_SUN = 1759.4f;   // m: radius of the sphere of sun, moon and stars

struct sky_body_struct {
    float lat, hour, dec;   // degrees: latitude of the viewer, hour angle, declination
    float azi, ele;         // degrees: azimuth 0..360 from north, elevation above the horizon
};

// Per dome render, written by the colour stages, read by the sky drawing and the light set-up.
struct sky_dome_struct {
    sky_body_struct body[2];    // SKY_SUN, SKY_MOON
    sky_body_struct any;        // the light source: moon and sun blended by the sun's elevation
    float star_hour;            // hours: turns the star sphere
    float rel_sun_azi;          // degrees -180..180: view heading less the sun's azimuth
    float bright_bot, bright_top;  // sky texture brightness at the horizon and the zenith
    float Rs, Rl;               // air-density ratios of the dome render (0 space .. 1 sea level)
    float weight[5];            // weather-class weights, summing to 1
    float vis_nm;               // sky visibility, nautical miles
    float day;                  // glare day factor 0..1 by the sun's elevation
};
extern sky_dome_struct sky;     // rewritten by every dome render

// ---- colour table lookup by the sun's elevation ----

float get_sun_the(float sun_the);
// the sun elevation (degrees) the colour lookup uses: 90 (daylight) while a near
// lightning flash is showing under an overcast or the aircraft's strobe flashes in cloud
void get_time_pixels(int* row1, int* row2, float* rat1, float* rat2, float sun_the);
// light-table rows: row2 = row1 + 1 within 0..511, rat1 + rat2 = 1; mornings (local
// time before 12:00) use rows 0..255.5, afternoons 255.5..511
void get_time_frames(int* frame1, int* frame2, float* rat1, float* rat2, float sun_the);
// the same for the 16 frames of the sky table

// ---- the stages ----

void SKY_body_place(float lat, float hour, float dec, float* azi, float* ele);
// azimuth and elevation (degrees) of a body at that hour angle and declination seen from
// that latitude; the declination is positive in the northern winter, as the season gives it

void SKY_place_bodies(float Rs);
// sun and moon of flt[0]'s place at zulu_time and locl_date_jan1 of mnw; the blended
// light source; the sin/cos of ren and the light direction lgt_dx_by_dy, lgt_dz_by_dy

void SKY_class_weights(float Rs, const float* A, const float* B, float* weight);
// the five weather-class weights at ren.view_ele; A and B the overcast band limits of the
// two layers (tops + margin, tops), m

void SKY_blend_colours(float Rs, float Rl, const float* A, const float* B);
// the colours of ren (amb_rgb .. cld_lgt, fog_rgb, sky_256) for the sun of SKY_place_bodies;
// under night vision everything green

void SKY_set_lighting(float Rs);
// the manual lighting colour from the scene light, lite_rat_on, cockpit_lite_on (kept
// during a lightning flash), the lit-panel re-upload; scales amb_rgb and dir_rgb by the
// air and the previous glare

void SKY_set_glare();
// ren.glare_rat: the manual lighting looking into the light, 0 under an overcast's tops
// and in dome projections

void SKY_draw_dome(float F);
// the sky texture 481 as an arch at distance F (the projection's far distance)

void SKY_draw_bodies(float dt);
// stars, meteors, sun, moon and aurora; dt the time the frame advances this dome render
// (the frame period in the first dome render of a frame, else 0): meteors and aurora move
// by it, so a frame of several dome renders moves them once

void SKY_draw_skirt(float F);
// the horizon band below the dipped horizon, in the horizon colour; depth function back
// to less-or-equal

void SKY_draw_behind(bool on);
// on: the three draw only where the depth passes less-or-equal and write no depth, for a
// sky drawn after the ground at the far end of the depth range (off: over everything,
// the dome and skirt writing their depth)

void SKY_skirt_cleared(bool on);
// on, while drawing behind: the window was cleared to SKY_skirt_colour, so the skirt draws
// only its fading band above the horizon, and a sun or moon wholly below it is left out

bool SKY_skirt_colour(float* rgb);
// the colour the opaque skirt would leave (night vision included); false where the skirt
// must be drawn whole: translucent (a global alpha), or stars, aurora, sun or moon that
// lie across or below its top edge to be covered

float SKY_horizon_dip(float view_ele, float planet_rad);
// degrees the horizon lies below level at that height, 0..45

void axis_shift_to_quat(float dlat, float dlon, float* q);
// unit quaternion (w, x, y, z) turning a local attitude for the change of vertical between
// the region's centre and a point dlat, dlon (centre minus point, degrees) away

// ---- meteors and aurora (state kept between frames) ----

int SKY_meteor_tick(int meteorite_code);
// one 10 s tick of the meteor draw: 1 when a new meteor starts (probability 10 / period of
// the code: 1 one in 60, 2 in 30, 3 in 15, 4 in 3, else in 30), its streak placed in the
// window box of mnw

struct sky_aurora_struct {
    int   started;
    float dx[4], dy[4], vdx[4], vdy[4], adx[4], ady[4];
    float cx[4], al[4], vcx[4], val[4], acx[4], aal[4];
};
extern sky_aurora_struct aur;   // the four veils; move only in frames that draw them

float SKY_aurora_fade(int i);
// veil i's fade 0..1 from its shape and fold; 0 when its size is below 1 m

void SKY_step_aurora(float dt);
// sets the veils to rest the first time, then moves them by dt (nothing at dt 0)

// ---- what the sky drawing shows, for its callers and tests ----

struct sky_seen_struct {
    float stars, aurora;        // brightness: drawn where above some channel of ren.amb_rgb
    float sun, moon;            // visibility: drawn above 0.01; the moon is 0 on Mars
};
sky_seen_struct SKY_seen();
// from sky.vis_nm, ren.amb_rgb and night vision

float SKY_body_size(float ele);
// size factor of sun and moon: 1 from 5 degrees up, 1.5 at the horizon and below

float SKY_halo_alpha();
// the sun's haze halo: the day factor at 5 nm, fading toward clear air and thick haze
// veil i's fade 0..1 from its shape and fold; 0 when its size is below 1 m

// ---- the stages under the dome render's names (sky_stages.cpp) ----
void WORLD_sun_and_moon();      // SKY_place_bodies
void WORLD_sky_colours();       // SKY_blend_colours
void WORLD_scene_light();       // SKY_set_lighting
void WORLD_glare();             // SKY_set_glare
void WORLD_sky_dome();          // SKY_draw_dome at the far distance of the projection in force
void WORLD_stars_sun_moon();    // SKY_draw_bodies by the dome render's time step
void WORLD_horizon_skirt();     // SKY_draw_skirt
