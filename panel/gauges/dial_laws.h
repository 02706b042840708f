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
