// Stand-ins until the plug-in manager is hosted: no plug-in draws or drives the camera.
// Weak; delete them with the real definitions.
#include "io/plugin_host.h"

__attribute__((weak)) int SVPDoDrawingHook(int) { return 1; }
__attribute__((weak)) int SVPCameraHook(float*, float*, float*, float*, float*, float*, float*) { return 1; }
