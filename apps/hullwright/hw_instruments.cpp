#include "apps/hullwright/hw_instruments.h"

#include <cstring>
#include <string>
#include <vector>

#include "aircraft/ins_path.h"
#include "graphics2d/texture.h"
#include "shell/alert.h"
#include "shell/opensave.h"
#include "shell/shared_records.h"
#include "shell/text_helpers.h"

char ins_file_found[HW_BMPS_FOUND_MAX][500];
int num_bmps_found;

void HW_check_ins_paths(const char (*paths)[500], int n)
{
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            if (i != j && strncmp(paths[i], paths[j], 500) == 0)
                MACIBM_alert(0, "Instrument used multipe times!", paths[i], "", "Intolerable!", ALERT_FATAL);
}

void handle_ins_level(const char* folder)
{
    C_to_C(folder, wrk_path);
    const int n = opensave_getitems(19);
    // The recursion overwrites the shell's one listing: this folder's is kept aside.
    std::vector<std::string> paths(g_path, g_path + n);
    std::vector<int> types(g_file_type, g_file_type + n);
    const size_t bn = strlen(bmp_path);
    for (int i = 0; i < n; i++) {
        if (types[i] == 1) {
            handle_ins_level(paths[i].c_str());
            continue;
        }
        // Stored below the bitmap folder, with the separators the rest of the program uses.
        std::string rel = paths[i].size() > bn ? paths[i].substr(bn) : paths[i];
        for (char& c : rel)
            if (c == '/' || c == '\\') c = ':';
        C_to_C(rel.c_str(), ins_file_found[num_bmps_found]);
        if (++num_bmps_found >= HW_BMPS_FOUND_MAX)
            MACIBM_alert(0, "Too many instruments found!", "", "", "", ALERT_FATAL);
    }
}

void HW_scan_ins_bitmaps()
{
    memset(ins_file_found, 0, sizeof ins_file_found);
    num_bmps_found = 0;
    char top[500];
    C_plus_C(bmp_path, "cockpit:", top);
    handle_ins_level(top);
}

void HW_load_ins_textures()
{
    for (int t = 0; t < INS_TYPES; t++)
        if (!OGL_texbmp(TEX_UPLOAD, HW_INS_TEX + t, -109, ins_path[t]))
            MACIBM_alert(0, "I could not find an instrument!", "I need this instrument:", ins_path[t], "",
                         ALERT_FATAL);
}
