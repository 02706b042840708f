// Four floats worked side by side. Each operation is the IEEE one of each lane (no
// reordering, and no fused multiply-add: the build targets baseline x86-64), so a lane
// gives the bits of the same line written for one float; the helpers keep the scalar
// rules of in_line.h, NaNs included.
#pragma once
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

typedef float f4 __attribute__((vector_size(16)));
typedef int32_t i4 __attribute__((vector_size(16)));   // a lane mask: -1 true, 0 false
enum { LANES = 4 };

inline f4 f4_all(float x) { return f4{x, x, x, x}; }

// Four floats in a row into a vector and back; the rows need not be 16-byte aligned.
inline f4 f4_load(const float* x)
{
    f4 r;
    memcpy(&r, x, sizeof r);
    return r;
}
inline void f4_store(float* x, f4 v) { memcpy(x, &v, sizeof v); }

inline f4 f4_lim(f4 in, f4 min, f4 max) { return in < min ? min : (in > max ? max : in); }
// fltlim lane by lane: the lower bound wins when crossed; a NaN passes through

inline f4 f4_min2(f4 a, f4 b)
{
#if defined(__SSE__)
    return (f4)_mm_min_ps((__m128)a, (__m128)b);   // MINPS gives b on equality or a NaN too
#else
    return a < b ? a : b;
#endif
}
inline f4 f4_max2(f4 a, f4 b)
{
#if defined(__SSE__)
    return (f4)_mm_max_ps((__m128)a, (__m128)b);
#else
    return a > b ? a : b;
#endif
}
// fltmin2 and fltmax2: on equality or a NaN, b

inline f4 f4_clamp(f4 in, f4 min, f4 max) { return f4_max2(min, f4_min2(max, in)); }
// f4_lim in two instructions, for bounds that cannot cross (min <= max, or a NaN bound):
// crossed, it would give min where f4_lim gives max

inline f4 f4_abs(f4 x) { return (f4)((i4)x & i4{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff}); }

inline i4 f4_finite(f4 x)
{
    const i4 exp = {0x7f800000, 0x7f800000, 0x7f800000, 0x7f800000};
    return ((i4)x & exp) != exp;
}
// std::isfinite lane by lane, from the bits: no arithmetic, so nothing to trap

inline bool f4_any(i4 m)
{
#if defined(__SSE__)
    return _mm_movemask_ps((__m128)m) != 0;
#else
    return m[0] || m[1] || m[2] || m[3];
#endif
}
inline bool f4_all_of(i4 m)
{
#if defined(__SSE__)
    return _mm_movemask_ps((__m128)m) == 15;
#else
    return m[0] && m[1] && m[2] && m[3];
#endif
}
// whether any lane, or every lane, of a mask is set

inline f4 f4_sqrt(f4 x)
{
#if defined(__SSE__)
    return (f4)_mm_sqrt_ps((__m128)x);
#else
    return f4{__builtin_sqrtf(x[0]), __builtin_sqrtf(x[1]), __builtin_sqrtf(x[2]), __builtin_sqrtf(x[3])};
#endif
}
