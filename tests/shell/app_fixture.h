// A prepared application folder in a fresh temporary folder, with the process's
// current folder moved into it, as a user's start would have it.
#pragma once
#include <string>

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
};
