// One joystick pass with three controllers plugged in (SDL's virtual driver): every
// axis moving, hats and buttons read, the 96 button loops run. Goal: under 20 us.
#include <benchmark/benchmark.h>

#include <cstring>

#include "io/joystick.h"
#include "shell/HL_TYPES.h"
#include "shell/platform/joystick.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_joy_pass(benchmark::State& state)
{
    memset(&mnw, 0, sizeof mnw);
    for (int i = 0; i < MNW_AXES; i++) {
        mnw.joy_AXIS_use[i] = 1 + i;
        mnw.lo_raw_dat[i] = -100.0f;
        mnw.hi_raw_dat[i] = 100.0f;
    }
    for (float& p : mnw.joy_power_rat) p = 1.0f;
    for (int b = 0; b < MNW_BUTTONS; b++) mnw.joy_BUTN_use[b] = b;
    JOY_init();
    int ids[3];
    for (int& id : ids) id = PLAT_joy_virtual_add(6, 16, 1);
    float axes[JOY_ROLES];
    int moved[JOY_ROLES];
    int n = 0;
    for (auto _ : state) {
        n++;
        for (int id : ids) {
            for (int a = 0; a < 6; a++) PLAT_joy_virtual_axis(id, a, (n * 37 + a * 1000) % 60000 - 30000);
            PLAT_joy_virtual_button(id, n % 16, n & 1);
            PLAT_joy_virtual_hat(id, 0, n & 15);
        }
        JOY_get(axes, moved, 1);
        benchmark::DoNotOptimize(axes);
    }
    for (int id : ids) PLAT_joy_virtual_remove(id);
}
BENCHMARK(BM_joy_pass)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
