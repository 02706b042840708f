// The plug-in host against a recording stand-in for the manager library: loading and
// binding (missing, broken, without its start entry), the record handed over, the
// forwarders' answers and arguments, what a screen holds back, the menu-bar strip and
// open-menu filter of the mouse, consumed keys and the camera.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <cstring>
#include <filesystem>
#include <string>
#include "flightmodel/fm_services.h"
#include "io/plugin_host.h"
#include "shell/HL_TYPES.h"
#include "shell/platform/platform.h"
#include "shell/winproc.h"
#include "tests/shell/app_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh app folder and resets the globals it depends on, then calls start once to
// choose what the host finds at lib_path. The recorder is driven through the fixture's own handle:
// answer sets what its entries return, 0 for taken and 1 for left to the simulator, and logged
// reads back the calls that arrived.
class PluginHost : public ::testing::Test {
protected:
    AppFolder folder;
    void* own = nullptr;   // our own reference: the recorder's log outlives the host's unload
    const char* (*log)() = nullptr;
    void (*answer)(int) = nullptr;

    void SetUp() override
    {
        // A copy already at this path would be loaded by the tests that want none, and would make
        // the plain copy_file in start fail.
        fs::remove(folder.app + "Resources/plugins/SVHK.so");
        xer.open("Error.out");
        // These globals outlive a test: an open screen, an open menu or a shifted menu bar left by
        // an earlier one would change which clicks and keys the host forwards.
        mnw.top_win = 0;
        mnw.menu_up = -1;
        mnw.y_off = 0;
    }
    // After the shutdown test this is a second SVPShutdownPlugins, and in other tests nothing was
    // ever loaded, so the call has to cope with both.
    void TearDown() override
    {
        SVPShutdownPlugins();
        if (own) dlclose(own);
        xer.close();
    }
    std::string lib_path() const { return folder.app + "Resources/plugins/SVHK.so"; }
    // With a null library nothing is copied and log and answer stay null, so such tests must not
    // call logged, clear or answer; the host is still initialised on whatever stands at lib_path.
    void start(const char* library)
    {
        if (library) {
            fs::copy_file(library, lib_path());
            own = dlopen(lib_path().c_str(), RTLD_NOW);   // the one instance the host loads too
            ASSERT_TRUE(own);
            log = (const char* (*)())dlsym(own, "REC_log");
            answer = (void (*)(int))dlsym(own, "REC_set_answer");
            ((void (*)())dlsym(own, "REC_clear"))();
            // Set before the host starts, so that unless a test says otherwise the recorder leaves
            // everything to the simulator.
            answer(1);
        }
        SVPInitializePlugins(folder.app.c_str());
    }
    std::string logged() const { return log(); }
    void clear() const { ((void (*)())dlsym(own, "REC_clear"))(); }
    // The log is still open while a test runs, so it is flushed before the file is read back.
    std::string error_out() const
    {
        xer.flush();
        return folder.read("Error.out");
    }
};

// Every forwarder once, with what each answered.
std::string neutral_answers()
{
    // The string is compared whole with NEUTRAL: eighteen 1s for the phases, six 1s for mouse,
    // key, three menu calls and camera, then the 7 planes asked for, the state still at its
    // starting -1 and the name unchanged.
    std::string s;
    for (int phase = 1; phase <= 18; phase++) s += std::to_string(SVPDoDrawingHook(phase));
    int state = -1;
    float v[7] = {1, 2, 3, 4, 5, 6, 7};
    s += " " + std::to_string(SVPMouseClickHook(10, 10, 1)) + std::to_string(SVPKeyPressHook(256, 65, 0)) +
         std::to_string(SVPHandleMenu(-122002)) + std::to_string(SVPCheckMenu(1220, 0, &state)) +
         std::to_string(SVPMenuItemEnabled(1220, 0)) + std::to_string(SVPCameraHook(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6));
    s += " " + std::to_string(SVPGetNumberPlanesToHandle(7, 0)) + " " + std::to_string(state);
    char name[500] = "a.acf", path[500] = "Aircraft:a.acf";
    SVPUpdatePlaneNameAndPath(1, name, path);
    SVPEventHook(0, 1.0f, 0.0f, 0, 0);
    s += std::string(" ") + name;
    return s;
}
const char* const NEUTRAL = "111111111111111111 111111 7 -1 a.acf";

}  // namespace

