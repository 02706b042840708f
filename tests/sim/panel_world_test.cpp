// The default flight's forward view with the shipped plug-in manager loaded: with no
// plug-in that can refuse the cockpit backdrop, the world is not drawn under the
// backdrop's opaque rows (fewer samples a frame than with the world drawn everywhere,
// the same picture); with one that answers 0 to the backdrop's phase, the world shows
// there as when it is drawn everywhere. The sky drawn after the ground: the same picture
// in every view by day and by night, fewer samples. The runways' depth before the
// terrain: the same picture in every view, and none written when a plug-in refuses the
// airports. The puffs about the aircraft on Mars
// drawn thinner, looking the same; a broken cumulus layer drawn as a thicker share where
// it lies deep, keeping its look. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "io/plugin_host.h"
#include "panel/gauges/panel_cache.h"
#include "render/cloud_draw.h"
#include "render/clouds.h"
#include "render/puffs.h"
#include "world/world_lists.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/shell/stepped_clock.h"
#include "tests/sim/frame_pictures.h"
#include "tests/sim/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr GLenum SAMPLES_PASSED = 0x8914;
constexpr GLenum FRAGMENT_INVOCATIONS = 0x82F4;
constexpr GLenum QUERY_RESULT = 0x8866;

// The clock the case's frames step, set by the start.
SteppedClock* stepping = nullptr;

// One frame of the loop, on the case's clock.
void step_frame()
{
    stepping->tick();
    MACIBM_event_proc();
}

struct PanelWorld : testing::Test {
    SimFolder folder;
    std::unique_ptr<SteppedClock> own_clock;
    ~PanelWorld() override { stepping = nullptr; }

    // The program started with the shipped manager and the named samples as plug-ins,
    // flying the forward view; on the clock given, stepped at each frame.
    void start(const std::vector<std::string>& samples, SteppedClock* clock = nullptr)
    {
        // A case without a clock of its own gets one: on the wall's, the start's frames
        // fell at other moments from run to run, the aircraft and camera a little elsewhere,
        // and a far pixel where a strip meets the hills went either way between two orders.
        if (!clock) {
            own_clock = std::make_unique<SteppedClock>(1.0 / 30.0, FIXED_MOMENT);
            clock = own_clock.get();
        }
        stepping = clock;
        const std::string plugins = folder.app + "Resources/plugins/";
        fs::copy_file(SVHK_LIBRARY, plugins + "SVHK.so", fs::copy_options::overwrite_existing);
        for (const std::string& s : samples) fs::copy_file(std::string(SVHK_SAMPLES) + "/" + s + ".svh", plugins + s + ".svh");
        const auto frame = [clock] {
            MACIBM_event_proc();
            clock->tick();
        };
        init_sim();
        for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) frame();
        ASSERT_EQ(mnw.top_win, 0);
        ASSERT_NE(svp.svhkDLL, nullptr);
        APPLICATION_handlemenu(1500);
        for (int k = 0; k < 5; k++) frame();
        ASSERT_EQ(ren.view_type_act, 1500);
    }

    // s on the program's clock that no run of these cases reaches on the wall: a stepped
    // clock started there gives a case the same frames whenever it runs.
    static constexpr double FIXED_MOMENT = 600.0;

    // What the query of target counted over one frame of the loop.
    static GLuint64 frame_count(GLenum target)
    {
        using gen_f = void (*)(GLsizei, GLuint*);   // glDeleteQueries has the same form
        using begin_f = void (*)(GLenum, GLuint);
        using end_f = void (*)(GLenum);
        using result_f = void (*)(GLuint, GLenum, GLuint64*);
        static const auto gen = (gen_f)SDL_GL_GetProcAddress("glGenQueries");
        static const auto begin = (begin_f)SDL_GL_GetProcAddress("glBeginQuery");
        static const auto end = (end_f)SDL_GL_GetProcAddress("glEndQuery");
        static const auto result = (result_f)SDL_GL_GetProcAddress("glGetQueryObjectui64v");
        static const auto drop = (gen_f)SDL_GL_GetProcAddress("glDeleteQueries");
        GLuint q = 0;
        gen(1, &q);
        begin(target, q);
        step_frame();
        end(target);
        GLuint64 n = 0;
        result(q, QUERY_RESULT, &n);
        drop(1, &q);
        return n;
    }

    // The samples that passed the depth and scissor tests in one frame of the loop.
    static unsigned frame_samples() { return (unsigned)frame_count(SAMPLES_PASSED); }

    // Fragment-shader invocations of one frame of the loop: every fragment the rasteriser
    // shades, those the depth test then rejects included.
    static double frame_fragments() { return (double)frame_count(FRAGMENT_INVOCATIONS); }

    // The frame's picture as drawn now, the flight held still, the sky drawn last or
    // first, the strips' depth before the terrain or not.
    static std::vector<unsigned char> still_picture(int cover_panel, int sky_last = 1, int strips_first = 1)
    {
        dome_cover_panel = cover_panel;
        dome_sky_last = sky_last;
        dome_strips_first = strips_first;
        const frame_picture_struct p = FP_still();
        dome_cover_panel = dome_sky_last = dome_strips_first = 1;
        return p.px;
    }

    static size_t differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i];
        return n;
    }
};

}  // namespace

