#include "panel/gauges/standin_calls.h"

#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

void (*pan_standin_hook)(const pan_call_struct& call);

static void report(const char* fn, std::initializer_list<double> args)
{
    if (!pan_standin_hook) return;
    pan_call_struct c{fn, 0, {}, ins_index, ins_type};
    for (double a : args)
        if (c.n < 7) c.arg[c.n++] = a;
    pan_standin_hook(c);
}

void PAN_standin_call(const char* fn, std::initializer_list<double> args)
{
    report(fn, args);
    float h = 0.0f;
    for (int l = 1; l <= 4; l++) h = fltmax2(h, ren.tex_dy_vis[PAN_layer_tex(l, ins_index)]);
    if (!(h > 0.0f)) h = 48.0f;
    in_ins_box(-0.5f * h, -0.5f * h, 0.5f * h, 0.5f * h);
}

void PAN_standin_unslotted(const char* fn) { report(fn, {}); }
