// Sections: defaults; opening; saving; the save question and the commands; the batch
// re-save; recovery copies.
#include "apps/wingcaster/wc_files.h"

#include <strings.h>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "aircraft/airfoil.h"
#include "apps/wingcaster/wc_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/file_io.h"
#include "shell/frame.h"
#include "shell/nuke_alert.h"
#include "shell/opensave.h"
#include "shell/text_helpers.h"

namespace fs = std::filesystem;

// ---- defaults ----

void reset_to_default()
{
    airfoil_struct& a = WC_foil();
    a.re_num[0][0] = 4.5f;
    a.t_rat[0] = 0.1f;
    a.mach_div[0] = 0.75f;
    a.clM[0][0] = 0.102f;
    a.clB[0][0] = 0.25f;
    a.almin[0][0] = -15;
    a.almax[0][0] = 15;
    a.Lpow = 1.4f;
    a.Lstall = 1.6f;
    a.Ldrop1 = 0.1f;
    a.Lpowstl = 1.4f;
    a.Ldrop2 = 0.8f;
    a.Dmin = 0.0065f;
    a.DminCL = 0.2f;
    a.Dal10 = 0.0114f;
    a.Dpow = 2.3f;
    a.Bloc = a.Bwidth = a.Bdepth = 0;
    a.Bpower = 2.0f;
    a.cmal2 = -10;
    a.cmal3 = 16;
    a.cm1 = 0.05f;
    a.cm2 = -0.05f;
    a.cm3 = -0.025f;
    a.cm4 = -0.075f;
    set.airfoil_mod = 0;
    C_to_C("Untitled.afl", set.C_file);
    gen_cl_cd_cm(&a, 0, 0);
}

// ---- opening ----

// The name part of a path: what follows its last separator.
static const char* name_of(const char* path)
{
    const char* n = path;
    for (const char* c = path; *c; c++)
        if (*c == '/' || *c == ':' || *c == '\\') n = c + 1;
    return n;
}

int WC_read(const char* path, int say_missing)
{
    char buf[500];
    C_to_C(path, buf);
    static airfoil_struct copy;   // 35 kB: kept off the stack
    copy = WC_foil();
    if (!IO_afl(0, &copy, 0, 0, buf)) {
        // The reader has said why a damaged file failed; a missing one it passes over.
        if (say_missing && !afl_err[0][0])
            MACIBM_alert(0, "I could not open this airfoil!", path, "It may be missing, or of a version I do not read.",
                         "The airfoil you were editing is still here.", ALERT_MESSAGE);
        return 0;
    }
    WC_foil() = copy;
    C_to_C(path, set.C_path);
    C_to_C(name_of(path), set.C_file);
    set.airfoil_mod = 0;
    return 1;
}

// ---- saving ----

// ".AFL" from the dialog becomes ".afl", as the file layer writes it.
static void lower_ext(char* name)
{
    const size_t n = strnlen(name, 500);
    if (n >= 4 && strcasecmp(name + n - 4, ".afl") == 0) memcpy(name + n - 4, ".afl", 4);
}

// Writes the airfoil to path without a message of the file layer's: 1 when written.
static int write_quiet(const airfoil_struct* a, char* path)
{
    const bool was = ouf.quiet;
    ouf.quiet = true;
    const int ok = IO_afl(1, const_cast<airfoil_struct*>(a), 0, 0, path) != 0;
    ouf.quiet = was;
    return ok;
}

int WC_save(int ask_name)
{
    char name[500], path[500];
    C_to_C(set.C_file, name);
    C_to_C(set.C_path, path);
    if (ask_name || !path[0]) {
        if (!path[0]) C_to_C(afl_path, wrk_path);
        if (!dialog_opensave(999, 2, name, path)) return 0;
    }
    lower_ext(name);
    lower_ext(path);
    char written[500];
    C_to_C(path, written);
    if (!write_quiet(&WC_foil(), written)) {
        set.airfoil_mod = 1;
        // an airfoil the writer refused has had its own message
        if (!afl_err[0][0])
            MACIBM_alert(0, "I could not save this airfoil:", path,
                         "Is its folder missing or read-only? The file there, if any, is as it was.",
                         "Your changes are still here: save them somewhere else.", ALERT_MESSAGE);
        return 0;
    }
    C_to_C(name, set.C_file);
    C_to_C(path, set.C_path);
    set.airfoil_mod = 0;
    return 1;
}

