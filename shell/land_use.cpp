#include "shell/land_use.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/mapped_file.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

enum { TABLE_LINES = 80, SKIPPED_LINES = 5 };

static void read_table(const char* path_shown)
{
    char path[500];
    C_plus_C(bmp_path, "terrain:land_use.txt", path);
    if (!inf_open(path, 0, 3, 1))
        MACIBM_alert(0, "Could not open the land_use file!", "You should re-install Skyvale!", "Exact path is:",
                     path_shown, ALERT_FATAL);
    for (int i = 0; i < SKIPPED_LINES; i++) lin_scan(path);

    std::string names[TABLE_LINES];
    int codes[TABLE_LINES];
    for (int line = 0; line < TABLE_LINES; line++) {
        char word[500], name[500];
        wrd_scan(word, sizeof word, 0);
        const int code = int_scan(path);
        if (code < 0 || code >= REN_LAND_USES)
            MACIBM_alert(0, "Invalid land-use!", "A 'land_use.txt' file is corrupted!",
                         "Re-install it or revert to backup of it!", path, ALERT_FATAL);
        str_scan_to_EOL(name, sizeof name);
        codes[line] = code;
        names[line] = name;

        bool known = false;
        for (int e = 0; e < line; e++)
            if (names[e] == name) {
                ren.tex_of_use[code] = ren.tex_of_use[codes[e]];
                known = true;
            }
        if (known) continue;

        const int n = ren.num_land_texes;
        if (n >= REN_LAND_TEXES)
            MACIBM_alert(0, "Too many land-use textures!", "Maximum allowable is 49!", path, "", ALERT_FATAL);
        ren.tex_of_use[code] = n;
        char tex[500];
        C_plus_C("terrain:", name, tex);
        C_plus_C(tex, "0_000", ren.tex_path[n]);
        ren.tex_is_water[n] = (code == 14 || code == 15) ? 1 : 0;
        if (n > 0 && ren.tex_is_water[n] && !ren.tex_is_water[n - 1])
            MACIBM_alert(0, "I found a water land-use type declared AFTER a NON water land-use type in the land-use file!",
                         "This cannot be!", "You must have your water land-use types declared FIRST!", path,
                         ALERT_FATAL);
        ren.num_land_texes = n + 1;
    }
    inf[inf_use].close();
}

// The border masks of a land texture lie beside it: its path with "_C1.bmp" to "_C4.bmp".
static void check_border_textures()
{
    static const char* const ends[4] = {"_C1.bmp", "_C2.bmp", "_C3.bmp", "_C4.bmp"};
    for (int t = 0; t < ren.num_land_texes; t++) {
        if (ren.tex_is_water[t]) continue;
        for (const char* end : ends) {
            char rel[500], path[500];
            C_plus_C(ren.tex_path[t], end, rel);
            C_plus_C(bmp_path, rel, path);
            set_dir_chars(path);
            // Mapped like every image the renderer reads: an empty file opens no better than a
            // missing one.
            const XMappedFile image(path, nullptr);
            if (!image.ok())
                MACIBM_alert(0, "Pre-flight texture-check: Could not open land-use texture!", path, "", "",
                             ALERT_FATAL);
        }
    }
}

void LAND_read_table()
{
    char shown[500];
    C_plus_C(bmp_path, "terrain:land_use.txt", shown);
    set_dir_chars(shown);
    read_table(shown);
    check_border_textures();
}
