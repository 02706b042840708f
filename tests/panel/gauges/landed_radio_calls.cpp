// The pass test's view of the radio heads, the audio panel, the marker lamps and the
// transponder: the linker sends the pass's calls of each through a wrapper (--wrap,
// landed.cmake) that reports it as its stand-in did, then runs the instrument.
#include "panel/gauges/standin_calls.h"
#include "shell/HL_TYPES.h"

void real_radio(int w, int nav_, int com, int adf, int dme, int ff) __asm__("__real__Z18update_NAV_COM_ADFiiiiii");
void wrap_radio(int w, int nav_, int com, int adf, int dme, int ff) __asm__("__wrap__Z18update_NAV_COM_ADFiiiiii");
void real_audio() __asm__("__real__Z17update_audiopanelv");
void wrap_audio() __asm__("__wrap__Z17update_audiopanelv");
void real_markers() __asm__("__real__Z14update_markersv");
void wrap_markers() __asm__("__wrap__Z14update_markersv");
void real_xpndr(int manual_press) __asm__("__real__Z12update_XPNDRi");
void wrap_xpndr(int manual_press) __asm__("__wrap__Z12update_XPNDRi");

static void report(const char* fn, std::initializer_list<double> args)
{
    if (!pan_standin_hook) return;
    pan_call_struct c{fn, 0, {}, ins_index, ins_type};
    for (double a : args)
        if (c.n < 7) c.arg[c.n++] = a;
    pan_standin_hook(c);
}

void wrap_radio(int w, int nav_, int com, int adf, int dme, int ff)
{
    report("update_NAV_COM_ADF", {(double)w, (double)nav_, (double)com, (double)adf, (double)dme, (double)ff});
    real_radio(w, nav_, com, adf, dme, ff);
}
void wrap_audio() { report("update_audiopanel", {}); real_audio(); }
void wrap_markers() { report("update_markers", {}); real_markers(); }
void wrap_xpndr(int manual_press)
{
    if (manual_press == 0) report("update_XPNDR", {0});   // the panel's call
    real_xpndr(manual_press);
}