TEST_F(PluginHost, WithoutTheLibraryNothingIsSaidAndEveryForwarderIsNeutral)
{
    start(nullptr);
    EXPECT_EQ(svp.svhkDLL, nullptr);
    EXPECT_EQ(svhkHooks.version, 0);
    EXPECT_EQ(neutral_answers(), NEUTRAL);
    EXPECT_EQ(error_out().find("Plug-in"), std::string::npos);
}

TEST_F(PluginHost, ABrokenLibraryIsRefusedWithALogLineAndTheFlightGoesOn)
{
    // start(nullptr) copies nothing over this text file, so the host itself meets a file that
    // cannot be loaded.
    folder.write("app/Resources/plugins/SVHK.so", "not a shared object");
    start(nullptr);
    EXPECT_EQ(svp.svhkDLL, nullptr);
    EXPECT_EQ(neutral_answers(), NEUTRAL);
    EXPECT_NE(error_out().find("Plug-in manager not loaded: " + lib_path()), std::string::npos);
}

TEST_F(PluginHost, WithoutItsStartEntryTheLibraryIsBoundButNeitherFilledNorStarted)
{
    start(SVHK_RECORDER_NOSTART);
    EXPECT_NE(svp.svhkDLL, nullptr);
    EXPECT_EQ(svhkHooks.version, 0);
    EXPECT_EQ(SVPDoDrawingHook(3), 1);
    EXPECT_EQ(logged(), "phase 3;");   // nothing registered, the other entries still used
    EXPECT_NE(error_out().find("has no start entry"), std::string::npos);
}

TEST_F(PluginHost, StartRegistersTheDataReferencesThenHandsOverAFullRecord)
{
    start(SVHK_RECORDER);
    // every published reference, writable, before the library starts
    const std::string log = logged();
    // rfind from position 0 can match only at the very start, so this is a prefix test: the log
    // must open with this registration.
    EXPECT_EQ(log.rfind("register sim/aircraft/view/acf_asi_kts 1 1;", 0), 0u);
    // The last registration and the init call are matched as one piece, which proves that nothing
    // comes between them and that init is the last call logged.
    const std::string tail = "register sim/flightmodel/engine/ENGN_ITT 8 1;init " + folder.app + ";";
    // Without this check a log shorter than the tail would make the unsigned subtraction below
    // wrap and substr throw.
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    size_t registered = 0;
    for (size_t at = log.find("register "); at != std::string::npos; at = log.find("register ", at + 1)) registered++;
    EXPECT_EQ(registered, 1595u);
    EXPECT_NE(log.find("register sim/version/sim_build_string 32 1;"), std::string::npos);
    // The last figure of a register entry is its writable flag, so a single read-only reference
    // would show up as " 0;".
    EXPECT_EQ(log.find(" 0;"), std::string::npos);
    // The library gets the address of the host's own record, not of a copy.
    EXPECT_EQ(((SVHKHooks* (*)())dlsym(own, "REC_hooks"))(), &svhkHooks);
    EXPECT_EQ(svhkHooks.version, 2);
    EXPECT_EQ(svhkHooks.structSize, (int)sizeof(SVHKHooks));
    void* slots[51];
    // The pointers start after the first 8 bytes of the record; copying them out as an array lets
    // one loop check all 51.
    memcpy(slots, (const char*)&svhkHooks + 8, sizeof slots);
    for (int s = 0; s < 51; s++) EXPECT_NE(slots[s], nullptr) << "slot " << s + 1;
    // Only the length is compared, 11 + 1 + 8 = 20 characters, because the stamp may have been
    // compiled at another moment than this test.
    EXPECT_EQ(strlen(gBuildInfoStringSim), strlen(__DATE__) + 1 + strlen(__TIME__));
}

