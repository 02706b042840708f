// The case folders' guarantees when a folder goes from one case to the next: nothing a
// case wrote reaches a later one, and a shared file written in place still fails the case.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/shell/app_fixture.h"

namespace fs = std::filesystem;

namespace {

// A run's copy of its own, made by code, so no other process takes its folders.
std::string tpl;

void put(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Template : testing::Environment {
    void SetUp() override
    {
        char t[] = "/tmp/aerodeck-template-XXXXXX";
        tpl = mkdtemp(t);
        put(tpl + "/README.md", "readme");
        put(tpl + "/Resources/text/English/menus.txt", "shipped menus");
        put(tpl + "/Resources/Preferences/Skyvale.prf", "shipped prefs");
        put(tpl + "/Resources/plugins/SVHK.so", "manager");
        fs::create_directories(tpl + "/Resources/plugins/samples");
        put(tpl + "/Custom Scenery/AutoGen/objects.txt", "autogen");
        put(tpl + "/Aircraft/Trainer/Trainer.acf", "trainer");
        put(tpl + "/Airfoils/thin.afl", "thin");
        setenv("AERODECK_TEST_TEMPLATE", tpl.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(tpl); }
};
testing::Environment* const environment = testing::AddGlobalTestEnvironment(new Template);

ino_t inode(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A case's Resources folder, held open so that its number is not reused once removed.
struct Held {
    int fd = -1;
    void hold(const AppFolder& f) { fd = open((f.app + "Resources").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }
    ~Held() { if (fd >= 0) close(fd); }
    bool is(const AppFolder& f) const
    {
        struct stat st;
        return fd >= 0 && fstat(fd, &st) == 0 && st.st_ino == inode(f.app + "Resources");
    }
};

}   // namespace

// What cases may change below the shared folders (preferences, plug-ins) is renewed
// for the next case, which gets the folder itself.
TEST(AppFolderHandOn, RenewsPreferencesAndPlugins)
{
    Held first;
    {
        AppFolder a;
        first.hold(a);
        EXPECT_FALSE(fs::exists(a.app + "Resources/Preferences/Skyvale.prf"));
        EXPECT_FALSE(fs::exists(a.app + "Resources/plugins/SVHK.so"));
        a.write("app/Resources/Preferences/Skyvale.prf", "the case's prefs");
        a.write("app/Resources/plugins/SVHK.so", "the case's manager");
        a.write("app/Resources/plugins/samples/sample.so", "the case's sample");
        a.write("app/Aircraft/mine.acf", "the case's aircraft");
    }
    AppFolder b;
    EXPECT_TRUE(first.is(b)) << "the untouched folder was not handed on";
    EXPECT_TRUE(fs::is_empty(b.app + "Resources/Preferences"));
    EXPECT_FALSE(fs::exists(b.app + "Resources/plugins/SVHK.so"));
    EXPECT_TRUE(fs::is_empty(b.app + "Resources/plugins/samples"));
    EXPECT_TRUE(fs::is_empty(b.app + "Aircraft"));
    EXPECT_EQ(b.read("app/Resources/text/English/menus.txt"), "shipped menus");
    EXPECT_EQ(b.read("app/Custom Scenery/AutoGen/objects.txt"), "autogen");
}

// A case that took more of the shipped folders (the aircraft, the airfoils) hands on
// the shared ones without them; the next case takes what it asks for itself.
TEST(AppFolderHandOn, AFolderThatTookMoreGoesOnWithoutIt)
{
    Held first;
    {
        AppFolder a;
        first.hold(a);
        a.share("Aircraft");
        a.share("Airfoils");
        EXPECT_EQ(a.read("app/Aircraft/Trainer/Trainer.acf"), "trainer");
    }
    AppFolder b;
    EXPECT_TRUE(first.is(b)) << "the folder was not handed on";
    EXPECT_TRUE(fs::is_empty(b.app + "Aircraft"));
    EXPECT_FALSE(fs::exists(b.app + "Airfoils"));
    b.share("Airfoils");
    EXPECT_EQ(b.read("app/Airfoils/thin.afl"), "thin");
}

// A folder with an entry added, removed or replaced among the shared files goes, and
// the next case gets the shipped files.
TEST(AppFolderHandOn, DropsAFolderAnyCaseChanged)
{
    struct Case { const char* what; void (*change)(AppFolder&); };
    const Case cases[] = {
        {"added", [](AppFolder& f) { f.write("app/Resources/text/English/extra.txt", "x"); }},
        {"replaced", [](AppFolder& f) { f.write("app/Resources/text/English/menus.txt", "the case's menus"); }},
        {"removed", [](AppFolder& f) { fs::remove(f.app + "Resources/text/English/menus.txt"); }},
        {"added folder", [](AppFolder& f) { fs::create_directories(f.app + "Custom Scenery/Mine"); }},
        {"added beside the aircraft", [](AppFolder& f) {
             f.share("Aircraft");
             f.write("app/Resources/text/English/extra.txt", "x");
         }},
    };
    for (const Case& c : cases) {
        Held first;
        {
            AppFolder a;
            first.hold(a);
            c.change(a);
        }
        AppFolder b;
        EXPECT_FALSE(first.is(b)) << c.what;
        EXPECT_FALSE(fs::exists(b.app + "Resources/text/English/extra.txt")) << c.what;
        EXPECT_FALSE(fs::exists(b.app + "Custom Scenery/Mine")) << c.what;
        EXPECT_EQ(b.read("app/Resources/text/English/menus.txt"), "shipped menus") << c.what;
    }
}

// Also for a case in a folder another case handed on.
TEST(AppFolderHandOn, AFileWrittenInPlaceStillFailsTheCase)
{
    { AppFolder warm; }   // so the next one takes a handed-on folder
    Held first;
    EXPECT_NONFATAL_FAILURE(
        {
            AppFolder a;
            first.hold(a);
            std::ofstream(a.app + "Resources/text/English/menus.txt", std::ios::binary | std::ios::app) << " and more";
        },
        "was written in place");
    put(tpl + "/Resources/text/English/menus.txt", "shipped menus");   // the run's copy mended
    AppFolder b;
    EXPECT_FALSE(first.is(b));
}
