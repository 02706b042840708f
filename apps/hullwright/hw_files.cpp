// Sections: paths; opening; saving; the save questions; the batch re-save.
#include "apps/hullwright/hw_files.h"

#include <cstring>
#include <strings.h>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/ins_path.h"
#include "aircraft/weapon_file.h"
#include "apps/hullwright/hw_defaults.h"
#include "apps/hullwright/hw_instruments.h"
#include "apps/hullwright/plane_specs.h"
#include "apps/hullwright/pln_body.h"
#include "graphics2d/texture.h"
#include "scene/scene_geo.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/frame.h"
#include "shell/nuke_alert.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"

namespace fs = std::filesystem;

// ---- paths ----

void HW_full_path(const char* path, char out[500])
{
    if (path[0] == '/' || strncmp(path, app_path, strlen(app_path)) == 0) {
        if (out != path) C_to_C(path, out);
        return;
    }
    // A cut path would name some other file: none rather than a wrong one.
    if (strlen(app_path) + strnlen(path, 500) > 499) {
        out[0] = 0;
        return;
    }
    char rel[500];
    C_to_C(path, rel);
    C_plus_C(app_path, rel, out);
}

static int ends_with(const char* s, size_t n, const char* tail)
{
    return n >= 4 && memcmp(s + n - 4, tail, 4) == 0;
}

void HW_acf_extension(char path[500])
{
    const size_t n = strnlen(path, 500);
    if (ends_with(path, n, ".acf") || ends_with(path, n, ".ACF")) return;
    if (n + 4 <= 499) memcpy(path + n, ".acf", 5);
}

// ---- opening ----

static int read_ok;
int HW_read_acf_ok() { return read_ok; }

// The file the edited aircraft came from or went to: the dialog and the batch write
// another name into the record before the read, and a failed read puts these back.
static char held_name[500], held_path[500];

void HW_hold_file()
{
    C_to_C(veh[0].name, held_name);
    C_to_C(veh[0].path, held_path);
}

static int valid_type(int t) { return t >= 0 && t < INS_TYPES; }

// The shared bitmap of every instrument on the panel, over any aircraft's own copy.
static void shared_ins_bitmaps()
{
    for (int t : veh[0].ins_type)
        if (valid_type(t)) OGL_texbmp(TEX_UPLOAD, HW_INS_TEX + t, -109, ins_path[t]);
}

// The aircraft's own copy of an instrument bitmap, under the same name in its folder.
static void own_ins_bitmaps()
{
    const veh_struct& v = veh[0];
    const size_t pn = strnlen(v.path, 500), nn = strnlen(v.name, 500);
    if (nn > pn) return;
    std::string folder(v.path, pn - nn);
    for (int t : v.ins_type) {
        if (!valid_type(t)) continue;
        const std::string own = folder + ins_path[t];
        if (own.size() < 500) OGL_texbmp(TEX_UPLOAD, HW_INS_TEX + t, -109, own.c_str());
    }
}

static void read_carried_weapons()
{
    veh_struct& v = veh[0];
    for (int w = 0; w < WPN_STATIONS; w++) {
        if (!v.wpn_name[w][0]) continue;
        char scratch[500];
        IO_wpn(0, 0, w, v.wpn_name[w], scratch, 0);
    }
}

void read_acf(int alert_on_failure, int check_mode)
{
    veh_struct& v = veh[0];
    shared_ins_bitmaps();
    // The reader clears the slot before it knows whether the file is good.
    auto kept = std::make_unique<veh_struct>(v);
    read_ok = 0;
    char full[500];
    HW_full_path(v.path, full);
    if (v.path[0] && full[0]) {   // no preferences name nothing: a new aircraft, without a message
        C_to_C(full, v.path);
        read_ok = IO_acf(0, 0, check_mode);
    }
    if (read_ok) {
        setup_base_panel();
        own_ins_bitmaps();
        read_carried_weapons();
        HW_reload_geometry();
        set.acf_mod = 0;
        HW_hold_file();
        HW_lost_parts_found();
        BODY_report_bad_nodes();
        return;
    }
    char failed[500];
    C_to_C(v.path, failed);
    if (!alert_on_failure) {
        setup_base_acf();
        return;
    }
    v = *kept;
    C_to_C(held_name, v.name);
    C_to_C(held_path, v.path);
    own_ins_bitmaps();
    HW_reload_geometry();
    if (!check_mode)
        MACIBM_alert(0, "I could not open this airplane!", "Perhaps it is an old version?", failed, "", ALERT_MESSAGE);
}

