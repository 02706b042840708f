// The pass test's view of instruments that have replaced their stand-ins: the linker
// sends the pass's calls of each through a wrapper (--wrap, tests/panel/gauges/
// CMakeLists.txt) that reports it as its stand-in did, then runs the instrument.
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

// Each wrapper and real entry under the linker's names of the instrument.
#define LANDED(ret, name, mangled, params) \
    ret real_##name params __asm__("__real_" mangled); \
    ret wrap_##name params __asm__("__wrap_" mangled);
LANDED(void, rhe, "_Z10update_rheffi", (float x, float y, int t))
LANDED(void, econs, "_Z12update_econsi", (int en))
LANDED(void, flaps, "_Z12update_flapsv", ())
LANDED(void, trims, "_Z12update_trimsii", (int code, int held))
LANDED(void, rocket, "_Z13update_rocketiif", (int p, int joy_sel, float dt))
LANDED(void, drums, "_Z20plot_solid_0_10_vertfffiiii", (float x, float y, float val, int n, int m, int nm, int lit))

// Instruments call the knob routine for their own knobs and the counter for their
// readouts: only the pass's own calls (the slot's type) are reported.
void wrap_rhe(float x, float y, int t)
{
    if (t == ins_type) report("update_rhe", {x, y, (double)t});
    real_rhe(x, y, t);
}
void wrap_econs(int en) { report("update_econs", {(double)en}); real_econs(en); }
void wrap_flaps() { report("update_flaps", {}); real_flaps(); }
void wrap_trims(int code, int held)
{
    report("update_trims", {(double)code, (double)held});
    real_trims(code, held);
}
void wrap_rocket(int p, int joy_sel, float dt)
{
    report("update_rocket", {(double)p, (double)joy_sel, dt});
    real_rocket(p, joy_sel, dt);
}
void wrap_drums(float x, float y, float val, int n, int m, int nm, int lit)
{
    if (ins_type == 134 || ins_type == 135 || ins_type == 354 || ins_type == 485)
        report("plot_solid_0_10_vert", {x, y, val, (double)n, (double)m, (double)nm, (double)lit});
    real_drums(x, y, val, n, m, nm, lit);
}
