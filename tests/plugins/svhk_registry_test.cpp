// The plug-in list, loading and its log, enabling, messages, reloads and the host's
// entry points, seen from a fake simulator.
#include "tests/plugins/svhk_fake_host.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Asks for the size first by passing no buffer, then reads that many bytes. A size of 0 or below
// gives an empty string, with no second call.
std::string bytes_of(SVHKDataRef ref)
{
    int n = HK(SVHKGetDatab)(ref, nullptr, 0, 0);
    std::string s((size_t)std::max(n, 0), '\0');
    if (n > 0)
        HK(SVHKGetDatab)(ref, s.data(), 0, n);
    return s;
}

// The good sample publishes its last message as four ints: sender, message, parameter and a
// running count of messages received. The -7 filling shows entries that were not written. EXPECT
// is used because the ASSERT macros return without a value, which a function returning a vector
// cannot do.
std::vector<int> last_message(int id)
{
    SVHKDataRef ref = HK(SVHKFindDataRef)(("samples/good/" + std::to_string(id) + "/message").c_str());
    std::vector<int> v(4, -7);
    EXPECT_EQ(HK(SVHKGetDatavi)(ref, v.data(), 0, 4), 4);
    return v;
}

const char* kWarning = "WARNING: dispatched plugin requested without pointing to a plugin.";

} // namespace

TEST_F(SvhkTest, NoPluginsFolderLeavesOnlyTheSimulator)
{
    fs::remove_all(root + "/Resources");
    start();
    EXPECT_EQ(HK(SVHKCountPlugins)(), 1);
    // The buffers start as "x", so the empty path below was written and not merely left alone.
    char name[256] = "x", path[512] = "x", sig[256] = "x", desc[256] = "x";
    HK(SVHKGetPluginInfo)(0, name, path, sig, desc);
    EXPECT_STREQ(name, "Skyvale");
    EXPECT_STREQ(path, "");
    EXPECT_STREQ(sig, "quellmont.skyvale.skyvale");
    EXPECT_STREQ(desc, "Skyvale flight simulator");
    EXPECT_EQ(fake_host().log, "");
}

TEST_F(SvhkTest, FailingFilesAreLoggedAndSkippedInListingOrder)
{
    // The leading letters fix the listing order, which the ids and the log lines below follow.
    install("junk", "a_junk.svh");
    install("nostart", "b_nostart.svh");
    install("refuses", "c_refuses.svh");
    install("needs_missing", "d_missing.svh");
    std::ofstream(installed_path("e_empty.svh")).close();
    fs::create_directory(installed_path("f_folder.svh"));
    install("good", "g_good.svh");
    install("good", "h_GOOD.SVH");        // the suffix in any case
    install("good", "i_good.svh.off");    // not a plug-in name
    start();

    // The simulator as id 0 and the two good files. A file that fails takes up no id, so g_good is
    // 1 although six come before it.
    ASSERT_EQ(HK(SVHKCountPlugins)(), 3);
    EXPECT_EQ(HK(SVHKFindPluginByPath)(installed_path("g_good.svh").c_str()), 1);
    EXPECT_EQ(HK(SVHKFindPluginByPath)(installed_path("h_GOOD.SVH").c_str()), 2);

    const std::string not_dll = ".  (This file is not a DLL or could not be loaded due to another missing DLL.)";
    std::vector<std::string> lines = log_lines();
    // The four files the loader rejects, a, d, e and f, log two lines each, the second with the
    // loader's reason; b and c log one each. With the two Loaded lines that makes 8 + 2 + 2 = 12.
    ASSERT_EQ(lines.size(), 12u) << fake_host().log;
    EXPECT_EQ(lines[0], "Failed: " + installed_path("a_junk.svh") + not_dll);
    EXPECT_NE(lines[1], "");   // the loader's own reason
    EXPECT_EQ(lines[2], "Failed: " + installed_path("b_nostart.svh") +
                            ".  (This file is a loadable DLL but is missing the SVPluginStart callback.)");
    // The texts are compared exactly: here one blank follows the full stop, in the other failures
    // two.
    EXPECT_EQ(lines[3], "Failed: " + installed_path("c_refuses.svh") +
                            ". (The plugin refused to start by returning 0 from SVPluginStart.)");
    EXPECT_EQ(lines[4], "Failed: " + installed_path("d_missing.svh") + not_dll);
    EXPECT_NE(lines[5].find("libsvhk_sample_dep.so"), std::string::npos) << lines[5];
    EXPECT_EQ(lines[6], "Failed: " + installed_path("e_empty.svh") + not_dll);
    EXPECT_EQ(lines[8], "Failed: " + installed_path("f_folder.svh") + not_dll);
    EXPECT_EQ(lines[10], "Loaded: " + installed_path("g_good.svh") + ".");
    EXPECT_EQ(lines[11], "Loaded: " + installed_path("h_GOOD.SVH") + ".");
}

