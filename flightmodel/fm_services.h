// What the flight model and the aircraft load call of the scene, panel, sound and
// plug-in modules that have not landed yet. Each has a weak stand-in in
// fm_services.cpp that the real definition replaces when its module links in; the
// module's engineer then moves the declaration into the module's own header and
// deletes the stand-in.
#pragma once

// ---- scene content ----
void force_weapons();
// drag of the stores carried by the user's aircraft and of its released stores
void integ_weapons(int p);
// moves the weapon slots of aircraft p by one full frame period
#include "render/puffs.h"   // spawn_puff, for the callers that still find it here

// ---- cockpit panel ----
#include "aircraft/ins_path.h"   // ins_path, for the callers that still find it here
void update_dashbool(int code, int sub);
// performs cockpit control `code` as if clicked, without drawing; the autopilot uses
// 476 with sub 0, the knots/Mach toggle (flips km_is_mach of nav and converts the
// speed hold)

// ---- simulation cycle ----
int otto_running();
// 1 while any of mode_thro, mode_hdng, mode_alt_, mode_hnav, mode_vnav of nav is not 9
float kias_with_mach(float mach);
// the indicated airspeed, knots, that Mach number `mach` shows at the user's present
// air data (con's local values)


// ---- plug-in glue ----
void SVPUpdatePlaneNameAndPath(int p, char* name, char* path);
// lets the plug-ins replace slot p's file name and path (500 bytes each) before a load
void SVPEventHook(int code, float real_time, float unused, long p, long unused2);
// forwards a simulator event to the plug-ins; code 3: slot p was loaded
