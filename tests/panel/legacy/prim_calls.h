// The family tests' view of the primitives a legacy instrument draws with: each call
// recorded with its arguments (the linker sends it through a wrapper), then drawn.
#pragma once
#include <string>
#include <vector>

struct prim_call {
    std::string fn;            // needle, drums, fillrect, number, handle, tape
    std::vector<float> arg;    // as passed
    int type;                  // ins_type at the call
};
extern std::vector<prim_call> prim_calls;

std::vector<prim_call> PRIM_of(const char* fn);
// the recorded calls of fn, in order
