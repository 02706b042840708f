// The forwarders to the simulator's services and the utilities around them.
#include "tests/plugins/svhk_fake_host.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// These tests call the library's exports and compare the results with what the stub simulator
// recorded or supplied. The fixture starts the library and then empties the call record, so each
// test sees only the calls it causes itself. One table covers the plain forwarders, where a call
// must reach a single slot unchanged. The other tests cover exports that do work of their own:
// splitting paths, listing folders, counting held buttons and converting separators.
template <class T> T* fake(uintptr_t v) { return reinterpret_cast<T*>(v); }

// How a stream prints a pointer is up to the implementation, so the expected text is built by
// streaming one instead of assuming a spelling such as 0x1010.
std::string hex(uintptr_t v)
{
    std::ostringstream o;
    o << reinterpret_cast<const void*>(v);
    return o.str();
}

class SvhkForwardTest : public SvhkTest {
protected:
    void SetUp() override
    {
        SvhkTest::SetUp();
        start();
        // Services called while the library starts would otherwise stand ahead of the calls under
        // test.
        fake_host().calls.clear();
    }
};

} // namespace

// A few rows do not mirror the export exactly: GetMouseLocation's slot gets an extra trailing 1,
// GenerateTextureNumbers goes to GenerateTextureIDs, and ReloadScenery goes to ShiftScenery. The
// expected text therefore names the slot, not the export.
TEST_F(SvhkForwardTest, EveryPlainForwarderPassesItsArgumentsToItsOwnSlot)
{
    struct Case {
        const char* name;
        // Exports that return nothing are wrapped to return 0, so one comparison serves every row.
        std::function<int()> call;   // the forwarder's answer, 0 for none
        std::string slot_call;       // what the slot's stub recorded
        int answer;
    };
    // Arguments differ from one another within a row and between rows, so a swapped pair or a
    // wrong slot changes the recorded text. The pointers are invented addresses: they may be
    // passed on and printed but never dereferenced. The fractions, such as 1.25, are exact in
    // binary and print in short form.
    const Case cases[] = {
        {"GetScreenSize", [] { HK(SVHKGetScreenSize)(fake<int>(0x1010), fake<int>(0x1020)); return 0; },
         "GetScreenSize " + hex(0x1010) + " " + hex(0x1020), 0},
        {"GetMouseLocation", [] { HK(SVHKGetMouseLocation)(fake<int>(0x1030), fake<int>(0x1040)); return 0; },
         "GetMouseLocation " + hex(0x1030) + " " + hex(0x1040) + " 1", 0},
        {"SetGraphicsState", [] { HK(SVHKSetGraphicsState)(11, 12, 13, 14, 15, 16, 17); return 0; },
         "SetGraphicsState 11 12 13 14 15 16 17", 0},
        {"BindTexture2d", [] { HK(SVHKBindTexture2d)(21, 22); return 0; }, "BindTexture2d 21 22", 0},
        {"GenerateTextureNumbers", [] { HK(SVHKGenerateTextureNumbers)(fake<int>(0x1050), 23); return 0; },
         "GenerateTextureIDs " + hex(0x1050) + " 23", 0},
        {"GetTexture", [] { return HK(SVHKGetTexture)(24); }, "GetTexture 24", 25},
        {"WorldToLocal", [] { HK(SVHKWorldToLocal)(1.25, 2.5, 3.75, fake<double>(0x1060), fake<double>(0x1070),
                                                   fake<double>(0x1080)); return 0; },
         "WorldToLocal 1.25 2.5 3.75 " + hex(0x1060) + " " + hex(0x1070) + " " + hex(0x1080), 0},
        {"LocalToWorld", [] { HK(SVHKLocalToWorld)(4.25, 5.5, 6.75, fake<double>(0x1090), fake<double>(0x10a0),
                                                   fake<double>(0x10b0)); return 0; },
         "LocalToWorld 4.25 5.5 6.75 " + hex(0x1090) + " " + hex(0x10a0) + " " + hex(0x10b0), 0},
        {"DrawTranslucentDarkBox", [] { HK(SVHKDrawTranslucentDarkBox)(31, 32, 33, 34); return 0; },
         "DrawTranslucentDarkBox 31 32 33 34", 0},
        {"DrawString", [] { HK(SVHKDrawString)(fake<float>(0x10c0), 35, 36, fake<char>(0x10d0), fake<int>(0x10e0), 37);
                            return 0; },
         "DrawString " + hex(0x10c0) + " 35 36 " + hex(0x10d0) + " " + hex(0x10e0) + " 37", 0},
        {"DrawNumber", [] { HK(SVHKDrawNumber)(fake<float>(0x10f0), 38, 39, 7.5, 40, 41, 42, 43); return 0; },
         "DrawNumber " + hex(0x10f0) + " 38 39 7.5 40 41 42 43", 0},
        {"GetFontDimensions", [] { HK(SVHKGetFontDimensions)(44, fake<int>(0x1100), fake<int>(0x1110),
                                                             fake<int>(0x1120)); return 0; },
         "GetFontDimensions 44 " + hex(0x1100) + " " + hex(0x1110) + " " + hex(0x1120), 0},
        {"GetFirstNavAid", [] { return HK(SVHKGetFirstNavAid)(); }, "GetFirstNavAid", 41},
        {"GetNextNavAid", [] { return HK(SVHKGetNextNavAid)(51); }, "GetNextNavAid 51", 42},
        {"FindFirstNavAidOfType", [] { return HK(SVHKFindFirstNavAidOfType)(52); }, "FindFirstNavAidOfType 52", 43},
        {"FindLastNavAidOfType", [] { return HK(SVHKFindLastNavAidOfType)(53); }, "FindLastNavAidOfType 53", 44},
        {"FindNavAid", [] { return HK(SVHKFindNavAid)(fake<const char>(0x1130), fake<const char>(0x1140),
                                                      fake<float>(0x1150), fake<float>(0x1160), fake<int>(0x1170), 54); },
         "FindNavAid " + hex(0x1130) + " " + hex(0x1140) + " " + hex(0x1150) + " " + hex(0x1160) + " " +
             hex(0x1170) + " 54", 45},
        {"GetNavAidInfo", [] { HK(SVHKGetNavAidInfo)(55, fake<int>(0x1180), fake<float>(0x1190), fake<float>(0x11a0),
                                                     fake<float>(0x11b0), fake<int>(0x11c0), fake<float>(0x11d0),
                                                     fake<char>(0x11e0), fake<char>(0x11f0), fake<char>(0x1200));
                               return 0; },
         "GetNavAidInfo 55 " + hex(0x1180) + " " + hex(0x1190) + " " + hex(0x11a0) + " " + hex(0x11b0) + " " +
             hex(0x11c0) + " " + hex(0x11d0) + " " + hex(0x11e0) + " " + hex(0x11f0) + " " + hex(0x1200), 0},
        {"CountFMSEntries", [] { return HK(SVHKCountFMSEntries)(); }, "CountFMSEntries", 46},
        {"GetDisplayedFMSEntry", [] { return HK(SVHKGetDisplayedFMSEntry)(); }, "GetDisplayedFMSEntry", 47},
        {"GetDestinationFMSEntry", [] { return HK(SVHKGetDestinationFMSEntry)(); }, "GetDestinationFMSEntry", 48},
        {"SetDisplayedFMSEntry", [] { HK(SVHKSetDisplayedFMSEntry)(56); return 0; }, "SetDisplayedFMSEntry 56", 0},
        {"SetDestinationFMSEntry", [] { HK(SVHKSetDestinationFMSEntry)(57); return 0; }, "SetDestinationFMSEntry 57", 0},
        {"GetFMSEntryInfo", [] { HK(SVHKGetFMSEntryInfo)(58, fake<int>(0x1210), fake<char>(0x1220), fake<int>(0x1230),
                                                         fake<int>(0x1240), fake<float>(0x1250), fake<float>(0x1260));
                                 return 0; },
         "GetFMSEntryInfo 58 " + hex(0x1210) + " " + hex(0x1220) + " " + hex(0x1230) + " " + hex(0x1240) + " " +
             hex(0x1250) + " " + hex(0x1260), 0},
        {"SetFMSEntryInfo", [] { HK(SVHKSetFMSEntryInfo)(59, 60, 61); return 0; }, "SetFMSEntryInfo 59 60 61", 0},
        {"SetFMSEntryLatLon", [] { HK(SVHKSetFMSEntryLatLon)(62, 8.5f, 9.25f, 63); return 0; },
         "SetFMSEntryLatLon 62 8.5 9.25 63", 0},
        {"ClearFMSEntry", [] { HK(SVHKClearFMSEntry)(64); return 0; }, "ClearFMSEntry 64", 0},
        {"GetGPSDestinationType", [] { return HK(SVHKGetGPSDestinationType)(); }, "GetGPSDestinationType", 49},
        {"GetGPSDestination", [] { return HK(SVHKGetGPSDestination)(); }, "GetGPSDestination", 50},
        {"SimulateKeyPress", [] { HK(SVHKSimulateKeyPress)(65, 66); return 0; }, "SimulateKeyPress 65 66", 0},
        {"SpeakString", [] { HK(SVHKSpeakString)(fake<const char>(0x1270)); return 0; },
         "SpeakString " + hex(0x1270), 0},
        {"CommandKeyStroke", [] { HK(SVHKCommandKeyStroke)(67); return 0; }, "CommandKeyStroke 67", 0},
        {"ReloadScenery", [] { HK(SVHKReloadScenery)(); return 0; }, "ShiftScenery", 0},
        {"GetLanguage", [] { return HK(SVHKGetLanguage)(); }, "GetLanguage", 3},
    };
    // Guards the table itself: a row dropped by mistake would otherwise go unnoticed.
    EXPECT_EQ(std::size(cases), 34u);
    for (const Case& c : cases) {
        fake_host().calls.clear();
        EXPECT_EQ(c.call(), c.answer) << c.name;
        // Comparing the whole vector demands exactly one recorded call, so a forwarder that also
        // touched a second slot, or called its own twice, would fail.
        EXPECT_EQ(fake_host().calls, std::vector<std::string>{c.slot_call}) << c.name;
    }
    // The 35th, the log, goes to the debug service.
    fake_host().log.clear();
    HK(SVHKDebugString)("a line\n");
    EXPECT_EQ(fake_host().log, "a line\n");
}

