// The names of the user's panel images: its own bitmaps by view beside the aircraft
// file, its own panel image in its folder, or the default panel of its cockpit type.
#include "scene/scene_geo.h"

#include <cstdio>
#include <cstring>
#include "shell/shared_records.h"

void panel_path(int t, int view_sel, char* path)
{
    static const char* const view_ext[9] = {"_panel.bmp", "_panel_RF.bmp", "_panel_R.bmp", "_panel_RB.bmp",
                                            "_panel_B.bmp", "_panel_LB.bmp", "_panel_L.bmp", "_panel_LF.bmp",
                                            "_panel_LIT.bmp"};
    static const char* const def_panel[8] = {
        "cockpit:-panels-:Panel_General.png", "cockpit:-panels-:Panel_Airliner.png",
        "cockpit:-panels-:Panel_Fighter.png", "cockpit:-panels-:Panel_Glider.png",
        "cockpit:-panels-:Panel_Helo.png", "cockpit:-panels-:Panel_Autogyro.png",
        "cockpit:-panels-:Panel_General_IFR.png", "cockpit:-panels-:Panel_Autogyro_Twin.png"};
    const veh_struct& v = veh[0];
    const int n = (int)strnlen(v.path, sizeof v.path - 1);
    char out[500];
    int len = 0;
    if (t == 0) {
        const int keep = n > 4 ? n - 4 : 0;
        len = snprintf(out, sizeof out, "%.*s%s", keep, v.path, view_sel >= 0 && view_sel < 9 ? view_ext[view_sel] : "");
    } else if (t == 1) {
        const int name_len = (int)strnlen(v.name, sizeof v.name - 1);
        const int keep = n > name_len ? n - name_len : 0;
        len = snprintf(out, sizeof out, "%.*scockpit:-PANELS-:panel.png", keep, v.path);
    } else if (t == 2) {
        if (v.cockpit_type < 0 || v.cockpit_type > 7) return;
        len = snprintf(out, sizeof out, "%s", def_panel[v.cockpit_type]);
    } else {
        return;
    }
    if (len < 0 || len >= (int)sizeof out) {
        // a cut name would name some other file: no image rather than a wrong one
        xer << "The panel image name for " << v.path << " is too long: no panel image.\n";
        out[0] = 0;
    }
    memcpy(path, out, sizeof out);
}
