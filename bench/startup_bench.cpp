// startup_bench: the simulator's start-up as a user meets it, to its first flying frame.
// Each run copies the build's application folder afresh (a first start: the language
// chooser and the first-run notice come up and answer themselves), then starts this
// program again as a child that runs the simulator's own start-up and frames until one
// flies, and prints the wall time from before the child's start, its CPU time and its
// peak memory. Goal: under 1 s wall. Needs a display (run under Xvfb). --steps prints
// each start-up step's time since the child's start to stderr, to see where it goes.
// Mesa keeps its compiled shaders in a cache of the user's: by default the runs use it
// (warm after the first, as a user's second start); --cold gives each run an empty
// cache of its own, as a first start on a fresh machine.
//
//   startup_bench [--runs N] [--steps] [--cold]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/frame.h"
#include "shell/platform/platform.h"
#include "shell/trace.h"
#include "sim/sim_startup.h"

#ifndef SV_APP_DIR
#define SV_APP_DIR "."
#endif

namespace fs = std::filesystem;

static long long now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static double cpu_s(const rusage& u)
{
    return (double)u.ru_utime.tv_sec + 1e-6 * (double)u.ru_utime.tv_usec + (double)u.ru_stime.tv_sec +
           1e-6 * (double)u.ru_stime.tv_usec;
}

static long long step_t0;   // the child's start, for --steps
static void print_step(const char* step)
{
    fprintf(stderr, "%8.3f %s\n", 1e-9 * (double)(now_ns() - step_t0), step);
}

// The child: the program's start-up, then frames until one runs with no screen up.
// It reports and ends at once; the shut-down is not part of the start-up.
static int child(const char* root, long long t0, bool steps)
{
    if (chdir(root) != 0) return 3;
    PLAT_set_module_path((std::string(root) + "/app/Skyvale").c_str());
    step_t0 = t0;
    if (steps) shell_trace_hook = print_step;
    init_sim();
    int frames = 0;
    bool flew = false;
    while (frames < 3000 && !flew) {
        MACIBM_event_proc();
        frames++;
        flew = mnw.top_win == 0 && !mnw.paused;
    }
    const long long t1 = now_ns();
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    printf("%d %d %.6f %.6f %ld\n", flew ? 1 : 0, frames, 1e-9 * (double)(t1 - t0), cpu_s(u), u.ru_maxrss);
    fflush(stdout);
    _exit(flew ? 0 : 4);
}

struct run_struct { double wall, cpu; long rss_kb; int frames; };

static bool one_run(const char* self, bool steps, bool cold, run_struct& r)
{
    char tmpl[] = "/tmp/aerodeck-startup-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    const std::string root = tmpl;
    std::error_code ec;
    fs::copy(SV_APP_DIR, root + "/app", fs::copy_options::recursive, ec);
    if (ec) {
        fprintf(stderr, "startup_bench: cannot copy %s: %s\n", SV_APP_DIR, ec.message().c_str());
        return false;
    }
    int out[2];
    if (pipe(out) != 0) return false;
    const long long t0 = now_ns();
    const pid_t pid = fork();
    if (pid == 0) {
        if (cold) setenv("MESA_SHADER_CACHE_DIR", (root + "/shader-cache").c_str(), 1);
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const std::string t = std::to_string(t0);
        execl(self, self, "--child", root.c_str(), t.c_str(), steps ? "steps" : "quiet", (char*)nullptr);
        _exit(5);
    }
    close(out[1]);
    std::string text;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, (size_t)n);
    close(out[0]);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    fs::remove_all(root, ec);
    int flew = 0;
    if (sscanf(text.c_str(), "%d %d %lf %lf %ld", &flew, &r.frames, &r.wall, &r.cpu, &r.rss_kb) != 5 || !flew) {
        fprintf(stderr, "startup_bench: the child flew no frame (status %d): %s\n", status, text.c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc == 5 && !strcmp(argv[1], "--child")) return child(argv[2], atoll(argv[3]), !strcmp(argv[4], "steps"));
    int runs = 5;
    bool steps = false, cold = false;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, atoi(argv[++i]));
        else if (!strcmp(argv[i], "--steps")) steps = true;
        else if (!strcmp(argv[i], "--cold")) cold = true;
        else {
            fprintf(stderr, "usage: startup_bench [--runs N] [--steps] [--cold]\n");
            return 2;
        }
    }
    setenv("AERODECK_AUTOANSWER", "1", 1);
    char self[4096];
    const ssize_t k = readlink("/proc/self/exe", self, sizeof self - 1);
    if (k <= 0) return 2;
    self[k] = 0;
    std::vector<run_struct> all;
    for (int i = 0; i < runs; i++) {
        run_struct r{};
        if (!one_run(self, steps, cold, r)) return 1;
        printf("run %d: %.3f s wall to the first flying frame (%d frames), %.3f s CPU, %.1f MiB peak\n", i + 1, r.wall,
               r.frames, r.cpu, (double)r.rss_kb / 1024.0);
        all.push_back(r);
    }
    auto by = [&](auto key) {
        std::vector<double> v;
        for (const run_struct& r : all) v.push_back(key(r));
        std::sort(v.begin(), v.end());
        return std::pair<double, double>(v.front(), v[v.size() / 2]);
    };
    const auto w = by([](const run_struct& r) { return r.wall; });
    const auto c = by([](const run_struct& r) { return r.cpu; });
    const auto m = by([](const run_struct& r) { return (double)r.rss_kb / 1024.0; });
    printf("start-up to the first flying frame (%s shader cache), min / median of %d: %.3f / %.3f s wall "
           "(goal under 1 s), %.3f / %.3f s CPU, %.1f / %.1f MiB peak\n",
           cold ? "cold" : "the user's", runs, w.first, w.second, c.first, c.second, m.first, m.second);
    return 0;
}