// The text is cut at its last separator. One trailing separator is dropped first, so "/home/u/A/"
// gives "/home/u" and "A". With no separator at all, folder and file both read as the whole text,
// and "/b" leaves an empty folder.
TEST_F(SvhkForwardTest, ExtractFileAndPathSplitsInPlace)
{
    const struct { const char* in; const char* folder; const char* file; } cases[] = {
        {"/home/u/A/b.acf", "/home/u/A", "b.acf"},
        {"/home/u/A/", "/home/u", "A"},
        {"b.acf", "b.acf", "b.acf"},
        {"/b", "", "b"},
        {"", "", ""},
    };
    for (auto c : cases) {
        char buf[64];
        // The export writes into the text it is given, so each case needs a fresh writable copy
        // and not the literal.
        snprintf(buf, sizeof buf, "%s", c.in);
        const char* file = HK(SVHKExtractFileAndPath)(buf);
        EXPECT_STREQ(buf, c.folder) << c.in;
        EXPECT_STREQ(file, c.file) << c.in;
    }
    // A null path is answered with null and not touched.
    EXPECT_EQ(HK(SVHKExtractFileAndPath)(nullptr), nullptr);
    EXPECT_STREQ(HK(SVHKGetDirectorySeparator)(), "/");
}

TEST_F(SvhkForwardTest, DirectoryContentsComeInByteOrderAndInPieces)
{
    std::string dir = root + "/list";
    // The entries are created in a different order from the expected listing, and one is a folder,
    // which is listed like a file.
    fs::create_directories(dir + "/b_folder");
    std::ofstream(dir + "/c.txt").close();
    std::ofstream(dir + "/A").close();
    int total = -1, returned = -1;
    // With no name buffer the call only counts: the total is 3 and nothing is returned, despite
    // the stated size of 100. The answer 0 says that the list was not delivered complete.
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), 0, nullptr, 100, nullptr, 0, &total, &returned), 0);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(returned, 0);

    char names[64];
    char* index[4] = {};
    // All three names fit, but three index slots leave no room for the closing null, so the answer
    // is still 0.
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), 0, names, sizeof names, index, 3, &total, &returned), 0);
    EXPECT_EQ(returned, 3);
    EXPECT_STREQ(index[0], "A");
    EXPECT_STREQ(index[1], "b_folder");
    EXPECT_STREQ(index[2], "c.txt");

    // The fourth slot is given a non-null value first, so the check below proves that the library
    // wrote the closing null.
    index[3] = names;
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), 0, names, sizeof names, index, 4, &total, &returned), 1);
    EXPECT_EQ(index[3], nullptr);

    // From a later entry; with too little room; past the end; before the start.
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), 1, names, sizeof names, nullptr, 0, nullptr, &returned), 1);
    // Names are packed one after another, each with its terminator, so reading the buffer as a
    // string gives the first one returned.
    EXPECT_STREQ(names, "b_folder");
    EXPECT_EQ(returned, 2);
    // "A" takes 2 bytes with its terminator and "b_folder" takes 9, which makes 11. "c.txt" would
    // need 6 more, so the list stops after a whole name and the answer is 0.
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), 0, names, 11, nullptr, 0, nullptr, &returned), 0);
    EXPECT_EQ(returned, 2);   // "A" and "b_folder" fill 11 bytes
    // Starting just past the last entry is a complete, empty list: the answer is 1 and the index
    // holds only its closing null. Starting at -1 is refused with 0 instead.
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), 3, names, sizeof names, index, 4, nullptr, &returned), 1);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(index[0], nullptr);
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), -1, names, sizeof names, index, 4, &total, &returned), 0);
    EXPECT_EQ(returned, 0);
    // Negative sizes must count as no room; taken as unsigned they would become huge and let the
    // library write past the arrays.
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(dir.c_str(), 0, names, -5, index, -1, &total, &returned), 0);
    // A folder that does not exist reads as an empty list delivered in full, so the answer is 1
    // with a total of 0. A null path gets the same answer, and the returned count may be null.
    EXPECT_EQ(HK(SVHKGetDirectoryContents)((dir + "/none").c_str(), 0, names, 64, index, 4, &total, &returned), 1);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(HK(SVHKGetDirectoryContents)(nullptr, 0, names, 64, index, 4, &total, nullptr), 1);
}

