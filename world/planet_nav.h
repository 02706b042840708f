// The planet: its constants, and everything the simulator knows about its navigation
// (fixes, airways, navaids, airports with the custom scenery packages' merged in), the
// start airport's region and the globe seen from afar.
#pragma once
#include <string>
#include <vector>

#include "world/world_lists.h"

void set_planet_specs(int planet);
// makes planet 0 (Earth) or 1 (Mars) current: env.planet, the planet constants of con
// and the default altimeter setting of nav. Any other number changes nothing (logged).

void read_planet_nav();
// main thread: loads the current planet's databases (fixes and navaids on workers
// beside the airways and airports), merges the custom scenery packages' airports,
// then in the simulator places the user's aircraft at msc.apt_id_str, loads its region,
// rebuilds ren.DL_planet_map and brings the GPS indices into range; in the world editor
// it loads the tile at the region corner. A job's alert arrives here as an XException.

extern std::vector<std::string> apt_src_paths;   // the airport files of vec_apt's src: [0] "" the planet's
extern std::vector<vec_apt_struct> apt_kept;      // the planet airports a package's replaced, as read

void PLANET_merge_packages();
// the package step of read_planet_nav: every "Custom Scenery:" package's airport file
// of the planet, last in name order first, replaces the first earlier airport of each
// identifier in place or is appended; then every "XXXX" airport goes and apt_hash is
// rebuilt

void PLANET_build_globe();
// names ren.DL_planet_map, the textured unit sphere (textures 386 and 387), and leaves
// it due: its contents compile at the first PLANET_call_globe or PLANET_compile_globe;
// needs the GL context. The list binds on unit 0 behind the bind cache: after calling
// it, mark the cache's unit 0 unknown (o_tex[0] = -1)
void PLANET_compile_globe();
// compiles the globe's list if it is still due (a list the caller put in its place is
// left alone)
void PLANET_call_globe();
// compiles the globe if due, then calls its list; nothing without a list

void PLANET_clamp_gps();
// the GPS indices of nav into the current lists (0 for an empty list)
