// Weak stand-ins for the services of fm_services.h until their modules land. Delete a
// stand-in in the same change that adds the real definition: the linker takes an archive
// member only for a symbol still undefined, so a real definition in a file nothing else
// needs would never be linked while the stand-in is here.
#include "flightmodel/fm_services.h"

#include <sys/stat.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void force_weapons() {}
SV_STANDIN void integ_weapons(int) {}
SV_STANDIN void load_plane_geo(int, int, int, int) {}
SV_STANDIN void spawn_puff(float, float, float, float, float, float, float, int, float) {}
SV_STANDIN void init_tapes_specs() {}

SV_STANDIN char ins_path[1200][500];
SV_STANDIN void SVPUpdatePlaneNameAndPath(int, char*, char*) {}
SV_STANDIN void SVPEventHook(int, float, float, long, long) {}


// Only the knots/Mach toggle: the one control the flight model works itself.
SV_STANDIN void update_dashbool(int code, int sub)
{
    if (code != 476 || sub != 0) return;
    const float s = fltlim(sqrtf(con.lcl_sig), 0.01f, 1.0f);
    const float a = con.lcl_a * con.msctokts;
    nav.km_is_mach = !nav.km_is_mach;
    if (a * s > 0.0f) nav.asi_hold_kts_mac = nav.km_is_mach ? nav.asi_hold_kts_mac / (a * s) : nav.asi_hold_kts_mac * (a * s);
}

SV_STANDIN void axis_shift_to_quat(float dlat, float dlon, float* q)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const float latr = env.lat_sou + lat_secs_os[pl];
    const float lat = latr - dlat;
    const float d = con.degtorad * 0.5f;
    q[0] = cosf(dlon * d) * cosf((latr - lat) * d);
    q[1] = -sinf(dlon * d) * cosf((latr + lat) * d);
    q[2] = cosf(dlon * d) * sinf((latr - lat) * d);
    q[3] = sinf(dlon * d) * sinf((latr + lat) * d);
}

SV_STANDIN int otto_running()
{
    return nav.mode_thro != 9 || nav.mode_hdng != 9 || nav.mode_alt_ != 9 || nav.mode_hnav != 9 || nav.mode_vnav != 9;
}

SV_STANDIN float kias_with_mach(float mach)
{
    if (mach >= 1.0f) return mach * con.lcl_a * con.msctokts * sqrtf(con.lcl_sig);
    const float a_sl = sqrtf(1.4f * con.R * (con.sl_T_cel + 273.15f));
    const float qc = (float)((powl(1.0L + (long double)mach * mach / 5.0L, 3.5L) - 1.0L) * con.lcl_P_pas);
    const float r = (float)(powl(1.0L + (long double)qc / 101325.0L, 2.0L / 7.0L) - 1.0L);
    return a_sl * sqrtf(5.0f * fltmax2(r, 0.0f)) * con.msctokts;
}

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
