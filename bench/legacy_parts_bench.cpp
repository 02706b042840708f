// The legacy parts' drawing: the gallery of every needle at three angles, the tapes,
// odometers, roses and every handle picture, one drawing pass each. Goal: under 300 us
// windowless (the GL calls go nowhere, so this is the primitives' own work).
#include <benchmark/benchmark.h>

#include "panel/gauges/panel_pass.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "tests/panel/legacy/parts_gallery.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_LegacyPartsGallery(benchmark::State& state)
{
    for (int t = 470; t <= 476; t++) ren.tex_dx_tot[t] = ren.tex_dy_tot[t] = t >= 475 ? 256.0f : 512.0f;
    ren.current_alpha = 1.0f;
    pan_acting = 0;
    for (auto _ : state) {
        GALLERY_draw(0);
        GALLERY_draw(1);
        benchmark::ClobberMemory();
    }
    pan_acting = 1;
}
BENCHMARK(BM_LegacyPartsGallery)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
