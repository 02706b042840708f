// view_fps_bench: Skyvale's frame rate as a user meets it. Each run starts this program
// again as a child that runs the simulator's own start-up on the default flight (KSBD,
// 1024 x 768, Mesa's software rasteriser) and its main loop unpaced, frames counted at
// the swap. The child flies the forward view, the chase view and view 1525 on Earth,
// switches to Mars and flies them again there, then comes back to Earth. The runs are
// made with all cores and with two (LP_NUM_THREADS=2, the child held to two CPUs).
// Prints frames per second and CPU per frame (the whole process, and the main thread
// alone), min / median over the runs, and the peak memory at the first frame, after the
// Earth views, after the Mars views and back on Earth. Goals: every view at 60 fps or
// more on two cores; each Mars view within 20 % of its Earth cost; back on Earth, a
// peak within 5 % of the one after the Earth views (a visit to Mars keeps nothing).
// Needs a display (run under Xvfb). On a busy machine the CPU figures hold better than
// the frame rates.
//
// --clouds T flies the views under a layer of cloud type T (3: cumulus) at the default
// flight's layer height and the default cloud settings; --above holds the aircraft
// 1,000 m over the layer's top on Earth. --visits N goes to Mars and back
// N times (60 frames of each view on the later visits): a memory that still climbs after
// the first visit is kept per visit, one that stays is a cache filled once.
//
// For a profile of one child: "view_fps_bench --child DIR FRAMES" in a folder DIR holding
// the application folder as DIR/app; its "span" lines give each timed view on the
// monotonic clock (perf record -k mono), and SV_VIEW_FPS_UNTIL=first|earth|to-mars|mars|
// to-earth|back ends it at that memory point (two heap profiles to compare), and
// SV_VIEW_FPS_CHECK=1 draws each view's last moment again, held still, with the drawing's
// shortcuts off and on, and prints how many bytes of the two pictures differ ("check"
// lines; both counts 0 when all is well).
// --busy-panel fills all 300 panel slots with the default panel's instruments, laid out
// over its lower part, and moves every one by a pixel each frame: the kept panel's worst
// case, --busy-panel against --busy-panel --direct.
// --direct draws every panel slot directly each render instead of from the kept panel,
// for the figures with and without it. Where the driver counts fragment-shader invocations
// (ARB_pipeline_statistics_query; Mesa's llvmpipe does), each view's fragments a frame
// are printed too (shaded fragments, hidden ones included).
// --alternate strips|sky|skirt|cover|kept|puffs|clouds turns one of the drawing's shortcuts off
// and on in blocks of frames after each timed view, in the same child, and prints the frame
// time, CPU (the process's and the main thread's) and fragments a frame of each: on a shared
// machine the two halves meet the same load.
// SV_VIEW_FPS_SHOTS=DIR saves each view's window as DIR/<planet>_<view>.png (ImageMagick),
// each view settled by 60 frames instead of a second, the same moment in every build.
//
//   view_fps_bench [--runs N] [--frames N] [--cpus A,B] [--only all|two] [--clouds T] [--above] [--visits N] [--direct]
//                  [--busy-panel] [--alternate strips|sky|skirt|cover|kept|puffs|clouds]
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "shell/math_helpers.h"
#include "shell/platform/platform.h"
#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_cache.h"
#include "render/cloud_draw.h"
#include "render/puffs.h"
#include "render/world_frame.h"
#include "sim/sim_startup.h"

#ifndef SV_APP_DIR
#define SV_APP_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

const int VIEWS[] = {1500, 1518, 1525};
const char* view_name(int v) { return v == 1500 ? "forward" : v == 1518 ? "chase" : "1525"; }

double now_s()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

double cpu_s(int who)
{
    rusage u;
    getrusage(who, &u);
    return (double)u.ru_utime.tv_sec + 1e-6 * (double)u.ru_utime.tv_usec + (double)u.ru_stime.tv_sec +
           1e-6 * (double)u.ru_stime.tv_usec;
}

// VmRSS and VmHWM of /proc/self/status, in kB.
void memory_kb(long& rss, long& hwm)
{
    rss = hwm = 0;
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        sscanf(line, "VmRSS: %ld", &rss);
        sscanf(line, "VmHWM: %ld", &hwm);
    }
    fclose(f);
}

// ---- the child ----

