// A sky scene for the pictures and the benchmarks: the shipped colour tables, stars and
// sky pictures loaded, then the sky stages of a dome render drawn from a camera at the
// origin over flat ground, as the frame draws them.
#pragma once

struct sky_view_struct {
    float lat = 45.0f, lon = 0.0f;  // degrees, the user's aircraft
    float zulu_h = 12.0f;           // hours
    int   day = 172;                // day of the year
    float psi = 0.0f, the = 0.0f;   // camera heading and pitch, degrees
    float vis_m = 40000.0f;         // sky visibility
    float view_ele = 10.0f;         // m above the ground (at sea level)
    int   ovc_tops_above = 0;       // nonzero: an overcast whose tops lie this many m above the eye
};

void SKYSCENE_load();
// loads the world textures, stars and colour tables of Earth (needs the window)

void SKYSCENE_draw(const sky_view_struct& v, int renders = 2, bool ground = true);
// runs the sky stages and draws the sky (and the ground) renders times (the glare of one
// render dims the next), leaving the picture in the back buffer

void SKYSCENE_project(float azi, float ele, const sky_view_struct& v, float* x, float* y);
// window pixel (x right, y up) where the direction (azimuth, elevation) appears

int SKYSCENE_save(const char* name);
// writes the back buffer as <name>.png into the folder AERODECK_PICTURES names, when set
