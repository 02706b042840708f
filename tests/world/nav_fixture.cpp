/*
 * Gives a test its own data folder. The constructor makes it, points both planets' paths into it,
 * selects Earth with its constants, and moves the log and the working directory there; the
 * destructor removes the tree. All of these are process-wide, so only one NavFolder may live at a
 * time.
 */
#include "tests/world/nav_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "shell/constants.h"
#include "shell/shared_records.h"

namespace fs = std::filesystem;

NavFolder::NavFolder()
{
    char tmpl[] = "/tmp/aerodeck-nav-XXXXXX";
    root = mkdtemp(tmpl);
    fs::create_directories(root + "/Earth");
    fs::create_directories(root + "/Mars");
    ear_path = root + "/Earth/";
    mar_path = root + "/Mars/";
    env.planet = 0;
    CON_set_defaults();
    CON_set_planet(0);
    // Opening a stream that is already open fails, so an earlier log is closed first.
    if (xer.is_open()) xer.close();
    xer.open(root + "/Error.out");
    if (chdir(root.c_str()) != 0) abort();   // a fatal alert's record lands here
}

NavFolder::~NavFolder()
{
    xer.close();
    if (chdir("/") == 0) fs::remove_all(root);
}

void NavFolder::write(const std::string& name, const std::string& bytes) const
{
    fs::create_directories(fs::path(root + "/" + name).parent_path());
    fs::remove(root + "/" + name);   // replaced: it may be linked to the build's folder
    std::ofstream f(root + "/" + name, std::ios::binary);
    f << bytes;
}

std::string NavFolder::read(const std::string& name) const
{
    std::ifstream f(root + "/" + name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string NavFolder::errors() const
{
    // Buffered text is not yet in the file that read opens.
    xer.flush();
    return read("Error.out");
}

std::string NAV_file(const std::string& version_line, const std::string& rows)
{
    return "I\n" + version_line + "\n" + rows;
}
