// The entry point and application callbacks of Dovedoz.
#include "apps/dovedoz/bri_main.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show)
{
    if (prev_instance) return 0;
    return MACIBM_run(BRI_start_up, show);
}

void APPLICATION_update() { BRI_frame(); }

void APPLICATION_handlekey(int kind, int code) {}   // typing reaches the pickers through the shell

void APPLICATION_handlemenu(int item_code) { BRI_menu(item_code); }
