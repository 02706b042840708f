// The real plug-in manager with its samples in the simulator's flight view at KSBD,
// drawn under Xvfb. The overlay: its dark box halves what is under it, its text keeps
// its colour, its phase-20 answer of 0 leaves the scenery objects undrawn while the phase
// after them is still called. Then a window dragged and typed into, a hot key, a menu's
// check mark, a camera circling the aircraft and a plug-in holding the planes.
// AERODECK_PICTURES=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "flightmodel/fm_services.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/platform/platform.h"
#include "shell/shared_records.h"
#include "shell/winproc.h"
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
        for (const std::string& s : samples) fs::copy_file(plugins + "samples/" + s + ".svh", plugins + s + ".svh");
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
    std::vector<std::string> samples = {"overlay"};   // installed before the program starts
};

bool in_box(int x, int y) { return x >= 100 && x < 400 && y >= 150 && y < 300; }
bool in_text_band(int x, int y) { return x >= 110 && x < 360 && y >= 240 && y < 280; }

}  // namespace

TEST_F(PluginPicture, TheDarkBoxHalvesTheViewTheTextKeepsItsColourAndAnswerZeroHidesTheObjects)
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

    // With its objects answer 0 no object is drawn, and phase 9 still comes.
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

namespace {

// The samples of windows, hot keys, menus, the camera and the planes, all loaded.
class PluginSamples : public PluginPicture {
protected:
    void SetUp() override
    {
        samples = {"window", "hotkey", "menu", "camera", "planes"};
        const std::string model = "Aircraft/Heavy Metal/Albatross J4";   // the planes sample's slot 2
        fs::create_directories(folder.app + model);
        fs::copy(fs::path(SV_APP_DIR) / model, folder.app + model, fs::copy_options::recursive);
        fs::copy(fs::path(SV_APP_DIR) / "Airfoils", folder.app + "Airfoils",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        PluginPicture::SetUp();
    }
    int id(const char* signature) const { return api<int (*)(const char*)>("SVHKFindPluginBySignature")(signature); }
    void* ref(const char* name) const { return api<void* (*)(const char*)>("SVHKFindDataRef")(name); }
    static void send(int type, int ix, int iy, int scancode = 0, int key = 0, int mods = 0)
    {
        plat_msg_struct m{};
        m.type = type;
        m.key_mods = mods;
        m.x = ix;                          // the interface's x and y (y up) as window pixels
        m.y = mnw.y_res_now - iy;
        m.sdl_scancode = scancode;
        m.sdl_key = key;
        IBM_handlewin(&m);
    }
    static void type_key(int scancode, int key, int mods = 0)
    {
        send(PLAT_MSG_KEYDOWN, (int)mnw.mx, (int)mnw.my, scancode, key, mods);
        send(PLAT_MSG_KEYUP, (int)mnw.mx, (int)mnw.my, scancode, key, mods);
    }
    std::vector<int> geometry() const
    {
        std::vector<int> g(4, -1);
        api<int (*)(void*, int*, int, int)>("SVHKGetDatavi")(ref("samples/window/geometry"), g.data(), 0, 4);
        return g;
    }
    static int find_item(const char* name, int* item)
    {
        for (int m = 0; m < MNW_MENUS; m++)
            for (int i = 0; i < MNW_ITEMS; i++)
                if (strcmp(mnw.item_name[m][i], name) == 0) return *item = i, m;
        return -1;
    }
};

// Counts pixels of a box (y up) where b is not a half of a, within 3 levels.
int not_halved(const frame_pixels_struct& a, const frame_pixels_struct& b, int l, int bo, int r, int t)
{
    int n = 0;
    for (int y = bo; y < t; y++)
        for (int x = l; x < r; x++)
            for (int c = 0; c < 3; c++)
                if (std::abs(b.at(x, y)[c] - a.at(x, y)[c] / 2) > 3) {
                    n++;
                    break;
                }
    return n;
}

}  // namespace

TEST_F(PluginSamples, WindowHotKeyMenuCameraAndPlanesInTheFlight)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    SDL_SetModState(KMOD_NONE);
    const int camera = id("quellmont.samples.camera");
    ASSERT_GT(camera, 0);
    api<void (*)(int)>("SVHKDisablePlugin")(camera);   // the default view first