// ---- saving ----

int write_acf(int ask_name)
{
    veh_struct& v = veh[0];
    if (ask_name && !dialog_opensave(999, 4, v.name, v.path)) return 0;
    char full[500];
    HW_full_path(v.path, full);
    if (!full[0]) {
        MACIBM_alert(0, "I could not save this airplane!", "Its path does not fit in 499 characters:", v.path, "",
                     ALERT_MESSAGE);
        return 0;
    }
    C_to_C(full, v.path);
    HW_acf_extension(v.path);
    if (!IO_acf(1, 0, 0)) return 0;
    HW_hold_file();
    return 1;
}

// ---- the weapon being built ----

// The dialog starts in the weapon's own folder, else in "Weapons:".
static void weapon_folder()
{
    std::string folder = set.weapn_path;
    const size_t cut = folder.find_last_of("/:\\");
    if (cut != std::string::npos && set.weapn_name[0]) folder.resize(cut + 1);
    else folder = wpn_path;
    char full[500];
    HW_full_path(folder.size() < 500 ? folder.c_str() : wpn_path, full);
    C_to_C(full, wrk_path);
}

int HW_wpn_open()
{
    weapon_folder();
    char name[500], path[500];
    C_to_C(set.weapn_name, name);
    if (!dialog_opensave(998, 3, name, path)) return 0;
    // The reader empties the slot before it knows whether the file is whole.
    veh_struct& v = veh[0];
    auto kept = std::make_unique<wpn_struct>(v.wpn[HW_BUILD_WPN]);
    const int kept_mod = set.wpn_mod;
    IO_wpn(0, 0, HW_BUILD_WPN, name, path, 1);
    if (!WPN_read_ok()) {
        v.wpn[HW_BUILD_WPN] = *kept;
        set.wpn_mod = kept_mod;
        MACIBM_alert(0, "I could not open this weapon!", "It is not a whole weapon file:", path, "", ALERT_MESSAGE);
        return 0;
    }
    C_to_C(name, set.weapn_name);
    C_to_C(path, set.weapn_path);
    HW_reload_geometry();
    return 1;
}

int HW_wpn_save(int ask_name)
{
    if (ask_name || !set.weapn_name[0] || !set.weapn_path[0]) {
        weapon_folder();
        char name[500], path[500];
        C_to_C(set.weapn_name, name);
        if (!dialog_opensave(999, 3, name, path)) return 0;
        C_to_C(name, set.weapn_name);
        C_to_C(path, set.weapn_path);
    }
    set.wpn_mod = 1;
    IO_wpn(1, 0, HW_BUILD_WPN, set.weapn_name, set.weapn_path, 1);
    return set.wpn_mod ? 0 : 1;   // the writer clears it only when the file was written
}

// ---- the save questions ----

int check_acf_save()
{
    if (!set.acf_mod) return 1;
    const int a = MACIBM_nuke_alert(veh[0].name, 1);
    if (a == NUKE_SAVE) return write_acf(0) ? 1 : 0;
    return a == NUKE_DISCARD ? 1 : 0;
}

int check_wpn_save()
{
    if (!set.wpn_mod) return 1;
    const int a = MACIBM_nuke_alert(set.weapn_name, 1);
    if (a == NUKE_DISCARD) return 1;
    return a == NUKE_SAVE ? HW_wpn_save(0) : 0;
}