// ---- the save question and the commands ----

int WC_check_save()
{
    if (!set.airfoil_mod) return 1;
    const int a = MACIBM_nuke_alert(set.C_file, 1);
    if (a == NUKE_SAVE) return WC_save(0);
    return a == NUKE_DISCARD ? 1 : 0;
}

void dothing(int code)
{
    switch (code) {
    case 300:
        reset_to_default();
        set.C_path[0] = 0;
        break;
    case 301: {
        char name[500] = "", path[500] = "";
        C_to_C(afl_path, wrk_path);
        if (dialog_opensave(998, 2, name, path)) WC_read(path, 1);
        break;
    }
    case 307: g_done = 1; break;
    default: break;
    }
}

// ---- the batch re-save ----

static int batch_running, batch_count;

int WC_batch_running() { return batch_running; }
int WC_batch_count() { return batch_count; }

// Messages about files the walk meets go to the log: no question may stop it.
static void log_alert(int, const char* l1, const char* l2, const char* l3, const char* l4, int, const char*, int)
{
    xer << "Re-save: " << l1 << " " << l2 << " " << l3 << " " << l4 << "\n";
    xer.flush();
}

static void resave_one(const std::string& name, const std::string& path)
{
    static airfoil_struct a;
    a = WC_foil();
    char buf[500];
    C_to_C(path.c_str(), buf);
    const int version = IO_afl(0, &a, 0, 0, buf);
    if (!version) {
        xer << "Re-save: " << path << " could not be read; it is left as it was.\n";
        xer.flush();
        return;
    }
    if (version >= 700) return;
    gen_cl_cd_cm(&a, 0, 0);
    C_to_C(path.c_str(), buf);
    if (!write_quiet(&a, buf)) {
        xer << "Re-save: " << path << " could not be written; it is left as it was.\n";
        xer.flush();
        return;
    }
    batch_count++;
    // The screen shows the file just re-saved.
    WC_foil() = a;
    C_to_C(name.c_str(), set.C_file);
    C_to_C(path.c_str(), set.C_path);
    MACIBM_event_proc();
}

// One of the two folders: its own canonical path bounds the walk.
static void walk(const char* under_app) { opensave_walk(under_app, 2, resave_one); }

void batch_update()
{
    MACIBM_alert(mnw.top_win, mnw.text[30], mnw.text[31], mnw.text[32], mnw.text[33], ALERT_MESSAGE);

    auto kept = std::make_unique<airfoil_struct>(WC_foil());
    char kept_file[500], kept_path[500], kept_wrk[500];
    C_to_C(set.C_file, kept_file);
    C_to_C(set.C_path, kept_path);
    C_to_C(wrk_path, kept_wrk);
    const int kept_mod = set.airfoil_mod;
    const afl_alert_fn kept_sink = AFL_alert_sink;

    batch_running = 1;
    batch_count = 0;
    AFL_alert_sink = log_alert;
    walk("Airfoils:");
    walk("Aircraft:");
    AFL_alert_sink = kept_sink;
    batch_running = 0;
    xer << "Re-save: " << batch_count << " airfoils brought up to the current format.\n";
    xer.flush();

    WC_foil() = *kept;
    C_to_C(kept_file, set.C_file);
    C_to_C(kept_path, set.C_path);
    C_to_C(kept_wrk, wrk_path);
    set.airfoil_mod = kept_mod;
}

// ---- recovery copies ----

const char* WC_recover()
{
    static char said[500];
    said[0] = 0;
    if (!set.airfoil_mod) return nullptr;
    std::string p = set.C_path[0] ? set.C_path : std::string(afl_path) + set.C_file;
    if (p.size() >= 4 && strcasecmp(p.c_str() + p.size() - 4, ".afl") == 0) p.resize(p.size() - 4);
    p += " recovered.afl";
    if (p.size() >= 500) return nullptr;
    char where[500];
    C_to_C(p.c_str(), where);
    const afl_alert_fn kept_sink = AFL_alert_sink;
    AFL_alert_sink = log_alert;   // the program is ending: no question may hold it up
    const int ok = write_quiet(&WC_foil(), where);
    AFL_alert_sink = kept_sink;
    if (!ok) return nullptr;
    C_plus_C("Your unsaved airfoil is in: ", p.c_str(), said);
    return said;
}
