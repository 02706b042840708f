#include "tests/panel/legacy/drawn_calls.h"

#include "panel/gauges/panel_pass.h"
#include "tests/panel/gauges/call_wraps.h"

std::vector<drawn_rec> drawn_calls;
bool drawn_listening = false;

std::vector<drawn_rec> DRAWN_of(const char* fn)
{
    std::vector<drawn_rec> out;
    for (const drawn_rec& d : drawn_calls)
        if (d.fn == fn) out.push_back(d);
    return out;
}

static void heard(const char* fn, std::vector<double> arg, const char* text = "")
{
    if (drawn_listening) drawn_calls.push_back({fn, std::move(arg), text, pan_acting});
}

PAN_WRAPPED(void, needle, "_Z19OLD_plot_INS_needlefffi", (float x, float y, float angle, int kind))
PAN_WRAPPED(void, handle, "_Z19OLD_plot_INS_handleffi", (float x, float y, int state))
PAN_WRAPPED(void, number, "_Z14OLD_OGL_numberifffiiii",
            (int color, float x, float y, float input, int dig, int dec, int sign, int charset))
PAN_WRAPPED(void, string, "_Z14OLD_OGL_stringiffPKcfi",
            (int color, float x, float y, const char* input, float dx, int charset))
PAN_WRAPPED(void, line, "_Z8OGL_lineifffff", (int color, float alpha, float x1, float y1, float x2, float y2))
PAN_WRAPPED(void, drums, "_Z25OLD_plot_solid_tape_groupfffi", (float x, float y, float fnum, int dig))

void wrap_needle(float x, float y, float angle, int kind)
{
    heard("needle", {x, y, angle, (double)kind});
    real_needle(x, y, angle, kind);
}
void wrap_handle(float x, float y, int state)
{
    heard("handle", {x, y, (double)state});
    real_handle(x, y, state);
}
void wrap_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset)
{
    heard("number", {(double)color, x, y, input, (double)dig, (double)dec, (double)sign, (double)charset});
    real_number(color, x, y, input, dig, dec, sign, charset);
}
void wrap_string(int color, float x, float y, const char* input, float dx, int charset)
{
    heard("string", {(double)color, x, y, dx, (double)charset}, input);
    real_string(color, x, y, input, dx, charset);
}
void wrap_line(int color, float alpha, float x1, float y1, float x2, float y2)
{
    heard("line", {(double)color, alpha, x1, y1, x2, y2});
    real_line(color, alpha, x1, y1, x2, y2);
}
void wrap_drums(float x, float y, float fnum, int dig)
{
    heard("drums", {x, y, fnum, (double)dig});
    real_drums(x, y, fnum, dig);
}
