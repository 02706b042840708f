// What the legacy panel's own instruments hand the part, font and line routines, heard
// through linker wrappers (drawn.cmake) and then drawn as ever: the instrument's numbers
// before they turn into quads.
#pragma once
#include <string>
#include <vector>

struct drawn_rec {
    std::string fn;            // "needle", "handle", "number", "string", "line", "drums"
    std::vector<double> arg;   // the call's numbers in order; a string's text in text
    std::string text;
    int acting;                // pan_acting at the call
};
extern std::vector<drawn_rec> drawn_calls;   // every call while drawn_listening
extern bool drawn_listening;

std::vector<drawn_rec> DRAWN_of(const char* fn);
// the calls of one routine so far
