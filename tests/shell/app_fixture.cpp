#include "tests/shell/app_fixture.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

#include "shell/platform/platform.h"

namespace fs = std::filesystem;

// A case that ends through the program's own exit() skips the destructor: the folders
// still open are removed at exit instead, so a run of the suite does not fill the disk.
// Only by the process that made them: a forked death test exits with the parent's list.
static std::vector<std::string> open_roots;
static pid_t roots_pid;

static void remove_open_roots()
{
    if (getpid() != roots_pid) return;
    if (chdir("/") != 0) return;
    std::error_code ec;
    for (const std::string& r : open_roots) {
        // The case ended early: what its log says goes to the test's output first.
        std::ifstream log(r + "/Error.out", std::ios::binary);
        std::stringstream text;
        text << log.rdbuf();
        const std::string t = text.str();
        if (!t.empty()) fprintf(stderr, "[ended by exit(); Error.out ends]\n%s\n", t.substr(t.size() > 2000 ? t.size() - 2000 : 0).c_str());
        fs::remove_all(r, ec);
    }
    open_roots.clear();
}

static const char* const SHARED_ROOT = "AERODECK_TEST_SHARED_ROOT";

AppFolder::AppFolder()
{
    const char* shared = getenv(SHARED_ROOT);
    if (shared && !GTEST_FLAG_GET(internal_run_death_test).empty()) {
        adopted = true;
        root = shared;
        app = root + "/app/";
        PLAT_set_module_path((app + "Program").c_str());
        if (chdir(root.c_str()) != 0) abort();
        return;
    }
    char tmpl[] = "/tmp/aerodeck-test-XXXXXX";
    root = mkdtemp(tmpl);
    if (roots_pid != getpid()) {
        roots_pid = getpid();
        open_roots.clear();
        static bool registered = false;
        if (!registered) registered = atexit(remove_open_roots) == 0;
    }
    open_roots.push_back(root);
    app = root + "/app/";
    fs::create_directories(app);
    fs::copy(fs::path(SV_APP_DIR) / "Resources", fs::path(app) / "Resources",
             fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    // Preferences of earlier runs of the build folder must not leak in.
    for (auto& e : fs::directory_iterator(fs::path(app) / "Resources" / "Preferences")) fs::remove_all(e.path());
    // Cases fly without the plug-in manager unless they install it themselves.
    fs::remove(fs::path(app) / "Resources" / "plugins" / "SVHK.so");
    // The land-use specs name the shipped autogen objects: a region load reads them.
    fs::create_directories(fs::path(app) / "Custom Scenery");
    fs::copy(fs::path(SV_APP_DIR) / "Custom Scenery" / "AutoGen", fs::path(app) / "Custom Scenery" / "AutoGen",
             fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    fs::create_directories(fs::path(app) / "Aircraft");
    fs::create_directories(fs::path(app) / "Output");
    PLAT_set_module_path((app + "Program").c_str());
    if (chdir(root.c_str()) != 0) abort();
}

AppFolder::~AppFolder()
{
    PLAT_set_module_path(nullptr);
    if (adopted) return;
    if (chdir("/") == 0) fs::remove_all(root);
    std::erase(open_roots, root);
}

std::string AppFolder::read(const std::string& p) const
{
    std::ifstream f(root + "/" + p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void AppFolder::write(const std::string& p, const std::string& bytes) const
{
    fs::create_directories(fs::path(root + "/" + p).parent_path());
    std::ofstream f(root + "/" + p, std::ios::binary);
    f << bytes;
}

void AppFolder::share_with_death_tests(bool on) const
{
    if (on) setenv(SHARED_ROOT, root.c_str(), 1);
    else unsetenv(SHARED_ROOT);
}

bool AppFolder::exists(const std::string& p) const { return fs::exists(root + "/" + p); }
