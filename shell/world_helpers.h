// Shell helpers shared by the world, weather, airport and navigation code: the wind
// layers, land-use textures, runway lighting codes and designators, custom-scenery
// paths, tile names, the nearest object with an identifier, the seconds clock and the
// CPU-time trace. Main thread only.
#pragma once
#include <string>

void assign_wind_tbl(float newpart);
// moves every value of the three wind layers of atm the fraction newpart (0..1) toward
// a new random target scaled by atm.wind_tbl: directions along the shorter arc, aimed
// near layer 0's direction and wrapped into 0..360; speeds 0..200 kt, shear speeds
// 0..50 kt, shear directions 0..180, turbulence 0..9

void hold_weather_settings(bool general);
// holds the weather settings that preferences, situations and peers carry to their
// ranges, by clamps and wraps (a NaN to the low end): the wind layers, clouds, rain,
// storms, visibility, waves, thermals and sea-level air; general: also what only the
// general preferences carry, the real-weather download's settings and the storm grid

void get_wind(float alt, float* spd, float* dir, float* shear_spd, float* shear_dir, float* turb);
// the wind at alt (m): layer 0 below it, layer 2 above, linear between neighbouring
// layers (the direction along the shorter arc, 0..360)

int landuse_to_tex(int poly_landuse);
// the texture of a land-use code 0..96 (ren.tex_of_use); other values are textures already

void code_to_lgts(int* gls, int* rwy, int* app, int code);
// splits a runway lighting code (one three-digit group per runway end, end 0 first)
// into glide-slope, runway-light and approach-light types, two entries each; an
// absent digit gives 1

int has_cus_scene();
// 1 while a custom scenery package is in use (env.custom_scene_path not empty)

void rel_abs_custom_file_path(int file_type, char* rel_path, char* abs_path, int rel_to_abs);
// between a custom-scenery name (rel_path, at most 149 characters) and its full path
// (abs_path, 500 bytes) for objects (type 5, ".obj") and terrain textures (type 18,
// ".bmp"). A name with a ".." part, a path that would not fit, or a full path outside
// the folder gives an empty result. Another type while a package is in use is fatal.

void get_name_with_path(char* name, const char* path);
// name (500 bytes) = the part of path after its last '\', ':' or '/' (a separator in
// the first place does not count)

void get_rway_strings(int apt_wrl, int rwy_wrl, std::string* ret_str1, std::string* ret_str2);
// the designators of both ends of runway rwy_wrl of airport apt_wrl of vec_apt:
// "0 9 L" and "2 7 R" in the simulator (spaced for speech), "09L" and "27R" in the
// world editor; empty for indexes outside the lists

void rway_to_cs(const std::string& c_input, std::string* c_output);
// appends "PAD " (c_input begins with "H") or "RWY ", then c_input with a final "x" as a blank

void return_latlon_str_ENV(int lat_file, int lon_file, std::string* lookup_name);
// the tile name of the 1-degree cell, "+30-120\+34-118.env": its 10-degree folder,
// a backslash, the cell

int get_index_from_id(const char* id_req, int type_req, int* navapt_wrl_use, float lat_des, float lon_des);
// the nearest (plain degrees) airport (type 1), fix (11) or navaid of that type with
// the identifier; a blank in its third or fourth place ends it. 1 and the list index
// in navapt_wrl_use when found (type 13: index 0 at once), else 0 and navapt_wrl_use
// unchanged. id_req is not changed.

float time_sec();
// seconds of the monotonic process clock

void profile_chart(const char* loc, int is_last);
// one item of the CPU-time trace to "Error.out": the label and the milliseconds since
// the previous item; is_last closes the line with the seconds since the previous line.
// Nothing while a screen is open.
