// The entry point and application callbacks of Terramold.
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "world/region.h"

// The entry sequence: the shell, the settings the last shut-down wrote, then the planet
// they name with its navigation data, then the world's drawing.
static void start_up()
{
    MACIBM_init();
    handle_prefs(PREF_GENERAL, PREF_READ, gen_path);
    set_planet_specs(env.planet);
    read_planet_nav();
    for (int mode : {0, 2, 1}) init_world_rendering(mode);   // defaults (the file over them again), textures, stars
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
