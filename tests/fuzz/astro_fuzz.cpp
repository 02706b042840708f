// The star catalogue reader: the input as a whole "astro.dat" (header and body) and as a
// bare body. Every list opened must be closed, and no star may land outside a list.
// fuzz-program: Skyvale
#include <cstdint>
#include <cstdlib>

#include "render/star_catalogue.h"

namespace {

struct tally { int open = 0, opened = 0, stars = 0; bool bad = false; };

void check(const uint8_t* data, size_t size)
{
    tally t;
    const star_sink_struct sink = {
        [](int band, void* u) {
            auto* t = (tally*)u;
            if (t->open || band < 0 || band > 5) t->bad = true;
            t->open = 1;
            t->opened++;
        },
        [](void* u) {
            auto* t = (tally*)u;
            if (!t->open) t->bad = true;
            t->open = 0;
        },
        [](float, float, float, void* u) {
            auto* t = (tally*)u;
            if (!t->open) t->bad = true;
            t->stars++;
        },
        &t};
    const int n = (int)(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
    const int placed = STAR_read_catalogue(data, 0, n, sink);
    if (t.bad || t.open || t.opened > 6 || placed != t.stars) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(data, size);
    // The body after a two-line header, as the start-up reads it.
    size_t c = 0;
    for (int lines = 0; c < size && lines < 2; c++)
        if (data[c] == '\n') lines++;
    check(data + c, size - c);
    return 0;
}
