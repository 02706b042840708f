#include "shell/language.h"

#include <cstdio>
#include <cstring>

#include "graphics2d/texture.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/menus.h"
#include "shell/program_kind.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"
#include "shell/window.h"
#include "sim/flight_start.h"
#include "world/region.h"

static const char* const folders[LANG_COUNT] = {"english:", "french:", "german:", "italian:",
                                                 "spanish:", "korean:", "portugese:"};

const char* MACIBM_lang_folder(int lang)
{
    return lang >= 0 && lang < LANG_COUNT ? folders[lang] : folders[0];
}

static bool is_empty_entry(const char* t)
{
    return t[0] == 0 || strcmp(t, "-") == 0 || strcmp(t, " ") == 0;
}

static void read_text_table(const char* file_name)
{
    char path[500];
    C_printf(path, sizeof path, "%s%s%s", txt_path, MACIBM_lang_folder(mnw.lang), file_name);
    for (auto& t : mnw.text) t[0] = 0;

    // inf_open converts path in place: the alert shows the path it tried
    if (!inf_open(path, 0, 1, 1)) MACIBM_alert(0, "Could not open text file!", path, "", "", ALERT_FATAL);

    for (;;) {
        const int index = int_scan(path);
        if (index < 0) break;
        if (index >= MNW_TEXT_LINES) MACIBM_alert(0, "Too many text strings!", "", "", path, ALERT_FATAL);
        char* entry = mnw.text[index];
        if (entry[0]) {
            char line1[500];
            snprintf(line1, sizeof line1,
                     "Duplicate string readin! I already have the following loaded into index %d, which is:", index);
            MACIBM_alert(0, line1, entry, path, "", ALERT_FATAL);
        }
        str_scan_to_EOL(entry, 500);
        if (is_empty_entry(entry)) MACIBM_alert(0, "Empty string!", path, "", "", ALERT_FATAL);
    }
    inf[inf_use].close();

    int lowest = 9999;
    for (int i = 0; i < MNW_TEXT_LINES; i++)
        if (!mnw.text[i][0]) { lowest = i; break; }
    xer << path << " lowest free text index=" << lowest << "\n\n";
    xer.flush();
}

void MACIBM_setupforlang(int hard_reset)
{
    char file_name[64];
    snprintf(file_name, sizeof file_name, "%s.txt", APP_NAME);

    if constexpr (APP_IS_SIM) {
        if (hard_reset) {
            // An empty path makes the next aircraft load fall back to the default aircraft.
            veh[0].path[0] = 0;
            veh[0].name[0] = 0;
        }
    }
    if (mnw.lang == LANG_KOREAN) {
        char sheet[500];
        C_plus_C(men_path, "Korean:menu_text.bmp", sheet);
        OGL_texbmp(-100, 469, -109, sheet);
    }
    if (hard_reset) MACIBM_reread_menus(file_name);   // a plug-in's menus stay
    else MACIBM_read_menus(file_name);
    read_text_table(file_name);
    if (!hard_reset) return;
    if constexpr (APP_IS_SIM) {
        load_region(1);   // it fills the airport, runway and navaid menus just emptied
        init_flt_0(608, 601);
    }
    MACIBM_title_window();
}
