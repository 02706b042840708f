// One serial console pass with 4 KiB waiting on a pseudo-terminal: read, both decoders
// over every byte and pair, the output groups built and the changed ones sent.
// Goal: under 100 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "io/console_link.h"
#include "shell/HL_TYPES.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static void BM_console_pass(benchmark::State& state)
{
    memset(&mnw, 0, sizeof mnw);
    memset(&nav, 0, sizeof nav);
    mnw.eq_cirrusII_fun = 4;
    mnw.puff20 = 1;
    set.avionics = 1;
    veh[0].num_engines = 2;
    for (int ch = 0; ch < 9; ch++) {
        mnw.PFC_thro_min[ch] = 0.0f;
        mnw.PFC_thro_max[ch] = 255.0f;
    }
    const int m = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(m);
    unlockpt(m);
    fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
    HW_restart();
    HW_set_port(0, ptsname(m));
    init_hardware_out();
    // Levers, yoke and radio knobs: what a busy console sends.
    static const int codes[] = {0x85, 0x89, 0x84, 0x88, 0x83, 0x87, 0x80, 0x81, 0xE1, 0xF8};
    std::vector<unsigned char> in(4096);
    for (size_t i = 0; i < in.size(); i += 2) {
        in[i] = (unsigned char)codes[(i / 2) % 10];
        in[i + 1] = (unsigned char)(i % 0x7F);
    }
    unsigned char sink[4096];
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (read(m, sink, sizeof sink) > 0) {}
        for (size_t off = 0; off < in.size();) {
            const ssize_t w = write(m, in.data() + off, in.size() - off);
            if (w > 0) off += (size_t)w;
            else break;
        }
        nav.Nfreq[0] = 10800 + (n++ % 100);   // one display changes every pass
        usleep(200);
        state.ResumeTiming();
        update_hardware_out();
    }
    HW_restart();
    close(m);
}
BENCHMARK(BM_console_pass)->Iterations(2000);

BENCHMARK_MAIN();
