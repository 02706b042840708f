// The main loop shared by every program's entry point.
#pragma once

int MACIBM_run(void (*start_up)(), int show);
// stores the show flag, runs start_up, then frames until g_done, then the normal
// shut-down, all inside one handler: an XException (an alert raised on a worker) is
// reported as a fatal alert and ends the program with status 1; anything else that
// escapes writes "catch anything else" to "Error.out" and the result is 1 without
// the shut-down
