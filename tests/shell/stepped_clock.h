// The program's clock moved on by a fixed step at each frame a case steps, instead of
// by the wall: a flight of s seconds takes s / step frames however quick or slow the
// renderer, and a case spends no wall time waiting for its flight to catch up. The
// frame periods settle on the step as they settle on a real frame rate.
#pragma once
#include <atomic>

#include "shell/platform/platform.h"

class SteppedClock {
public:
    // start (s since the process began, not yet passed): the clock reads it first, so a
    // case made before the program starts reads the same times every run; by default the
    // clock goes on from the wall's moment.
    explicit SteppedClock(double step, double start = -1.0)
    {
        step_ = step;
        const double wall = PLAT_seconds();
        now_ = start > wall ? start : wall;
        PLAT_set_clock(read);
    }
    ~SteppedClock() { PLAT_set_clock(nullptr); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;
    void tick() { now_ = now_ + step_; }

    // Sixteen frames a second: the slowest steady frame rate the program takes as its
    // own. Slower than 0.85 of its longest frame (0.08 s), it would shorten the
    // visibility and warn of the frame rate. A flight read for its state rather than
    // its pictures flies its minutes in the fewest such frames.
    static constexpr double SLOWEST_STEADY_S = 1.0 / 16.0;

private:
    static double read() { return now_; }
    static inline std::atomic<double> now_{0.0};   // read by the program's worker threads too
    static inline double step_ = 0.0;
};
