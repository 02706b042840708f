#include "bench/alloc_count.h"

#include <cstdlib>
#include <new>

std::atomic<long long> allocations{0};

void* operator new(size_t n)
{
    allocations++;
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The driver's compiler allocates with the nothrow form and frees with the plain delete:
// both forms must come from here, or a sanitised build sees a mismatched pair.
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    allocations++;
    return malloc(n ? n : 1);
}
// Out of line: inlined into the static initialisers, the pair looks mismatched to g++.
[[gnu::noinline]] void operator delete(void* p) noexcept { free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
