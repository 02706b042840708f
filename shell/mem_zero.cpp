#include "shell/mem_zero.h"

#include <fcntl.h>
#include <unistd.h>
#include <cinttypes>
#include <cstdio>
#include <cstring>

static const size_t PAGE = 4096;

// Each byte equal to the next and the first zero: all zero, at memcmp's speed.
static bool all_zero(const unsigned char* b, size_t n)
{
    return n == 0 || (b[0] == 0 && memcmp(b, b + 1, n - 1) == 0);
}

// The program's zero-filled globals past the page its initialised data ends in: the
// loader maps them anonymous.
extern "C" char edata[], end[];

// Marks the pages of [lo, hi) that lie in private anonymous mappings: only there does
// a page the kernel never filled read as zero (a file's private page reads the file).
static bool mark_anonymous(uintptr_t lo, uintptr_t hi, std::vector<uint8_t>& anon)
{
    const uintptr_t bss_lo = ((uintptr_t)edata + PAGE - 1) / PAGE * PAGE, bss_hi = ((uintptr_t)end + PAGE - 1) / PAGE * PAGE;
    if (bss_lo <= lo && hi <= bss_hi) {   // the records: no need to read the map of an ASan process
        anon.assign(anon.size(), 1);
        return true;
    }
    FILE* f = fopen("/proc/self/maps", "re");
    if (!f) return false;
    char line[4096];
    bool any = false;
    while (fgets(line, sizeof line, f)) {
        uintptr_t a = 0, b = 0;
        unsigned long long off = 0, inode = 1;
        char perms[8] = "", dev[32] = "";
        if (sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %7s %llx %31s %llu", &a, &b, perms, &off, dev, &inode) != 6) continue;
        if (b <= lo || a >= hi || inode != 0 || perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p') continue;
        const uintptr_t from = a > lo ? a : lo, to = b < hi ? b : hi;
        for (uintptr_t q = from; q < to; q += PAGE) anon[(q - lo) / PAGE] = 1;
        any = true;
    }
    fclose(f);
    return any;
}

bool MEM_untouched(const void* p, size_t n, std::vector<uint8_t>& fresh)
{
    const uintptr_t lo = (uintptr_t)p / PAGE * PAGE, hi = ((uintptr_t)p + n + PAGE - 1) / PAGE * PAGE;
    const size_t pages = (hi - lo) / PAGE;
    fresh.assign(pages, 0);
    if (n == 0 || !mark_anonymous(lo, hi, fresh)) return false;
    // One entry per page: bit 63 present, bit 62 in swap. Neither: never filled.
    // Opened by each process itself: a forked child reading its parent's map would skip
    // pages it wrote itself.
    static int map = -1;
    static pid_t map_pid = 0;
    if (map_pid != getpid()) {
        if (map >= 0) close(map);
        map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
        map_pid = getpid();
    }
    bool ok = map >= 0;
    uint64_t e[512];
    for (size_t k = 0; ok && k < pages; k += 512) {
        const size_t m = pages - k < 512 ? pages - k : 512;
        const off_t at = (off_t)((lo / PAGE + k) * sizeof(uint64_t));
        ok = pread(map, e, m * sizeof(uint64_t), at) == (ssize_t)(m * sizeof(uint64_t));
        for (size_t i = 0; ok && i < m; i++)
            fresh[k + i] = fresh[k + i] && (e[i] >> 62) == 0;
    }
    if (!ok) fresh.assign(pages, 0);
    return ok;
}

void MEM_zero(void* p, size_t n)
{
    unsigned char* b = static_cast<unsigned char*>(p);
    unsigned char* const end = b + n;
    std::vector<uint8_t> fresh;
    MEM_untouched(p, n, fresh);
    const uintptr_t first = (uintptr_t)b / PAGE;
    while (b < end) {
        // up to the next page boundary, so each check reads one page
        const size_t to_edge = PAGE - (size_t)((uintptr_t)b % PAGE);
        const size_t k = (size_t)(end - b) < to_edge ? (size_t)(end - b) : to_edge;
        if (!fresh[(uintptr_t)b / PAGE - first] && !all_zero(b, k)) memset(b, 0, k);
        b += k;
    }
}
