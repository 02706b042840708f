// The event forwarder. A file of its own: the flight's test programs record the events
// with their own definition.
#include "flightmodel/fm_services.h"
#include "io/plugin_host.h"

void SVPEventHook(int code, float real_time, float unused, long p, long unused2)
{
    if (svp.event) svp.event(code, real_time, unused, (int)p, (int)unused2);
}
