// The real plug-in manager with the overlay sample in the simulator's flight view at
// KSBD, drawn under Xvfb: the sample's dark box halves what is under it and its text
// keeps its colour; its phase-20 answer of 0 leaves the scenery objects undrawn while the
// phase after them is still called.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"
#include "tests/graphics2d/gl_record.h"
#include "tests/graphics2d/picture_save.h"
#include "tests/render/frame_fixture.h"
#include "world/objects.h"
#include "world/world_lists.h"

namespace fs = std::filesystem;

namespace {

class PluginPicture : public Frame {
protected:
    void SetUp() override
    {
        const std::string plugins = folder.app + "Resources/plugins/";
        fs::copy_file(SVHK_LIBRARY, plugins + "SVHK.so");
        fs::copy_file(plugins + "samples/overlay.svh", plugins + "overlay.svh");
        Frame::SetUp();
        hook_forward = 1;
        mnw.top_win = 0;   // flying: no screen keeps the phases from the plug-ins
    }
    template <class F> F api(const char* name) const { return reinterpret_cast<F>(SVFindSymbol(svp.svhkDLL, name)); }
    void set(const char* name, int value) const
    {
        void* ref = api<void* (*)(const char*)>("SVHKFindDataRef")(name);
        ASSERT_NE(ref, nullptr) << name;
        api<void (*)(void*, int)>("SVHKSetDatai")(ref, value);
    }
};

bool in_box(int x, int y) { return x >= 100 && x < 400 && y >= 150 && y < 300; }
bool in_text_band(int x, int y) { return x >= 110 && x < 360 && y >= 240 && y < 280; }

}  // namespace

TEST_F(PluginPicture, TheDarkBoxHalvesTheViewUnderItAndTheTextKeepsItsColour)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    set("samples/overlay/show", 0);
    FRAME_pixels();
    const frame_pixels_struct plain = FRAME_pixels();
    set("samples/overlay/show", 1);
    const frame_pixels_struct over = FRAME_pixels();
    PICT_save("ksbd_plugin_overlay", over.w, over.h, over.px);
    ASSERT_GE(over.w, 400);
    ASSERT_GE(over.h, 300);

    int halved = 0, not_halved = 0, lit = 0, outside_changed = 0;
    for (int y = 0; y < over.h; y++)
        for (int x = 0; x < over.w; x++) {
            const unsigned char* a = plain.at(x, y);
            const unsigned char* b = over.at(x, y);
            if (!in_box(x, y)) {
                outside_changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 3;
                continue;
            }
            if (in_text_band(x, y)) {
                lit += b[0] >= 200 && b[1] >= 170 && b[2] <= 90;   // the text's colour, (1, 0.85, 0.2)
                continue;
            }
            bool half = true;
            for (int c = 0; c < 3; c++) half = half && std::abs(b[c] - a[c] / 2) <= 3;
            halved += half;
            not_halved += !half;
        }
    EXPECT_GT(halved, 25000);
    EXPECT_EQ(not_halved, 0);
    EXPECT_GT(lit, 40) << "the text's pixels";
    EXPECT_EQ(outside_changed, 0);
}

TEST_F(PluginPicture, WithItsObjectsAnswerZeroNoObjectIsDrawnAndPhaseNineStillComes)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    vec_mod.clear();
    OBJ_forget();
    OBJ_draw_forget();
    for (int i = 0; i < WORLD_GRID_I; i++)
        for (int j = 0; j < WORLD_GRID_J; j++) buc[i][j].vec_ins.clear();
    char block[] = "block";
    ASSERT_GE(build_obs((float)flt[0].dob_x - 45, (float)flt[0].dob_z - 320, 0, 40, block, 2, OBJ_BUILD_REGION), 0);

    // What is drawn between the scenery objects' two phases.
    std::vector<std::string> between;
    hook_watch = [&](int phase) {
        if (phase == 8) GLR_start();
        if (phase == 9) between = GLR_stop();
    };
    struct { int answer; bool drawn; } rows[] = {{1, true}, {0, false}, {1, true}};
    for (const auto& r : rows) {
        set("samples/overlay/objects", r.answer);
        hook_phases.clear();
        between = {"none recorded"};
        FRAME_pixels();
        const auto at8 = std::find(hook_phases.begin(), hook_phases.end(), 8);
        ASSERT_NE(at8, hook_phases.end());
        EXPECT_NE(std::find(at8, hook_phases.end(), 9), hook_phases.end()) << "phase 9 follows phase 8";
        if (r.drawn) EXPECT_GT(between.size(), 20u) << "the block's drawing";
        else EXPECT_TRUE(between.empty()) << between.size() << " calls, first " << between[0];
    }
    hook_watch = nullptr;
}
