#include "shell/alert.h"

#include <cstdio>
#include <cstdlib>

#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/pacing.h"
#include "shell/shared_records.h"
#include "shell/startup.h"
#include "shell/text_helpers.h"
#include "shell/thread_pool.h"
#include "shell/window.h"
#include "shell/xexception.h"
#include "shell/platform/platform.h"

// The about box's own lines; they replace the caller's.
static const char* const about_lines[4] = {
    "Aerodeck 7.41: Skyvale, Hullwright, Terramold, Wingcaster and Dovedoz, written by the Aerodeck team "
    "with art by the Aerodeck artists. Updates are ordered through the Aerodeck web site.",
    "Orders: orders@aerodeck.example        Technical support: support@aerodeck.example",
    "Airport and navaid data from the Aerodeck data volunteers; land-use and river data from public-domain surveys.",
    "Intro screen, icons and Mars textures by the Aerodeck artists.",
};

// The chooser runs before any text table is loaded: its words are fixed.
static const char* const language_labels[7] = {
    "|English", "|French", "|German", "|Italian", "|Spanish", "|Korean", "|Portuguese",
};

static int fatal_shutdown_begun;

__attribute__((weak)) const char* APPLICATION_recover() { return nullptr; }   // a program with nothing to keep   // a fatal alert raised during the shut-down it started ends at once

static void log_fatal(const char lines[4][500], const char* file, int line)
{
    xer << "file: " << (file ? file : "") << ", line: " << line << "\n";
    for (int i = 0; i < 4; i++) xer << lines[i] << "\n";
    xer.flush();
}

static void system_box(const char lines[4][500])
{
    char text[4 * 500 + 16];   // four whole lines and their separators
    snprintf(text, sizeof text, "%s\n\n%s\n\n%s\n\n%s", lines[0], lines[1], lines[2], lines[3]);
    PLAT_beep();
    PLAT_message_box("Aerodeck Message", text);
}

[[noreturn]] static void end_after_fatal()
{
    g_done = 1;
    if (!fatal_shutdown_begun) {
        fatal_shutdown_begun = 1;
        MACIBM_finishup(0);
    }
    exit(1);
}

// The alert's own loop: screen 996 drawn over the backdrop, frames run until the
// button, Enter or a quit dismisses it.
static void run_window(int close_to, const char lines[4][500], int type)
{
    const float saved_mx = mnw.mx, saved_my = mnw.my;
    MACIBM_startwind(996, "from alert open");
    // An Enter of the frame that raised the alert must not dismiss it unseen.
    return_hit = 0;

    char button[500];
    for (;;) {
        if (type == ALERT_LANGUAGE) {
            snprintf(mnw.win_name, sizeof mnw.win_name, "Language:");
            snprintf(button, sizeof button, "Accept");
        } else {
            C_to_C(mnw.text[602], button);
        }
        OGL_plot_background();
        BTN_fillwin(1, 19);
        if (type == ALERT_LANGUAGE) {
            for (int i = 0; i < 7; i++)
                BTN_is_int(mnw.win_dx / 2 - 25, 180.0f - 20.0f * i, &mnw.lang, i, language_labels[i]);
        } else {
            for (int i = 0; i < 4; i++) OGL_string(39, 10, 185.0f - 40.0f * i, lines[i], mnw.win_dx - 20, 100);
        }
        const int clicked = BTN_action(mnw.win_dx / 2, 18, 0, 1, button);

        // A quit asked for while it waits (the window's close, SIGTERM) dismisses it, so the
        // program goes on to its normal end.
        if (clicked || return_hit || PLAT_autoanswer() || g_done) {
            return_hit = 0;
            if (type == ALERT_FATAL) return;
            MACIBM_startwind(close_to, "from alert close");
            mnw.mx = saved_mx;
            mnw.my = saved_my;
            return;   // also when close_to is 996 itself: the alert is done
        }
        if (mnw.top_win != 996) return;   // something else opened a screen over it
        MACIBM_event_proc();
        PACE_frame();
        if (mnw.top_win != 996) return;
    }
}

static void (*alert_hook)(const char* const lines[4], int type, const char* file, int line);
static int last_close_to;

int ALERT_last_close_to() { return last_close_to; }

void ALERT_set_hook(void (*hook)(const char* const lines[4], int type, const char* file, int line))
{
    alert_hook = hook;
}

void __MACIBM_alert(int close_to, const char* C_string1, const char* C_string2, const char* C_string3,
                    const char* C_string4, int type, const char* file, int line)
{
    last_close_to = close_to;
    if (alert_hook) {
        const char* const seen[4] = {C_string1 ? C_string1 : "", C_string2 ? C_string2 : "", C_string3 ? C_string3 : "",
                                     C_string4 ? C_string4 : ""};
        alert_hook(seen, type, file, line);
    }
    // On a worker the alert travels to the main thread as an exception.
    if (THREAD_is_worker()) throw XException(C_string1, C_string2, C_string3, C_string4, file, line);

    const bool nested = mnw.top_win == 996;
    if (nested && type != ALERT_FATAL) return;   // one alert at a time: a message is dropped

    char lines[4][500];
    C_to_C(C_string1 ? C_string1 : "", lines[0]);
    C_to_C(C_string2 ? C_string2 : "", lines[1]);
    C_to_C(C_string3 ? C_string3 : "", lines[2]);
    C_to_C(C_string4 ? C_string4 : "", lines[3]);
    if (type == ALERT_ABOUT)
        for (int i = 0; i < 4; i++) C_to_C(about_lines[i], lines[i]);

    if (type == ALERT_FATAL) {
        // The program is about to end: unsaved work is kept first, and the alert says where.
        static int recovering;
        if (!recovering && !fatal_shutdown_begun) {
            recovering = 1;
            const char* kept = APPLICATION_recover();
            recovering = 0;
            if (kept && kept[0]) {
                if (lines[3][0]) app_C(lines[3], " ");
                app_C(lines[3], kept);
            }
        }
        log_fatal(lines, file, line);
    }

    if (nested) {
        // A fatal alert over a showing one is not drawn in a second window; its caller
        // relies on it never returning.
        system_box(lines);
        end_after_fatal();
    }

    if (g_OGL_inited) run_window(close_to, lines, type);
    else system_box(lines);

    if (type == ALERT_FATAL) end_after_fatal();
}
