/*
 * Keeps a log of chosen drawing and sound calls so that a test can read their arguments back. Each
 * WRAPPED line declares a pair of functions bound to the linker's `__real_` and `__wrap_` symbols;
 * the wrap_ body passes its arguments to note and then calls its real_ partner. The log and its
 * switch are plain globals: nothing here clears the log, so a test empties it before the pass it
 * wants to read, then picks out one routine with RD_of.
 */
#include "tests/panel/gauges/readout_calls.h"

std::vector<readout_rec> readouts;
bool readouts_on;

std::vector<readout_rec> RD_of(const std::string& fn)
{
    std::vector<readout_rec> out;
    for (const readout_rec& r : readouts)
        if (r.fn == fn) out.push_back(r);
    return out;
}

namespace {
// A null text is stored as an empty string, so a record cannot tell the two apart.
void note(const char* fn, std::vector<double> arg, const char* text = nullptr)
{
    if (readouts_on) readouts.push_back({fn, std::move(arg), text ? text : ""});
}
}  // namespace

// The mangled string must match the routine's signature exactly, since a changed parameter type
// changes the symbol and the wrap no longer catches the call.
#define WRAPPED(ret, name, mangled, params) \
    ret real_##name params __asm__("__real_" mangled); \
    ret wrap_##name params __asm__("__wrap_" mangled);
WRAPPED(void, number, "_Z15NUM_plot_numberfffiii", (float x, float y, float v, int n, int d, int row))
WRAPPED(void, string, "_Z15NUM_plot_stringffPKc", (float x, float y, const char* s))
WRAPPED(void, text, "_Z16TEXT_plot_stringffPKcf", (float x, float y, const char* s, float row))
WRAPPED(void, tape_v, "_Z20plot_solid_tape_vertfffii", (float x, float y, float v, int m, int nm))
WRAPPED(void, drums, "_Z20plot_solid_0_10_vertfffiiii", (float x, float y, float v, int n, int m, int nm, int lit))
WRAPPED(void, scissors, "_Z12OGL_scissorsffff", (float x, float y, float dx, float dy))
WRAPPED(void, scissors_end, "_Z16OGL_scissors_endv", ())
WRAPPED(void, frq_vol, "_Z17SOUND_set_frq_voliff", (int s, float f, float v))

void wrap_number(float x, float y, float v, int n, int d, int row)
{
    // The ints need their casts, because int to double is a narrowing conversion inside braces.
    note("NUM_plot_number", {x, y, v, (double)n, (double)d, (double)row});
    real_number(x, y, v, n, d, row);
}
void wrap_string(float x, float y, const char* s)
{
    note("NUM_plot_string", {x, y}, s);
    real_string(x, y, s);
}
void wrap_text(float x, float y, const char* s, float row)
{
    // row is the fourth parameter but lands in arg[2], as the string goes to text.
    note("TEXT_plot_string", {x, y, row}, s);
    real_text(x, y, s, row);
}
void wrap_tape_v(float x, float y, float v, int m, int nm)
{
    note("plot_solid_tape_vert", {x, y, v, (double)m, (double)nm});
    real_tape_v(x, y, v, m, nm);
}
void wrap_drums(float x, float y, float v, int n, int m, int nm, int lit)
{
    note("plot_solid_0_10_vert", {x, y, v, (double)n, (double)m, (double)nm, (double)lit});
    real_drums(x, y, v, n, m, nm, lit);
}
void wrap_scissors(float x, float y, float dx, float dy)
{
    note("OGL_scissors", {x, y, dx, dy});
    real_scissors(x, y, dx, dy);
}
void wrap_scissors_end()
{
    note("OGL_scissors_end", {});
    real_scissors_end();
}
void wrap_frq_vol(int s, float f, float v)
{
    note("SOUND_set_frq_vol", {(double)s, f, v});
    real_frq_vol(s, f, v);
}
