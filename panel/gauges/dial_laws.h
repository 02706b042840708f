// The laws that turn an instrument value into a needle angle, written once for the
// instruments that turn the needles and the art generator that prints the marks, so
// needle and mark cannot drift apart. Angles are degrees clockwise from up.
#pragma once
#include <cmath>

// Vertical-speed dials: linear up to the knee, then a power law out to full scale.
struct vvi_scale {
    int type;
    float knee_fpm, full_fpm;   // K, F
    float knee_deg, full_deg;   // A, B: angles from the dial's zero at K and F
    float expo;
    int bug_knob;               // 1: the dial has a bug knob
};
inline constexpr vvi_scale vvi_scales[] = {
    {122, 0, 2000, 0, 160, 1, 0},     {127, 0, 2000, 0, 160, 1, 0},     {124, 0, 2000, 0, 160, 1, 1},
    {125, 0, 5000, 0, 160, 1, 1},     {128, 0, 5000, 0, 160, 1, 0},     {123, 1000, 3000, 70, 150, 1, 0},
    {126, 1000, 6000, 60, 170, 0.65f, 1}, {129, 1000, 6000, 60, 170, 0.65f, 0}, {529, 1000, 6000, 60, 170, 0.65f, 0},
    {172, 1000, 6000, 45, 64, 0.4f, 0},
};

inline const vvi_scale* vvi_scale_of(int type)
// the scale of a vertical-speed dial type, or nullptr for a type without one
{
    for (const vvi_scale& s : vvi_scales)
        if (s.type == type) return &s;
    return nullptr;
}

inline float vvi_law_deg(const vvi_scale& s, float fpm)
// angle from the dial's zero, signed like fpm, not clamped (the needle clamps to +-B)
{
    const float v = std::fabs(fpm);
    float a;
    if (v < s.knee_fpm) a = v / s.knee_fpm * s.knee_deg;
    else if (s.full_fpm > s.knee_fpm) a = s.knee_deg + (s.full_deg - s.knee_deg) * std::pow((v - s.knee_fpm) / (s.full_fpm - s.knee_fpm), s.expo);
    else a = s.full_deg;
    return fpm < 0 ? -a : a;
}

inline constexpr float VVI_ZERO_DEG = -90.0f;   // round dials: level flight points left

// Altimeter needles: one turn per 1,000 ft (100-ft needle), 10,000 ft, 100,000 ft.
inline float alt_needle_deg(float feet, float feet_per_turn) { return feet / feet_per_turn * 360.0f; }

// Clocks: hours at 30 degrees, minutes and seconds at 6.
inline float clock_hour_deg(float hours) { return hours * 30.0f; }
inline float clock_minute_deg(float minutes) { return minutes * 6.0f; }

// Suction gauge: the vacuum ratio 0..1 over 225 degrees, empty at -180.
inline float suction_deg(float vacuum) { return vacuum * 225.0f - 180.0f; }

// ---- engine gauges and generated scales ----

// A dial's calibration from the aircraft (one entry of veh's custom-dial arrays), as
// the value-to-angle law reads it.
struct dial_custom {
    int use, non_lin, mirror;
    float lo_val, hi_val, doub_val;   // L, H and D of the non-linear law
};

inline float dial_lin(float lo_val, float lo_ang, float hi_val, float hi_ang, float val)
// the straight law: held between the end angles, their mean when the end values agree
{
    if (lo_val == hi_val) return (lo_ang + hi_ang) * 0.5f;
    const float a = lo_ang + (hi_ang - lo_ang) / (hi_val - lo_val) * (val - lo_val);
    const float lo = lo_ang < hi_ang ? lo_ang : hi_ang, hi = lo_ang < hi_ang ? hi_ang : lo_ang;
    return a < lo ? lo : (a > hi ? hi : a);
}

