// What the frame update and the per-aircraft cycle call of the simulator's later steps
// (movers, replay, snapshots, in-flight world checks, effects, cockpit cues). Each has
// a weak stand-in in sim_services_standin.cpp; the change that adds a real definition
// deletes its stand-in (and moves the declaration into its module's header).
#pragma once
#include "sim/path_struct.h"

// ---- movers ----
void update_with_fullsim1(int p);
// pilot input and autopilot of the user's aircraft; p must be 0
void update_with_AI(int p);
// the AI pilot of traffic slot p (1-9)
void update_with_soft_net(int p);
// extrapolates network peer p (1-9) between its packets
void update_with_replay();
// plays the replay ring back into the user's aircraft

// ---- snapshot ----
void snap_save(snap_struct& s, int p);
// the 224-byte flight state of slot p; chr_dat[1] carries p
void snap_recall(const snap_struct& a, const snap_struct& b, float rat);
// puts the aircraft named in the snapshots (chr_dat[1]) at the blend of a and b
// (rat 0 a, 1 b)

// ---- world checks ----
void update_world_all_cases();
// every frame, screen open or not: real weather and magnetic variation

// ---- per-aircraft effects and cues ----
void update_plane_effects(int p);
// exhaust, contrail, smoke, wash, dust, rockets and water dumping of slot p
void update_cockpit_cues();
// the user's sound cues and the per-cycle ATC turn
