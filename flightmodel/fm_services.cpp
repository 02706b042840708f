// Weak stand-ins for the services of fm_services.h until their modules land. Delete a
// stand-in in the same change that adds the real definition (see force_phases_standin.cpp).
#include "flightmodel/fm_services.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void force_weapons() {}
SV_STANDIN void integ_weapons(int) {}
SV_STANDIN void load_plane_geo(int, int, int, int) {}
SV_STANDIN void spawn_puff(float, float, float, float, float, float, float, int, float) {}
SV_STANDIN void init_tapes_specs() {}
SV_STANDIN char ins_path[1200][500];
SV_STANDIN void SVPUpdatePlaneNameAndPath(int, char*, char*) {}
SV_STANDIN void SVPEventHook(int, float, float, long, long) {}

// The naming of the panel images: beside the aircraft file, in its folder, or the
// shared default of its cockpit type.
SV_STANDIN void panel_path(int kind, int view, char* out)
{
    static const char* const view_ext[9] = {"_panel.bmp", "_panel_RF.bmp", "_panel_R.bmp", "_panel_RB.bmp",
                                            "_panel_B.bmp", "_panel_LB.bmp", "_panel_L.bmp", "_panel_LF.bmp",
                                            "_panel_LIT.bmp"};
    static const char* const def_panel[8] = {
        "Panel_General.png", "Panel_Airliner.png", "Panel_Fighter.png", "Panel_Glider.png",
        "Panel_Helo.png", "Panel_Autogyro.png", "Panel_General_IFR.png", "Panel_Autogyro_Twin.png"};
    const char* path = veh[0].path;
    const int n = (int)strnlen(path, sizeof veh[0].path);
    if (kind == 0) {
        const int keep = n > 4 ? n - 4 : 0;
        snprintf(out, 500, "%.*s%s", keep, path, view_ext[view >= 0 && view < 9 ? view : 0]);
    } else if (kind == 1) {
        int dir = n;
        while (dir > 0 && path[dir - 1] != ':' && path[dir - 1] != '/' && path[dir - 1] != '\\') dir--;
        snprintf(out, 500, "%.*scockpit:-PANELS-:panel.png", dir, path);
    } else {
        const int t = veh[0].cockpit_type;
        snprintf(out, 500, "cockpit:-panels-:%s", def_panel[t >= 0 && t < 8 ? t : 0]);
    }
}

// The sound module is not there yet: a file that would be loaded is only looked for,
// and a missing one is noted in "Error.out" (a modal message per file would stop every
// start while no sounds ship).
static bool file_there(const char* colon_path)
{
    char p[500];
    snprintf(p, sizeof p, "%s", colon_path);
    const size_t app_n = strlen(app_path);
    for (size_t i = app_n; p[i]; i++)
        if (p[i] == ':' || p[i] == '\\') p[i] = '/';
    struct stat st;
    return stat(p, &st) == 0 && S_ISREG(st.st_mode);
}

SV_STANDIN void SOUND_fill_buffer(int slot, const char* folder, const char* file)
{
    char own[500], shared[500];
    const char* path = veh[0].path;
    int dir = (int)strnlen(path, sizeof veh[0].path);
    while (dir > 0 && path[dir - 1] != ':' && path[dir - 1] != '/' && path[dir - 1] != '\\') dir--;
    snprintf(own, sizeof own, "%.*ssounds:%s%s", dir, path, folder, file);
    snprintf(shared, sizeof shared, "%s%s%s", wav_path, folder, file);
    if (slot < 0 || slot > 221 || file_there(own) || file_there(shared)) return;
    xer << "Sound file not found: " << shared << "\n";
}
