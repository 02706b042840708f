// The calls an instrument under test makes of the knobs, tapes and counters, every one
// of them reported (tests/panel/gauges/call_wraps.h).
#include "tests/panel/gauges/call_wraps.h"

// The letters after each routine's name spell its parameters, so `ffi` is two floats and an int.
// The drums and tape_v strings also stand in readout_calls.cpp, so a change of either signature
// must be made in both places.
PAN_WRAPPED(void, rhe, "_Z10update_rheffi", (float x, float y, int t))
PAN_WRAPPED(void, drums, "_Z20plot_solid_0_10_vertfffiiii", (float x, float y, float val, int n, int m, int nm, int lit))
PAN_WRAPPED(void, tape_h, "_Z20plot_solid_tape_horzfffiii", (float x, float y, float val, int m, int nm, int lit))
PAN_WRAPPED(void, tape_v, "_Z20plot_solid_tape_vertfffii", (float x, float y, float val, int m, int nm))

void wrap_rhe(float x, float y, int t)
{
    // Reported before the real routine runs, so a report made from inside that routine would come
    // after this one.
    PAN_report_call("update_rhe", {x, y, (double)t});
    real_rhe(x, y, t);
}
void wrap_drums(float x, float y, float val, int n, int m, int nm, int lit)
{
    PAN_report_call("plot_solid_0_10_vert", {x, y, val, (double)n, (double)m, (double)nm, (double)lit});
    real_drums(x, y, val, n, m, nm, lit);
}
void wrap_tape_h(float x, float y, float val, int m, int nm, int lit)
{
    PAN_report_call("plot_solid_tape_horz", {x, y, val, (double)m, (double)nm, (double)lit});
    real_tape_h(x, y, val, m, nm, lit);
}
void wrap_tape_v(float x, float y, float val, int m, int nm)
{
    PAN_report_call("plot_solid_tape_vert", {x, y, val, (double)m, (double)nm});
    real_tape_v(x, y, val, m, nm);
}
