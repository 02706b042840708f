// The weapons step of one sub-step with a full load: 24 stores on the user's aircraft (12
// carried, 12 in flight) and 5,000 live rounds, a gun firing into the list as fast as the
// sub-steps allow while its rounds land at once (goal: force_weapons under 0.2 ms per
// sub-step on one core, and no allocation once the round list has grown). Flat synthetic
// terrain; windowless.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>

#include "bench/alloc_count.h"
#include "io/joystick.h"
#include "scene/weapons.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "tests/flightmodel/ground_fixture.h"
#include "world/world_lists.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void loaded()
{
    CON_set_defaults();
    CON_set_planet(0);
    con.lcl_r_met = 1.1f;
    con.lcl_sig = 0.9f;
    env.lat_sou = 46.0f;
    env.lon_wes = 6.0f;
    GRID_plane(0.0f, 0.0f, 0.0f);
    set.numacf = 1;
    set.gun_armed = 1;
    flt_struct& f = flt[0];
    f.dob_y = 1000.0;
    f.vz = -100.0f;
    f.cos_psi = f.cos_the = f.cos_phi = f.cos_alph = f.cos_beta = 1.0f;
    mnw.prd_FM = 0.01f;
    mnw.totl_time = 100.0f;
    for (int w = 0; w < 24; w++) {
        wpn_struct& s = veh[0].wpn[w];
        s.type = w == 0 ? 3 : (w < 12 ? 22 : 8);
        s.free_flyer = w != 0;
        s.action_mode = w < 12 ? 0 : 1;
        s.total_weapon_mass_max = s.total_weapon_mass_now = w == 0 ? 0.05f : 200.0f;
        s.s_frn = 0.05f, s.s_sid = s.s_top = 0.5f, s.mis_drag_co = 0.3f;
        s.Jxx_unitmass = s.Jyy_unitmass = 2.0f;
        for (int k = 0; k < 4; k++) {
            s.mis_fin_z[k] = 1.5f, s.mis_fin_cr[k] = 0.3f, s.mis_fin_ct[k] = 0.2f, s.mis_fin_semilen[k] = 0.3f;
            s.mis_fin_dihed[k][0] = s.mis_fin_dihed[k][1] = 90.0f * (k % 2);
        }
        s.x = 10.0f * w, s.y = w < 12 ? 999.0f : 800.0f, s.vz = -100.0f;
        init_quaternion(0, 0, 0, s.q);
    }
    // the gun fires straight down from just above the ground: each round lands at once
    wpn_struct& g = veh[0].wpn[0];
    g.bul_rounds = 1e9f, g.bul_rounds_per_sec = 1e6f, g.bul_muzzle_speed = 800.0f, g.bul_area = 1e-4f;
    g.gun_del_the_deg_now = -90.0f;
    g.y = 1.0f;
    set.p_targ = 0;
    vec_bro.clear();
    for (int k = 0; k < 5000; k++) {
        vec_bro_struct b{};
        b.type = 3, b.mass = 0.05f, b.S = 1e-4f;
        b.x = -50000.0f + 20.0f * k, b.y = 5000.0f, b.z = 0.0f, b.vx = 800.0f;
        vec_bro.push_back(b);
    }
    start_fire();
}

static void BM_force_weapons(benchmark::State& st)
{
    loaded();
    for (int k = 0; k < 10; k++) force_weapons();   // the list has grown by the gun's round
    long long allocs = 0, steps = 0;
    for (auto _ : st) {
        mnw.totl_time += mnw.prd_FM;
        vec_puf.clear();   // the puffs are never stepped here: keep their list from growing
        const long long before = allocations.load();
        force_weapons();
        allocs += allocations.load() - before;
        if (++steps % 1000 == 0)
            for (vec_bro_struct& b : vec_bro)
                if (b.y > 1000.0f) b.y = 5000.0f, b.vy = 0.0f, b.x = -50000.0f + 20.0f * (float)(&b - vec_bro.data());
    }
    st.counters["allocs_per_step"] = steps ? (double)allocs / (double)steps : 0.0;
    st.counters["live_rounds"] = (double)vec_bro.size();
}
BENCHMARK(BM_force_weapons)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
