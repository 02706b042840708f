// Stand-ins for the content layers until their modules land: they draw nothing. Each is
// weak; delete it in the change that adds its real definition.
#include "scene/scene_layers.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void SCN_plot_balloons() {}
SV_STANDIN void plot_plane_2D(float, float, float, float) {}
SV_STANDIN void SCN_plot_tow_lines() {}
SV_STANDIN void SCN_plot_slung_load() {}
SV_STANDIN void SCN_plot_chute() {}
SV_STANDIN void SCN_refuel() {}
SV_STANDIN void HUD_HOOPS_plot() {}
