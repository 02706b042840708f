// The application folder the drawing benchmarks start in, as a user's start would have
// it: a copy of the build's data in a fresh temporary folder.
#pragma once
#include <initializer_list>
#include <string>

std::string BENCH_app_folder(const char* tag, std::initializer_list<const char*> folders = {"Resources"});
// makes /tmp/aerodeck-<tag>-XXXXXX with app/ holding a copy of each named folder of the
// build's application folder, makes it the current folder (the logs land there), points
// the program's own path at app/Skyvale and lets alerts answer themselves; returns the
// temporary folder's path

void BENCH_keep_picture(const char* env, const char* name);
// with the environment variable env naming a folder, keeps the back buffer there as
// <name>.ppm (a frame a benchmark drew, to look at or to compare between builds)