// Fragment-shader invocations over a span of frames, where the driver counts them.
struct frag_counter {
    using gen_f = void (*)(GLsizei, GLuint*);
    using begin_f = void (*)(GLenum, GLuint);
    using end_f = void (*)(GLenum);
    using result_f = void (*)(GLuint, GLenum, GLuint64*);
    static constexpr GLenum INVOCATIONS = 0x82F4, RESULT = 0x8866;
    gen_f gen = nullptr, drop = nullptr;
    begin_f begin = nullptr;
    end_f end = nullptr;
    result_f result = nullptr;
    GLuint q = 0;
    bool on = false;
    void start()
    {
        const char* ext = (const char*)glGetString(GL_EXTENSIONS);
        on = ext && strstr(ext, "GL_ARB_pipeline_statistics_query");
        if (!on) return;
        gen = (gen_f)SDL_GL_GetProcAddress("glGenQueries");
        drop = (gen_f)SDL_GL_GetProcAddress("glDeleteQueries");
        begin = (begin_f)SDL_GL_GetProcAddress("glBeginQuery");
        end = (end_f)SDL_GL_GetProcAddress("glEndQuery");
        result = (result_f)SDL_GL_GetProcAddress("glGetQueryObjectui64v");
        on = gen && drop && begin && end && result;
        if (!on) return;
        gen(1, &q);
        begin(INVOCATIONS, q);
    }
    // the count since start, or -1 where the driver does not count
    double stop()
    {
        if (!on) return -1.0;
        end(INVOCATIONS);
        GLuint64 n = 0;
        result(q, RESULT, &n);
        drop(1, &q);
        return (double)n;
    }
};

bool busy_panel = false;
bool above_layer = false;   // --above

// Every slot of the default panel's own repeated over the rows under its top, 300 in all.
void fill_busy_panel()
{
    veh_struct& v = veh[0];
    int used[VEH_PANEL_SLOTS], n = 0;
    for (int k = 0; k < VEH_PANEL_SLOTS; k++)
        if (v.ins_type[k] != -1) used[n++] = k;
    if (n == 0) return;
    for (int k = 0; k < VEH_PANEL_SLOTS; k++) {
        const int from = used[k % n];
        v.ins_type[k] = v.ins_type[from];
        v.ins_size[k] = v.ins_size[from];
        v.ins_x[k] = 40.0f + 48.0f * (float)(k % 20);
        v.ins_y[k] = 40.0f + 20.0f * (float)(k / 20);
    }
}

void one_frame()
{
    if (above_layer && env.planet == 0) {   // held there: put back before every frame
        flt_struct& f = flt[0];
        f.dob_ele = fmaxf(atm.base_h_MSL[0], atm.tops_h_MSL[0]) + 1000.0f;
        xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
    }
    if (busy_panel) {
        static float step = 1.0f;
        step = -step;
        for (int k = 0; k < VEH_PANEL_SLOTS; k++) veh[0].ins_x[k] += step;
    }
    MACIBM_event_proc();
}

void frames(int n)
{
    for (int i = 0; i < n; i++) one_frame();
}

void print_memory(const char* when)
{
    long rss, hwm;
    memory_kb(rss, hwm);
    printf("mem %s %ld %ld\n", when, rss, hwm);
    const struct mallinfo2 mi = mallinfo2();
    printf("heap %s %zu %zu %zu\n", when, mi.uordblks / 1024, (mi.arena + mi.hblkhd) / 1024, mi.hblkhd / 1024);
    fflush(stdout);
    const char* until = getenv("SV_VIEW_FPS_UNTIL");
    if (until && !strcmp(until, when)) _exit(0);
}

