#include "shell/entry.h"

#include "shell/frame.h"
#include "shell/pacing.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "shell/xexception.h"

int MACIBM_run(void (*start_up)(), int show)
{
    active_windstyle = show;
    try {
        start_up();
        while (!g_done) {
            MACIBM_event_proc();
            PACE_frame();
        }
        MACIBM_finishup(1);
    } catch (const XException& x) {
        x.ReportAndQuit();   // an alert raised on a worker: fatal, does not return
    } catch (...) {
        xer << "catch anything else\n";
        xer.flush();
        return 1;   // a failure, not a normal end
    }
    return 0;
}
