/* A plug-in author's C: the header alone compiles as strict C99 without a warning. */
#include "SVHK.h"

static float loop(float since, float elapsed, int counter, void* refcon)
{
    (void)since; (void)elapsed; (void)counter; (void)refcon;
    return -1.0f;
}

int svhk_header_c99_uses(void)
{
    SVHKDataRef ref = SVHKFindDataRef("sim/version/svhk_build_string");
    SVHKRegisterFlightLoopCallback(loop, -1.0f, (void*)0);
    return SVHKGetDataRefTypes(ref) | SVHKType_Data | SVHKMsg_PlaneLoaded;
}
