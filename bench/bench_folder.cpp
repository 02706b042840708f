#include "bench/bench_folder.h"

#include <GL/gl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/temp_folder.h"
#include "shell/platform/platform.h"
#include "shell/shared_records.h"

std::string BENCH_app_folder(const char* tag, std::initializer_list<const char*> folders)
{
    namespace fs = std::filesystem;
    const std::string root = BENCH_temp_folder(tag);
    fs::create_directories(root + "/app");
    for (const char* d : folders) fs::copy(fs::path(SV_APP_DIR) / d, root + "/app/" + d, fs::copy_options::recursive);
    // A region load reads the land-use specs, which name the shipped autogen objects.
    const fs::path autogen = fs::path(root) / "app" / "Custom Scenery" / "AutoGen";
    if (!fs::exists(autogen)) {
        fs::create_directories(autogen.parent_path());
        fs::copy(fs::path(SV_APP_DIR) / "Custom Scenery" / "AutoGen", autogen, fs::copy_options::recursive);
    }
    PLAT_set_module_path((root + "/app/Skyvale").c_str());
    setenv("AERODECK_AUTOANSWER", "1", 1);
    return root;
}

void BENCH_keep_picture(const char* env, const char* name)
{
    const char* dir = getenv(env);
    if (!dir) return;
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    std::vector<unsigned char> px((size_t)w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    const std::string path = std::string(dir) + "/" + name + ".ppm";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = h - 1; y >= 0; y--) fwrite(px.data() + (size_t)y * w * 3, 1, (size_t)w * 3, f);
    fclose(f);
}
