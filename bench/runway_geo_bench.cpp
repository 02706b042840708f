// Every runway strip and light list of the default region (KSBD's, from our shipped
// Earth airports), built as the region loader's airport step builds them: goal under
// 20 ms for the whole region.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "world/apt_file.h"
#include "world/runway_geo.h"

// Reads the airport file, sets the region's corner from KSBD's first runway and marks the airports
// inside it, all untimed. Each timed pass then empties the strip list and refills it airport by
// airport, strips first and lights after. The counters report the last pass.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_RegionStripsAndLights(benchmark::State& state)
{
    CON_set_defaults();
    CON_set_planet(0);
    char p[500];
    snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    if (IO_apt(0, p) != 1) {
        state.SkipWithError("no shipped airport file");
        return;
    }
    const int ksbd = APT_find("KSBD");
    // The offsets put the runway inside the region, with its corner on whole degrees: latitude
    // 34.1 gives 33, longitude -117.2 gives -119.
    env.lat_sou = std::round(vec_apt[ksbd].rwy[0].lat - 1.0f);
    env.lon_wes = std::round(vec_apt[ksbd].rwy[0].lon - 1.5f);
    for (vec_apt_struct& a : vec_apt) a.inreg = (int8_t)ret_latlon_inreg(a.rwy[0].lat, a.rwy[0].lon);
    long long lights = 0, airports = 0;
    for (auto _ : state) {
        vec_rwy_geo.clear();
        airports = lights = 0;
        // Airports outside the region are skipped before the count, so the limit of 300 applies to
        // those built.
        for (int a = 0; a < (int)vec_apt.size() && airports < 300; a++) {
            if (!vec_apt[a].inreg) continue;
            airports++;
            for (int r = 0; r < (int)vec_apt[a].rwy.size(); r++) {
                vec_apt[a].rwy[r].geo_ind = (int)vec_rwy_geo.size();
                set_up_runway_geo(a, r, vec_apt[a].rwy[r].geo_ind);
            }
            // A second loop, so that every runway of the airport has its geo_ind before the first
            // lights are built.
            for (int r = 0; r < (int)vec_apt[a].rwy.size(); r++) set_up_runway_lit(a, r, vec_apt[a].rwy[r].geo_ind);
        }
        for (const vec_rwy_geo_struct& g : vec_rwy_geo) lights += (long long)g.vec_apt_lit.size();
    }
    state.counters["airports"] = (double)airports;
    state.counters["runways"] = (double)vec_rwy_geo.size();
    state.counters["lights"] = (double)lights;
}
BENCHMARK(BM_RegionStripsAndLights)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
