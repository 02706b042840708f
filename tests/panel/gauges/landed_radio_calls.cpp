// The pass test's view of the radio heads, the audio panel, the marker lamps and the
// transponder: each call the pass makes is reported as its stand-in reported it
// (tests/panel/gauges/call_wraps.h).
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, radio, "_Z18update_NAV_COM_ADFiiiiii", (int w, int nav_, int com, int adf, int dme, int ff))
PAN_WRAPPED(void, audio, "_Z17update_audiopanelv", ())
PAN_WRAPPED(void, markers, "_Z14update_markersv", ())
PAN_WRAPPED(void, xpndr, "_Z12update_XPNDRi", (int manual_press))
PAN_WRAPPED(void, fms, "_Z10update_FMSv", ())

void wrap_radio(int w, int nav_, int com, int adf, int dme, int ff)
{
    PAN_report_call("update_NAV_COM_ADF", {(double)w, (double)nav_, (double)com, (double)adf, (double)dme, (double)ff});
    real_radio(w, nav_, com, adf, dme, ff);
}
void wrap_audio() { PAN_report_call("update_audiopanel", {}); real_audio(); }
void wrap_markers() { PAN_report_call("update_markers", {}); real_markers(); }
void wrap_xpndr(int manual_press)
{
    if (manual_press == 0) PAN_report_call("update_XPNDR", {0});   // the panel's call
    real_xpndr(manual_press);
}
void wrap_fms() { PAN_report_call("update_FMS", {}); real_fms(); }
