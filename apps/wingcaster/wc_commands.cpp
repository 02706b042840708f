/*
 * Runs the airfoil editor's start-up and its menu commands. Start-up brings up the shell, then
 * applies defaults, preferences and the last airfoil in that order, since each may overwrite what
 * came before. Menu codes pass one gate that drops a command arriving while another still runs; a
 * close request meeting the same gate sets g_done instead of being dropped.
 */
#include "apps/wingcaster/wc_commands.h"

#include "apps/wingcaster/wc_files.h"
#include "apps/wingcaster/wc_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/prefs.h"
#include "shell/startup.h"

void WC_start_up()
{
    MACIBM_init();
    MACIBM_showinit("");
    WC_start_files();
}

void WC_start_files()
{
    reset_to_default();
    handle_prefs(PREF_GENERAL, PREF_READ, gen_path);
    // The last airfoil again, as it was left (airfoil_mod as the preferences hold it).
    const int mod = set.airfoil_mod;
    if (set.C_path[0] && FILE_inside_app(set.C_path)) WC_read(set.C_path, 0);
    // A good WC_read clears airfoil_mod, so the value from the preferences is put back.
    set.airfoil_mod = mod;
}

static int menu_depth;

static int busy() { return menu_depth > 0 || WC_batch_running() || (mnw.top_win >= 996 && mnw.top_win <= 999); }

static void command(int code)
{
    switch (code) {
    case 0: MACIBM_alert(mnw.top_win, "", "", "", "", ALERT_ABOUT); break;
    case 300:
    case 301:
    case 307:
        if (WC_check_save()) dothing(code);
        break;
    case 302: WC_save(0); break;
    case 303: WC_save(1); break;
    case 305: batch_update(); break;
    case 600: set.full_range = set.full_range == 1 ? 0 : 1; break;
    default: break;
    }
}

void WC_menu(int code)
{
    // A command that runs frames must not start another inside them.
    if (busy()) return;
    menu_depth++;
    command(code);
    menu_depth--;
}

void WC_quit_request()
{
    if (busy()) {
        g_done = 1;
        return;
    }
    WC_menu(307);
}
