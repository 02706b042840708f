// The drawing-phase forwarder. A file of its own: the renderer's test programs record
// the phases with their own definition.
#include "io/plugin_host.h"
#include "shell/shared_records.h"

int SVPDoDrawingHook(int phase)
{
    if (!svp.drawing || mnw.top_win) return 1;
    return svp.drawing(phase);
}
