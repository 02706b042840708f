// The entry points the simulator binds by name.
#include "include/SVHK.h"
#include "svhk_flightloop.h"
#include "svhk_forward.h"
#include "svhk_registry.h"
#include "svhk_dispatch.h"

#include <cstdio>
#include <cstring>

namespace {

// Connects the simulator to the library: start and stop, the numbered events, and the drawing,
// mouse, key, camera, menu and aircraft hooks, which are passed on to the dispatch functions.
// SVHKInitializePlugins has to come first, because it stores the hooks table through which the
// library calls the simulator back. From then on event 0 drives the work of a frame, event 1 may
// end camera control, and events 2, 3, 4, 6 and 7 become messages sent under scope 0.
void send_from_simulator(int message, int param)
{
    HKR_Scope scope(0);
    SVHKSendMessageToPlugin(-1, message, param);
}

} // namespace

extern "C" {

SVHK_API int SVHKInitializePlugins(const char* systemPath, SVHKHooks* hooks)
{
    // A plug-in calling this from its own code would unload itself under its feet.
    if (!hooks || HKR_in_plugin_code() || SVHKCountPlugins() > 0)
        return 0;   // a second start while running would list the plug-ins twice
    // Stored first because SVHKCreateMenu returns null without hooks, and the Plugins menu has to
    // exist before the plug-ins load and look for it.
    HKR_hooks = hooks;
    HKS_create_plugins_menu();

    char stamp[64];
    snprintf(stamp, sizeof stamp, "%s %s", __DATE__, __TIME__);
    // The length passed on counts the terminating zero. If the dataref is not found, the stamp is
    // skipped.
    if (SVHKDataRef ref = SVHKFindDataRef("sim/version/svhk_build_string"))
        SVHKSetDatab(ref, stamp, 0, (int)strlen(stamp) + 1);

    HKR_load_all(systemPath);
    HKR_enable_all();
    return 1;
}

SVHK_API void SVHKShutdownPlugins(void)
{
    if (HKR_in_plugin_code())
        return;
    HKR_disable_all();
    HKR_stop_all();
}

// Gives 1 as soon as the hooks are stored, so code that runs during HKR_load_all already sees 1.
SVHK_API int SVHKInitialized(void) { return HKR_hooks ? 1 : 0; }

SVHK_API int SVHKEventHook(int code, float elapsedTime, float, int param, int)
{
    switch (code) {
    case 0:
        HKS_new_frame();
        HKU_repress_held_buttons();
        HKL_dispatch(elapsedTime);
        break;
    // The 0 means not forced, so just a camera taken with how_long 1 is released here.
    case 1: HKS_release_camera_control(0); break;
    case 2: send_from_simulator(SVHKMsg_PlaneCrashed, 0); break;
    case 3: send_from_simulator(SVHKMsg_PlaneLoaded, param); break;
    case 4: send_from_simulator(SVHKMsg_FlightStarted, 0); break;
    case 6: send_from_simulator(SVHKMsg_SceneryLoaded, 0); break;
    case 7: send_from_simulator(SVHKMsg_PlaneCountChanged, 0); break;
    default: break;
    }
    return 1;
}

SVHK_API int SVHKDoDrawingHook(int phase) { return HKS_dispatch_drawing_phase(phase); }

SVHK_API int SVHKDrawingPhaseCanRefuse(int phase) { return HKS_phase_can_refuse(phase) ? 1 : 0; }

// Any nonzero down is passed on as 1, and 0 becomes 3.
SVHK_API int SVHKMouseClickHook(int x, int y, int down) { return HKS_dispatch_mouse(x, y, down ? 1 : 3); }

SVHK_API int SVHKKeyPressHook(int message, int key, int keyData) { return HKS_dispatch_key(message, key, keyData); }

SVHK_API int SVHKCameraHook(float* x, float* y, float* z, float* pitch, float* heading, float* roll, float* zoom)
{
    return HKS_camera_dispatch(x, y, z, pitch, heading, roll, zoom);
}

SVHK_API int SVHKMenuHook(int command) { return HKS_handle_menu_command(command); }

SVHK_API int SVHKCheckMenuHook(int menu, int item, int* state) { return HKS_menu_item_check_state(menu, item, state); }

SVHK_API int SVHKMenuItemEnabled(int menu, int item) { return HKS_menu_item_enabled_state(menu, item); }

SVHK_API int SVHKGetNumberPlanesToHandle(int count, int flag) { return HKS_planes_to_handle(count, flag); }

SVHK_API void SVHKUpdatePlaneNameAndPath(int slot, char* fileName, char* path)
{
    HKS_replace_plane_model(slot, fileName, path);
}

} // extern "C"