    // The window: drawn over the view, dragged by an injected press, move and release
    // that the simulator's own click handling never sees; it takes the focus and the keys.
    FRAME_pixels();
    const frame_pixels_struct at_first = FRAME_pixels();
    EXPECT_EQ(geometry(), (std::vector<int>{600, 300, 900, 150}));
    mnw.mouse_clicked = 0;
    send(PLAT_MSG_LBUTTONDOWN, 700, 200);
    EXPECT_EQ(mnw.mouse_clicked, 0) << "the press was the window's";
    send(PLAT_MSG_MOUSEMOVE, 300, 450);
    SVPEventHook(0, mnw.REAL_time += 0.05f, 0.0f, 0, 0);
    FRAME_pixels();
    send(PLAT_MSG_LBUTTONUP, 300, 450);
    EXPECT_EQ(mnw.mouse_clicked, 0);
    EXPECT_EQ(geometry(), (std::vector<int>{200, 550, 500, 400}));
    const frame_pixels_struct moved = FRAME_pixels();
    PICT_save("ksbd_plugin_window", moved.w, moved.h, moved.px);
    EXPECT_EQ(not_halved(moved, at_first, 600, 150, 900, 260), 0) << "the box at first";
    EXPECT_EQ(not_halved(at_first, moved, 200, 400, 500, 510), 0) << "the box where it was dragged";
    type_key(SDL_SCANCODE_H, 'h');
    type_key(SDL_SCANCODE_I, 'i');
    char typed[16] = {0};
    api<int (*)(void*, void*, int, int)>("SVHKGetDatab")(ref("samples/window/typed"), typed, 0, 15);
    EXPECT_STREQ(typed, "hi");

    // The hot key, past the focused window.
    void* toggle = ref("samples/shared_toggle");
    ASSERT_NE(toggle, nullptr);
    type_key(SDL_SCANCODE_F1, SDLK_F1);
    EXPECT_EQ(api<int (*)(void*)>("SVHKGetDatai")(toggle), 1);
    // Alt with F1 fires its own hot key and not the plain one; so does F10.
    SDL_SetModState(KMOD_LALT);
    type_key(SDL_SCANCODE_F1, SDLK_F1, 4);
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(api<int (*)(void*)>("SVHKGetDatai")(ref("samples/alt_toggle")), 1);
    EXPECT_EQ(api<int (*)(void*)>("SVHKGetDatai")(toggle), 1);
    type_key(SDL_SCANCODE_F10, SDLK_F10);
    EXPECT_EQ(api<int (*)(void*)>("SVHKGetDatai")(ref("samples/f10_toggle")), 1);

    // The menu under "Plugins": the item's check mark as the menu drawing asks for it.
    int item = -1, disabled = -1, sample = -1;
    const int plugins_menu = find_item("Sample", &sample);
    const int menu = find_item("Checked", &item);
    ASSERT_GE(plugins_menu, 0);
    ASSERT_GE(menu, 0);
    ASSERT_EQ(find_item("Disabled", &disabled), menu);
    EXPECT_STREQ(mnw.menu_name[plugins_menu], "Plugins");
    int state = 9;
    EXPECT_EQ(SVPCheckMenu(menu, item, &state), 0);
    EXPECT_EQ(state, 0) << "unmarked at first";
    EXPECT_EQ(SVPHandleMenu(mnw.item_code[menu][item]), 0);
    EXPECT_EQ(SVPCheckMenu(menu, item, &state), 0);
    EXPECT_EQ(state, 1) << "marked after the pick";
    EXPECT_EQ(SVPMenuItemEnabled(menu, disabled), 0);
    EXPECT_EQ(SVPHandleMenu(mnw.item_code[menu][disabled]), 0) << "a disabled item's pick is still the plug-in's";
    EXPECT_EQ(api<int (*)(void*)>("SVHKGetDatai")(ref("samples/menu/picks")), 1);

