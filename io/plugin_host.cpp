// The bound library and the forwarders of input, menus and aircraft. The drawing phases,
// the camera and the events forward from files of their own: test programs of the
// renderer and the flight supply their own recorders for those three.
#include "io/plugin_host.h"

#include <algorithm>
#include <dlfcn.h>
#include "flightmodel/fm_services.h"
#include "shell/shared_records.h"

svp_struct svp;

void* SVLoadDLL(const char* path)
{
    // Global: plug-ins resolve the library's API through it.
    return path ? dlopen(path, RTLD_NOW | RTLD_GLOBAL) : nullptr;
}

void SVUnloadDLL(void* handle)
{
    if (handle) dlclose(handle);
}

void* SVFindSymbol(void* handle, const char* name)
{
    return handle && name ? dlsym(handle, name) : nullptr;
}

// The box round the open menu's items, edges truncated as the drawing places them.
static bool in_open_menu(int x, int y)
{
    const int mu = mnw.menu_up;
    if (mu < 0 || mu >= MNW_MENUS) return false;
    int x1 = 9999, y1 = 9999, x2 = 0, y2 = 0;
    for (int i = 0; i < MNW_ITEMS; i++) {
        if (!mnw.item_name[mu][i][0]) continue;
        x1 = std::min(x1, (int)mnw.itemx1[mu][i]);
        y1 = std::min(y1, (int)mnw.itemy1[mu][i]);
        x2 = std::max(x2, (int)mnw.itemx2[mu][i]);
        y2 = std::max(y2, (int)mnw.itemy2[mu][i]);
    }
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

int SVPMouseClickHook(int x, int y, int down)
{
    if (!svp.mouse || mnw.top_win) return 1;
    const float strip = mnw.y_off + 750.0f;
    if ((float)y > strip) {
        // The menu bar's, unless a plug-in holds the mouse: then the drag's end is theirs.
        if (!svp.hasMouse) return 1;
        y = (int)strip;
    }
    if (in_open_menu(x, y)) return 1;
    const int answer = svp.mouse(x, y, down);
    svp.hasMouse = down && answer == 0 ? 1 : 0;
    return answer;
}

int SVPKeyPressHook(long msg, long vkey, long flags)
{
    if (!svp.key || mnw.top_win) return 1;
    return svp.key((int)msg, (int)vkey, (int)flags);
}

int SVPDrawingPhaseCanRefuse(int phase)
{
    if (!svp.drawing || mnw.top_win) return 0;   // the phase is answered 1 without asking
    return svp.can_refuse ? svp.can_refuse(phase) : 1;
}

int SVPHandleMenu(int item_code) { return svp.menu ? svp.menu(item_code) : 1; }

int SVPCheckMenu(int menu, int item, int* state)
{
    return svp.check_menu ? svp.check_menu(menu, item, state) : 1;
}

int SVPMenuItemEnabled(int menu, int item) { return svp.item_enabled ? svp.item_enabled(menu, item) : 1; }

int SVPGetNumberPlanesToHandle(int count, int flag)
{
    return svp.planes_to_handle ? svp.planes_to_handle(count, flag) : count;
}

void SVPUpdatePlaneNameAndPath(int p, char* name, char* path)
{
    if (svp.update_plane_name) svp.update_plane_name(p, name, path);
}
