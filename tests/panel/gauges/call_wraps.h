// Tests that see the calls of routines that have replaced their stand-ins: the linker
// sends each call through a wrapper (--wrap, tests/panel/gauges/landed.cmake) that
// reports it to the stand-in hook as the stand-in did, then runs the real routine.
#pragma once
#include <initializer_list>

#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"

// A wrapper and the real routine under the linker's names of the routine.
#define PAN_WRAPPED(ret, name, mangled, params)             \
    ret real_##name params __asm__("__real_" mangled); \
    ret wrap_##name params __asm__("__wrap_" mangled);

inline void PAN_report_call(const char* fn, std::initializer_list<double> args)
// reports fn with args for the current slot, as a stand-in would
{
    if (!pan_standin_hook) return;
    pan_call_struct c{fn, 0, {}, ins_index, ins_type};
    for (double a : args)
        if (c.n < 7) c.arg[c.n++] = a;
    pan_standin_hook(c);
}

template <class F> void PAN_report_whole(const char* fn, std::initializer_list<double> args, F real)
// reports fn, then runs real with the hook off: a whole instrument counts as one call,
// as its stand-in did, and its own calls of knobs and counters go unheard
{
    PAN_report_call(fn, args);
    auto* hook = pan_standin_hook;
    pan_standin_hook = nullptr;
    real();
    pan_standin_hook = hook;
}
