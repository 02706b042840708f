// The readouts and drums the autopilot, fuel and cabin instruments ask for, seen through
// wrappers of the counter routines (--wrap, tests/panel/gauges/CMakeLists.txt): each call
// is kept, then drawn by the real routine.
#include "tests/panel/gauges/ap_sub_calls.h"

std::vector<sub_call> sub_calls;

#define SUB_CALL(ret, name, mangled, params) \
    ret real_##name params __asm__("__real_" mangled); \
    ret wrap_##name params __asm__("__wrap_" mangled);
SUB_CALL(void, number, "_Z15NUM_plot_numberfffiii", (float x, float y, float value, int dig, int dec, int row))
SUB_CALL(void, drums, "_Z20plot_solid_0_10_vertfffiiii", (float x, float y, float val, int n, int m, int nm, int lit))

void wrap_number(float x, float y, float value, int dig, int dec, int row)
{
    sub_calls.push_back({"number", x, y, value, dig, dec, 0, 0});
    real_number(x, y, value, dig, dec, row);
}
void wrap_drums(float x, float y, float val, int n, int m, int nm, int lit)
{
    sub_calls.push_back({"drums", x, y, val, n, m, nm, lit});
    real_drums(x, y, val, n, m, nm, lit);
}
