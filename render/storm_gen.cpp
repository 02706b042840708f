// The storm field's generation: fractal subdivision seeded from the shared ratio table.
// Built without fast-math and in a fixed order, so one seed gives one field on every peer.
#include "render/storm_field.h"

#include <cstdlib>

#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"

// Fills raw_wxr section by section with values from 0 to 1. gen_wx_all walks the sections of the
// current planet; gen_wx_for_sec clears one, has fractalize add four levels of ever finer bumps,
// then clips the sum. fractalize works in place through get and put, so each level builds on what
// the coarser one left, and both the clearing and a filled randrat must come first.
enum { WXR_N = 256 };

// Line 256 of a section's far border lies past the field: it reads 0, writes drop.
static float get(const float* arr, int stride, int i, int j)
{
    if (i < 0 || j < 0 || i >= WXR_N || j >= WXR_N) return 0.0f;
    return arr[i * stride + j];
}
static void put(float* arr, int stride, int i, int j, float v)
{
    if (i < 0 || j < 0 || i >= WXR_N || j >= WXR_N) return;
    arr[i * stride + j] = v;
}

static float lerp_at(float p0, float A, float p1, float B, float p)
{
    // Equal positions would divide by zero, so the mean stands in.
    if (p0 == p1) return (A + B) * 0.5f;
    return A + (p - p0) * (B - A) / (p1 - p0);
}

void fractalize(int i1, int j1, int i2, int j2, float* arr, int stride, float lo, float hi,
                int first_level, int last_level, int seed)
{
    for (int L = first_level; L <= last_level; L++) {
        const int n = 1 << L;
        const float frac = 1.0f / (float)n;
        const float amp = L == 0 ? frac * 0.5f : frac;
        // Truncation can leave a strip at the far side that this level skips: a width of 51 at n =
        // 16 gives boxes of 3, covering 48.
        const int di = (int)((float)(i2 - i1) * frac);
        const int dj = (int)((float)(j2 - j1) * frac);
        for (int a = 0; a < n; a++)
            for (int b = 0; b < n; b++) {
                const int ia = i1 + a * di, ib = ia + di;
                const int ja = j1 + b * dj, jb = ja + dj;
                const int ic = (ia + ib) / 2, jc = (ja + jb) / 2;
                // The second modulo keeps the index in 0..9999 for a negative seed too: -3 becomes
                // 9997.
                const int r = (((a + n * b + seed) % 10000) + 10000) % 10000;
                // Only the centre gets a new random amount; at level 1 with -2..3, a ratio of 0.6
                // adds 0.5 * (-2 + 5 * 0.6) = 0.5.
                put(arr, stride, ic, jc, get(arr, stride, ic, jc) + amp * (lo + (hi - lo) * randrat[r]));
                const float vc = get(arr, stride, ic, jc);
                // Box borders are only read here, so adjoining boxes still meet without a step.
                for (int i = ia + 1; i < ib; i++) {
                    if (i == ic) continue;
                    const float v = i < ic ? lerp_at((float)ia, get(arr, stride, ia, jc), (float)ic, vc, (float)i)
                                           : lerp_at((float)ic, vc, (float)ib, get(arr, stride, ib, jc), (float)i);
                    put(arr, stride, i, jc, v);
                }
                for (int j = ja + 1; j < jb; j++) {
                    if (j == jc) continue;
                    const float v = j < jc ? lerp_at((float)ja, get(arr, stride, ic, ja), (float)jc, vc, (float)j)
                                           : lerp_at((float)jc, vc, (float)jb, get(arr, stride, ic, jb), (float)j);
                    put(arr, stride, ic, j, v);
                }
                for (int i = ia + 1; i < ib; i++) {
                    if (i == ic) continue;
                    for (int j = ja + 1; j < jb; j++) {
                        if (j == jc) continue;
                        // An interior cell reads only its box's borders and centre lines,
                        // all written above, so the order of cells does not matter.
                        const float u = i < ic ? lerp_at((float)ia, get(arr, stride, ia, j), (float)ic, get(arr, stride, ic, j), (float)i)
                                               : lerp_at((float)ic, get(arr, stride, ic, j), (float)ib, get(arr, stride, ib, j), (float)i);
                        const float w = j < jc ? lerp_at((float)ja, get(arr, stride, i, ja), (float)jc, get(arr, stride, i, jc), (float)j)
                                               : lerp_at((float)jc, get(arr, stride, i, jc), (float)jb, get(arr, stride, i, jb), (float)j);
                        float v = (u + w) * 0.5f;
                        // Level 0 alone fades away from the centre: 16 cells off in a box of 64
                        // gives a factor of 0.75.
                        if (L == 0)
                            v *= (1.0f - (float)abs(i - ic) / (float)(ib - ia)) *
                                 (1.0f - (float)abs(j - jc) / (float)(jb - ja));
                        put(arr, stride, i, j, v);
                    }
                }
            }
    }
}

void gen_wx_for_sec(int a, int b)
{
    const int pl = env.planet == 1 ? 1 : 0;
    // Multiplying before dividing makes one section's end the next one's start, with the last
    // ending at 256.
    const int i1 = a * WXR_N / lon_secs[pl], i2 = (a + 1) * WXR_N / lon_secs[pl];
    const int j1 = b * WXR_N / lat_secs[pl], j2 = (b + 1) * WXR_N / lat_secs[pl];
    float* arr = &raw_wxr[0][0];
    // Centres are added to, so old values would leak into a regenerated section.
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) put(arr, WXR_N, i, j, 0.0f);
    // Sections get distinct seeds while b stays below 90.
    const int seed = abs(a) * 90 + abs(b) + atm.weather_seed;
    fractalize(i1, j1, i2, j2, arr, WXR_N, -2.0f, 3.0f, 1, 4, seed);
    // This loop indexes raw_wxr directly, without put's bounds check, so it must stop at WXR_N
    // itself. Clipping waits until the last level because negative sums still shape the finer
    // ones.
    for (int i = i1; i <= i2 && i < WXR_N; i++)
        for (int j = j1; j <= j2 && j < WXR_N; j++) {
            float& v = raw_wxr[i][j];
            if (v < 0.0f) v = 0.0f;
            else if (v > 1.0f) v = 1.0f;
        }
}

void gen_wx_all()
{
    const int pl = env.planet == 1 ? 1 : 0;
    // A later section clears the border lines it shares with earlier ones, so changing this order
    // can change the field where boxes are under two cells wide and bumps land on a border.
    for (int b = 0; b < lat_secs[pl]; b++)
        for (int a = 0; a < lon_secs[pl]; a++) gen_wx_for_sec(a, b);
}
