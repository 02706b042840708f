// The simulator's side of the plug-in manager: it loads SVHK from the plug-ins folder,
// binds its entry points by name and offers it events, drawing phases, input, menus,
// the camera and the aircraft. Every forwarder gives its neutral answer while the
// library or its entry point is missing, so the simulator then runs as without plug-ins.
// Main thread only.
#pragma once
#include "io/svhk_records.h"
#include "plugins/include/SVHK.h"

void SVPInitializePlugins(const char* app_folder);
// once, at start-up: app_folder ends in its separator. A missing library is silent; one
// that cannot be loaded is logged to "Error.out"; the flight goes on either way. When the
// library has its start entry, fills svhkHooks, registers the data references and starts it.
void SVPShutdownPlugins();
// once, at program end: stops and unloads the library; every forwarder is neutral after it
int  SVPGetNumberPlanesToHandle(int count, int flag);
// the number of aircraft the simulator moves itself; count unchanged without plug-ins.
// flag 1 in the loops that (re)start the other aircraft's flights, 0 elsewhere
int  SVPMenuItemEnabled(int menu, int item);
// nonzero when the item may be picked
int  SVPCheckMenu(int menu, int item, int* state);
// 0 when the library wrote the item's mark into state (-1 none, 0 off, 1 on); nonzero
// when the mark is left to the simulator
int  SVPKeyPressHook(long msg, long vkey, long flags);
// offers a key message (256 down, 257 up) to the plug-ins; 0 when one consumed it.
// Not offered while a screen is open
int  SVPMouseClickHook(int x, int y, int down);
// offers a press (down 1) or release (0) at the interface position; 0 when consumed.
// Not offered while a screen is open, in the menu-bar strip unless plug-ins hold the
// mouse, or inside an open menu's items
int  SVPHandleMenu(int item_code);
// 0 when a plug-in menu handled the pick, nonzero when the simulator handles it
int  SVPDoDrawingHook(int phase);
// drawing-hook phase 1..18 of a dome render: 0 when a plug-in asks the simulator not to
// draw that phase's layer; 1 while no plug-in manager is loaded or a screen is open.
// The answer gates drawing only: nothing may advance on it
int  SVPDrawingPhaseCanRefuse(int phase);
// nonzero when SVPDoDrawingHook(phase) may answer 0: a plug-in registered a callback whose
// answer that phase returns, or the library cannot tell
int  SVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom);
// 0 when a plug-in drives the camera (it has written the seven values; the cockpit look
// angles are then zeroed), else nonzero
// SVPEventHook and SVPUpdatePlaneNameAndPath are declared in flightmodel/fm_services.h.

// ---- the bound library: SVPInitializePlugins sets it, SVPShutdownPlugins zeroes it ----
struct svp_struct {
    void* svhkDLL;      // the plug-in manager, null when it did not load
    void* widgetDLL;    // the optional widget library: loaded beside it, never used or unloaded
    decltype(&SVHKInitializePlugins)       initialize;
    decltype(&SVHKShutdownPlugins)         shutdown;
    decltype(&SVHKDoDrawingHook)           drawing;
    decltype(&SVHKDrawingPhaseCanRefuse)   can_refuse;
    decltype(&SVHKMouseClickHook)          mouse;
    decltype(&SVHKKeyPressHook)            key;
    decltype(&SVHKEventHook)               event;
    decltype(&SVHKCameraHook)              camera;
    decltype(&SVHKRegisterDataAccessor)    register_accessor;
    decltype(&SVHKUnregisterDataAccessor)  unregister_accessor;   // bound, never called
    decltype(&SVHKMenuHook)                menu;
    decltype(&SVHKCheckMenuHook)           check_menu;
    decltype(&SVHKMenuItemEnabled)         item_enabled;
    decltype(&SVHKGetNumberPlanesToHandle) planes_to_handle;
    decltype(&SVHKUpdatePlaneNameAndPath)  update_plane_name;
    int   hasMouse;     // 1 from a press a plug-in took until the next release reaches them
};
extern svp_struct svp;
extern SVHKHooks  svhkHooks;                // filled once, before the library starts; it keeps the address
extern char       gBuildInfoStringSim[256]; // "<date> <time>" of this build
extern char       gBuildInfoStringSVHK[256];// the library's stamp, written by it through its data reference
extern int        gPropFontsSDK;            // nonzero: plug-in text in the proportional fonts; plug-ins write it

void* SVLoadDLL(const char* path);
// the loaded module (global symbols, bound at once), or null
void  SVUnloadDLL(void* handle);
void* SVFindSymbol(void* handle, const char* name);
// the export's address; null for a null handle or a missing name

void SVP_fill_hooks(SVHKHooks* h);
// writes version 2, the record's size and the 51 service slots
void SVP_fill_nav_services(SVHKHooks* h);
// the navigation and FMS slots (35..51) alone
void SVP_forget_nav_ranges();
// the navaid list was reloaded: the kinds' index ranges are found again on the next query
float SVP_search_nm(float lat1, float lon1, float lat2, float lon2);
// the distance the navigation search compares, nautical miles on a flat approximation
int  RegisterDataAccessors();
// registers the published data references through the bound library; 1 when it could
