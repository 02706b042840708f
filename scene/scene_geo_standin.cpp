// Stand-ins until the scene content lands: the lists are compiled empty. Each is weak;
// delete it in the change that adds its real definition.
#include "scene/scene_geo.h"

#define SV_STANDIN __attribute__((weak))

