// The briefing program's composer over the shipped weather file and the Earth airports.
// Goal: one whole briefing (three reads of the weather file and the four paragraphs)
// under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "apps/dovedoz/bri_report.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/constants.h"
#include "world/apt_file.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

// The build's application folder as the program finds it: its own "METAR.rwx" and
// "apt.dat".
static void briefing_folder()
{
    static bool made = false;
    if (made) return;
    made = true;
    CON_set_defaults();
    snprintf(app_path, sizeof app_path, "%s/", SV_APP_DIR);
    char apt[500];
    snprintf(apt, sizeof apt, "%s/Resources/Earth nav data/apt.dat", SV_APP_DIR);
    IO_apt(0, apt);
    set.dep = APT_find("KSBD");
    set.arr = APT_find("KPSP");
    set.alt = 8500;
    set.Vcruise = 106;
    snprintf(veh[0].name, sizeof veh[0].name, "Larkspur 160.acf");
}

static void BM_WholeBriefing(benchmark::State& st)
{
    briefing_folder();
    if (set.dep < 0 || set.arr < 0) {
        st.SkipWithError("the shipped airports lack KSBD or KPSP");
        return;
    }
    for (auto _ : st) {
        make_the_report();
        benchmark::DoNotOptimize(bri.arr.data());
    }
    st.counters["paragraph_chars"] = (double)(bri.req.size() + bri.dep.size() + bri.enr.size() + bri.arr.size());
}
BENCHMARK(BM_WholeBriefing)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
