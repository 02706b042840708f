// Loading a 1024 x 1024 PNG with mipmaps as a texture, the way the scenery loads its
// largest textures. Goal: under 100 ms on Mesa's software renderer. Needs a display
// (run under Xvfb).
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "tests/graphics2d/image_files.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void start_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    const std::string root = BENCH_app_folder("bench");
    MACIBM_init();
    plot_init_lights = 0;
    mnw.tex_res = 4;

    // A photograph-like image: smooth colour with fine detail, RGB, no gAMA (so the
    // gamma correction runs as it does for most shipped textures).
    const int n = 1024;
    std::vector<uint16_t> px((size_t)n * n * 3);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            uint16_t* p = &px[((size_t)y * n + x) * 3];
            p[0] = (uint16_t)((x / 4 + (x * y) % 7) & 0xFF);
            p[1] = (uint16_t)((y / 4 + (x ^ y) % 5) & 0xFF);
            p[2] = (uint16_t)(((x + y) / 8) & 0xFF);
        }
    IMG_write(root + "/app/Resources/bitmaps/bench.png", IMG_png({n, n, 2, 8}, px));
}

static void BM_load_png_1024_mipmapped(benchmark::State& state)
{
    start_once();
    for (auto _ : state) benchmark::DoNotOptimize(OGL_texbmp(TEX_UPLOAD, 300, -108, "bench.png"));
}
BENCHMARK(BM_load_png_1024_mipmapped)->Unit(benchmark::kMillisecond);

// A PNG of at most 1024 pixels a side: a larger one is only ever painted in pieces.
static bool fits(const std::filesystem::path& file)
{
    unsigned char h[24] = {};
    FILE* f = fopen(file.c_str(), "rb");
    if (!f) return false;
    const bool read = fread(h, 1, 24, f) == 24;
    fclose(f);
    const uint32_t w = (uint32_t)h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19];
    const uint32_t ht = (uint32_t)h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23];
    return read && w >= 1 && w <= 1024 && ht >= 1 && ht <= 1024;
}

// The shipped panel art (the cockpit folder's PNGs, most with transparency), each
// uploaded as a panel texture: decode, fill round the transparent pixels, upload.
static void BM_load_cockpit_art(benchmark::State& state)
{
    start_once();
    static std::vector<std::string> names;
    if (names.empty()) {
        const std::filesystem::path top = std::filesystem::path(app_path) / "Resources/bitmaps";
        for (const auto& e : std::filesystem::recursive_directory_iterator(top / "cockpit"))
            if (e.path().extension() == ".png" && fits(e.path())) names.push_back(std::filesystem::relative(e.path(), top).string());
        std::sort(names.begin(), names.end());
    }
    for (auto _ : state)
        for (size_t k = 0; k < names.size(); k++) OGL_texbmp(TEX_UPLOAD, 7942 + (int)(k % 1000), -110, names[k].c_str());
    state.counters["files"] = (double)names.size();
}
BENCHMARK(BM_load_cockpit_art)->Unit(benchmark::kMillisecond);

// The backdrop: a whole 1024 x 1024 panel image with its windows uploaded as texture 480.
static void BM_upload_backdrop(benchmark::State& state)
{
    start_once();
    OGL_texbmp(TEX_FULL_SIZE, 0, -107, "cockpit:-panels-:Panel_General_IFR.png");
    const std::vector<unsigned char> panel(scratch_array, scratch_array + SCRATCH_BYTES);
    for (auto _ : state) {
        memcpy(scratch_array, panel.data(), SCRATCH_BYTES);
        ren.tex_dx_tot[480] = ren.tex_dy_tot[480] = 1024;
        OGL_load_tex("backdrop", 480, 0, -107, GL_RGBA, scratch_array);
    }
}
BENCHMARK(BM_upload_backdrop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