TEST_F(PluginHost, ForwardersPassTheirArgumentsAndTheLibrarysAnswer)
{
    start(SVHK_RECORDER);
    clear();
    answer(0);
    int state = -1;
    char name[500] = "a.acf", path[500] = "Aircraft:a.acf";
    EXPECT_EQ(SVPDoDrawingHook(7), 0);
    EXPECT_EQ(SVPHandleMenu(-122002), 0);
    EXPECT_EQ(SVPCheckMenu(1220, 4, &state), 0);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(SVPMenuItemEnabled(1220, 4), 0);
    // The value is 3242721281 as a 64-bit long, but the log shows -1052246015, which is 3242721281
    // - 4294967296: the library receives the low 32 bits as a signed int.
    EXPECT_EQ(SVPKeyPressHook(257, 0x26, (long)0xC1480001u), 0);
    EXPECT_EQ(SVPGetNumberPlanesToHandle(5, 1), 4);
    SVPUpdatePlaneNameAndPath(2, name, path);
    SVPEventHook(3, 12.5f, 0.0f, 3, 0);
    EXPECT_STREQ(name, "swapped.acf");
    EXPECT_EQ(logged(), "phase 7;menu -122002;check 1220 4 -1;enabled 1220 4;key 257 38 -1052246015;planes 5 1;"
                        "plane 2 a.acf Aircraft:a.acf;event 3 12.5 0 3 0;");
}

TEST_F(PluginHost, WhileAScreenIsOpenOnlyEventsCameraMenusAndAircraftReachTheLibrary)
{
    start(SVHK_RECORDER);
    clear();
    // With the recorder taking everything, a 1 below can only come from the host holding the call
    // back, and a 0 only from the library.
    answer(0);
    mnw.top_win = 2;
    int state = -1;
    float v[7] = {};
    EXPECT_EQ(SVPDoDrawingHook(1), 1);
    EXPECT_EQ(SVPMouseClickHook(100, 100, 1), 1);
    EXPECT_EQ(SVPKeyPressHook(256, 65, 1), 1);
    SVPEventHook(7, 1.0f, 0.0f, 0, 0);
    EXPECT_EQ(SVPCameraHook(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6), 0);
    EXPECT_EQ(SVPHandleMenu(-2), 0);
    EXPECT_EQ(SVPCheckMenu(1, 2, &state), 0);
    EXPECT_EQ(SVPMenuItemEnabled(1, 2), 0);
    EXPECT_EQ(SVPGetNumberPlanesToHandle(3, 0), 2);
    EXPECT_EQ(logged(), "event 7 1 0 0 0;camera;menu -2;check 1 2 -1;enabled 1 2;planes 3 0;");
}

TEST_F(PluginHost, TheMenuBarStripReachesPluginsOnlyWhileTheyHoldTheMouse)
{
    start(SVHK_RECORDER);
    mnw.y_off = 10.0f;   // the strip begins above y 760
    // The rows depend on their order, since hasMouse carries over from one to the next: the
    // release at 790 gets through only because the press at 760 was taken, while the same height
    // is refused one row later.
    struct step_struct { int y, down, answer, returned, has_mouse; const char* logged; };
    const step_struct steps[] = {
        {761, 1, 0, 1, 0, ""},                    // an ordinary press in the strip: the menu bar's
        {760, 1, 0, 0, 1, "mouse 50 760 1;"},     // the strip's lower edge is below it: a plug-in takes it
        {790, 0, 1, 1, 0, "mouse 50 760 0;"},     // the drag's end, moved down to the edge; clears the hold
        {790, 1, 0, 1, 0, ""},                    // not held any more
        {300, 1, 1, 1, 0, "mouse 50 300 1;"},     // a press the plug-ins leave does not hold the mouse
        {300, 1, 0, 0, 1, "mouse 50 300 1;"},
        {300, 0, 0, 0, 0, "mouse 50 300 0;"},     // a release clears it even when taken
    };
    for (const step_struct& s : steps) {
        clear();
        answer(s.answer);
        EXPECT_EQ(SVPMouseClickHook(50, s.y, s.down), s.returned) << s.y << " " << s.down;
        EXPECT_EQ(svp.hasMouse, s.has_mouse) << s.y << " " << s.down;
        EXPECT_EQ(logged(), s.logged) << s.y << " " << s.down;
    }
}

