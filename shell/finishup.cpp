#include <GL/gl.h>
#include <cmath>

#include "graphics2d/btn_frame.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/movie.h"
#include "shell/platform/platform.h"
#include "shell/prefs.h"
#include "shell/startup.h"
#include "shell/thread_pool.h"
#include "shell/trace.h"
#include "shell/window.h"
#include "io/net.h"
#include "io/joystick.h"
#include "io/plugin_host.h"
#include "io/sound.h"
#include "screens/screens.h"

void MACIBM_finishup(int is_normal_exit)
{
    // The pool goes first, so no job runs while the rest is taken down.
    THREAD_Cleanup();
    MOV_close();
    if (is_normal_exit) {
        handle_prefs(PREF_RESOLUTION, PREF_WRITE, res_path);
        if constexpr (APP_KIND != PROG_DOVEDOZ) handle_prefs(PREF_GENERAL, PREF_WRITE, gen_path);
        if constexpr (APP_IS_SIM) logbook_save();   // also when the window was closed without the quit item
    }
    if constexpr (APP_IS_SIM) {
        SVPShutdownPlugins();
        close_hardware_out(1);
    }
    MACIBM_setres(0);
    if constexpr (APP_IS_SIM) {
        NET_close();
        JOY_close();
        SOUND_close();
    }
    // The window itself goes with the process.
    xer.close();
    if constexpr (APP_IS_SIM) {
        cyc.close();
        dat.close();
    }
}

// Progress screens within a step at most this often: on a software renderer each costs
// several milliseconds, on a display synchronised to its refresh up to a refresh.
static const double PROGRESS_SCREEN_S = 0.05;

static void show_init(const char* init_string, bool progress)
{
    static int counter_now;
    static float prev_call_time;
    static double last_screen_s = -1.0e9;
    SHELL_trace(init_string);   // tests read the order of the start-up from it
    if (!plot_init_lights) return;

    // The bar counts every call, drawn or not, so a screen shows what it always showed.
    const float dt = mnw.REAL_time - prev_call_time;
    if (fabsf(dt) > 0.1f) counter_now = 0;
    prev_call_time = mnw.REAL_time;
    const float ratio = fltlim(counter_now / 100.0f, 0.02f, 1.0f);
    counter_now++;
    const double now_s = PLAT_seconds();
    if (progress && now_s - last_screen_s < PROGRESS_SCREEN_S) return;
    last_screen_s = now_s;

    const float wx = mnw.win_x, wy = mnw.win_y;   // absolute positions, passed relative to the window
    if (mnw.top_win == -1) {
        OGL_plot_background();
    } else {
        OGL_setstate(1, 0, 3, 4, 9, 11);
        OGL_fillrect(30, 1, mnw.x1_pix - wx, mnw.y1_pix - wy, mnw.x2_pix - mnw.x1_pix, mnw.y2_pix - mnw.y1_pix);
    }
    BTN_frame2(15, 10 - wx, 31 - wy, 310, 206, "");

    static const char credit[] =
        "Aerodeck 7.41 by the Aerodeck team, art by the Aerodeck artists; orders and updates at the Aerodeck web site.";
    OGL_string(45, 22 - wx, 215 - wy, credit, 280, 100);
    if (mnw.is_tarnwell) {
        OGL_string(45, 22 - wx, 185 - wy, "This is Skyvale, special Tarnwell 'Tarnwell-Pro' build.", 280, 100);
        OGL_string(51, 22 - wx, 155 - wy, "The home-use edition is available from the Aerodeck web site.", 280, 100);
        OGL_string(51, 22 - wx, 125 - wy, "Call the author by telephone with any questions about this build.", 280, 100);
    } else if constexpr (APP_IS_SIM) {
        OGL_string(45, 22 - wx, 185 - wy, mnw.text[385], 280, 100);
        OGL_string(51, 22 - wx, 155 - wy, mnw.text[406], 280, 100);
        OGL_string(51, 22 - wx, 105 - wy, mnw.text[407], 280, 100);
    }

    BTN_frame1(4, 512 - wx, 15 - wy, 1008, 0);
    BTN_frame1(5, 8 + 504 * ratio - wx, 15 - wy, 1008 * ratio, 0);

    OGL_string(57, 22 - wx, 65 - wy, init_string, 280, 100);
    OGL_sbuf();
}

void MACIBM_showinit(const char* init_string) { show_init(init_string, false); }

void MACIBM_showprogress(const char* text) { show_init(text, true); }
