// Random numbers: the C standard's sample generator (state * 1103515245 + 12345,
// result bits 16..30, 0..32767, state 1 at program load) and the shared ratio table.
// The C library's rand() is never used.
#pragma once

enum { SV_RAND_MAX = 32767 };

extern float randrat[10000];        // ratios 0..0.9999, filled at start-up: the same in every run;
                                    // read by an index taken modulo 10000

int RAND_next();
// the next value of the generator, 0..32767: what the programs call rand()

int RAND_draw();
// the next value of the drawing's own generator of the same kind, 0..32767: flames,
// discs and anything else drawn per render take it, so the flight's generator never
// depends on what is drawn or how often. Main thread only; RAND_fill_table seeds it.

void RAND_fill_table(int move_on);
// fills randrat from the generator in its initial state (entry i = flt_rand(0, 0.9999)
// of the i-th draw) and starts the drawing generator at the initial state; move_on
// nonzero then moves the generator on by a clock-dependent count so that later draws
// differ between runs (the simulator)

float flt_rand(float lo, float hi);
// lo + r * (hi - lo) / 32767 for the next generator value r

float flt_seedrand(float lo, float hi, int seed);
// lo + (hi - lo) * randrat[seed mod 10000], the same in every run; a negative seed
// wraps into the table too

int int_seedrand(int lo, int hi, int seed);
// lo + truncate((hi - lo + 1) * randrat[seed mod 10000]): a whole number lo..hi, the same
// in every run

int int_rand(int a, int b);
// a + r * (b - a + 1) / 32768 for the next generator value r, truncated: a whole number
// a..b (a <= b)