TEST_F(PanelWorld, WithNoPluginForTheBackdropTheWorldIsNotDrawnUnderIt)
{
    start({});
    int lo = -1, hi = -1;
    ASSERT_TRUE(OGL_background_cover(&lo, &hi));
    ASSERT_EQ(lo, 0) << "the default aircraft's panel at the bottom";
    const double covered = (double)mnw.x_res_now * (hi - lo + 1);
    ASSERT_GT(covered, 0.1 * mnw.x_res_now * mnw.y_res_now);

    // Frames of the loop taken in turns, the world drawn everywhere and kept above the panel.
    unsigned everywhere = 0, above = 0;
    for (int k = 0; k < 3; k++) {
        dome_cover_panel = 0;
        everywhere += frame_samples();
        dome_cover_panel = 1;
        above += frame_samples();
    }
    // At least the sky under the panel's rows is not drawn.
    EXPECT_LT(above + 3 * 0.9 * covered, (double)everywhere) << above << " samples against " << everywhere;
    const std::vector<unsigned char> everywhere_px = still_picture(0), above_px = still_picture(1);
    PICT_save("panel_world_shipped_manager", mnw.x_res_now, mnw.y_res_now, above_px);
    EXPECT_EQ(differing(everywhere_px, above_px), 0u) << "the picture stays the same";
}

TEST_F(PanelWorld, WithAPluginThatRefusesTheBackdropTheWorldShowsUnderIt)
{
    start({"no_backdrop"});
    const std::vector<unsigned char> everywhere = still_picture(0), shortcut = still_picture(1);
    PICT_save("panel_world_no_backdrop", mnw.x_res_now, mnw.y_res_now, shortcut);
    EXPECT_EQ(differing(everywhere, shortcut), 0u);
    // and that is the world, not the panel: the rows the backdrop would cover are not one colour
    int lo = -1, hi = -1;
    ASSERT_TRUE(OGL_background_cover(&lo, &hi));
    size_t unlike_first = 0;
    for (int y = lo; y <= hi; y++)
        for (int x = 0; x < mnw.x_res_now; x++)
            for (int c = 0; c < 3; c++)
                unlike_first += shortcut[((size_t)y * mnw.x_res_now + x) * 3 + c] != shortcut[c];
    EXPECT_GT(unlike_first, 1000u);
}

namespace {

struct sky_case_struct {
    const char* name;
    int view;
    float zulu_h, local_h;   // KSBD's local time is zulu less 8 hours
    bool rain;               // under an overcast, raining
};
const sky_case_struct SKY_CASES[] = {
    {"forward by day", 1500, 20, 12, false},
    {"chase by day", 1518, 20, 12, false},
    {"view 1525 by day", 1525, 20, 12, false},
    {"chase at night", 1518, 8, 0, false},
    {"forward in rain", 1500, 20, 12, true},
};

// The case's view, time and weather, flown for a few frames.
void fly_case(const sky_case_struct& c)
{
    mnw.zulu_time = c.zulu_h * 3600.0f;
    mnw.locl_time = c.local_h * 3600.0f;
    atm.cld_type[0] = c.rain ? 5 : 0;
    atm.base_h_MSL[0] = 4000.0f;
    atm.tops_h_MSL[0] = 7000.0f;
    atm.rain_set = c.rain ? 1.0f : 0.0f;
    APPLICATION_handlemenu(c.view);
    for (int k = 0; k < 5; k++) step_frame();
}

// Samples of frames in turns with the sky drawn first and last: {first, last}.
std::pair<unsigned, unsigned> sky_samples(const sky_case_struct& c)
{
    fly_case(c);
    unsigned first = 0, last = 0;
    // The panel drawn directly: the kept panel draws again the instruments that moved
    // since the frame before, more after a longer frame, which is no part of the sky's order.
    PCACHE_enabled = 0;
    for (int k = 0; k < 3; k++) {
        dome_sky_last = 0;
        first += PanelWorld::frame_samples();
        dome_sky_last = 1;
        last += PanelWorld::frame_samples();
    }
    PCACHE_enabled = 1;
    return {first, last};
}

}  // namespace

