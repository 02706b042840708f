/*
 * Gives the fuzz targets a temporary application folder and runs readers against files put there.
 * FUZZ_setup builds the folder once per process and points the global paths into it, so it has to
 * come before FUZZ_put, which writes below app_path. FUZZ_shipped passes its reader to a pool
 * worker through one static pointer and turns an XException from the wait into a 0.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/thread_pool.h"
#include "shell/xexception.h"

namespace fs = std::filesystem;

static bool fuzz_ready;
static std::string fuzz_root;

// The folder paths the start-up puts below the application folder.
static void prefix_paths()
{
    char* paths[] = {afl_path, wpn_path, acf_path, sit_path, mov_path, log_path, fms_path, gam_path,
                     tra_path, car_path, spa_path, reg_path, wav_path, bmp_path, cus_path, aut_path,
                     men_path, txt_path, key_path, res_path, gen_path, eul_path};
    // gen_path is filled in before the loop so that it too gains the app_path prefix.
    snprintf(gen_path, sizeof gen_path, "Resources:Preferences:Aerodeck 7 %s.prf", APP_NAME);
    for (char* p : paths) {
        // snprintf may not read from the buffer it writes, so the old path is copied out before
        // the prefix goes in.
        char rel[500];
        snprintf(rel, sizeof rel, "%s", p);
        if (snprintf(p, 500, "%s%s", app_path, rel) >= 500) abort();
    }
    ear_path = app_path + ear_path;
    mar_path = app_path + mar_path;
}

void FUZZ_setup(std::initializer_list<const char*> copies)
{
    if (fuzz_ready) return;
    fuzz_ready = true;
    setenv("AERODECK_AUTOANSWER", "1", 1);
    char tmpl[] = "/tmp/aerodeck-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) abort();
    fuzz_root = tmpl;
    const std::string app = fuzz_root + "/app/";
    fs::create_directories(app);
    for (const char* c : copies) {
        const fs::path from = fs::path(SV_APP_DIR) / c, to = fs::path(app) / c;
        fs::create_directories(to.parent_path());
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    for (const char* d : {"Aircraft", "Airfoils", "Weapons", "Output/situations", "Custom Scenery",
                          "Resources/Preferences", "Resources/bitmaps"})
        fs::create_directories(app + d);
    // The current folder moves before xer.open, since Error.out is a relative name and has to land
    // in the temporary folder.
    if (chdir(fuzz_root.c_str()) != 0) abort();
    xer.open("Error.out");
    snprintf(app_path, sizeof app_path, "%s", app.c_str());
    snprintf(wrk_path, sizeof wrk_path, "%s", app_path);
    prefix_paths();
    CON_set_defaults();
    CON_set_planet(0);
    // The folder is removed when the process ends.
    atexit([] {
        // With an error_code, a failed removal does not throw out of the exit handler.
        std::error_code ec;
        fs::remove_all(fuzz_root, ec);
    });
}

std::string FUZZ_put(const std::string& rel, const uint8_t* data, size_t size)
{
    const fs::path full = fs::path(app_path) / rel;
    fs::create_directories(full.parent_path());
    std::ofstream f(full, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    f.close();
    std::string shown = rel;
    for (char& c : shown)
        if (c == '/') c = ':';
    return app_path + shown;
}

static void (*shipped_reader)();

static int run_shipped(int)
{
    shipped_reader();
    return 1;
}

int FUZZ_shipped(void (*reader)())
{
    if (!THREAD_IsInited()) {
        THREAD_set_test_hooks(2, 0.0f);
        THREAD_Init();
    }
    // One pointer serves every call, so a second call may only start once the first has returned.
    shipped_reader = reader;
    const int call = THREAD_RunAsync(run_shipped, 0, 1);
    int returned = 0;
    try {
        while (!THREAD_IsDone(call, 60.0f)) {}
        returned = THREAD_DoneValue(call);
    } catch (const XException&) {
        returned = 0;
    }
    THREAD_Cleanup(call);
    return returned;
}