// The frame's picture as drawn now, the flight held still (no frame period).
std::vector<unsigned char> still_picture()
{
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;
    WORLD_scene_per_frame();
    mnw.prd_FM = prd;
    std::vector<unsigned char> px((size_t)mnw.x_res_now * mnw.y_res_now * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mnw.x_res_now, mnw.y_res_now, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

size_t bytes_differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
    return n;
}

// The drawing's shortcuts against their plain forms on this moment of the view: the
// reference drawn twice (it must repeat itself), then with the shortcuts.
void check_view(int planet, int view)
{
    dome_cover_panel = OGL_backdrop_in_pieces = dome_strips_first = dome_skirt_clear = 0;
    const std::vector<unsigned char> ref = still_picture(), again = still_picture();
    dome_cover_panel = OGL_backdrop_in_pieces = dome_strips_first = dome_skirt_clear = 1;
    const std::vector<unsigned char> fast = still_picture();
    printf("check %d %d bytes differing: reference again %zu, shortcuts %zu\n", planet, view,
           bytes_differing(ref, again), bytes_differing(ref, fast));
}

// The shortcut --alternate names, or null.
int* alternated()
{
    const char* a = getenv("SV_VIEW_FPS_ALTERNATE");
    if (!a) return nullptr;
    if (!strcmp(a, "strips")) return &dome_strips_first;
    if (!strcmp(a, "sky")) return &dome_sky_last;
    if (!strcmp(a, "skirt")) return &dome_skirt_clear;
    if (!strcmp(a, "cover")) return &dome_cover_panel;
    if (!strcmp(a, "kept")) return &PCACHE_enabled;
    if (!strcmp(a, "puffs")) return &puf_bounded;
    if (!strcmp(a, "clouds")) return &cld_bounded;
    return nullptr;
}

// Blocks of frames with the shortcut off and on in turn: wall and CPU seconds of each.
void alternate_view(int planet, int view, int* shortcut)
{
    constexpr int BLOCKS = 20, FRAMES = 15;
    double w[2] = {0.0, 0.0}, c[2] = {0.0, 0.0}, g[2] = {0.0, 0.0}, m[2] = {0.0, 0.0};
    for (int b = 0; b < BLOCKS; b++) {
        const int on = b & 1;
        *shortcut = on;
        const double w0 = now_s(), c0 = cpu_s(RUSAGE_SELF), m0 = cpu_s(RUSAGE_THREAD);
        frag_counter frags;
        frags.start();
        frames(FRAMES);
        g[on] += frags.stop();
        w[on] += now_s() - w0;
        c[on] += cpu_s(RUSAGE_SELF) - c0;
        m[on] += cpu_s(RUSAGE_THREAD) - m0;
    }
    *shortcut = 1;
    printf("alt %d %d %d %.6f %.6f %.6f %.6f %.0f %.0f %.6f %.6f\n", planet, view, BLOCKS / 2 * FRAMES, w[0], c[0], w[1], c[1],
           g[0], g[1], m[0], m[1]);
}

// One view: a second of frames to settle (the chase camera glides behind), then n
// frames timed from swap to swap.
void time_view(int planet, int view, int n)
{
    APPLICATION_handlemenu(view);
    // With pictures asked for, a fixed count of frames settles the view, so that two
    // builds show the same moment of the flight and their pictures compare.
    if (getenv("SV_VIEW_FPS_SHOTS")) {
        frames(60);
    } else {
        const double settle = now_s() + 1.0;
        while (now_s() < settle) one_frame();
    }
    const double w0 = now_s(), c0 = cpu_s(RUSAGE_SELF), m0 = cpu_s(RUSAGE_THREAD);
    frag_counter frags;
    frags.start();
    const pcache_stats_struct p0 = pcache_stats;
    frames(n);
    const double fr = frags.stop();
    const double w = now_s() - w0, c = cpu_s(RUSAGE_SELF) - c0, m = cpu_s(RUSAGE_THREAD) - m0;
    // The timed span on the monotonic clock, for a profile taken on the same clock.
    printf("span %d %d %.6f %.6f\n", planet, view, w0, w0 + w);
    printf("view %d %d %d %.6f %.6f %.6f\n", planet, view, n, w, c, m);
    if (fr >= 0.0) printf("frags %d %d %.0f\n", planet, view, fr / n);
    // The kept panel over the span: renders that drew it, slots kept, drawn again, direct.
    printf("panel %d %d %d %d %d %d\n", planet, view, pcache_stats.renders - p0.renders,
           pcache_stats.slots_kept - p0.slots_kept, pcache_stats.slots_drawn - p0.slots_drawn,
           pcache_stats.slots_direct - p0.slots_direct);
    if (getenv("SV_VIEW_FPS_CHECK")) check_view(planet, view);
    if (int* shortcut = alternated()) alternate_view(planet, view, shortcut);
    fflush(stdout);
    // A picture of the view as the window shows it, to compare a change against.
    if (const char* dir = getenv("SV_VIEW_FPS_SHOTS")) {
        const std::string cmd = "import -window root '" + std::string(dir) + "/" + (planet ? "mars_" : "earth_") +
                                view_name(view) + ".png'";
        if (system(cmd.c_str()) != 0) printf("note no picture: %s\n", cmd.c_str());
    }
}

int child(const char* root, int n)
{
    if (chdir(root) != 0) return 3;
    PLAT_set_module_path((std::string(root) + "/app/Skyvale").c_str());
    if (getenv("SV_VIEW_FPS_DIRECT")) PCACHE_enabled = 0;
    init_sim();
    int k = 0;
    while (k++ < 3000 && !(mnw.top_win == 0 && !mnw.paused)) MACIBM_event_proc();
    if (mnw.top_win != 0 || mnw.paused || mnw.x_res_now != 1024 || mnw.y_res_now != 768) {
        printf("fail the default flight did not fly at 1024 x 768\n");
        return 4;
    }
    if (const char* t = getenv("SV_VIEW_FPS_CLOUDS")) atm.cld_type[0] = atoi(t);
    above_layer = getenv("SV_VIEW_FPS_ABOVE") != nullptr;
    busy_panel = getenv("SV_VIEW_FPS_BUSY") != nullptr;
    if (busy_panel) fill_busy_panel();
    print_memory("first");
    for (int v : VIEWS) time_view(0, v, n);
    print_memory("earth");
    APPLICATION_handlemenu(617);
    if (env.planet != 1) {
        printf("fail no switch to Mars\n");
        return 4;
    }
    print_memory("to-mars");
    for (int v : VIEWS) time_view(1, v, n);
    print_memory("mars");
    APPLICATION_handlemenu(616);
    print_memory("to-earth");
    APPLICATION_handlemenu(1500);
    frames(60);
    print_memory("back");
    // More visits, for a look at whether each one keeps more (SV_VIEW_FPS_VISITS, default 1).
    const char* visits = getenv("SV_VIEW_FPS_VISITS");
    for (int k = 1; visits && k < atoi(visits) && k <= 9; k++) {
        APPLICATION_handlemenu(617);
        for (int v : VIEWS) {
            APPLICATION_handlemenu(v);
            frames(60);
        }
        APPLICATION_handlemenu(616);
        APPLICATION_handlemenu(1500);
        frames(60);
        print_memory(("back" + std::to_string(k + 1)).c_str());
    }
    fflush(stdout);
    _exit(0);
}

// ---- the parent ----

struct sample_struct {
    double fps, cpu_ms, main_ms, frags;
    double off_ms = -1, off_cpu = -1, on_ms = -1, on_cpu = -1, off_frags = -1, on_frags = -1, off_main = -1, on_main = -1;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}
double least(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double most(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// One child run; two: held to the two CPUs of cpus with LP_NUM_THREADS=2.
bool one_run(const char* self, const std::string& root, int n, const int cpus[2], bool two,
             std::map<std::pair<int, int>, std::vector<sample_struct>>& views, std::map<std::string, std::vector<double>>& mem)
{
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        if (two) {
            setenv("LP_NUM_THREADS", "2", 1);
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(cpus[0], &set);
            CPU_SET(cpus[1], &set);
            if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(6);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const std::string f = std::to_string(n);
        execl(self, self, "--child", root.c_str(), f.c_str(), (char*)nullptr);
        _exit(5);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    ssize_t got;
    while ((got = read(out[0], buf, sizeof buf)) > 0) text.append(buf, (size_t)got);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    int seen = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        int planet, view, fr;
        double w, c, m;
        long rss, hwm;
        char when[32];
        if (sscanf(line.c_str(), "view %d %d %d %lf %lf %lf", &planet, &view, &fr, &w, &c, &m) == 6 && w > 0.0) {
            views[{planet, view}].push_back({fr / w, 1e3 * c / fr, 1e3 * m / fr, -1.0});
            seen++;
        } else if (double f; sscanf(line.c_str(), "frags %d %d %lf", &planet, &view, &f) == 3) {
            if (!views[{planet, view}].empty()) views[{planet, view}].back().frags = f;
        } else if (double w0, c0, w1, c1, g0, g1, m0, m1;
                   sscanf(line.c_str(), "alt %d %d %d %lf %lf %lf %lf %lf %lf %lf %lf", &planet, &view, &fr, &w0, &c0, &w1, &c1, &g0,
                          &g1, &m0, &m1) == 11 && fr > 0) {
            if (!views[{planet, view}].empty()) {
                sample_struct& s = views[{planet, view}].back();
                s.off_ms = 1e3 * w0 / fr, s.off_cpu = 1e3 * c0 / fr, s.on_ms = 1e3 * w1 / fr, s.on_cpu = 1e3 * c1 / fr;
                s.off_frags = g0 / fr, s.on_frags = g1 / fr;
                s.off_main = 1e3 * m0 / fr, s.on_main = 1e3 * m1 / fr;
            }
        } else if (sscanf(line.c_str(), "mem %31s %ld %ld", when, &rss, &hwm) == 3) {
            mem[std::string(when) + " rss"].push_back((double)rss / 1024.0);
            mem[std::string(when) + " peak"].push_back((double)hwm / 1024.0);
        } else if (sscanf(line.c_str(), "heap %31s %ld", when, &rss) == 2) {
            mem[std::string(when) + " heap"].push_back((double)rss / 1024.0);
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || seen != 6) {
        fprintf(stderr, "view_fps_bench: the child failed (status %d): %s\n", status, text.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && !strcmp(argv[1], "--child")) return child(argv[2], std::max(1, atoi(argv[3])));
    int runs = 3, n = 200, visits = 1, cpus[2] = {-1, -1};
    bool all = true, two = true;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, atoi(argv[++i]));
        else if (!strcmp(argv[i], "--frames") && i + 1 < argc) n = std::max(1, atoi(argv[++i]));
        else if (!strcmp(argv[i], "--cpus") && i + 1 < argc && sscanf(argv[i + 1], "%d,%d", &cpus[0], &cpus[1]) == 2) i++;
        else if (!strcmp(argv[i], "--direct")) setenv("SV_VIEW_FPS_DIRECT", "1", 1);
        else if (!strcmp(argv[i], "--busy-panel")) setenv("SV_VIEW_FPS_BUSY", "1", 1);
        else if (!strcmp(argv[i], "--clouds") && i + 1 < argc) setenv("SV_VIEW_FPS_CLOUDS", argv[++i], 1);
        else if (!strcmp(argv[i], "--above")) setenv("SV_VIEW_FPS_ABOVE", "1", 1);
        else if (!strcmp(argv[i], "--alternate") && i + 1 < argc && strstr(" strips sky skirt cover kept puffs clouds ", (" " + std::string(argv[i + 1]) + " ").c_str()))
            setenv("SV_VIEW_FPS_ALTERNATE", argv[++i], 1);
        else if (!strcmp(argv[i], "--visits") && i + 1 < argc) {
            visits = std::clamp(atoi(argv[++i]), 1, 9);
            setenv("SV_VIEW_FPS_VISITS", std::to_string(visits).c_str(), 1);
        }
        else if (!strcmp(argv[i], "--only") && i + 1 < argc) {
            all = !strcmp(argv[++i], "all");
            two = !all;
        } else {
            fprintf(stderr, "usage: view_fps_bench [--runs N] [--frames N] [--cpus A,B] [--only all|two] [--clouds T] "
                            "[--above] [--visits N] [--direct] [--busy-panel] [--alternate strips|sky|skirt|cover|kept|puffs|clouds]\n");
            return 2;
        }
    }
    if (cpus[0] < 0) {   // the first two CPUs this process may use
        cpu_set_t set;
        sched_getaffinity(0, sizeof set, &set);
        for (int c = 0, k = 0; c < CPU_SETSIZE && k < 2; c++)
            if (CPU_ISSET(c, &set)) cpus[k++] = c;
    }
    setenv("AERODECK_AUTOANSWER", "1", 1);
    setenv("AERODECK_NO_PACING", "1", 1);   // frames as fast as they come: no 60-Hz wait, no swap interval
    char self[4096];
    const ssize_t k = readlink("/proc/self/exe", self, sizeof self - 1);
    if (k <= 0) return 2;
    self[k] = 0;

    // One copy of the application folder for every run: the runs leave no preferences.
    char tmpl[] = "/tmp/aerodeck-view-fps-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const std::string root = tmpl;
    std::error_code ec;
    fs::copy(SV_APP_DIR, root + "/app", fs::copy_options::recursive, ec);
    if (ec) {
        fprintf(stderr, "view_fps_bench: cannot copy %s: %s\n", SV_APP_DIR, ec.message().c_str());
        return 1;
    }

    int failed = 0;
    for (int cores = 0; cores < 2; cores++) {
        if ((cores == 0 && !all) || (cores == 1 && !two)) continue;
        std::map<std::pair<int, int>, std::vector<sample_struct>> views;
        std::map<std::string, std::vector<double>> mem;
        // Runs of both kinds alternate poorly on a busy machine; each kind runs in a block.
        for (int r = 0; r < runs; r++)
            if (!one_run(self, root, n, cpus, cores == 1, views, mem)) failed = 1;
        if (cores == 0) printf("all cores (LP_NUM_THREADS unset), %d runs of %d frames a view:\n", runs, n);
        else printf("two cores (LP_NUM_THREADS=2, CPUs %d and %d), %d runs of %d frames a view:\n", cpus[0], cpus[1], runs, n);
        printf("  %-6s %-8s %17s %21s %21s %14s\n", "planet", "view", "fps min / median", "CPU ms/frame min/med",
               "main ms/frame min/med", "M fragments");
        for (int planet = 0; planet < 2; planet++)
            for (int v : VIEWS) {
                std::vector<double> f, c, m, g;
                for (const sample_struct& s : views[{planet, v}]) {
                    f.push_back(s.fps);
                    c.push_back(s.cpu_ms);
                    m.push_back(s.main_ms);
                    if (s.frags >= 0.0) g.push_back(s.frags / 1e6);
                }
                printf("  %-6s %-8s %7.1f / %7.1f %9.2f / %9.2f %9.2f / %9.2f %14.2f\n", planet ? "Mars" : "Earth",
                       view_name(v), least(f), median(f), least(c), median(c), least(m), median(m),
                       g.empty() ? -1.0 : median(g));
            }
        if (const char* a = getenv("SV_VIEW_FPS_ALTERNATE")) {
            printf("  %s off / on in turns, medians: frame ms off / on, CPU ms off / on, M fragments off / on, main ms off / on\n",
                   a);
            for (int planet = 0; planet < 2; planet++)
                for (int v : VIEWS) {
                    std::vector<double> w0, c0, w1, c1, g0, g1, m0, m1;
                    for (const sample_struct& s : views[{planet, v}])
                        if (s.off_ms >= 0.0) {
                            w0.push_back(s.off_ms), c0.push_back(s.off_cpu), w1.push_back(s.on_ms), c1.push_back(s.on_cpu);
                            g0.push_back(s.off_frags / 1e6), g1.push_back(s.on_frags / 1e6);
                            m0.push_back(s.off_main), m1.push_back(s.on_main);
                        }
                    printf("  %-6s %-8s %7.2f / %7.2f %9.2f / %9.2f %7.2f / %7.2f %7.2f / %7.2f\n", planet ? "Mars" : "Earth",
                           view_name(v), median(w0), median(w1), median(c0), median(c1), median(g0), median(g1), median(m0),
                           median(m1));
                }
        }
        for (int v : VIEWS) {
            std::vector<double> ew, mw, ec, mc;
            for (const sample_struct& s : views[{0, v}]) {
                ew.push_back(1.0 / s.fps);
                ec.push_back(s.cpu_ms);
            }
            for (const sample_struct& s : views[{1, v}]) {
                mw.push_back(1.0 / s.fps);
                mc.push_back(s.cpu_ms);
            }
            printf("  Mars / Earth, %-7s view (medians): %.2f wall per frame, %.2f CPU per frame\n", view_name(v),
                   median(ew) > 0.0 ? median(mw) / median(ew) : 0.0, median(ec) > 0.0 ? median(mc) / median(ec) : 0.0);
        }
        // The heap in use tells the program's and the driver's allocations from pages a
        // freed block left behind; the points after each switch show what a switch frees.
        printf("  memory, MiB medians:  %9s %9s %12s\n", "peak", "resident", "heap in use");
        std::vector<std::pair<std::string, std::string>> points = {
            {"first", "at the first frame"},       {"earth", "after the Earth views"},
            {"to-mars", "just switched to Mars"},  {"mars", "after the Mars views"},
            {"to-earth", "just back on Earth"},    {"back", "back on Earth, 60 frames"}};
        for (int k = 2; k <= visits; k++)
            points.push_back({"back" + std::to_string(k), "back after visit " + std::to_string(k)});
        for (const auto& [when, label] : points)
            printf("    %-28s %9.0f %9.0f %12.0f\n", label.c_str(), median(mem[when + " peak"]),
                   median(mem[when + " rss"]), median(mem[when + " heap"]));
        const std::vector<double>& p = mem["back peak"];
        printf("    peak back on Earth, min / max: %.0f / %.0f\n", least(p), most(p));
        fflush(stdout);
    }
    fs::remove_all(root, ec);
    return failed;
}