TEST_F(PanelWorld, TheSkyDrawnAfterTheGroundKeepsThePictureAndSkipsWhatTheGroundHides)
{
    start({});
    const double window = (double)mnw.x_res_now * mnw.y_res_now;
    for (const sky_case_struct& c : SKY_CASES) {
        const auto [first, last] = sky_samples(c);
        // the ground covers a fifth of the window at least, where the dome and skirt no longer pass
        EXPECT_LT(last + 3 * 0.2 * window, (double)first) << c.name << ": " << last << " samples against " << first;
        const std::vector<unsigned char> under = still_picture(1, 0), behind = still_picture(1, 1);
        PICT_save((std::string("sky_last_") + c.name).c_str(), mnw.x_res_now, mnw.y_res_now, behind);
        EXPECT_EQ(differing(under, behind), 0u) << c.name;
    }
}

// The hard strips' depth written before the terrain leaves every view as it was, the
// aircraft standing on the runway with its shadow, lights and wheels on the strip.
TEST_F(PanelWorld, TheStripsDepthBeforeTheTerrainKeepsThePictureOfEveryView)
{
    start({});
    for (const sky_case_struct& c : SKY_CASES) {
        fly_case(c);
        const std::vector<unsigned char> under = still_picture(1, 1, 0), first = still_picture(1, 1, 1);
        PICT_save((std::string("strips_first_") + c.name).c_str(), mnw.x_res_now, mnw.y_res_now, first);
        EXPECT_EQ(differing(under, first), 0u) << c.name;
    }
}

// A plug-in that answers 0 to the airports' phase: no strip is drawn over their depth, so
// none may be written, or the terrain under them would be missing.
TEST_F(PanelWorld, WithAPluginThatRefusesTheAirportsTheTerrainShowsWhereTheStripsWouldBe)
{
    start({"no_airports"});
    APPLICATION_handlemenu(1518);
    for (int k = 0; k < 5; k++) step_frame();
    const std::vector<unsigned char> under = still_picture(1, 1, 0), first = still_picture(1, 1, 1);
    PICT_save("strips_refused", mnw.x_res_now, mnw.y_res_now, first);
    EXPECT_EQ(differing(under, first), 0u);
}

