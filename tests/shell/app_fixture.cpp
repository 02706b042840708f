#include "tests/shell/app_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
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
// Cases fly without the plug-in manager unless they install it themselves.
static const char* const SKIPPED_PLUGIN = "SVHK.so";

static std::string link_template();
static void note_shared(const std::string& app, std::vector<AppFolder::entry_struct>& out,
                        std::vector<AppFolder::linked_struct>* stats);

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
    const bool pooled = claim_pooled();
    if (!pooled) {
        fs::create_directories(app);
        share("Resources");
    }
    // Preferences of earlier runs of the build folder (or of the case that left the
    // folder) must not leak in.
    for (auto& e : fs::directory_iterator(fs::path(app) / "Resources" / "Preferences")) fs::remove_all(e.path());
    fs::remove(fs::path(app) / "Resources" / "plugins" / SKIPPED_PLUGIN);   // when copied, not linked
    // The land-use specs name the shipped autogen objects: a region load reads them.
    if (!pooled) share("Custom Scenery/AutoGen");
    if (!link_template().empty()) {
        // Every handed-on folder holds the same entries, linked to the same files: a
        // process walks the first it gets, with a stat of each file, and no other.
        static std::vector<entry_struct> pooled_found;
        static std::vector<linked_struct> pooled_linked;   // by path below app
        if (!pooled) note_shared(app, found, nullptr);
        else if (!pooled_found.empty()) {
            found = pooled_found;
            for (const linked_struct& l : pooled_linked) linked.push_back({app + l.path, l.ino, l.sec, l.nsec, l.size});
        } else {
            note_shared(app, found, &linked);
            pooled_found = found;
            for (const linked_struct& l : linked) pooled_linked.push_back({l.path.substr(app.size()), l.ino, l.sec, l.nsec, l.size});
        }
        reusable = true;
    }
    fs::create_directories(fs::path(app) / "Aircraft");
    fs::create_directories(fs::path(app) / "Output");
    PLAT_set_module_path((app + "Program").c_str());
    if (chdir(root.c_str()) != 0) abort();
}

// The copy of the build's application folder that ctest makes for its run
// (AERODECK_TEST_TEMPLATE): the cases' folders link to its files where the file system
// allows. A case run by hand, or across file systems, copies the build's files instead.
static std::string link_template()
{
    static int known = -1;
    static std::string from;
    if (known < 0) {
        const char* t = getenv("AERODECK_TEST_TEMPLATE");
        from = t ? t : "";
        const std::string probe = std::string(P_tmpdir) + "/aerodeck-link-probe-" + std::to_string(getpid());
        known = !from.empty() && link((from + "/README.md").c_str(), probe.c_str()) == 0;
        unlink(probe.c_str());
    }
    return known == 1 ? from : std::string();
}

// Removes the folder's contents by names relative to it (as link_tree, for speed).
static void remove_below(int dir)
{
    DIR* d = fdopendir(dup(dir));
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        if (unlinkat(dir, name, 0) == 0) continue;
        const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        remove_below(sub);
        close(sub);
        unlinkat(dir, name, AT_REMOVEDIR);
    }
    closedir(d);
}

static void remove_tree(const std::string& root)
{
    const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        remove_below(fd);
        close(fd);
    }
    std::error_code ec;
    fs::remove_all(root, ec);   // the folder itself, and anything the walk missed
}

