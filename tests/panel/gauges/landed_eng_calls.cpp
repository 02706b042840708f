// The pass test's view of the engine and airspeed instruments: the linker sends the
// pass's calls of each through a wrapper (--wrap, tests/panel/gauges/CMakeLists.txt)
// that reports it as its stand-in did, then runs the instrument.
#include "panel/gauges/gauge_services.h"
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"

void real_eng_asi(int en) __asm__("__real__Z14update_eng_asii");
void wrap_eng_asi(int en) __asm__("__wrap__Z14update_eng_asii");
void real_mini_eng(int en) __asm__("__real__Z15update_mini_engi");
void wrap_mini_eng(int en) __asm__("__wrap__Z15update_mini_engi");

// Reports the call; the instrument's own calls of stand-ins (its drums) go unheard, as
// the pass test counts one call a slot.
template <class F> static void report(const char* fn, int en, F real)
{
    auto* hook = pan_standin_hook;
    if (hook) hook(pan_call_struct{fn, 1, {(double)en}, ins_index, ins_type});
    pan_standin_hook = nullptr;
    real(en);
    pan_standin_hook = hook;
}

void wrap_eng_asi(int en) { report("update_eng_asi", en, real_eng_asi); }
void wrap_mini_eng(int en) { report("update_mini_eng", en, real_mini_eng); }
