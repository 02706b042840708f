// The default flight's forward view with the shipped plug-in manager loaded: with no
// plug-in that can refuse the cockpit backdrop, the world is not drawn under the
// backdrop's opaque rows (fewer samples a frame than with the world drawn everywhere,
// the same picture); with one that answers 0 to the backdrop's phase, the world shows
// there as when it is drawn everywhere. AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL.h>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics2d/draw2d.h"
#include "io/plugin_host.h"
#include "render/world_frame.h"
#include "shell/HL_TYPES.h"
#include "shell/app_callbacks.h"
#include "shell/frame.h"
#include "sim/sim_startup.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/sim/frame_pictures.h"
#include "tests/sim/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr GLenum SAMPLES_PASSED = 0x8914;
constexpr GLenum QUERY_RESULT = 0x8866;

struct PanelWorld : testing::Test {
    SimFolder folder;

    // The program started with the shipped manager and the named samples as plug-ins,
    // flying the forward view.
    void start(const std::vector<std::string>& samples)
    {
        const std::string plugins = folder.app + "Resources/plugins/";
        fs::copy_file(SVHK_LIBRARY, plugins + "SVHK.so", fs::copy_options::overwrite_existing);
        for (const std::string& s : samples) fs::copy_file(std::string(SVHK_SAMPLES) + "/" + s + ".svh", plugins + s + ".svh");
        init_sim();
        for (int k = 0; k < 3000 && !(mnw.top_win == 0 && !mnw.paused); k++) MACIBM_event_proc();
        ASSERT_EQ(mnw.top_win, 0);
        ASSERT_NE(svp.svhkDLL, nullptr);
        APPLICATION_handlemenu(1500);
        for (int k = 0; k < 5; k++) MACIBM_event_proc();
        ASSERT_EQ(ren.view_type_act, 1500);
    }

    // The samples that passed the depth and scissor tests in one frame of the loop.
    static unsigned frame_samples()
    {
        using gen_f = void (*)(GLsizei, GLuint*);   // glDeleteQueries has the same form
        using begin_f = void (*)(GLenum, GLuint);
        using end_f = void (*)(GLenum);
        using result_f = void (*)(GLuint, GLenum, GLuint*);
        static const auto gen = (gen_f)SDL_GL_GetProcAddress("glGenQueries");
        static const auto begin = (begin_f)SDL_GL_GetProcAddress("glBeginQuery");
        static const auto end = (end_f)SDL_GL_GetProcAddress("glEndQuery");
        static const auto result = (result_f)SDL_GL_GetProcAddress("glGetQueryObjectuiv");
        static const auto drop = (gen_f)SDL_GL_GetProcAddress("glDeleteQueries");
        GLuint q = 0;
        gen(1, &q);
        begin(SAMPLES_PASSED, q);
        MACIBM_event_proc();
        end(SAMPLES_PASSED);
        GLuint n = 0;
        result(q, QUERY_RESULT, &n);
        drop(1, &q);
        return n;
    }

    // The frame's picture as drawn now, the flight held still.
    static std::vector<unsigned char> still_picture(int cover_panel)
    {
        dome_cover_panel = cover_panel;
        const frame_picture_struct p = FP_still();
        dome_cover_panel = 1;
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
