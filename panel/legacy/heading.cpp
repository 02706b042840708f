// The legacy magnetic compass: the card strip lagging on the dip and acceleration
// errors behind its window.
#include <cmath>

#include "graphics2d/draw2d.h"
#include "panel/gauges/compass_law.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

float compass = 0.0f;   // the card's heading, shared by every compass slot
unsigned compass_frame = 0;
bool compass_stepped = false;

}  // namespace

void OLD_update_compass()
{
    // one step a frame however many slots show the card, and only while acting
    if (pan_acting && !(compass_stepped && compass_frame == pan_frame)) {
        compass_stepped = true;
        compass_frame = pan_frame;
        const float target = compass_swing_deg(flt[0]);
        if (std::isfinite(target)) {
            compass += fltwrap(target - compass, -180.0f, 180.0f) * fltlim(pan_dt, 0.0f, 1.0f);
            compass = fltwrap(compass, 0.0f, 360.0f);
        }
    }
    if (pan_acting) return;
    const float x = ins_type == 106 ? -3.0f : ins_type == 107 ? -1.0f : 8.0f;
    const float y = ins_type == 106 ? 2.0f : ins_type == 107 ? 7.0f : 4.0f;
    OLD_plot_solid_tape(1, x, y, compass);
    const float k = ins_size, P = 1.0f / 512.0f;
    const float x1 = (x - 21) * k, x2 = (x + 21) * k, y1 = (y - 6) * k, y2 = (y + 6) * k;
    OGL_2dquad(474, 15, 1.0f, x1, y1, 176 * P, 0, x1, y2, 176 * P, 40 * P, x2, y2, 336 * P, 40 * P, x2, y1, 336 * P, 0,
               1, 5);
}