// Without the plug-in manager, which the folder removes at once: 3 MB a case.
static void copy_plugins(const std::string& from, const std::string& to)
{
    fs::create_directory(to);
    for (const fs::directory_entry& p : fs::directory_iterator(from)) {
        if (p.path().filename() == SKIPPED_PLUGIN) continue;
        fs::copy(p.path(), fs::path(to) / p.path().filename(), fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    }
}

// Links every file below the open folder `from` into the open folder `to` (named
// to_path), by names relative to the two folders: a walk of some thousands of files by
// whole paths cost a tenth of a simulator case. Symbolic links are left out; a
// "plugins" folder is copied, since cases copy over its files. False when a file could
// not be linked (another file system): the caller copies instead.
static bool link_tree(int from, const std::string& from_path, int to, const std::string& to_path,
                      std::vector<AppFolder::linked_struct>& linked)
{
    DIR* d = fdopendir(dup(from));
    if (!d) return false;
    bool ok = true;
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        struct stat st;
        if (fstatat(from, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode)) continue;
        const std::string dst = to_path + "/" + name;
        if (S_ISDIR(st.st_mode)) {
            if (strcmp(name, "plugins") == 0) {
                copy_plugins(from_path + "/" + name, dst);
                continue;
            }
            if (mkdirat(to, name, 0777) != 0 && errno != EEXIST) { ok = false; break; }
            const int f2 = openat(from, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const int t2 = openat(to, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const bool sub_ok = f2 >= 0 && t2 >= 0 && link_tree(f2, from_path + "/" + name, t2, dst, linked);
            if (f2 >= 0) close(f2);
            if (t2 >= 0) close(t2);
            if (!sub_ok) { ok = false; break; }
            continue;
        }
        if (linkat(from, name, to, name, 0) != 0) { ok = false; break; }
        linked.push_back({dst, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size});
    }
    closedir(d);
    return ok;
}

// ---- Handing an untouched folder on ----
// Linking and removing some thousands of files cost a tenth of a drawn case. A case that
// left the shared folders exactly as it found them (every entry there, no other, each
// file the same linked one, unchanged) hands them to a later case of the run through a
// pool inside the run's copy; the later case renews what cases may change there
// (Preferences, plugins) as a fresh folder would have it.

static const char* const RENEWED[] = {"Resources/Preferences", "Resources/plugins"};

// By names and inode numbers as the folders list them, without a stat of each file: a
// file written in place keeps its number, and the check of the linked files finds it.
// With `stats`, each file's own as linked_struct too, by its path in app.
static void note_below(int dir, const std::string& rel, std::vector<AppFolder::entry_struct>& out,
                       const std::string& app, std::vector<AppFolder::linked_struct>* stats)
{
    DIR* d = fdopendir(dup(dir));
    if (!d) {
        out.push_back({rel + "/?", 0, DT_UNKNOWN});   // cannot be read: never equal to a walk that could
        return;
    }
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
        std::string p = rel + "/" + name;
        if (p == RENEWED[0] || p == RENEWED[1]) continue;
        int type = e->d_type;
        struct stat st;
        if ((type == DT_UNKNOWN || (stats && type == DT_REG)) && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            if (stats && type == DT_REG)
                stats->push_back({app + p, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size});
        }
        if (type == DT_DIR) {
            out.push_back({p, 0, DT_DIR});
            const int sub = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) out.push_back({p + "/?", 0, DT_UNKNOWN});
            else {
                note_below(sub, p, out, app, stats);
                close(sub);
            }
            continue;
        }
        out.push_back({std::move(p), e->d_ino, type});   // anything but a plain file (a link, a pipe) is the case's own
    }
    closedir(d);
}

// The shared folders below app, in the order the folders list them: a folder whose
// entries were removed and made again may list them otherwise, and is not handed on.
static void note_shared(const std::string& app, std::vector<AppFolder::entry_struct>& out,
                        std::vector<AppFolder::linked_struct>* stats)
{
    out.clear();
    for (const char* sub : {"Resources", "Custom Scenery"}) {
        out.push_back({sub, 0, DT_DIR});
        const int fd = open((app + sub).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            out.push_back({std::string(sub) + "/?", 0, DT_UNKNOWN});
            continue;
        }
        note_below(fd, sub, out, app, stats);
        close(fd);
    }
}

static std::string pool_folder()
{
    const std::string t = link_template();
    return t.empty() ? t : t + "/.case-folders";
}