// A refusing plug-in's flight loop ran under the next plug-in's id, and its shared variable kept the name without a reference.
TEST_F(SvhkTest, WhatARefusingPluginRegisteredGoesWithIt)
{
    install("refuses", "a.svh");
    install("good", "b.svh");
    start();
    pass(1.0f);
    pass(2.0f);
    // The refused file gave its id back, so the good one is plug-in 1. Two passes give 2 calls of
    // its loop.
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/good/1/loops")), 2);
    // The variable it shared first is gone with it; the good one's share made a new one.
    SVHKDataRef shared = HK(SVHKFindDataRef)("samples/shared_int");
    ASSERT_NE(shared, nullptr);
    HK(SVHKSetDatai)(shared, 3);
    EXPECT_EQ(HK(SVHKGetDatai)(shared), 3);
}

TEST_F(SvhkTest, DuringItsStartAPluginSeesItsIdAndPathWithEmptyTexts)
{
    install("good", "a.svh");
    start();
    SVHKDataRef ref = HK(SVHKFindDataRef)("samples/good/1/start");
    // The id and the path stand between texts that are still empty while the start callback runs;
    // the name and signature can be read once start() is done, as below.
    EXPECT_EQ(bytes_of(ref), "1||" + installed_path("a.svh") + "||");
    char name[256], sig[256], desc[256];
    HK(SVHKGetPluginInfo)(1, name, nullptr, sig, desc);
    EXPECT_STREQ(name, "Good");
    EXPECT_STREQ(sig, "quellmont.samples.good");
}

TEST_F(SvhkTest, OverlongStartTextsAreCutAt255)
{
    install("overlong", "a.svh");
    start();
    char name[256], path[512], sig[256], desc[256];
    HK(SVHKGetPluginInfo)(1, name, path, sig, desc);
    // 255 characters and the closing NUL fill the 256 bytes provided here.
    EXPECT_EQ(std::string(name), std::string(255, 'n'));
    EXPECT_EQ(std::string(sig), std::string(255, 's'));
    EXPECT_EQ(std::string(desc), std::string(255, 'd'));
}

TEST_F(SvhkTest, PluginZeroCannotBeEnabledOrDisabled)
{
    install("good", "a.svh");
    start();
    // The 0 means refused, not disabled: the simulator's own entry stays enabled.
    EXPECT_EQ(HK(SVHKEnablePlugin)(0), 0);
    EXPECT_EQ(HK(SVHKIsPluginEnabled)(0), 1);
    HK(SVHKDisablePlugin)(0);
    EXPECT_EQ(HK(SVHKIsPluginEnabled)(0), 1);
    EXPECT_EQ(HK(SVHKIsPluginEnabled)(1), 1);
    EXPECT_EQ(HK(SVHKEnablePlugin)(1), 1);
    HK(SVHKDisablePlugin)(1);
    EXPECT_EQ(HK(SVHKIsPluginEnabled)(1), 0);
    EXPECT_EQ(HK(SVHKEnablePlugin)(1), 1);
}

