// Stand-ins for the content layers until their modules land: they draw nothing. Each is
// weak; delete it in the change that adds its real definition.
#include "scene/scene_layers.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void HUD_HOOPS_plot() {}
