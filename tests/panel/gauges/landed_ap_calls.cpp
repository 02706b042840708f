// The pass test's view of the autopilot panel, annunciators and the fuel, temperature,
// cabin and water gauges: the linker sends the pass's calls of each through a wrapper
// (--wrap, landed.cmake) that reports it as its stand-in did, then runs the instrument
// with the hook silenced, so the instrument's own calls (the fuel and thermometer
// gauges drawn by update_mini_eng) go unheard and the test counts one call a slot.
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"

#define LANDED(ret, name, mangled, params) \
    ret real_##name params __asm__("__real_" mangled); \
    ret wrap_##name params __asm__("__wrap_" mangled);
LANDED(void, otto, "_Z11update_ottov", ())
LANDED(void, fuel, "_Z11update_fuelPi", (int* fen))
LANDED(void, thermo, "_Z13update_thermov", ())
LANDED(void, cabin, "_Z18update_cabin_pressv", ())
LANDED(void, water, "_Z17update_water_quanv", ())
LANDED(void, ann, "_Z18update_annunciatori", (int en))

template <class F> static void report(const char* fn, std::initializer_list<double> args, F real)
{
    auto* hook = pan_standin_hook;
    if (hook) {
        pan_call_struct c{fn, 0, {}, ins_index, ins_type};
        for (double a : args)
            if (c.n < 7) c.arg[c.n++] = a;
        hook(c);
    }
    pan_standin_hook = nullptr;
    real();
    pan_standin_hook = hook;
}

void wrap_otto() { report("update_otto", {}, [] { real_otto(); }); }
void wrap_fuel(int* fen) { report("update_fuel", {(double)*fen}, [fen] { real_fuel(fen); }); }
void wrap_thermo() { report("update_thermo", {}, [] { real_thermo(); }); }
void wrap_cabin() { report("update_cabin_press", {}, [] { real_cabin(); }); }
void wrap_water() { report("update_water_quan", {}, [] { real_water(); }); }
void wrap_ann(int en) { report("update_annunciator", {(double)en}, [en] { real_ann(en); }); }
