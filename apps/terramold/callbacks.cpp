// The entry point and application callbacks of Terramold.
#include "apps/terramold/tm_files.h"
#include "apps/terramold/tm_frame.h"
#include "apps/terramold/tm_start.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show)
{
    if (prev_instance) return 0;
    return MACIBM_run(TM_start_up, show);
}

void APPLICATION_update() { TM_frame(); }

void APPLICATION_handlekey(int kind, int code) { TM_key(kind, code); }

void APPLICATION_handlemenu(int item_code) { TM_menu(item_code); }

const char* APPLICATION_recover() { return TM_recover(); }

void APPLICATION_quit_request() { TM_quit_request(); }
