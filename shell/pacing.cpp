#include "shell/pacing.h"

#include "shell/platform/platform.h"

static const double FRAME_S = 1.0 / 60.0;
static const double HIDDEN_FRAME_S = 0.25;   // nobody sees these frames: a few a second

double PACE_wait(pace_struct* p, double now, int hidden)
{
    const double period = hidden ? HIDDEN_FRAME_S : FRAME_S;
    if (!p->started || p->next < now - period) p->next = now;
    if (p->next > now + period) p->next = now + period;   // shown again: back to the short frame
    p->started = 1;
    const double wait = p->next > now ? p->next - now : 0.0;
    p->next += period;
    return wait;
}

static double rest_for;

void PACE_rest(double seconds) { rest_for = seconds; }

void PACE_frame()
{
    static pace_struct schedule;
    const double rest = rest_for;
    rest_for = 0;
    if (!PLAT_paced()) return;
    PLAT_sleep(PACE_wait(&schedule, PLAT_seconds(), PLAT_window_hidden()));
    if (rest > 0) PLAT_wait_msg(rest);
}
