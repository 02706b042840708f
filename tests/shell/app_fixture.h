// A prepared application folder in a fresh temporary folder, with the process's
// current folder moved into it, as a user's start would have it.
#pragma once
#include <sys/types.h>
#include <string>
#include <vector>

// Its files are hard links to the run's copy of the build's application folder where
// the file system allows (a copy of 100 MB for every case would cost more than most
// cases): a case that changes one replaces it (write does); one written in place fails.
struct AppFolder {
    std::string root;    // the temporary folder; the logs land here
    std::string app;     // root + "/app/": the application folder
    AppFolder();
    ~AppFolder();
    std::string read(const std::string& path_under_root) const;
    void write(const std::string& path_under_root, const std::string& bytes) const;
    bool exists(const std::string& path_under_root) const;
    void share_with_death_tests(bool on) const;
    // on: the child of a death test run in a process of its own (style "threadsafe")
    // works in this folder too, as a forked one does, instead of a fresh one
    bool adopted = false;   // this is such a child's folder: its parent removes it
    void share(const std::string& sub);
    // puts the build's app folder's sub (e.g. "Aircraft") into this one, linked or copied

    struct linked_struct {   // a file linked to the run's copy, as it was linked
        std::string path;
        ino_t ino;
        long sec, nsec;
        off_t size;
    };

    struct entry_struct {    // one entry of the shared folders, as the case found it
        std::string path;    // below app
        ino_t ino;           // a folder's is left out: its entries are listed
        int type;            // as the folder lists it (DT_REG, DT_DIR, ...)
        bool operator==(const entry_struct&) const = default;
    };

private:
    std::vector<linked_struct> linked;
    std::vector<entry_struct> found;   // the shared folders when the case began
    bool reusable = false;             // linked from the run's copy: it may go on
    bool claim_pooled();
    bool hand_on();
};