// The puffs about the aircraft at the start on Mars (its engine's trail in the cold air,
// lying round the chase camera), drawn bounded: far fewer samples, the same look.
TEST_F(PanelWorld, ThePuffsAboutTheAircraftOnMarsAreDrawnThinnerAndLookTheSame)
{
    // The start itself on the stepped clock: on the wall's, its frames fell at other
    // moments from run to run, and the trail lay elsewhere.
    SteppedClock clock(1.0 / 30.0, FIXED_MOMENT);
    start({}, &clock);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    APPLICATION_handlemenu(617);   // to Mars
    ASSERT_EQ(env.planet, 1);
    // Midday there: the start keeps the default flight's zulu time, which is night at the
    // base, where the trail is dark on dark and shows in no picture.
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.zulu_time = fltwrap(mnw.locl_time - 3600.0f * (float)round(flt[0].dob_lon / 15.0), 0.0f, 86400.0f);
    APPLICATION_handlemenu(1518);
    // The start's roll until its trail shows.
    const auto roll = [&clock](int n) {
        for (int k = 0; k < n; k++) {
            clock.tick();
            MACIBM_event_proc();
        }
    };
    const auto without_puffs = [] {
        std::vector<vec_puf_struct> kept;
        kept.swap(vec_puf);
        std::vector<unsigned char> none = still_picture(1);
        kept.swap(vec_puf);
        return none;
    };
    const auto apart = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        double off = 0.0;
        for (size_t i = 0; i < a.size(); i++) off += std::abs((int)a[i] - (int)b[i]);
        return off;
    };
    roll(60);
    std::vector<unsigned char> all, none;
    for (int tries = 0; tries < 10; tries++) {
        puf_bounded = 0;
        all = still_picture(1);
        none = without_puffs();
        if (apart(all, none) > 0.25 * 255 * 0.05 * all.size()) break;
        roll(15);
    }
    ASSERT_GT(apart(all, none), 0.25 * 255 * 0.05 * all.size()) << "the puffs show";
    unsigned every = 0, bounded = 0;
    for (int k = 0; k < 3; k++) {
        puf_bounded = 0;
        every += frame_samples();
        puf_bounded = 1;
        bounded += frame_samples();
    }
    const double window = (double)mnw.x_res_now * mnw.y_res_now;
    EXPECT_LT(bounded + 3 * 0.5 * window, (double)every) << bounded << " samples against " << every;
    // The loop's frames moved the chase camera: the pictures compared are taken again, all
    // from where it stands now.
    puf_bounded = 0;
    all = still_picture(1);
    none = without_puffs();
    puf_bounded = 1;
    const std::vector<unsigned char> thinner = still_picture(1);
    PICT_save("mars_puffs_every_puff", mnw.x_res_now, mnw.y_res_now, all);
    PICT_save("mars_puffs_bounded", mnw.x_res_now, mnw.y_res_now, thinner);
    // Still the puffs' look: the share far nearer the picture with every puff than the
    // picture without them is.
    const double off_share = apart(all, thinner), off_none = apart(all, none);
    printf("samples %u bounded, %u every puff; away from every puff %.0f, without the puffs %.0f (%.3f)\n", bounded,
           every, off_share, off_none, off_share / off_none);
    EXPECT_LT(off_share, 0.4 * off_none) << "away from every puff " << off_share << ", without the puffs " << off_none;
    EXPECT_EQ(differing(thinner, still_picture(1)), 0u) << "the same puffs drawn again";
    puf_bounded = 0;   // the program's default again
}

namespace {

struct cloud_case_struct {
    const char* name;
    double ele;   // m above sea level, 0: the start on the runway
};
// Broken cumulus between 1,500 and 2,100 m from under it, inside it and above it.
const cloud_case_struct CLOUD_CASES[] = {
    {"below", 0.0},
    {"inside", 1800.0},
    {"above", 3000.0},
};

}  // namespace

// A broken cumulus layer in the chase view, paused at noon: where its puffs lie many deep
// on the screen a share of them is drawn, far fewer samples, and the layer keeps the look
// it has with every puff, from below, inside and above.
TEST_F(PanelWorld, ABrokenLayerIsDrawnThinnerWhereItLiesDeepAndKeepsItsLook)
{
    cloud_forget();   // the start after another in this process sets the field up again
    SteppedClock clock(1.0 / 30.0, FIXED_MOMENT);
    start({}, &clock);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    mnw.paused = 1;
    mnw.use_sys_time = 0;
    mnw.zulu_time = 20.0f * 3600.0f;
    mnw.locl_time = 12.0f * 3600.0f;
    APPLICATION_handlemenu(1518);
    const auto apart = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        double off = 0.0;
        for (size_t i = 0; i < a.size(); i++) off += std::abs((int)a[i] - (int)b[i]);
        return off;
    };
    const double window = (double)mnw.x_res_now * mnw.y_res_now;
    for (const cloud_case_struct& c : CLOUD_CASES) {
        flt_struct& f = flt[0];
        if (c.ele > 0.0) {
            f.dob_ele = c.ele;
            xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
        }
        atm.cld_type[0] = 4;
        atm.base_h_MSL[0] = 1500.0f;
        atm.tops_h_MSL[0] = 2100.0f;
        for (int k = 0; k < 60; k++) {   // the camera behind the aircraft, the puffs lit
            MACIBM_event_proc();
            clock.tick();
        }
        unsigned every = 0, bounded = 0;
        for (int k = 0; k < 3; k++) {
            cld_bounded = 0;
            every += frame_samples();
            cld_bounded = 1;
            bounded += frame_samples();
        }
        cld_bounded = 0;
        const std::vector<unsigned char> all = still_picture(1);
        cld_bounded = 1;
        const std::vector<unsigned char> thinner = still_picture(1);
        EXPECT_EQ(differing(thinner, still_picture(1)), 0u) << c.name << ": the same puffs drawn again";
        atm.cld_type[0] = 0;
        const std::vector<unsigned char> none = still_picture(1);
        PICT_save((std::string("clouds_every_puff_") + c.name).c_str(), mnw.x_res_now, mnw.y_res_now, all);
        PICT_save((std::string("clouds_bounded_") + c.name).c_str(), mnw.x_res_now, mnw.y_res_now, thinner);
        PICT_save((std::string("clouds_none_") + c.name).c_str(), mnw.x_res_now, mnw.y_res_now, none);
        const double off_share = apart(all, thinner), off_none = apart(all, none);
        printf("%s: samples %u bounded, %u every puff; away from every puff %.0f, without the layer %.0f (%.3f)\n",
               c.name, bounded, every, off_share, off_none, off_share / off_none);
        EXPECT_LT(bounded + 3 * 0.5 * window, (double)every) << c.name << ": " << bounded << " samples against " << every;
        EXPECT_LT(off_share, 0.35 * off_none) << c.name << ": away from every puff " << off_share << ", without the layer " << off_none;
    }
}

