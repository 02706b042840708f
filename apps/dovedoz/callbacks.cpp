// The entry point and application callbacks of Dovedoz.
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"
#include "shell/prefs.h"
#include "shell/startup.h"

static void start_up()
{
    MACIBM_init();
    handle_prefs(PREF_GENERAL, PREF_READ, gen_path);   // the simulator's file: aircraft, airport, pilot
}

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show)
{
    return MACIBM_run(start_up, show);
}

void APPLICATION_update() {}

void APPLICATION_handlekey(int kind, int code) {}

void APPLICATION_handlemenu(int item_code)
{
    if (item_code == 0) MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT);
}