// Presses are counted per button. Button 7 goes to 2 and back to 1, so it stays held until its
// second release.
TEST_F(SvhkForwardTest, AButtonPressedTwiceAndReleasedOnceStaysHeld)
{
    HK(SVHKCommandButtonPress)(7);
    HK(SVHKCommandButtonPress)(7);
    HK(SVHKCommandButtonPress)(9);
    HK(SVHKCommandButtonRelease)(7);
    // Each press sends two calls for the button, ending in 0 0 and 0 1, even when it is already
    // held. A release sends two that end in 1 0 and 1 1.
    EXPECT_EQ(fake_host().calls, (std::vector<std::string>{
        "CommandButtonPress 7, 0 0", "CommandButtonPress 7, 0 1", "CommandButtonPress 7, 0 0",
        "CommandButtonPress 7, 0 1", "CommandButtonPress 9, 0 0", "CommandButtonPress 9, 0 1",
        "CommandButtonPress 7, 1 0", "CommandButtonPress 7, 1 1"}));
    // While anything is held, each pass sends one call that names all held buttons together. Two
    // passes show that it repeats.
    for (float t : {1.0f, 2.0f}) {
        fake_host().calls.clear();
        pass(t);
        EXPECT_EQ(fake_host().calls, std::vector<std::string>{"CommandButtonPress 7,9, 0 1"});
    }
    HK(SVHKCommandButtonRelease)(7);
    HK(SVHKCommandButtonRelease)(9);
    HK(SVHKCommandButtonRelease)(9);   // not held: only the release is sent
    // The releases' own calls are discarded here, so only what the pass sends is judged.
    fake_host().calls.clear();
    pass(3.0f);
    EXPECT_TRUE(fake_host().calls.empty());
}

