// Real weather and the per-aircraft effects and cues. Goals: reading a weather file of
// 40,000 reports and choosing the station under 60 ms with no allocation per line
// (allocs_per_read near 0); the effects of ten aircraft and the user's cues under 20 us
// a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/alloc_count.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/shared_records.h"
#include "sim/sim_services.h"
#include "world/apt_file.h"
#include "world/metar.h"

// Times two separate jobs: get_METAR reading a generated weather file and picking a station from
// it, and one frame of update_plane_effects for ten aircraft followed by update_cockpit_cues. The
// first runs on a temporary folder that weather_folder fills, and also checks the chosen station
// and counts allocations. The second sets up its own aircraft, so either benchmark can run without
// the other.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// 2,000 airports on a grid and 20 reports of each, the last station nearest.
static void weather_folder()
{
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count, so the folder is built on the first call and kept for the later ones.
    static bool made = false;
    if (made) return;
    made = true;
    CON_set_defaults();
    char tmpl[] = "/tmp/sv-bench-wx-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    snprintf(app_path, sizeof app_path, "%s/", dir.c_str());
    vec_apt.clear();
    for (int i = 0; i < 2000; i++) {
        vec_apt_struct a{};
        snprintf(a.apt_id, sizeof a.apt_id, "K%03X", i);
        vec_rwy_struct r{};
        // Latitude steps within a column of 50, longitude between columns: airport 1999 has 1999 %
        // 50 = 49 and 1999 / 50 = 39, so it lies at 62.5, 142.
        r.lat = -60.0f + (float)(i % 50) * 2.5f;
        r.lon = -170.0f + (float)(i / 50) * 8.0f;
        a.rwy.push_back(r);
        vec_apt.push_back(a);
    }
    APT_rebuild_hash();
    std::ofstream f(dir + "/METAR.rwx", std::ios::binary);
    f << "2026/12/12 18:00\n";
    for (int k = 0; k < 20; k++)
        for (int i = 0; i < 2000; i++)
            f << vec_apt[i].apt_id << " 121755Z 24015G25KT 10SM -RA BKN008 OVC020 12/10 A2992 RMK AO2 SLP132\n";
    atexit([] { std::filesystem::remove_all(std::string(app_path)); });
}

static void BM_ReadWeatherFile(benchmark::State& st)
{
    weather_folder();
    float z, base[2], tops[2], vis, t, dp, dir, spd, gus, baro;
    int type[2], ov, od;
    const float lat = vec_apt[1999].rwy[0].lat + 0.1f, lon = vec_apt[1999].rwy[0].lon + 0.1f;
    // One read before the counter is sampled keeps whatever a first call allocates out of
    // allocs_per_read.
    get_METAR(lat, lon, &z, type, base, tops, &vis, &ov, &od, &t, &dp, &dir, &spd, &gus, &baro);
    const long long a0 = allocations.load();
    for (auto _ : st) {
        const int a = get_METAR(lat, lon, &z, type, base, tops, &vis, &ov, &od, &t, &dp, &dir, &spd, &gus, &baro);
        // The query point is 0.1 degree from airport 1999, so another index means the timing is of
        // a wrong result.
        if (a != 1999) st.SkipWithError("wrong station");
        benchmark::DoNotOptimize(a);
    }
    st.counters["allocs_per_read"] = (double)(allocations.load() - a0) / (double)st.iterations();
}
BENCHMARK(BM_ReadWeatherFile)->Unit(benchmark::kMillisecond);

static void BM_EffectsAndCuesTenAircraft(benchmark::State& st)
{
    CON_set_defaults();
    mnw.puff40 = mnw.puff10 = mnw.puff1 = 1;
    set.avionics = set.battery = 1;
    for (int p = 0; p < 10; p++) {
        veh[p].num_engines = veh[p].num_thrustpoints = 2;
        veh[p].exhaust_rat = 1;
        for (int e = 0; e < 2; e++) {
            // Even slots get engine type 1 and odd slots type 5, so both are in the measured mix.
            veh[p].engn_type[e] = p % 2 ? 5 : 1;
            veh[p].semilen_SEG[e] = 1;
            flt[p].CONT_thro_use[e] = 1;
            flt[p].ENGN_burning_fuel[e] = 1;
            flt[p].POINT_DVinc[e] = 40;
            flt[p].ENGN_bat_volt[e] = 1;
        }
        veh[p].face_jet = 1;
        flt[p].cos_phi = flt[p].cos_the = flt[p].cos_psi = 1;
        flt[p].dob_y = 9000;
    }
    for (auto _ : st) {
        for (int p = 0; p < 10; p++) update_plane_effects(p);
        update_cockpit_cues();
        mnw.totl_time += 0.02f;
        mnw.inet_time += 0.02f;
    }
}
BENCHMARK(BM_EffectsAndCuesTenAircraft)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
