// What the frame update and the per-aircraft cycle call of the simulator's later steps
// (movers, replay, snapshots, in-flight world checks, effects, cockpit cues). Each has
// a weak stand-in in sim_services_standin.cpp; the change that adds a real definition
// deletes its stand-in (and moves the declaration into its module's header).
#pragma once
#include "sim/ai_pilot.h"
#include "sim/net_extrapolate.h"
#include "sim/replay.h"
#include "sim/snapshot.h"

// ---- movers ----
void update_with_fullsim1(int p);
// pilot input and autopilot of the user's aircraft; p must be 0

// ---- world checks ----
void update_world_all_cases();
// every frame, screen open or not: real weather and magnetic variation

// ---- per-aircraft effects and cues ----
void update_plane_effects(int p);
// exhaust, contrail, smoke, wash, dust, rockets and water dumping of slot p
void update_cockpit_cues();
// the user's sound cues and the per-cycle ATC turn
