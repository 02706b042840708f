#include "panel/gauges/slot_seconds.h"

#include "panel/gauges/panel_pass.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

bool slot_seconds::due()
{
    if (!pan_acting || ins_index < 0 || ins_index >= SLOTS) return false;
    float& t = since[ins_index];
    // one long frame counts a second at most, so it never makes a backlog of seconds
    t += fltlim(pan_dt, 0.0f, 1.0f);
    if (!(t >= 1.0f)) return false;
    t = fltlim(t - 1.0f, 0.0f, 1.0f);
    return true;
}

void slot_seconds::forget()
{
    for (float& t : since) t = 0.0f;
}
