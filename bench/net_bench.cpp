// The listener's frame: 100 "STAT" packets from a multiplayer peer waiting on the
// loopback socket (goal: under 1 ms), and a frame with nothing waiting (under 2 us).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstring>

#include "io/net.h"
#include "shell/HL_TYPES.h"

void APPLICATION_update() {}
void APPLICATION_handlekey(int, int) {}
void APPLICATION_handlemenu(int) {}
int WinMain(void*, void*, char*, int) { return 0; }

static int peer = -1;
static sockaddr_in to{};

static void start()
{
    if (peer >= 0) return;
    net_bind_port = 0;
    NET_re_init();
    net.use_ip[3] = 1;
    snprintf(net.their_ip_str[3], 16, "127.0.0.1");
    update_ip_with_str(3);
    for (int p = 0; p < ACF_SLOTS; p++) snprintf(veh[p].name, sizeof veh[p].name, "a.acf");
    peer = socket(AF_INET, SOCK_DGRAM, 0);
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons((uint16_t)NET_bound_port());
}

static void BM_listen_100_stat(benchmark::State& state)
{
    start();
    stat_struct s{};
    s.z_time = 43200.0f;
    s.local_date = 100.0f;
    unsigned char d[5 + sizeof s];
    memcpy(d, "STAT", 4);
    d[4] = 3;
    memcpy(d + 5, &s, sizeof s);
    rev_bytes(d + 5, (int)sizeof s, "STAT");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; i++) sendto(peer, d, sizeof d, 0, (const sockaddr*)&to, sizeof to);
        state.ResumeTiming();
        NET_listen();
    }
    benchmark::DoNotOptimize(mnw.zulu_time);
}
BENCHMARK(BM_listen_100_stat)->Unit(benchmark::kMicrosecond);

static void BM_listen_idle(benchmark::State& state)
{
    start();
    for (auto _ : state) NET_listen();
}
BENCHMARK(BM_listen_idle)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