namespace {

struct skirt_case_struct {
    const char* name;
    int view;
    float zulu_h, local_h;
    double ele;    // m above sea level, 0: on the runway
    bool fewer;    // the skirt left to the clear: by night the stars below the horizon need it
};
// By day low and 3,000 m up, where the ground ends short of the horizon and the skirt
// shows below it, and by night with the stars down to the horizon.
const skirt_case_struct SKIRT_CASES[] = {
    {"forward by day", 1500, 20, 12, 0.0, true},
    {"chase by day", 1518, 20, 12, 0.0, true},
    {"view 1525 by day", 1525, 20, 12, 0.0, true},
    {"chase by day 3,000 m up", 1518, 20, 12, 3000.0, true},
    {"chase at night", 1518, 8, 0, 0.0, false},
    {"chase at night 3,000 m up", 1518, 8, 0, 3000.0, false},
};

}  // namespace

// With the sky drawn after the ground, the window cleared to the horizon skirt's colour
// instead of the skirt's opaque half drawn over it: by day far fewer fragments shaded, and
// the same picture in every view, low and high, by day and by night.
TEST_F(PanelWorld, TheSkirtLeftToTheClearKeepsThePictureAndShadesFewerFragments)
{
    start({});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const char* ext = (const char*)glGetString(GL_EXTENSIONS);
    ASSERT_TRUE(ext && strstr(ext, "GL_ARB_pipeline_statistics_query")) << "the rasteriser counts its fragments";
    mnw.paused = 1;
    mnw.use_sys_time = 0;
    const double window = (double)mnw.x_res_now * mnw.y_res_now;
    for (const skirt_case_struct& c : SKIRT_CASES) {
        mnw.zulu_time = c.zulu_h * 3600.0f;
        mnw.locl_time = c.local_h * 3600.0f;
        flt_struct& f = flt[0];
        if (c.ele > 0.0) {
            f.dob_ele = c.ele;
            xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
        }
        APPLICATION_handlemenu(c.view);
        for (int k = 0; k < 30; k++) step_frame();   // the chase camera settled behind
        double drawn = 0.0, cleared = 0.0;
        PCACHE_enabled = 0;   // the panel drawn alike in both
        for (int k = 0; k < 3; k++) {
            dome_skirt_clear = 0;
            drawn += PanelWorld::frame_fragments();
            dome_skirt_clear = 1;
            cleared += PanelWorld::frame_fragments();
        }
        PCACHE_enabled = 1;
        printf("%s: %.0f fragments a frame with the skirt drawn, %.0f cleared\n", c.name, drawn / 3, cleared / 3);
        if (c.fewer) {
            EXPECT_LT(cleared + 3 * 0.15 * window, drawn) << c.name << ": " << cleared << " fragments against " << drawn;
        }
        dome_skirt_clear = 0;
        const std::vector<unsigned char> whole = still_picture(1);
        dome_skirt_clear = 1;
        const std::vector<unsigned char> clear = still_picture(1);
        PICT_save((std::string("skirt_cleared_") + c.name).c_str(), mnw.x_res_now, mnw.y_res_now, clear);
        EXPECT_EQ(differing(whole, clear), 0u) << c.name;
    }
}
