#include "shell/random.h"

#include <atomic>
#include <cstdint>
#include "shell/world_helpers.h"

float randrat[10000];

// Atomic so that a draw on a worker thread is no data race; the sequence is then
// only as ordered as the draws themselves.
static std::atomic<uint32_t> rand_state{1};

int RAND_next()
{
    uint32_t s = rand_state.load(std::memory_order_relaxed), n;
    do n = s * 1103515245u + 12345u;
    while (!rand_state.compare_exchange_weak(s, n, std::memory_order_relaxed));
    return (int)((n >> 16) & 0x7FFF);
}

// The drawing's generator: main thread only, so a plain state.
static uint32_t draw_state = 1;

int RAND_draw()
{
    draw_state = draw_state * 1103515245u + 12345u;
    return (int)((draw_state >> 16) & 0x7FFF);
}

float flt_rand(float lo, float hi)
{
    const float r = (float)RAND_next();
    const float part = r * (hi - lo) / 32767.0f;   // stored as float before lo is added
    return lo + part;
}

float flt_seedrand(float lo, float hi, int seed)
{
    int i = seed % 10000;
    if (i < 0) i += 10000;
    return lo + (hi - lo) * randrat[i];
}

int int_seedrand(int lo, int hi, int seed)
{
    int i = seed % 10000;
    if (i < 0) i += 10000;
    return lo + (int)((float)(hi - lo + 1) * randrat[i]);
}

void RAND_fill_table(int move_on)
{
    rand_state.store(1);                // the initial state, whatever ran before
    draw_state = 1;
    for (float& r : randrat) r = flt_rand(0.0f, 0.9999f);
    if (!move_on) return;
    float t = time_sec();
    while (t > 32000.0f) {
        t *= 0.5f;
        RAND_next();
    }
    for (int i = (int)t % 100; i > 0; i--) RAND_next();
}

int int_rand(int a, int b)
{
    // In 64 bits: (b - a + 1) * 32767 overflows an int for spans past 65,538.
    return a + (int)((long long)RAND_next() * ((long long)b - a + 1) / 32768);
}
