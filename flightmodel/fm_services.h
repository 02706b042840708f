// What the flight model and the aircraft load call of the scene, panel, sound and
// plug-in modules that have not landed yet. Each has a weak stand-in in
// fm_services.cpp that the real definition replaces when its module links in; the
// module's engineer then moves the declaration into the module's own header and
// deletes the stand-in.
#pragma once

// ---- scene content ----
#include "scene/weapons.h"   // force_weapons, integ_weapons, for the callers that still find them here
#include "render/puffs.h"   // spawn_puff, for the callers that still find it here

// ---- cockpit panel ----
#include "aircraft/ins_path.h"   // ins_path, for the callers that still find it here
#include "panel/gauges/dashbool.h"   // update_dashbool, for the callers that still find it here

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
