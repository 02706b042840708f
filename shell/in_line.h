// Inline helpers used everywhere: clamps, range tests, wraps, interpolation, rounding.
#pragma once
#include <cfloat>
#include <climits>
#include <cmath>

inline int intlim(int in, int min, int max) { return in < min ? min : (in > max ? max : in); }
// the lower bound is tested first, so it wins when the bounds are crossed

inline float fltlim(float in, float min, float max) { return in < min ? min : (in > max ? max : in); }
// the lower bound is tested first; a NaN passes through unchanged

inline int intrange(int in, int min, int max) { return in >= min && in <= max; }
// 1 when min <= in <= max

inline int fltrange(float x, float x1, float x2) { return x >= x1 && x <= x2; }
// 1 when x1 <= x <= x2; a NaN gives 0

inline float fltfloor(float x, float m) { return fabsf(x) >= m ? x : (x < 0.0f ? -m : m); }
// x kept at least m (> 0) from zero on its own side; 0 and NaN give m: for divisors

inline float fltatan2(float y, float x) { return x > 0.0f && x <= FLT_MAX ? atanf(y / x) : atan2f(y, x); }
// atan2f(y, x) to the bit: for a positive finite x the C library's atan2f is its atanf
// of y / x, taken here without the wrapper and the quadrant work (a flow angle's usual
// case); any other x goes to atan2f

inline float fltlag(float old, float target, float k) { return (1.0f - k) * old + k * target; }
// a first-order lag: k of the way from old to target

inline float fltmax2(float a, float b) { return a > b ? a : b; }
inline float fltmin2(float a, float b) { return a < b ? a : b; }
// on equality or a NaN: b

inline float fltmax4(float a, float b, float c, float d) { return fltmax2(fltmax2(a, b), fltmax2(c, d)); }
inline float fltmin4(float a, float b, float c, float d) { return fltmin2(fltmin2(a, b), fltmin2(c, d)); }

inline float interp(float x1, float y1, float x2, float y2, float x, int extrapolate = 0)
{
    if (x1 == x2) return (y1 + y2) * 0.5f;
    const float v = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    return extrapolate ? v : fltlim(v, fltmin2(y1, y2), fltmax2(y1, y2));
}
// the line through (x1, y1) and (x2, y2) at x, held between y1 and y2 unless
// extrapolate; the mean of y1 and y2 when x1 equals x2

// The wrap rule: add one period while below min, then take one off while above max,
// so a value equal to a bound stays. A value many periods away is brought near with
// fmod first, so no value can make the loop run long. The work runs in the wider type W.
template <class T, class W> inline T sv_wrap(T in, T min, T max)
{
    W lo = min, hi = max, v = in;
    if (hi == lo) return in;
    if (!std::isfinite(v) || !std::isfinite(hi - lo)) return min;
    if (hi < lo) { W t = lo; lo = hi; hi = t; }   // crossed bounds wrap into the range they span
    const W w = hi - lo;
    if (v < lo - 8 * w || v > hi + 8 * w) v = (W)((long double)lo + std::fmod((long double)v - lo, (long double)w));
    for (int i = 0; v < lo && i < 64; i++) v += w;
    for (int i = 0; v > hi && i < 64; i++) v -= w;
    return (T)v;
}

inline float fltwrap(float in, float min, float max) { return sv_wrap<float, float>(in, min, max); }
// in brought into [min, max] by whole periods (max - min); unchanged when max equals
// min; a NaN or infinity gives min

inline double dobwrap(double in, double min, double max) { return sv_wrap<double, long double>(in, min, max); }
// the same for doubles, worked in extended precision

// toward zero; a NaN gives 0 and values past the int's range its nearest end
inline int inttrunc(float in)
{
    if (!(in == in)) return 0;
    if (in >= 2147483648.0f) return INT_MAX;
    if (in <= -2147483648.0f) return INT_MIN;
    return (int)in;
}

// nearest integer, halves away from zero; total as inttrunc
inline int intround(float in) { return inttrunc(in >= 0.0f ? in + 0.5f : in - 0.5f); }

inline int intwrap(int in, int min, int max)
// in brought into [min, max] by whole periods (max - min + 1); unchanged when max < min
{
    if (max < min) return in;
    const long long n = (long long)max - min + 1;
    long long v = ((long long)in - min) % n;
    if (v < 0) v += n;
    return (int)(min + v);
}
inline int intnear(int a, int b) { return b == 0 ? a : inttrunc((float)intround((float)a / (float)b) * (float)b); }
// the multiple of b nearest to a (halves away from zero); a itself for b 0
