// The vertical-speed test's view of what the adaptive dial hands on: the engine gauge's
// call reported as its stand-in reported it, the gauge then run whole.
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, eng_asi, "_Z18OLD_update_eng_asiiffii", (int type, float dx, float dy, int en, int ec_type))

void wrap_eng_asi(int type, float dx, float dy, int en, int ec_type)
{
    PAN_report_whole("OLD_update_eng_asi", {(double)type, dx, dy, (double)en, (double)ec_type},
                     [=] { real_eng_asi(type, dx, dy, en, ec_type); });
}