TEST_F(SvhkTest, IdsOutsideTheListAnswerNeutrally)
{
    install("good", "a.svh");
    start();
    // The list holds ids 0 and 1, so 2 is the first id past its end.
    for (int id : {-1, 2, 999, -999}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(HK(SVHKIsPluginEnabled)(id), 0);
        EXPECT_EQ(HK(SVHKEnablePlugin)(id), 0);
        HK(SVHKDisablePlugin)(id);
        char name[256] = "kept";
        HK(SVHKGetPluginInfo)(id, name, nullptr, nullptr, nullptr);
        EXPECT_STREQ(name, "kept");
        if (id != -1)   // -1 is everyone
            HK(SVHKSendMessageToPlugin)(id, 7, 0);
    }
    // The count is still 0, so none of the messages to ids outside the list went to plug-in 1.
    EXPECT_EQ(last_message(1)[3], 0);
    EXPECT_EQ(HK(SVHKGetNthPlugin)(999), 999);
    EXPECT_EQ(HK(SVHKFindPluginByPath)(nullptr), -1);
    EXPECT_EQ(HK(SVHKFindPluginBySignature)(nullptr), -1);
}

TEST_F(SvhkTest, AnEnableAnsweringZeroLeavesThePluginDisabledAndUncalled)
{
    install("stays_off", "a.svh");
    start();
    EXPECT_EQ(HK(SVHKIsPluginEnabled)(1), 0);
    pass(1.0f);
    pass(2.0f);
    // Event 3 would send a message to an enabled plug-in; here neither it nor the passes may call
    // the sample.
    HK(SVHKEventHook)(3, 2.0f, 0.0f, 0, 0);
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/stays_off/one")), 0);
    EXPECT_EQ(fake_host().log.find("stays_off called"), std::string::npos) << fake_host().log;
}

TEST_F(SvhkTest, SignatureAndPathLookupsAreExact)
{
    install("good", "a.svh");
    start();
    EXPECT_EQ(HK(SVHKFindPluginBySignature)("quellmont.skyvale.skyvale"), 0);
    EXPECT_EQ(HK(SVHKFindPluginBySignature)("Quellmont.skyvale.skyvale"), -1);
    EXPECT_EQ(HK(SVHKFindPluginBySignature)("quellmont.samples.good"), 1);
    EXPECT_EQ(HK(SVHKFindPluginByPath)(installed_path("a.svh").c_str()), 1);
    EXPECT_EQ(HK(SVHKFindPluginByPath)(installed_path("A.svh").c_str()), -1);
}

TEST_F(SvhkTest, ABroadcastReachesTheSenderAndSkipsDisabledPlugins)
{
    install("good", "a.svh");
    install("stays_off", "b.svh");
    install("broadcaster", "c.svh");
    install("good", "d.svh");
    start();
    HK(SVHKDisablePlugin)(4);
    // Files a to d become ids 1 to 4, so 3 is the broadcaster, and its broadcast arrives with 3 as
    // the sender.
    HK(SVHKSendMessageToPlugin)(3, 9001, 0);   // the broadcaster then sends 9000 to all
    EXPECT_EQ(last_message(1), (std::vector<int>{3, 9000, 0, 1}));
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/broadcaster/heard")), 1);
    HK(SVHKEnablePlugin)(4);
    // What was broadcast while plug-in 4 was disabled is not delivered later on.
    EXPECT_EQ(last_message(4)[3], 0);
    EXPECT_EQ(fake_host().log.find("stays_off called"), std::string::npos);
}

