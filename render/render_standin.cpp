// Stand-ins for the layers of later rendering modules: each draws nothing. Weak; delete
// one in the change that adds its real definition.
#include "render/world_layers.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void OGL_rain() {}
SV_STANDIN void OGL_windshield_effects(int, float, float) {}