bool AppFolder::claim_pooled()
{
    const std::string pool = pool_folder();
    if (pool.empty()) return false;
    DIR* d = opendir(pool.c_str());
    if (!d) return false;
    bool got = false;
    while (dirent* e = readdir(d)) {
        if (strncmp(e->d_name, "app-", 4) != 0) continue;
        // a rename is atomic: of cases claiming one folder at once, one gets it
        if (rename((pool + "/" + e->d_name).c_str(), (root + "/app").c_str()) == 0) {
            got = true;
            break;
        }
    }
    closedir(d);
    if (got) {
        const std::string plugins = app + "Resources/plugins";
        std::error_code ec;
        fs::remove_all(plugins, ec);
        copy_plugins(link_template() + "/Resources/plugins", plugins);
    }
    return got;
}

// True when the folder went to the pool.
bool AppFolder::hand_on()
{
    if (!reusable) return false;
    std::vector<entry_struct> now;
    note_shared(app, now, nullptr);
    if (now != found) return false;
    const std::string pool = pool_folder();
    if (mkdir(pool.c_str(), 0777) != 0 && errno != EEXIST) return false;
    // Only the shared folders go: the case's own (Aircraft, Output, files it wrote) stay.
    const int fd = open(app.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<std::string> own;
    DIR* d = fdopendir(dup(fd));
    while (dirent* e = d ? readdir(d) : nullptr) {
        const char* name = e->d_name;
        if (strcmp(name, ".") && strcmp(name, "..") && strcmp(name, "Resources") && strcmp(name, "Custom Scenery")) own.push_back(name);
    }
    if (d) closedir(d);
    close(fd);
    std::error_code ec;
    for (const std::string& n : own) {
        remove_tree(app + n);
        if (fs::exists(app + n, ec)) return false;
    }
    static unsigned serial;
    const std::string to = pool + "/app-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    return rename((root + "/app").c_str(), to.c_str()) == 0;
}

// What a case shares beyond the folders every case gets (the aircraft, the airfoils)
// is its own and goes before the folder is handed on; what it adds among those folders
// keeps the folder from going on at all.
void AppFolder::share(const std::string& sub)
{
    const std::string linked_from = link_template();
    const fs::path to = fs::path(app) / sub;
    fs::create_directories(to);
    if (!linked_from.empty()) {
        const std::string from = linked_from + "/" + sub;
        const int from_fd = open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int to_fd = open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool ok = from_fd >= 0 && to_fd >= 0 && link_tree(from_fd, from, to_fd, to.string(), linked);
        if (from_fd >= 0) close(from_fd);
        if (to_fd >= 0) close(to_fd);
        if (ok) return;
    }
    const fs::path from = fs::path(std::string(SV_APP_DIR)) / sub;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path dst = to / it->path().lexically_relative(from);
        if (it->is_symlink()) continue;
        if (it->is_directory()) {
            fs::create_directories(dst);
            continue;
        }
        if (!fs::exists(dst)) fs::copy_file(it->path(), dst);
    }
}

AppFolder::~AppFolder()
{
    PLAT_set_module_path(nullptr);
    if (adopted) return;
    // A linked file is shared with every case of the run: written in place, it would
    // change for the later ones. Writers replace such a file (remove, then write).
    bool failed = false;
    for (const linked_struct& l : linked) {
        struct stat st;
        if (stat(l.path.c_str(), &st) != 0 || st.st_ino != l.ino) continue;   // replaced or removed: fine
        if (st.st_mtim.tv_sec != l.sec || st.st_mtim.tv_nsec != l.nsec || st.st_size != l.size)
            failed = true, ADD_FAILURE() << l.path << " was written in place, by this case or one beside it: it is linked to the"
                          << " run's copy of the application folder (" << link_template() << "), which every"
                          << " later case of the run now sees changed; remove such a file before writing it";
    }
    if (!failed) hand_on();
    if (chdir("/") == 0) remove_tree(root);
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
    fs::remove(root + "/" + p);   // a file linked to the build's folder is replaced, not written through
    std::ofstream f(root + "/" + p, std::ios::binary);
    f << bytes;
}

void AppFolder::share_with_death_tests(bool on) const
{
    if (on) setenv(SHARED_ROOT, root.c_str(), 1);
    else unsetenv(SHARED_ROOT);
}

bool AppFolder::exists(const std::string& p) const { return fs::exists(root + "/" + p); }
