// The simulator's entry point and application callbacks.
#include <GL/gl.h>

#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/entry.h"
#include "shell/movie.h"
#include "shell/startup.h"

static void init_sim()
{
    MACIBM_init();
}

int WinMain(void* instance, void* prev_instance, char* cmd_line, int show)
{
    if (prev_instance) return 0;
    return MACIBM_run(init_sim, show);
}

void APPLICATION_update()
{
    glClearColor(0.35f, 0.55f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (mnw.top_win == 12) manage_mov();
}

void APPLICATION_handlekey(int kind, int code) {}

void APPLICATION_handlemenu(int item_code)
{
    if (item_code == 0) MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT);
}
