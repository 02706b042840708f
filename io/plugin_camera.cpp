// The camera forwarder. A file of its own: the view's test programs drive the camera
// with their own definition.
#include "io/plugin_host.h"
#include "shell/shared_records.h"

int SVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom)
{
    if (!svp.camera) return 1;
    const int answer = svp.camera(x, y, z, the, psi, phi, zoom);
    if (answer == 0) ren.cock_the = ren.cock_psi = 0.0f;   // the plug-in's view is the whole view
    return answer;
}
