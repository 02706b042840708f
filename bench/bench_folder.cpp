#include "bench/bench_folder.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "shell/platform/platform.h"

std::string BENCH_app_folder(const char* tag, std::initializer_list<const char*> folders)
{
    namespace fs = std::filesystem;
    char tmpl[200];
    snprintf(tmpl, sizeof tmpl, "/tmp/aerodeck-%s-XXXXXX", tag);
    if (!mkdtemp(tmpl)) abort();
    const std::string root = tmpl;
    fs::create_directories(root + "/app");
    for (const char* d : folders) fs::copy(fs::path(SV_APP_DIR) / d, root + "/app/" + d, fs::copy_options::recursive);
    // A region load reads the land-use specs, which name the shipped autogen objects.
    const fs::path autogen = fs::path(root) / "app" / "Custom Scenery" / "AutoGen";
    if (!fs::exists(autogen)) {
        fs::create_directories(autogen.parent_path());
        fs::copy(fs::path(SV_APP_DIR) / "Custom Scenery" / "AutoGen", autogen, fs::copy_options::recursive);
    }
    PLAT_set_module_path((root + "/app/Skyvale").c_str());
    if (chdir(root.c_str()) != 0) abort();
    setenv("AERODECK_AUTOANSWER", "1", 1);
    return root;
}
