// The flight-state snapshot: one aircraft's state in 224 bytes, for the replay ring, the
// "SNAP" packet, situations and saved flights. Position, velocities, attitude and
// weights at full precision; about a hundred more quantities one byte each.
#pragma once
#include "sim/path_struct.h"

void snap_save(snap_struct& s, int p);
// packs slot p (0-9) and the global values it carries; chr_dat[0] 1 (valid), chr_dat[1]
// p. Bytes 222-223 are left as they were. A value outside its byte's range is held at
// the range's end; a value that is not finite (a limit of 0 in veh) is stored as 0
bool snap_usable(const snap_struct& s);
// valid, naming an aircraft slot 0-9, its full-precision values finite, its latitude on
// the planet and its elevation within a million kilometres: what snap_recall applies

void snap_recall(const snap_struct& a, const snap_struct& b, float rat);
// applies the state between a (rat 0) and b (rat 1) to the aircraft named in a's
// chr_dat[1]. Nothing happens unless both are valid and the index is 0-9. A network
// peer (update type 2) is steered towards the state and jumps only when more than
// 1,000 m away; an AI aircraft keeps its position, attitude and clocks. Radios,
// autopilot and the cockpit's global lamps are set only for the user's aircraft (slot 0)
float reco_data(const snap_struct& a, const snap_struct& b, float rat, int i, int is_signed);
// byte i (0-121) of chr_dat of both, decoded (byte / 255, or 2 x byte / 255 - 1 when
// signed) and interpolated at rat; the caller multiplies by the scale. 0 for i outside