TEST_F(PluginHost, APressInsideAnOpenMenusItemsGoesToTheMenu)
{
    start(SVHK_RECORDER);
    answer(0);
    const int m = 3;
    mnw.menu_up = m;
    snprintf(mnw.item_name[m][0], MNW_NAME, "View");
    snprintf(mnw.item_name[m][1], MNW_NAME, "Map");
    // The points show that one rectangle around both named items counts, with its low edges cut to
    // whole numbers: x 100 to 185, y 180 to 220. So (100, 180) belongs to the menu though it lies
    // in neither item's own box, and (99, 200) does not.
    mnw.itemx1[m][0] = 100.7f, mnw.itemy1[m][0] = 200.2f, mnw.itemx2[m][0] = 180.9f, mnw.itemy2[m][0] = 220.8f;
    mnw.itemx1[m][1] = 101.0f, mnw.itemy1[m][1] = 180.5f, mnw.itemx2[m][1] = 185.5f, mnw.itemy2[m][1] = 200.0f;
    mnw.item_name[m][2][0] = 0;   // an empty item's box does not count
    mnw.itemx1[m][2] = 0, mnw.itemy1[m][2] = 0, mnw.itemx2[m][2] = 600, mnw.itemy2[m][2] = 600;
    struct { int x, y, menu; } points[] = {
        {100, 180, 1}, {185, 220, 1}, {140, 190, 1}, {99, 200, 0}, {186, 200, 0}, {140, 221, 0}, {140, 179, 0},
        {400, 400, 0}};
    for (const auto& p : points) {
        clear();
        EXPECT_EQ(SVPMouseClickHook(p.x, p.y, 1), p.menu ? 1 : 0) << p.x << " " << p.y;
        EXPECT_EQ(logged().empty(), p.menu == 1) << p.x << " " << p.y;
        // A press the recorder took leaves the plug-ins holding the mouse; this release ends that
        // before the next point, and its log entry is cleared at the top of the loop.
        SVPMouseClickHook(0, 0, 0);
    }
}

TEST_F(PluginHost, AConsumedKeySkipsTheSimulatorsKeysAndKeepsTheFireButtonDown)
{
    start(SVHK_RECORDER);
    plat_msg_struct down{};
    down.type = PLAT_MSG_KEYDOWN;
    down.sdl_key = SDLK_a;
    down.sdl_scancode = SDL_SCANCODE_A;
    plat_msg_struct up = down;
    up.type = PLAT_MSG_KEYUP;
    for (int taken : {1, 0}) {
        SCOPED_TRACE(taken ? "taken" : "left");
        mnw.key_hit = 0;
        mnw.any_key_is_down = 0;
        answer(taken ? 0 : 1);
        IBM_handlewin(&down);
        EXPECT_EQ(mnw.key_hit, taken ? 0 : 1);
        EXPECT_EQ(mnw.any_key_is_down, taken ? 0 : 1);
        // Both flags are set by hand so that the release has something to clear: a consumed
        // release never reaches the simulator's handling and leaves them at 1.
        mnw.fire_key_is_down = 1;
        mnw.any_key_is_down = 1;
        IBM_handlewin(&up);
        EXPECT_EQ(mnw.fire_key_is_down, taken ? 1 : 0);
        EXPECT_EQ(mnw.any_key_is_down, taken ? 1 : 0);
    }
}

TEST_F(PluginHost, ACameraTakenByAPluginZeroesTheCockpitLook)
{
    start(SVHK_RECORDER);
    for (int taken : {0, 1}) {
        // Values other than zero, so that a reset by the host can be told from a look left alone.
        ren.cock_the = 5.0f;
        ren.cock_psi = 6.0f;
        float v[7] = {};
        answer(taken ? 0 : 1);
        EXPECT_EQ(SVPCameraHook(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6), taken ? 0 : 1);
        EXPECT_EQ(ren.cock_the, taken ? 0.0f : 5.0f);
        EXPECT_EQ(ren.cock_psi, taken ? 0.0f : 6.0f);
        EXPECT_EQ(v[6], taken ? 7.0f : 0.0f);
    }
}

TEST_F(PluginHost, ShutdownStopsTheLibraryAndLeavesEveryForwarderNeutral)
{
    start(SVHK_RECORDER);
    clear();
    SVPShutdownPlugins();
    // Readable after the host's unload only because the fixture's own handle keeps the recorder in
    // memory.
    EXPECT_EQ(logged(), "shutdown;");
    EXPECT_EQ(svp.svhkDLL, nullptr);
    clear();
    EXPECT_EQ(neutral_answers(), NEUTRAL);
    // The recorder is still mapped here, so an empty log proves that the forwarders no longer call
    // into it.
    EXPECT_EQ(logged(), "");
}
