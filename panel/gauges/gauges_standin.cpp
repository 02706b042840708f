// Stand-ins for the panel's instruments (panel/gauges/standin_calls.h): they report
// their calls and frame their slots. The trim controls act, for their key path.
#include "panel/gauges/gauge_services.h"

#include "panel/gauges/standin_calls.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

#define SV_STANDIN __attribute__((weak))

static float speedrat(float r) { return r == 0.0f ? 1.0f : r; }

SV_STANDIN void update_trims(int code, int held)
{
    if (code == -1) PAN_standin("update_trims", -1, held);   // the panel's call
    const float step = held ? 0.05f * mnw.prd_FM : 0.0005f;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float* trim = nullptr;
    float dir = 0.0f, rat = 1.0f;
    switch (code) {
    case 24: trim = &f.elev_trim; dir = 1.0f; rat = speedrat(v.elev_trim_speedrat); break;
    case 26: trim = &f.elev_trim; dir = -1.0f; rat = speedrat(v.elev_trim_speedrat); break;
    case 29: trim = &f.rudd_trim; dir = -1.0f; rat = speedrat(v.rudd_trim_speedrat); break;
    case 31: trim = &f.rudd_trim; dir = 1.0f; rat = speedrat(v.rudd_trim_speedrat); break;
    case 32: trim = &f.ailn_trim; dir = -1.0f; rat = speedrat(v.ailn_trim_speedrat); break;
    case 34: trim = &f.ailn_trim; dir = 1.0f; rat = speedrat(v.ailn_trim_speedrat); break;
    case 27: trim = &f.rotr_trim; dir = 1.0f; break;
    case 28: trim = &f.rotr_trim; dir = -1.0f; break;
    default: return;
    }
    *trim = fltlim(*trim + dir * step * rat, -1.0f, 1.0f);
}

// Each line goes with the change that brings its instrument.
SV_STANDIN void update_rhe(float a0, float a1, int a2) { PAN_standin("update_rhe", a0, a1, a2); }
SV_STANDIN void update_econs(int a0) { PAN_standin("update_econs", a0); }
SV_STANDIN void update_flaps() { PAN_standin("update_flaps"); }
SV_STANDIN void update_rocket(int a0, int a1, float a2) { PAN_standin("update_rocket", a0, a1, a2); }
SV_STANDIN void update_eng_asi(int a0) { PAN_standin("update_eng_asi", a0); }
SV_STANDIN void update_mini_eng(int a0) { PAN_standin("update_mini_eng", a0); }
SV_STANDIN void update_otto() { PAN_standin("update_otto"); }
SV_STANDIN void update_clock() { PAN_standin("update_clock"); }
SV_STANDIN void update_HM_chrono() { PAN_standin("update_HM_chrono"); }
SV_STANDIN void update_timer() { PAN_standin("update_timer"); }
SV_STANDIN void update_Gmeter() { PAN_standin("update_Gmeter"); }
SV_STANDIN void update_stormscope() { PAN_standin("update_stormscope"); }
SV_STANDIN void update_radalt() { PAN_standin("update_radalt"); }
SV_STANDIN void update_totenergy() { PAN_standin("update_totenergy"); }
SV_STANDIN void update_suction() { PAN_standin("update_suction"); }
SV_STANDIN void update_stall() { PAN_standin("update_stall"); }
SV_STANDIN void update_baro_pressdig() { PAN_standin("update_baro_pressdig"); }
SV_STANDIN void update_AOA() { PAN_standin("update_AOA"); }
SV_STANDIN void update_dme_dig_disp() { PAN_standin("update_dme_dig_disp"); }
SV_STANDIN void update_fuel(int* a0) { PAN_standin("update_fuel", *a0); }
SV_STANDIN void update_thermo() { PAN_standin("update_thermo"); }
SV_STANDIN void update_cabin_press() { PAN_standin("update_cabin_press"); }
SV_STANDIN void update_water_quan() { PAN_standin("update_water_quan"); }
SV_STANDIN void update_annunciator(int a0) { PAN_standin("update_annunciator", a0); }
SV_STANDIN void plot_solid_0_10_vert(float a0, float a1, float a2, int a3, int a4, int a5, int a6)
{
    PAN_standin("plot_solid_0_10_vert", a0, a1, a2, a3, a4, a5, a6);
}
SV_STANDIN void update_art_horiz() { PAN_standin("update_art_horiz"); }
SV_STANDIN void update_altitude() { PAN_standin("update_altitude"); }
SV_STANDIN void update_turn() { PAN_standin("update_turn"); }
SV_STANDIN void update_needle() { PAN_standin("update_needle"); }
SV_STANDIN void update_slip() { PAN_standin("update_slip"); }
SV_STANDIN void update_compass() { PAN_standin("update_compass"); }
SV_STANDIN void update_DG() { PAN_standin("update_DG"); }
SV_STANDIN void update_VVI() { PAN_standin("update_VVI"); }