// ---- the batch re-save ----

static int batch_frames = 100;
static int batch_running;

int HW_batch_set_frames(int n) { return std::exchange(batch_frames, n); }
int HW_batch_running() { return batch_running; }

// The checks of a batch read go to the log: no message stops the walk.
static void log_alert(int, const char* l1, const char* l2, const char* l3, const char* l4, int type,
                      const char* file, int line)
{
    xer << "Re-save: " << l1 << " " << l2 << " " << l3 << " " << l4 << "\n";
    xer.flush();
}

static void resave_one(const std::string& file, const std::string& path)
{
    veh_struct& v = veh[0];
    C_to_C(path.c_str(), v.path);
    C_to_C(file.c_str(), v.name);
    read_acf(1, 1);
    if (!read_ok) {
        xer << "Re-save: " << path << " could not be read; it is left as it was.\n";
        xer.flush();
        return;
    }
    for (int g = 67; g <= 72; g++) v.gearstatdef[g] = 0;   // the recompute derives it afresh
    for (int f = 0; f < batch_frames && !g_done; f++) MACIBM_event_proc();
    if (!write_acf(0)) {
        xer << "Re-save: " << path << " could not be written.\n";
        xer.flush();
    }
}

void batch_update()
{
    auto kept = std::make_unique<veh_struct>(veh[0]);
    const int kept_mod = set.acf_mod;
    char kept_wrk[500];
    C_to_C(wrk_path, kept_wrk);
    const acf_alert_fn kept_sink = ACF_alert_sink;

    batch_running = 1;
    ACF_alert_sink = log_alert;
    opensave_walk("Aircraft:", 4, resave_one);
    ACF_alert_sink = kept_sink;
    batch_running = 0;

    shared_ins_bitmaps();
    veh[0] = *kept;
    HW_hold_file();
    HW_lost_parts_found();   // the walk's aircraft left their marks
    set.acf_mod = kept_mod;
    C_to_C(kept_wrk, wrk_path);
    setup_base_panel();
    own_ins_bitmaps();
    HW_reload_geometry();
}

// ---- recovery copies ----

// "<file without its extension> recovered<ext>" beside the file; "" when it would not fit.
static void recovery_path(const char* file, const char* ext, char out[500])
{
    char full[500];
    HW_full_path(file, full);
    std::string p = full;
    if (p.size() >= 4 && strcasecmp(p.c_str() + p.size() - 4, ext) == 0) p.resize(p.size() - 4);
    p += std::string(" recovered") + ext;
    C_to_C(p.size() < 500 ? p.c_str() : "", out);
}

const char* HW_recover()
{
    static char said[500];
    said[0] = 0;
    const acf_alert_fn kept_sink = ACF_alert_sink;
    ACF_alert_sink = log_alert;   // the program is ending: no question may hold it up
    veh_struct& v = veh[0];
    if (set.acf_mod) {
        char where[500], was[500];
        recovery_path(v.path[0] ? v.path : "Untitled.acf", ".acf", where);
        C_to_C(v.path, was);
        C_to_C(where, v.path);
        if (where[0] && IO_acf(1, 0, 0)) {
            app_C(said, "Your unsaved aircraft is in: ");
            app_C(said, where);
        }
        C_to_C(was, v.path);
    }
    if (set.wpn_mod) {
        char where[500];
        char base[500];
        C_plus_C(wpn_path, set.weapn_name[0] ? set.weapn_name : "Untitled.wpn", base);
        recovery_path(set.weapn_path[0] ? set.weapn_path : base, ".wpn", where);
        if (where[0]) {
            IO_wpn(1, 0, HW_BUILD_WPN, nullptr, where, 1);
            if (!set.wpn_mod) {
                if (said[0]) app_C(said, " ");
                app_C(said, "Your unsaved weapon is in: ");
                app_C(said, where);
            }
        }
    }
    ACF_alert_sink = kept_sink;
    return said[0] ? said : nullptr;
}
