// Stand-ins for the layers of later rendering modules: each draws nothing. Weak; delete
// one in the change that adds its real definition. The overlay still gives the plug-ins
// their two phases.
#include "io/plugin_host.h"
#include "render/world_layers.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void OGL_rain() {}
SV_STANDIN void OGL_windshield_effects(int, float, float) {}
SV_STANDIN void WORLD_scene_2d_overlay()
{
    SVPDoDrawingHook(17);
    SVPDoDrawingHook(18);
}