TEST_F(SvhkTest, AReloadFollowsTheNewListingAndKeepsOnlyTheSimulatorsReferences)
{
    install("good", "b.svh");
    install("broadcaster", "c.svh");
    start();
    SVHKDataRef plugin_ref = HK(SVHKFindDataRef)("samples/good/1/loops");
    SVHKDataRef shared_ref = HK(SVHKFindDataRef)("samples/shared_int");
    ASSERT_NE(plugin_ref, nullptr);
    pass(1.0f);
    int cycle = HK(SVHKGetCycleNumber)();

    remove_installed("c.svh");
    // The good file moves from id 1 to id 2, and its references, named after the id, move with it.
    install("broadcaster", "a.svh");   // now listed before the good one
    HK(SVHKReloadPlugins)();
    EXPECT_EQ(HK(SVHKCountPlugins)(), 3) << "the reload waits for the end of a pass";
    pass(2.0f);

    // Still 3, since one file left and one came; the path lookups show that the list is new.
    EXPECT_EQ(HK(SVHKCountPlugins)(), 3);
    EXPECT_EQ(HK(SVHKFindPluginByPath)(installed_path("a.svh").c_str()), 1);
    EXPECT_EQ(HK(SVHKFindPluginByPath)(installed_path("b.svh").c_str()), 2);
    EXPECT_EQ(HK(SVHKIsDataRefGood)(plugin_ref), 0);
    EXPECT_EQ(HK(SVHKIsDataRefGood)(shared_ref), 0);
    // An old reference can still be passed in after the reload: it is reported as not good and
    // reads as 0.
    EXPECT_EQ(HK(SVHKGetDatai)(plugin_ref), 0);
    EXPECT_NE(HK(SVHKFindDataRef)("samples/good/2/loops"), plugin_ref);
    EXPECT_EQ(HK(SVHKFindDataRef)("samples/good/1/loops"), nullptr);
    EXPECT_EQ(HK(SVHKFindDataRef)("sim/test/int"), sim_int_ref);
    fake_host().sim_int = 77;
    EXPECT_EQ(HK(SVHKGetDatai)(sim_int_ref), 77);
    // The cycle number goes on across the reload, one higher for the one pass.
    EXPECT_EQ(HK(SVHKGetCycleNumber)(), cycle + 1);
    // The old flight loop went with its plug-in; the new copy's starts afresh.
    pass(3.0f);
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/good/2/loops")), 1);
}

TEST_F(SvhkTest, TheNoCurrentPluginWarningComesOnlyAfterStartUp)
{
    EXPECT_EQ(HK(SVHKGetMyID)(), 0);
    EXPECT_EQ(fake_host().log, "");
    start();
    EXPECT_EQ(HK(SVHKGetMyID)(), -1);
    EXPECT_EQ(HK(SVHKGetMyID)(), -1);
    std::string w = std::string(kWarning) + "\n";
    EXPECT_EQ(fake_host().log, w + w);
}