    // The camera: its values become the view, and the picture changes.
    EXPECT_EQ(api<int (*)(int)>("SVHKEnablePlugin")(camera), 1);
    FRAME_pixels();
    const frame_pixels_struct circling = FRAME_pixels();
    PICT_save("ksbd_plugin_camera", circling.w, circling.h, circling.px);
    float cam[7] = {0};
    api<int (*)(void*, float*, int, int)>("SVHKGetDatavf")(ref("samples/camera/position"), cam, 0, 7);
    for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(ren.view_xyz[k], cam[k]) << k;
    EXPECT_NE(cam[1], 0.0f);
    int changed = 0;
    for (int y = 0; y < moved.h; y++)
        for (int x = 0; x < moved.w; x++)
            changed += std::abs(moved.at(x, y)[0] - circling.at(x, y)[0]) > 8;
    EXPECT_GT(changed, 20000) << "the view moved";

    // The planes: three aircraft left to the simulator, slot 2 flying the sample's model.
    EXPECT_EQ(SVPGetNumberPlanesToHandle(10, 0), 3);
    EXPECT_EQ(SVPGetNumberPlanesToHandle(10, 1), 10);
    for (int k = 0; k < 3; k++) SVPEventHook(0, mnw.REAL_time += 1.0f, 0.0f, 0, 0);
    EXPECT_NE(strstr(veh[2].path, "Albatross J4.acf"), nullptr) << veh[2].path;
    EXPECT_GT(api<int (*)(void*)>("SVHKGetDatai")(ref("samples/planes/drawn")), 0);
}

namespace {

// A plug-in built from the application folder's SDK alone: the kit is copied out of the
// tree and the compiler sees nothing else, with the hidden visibility many builds default to.
class PluginFromSdk : public PluginPicture {
protected:
    std::string built;
    void SetUp() override
    {
        samples = {};
        const std::string kit = folder.root + "/kit";
        fs::copy(folder.app + "Resources/plugins/SDK", kit, fs::copy_options::recursive);
        const std::string out = folder.app + "Resources/plugins/overlay_sdk.svh";
        built = G2D_run("cd '" + kit + "' && cc -std=c99 -Wall -Werror -fPIC -shared -fvisibility=hidden -I. " +
                        "-o '" + out + "' samples/overlay.c 2>&1 && echo built");
        // A C++ plug-in passes its constant colours and texts as they are.
        folder.write("kit/const_colours.cpp",
                     "#include \"SVHK.h\"\n"
                     "static const float white[3] = {1.0f, 1.0f, 1.0f};\n"
                     "static const int wrap = 200;\n"
                     "SVHK_PLUGIN_EXPORT int SVPluginStart(char*, char*, char*)\n"
                     "{\n"
                     "    SVHKDrawString(white, 10, 10, \"text\", &wrap, 0);\n"
                     "    SVHKDrawNumber(white, 10, 30, 1.5, 3, 1, 0, 0);\n"
                     "    return 1;\n"
                     "}\n");
        built += G2D_run("cd '" + kit + "' && c++ -std=c++17 -Wall -Werror -fsyntax-only -I. const_colours.cpp 2>&1 && "
                         "echo checked");
        PluginPicture::SetUp();
    }
};

}  // namespace

