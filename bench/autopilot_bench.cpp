// The cost of one automatic flight-control step (autopilot, augmentation, mixing) with
// every channel busy: heading by localizer, altitude hold, autothrottle, both
// augmentation switches on, in the air. Windowless.
#include <benchmark/benchmark.h>

#include <cstring>
#include "aircraft/acf.h"
#include "flightmodel/autopilot.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void setup()
{
    CON_set_defaults();
    CON_set_planet(0);
    con.lcl_a = 328.0f;
    con.lcl_sig = 0.74f;
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.throt_max_FWD = 1.0f;
    v.est_Vs_msc = 30.0f;
    ACF_autoset(0);   // the default autopilot tuning
    v.ASlo_the_V = v.ASlo_psi_V = v.ASlo_phi_V = 60.0f;
    v.AShi_the_V = v.AShi_psi_V = v.AShi_phi_V = 200.0f;
    v.ASlo_thedot_k = v.AShi_G_k = v.AShi_beta_k = v.AShi_phidot_k = 0.1f;
    v.max_trim_elev = v.min_trim_elev = 1.0f;
    v.slatEQ = v.slat_with_stall_EQ = 1;
    for (int part = 8; part < 28; part++) v.part_eq[part] = 1;
    set.inverter[0] = set.battery = 1;
    set.art_stab_on = set.yaw_damper_on = 1;
    rel.hyd_rat = 0.9f;
    flt_struct& f = flt[0];
    f.ENGN_bat_volt[0] = 1.0f;
    f.v_ind_kts = 180.0f;
    f.V_msc = 110.0f;
    f.dob_y = 3000.0;
    f.h_ind_ft = 9800.0f;
    nav.mode_fdir = 2;
    nav.mode_thro = 10;
    nav.mode_hdng = 9;
    nav.mode_alt_ = 15;
    nav.mode_hnav = 19;
    nav.mode_vnav = 9;
    nav.alt_hold_ft_dial = 10000.0f;
    nav.hdef_dot[0] = 0.5f;
    nav.course_true[0] = 270.0f;
    mnw.prd_FM = 0.02f;
}

static void BM_autopilot_frame(benchmark::State& state)
{
    setup();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        flt[0].psi_ind_mag[0] = 268.0f + (t - (float)(int)t);   // something to steer for
        update_autopilot(0);
    }
    benchmark::DoNotOptimize(flt[0].FC_roll);
}
BENCHMARK(BM_autopilot_frame)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