inline float val_to_ang(const dial_custom* c, float lo_val, float lo_ang, float hi_val, float hi_ang, int en, float val)
// the needle angle (or tape offset) of val between the two ends; a custom dial with
// its non-linear flag set turns twice as far per unit inside the band of +-D about zero
// and spans L to H over the same angles; a mirrored one turns the other way on odd
// engines
{
    float a;
    if (c && c->use && c->non_lin) {
        const float L = c->lo_val, H = c->hi_val;
        // A negative D (the aircraft's own figure) is taken as no band, without a word:
        // the dial then turns at one rate from L to H.
        const float D = c->doub_val > 0.0f ? c->doub_val : 0.0f;
        const float m1 = D < H ? D : H, m2 = -D > L ? -D : L;
        const float S = (float)((hi_ang - lo_ang) / ((m1 - m2) + 0.5f * ((H - L) - (m1 - m2))));
        if (L == H || !std::isfinite(S)) {
            a = (lo_ang + hi_ang) * 0.5f;
        } else {
            const float a1 = hi_ang - (H - m1) * S * 0.5f, a2 = lo_ang + (m2 - L) * S * 0.5f;
            if (val < m2) a = dial_lin(L, lo_ang, m2, a2, val);
            else if (val < m1) a = dial_lin(m2, a2, m1, a1, val);
            else a = dial_lin(m1, a1, H, hi_ang, val);
        }
    } else {
        a = dial_lin(lo_val, lo_ang, hi_val, hi_ang, val);
    }
    if (c && c->mirror && (en & 1)) a = 360.0f - a;
    return a;
}

// ---- preset airspeed dials ----

// Three bands S0-S1, S1-S2, S2-S3, each turning (fraction x its width) degrees along a
// power of its own progress; the top band goes on growing past S3.
struct asi_law {
    int types[3];   // the dial types that share the law (0: none)
    float start, s0, s1, s2, s3;
    float f_lo, e_lo, f_mid, e_mid, f_top, e_top;
};
inline constexpr asi_law asi_laws[] = {
    {{74, 0, 0}, 0, 0, 40, 120, 200, 0.75f, 1.2f, 2.2f, 1.0f, 1.425f, 0.85f},
    {{75, 0, 0}, 0, 0, 60, 140, 300, 0.7f, 2.0f, 1.625f, 0.95f, 1.025f, 0.95f},
    {{76, 77, 0}, 0, 0, 60, 200, 400, 0.4333f, 1.2f, 1.1f, 1.0f, 0.75f, 0.86f},
    {{78, 79, 527}, -8, 0, 60, 250, 450, 0.1333f, 1.2f, 1.2842f, 1.0f, 0.45f, 0.86f},
};

inline const asi_law* asi_law_of(int type)
// the law of a preset airspeed dial, or nullptr for a type without one
{
    for (const asi_law& l : asi_laws)
        for (int t : l.types)
            if (t && t == type) return &l;
    return nullptr;
}

inline float asi_to_ang(const asi_law& l, float v)
// the needle angle of speed v (in the dial's unit), held in 0-360
{
    auto progress = [](float x1, float x2, float x, bool held) {
        float p = x2 == x1 ? 0.5f : (x - x1) / (x2 - x1);
        if (held) p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
        return p;
    };
    auto power = [](float p, float e) { return p > 0.0f ? std::pow(p, e) : 0.0f; };
    float a = l.start;
    if (v >= l.s0) a += power(progress(l.s0, l.s1, v, true), l.e_lo) * (l.s1 - l.s0) * l.f_lo;
    if (v >= l.s1) a += power(progress(l.s1, l.s2, v, true), l.e_mid) * (l.s2 - l.s1) * l.f_mid;
    if (v >= l.s2) a += power(progress(l.s2, l.s3, v, false), l.e_top) * (l.s3 - l.s2) * l.f_top;
    return a < 0.0f ? 0.0f : (a > 360.0f ? 360.0f : a);
}

// ---- radio altimeter and variometer ----

// Round radio altimeter: 165 degrees for the first 500 ft, 74 for each 1,500 after.
inline float radalt_deg(float feet) { return feet < 500.0f ? feet * 165.0f / 500.0f : 165.0f + (feet - 500.0f) * 74.0f / 1500.0f; }

// Total-energy variometer: -800..800 ft/min over -218..38 degrees by default.
inline constexpr float VARIO_LO_FPM = -800.0f, VARIO_HI_FPM = 800.0f, VARIO_LO_DEG = -218.0f, VARIO_HI_DEG = 38.0f;

// ---- cabin pressurisation ----

// Cabin rate of climb: a 0.6 power of the rate over 4,000 ft/min turning 170 degrees,
// held at the stops +-155 about level flight pointing left.
inline float cabin_roc_deg(float fpm)
{
    const float a = std::pow(std::fabs(fpm) / 4000.0f, 0.6f) * 170.0f;
    const float s = fpm < 0.0f ? -a : a;
    return (s < -155.0f ? -155.0f : (s > 155.0f ? 155.0f : s)) - 90.0f;
}

// Cabin altitude: 10 degrees a thousand feet, stretched by a slowly falling power.
inline float cabin_alt_deg(float feet)
{
    const float kft = feet * 0.001f;
    return kft > 0.0f ? 10.0f * std::pow(kft, 1.1f - 0.004f * kft) : 0.0f;
}