TEST_F(PluginFromSdk, APluginBuiltFromTheKitAloneLoadsAndDraws)
{
    EXPECT_TRUE(fs::exists(folder.app + "Resources/plugins/SDK/BUILD.txt"));
    EXPECT_EQ(built, "built\nchecked\n");
    ASSERT_NE(svp.svhkDLL, nullptr);
    EXPECT_NE(folder.read("Error.out").find("Loaded: " + folder.app + "Resources/plugins/overlay_sdk.svh."),
              std::string::npos) << folder.read("Error.out");
    set("samples/overlay/show", 0);
    FRAME_pixels();
    const frame_pixels_struct plain = FRAME_pixels();
    set("samples/overlay/show", 1);
    const frame_pixels_struct over = FRAME_pixels();
    ASSERT_GE(over.w, 400);
    ASSERT_GE(over.h, 300);
    int inside = 0, outside = 0;
    for (int y = 0; y < over.h; y++)
        for (int x = 0; x < over.w; x++) {
            const unsigned char* a = plain.at(x, y);
            const unsigned char* b = over.at(x, y);
            const bool changed = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 3;
            (in_box(x, y) ? inside : outside) += changed;
        }
    EXPECT_GT(inside, 25000) << "the sample's dark box";
    EXPECT_EQ(outside, 0);
}

namespace {

// A plug-in that records every drawing phase, before and after, in the order it is called.
class PluginPhases : public PluginPicture {
protected:
    void SetUp() override
    {
        samples = {"phases"};
        PluginPicture::SetUp();
    }
    // The phases of one whole frame, each render's apart (a render opens with the first
    // scene phase's before call).
    std::vector<std::vector<int>> frame_phases()
    {
        set("samples/phases/count", 0);
        FRAME_pixels();
        void* order = api<void* (*)(const char*)>("SVHKFindDataRef")("samples/phases/order");
        const auto get = api<int (*)(void*, int*, int, int)>("SVHKGetDatavi");
        std::vector<int> all(get(order, nullptr, 0, 0));
        get(order, all.data(), 0, (int)all.size());
        std::vector<std::vector<int>> renders;
        for (int code : all) {
            if (code == 1 || renders.empty()) renders.emplace_back();
            renders.back().push_back(code);
        }
        return renders;
    }
};

// Phase * 2 + before, as the sample records them.
constexpr int B(int phase) { return phase * 2 + 1; }
constexpr int A(int phase) { return phase * 2; }

}  // namespace

// Every render of a frame sends every phase in the table's order, whatever the simulator
// draws there itself: roads switched off, or the ground hidden, the closing calls come.
TEST_F(PluginPhases, EveryRenderSendsEveryPhaseInOrder)
{
    ASSERT_NE(svp.svhkDLL, nullptr);
    const std::vector<int> panel = {B(35), A(35), B(40), A(40), B(45), A(45)};
    const auto want = [&](bool vectors) {
        std::vector<int> w = {B(0), A(0), B(5), A(5)};
        if (vectors) w.push_back(B(15));
        for (int c : {A(15), B(10), A(10), B(20), A(20), B(25), A(25), B(30), A(30)}) w.push_back(c);
        if (ren.view_type_act == 1500 || ren.view_type_act == 1520) w.insert(w.end(), panel.begin(), panel.end());
        for (int c : {B(50), A(50), B(55), A(55)}) w.push_back(c);
        return w;
    };
    struct { const char* what; int vectors, tlines; float vis; } rows[] = {
        {"default", ::set.drawvectors, ::set.drawtlines, atm.vis_rep},
        {"roads and taxi lines off", 0, 0, atm.vis_rep},
        {"roads on", 1, 1, atm.vis_rep},
        {"ground hidden", 1, 0, 1.0f},
        {"ground hidden, roads off", 0, 0, 1.0f},
    };
    for (const auto& r : rows) {
        ::set.drawvectors = r.vectors;
        ::set.drawtlines = r.tlines;
        atm.vis_rep = r.vis;
        const std::vector<std::vector<int>> renders = frame_phases();
        ASSERT_FALSE(renders.empty()) << r.what;
        for (size_t k = 0; k < renders.size(); k++)
            EXPECT_EQ(renders[k], want(r.vectors != 0)) << r.what << ", render " << k << " of " << renders.size();
    }
}
