// The loop and pass tests' view of the legacy switches, levers, flaps and trims and of the
// clear tape: each call reported as its stand-in reported it (the tape with its value and
// scale, the arguments a caller most often gets wrong), the routine then run whole.
#include "tests/panel/gauges/call_wraps.h"

PAN_WRAPPED(void, dashbool, "_Z19OLD_update_dashboolii", (int manual_type, int en))
PAN_WRAPPED(void, rhe, "_Z14OLD_update_rhev", ())
PAN_WRAPPED(void, econs, "_Z16OLD_update_econsii", (int en, int ins_dely))
PAN_WRAPPED(void, flaps, "_Z16OLD_update_flapsv", ())
PAN_WRAPPED(void, trims, "_Z16OLD_update_trimsii", (int code, int held))
PAN_WRAPPED(void, clear_tape, "_Z19OLD_plot_clear_tapeiifffffffifiii",
            (int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely, float delyexc,
             float input, float step, int modnum, float pix_per_unit, int dir, int colorcode, int font))

void wrap_dashbool(int manual_type, int en)
{
    PAN_report_whole("OLD_update_dashbool", {(double)manual_type, (double)en}, [=] { real_dashbool(manual_type, en); });
}
void wrap_rhe() { PAN_report_whole("OLD_update_rhe", {}, [] { real_rhe(); }); }
void wrap_econs(int en, int ins_dely)
{
    PAN_report_whole("OLD_update_econs", {(double)en, (double)ins_dely}, [=] { real_econs(en, ins_dely); });
}
void wrap_flaps() { PAN_report_whole("OLD_update_flaps", {}, [] { real_flaps(); }); }
void wrap_trims(int code, int held)
{
    PAN_report_whole("OLD_update_trims", {(double)code, (double)held}, [=] { real_trims(code, held); });
}
void wrap_clear_tape(int disp_color, int pointer_color, float x_num, float x_tic, float yctr, float dely,
                     float delyexc, float input, float step, int modnum, float pix_per_unit, int dir, int colorcode,
                     int font)
{
    PAN_report_whole("OLD_plot_clear_tape",
                     {input, step, (double)modnum, pix_per_unit, (double)dir, yctr, dely}, [=] {
                         real_clear_tape(disp_color, pointer_color, x_num, x_tic, yctr, dely, delyexc, input, step,
                                         modnum, pix_per_unit, dir, colorcode, font);
                     });
}

// the heading and radio instruments
PAN_WRAPPED(void, dg_hsi, "_Z17OLD_update_DG_HSIv", ())
PAN_WRAPPED(void, heading_bug, "_Z22OLD_update_heading_bugv", ())
PAN_WRAPPED(void, vor_gs, "_Z17OLD_update_VOR_GSi", (int which))
PAN_WRAPPED(void, rmi_adf, "_Z18OLD_update_RMI_ADFv", ())
void wrap_dg_hsi() { PAN_report_whole("OLD_update_DG_HSI", {}, [] { real_dg_hsi(); }); }
void wrap_heading_bug() { PAN_report_whole("OLD_update_heading_bug", {}, [] { real_heading_bug(); }); }
void wrap_vor_gs(int which) { PAN_report_whole("OLD_update_VOR_GS", {(double)which}, [=] { real_vor_gs(which); }); }
void wrap_rmi_adf() { PAN_report_whole("OLD_update_RMI_ADF", {}, [] { real_rmi_adf(); }); }
