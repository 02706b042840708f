// Navigation-database tests: a fresh temporary folder standing in for both planets'
// data folders, with the unit constants set and "Error.out" open in it.
#pragma once
#include <string>

struct NavFolder {
    std::string root;                       // ends without a separator
    NavFolder();
    ~NavFolder();
    void write(const std::string& name, const std::string& bytes) const;   // below root
    std::string read(const std::string& name) const;
    std::string errors() const;             // "Error.out" as written so far
};

std::string NAV_file(const std::string& version_line, const std::string& rows);
// "I\n" + version_line + "\n" + rows
