// The entry point and application callbacks of Hullwright.
#include "apps/hullwright/hw_commands.h"
#include "apps/hullwright/hw_files.h"
#include "apps/hullwright/hw_frame.h"
#include "apps/hullwright/hw_start.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show)
{
    // A non-null previous instance ends the program with exit code 0 before HW_start_up is handed
    // to the shell. Win32 itself passes null here, so a normal start goes on to MACIBM_run.
    if (prev_instance) return 0;
    return MACIBM_run(HW_start_up, show);
}

void APPLICATION_update() { HW_frame(); }

void APPLICATION_handlekey(int kind, int code) { HW_key(kind, code); }

void APPLICATION_handlemenu(int item_code) { HW_menu(item_code); }

const char* APPLICATION_recover() { return HW_recover(); }

void APPLICATION_quit_request() { HW_quit_request(); }
