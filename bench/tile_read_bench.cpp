// Reads the six shipped Earth tiles of the region round KSBD into the region grid
// (nodes, folds, towns, runways, objects, linear features, textures), as a full region
// load does. Goal: under 80 ms on one core. allocs_per_point shows that the read
// allocates nothing per node or line point once the cell lists have their storage.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/alloc_count.h"
#include "shell/app_callbacks.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "tests/world/tile_fixture.h"
#include "world/apt_file.h"
#include "world/tile_reader.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_ReadRegionTiles(benchmark::State& st)
{
    TileFolder f(0, 33, -119);
    const std::string shipped = std::string(SV_APP_DIR) + "/Resources/";
    ear_path = shipped + "Earth nav data/";
    char p[500];
    snprintf(p, sizeof p, "%sEarth nav data/apt.dat", shipped.c_str());
    if (!IO_apt(0, p)) {
        st.SkipWithError("no shipped airports");
        return;
    }
    long long allocs = 0, points = 0;
    for (auto _ : st) {
        st.PauseTiming();
        TileFolder::clear_region();
        for (size_t k = 0; k < vec_apt.size() && apt_lcl_max < TILE_APTS - 1; k++)
            if (!vec_apt[k].rwy.empty() && ret_latlon_inreg(vec_apt[k].rwy[0].lat, vec_apt[k].rwy[0].lon))
                apt_lcl_to_wrl[++apt_lcl_max] = (int)k;
        queued.clear();
        const long long before = allocations.load();
        st.ResumeTiming();
        read_region();
        st.PauseTiming();
        allocs += allocations.load() - before;
        for (int i = 0; i < 450; i++)
            for (int j = 0; j < 400; j++)
                for (int g = 0; g < ENV_GROUPS; g++) points += (long long)TILE_cell_list(i, j, g).size();
        st.ResumeTiming();
    }
    points += 6LL * 151 * 201 * (long long)st.iterations();
    st.counters["allocs_per_point"] = benchmark::Counter((double)allocs / (double)(points ? points : 1));
    st.counters["allocs_per_read"] = benchmark::Counter((double)allocs / (double)st.iterations());
}
BENCHMARK(BM_ReadRegionTiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