TEST_F(SvhkTest, EscapingExceptionsAreCaughtAndAnsweredNeutrally)
{
    install("thrower", "a.svh");
    start();
    // The loop throws on its first call and is not called again, so three passes count 1.
    for (float t : {1.0f, 2.0f, 3.0f})
        pass(t);
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/thrower/loop_calls")), 1) << "a throwing loop stops";
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/thrower/throws")), 0);
    EXPECT_EQ(HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/thrower/throws")), 0);
    HK(SVHKEventHook)(2, 3.0f, 0.0f, 0, 0);
    HK(SVHKEventHook)(2, 3.0f, 0.0f, 0, 0);
    fake_host().log.clear();
    // A plug-in left current after an unwind would answer 1 here instead of -1.
    EXPECT_EQ(HK(SVHKGetMyID)(), -1) << "the current plug-in was restored on every unwind";

}

TEST_F(SvhkTest, EachEscapeIsLoggedOncePerPluginAndEntry)
{
    install("thrower", "a.svh");
    start();
    pass(1.0f);
    // The accessor and the message handler throw in all three rounds, yet add one line each; with
    // the flight loop's line from the pass that makes 3.
    for (int i = 0; i < 3; ++i) {
        HK(SVHKGetDatai)(HK(SVHKFindDataRef)("samples/thrower/throws"));
        HK(SVHKEventHook)(2, 1.0f, 0.0f, 0, 0);
    }
    std::string path = installed_path("a.svh");
    size_t count = 0;
    for (const std::string& line : log_lines())
        count += line.find("let an exception escape") != std::string::npos;
    EXPECT_EQ(count, 3u) << fake_host().log;   // flight loop, accessor, message handler
}

// ---- host entry points ------------------------------------------------------------

TEST_F(SvhkTest, EventsBecomeMessagesFromTheSimulator)
{
    install("good", "a.svh");
    start();
    // Event 3 passes its parameter on, 4 here; the events in the table send 0 although 9 is given.
    HK(SVHKEventHook)(3, 1.0f, 0.0f, 4, 0);
    EXPECT_EQ(last_message(1), (std::vector<int>{0, 102, 4, 1}));
    const std::pair<int, int> table[] = {{2, 101}, {4, 103}, {6, 104}, {7, 105}};
    // Tracks the good sample's message count: it rises by one per event in the table and must then
    // stay at that value for the codes without a message.
    int n = 1;
    for (auto [code, message] : table) {
        EXPECT_EQ(HK(SVHKEventHook)(code, 1.0f, 0.0f, 9, 0), 1);
        EXPECT_EQ(last_message(1), (std::vector<int>{0, message, 0, ++n})) << code;
    }
    for (int code : {5, 8, -1, 1000}) {
        EXPECT_EQ(HK(SVHKEventHook)(code, 1.0f, 0.0f, 9, 0), 1);
        EXPECT_EQ(last_message(1)[3], n) << code;
    }
}

TEST_F(SvhkTest, WithNoPluginEveryHookAnswersNeutrally)
{
    start();
    for (int phase = 1; phase <= 18; ++phase)
        EXPECT_EQ(HK(SVHKDoDrawingHook)(phase), 1);
    EXPECT_EQ(HK(SVHKMouseClickHook)(10, 10, 1), 1);
    EXPECT_EQ(HK(SVHKMouseClickHook)(10, 10, 0), 1);
    EXPECT_EQ(HK(SVHKKeyPressHook)(256, 65, 0), 1);
    float v[7] = {};
    EXPECT_EQ(HK(SVHKCameraHook)(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 1);
    EXPECT_EQ(HK(SVHKMenuHook)(12), 1);
    int state = 5;
    EXPECT_EQ(HK(SVHKCheckMenuHook)(1, 2, &state), 1);
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(7, 0), 7);
    char file[256] = "f", path[512] = "p";
    HK(SVHKUpdatePlaneNameAndPath)(1, file, path);
    EXPECT_STREQ(file, "f");
    HK(SVHKShutdownPlugins)();
    // The hooks can still be called after the shutdown and answer as they do with no plug-in.
    EXPECT_EQ(HK(SVHKGetNumberPlanesToHandle)(3, 0), 3);
    EXPECT_EQ(HK(SVHKEventHook)(0, 1.0f, 0.0f, 0, 0), 1);
}

TEST_F(SvhkTest, TheBuildStampIsWrittenWithItsNul)
{
    EXPECT_EQ(HK(SVHKInitialized)(), 0);
    start();
    EXPECT_EQ(HK(SVHKInitialized)(), 1);
    const auto& b = fake_host().build_string;
    // "Mmm dd yyyy" is 11 characters, the blank 1 and "hh:mm:ss" 8, which makes 20, and the NUL
    // 21.
    ASSERT_EQ(b.size(), 21u);
    EXPECT_EQ(b[20], 0);
    std::string stamp(b.begin(), b.end() - 1);
    // The C library's __DATE__ and __TIME__ forms: "Mmm dd yyyy hh:mm:ss", day padded by a blank.
    const std::string form = "Aaa _9 9999 99:99:99";
    // The form is a pattern: A stands for a capital, a for a small letter, 9 for a digit and _ for
    // the day's first place, blank or 1 to 3; other characters must match as they stand.
    for (size_t i = 0; i < form.size(); ++i) {
        char c = stamp[i], f = form[i];
        bool ok = f == 'A' ? isupper(c) != 0 : f == 'a' ? islower(c) != 0 : f == '9' ? isdigit(c) != 0
                : f == '_' ? (c == ' ' || (c >= '1' && c <= '3')) : c == f;
        EXPECT_TRUE(ok) << stamp << " at " << i;
    }
}

TEST_F(SvhkTest, StartingWithoutAHookRecordOrASecondTimeIsRefused)
{
    // The refusal leaves the host uninitialised, so that start() below still works.
    EXPECT_EQ(HK(SVHKInitializePlugins)(root.c_str(), nullptr), 0);
    EXPECT_EQ(HK(SVHKInitialized)(), 0);
    install("good", "a.svh");
    start();
    // The second call changes nothing: the simulator and one plug-in stay listed.
    EXPECT_EQ(HK(SVHKInitializePlugins)(root.c_str(), &fake_host().hooks), 0);
    EXPECT_EQ(HK(SVHKCountPlugins)(), 2);
}
