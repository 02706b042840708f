// Counts every operator new of a benchmark program (link alloc_count.cpp into it), so
// a benchmark can report the allocations of the work it times.
#pragma once
#include <atomic>

extern std::atomic<long long> allocations;   // operator new calls since the program started
