// The calls a real instrument makes of the tapes, counters and knobs, seen as their
// stand-ins reported them: the linker sends each through a wrapper (--wrap, set in
// tests/panel/gauges/CMakeLists.txt) that reports the call, then runs the real routine.
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"

namespace {
void report(const char* fn, std::initializer_list<double> args)
{
    if (!pan_standin_hook) return;
    pan_call_struct c{fn, 0, {}, ins_index, ins_type};
    for (double a : args)
        if (c.n < 7) c.arg[c.n++] = a;
    pan_standin_hook(c);
}
}  // namespace

#define SUB_CALL(ret, name, mangled, params) \
    ret real_##name params __asm__("__real_" mangled); \
    ret wrap_##name params __asm__("__wrap_" mangled);
SUB_CALL(void, rhe, "_Z10update_rheffi", (float x, float y, int t))
SUB_CALL(void, drums, "_Z20plot_solid_0_10_vertfffiiii", (float x, float y, float val, int n, int m, int nm, int lit))
SUB_CALL(void, tape_h, "_Z20plot_solid_tape_horzfffiii", (float x, float y, float val, int m, int nm, int lit))
SUB_CALL(void, tape_v, "_Z20plot_solid_tape_vertfffii", (float x, float y, float val, int m, int nm))

void wrap_rhe(float x, float y, int t)
{
    report("update_rhe", {x, y, (double)t});
    real_rhe(x, y, t);
}
void wrap_drums(float x, float y, float val, int n, int m, int nm, int lit)
{
    report("plot_solid_0_10_vert", {x, y, val, (double)n, (double)m, (double)nm, (double)lit});
    real_drums(x, y, val, n, m, nm, lit);
}
void wrap_tape_h(float x, float y, float val, int m, int nm, int lit)
{
    report("plot_solid_tape_horz", {x, y, val, (double)m, (double)nm, (double)lit});
    real_tape_h(x, y, val, m, nm, lit);
}
void wrap_tape_v(float x, float y, float val, int m, int nm)
{
    report("plot_solid_tape_vert", {x, y, val, (double)m, (double)nm});
    real_tape_v(x, y, val, m, nm);
}
