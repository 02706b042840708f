// Rules of the shell that need no window.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdint>
#include <vector>

#include "shell/HL_TYPES.h"
#include "shell/mem_zero.h"
#include "shell/pacing.h"
#include "shell/platform/platform.h"
#include "tests/shell/stepped_clock.h"
#include "shell/startup.h"
#include "shell/window.h"

TEST(InterfaceArea, MapsTheLogicalAreaOntoTheScreen)
{
    struct Case { int w, h; float scale, x_off, y_off; };
    const Case cases[] = {
        {1024, 768, 1.0f, 0.0f, 0.0f},
        {1280, 1024, 1.25f, 0.0f, 51.2f},
        {1920, 1080, 1.40625f, 170.6667f, 0.0f},
        {2048, 1536, 2.0f, 0.0f, 0.0f},
        {1024, 600, 1.0f, 0.0f, -168.0f},   // smaller than the area: never below one pixel per unit
    };
    for (const Case& c : cases) {
        mnw.x_res_now = c.w;
        mnw.y_res_now = c.h;
        MACIBM_set_interface_area();
        EXPECT_NEAR(mnw.xy_scale, c.scale, 1e-5) << c.w << "x" << c.h;
        EXPECT_NEAR(mnw.x_off, c.x_off, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(mnw.y_off, c.y_off, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(mnw.x1_pix, -c.x_off, 1e-3);
        EXPECT_NEAR(mnw.x2_pix, c.x_off + 1024, 1e-3);
        EXPECT_EQ(mnw.y1_pix, 0.0f);
        EXPECT_NEAR(mnw.y2_pix, c.y_off + 768, 1e-3);
    }
}

// The version by its number (Mesa's 4.5 context was once taken for older than 1.2),
// the extensions by substring.
TEST(OpenGLProbe, FindsTheVersionByNumberAndExtensionsBySubstring)
{
    struct Case { const char* version; const char* ext; gl_caps_struct want; };
    const Case cases[] = {
        {"1.3.0", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"2.1 Mesa", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"1.2", "", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"1.0", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"Mesa 4.5", "", {0, 0, 0, 0, 0, 0, 0, 0}},           // no number first: not known to be 1.2
        {"1.1", "GL_ARB_multitexture GL_EXT_texture_env_add", {0, 0, 0, 1, 1, 0, 0, 0}},
        {"4.5", "GL_A GL_SGIS_texture_edge_clamp GL_NV_fog_distance", {1, 1, 0, 0, 0, 1, 0, 0}},
        {"4.5", "GL_EXT_texture_compression_s3tc", {1, 0, 0, 0, 0, 0, 0, 1}},  // at the very end
        {"4.5", "GL_ARB_texture_compression_bptc", {1, 0, 0, 0, 0, 0, 1, 0}},  // a plain substring test
        {"1.5", "GL_EXT_texture_edge_clamp", {1, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const gl_caps_struct f = MACIBM_gl_findings(c.version, c.ext);
        EXPECT_EQ(f.opengl_12, c.want.opengl_12) << c.version << " " << c.ext;
        EXPECT_EQ(f.clamp_SGI, c.want.clamp_SGI) << c.ext;
        EXPECT_EQ(f.clamp_ARB, c.want.clamp_ARB) << c.ext;
        EXPECT_EQ(f.mul_tex, c.want.mul_tex) << c.ext;
        EXPECT_EQ(f.env_add, c.want.env_add) << c.ext;
        EXPECT_EQ(f.dis_fog, c.want.dis_fog) << c.ext;
        EXPECT_EQ(f.comp_ARB, c.want.comp_ARB) << c.ext;
        EXPECT_EQ(f.comp_S3TC, c.want.comp_S3TC) << c.ext;
    }
}

TEST(CockpitImage, FollowsTheView)
{
    struct Case { int view, lit, lit_avail, want; };
    const Case cases[] = {
        {1500, 0, 1, 0}, {1500, 1, 1, 8}, {1520, 1, 0, 0}, {1506, 0, 0, 1}, {1513, 0, 0, 1},
        {1508, 0, 0, 2}, {1510, 0, 0, 3}, {1511, 0, 0, 4}, {1509, 0, 0, 5}, {1507, 0, 0, 6},
        {1505, 0, 0, 7}, {1512, 0, 0, 7}, {1530, 1, 1, 0},
    };
    for (const Case& c : cases) {
        ren.view_type_act = c.view;
        ren.cockpit_lite_on = c.lit;
        ren.view_bmp_avail[8] = c.lit_avail;
        EXPECT_EQ(return_cockpit_array(), c.want) << c.view;
    }
}

// Nothing paced the frames: a static dialog drew some 370 a second and every window burnt
// its cores. Over ten seconds of a stand-in clock, frames of each cost come at most 60 a
// second (a few while hidden), and frames slower than that are never held back.
TEST(Pacing, HoldsFramesToSixtyASecondAndAFewWhileHidden)
{
    struct Case { const char* what; double cost_a, cost_b; int hidden; int lo, hi; };
    const Case cases[] = {
        {"a static dialog", 0.0005, 0.0005, 0, 599, 601},
        {"a busy frame", 0.012, 0.012, 0, 599, 601},
        {"uneven frames, 15 ms on average", 0.005, 0.025, 0, 598, 601},
        {"slow frames", 0.030, 0.030, 0, 333, 334},
        {"hidden", 0.0005, 0.0005, 1, 39, 41},
    };
    for (const Case& c : cases) {
        pace_struct p{};
        double now = 100.0;
        const double end = now + 10.0;
        int frames = 0;
        while (now < end) {
            now += frames % 2 ? c.cost_b : c.cost_a;   // the frame's own work
            frames++;
            const double wait = PACE_wait(&p, now, c.hidden);
            EXPECT_GE(wait, 0.0) << c.what;
            now += wait;
        }
        EXPECT_GE(frames, c.lo) << c.what;
        EXPECT_LE(frames, c.hi) << c.what;
    }

    // A long frame (a load) is followed by one paced frame, not a burst of catching up;
    // shown again, the window waits one short frame, not the rest of a hidden one.
    pace_struct p{};
    EXPECT_EQ(PACE_wait(&p, 1.0, 0), 0.0);
    EXPECT_NEAR(PACE_wait(&p, 1.001, 0), 1.0 / 60 - 0.001, 1e-9);
    EXPECT_EQ(PACE_wait(&p, 3.0, 0), 0.0);
    EXPECT_NEAR(PACE_wait(&p, 3.001, 0), 1.0 / 60 - 0.001, 1e-9);
    EXPECT_NEAR(PACE_wait(&p, 4.0, 1), 0.0, 1e-9);
    EXPECT_NEAR(PACE_wait(&p, 4.001, 1), 0.25 - 0.001, 1e-9);
    EXPECT_LE(PACE_wait(&p, 4.002, 0), 1.0 / 60);
}

// Pages never touched are left alone; everything else, including a file's private
// pages that were never read (they hold the file, not zeros), ends zero.
TEST(MemZero, SkipsOnlyPagesNeverTouched)
{
    const size_t page = 4096, n = 4 * page;
    unsigned char* anon = (unsigned char*)mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(anon, MAP_FAILED);
    anon[page + 7] = 1;                     // written
    volatile unsigned char r = anon[2 * page];   // only read: the shared zero page
    (void)r;
    std::vector<uint8_t> fresh;
    ASSERT_TRUE(MEM_untouched(anon, n, fresh));
    EXPECT_EQ(fresh, (std::vector<uint8_t>{1, 0, 0, 1}));
    MEM_zero(anon + 3, n - 3);
    ASSERT_TRUE(MEM_untouched(anon + 5, 1, fresh));   // the page holding the span, still untouched
    EXPECT_EQ(fresh, (std::vector<uint8_t>{1}));
    for (size_t k = 0; k < n; k++) ASSERT_EQ(anon[k], 0) << k;
    munmap(anon, n);

    // the program's zero-filled globals, as the shared records are
    static unsigned char global[16 * 4096];
    const size_t mid = (size_t)(4096 - (uintptr_t)global % 4096) + 4 * page;   // a page of its own
    global[mid + page] = 3;
    ASSERT_TRUE(MEM_untouched(global + mid, 2 * page, fresh));
    EXPECT_EQ(fresh, (std::vector<uint8_t>{1, 0}));
    MEM_zero(global, sizeof global);
    EXPECT_EQ(global[mid + page], 0);

    char name[] = "/tmp/aerodeck-memzero-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::vector<unsigned char> ones(n, 1);
    ASSERT_EQ(write(fd, ones.data(), n), (ssize_t)n);
    unsigned char* file = (unsigned char*)mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    close(fd);
    unlink(name);
    ASSERT_NE(file, MAP_FAILED);
    MEM_untouched(file, n, fresh);
    EXPECT_EQ(fresh, std::vector<uint8_t>(4, 0));
    MEM_zero(file, n);
    for (size_t k = 0; k < n; k++) ASSERT_EQ(file[k], 0) << k;
    munmap(file, n);
}

// A process forked after its parent looked at the page map sees its own pages.
TEST(MemZero, AForkedProcessReadsItsOwnPages)
{
    static unsigned char global[8 * 4096];
    const size_t mid = (size_t)(4096 - (uintptr_t)global % 4096) + 2 * 4096;
    std::vector<uint8_t> fresh;
    ASSERT_TRUE(MEM_untouched(global + mid, 1, fresh));
    ASSERT_EQ(fresh, (std::vector<uint8_t>{1}));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        global[mid] = 9;
        MEM_zero(global, sizeof global);
        _exit(global[mid] == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's written page was left as it was";
}

// Two stepped runs from one start read the same times bit for bit however late each
// clock was made: the frame's pulses compare those times against their periods, so a
// start taken from the wall moved them by a frame from run to run.
TEST(SteppedClock, FromAStartReadsTheSameTimesWhenMadeLater)
{
    auto run = [] {
        SteppedClock clock(1.0 / 30.0, 10.0);
        std::vector<double> t;
        for (int k = 0; k < 40; k++) {
            t.push_back(PLAT_seconds());
            clock.tick();
        }
        return t;
    };
    const std::vector<double> first = run();
    usleep(20000);
    EXPECT_EQ(run(), first);
    EXPECT_EQ(first[0], 10.0);
    EXPECT_LT(PLAT_seconds(), 10.0);   // the wall's own clock again once the stepped one is gone
}
