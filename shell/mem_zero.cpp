#include "shell/mem_zero.h"

#include <cstdint>
#include <cstring>

// Each byte equal to the next and the first zero: all zero, at memcmp's speed.
static bool all_zero(const unsigned char* b, size_t n)
{
    return n == 0 || (b[0] == 0 && memcmp(b, b + 1, n - 1) == 0);
}

void MEM_zero(void* p, size_t n)
{
    const size_t page = 4096;
    unsigned char* b = static_cast<unsigned char*>(p);
    unsigned char* const end = b + n;
    while (b < end) {
        // up to the next page boundary, so each check reads one page
        const size_t to_edge = page - (size_t)((uintptr_t)b % page);
        const size_t k = (size_t)(end - b) < to_edge ? (size_t)(end - b) : to_edge;
        if (!all_zero(b, k)) memset(b, 0, k);
        b += k;
    }
}
