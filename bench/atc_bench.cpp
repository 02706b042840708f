// The controllers' answers: KSBD's weather broadcast text built on the simulator's own
// weather (goal: under 50 us), the active runway of an airport of 20 runways with 10
// localizers in reach (goal: under 10 us), one radar-vectoring check on KSBD's ILS 06
// (goal: under 50 us) and the name scan of an approach request over 40,000 navaids
// (goal: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "screens/atc_requests.h"
#include "screens/atc_speech.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "world/apt_file.h"
#include "world/nav_files.h"
#include "world/region.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static int load_ksbd()
{
    CON_set_defaults();
    char p[500];
    snprintf(p, sizeof p, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    if (IO_apt(0, p) != 1) return -1;
    ear_path = std::string(SV_APP_DIR) + "/Resources/Earth nav data/";
    if (IO_nav(0) != 1) return -1;
    atm.use_rwx = 0;
    atm.cld_type[0] = 4;
    atm.base_h_MSL[0] = 1500.0f;
    atm.vis_rep = 20000.0f;
    atm.set_wind_dir_mag[0] = 240.0f;
    atm.set_wind_spd_kts[0] = 15.0f;
    atm.set_shear_spd_kts[0] = 8.0f;
    return APT_find("KSBD");
}

static void BM_KsbdAtisText(benchmark::State& state)
{
    const int ksbd = load_ksbd();
    if (ksbd < 0) {
        state.SkipWithError("no KSBD");
        return;
    }
    size_t chars = 0;
    for (auto _ : state) {
        const std::string t = ATIS_text(ksbd);
        chars += t.size();
        benchmark::DoNotOptimize(t.data());
    }
    state.counters["chars"] = (double)chars / (double)state.iterations();
}
BENCHMARK(BM_KsbdAtisText)->Unit(benchmark::kMicrosecond);

static void BM_ActiveRunway20Runways10Localizers(benchmark::State& state)
{
    if (load_ksbd() < 0) {
        state.SkipWithError("no navigation data");
        return;
    }
    vec_apt_struct a{};
    a.apt_name = "Twenty Runways";
    for (int k = 0; k < 20; k++) {
        vec_rwy_struct r{};
        r.lat = 40.0f + 0.001f * (float)k;
        r.lon = -100.0f;
        snprintf(r.num_str, sizeof r.num_str, "%02d%c", k % 18 + 1, "LRC"[k % 3]);
        r.psi_true = (float)(k * 17 % 360);
        r.len = 1500.0f + 100.0f * (float)k;
        a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
    for (int k = 0; k < 10; k++) {
        vec_nav_struct n{};
        n.type = 4 + k % 2;
        n.lat = 40.0f + 0.005f * (float)k;
        n.lon = -100.0f + 0.004f * (float)k;
        n.psi_true = (float)(k * 37 % 360);
        vec_nav.push_back(n);
    }
    const int apt = (int)vec_apt.size() - 1;
    int rwy = 0, dir = 0, found = 0, ils = -1;
    for (auto _ : state) {
        get_active_rway(apt, &rwy, &dir, &found, &ils, 1);
        benchmark::DoNotOptimize(rwy + dir + found + ils);
    }
    state.counters["navaids"] = (double)vec_nav.size();
}
BENCHMARK(BM_ActiveRunway20Runways10Localizers)->Unit(benchmark::kMicrosecond);

static void BM_VectoringCheckKsbdIls06(benchmark::State& state)
{
    if (load_ksbd() < 0) {
        state.SkipWithError("no KSBD");
        return;
    }
    CON_set_planet(0);
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    env.mag_var = 12.0f;
    apt_lcl_max = -1;
    for (int a = 0; a < (int)vec_apt.size() && apt_lcl_max < REGION_APTS - 1; a++)
        if (!vec_apt[a].rwy.empty() && ret_latlon_inreg(vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon))
            apt_lcl_to_wrl[++apt_lcl_max] = a;
    flt_struct& f = flt[0];
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, 33.805, -117.567, 1828.0);   // 25 nm south-west
    f.dob_ele = 1828.0;
    f.psi = 45.0f;
    f.psi_act_mag = 57.0f;
    f.AV_sig_kts = 150.0f;
    fpl.cruise_alt = 8000;
    mnw.totl_time = 100.0f;
    for (auto _ : state) {
        atc.vectors_in_progress = 1;
        atv.time_next_vec = 0.0f;
        mnw.verbal_timeout = 1e9f;   // the traffic stays quiet when nothing is due
        controller_respond("request ILSKSBD 06 ILS-LOC");
        benchmark::DoNotOptimize(atv.old_hdg_des_ma);
    }
    state.counters["navaids"] = (double)vec_nav.size();
}
BENCHMARK(BM_VectoringCheckKsbdIls06)->Unit(benchmark::kMicrosecond);

static void BM_ApproachNameScan40000Navaids(benchmark::State& state)
{
    CON_set_defaults();
    vec_nav.clear();
    char name[64];
    for (int k = 0; k < 40000; k++) {
        vec_nav_struct n{};
        n.type = 4;
        snprintf(name, sizeof name, "K%03d %02d ILS-LOC", k / 100, k % 100);
        n.nav_name = name;
        vec_nav.push_back(n);
    }
    const std::string req = "request ILS" + vec_nav.back().nav_name;
    for (auto _ : state) {
        atc.vectors_in_progress = 1;
        atv.time_next_vec = 1e30f;   // found, then silent: the scan is what is timed
        controller_respond(req.c_str());
    }
    state.counters["navaids"] = (double)vec_nav.size();
}
BENCHMARK(BM_ApproachNameScan40000Navaids)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
