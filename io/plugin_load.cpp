// Loading, starting and stopping the plug-in manager.
#include "io/plugin_host.h"

#include <dlfcn.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "shell/shared_records.h"
#include "shell/trace.h"

// Loads the plug-in manager library from below the application folder, binds its exports by name
// into svp and starts it. An export that is not found leaves its slot null, which the forwarders
// test before they call. Shutdown runs the library's stop entry, unloads it and clears the slots.
SVHKHooks svhkHooks;
char      gBuildInfoStringSim[256];

// F is deduced from the slot, so each address is cast to the type its svp field declares.
template <class F> static void bind(F& slot, const char* name)
{
    slot = reinterpret_cast<F>(SVFindSymbol(svp.svhkDLL, name));
}

void SVPInitializePlugins(const char* app_folder)
{
    snprintf(gBuildInfoStringSim, sizeof gBuildInfoStringSim, "%s %s", __DATE__, __TIME__);
    const std::string folder = app_folder ? app_folder : "";
    const std::string path = folder + "Resources/plugins/SVHK.so";
    svp.svhkDLL = SVLoadDLL(path.c_str());
    if (!svp.svhkDLL) {
        // No library is the usual case and says nothing; one that is there but will not
        // load is worth a line, and the flight goes on without plug-ins.
        const char* why = dlerror();
        FILE* f = fopen(path.c_str(), "rb");
        if (f) {
            fclose(f);
            xer << "Plug-in manager not loaded: " << path << ": " << (why ? why : "?") << "\n";
            xer.flush();
        }
        return;
    }
    bind(svp.initialize, "SVHKInitializePlugins");
    bind(svp.shutdown, "SVHKShutdownPlugins");
    bind(svp.drawing, "SVHKDoDrawingHook");
    bind(svp.can_refuse, "SVHKDrawingPhaseCanRefuse");
    bind(svp.mouse, "SVHKMouseClickHook");
    bind(svp.key, "SVHKKeyPressHook");
    bind(svp.event, "SVHKEventHook");
    bind(svp.camera, "SVHKCameraHook");
    bind(svp.register_accessor, "SVHKRegisterDataAccessor");
    bind(svp.unregister_accessor, "SVHKUnregisterDataAccessor");
    bind(svp.menu, "SVHKMenuHook");
    bind(svp.check_menu, "SVHKCheckMenuHook");
    bind(svp.item_enabled, "SVHKMenuItemEnabled");
    bind(svp.planes_to_handle, "SVHKGetNumberPlanesToHandle");
    bind(svp.update_plane_name, "SVHKUpdatePlaneNameAndPath");
    svp.widgetDLL = SVLoadDLL((folder + "Resources/plugins/SVWidgets.so").c_str());   // none shipped
    if (!svp.initialize) {
        xer << "Plug-in manager " << path << " has no start entry: plug-ins stay off\n";
        xer.flush();
        return;
    }
    // The hooks and references are set up before the start entry runs, so the library can use both
    // from its first moment; registration needs register_accessor, bound above.
    SVP_fill_hooks(&svhkHooks);
    RegisterDataAccessors();
    svp.initialize(folder.c_str(), &svhkHooks);
}

void SVPShutdownPlugins()
{
    SHELL_trace("SVPShutdownPlugins");
    if (svp.shutdown) svp.shutdown();
    // Comes after the stop entry, whose code lives in this module. The handle is null when loading
    // failed, and nothing is unloaded then.
    SVUnloadDLL(svp.svhkDLL);
    void* widgets = svp.widgetDLL;   // kept loaded for the run
    // Zeroing every slot keeps the forwarders from calling into the unloaded module, and also
    // drops a mouse hold still pending in hasMouse.
    svp = svp_struct{};
    svp.widgetDLL = widgets;
}
