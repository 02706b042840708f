// One in-flight world update of the user's aircraft with 10,000 navaids and 20,000
// airports loaded, spread over the Earth as real ones are (the VHF stations on the 200
// channels of 108.00 to 117.95 MHz, the markers under 0), an ILS, a VOR and an NDB
// tuned near the aircraft, a GPS destination and a one-second pass every 50th frame.
// Goal: under 20 us a frame. Windowless.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "sim/world_in_flight.h"
#include "world/nav_files.h"
#include "world/planet_nav.h"
#include "world/world_lists.h"

// Times update_world_in_flight against large, fixed-size navaid and airport lists. The setup fills
// the lists, tunes the receivers to stations placed by hand around the aircraft and gives that
// aircraft enough state to be updated; the timed loop then moves only the clock and the one-second
// flag between calls.
void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void setup()
{
    CON_set_defaults();
    set_planet_specs(0);
    env.lat_sou = 33.0f;
    env.lon_wes = -118.5f;
    // The lists are emptied first because the library may run the benchmark function, and so this
    // setup, more than once; otherwise they would grow with each run.
    vec_nav.clear();
    nav_hash.clear();
    vec_apt.clear();
    static const int types[] = {3, 4, 6, 12, 2, 7, 8, 9};
    const auto add = [](int type, float lat, float lon, int frq, float psi) {
        vec_nav_struct n{};
        n.type = type;
        n.lat = lat;
        n.lon = lon;
        n.frq = frq;
        n.sqr_range_deg = type >= 7 && type <= 9 ? 0.0f : 1.5f;
        n.psi_true = psi;
        snprintf(n.nav_id, sizeof n.nav_id, "N%04d", (int)(vec_nav.size() % 10000));
        // A box 2 degrees high and 3 wide from the reference corner, here 33 to 35 and -118.5 to
        // -115.5, which holds the five hand-placed stations.
        n.inreg = lat >= env.lat_sou && lat <= env.lat_sou + 2.0f && lon >= env.lon_wes && lon <= env.lon_wes + 3.0f;
        vec_nav.push_back(n);
        // Maps the frequency to the station's index in vec_nav, so it has to come after the
        // push_back.
        nav_hash.insert({frq, (int)vec_nav.size() - 1});
    };
    add(4, 34.10f, -117.21f, 10935, 70.0f);   // the tuned stations
    add(6, 34.09f, -117.25f, 10935, 300070.0f);
    add(12, 34.09f, -117.25f, 10935, 0.0f);
    add(3, 33.92f, -117.53f, 11220, 13.0f);
    add(2, 34.06f, -117.34f, 397, 0.0f);
    // The five tuned stations count toward the 10,000.
    while (vec_nav.size() < 10000) {
        const int i = (int)vec_nav.size();
        const int t = types[i % 8];
        // Frequencies are in hundredths of a MHz except for type 2, which gets 190 to 535. For i =
        // 9 the type is 4 and the result 10800 + 9 * 5 = 10845, or 108.45 MHz.
        const int frq = t == 2 ? 190 + i % 346 : t >= 7 ? 0 : 10800 + (i % 200) * 5;
        add(t, flt_rand(-60.0f, 70.0f), flt_rand(-180.0f, 180.0f), frq, t == 6 ? 300070.0f : 70.0f);
    }
    for (int i = 0; i < 20000; i++) {
        vec_apt_struct a{};
        snprintf(a.apt_id, sizeof a.apt_id, "A%04d", i % 10000);
        vec_rwy_struct r{};
        r.lat = flt_rand(-60.0f, 70.0f);
        r.lon = flt_rand(-180.0f, 180.0f);
        a.rwy.push_back(r);
        vec_apt.push_back(a);
    }
    msc.loc_apt_wrl = 12345;
    // These match the frequencies of the hand-placed stations above; change both together.
    nav.Nfreq[0] = nav.Nfreq[5] = 10935;
    nav.Nfreq[1] = 11220;
    nav.Nfreq[2] = nav.Nfreq[3] = 397;
    nav.gps_type = 1;
    nav.gps_use_index = 777;
    nav.HSIsel = 0;
    veh[0].num_engines = 2;
    veh[0].num_tanks = 3;
    veh[0].m_fuel_tot = 1000.0f;
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = veh[0].tank_rat[2] = 1.0f / 3.0f;
    veh[0].RSC_redline_ENGN = 300.0f;
    veh[0].warn1_EQ = 1;
    set.battery = set.avionics = set.warn_bb = 1;
    set.warn_oG = set.warn_oV = 1;
    mnw.prd_FM = 0.02f;
    mnw.prd_max = 0.08f;
    mnw.menu_up = -1;
    rel.real_MTBF_hours = 1000.0f;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.ENGN_tacrad[0] = f.ENGN_tacrad[1] = 250.0f;
    f.cos_phi = f.cos_the = 1.0f;
    f.dob_lat = 34.1;
    f.dob_lon = -117.2;
    f.dob_ele = 1000.0;
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
    f.terrain_y_cg = -1000.0f;
}

static void BM_world_in_flight_frame(benchmark::State& state)
{
    setup();
    int frame = 0;
    for (auto _ : state) {
        mnw.totl_time += 0.02f;
        // True on frames 50, 100 and so on: 50 steps of 0.02 s make one second.
        mnw.puff1 = ++frame % 50 == 0;
        update_world_in_flight();
    }
    benchmark::DoNotOptimize(nav.hdef_dot[0]);
}
BENCHMARK(BM_world_in_flight_frame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
