#include "shell/nuke_alert.h"

#include <cstring>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/frame.h"
#include "shell/pacing.h"
#include "shell/platform/platform.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/window.h"

static void (*frame_hook)();
void NUKE_set_frame_hook(void (*hook)()) { frame_hook = hook; }

void NUKE_question_text(const char* C_name, char out[500])
{
    out[0] = 0;
    app_C(out, mnw.text[610]);
    app_C(out, C_name ? C_name : "");
    app_C(out, " ");
    app_C(out, mnw.text[611]);
}

static int answer(int a)
{
    MACIBM_startwind(0, "from MACIBM_nuke_alert");
    return a;
}

int MACIBM_nuke_alert(const char* C_name, int can_cancel)
{
    MACIBM_startwind(997, "from MACIBM_nuke_alert");
    char text[500];
    while (mnw.top_win == 997) {
        NUKE_question_text(C_name, text);
        OGL_plot_background();
        BTN_fillwin(1, 19);
        OGL_string(39, 20, 125, text, mnw.win_dx - 40, 100);
        if (BTN_action(80, 60, 0, 1, mnw.text[607])) return answer(NUKE_SAVE);
        if (BTN_action(80, 25, 0, 1, mnw.text[608])) return answer(NUKE_DISCARD);
        if (can_cancel && BTN_action(mnw.win_dx - 80, 25, 0, 1, mnw.text[609])) return answer(NUKE_CANCEL);
        // Nobody answers a test: it loses the change, which is what a test that never set
        // up an answer expects of an untouched aircraft.
        if (!frame_hook && PLAT_autoanswer()) return answer(NUKE_DISCARD);
        if (g_done) return NUKE_CANCEL;
        if (frame_hook) frame_hook();
        MACIBM_event_proc();
        PACE_frame();
    }
    return NUKE_CANCEL;
}
