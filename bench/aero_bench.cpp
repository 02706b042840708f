// The aerodynamic phases of one sub-step on a full-size fixture: 36 surfaces of 10
// elements each, every one tested against 8 propeller discs, with downwash between the
// 20 wings and tails, the bodies and the drag devices. Goal: the wing-element phase
// well under 0.1 ms per sub-step. Windowless.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include "flightmodel/def_angles.h"
#include "flightmodel/force_phases.h"
#include "shell/HL_TYPES.h"
#include "tests/flightmodel/aero_fixture.h"

static void full_size()
{
    // The three benchmarks share veh[0] and flt[0], so the fixture is built once and whatever one
    // run changes is still there for the next.
    static bool done = false;
    if (done) return;
    done = true;
    // Must come before the loop, which copies the airfoil and the airfoil names of surface 9 to
    // the other surfaces.
    AERO_glider(1000.0, 60.0f);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    for (int i = 8; i <= 43; i++) {
        const bool left = (i % 2) == 0;
        v.part_eq[i] = 1;
        v.els[i] = 10;
        v.element_len[i] = 0.5f;
        v.Xarm[i] = left ? -0.5f : 0.5f;
        v.Yarm[i] = 0.1f * (float)(i - 8);
        // Surfaces 8 to 15 are staggered from 0 to 1.4 along Z; those from 16 up all sit at 4.0.
        v.Zarm[i] = i < 16 ? 0.2f * (float)(i - 8) : 4.0f;
        v.is_left[i] = left;
        v.lat_sign[i] = left ? -1.0f : 1.0f;
        v.dihed1[i] = i == 18 || i == 19 ? 90.0f : 4.0f;
        v.sweep1[i] = 10.0f;
        v.Croot[i] = v.Ctip[i] = 1.0f;
        v.AR[i] = 8.0f;
        v.e[i] = 0.85f;
        v.al_D_al0[i] = 0.8f;
        v.cl_D_cl0[i] = v.cm_D_cm0[i] = 1.0f;
        v.alpha_max[i] = 14.0f;
        v.spec_wash[i] = 1.0f;
        for (int j = 0; j < 10; j++) {
            v.mac[i][j] = 1.0f;
            v.s[i][j] = 0.5f;
            v.incidence[i][j] = 1.0f;
            // Elements 7 to 9 carry aileron and 0 to 3 flap, which leaves 4 to 6 with neither.
            v.ail1[i][j] = j >= 7;
            v.flap[i][j] = j < 4;
            v.elev[i][j] = i == 16 || i == 17;
            // The test on i sits in the loop condition, so the loop does nothing unless i is 16 to
            // 27. Those 12 surfaces take downwash from the 8 surfaces 8 to 15, which makes the 20
            // involved.
            for (int k = 8; k <= 15 && i >= 16 && i <= 27; k++) v.in_downwash[i][k][j] = 1;
        }
        memcpy(&v.afl[i], &v.afl[9], sizeof v.afl[i]);
        memcpy(v.Rafl0[i], v.Rafl0[9], 40);
        memcpy(v.Rafl1[i], v.Rafl1[9], 40);
        memcpy(v.Tafl0[i], v.Tafl0[9], 40);
        memcpy(v.Tafl1[i], v.Tafl1[9], 40);
    }
    v.num_engines = v.num_thrustpoints = 8;
    for (int e = 0; e < 8; e++) {
        v.engn_type[e] = 1;
        v.prop_type[e] = 0;
        v.prop_dir[e] = 1.0f;
        v.semilen_SEG[e] = 1.0f;
        // Eight discs one unit apart, centred on the middle: -3.5 for engine 0 up to 3.5 for
        // engine 7.
        v.Xarm[e] = -3.5f + (float)e;
        v.Zarm[e] = -1.5f;
        f.POINT_DVinc[e] = 8.0f;
        f.POINT_side_wash[e] = 2.0f;
    }
    for (int g = 67; g <= 69; g++) {
        v.part_eq[g] = 1;
        v.gear_deploy[g] = 1.0f;
        v.gear_leglen[g] = 1.0f;
        v.tire_radius[g] = 0.3f;
    }
    update_def_angles(0);
    f.AV_msc = 60.0f;
    f.vz_air_on_acf = 60.0f;
    // 3600 is the square of the 60 set just above, as dynamic pressure is half the density times
    // speed squared; a change of speed has to be made in all three lines.
    f.Qstatic = 0.5f * con.lcl_r_met * 3600.0f;
}

// Argument: the number of distinct airfoils per surface (1: one lookup per element; 4:
// root and tip at both Reynolds numbers all differ, the worst case).
static void BM_wing_elements(benchmark::State& state)
{
    full_size();
    veh_struct& v = veh[0];
    const bool four = state.range(0) == 4;
    // The names are written afresh on every call, because full_size does not rebuild them and the
    // previous argument's names would remain. With 1 the other three names equal Rafl0[i]; with 4
    // they differ from one another. Only names change here, not the tables in afl.
    for (int i = 8; i <= 43; i++) {
        snprintf(v.Rafl1[i], sizeof v.Rafl1[i], "%s", four ? "b.afl" : v.Rafl0[i]);
        snprintf(v.Tafl0[i], sizeof v.Tafl0[i], "%s", four ? "c.afl" : v.Rafl0[i]);
        snprintf(v.Tafl1[i], sizeof v.Tafl1[i], "%s", four ? "d.afl" : v.Rafl0[i]);
    }
    for (auto _ : state) update_wing_forces(3.0f, 1.0f);
    benchmark::DoNotOptimize(flt[0].M);
}
BENCHMARK(BM_wing_elements)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

static void BM_bodies_and_drag(benchmark::State& state)
{
    full_size();
    // Both phases run in each iteration, so the reported time is their sum.
    for (auto _ : state) {
        update_body_forces();
        update_drag_forces();
    }
    benchmark::DoNotOptimize(flt[0].faxil_aero_acf);
}
BENCHMARK(BM_bodies_and_drag)->Unit(benchmark::kMicrosecond);

static void BM_deflection_update(benchmark::State& state)
{
    full_size();
    for (auto _ : state) update_def_angles(0);
    benchmark::DoNotOptimize(flt[0].elev_def[16]);
}
BENCHMARK(BM_deflection_update)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
