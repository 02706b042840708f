// The airport database "apt.dat" of the current planet and of custom scenery packages,
// and the index of airports by identifier.
#pragma once
#include <cstdint>
#include <unordered_map>
#include "world/world_lists.h"

extern std::unordered_map<uint32_t, int32_t> apt_hash;   // APT_key -> index in vec_apt: the first
                                    // airport read under a key; rebuilt by the planet load
extern int apt_wrl;                 // the airport being read, written or examined
extern int rwy_wrl;                 // the runway being read or written
extern const vec_apt_struct zero_apt;
extern const vec_rwy_struct zero_rwy;
extern const vec_sta_struct zero_sta;
extern const vec_soc_struct zero_soc;

uint32_t APT_key(const char* apt_id);
// the key of an identifier: its first four bytes, zero-padded after its end. Every
// lookup of apt_hash (the weather reader's too) packs its key with this.
int APT_find(const char* apt_id);
// the index apt_hash gives for the identifier's key, -1 when none
void APT_rebuild_hash();
// apt_hash from vec_apt as it stands, the first airport of each key winning

int tex_with_code(int surface_code);
// the runway texture of a surface code 1..13 (162 asphalt, 163 concrete ... 177 water);
// 162 for any other code
int code_with_tex(int tex);
// the surface code of a runway texture, 0 for a texture no code gives

const char* APT_runway_fault(const vec_rwy_struct& w);
// why the strip of a runway as the simulator holds it (lengths in metres, the packed
// blast pads and displaced thresholds in feet) cannot be built, nullptr when it can: a
// latitude or longitude not finite or off the globe, a length or width above 60,000 ft,
// a blast pad or displaced threshold above 60,000 ft, a length with both blast pads
// above 2,000 widths.

int IO_apt(int mode, char* path);
// path: the file, "" for the planet's own (converted in place; 500 bytes).
// Mode 0 replaces vec_apt and apt_hash with the file (715, 703, 702, 701, 600) and
// returns 1; a missing or unreadable file, rows before the first airport, an airport
// without runways, duplicate runways (702 on) and, in the simulator, a runway under
// 1 ft wide or long or one APT_runway_fault refuses are fatal (the message names the
// file and the airport). Mode 2 appends a custom scenery package's airports: 0
// (and the list unchanged) for a missing file, another version or any of those faults,
// which it logs to "Error.out"; the planet file's header text is kept. The simulator
// converts feet to metres and gives an airport without start locations "Default";
// the editor and the briefing program keep the file's values. Mode 1 writes vec_apt
// (715) and returns 1 when the file was committed. Other modes return 0.
