#include "tests/panel/legacy/prim_calls.h"

#include "tests/panel/gauges/call_wraps.h"

std::vector<prim_call> prim_calls;

std::vector<prim_call> PRIM_of(const char* fn)
{
    std::vector<prim_call> out;
    for (const prim_call& c : prim_calls)
        if (c.fn == fn) out.push_back(c);
    return out;
}

PAN_WRAPPED(void, needle, "_Z19OLD_plot_INS_needlefffi", (float x, float y, float angle, int kind))
PAN_WRAPPED(void, drums, "_Z25OLD_plot_solid_tape_groupfffi", (float x, float y, float fnum, int dig))
PAN_WRAPPED(void, fillrect, "_Z12OGL_fillrectifffff", (int color, float alpha, float x, float y, float dx, float dy))
PAN_WRAPPED(void, number, "_Z14OLD_OGL_numberifffiiii",
            (int color, float x, float y, float input, int dig, int dec, int sign, int charset))
PAN_WRAPPED(void, handle, "_Z19OLD_plot_INS_handleffi", (float x, float y, int state))
PAN_WRAPPED(void, tape, "_Z19OLD_plot_clear_tapeiifffffffifiii",
            (int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely, float delyexc,
             float input, float step, int modnum, float pix_per_unit, int dir, int colorcode, int font))

void wrap_needle(float x, float y, float angle, int kind)
{
    prim_calls.push_back({"needle", {x, y, angle, (float)kind}, ins_type});
    real_needle(x, y, angle, kind);
}
void wrap_drums(float x, float y, float fnum, int dig)
{
    prim_calls.push_back({"drums", {x, y, fnum, (float)dig}, ins_type});
    real_drums(x, y, fnum, dig);
}
void wrap_fillrect(int color, float alpha, float x, float y, float dx, float dy)
{
    prim_calls.push_back({"fillrect", {(float)color, alpha, x, y, dx, dy}, ins_type});
    real_fillrect(color, alpha, x, y, dx, dy);
}
void wrap_number(int color, float x, float y, float input, int dig, int dec, int sign, int charset)
{
    prim_calls.push_back(
        {"number", {(float)color, x, y, input, (float)dig, (float)dec, (float)sign, (float)charset}, ins_type});
    real_number(color, x, y, input, dig, dec, sign, charset);
}
void wrap_handle(float x, float y, int state)
{
    prim_calls.push_back({"handle", {x, y, (float)state}, ins_type});
    real_handle(x, y, state);
}
void wrap_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely, float delyexc,
               float input, float step, int modnum, float pix_per_unit, int dir, int colorcode, int font)
{
    prim_calls.push_back({"tape",
                          {(float)disp_color, (float)pointer_color, x_num, x_tic, yctr, dely, delyexc, input, step,
                           (float)modnum, pix_per_unit, (float)dir, (float)colorcode, (float)font},
                          ins_type});
    real_tape(disp_color, pointer_color, x_num, x_tic, yctr, dely, delyexc, input, step, modnum, pix_per_unit, dir,
              colorcode, font);
}