TEST_F(SvhkForwardTest, VersionsAndPathsComeBackInThisSystemsForm)
{
    int sim = 0, lib = 0, host = 0;
    HK(SVHKGetVersions)(&sim, &lib, &host);
    EXPECT_EQ(sim, 930);
    EXPECT_EQ(lib, 100);
    EXPECT_EQ(host, 1);
    // Each output is optional; a null one is skipped while the others are still filled.
    HK(SVHKGetVersions)(nullptr, &lib, nullptr);

    // Colons between folder names become slashes, also when the text already begins with a slash
    // path. The colon in "x:/y" stays, so not every colon counts as a separator.
    const struct { const char* from_host; const char* fixed; } cases[] = {
        {"Resources:plugins:", "Resources/plugins/"},
        {"/app/Resources:Preferences:prefs.txt", "/app/Resources/Preferences/prefs.txt"},
        {"x:/y", "x:/y"},
        {"", ""},
    };
    for (auto c : cases) {
        // The buffer starts with old text so that the empty case proves an empty string is really
        // written, not merely left out.
        char out[128] = "stale";
        fake_host().prefs_path = c.from_host;
        HK(SVHKGetPrefsPath)(out);
        EXPECT_STREQ(out, c.fixed) << c.from_host;
        fake_host().system_path = c.from_host;
        HK(SVHKGetSystemPath)(out);
        EXPECT_STREQ(out, c.fixed) << c.from_host;
    }
    // A null output has only to be tolerated, so no expectation follows it.
    HK(SVHKGetSystemPath)(nullptr);
    fake_host().elapsed = 4.5f;
    EXPECT_EQ(HK(SVHKGetElapsedTime)(), 4.5f);
}
