// The pass tests' view of the instruments that have replaced their stand-ins: each call
// the pass makes is reported as its stand-in reported it (tests/panel/gauges/call_wraps.h).
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, rhe, "_Z10update_rheffi", (float x, float y, int t))
PAN_WRAPPED(void, econs, "_Z12update_econsi", (int en))
PAN_WRAPPED(void, flaps, "_Z12update_flapsv", ())
PAN_WRAPPED(void, trims, "_Z12update_trimsii", (int code, int held))
PAN_WRAPPED(void, rocket, "_Z13update_rocketiif", (int p, int joy_sel, float dt))
PAN_WRAPPED(void, drums, "_Z20plot_solid_0_10_vertfffiiii", (float x, float y, float val, int n, int m, int nm, int lit))
PAN_WRAPPED(void, eng_asi, "_Z14update_eng_asii", (int en))
PAN_WRAPPED(void, mini_eng, "_Z15update_mini_engi", (int en))
PAN_WRAPPED(void, hsi, "_Z10update_HSIv", ())
PAN_WRAPPED(void, vor, "_Z10update_VORi", (int w))
PAN_WRAPPED(void, rmi_adf, "_Z14update_RMI_ADFv", ())
PAN_WRAPPED(void, gps, "_Z10update_GPSi", (int input))

// Instruments call the knob routine for their own knobs and the counter for their
// readouts: only the pass's own calls (the slot's type) are reported.
void wrap_rhe(float x, float y, int t)
{
    if (t == ins_type) PAN_report_call("update_rhe", {x, y, (double)t});
    real_rhe(x, y, t);
}
void wrap_drums(float x, float y, float val, int n, int m, int nm, int lit)
{
    if (ins_type == 134 || ins_type == 135 || ins_type == 354 || ins_type == 485)
        PAN_report_call("plot_solid_0_10_vert", {x, y, val, (double)n, (double)m, (double)nm, (double)lit});
    real_drums(x, y, val, n, m, nm, lit);
}
void wrap_econs(int en)
{
    PAN_report_call("update_econs", {(double)en});
    real_econs(en);
}
void wrap_flaps()
{
    PAN_report_call("update_flaps", {});
    real_flaps();
}
void wrap_trims(int code, int held)
{
    PAN_report_call("update_trims", {(double)code, (double)held});
    real_trims(code, held);
}
void wrap_rocket(int p, int joy_sel, float dt)
{
    PAN_report_call("update_rocket", {(double)p, (double)joy_sel, dt});
    real_rocket(p, joy_sel, dt);
}

// Whole instruments: one call a slot, their own calls unheard.
void wrap_eng_asi(int en) { PAN_report_whole("update_eng_asi", {(double)en}, [&] { real_eng_asi(en); }); }
void wrap_mini_eng(int en) { PAN_report_whole("update_mini_eng", {(double)en}, [&] { real_mini_eng(en); }); }
void wrap_hsi() { PAN_report_whole("update_HSI", {}, real_hsi); }
void wrap_vor(int w) { PAN_report_whole("update_VOR", {(double)w}, [&] { real_vor(w); }); }
void wrap_rmi_adf() { PAN_report_whole("update_RMI_ADF", {}, real_rmi_adf); }
void wrap_gps(int input)
{
    // The keys and the console call it too: only the panel's call (input 0) is reported.
    if (input != 0) return real_gps(input);
    PAN_report_whole("update_GPS", {0.0}, [&] { real_gps(input); });
}

// The EFIS elements.
PAN_WRAPPED(void, efis_element, "_Z19update_EFIS_elementv", ())
void wrap_efis_element() { PAN_report_whole("update_EFIS_element", {}, [] { real_efis_element(); }); }
