// A fresh temporary folder a benchmark works in, gone when the benchmark ends: the
// copies of the application's data are tens of megabytes a run.
#pragma once
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string BENCH_temp_folder(const char* tag)
{
    static std::string made;
    char tmpl[200];
    snprintf(tmpl, sizeof tmpl, "/tmp/aerodeck-%s-XXXXXX", tag);
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) abort();
    if (made.empty()) {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
    } else {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    }
    made = tmpl;
    return made;
}
// makes /tmp/aerodeck-<tag>-XXXXXX the current folder and removes it at exit (and the
// one an earlier call made, which nothing uses any more once the current folder moved)
