// Runway strips and airport lights of the loaded region, built by the region loader's
// airport step into vec_rwy_geo (world/world_lists.h), on the main thread.
#pragma once
#include "world/world_lists.h"

extern const vec_rwy_geo_struct zero_rwy_geo;
extern const vec_rwy_pol_struct zero_rwy_pol;
extern const vec_apt_lit_struct zero_apt_lit;

void set_up_runway_geo(int apt, int rwy, int geo);
// appends runway rwy of airport apt's strip to vec_rwy_geo, whose size must be geo;
// zeroes the runway's markings on unpaved surfaces and taxiways. Only the simulator
// builds strips: the other programs (lengths in feet) append an empty entry, and so
// does a runway without a positive length and width.

int in_runway(int apt, int skip_geo, int with_taxiways, float x, float z);
// 1 when the local ground point (x, z) lies on the strip, widened by 5 m, of a runway of
// airport apt other than the one whose geo_ind is skip_geo; taxiway segments count only
// with with_taxiways. Runways without a strip (geo_ind -1) never count. Reads only:
// safe on a worker while nothing rebuilds the strips.

void set_up_runway_lit(int apt, int rwy, int geo);
// builds the lights of runway rwy of airport apt into vec_rwy_geo[geo] from its
// lighting code and strip; call it once every runway of the airport has its strip

void as_light_xyz(float x, float y, float z, int color, int apt, int geo, char dir, int check);
// adds one light at local ground point (x, z), y m above the airport's elevation, with
// light code color facing direction dir (0, 1; 2 all round); with check nonzero it is
// left out where it stands on another runway or taxiway of the airport
