// The simulator's start-up with the real plug-in manager and a sample plug-in in its
// folder: the library starts after the data references are registered, its plug-ins
// hear the simulator's events and run their flight loops, and with no plug-in drawing
// every phase is still drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>
#include <string>
#include "flightmodel/fm_services.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/platform/platform.h"
#include "shell/winproc.h"
#include "tests/graphics2d/g2d_fixture.h"

namespace fs = std::filesystem;

namespace {

class PluginLibrary : public Drawn {
protected:
    void SetUp() override
    {
        const std::string plugins = folder.app + "Resources/plugins/";
        fs::copy_file(SVHK_LIBRARY, plugins + "SVHK.so");
        fs::copy_file(plugins + "samples/good.svh", plugins + "good.svh");
        Drawn::SetUp();
    }
    template <class F> F api(const char* name) const { return reinterpret_cast<F>(SVFindSymbol(svp.svhkDLL, name)); }
    // What the sample last heard: from, message, param and how many it has heard.
    std::vector<int> last_message() const
    {
        void* ref = api<void* (*)(const char*)>("SVHKFindDataRef")("samples/good/1/message");
        std::vector<int> v(4, -9);
        if (ref) api<int (*)(void*, int*, int, int)>("SVHKGetDatavi")(ref, v.data(), 0, 4);
        return v;
    }
    int loops() const
    {
        void* ref = api<void* (*)(const char*)>("SVHKFindDataRef")("samples/good/1/loops");
        return ref ? api<int (*)(void*)>("SVHKGetDatai")(ref) : -1;
    }
};

}  // namespace

TEST_F(PluginLibrary, TheLibraryStartsAfterTheReferencesAndLoadsItsPlugins)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    EXPECT_EQ(svhkHooks.version, 2);
    // The library writes its stamp through the reference while it starts: registered before.
    EXPECT_EQ(strlen(gBuildInfoStringSVHK), strlen(__DATE__) + 1 + strlen(__TIME__));
    // the main window's X11 id, published to plug-ins
    void* window = api<void* (*)(const char*)>("SVHKFindDataRef")("sim/operation/windows/system_window");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(api<int (*)(void*)>("SVHKGetDatai")(window), 0);
    EXPECT_EQ(api<int (*)(void*)>("SVHKGetDatai")(window), (int)PLAT_native_window());
    EXPECT_NE(folder.read("Error.out").find("Loaded: " + folder.app + "Resources/plugins/good.svh."),
              std::string::npos);
    EXPECT_EQ(api<int (*)()>("SVHKCountPlugins")(), 2);
}

TEST_F(PluginLibrary, PluginsHearTheSimulatorsEventsAndRunTheirLoops)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    struct { int code, param, message, count; } rows[] = {
        {3, 3, 102, 1}, {4, 0, 103, 2}, {2, 0, 101, 3}, {6, 0, 104, 4}, {7, 0, 105, 5}, {5, 0, 105, 5}, {1, 0, 105, 5}};
    for (const auto& r : rows) {
        SVPEventHook(r.code, mnw.REAL_time, 0.0f, r.param, 0);
        const std::vector<int> want = {0, r.message, r.param, r.count};
        EXPECT_EQ(last_message(), want) << "event " << r.code;
    }
    const int before = loops();
    mnw.REAL_time += 0.05f;
    SVPEventHook(0, mnw.REAL_time, 0.0f, 0, 0);
    mnw.REAL_time += 0.05f;
    SVPEventHook(0, mnw.REAL_time, 0.0f, 0, 0);
    EXPECT_EQ(loops(), before + 2);
}

TEST_F(PluginLibrary, WithNoPluginDrawingEveryPhaseIsDrawnAndInputIsLeftToTheSimulator)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    for (int phase = 1; phase <= 18; phase++) EXPECT_EQ(SVPDoDrawingHook(phase), 1) << phase;
    EXPECT_EQ(SVPMouseClickHook(200, 200, 1), 1);
    EXPECT_EQ(SVPMouseClickHook(200, 200, 0), 1);
    EXPECT_EQ(SVPKeyPressHook(256, 'A', 0x001E0001), 1);
    EXPECT_EQ(SVPGetNumberPlanesToHandle(set.numacf, 0), set.numacf);
}

// A reload makes the "Plugins" menu again where it stood: fifty reloads leave it in its
// place, one title of that name on the bar and no empty title, and a click on it opens it.
TEST_F(PluginLibrary, AReloadKeepsThePluginsMenuInItsPlace)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    const auto plugins_menu = [] {
        int found = -1, titles = 0;
        for (int m = 0; m < MNW_MENUS; m++)
            if (mnw.menu_prnt[m] == -1 && !strcmp(mnw.menu_name[m], "Plugins")) found = m, titles++;
        return titles == 1 ? found : -1;
    };
    const int m0 = plugins_menu();
    ASSERT_GE(m0, 0);
    const float x1 = mnw.menux1[m0], x2 = mnw.menux2[m0];
    int last = 0;
    for (int m = 0; m < MNW_MENUS; m++)
        if (mnw.menu_prnt[m] == -1 && mnw.menu_name[m][0] && mnw.menux2[m] > mnw.menux2[last]) last = m;
    EXPECT_EQ(last, m0) << "the plug-ins' menu ends the bar";
    for (int k = 0; k < 50; k++) {
        api<void (*)()>("SVHKReloadPlugins")();
        mnw.REAL_time += 0.05f;
        SVPEventHook(0, mnw.REAL_time, 0.0f, 0, 0);
        const int m = plugins_menu();
        ASSERT_GE(m, 0) << "reload " << k;
        ASSERT_EQ(mnw.menux1[m], x1) << "reload " << k;
        ASSERT_EQ(mnw.menux2[m], x2) << "reload " << k;
        for (int b = 0; b < MNW_MENUS; b++) {
            if (mnw.menu_prnt[b] == -1 && !mnw.menu_name[b][0]) {
                ASSERT_LT(mnw.menux2[b], 0) << "an empty title " << b;
            }
        }
    }
    mnw.top_win = 0;
    mnw.menu_up = -1;
    mnw.mx = (x1 + x2) / 2;
    mnw.my = mnw.y_off + 759;
    mnw.mouse_clicked = 1;
    MACIBM_handleclick(0);
    EXPECT_EQ(mnw.menu_up, plugins_menu());
}
