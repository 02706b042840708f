// The entry point and application callbacks of Wingcaster.
#include "apps/wingcaster/wc_commands.h"
#include "apps/wingcaster/wc_files.h"
#include "apps/wingcaster/wc_screen.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show)
{
    // A non-null prev_instance returns 0 before anything is set up. Otherwise WC_start_up is
    // handed to MACIBM_run as a function, and what MACIBM_run returns becomes the result of
    // WinMain.
    if (prev_instance) return 0;
    return MACIBM_run(WC_start_up, show);
}

void APPLICATION_update() { WC_frame(); }

void APPLICATION_handlekey(int kind, int code) {}   // no keyboard commands

void APPLICATION_handlemenu(int item_code) { WC_menu(item_code); }

const char* APPLICATION_recover() { return WC_recover(); }

void APPLICATION_quit_request() { WC_quit_request(); }
