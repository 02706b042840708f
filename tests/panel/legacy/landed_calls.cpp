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

// ---- the radio heads, audio panel and autopilot panel ----
PAN_WRAPPED(void, navcomadf, "_Z20OLD_update_navcomadfiiiii", (int w, int is_nav, int is_com, int is_adf, int is_ff))
PAN_WRAPPED(void, audiopanel, "_Z25OLD_update_rad_audiopanelv", ())
PAN_WRAPPED(void, otto, "_Z15OLD_update_ottov", ())

void wrap_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_ff)
{
    PAN_report_whole("OLD_update_navcomadf", {(double)w, (double)is_nav, (double)is_com, (double)is_adf, (double)is_ff},
                     [=] { real_navcomadf(w, is_nav, is_com, is_adf, is_ff); });
}
void wrap_audiopanel() { PAN_report_whole("OLD_update_rad_audiopanel", {}, [] { real_audiopanel(); }); }
void wrap_otto() { PAN_report_whole("OLD_update_otto", {}, [] { real_otto(); }); }
// ---- the ECAM display and its page buttons ----

PAN_WRAPPED(void, ecam_display, "_Z23OLD_update_ECAM_displayv", ())
PAN_WRAPPED(void, ecam_mode, "_Z20OLD_update_ECAM_modev", ())

void wrap_ecam_display() { PAN_report_whole("OLD_update_ECAM_display", {}, [] { real_ecam_display(); }); }
void wrap_ecam_mode() { PAN_report_whole("OLD_update_ECAM_mode", {}, [] { real_ecam_mode(); }); }
// the airspeed, altitude and attitude instruments
PAN_WRAPPED(void, arthoriz, "_Z19OLD_update_arthorizv", ())
PAN_WRAPPED(void, airspeed, "_Z19OLD_update_airspeedv", ())
PAN_WRAPPED(void, altitude, "_Z19OLD_update_altitudev", ())

void wrap_airspeed() { PAN_report_whole("OLD_update_airspeed", {}, [] { real_airspeed(); }); }
void wrap_altitude() { PAN_report_whole("OLD_update_altitude", {}, [] { real_altitude(); }); }
void wrap_arthoriz() { PAN_report_whole("OLD_update_arthoriz", {}, [] { real_arthoriz(); }); }
// the heading and radio instruments
PAN_WRAPPED(void, dg_hsi, "_Z17OLD_update_DG_HSIv", ())
PAN_WRAPPED(void, heading_bug, "_Z22OLD_update_heading_bugv", ())
PAN_WRAPPED(void, vor_gs, "_Z17OLD_update_VOR_GSi", (int which))
PAN_WRAPPED(void, rmi_adf, "_Z18OLD_update_RMI_ADFv", ())
void wrap_dg_hsi() { PAN_report_whole("OLD_update_DG_HSI", {}, [] { real_dg_hsi(); }); }
void wrap_heading_bug() { PAN_report_whole("OLD_update_heading_bug", {}, [] { real_heading_bug(); }); }
void wrap_vor_gs(int which) { PAN_report_whole("OLD_update_VOR_GS", {(double)which}, [=] { real_vor_gs(which); }); }
void wrap_rmi_adf() { PAN_report_whole("OLD_update_RMI_ADF", {}, [] { real_rmi_adf(); }); }

// ---- the small gauges: the fuel gauge with the counter it was handed ----
PAN_WRAPPED(void, mini_eng, "_Z19OLD_update_mini_engi", (int en))
PAN_WRAPPED(void, fuel, "_Z15OLD_update_fuelPi", (int* tank_counter))
PAN_WRAPPED(void, timer, "_Z16OLD_update_timerv", ())
PAN_WRAPPED(void, radalt, "_Z17OLD_update_radaltv", ())
PAN_WRAPPED(void, thermo, "_Z17OLD_update_thermov", ())
PAN_WRAPPED(void, totenergy, "_Z20OLD_update_totenergyv", ())
PAN_WRAPPED(void, stormscope, "_Z21OLD_update_stormscopev", ())
PAN_WRAPPED(void, planet, "_Z17OLD_update_planetv", ())

void wrap_mini_eng(int en) { PAN_report_whole("OLD_update_mini_eng", {(double)en}, [=] { real_mini_eng(en); }); }
void wrap_fuel(int* tank_counter)
{
    PAN_report_whole("OLD_update_fuel", {(double)*tank_counter}, [=] { real_fuel(tank_counter); });
}
void wrap_timer() { PAN_report_whole("OLD_update_timer", {}, [] { real_timer(); }); }
void wrap_radalt() { PAN_report_whole("OLD_update_radalt", {}, [] { real_radalt(); }); }
void wrap_thermo() { PAN_report_whole("OLD_update_thermo", {}, [] { real_thermo(); }); }
void wrap_totenergy() { PAN_report_whole("OLD_update_totenergy", {}, [] { real_totenergy(); }); }
void wrap_stormscope() { PAN_report_whole("OLD_update_stormscope", {}, [] { real_stormscope(); }); }
void wrap_planet() { PAN_report_whole("OLD_update_planet", {}, [] { real_planet(); }); }

// ---- the moving maps, the EFIS option panel and the EFIS elements ----
PAN_WRAPPED(void, efis_map, "_Z19OLD_update_EFIS_mapv", ())
PAN_WRAPPED(void, efis_mode, "_Z20OLD_update_EFIS_modev", ())
PAN_WRAPPED(void, efis_element, "_Z23OLD_update_EFIS_elementv", ())

void wrap_efis_map() { PAN_report_whole("OLD_update_EFIS_map", {}, [] { real_efis_map(); }); }
void wrap_efis_mode() { PAN_report_whole("OLD_update_EFIS_mode", {}, [] { real_efis_mode(); }); }
void wrap_efis_element() { PAN_report_whole("OLD_update_EFIS_element", {}, [] { real_efis_element(); }); }

// ---- the GPS, DME and transponder heads ----
PAN_WRAPPED(void, gps, "_Z14OLD_update_GPSi", (int input))

void wrap_gps(int input) { PAN_report_whole("OLD_update_GPS", {(double)input}, [=] { real_gps(input); }); }
PAN_WRAPPED(void, dme, "_Z14OLD_update_DMEv", ())

void wrap_dme() { PAN_report_whole("OLD_update_DME", {}, [] { real_dme(); }); }
PAN_WRAPPED(void, xpndr, "_Z16OLD_update_xpndri", (int manual_press))

void wrap_xpndr(int manual_press)
{
    PAN_report_whole("OLD_update_xpndr", {(double)manual_press}, [=] { real_xpndr(manual_press); });
}

// ---- the annunciator lamps and buttons ----

PAN_WRAPPED(void, annunciator, "_Z22OLD_update_annunciatori", (int en))

void wrap_annunciator(int en) { PAN_report_whole("OLD_update_annunciator", {(double)en}, [=] { real_annunciator(en); }); }
// ---- the single-value gauges ----

PAN_WRAPPED(void, aoa, "_Z14OLD_update_AOAv", ())
PAN_WRAPPED(void, rocket, "_Z17OLD_update_rocketiif", (int p, int joy_sel, float dt))
PAN_WRAPPED(void, cabin_press, "_Z22OLD_update_cabin_pressv", ())
PAN_WRAPPED(void, water_quan, "_Z21OLD_update_water_quanv", ())
PAN_WRAPPED(void, knots_mach, "_Z25OLD_update_but_knots_machi", (int auto_call))

void wrap_aoa() { PAN_report_whole("OLD_update_AOA", {}, [] { real_aoa(); }); }
void wrap_rocket(int p, int joy_sel, float dt)
{
    PAN_report_whole("OLD_update_rocket", {(double)p, (double)joy_sel, dt}, [=] { real_rocket(p, joy_sel, dt); });
}
void wrap_cabin_press() { PAN_report_whole("OLD_update_cabin_press", {}, [] { real_cabin_press(); }); }
void wrap_water_quan() { PAN_report_whole("OLD_update_water_quan", {}, [] { real_water_quan(); }); }
void wrap_knots_mach(int auto_call)
{
    PAN_report_whole("OLD_update_but_knots_mach", {(double)auto_call}, [=] { real_knots_mach(auto_call); });
}
// ---- the FMS units ----
PAN_WRAPPED(void, fms, "_Z14OLD_update_FMSv", ())
void wrap_fms() { PAN_report_whole("OLD_update_FMS", {}, [] { real_fms(); }); }
// ---- the orbiter displays ----
PAN_WRAPPED(void, orb_prim, "_Z19OLD_update_orb_primv", ())
PAN_WRAPPED(void, orb_horz, "_Z19OLD_update_orb_horzv", ())
PAN_WRAPPED(void, orb_vert, "_Z19OLD_update_orb_vertv", ())
void wrap_orb_prim() { PAN_report_whole("OLD_update_orb_prim", {}, [] { real_orb_prim(); }); }
void wrap_orb_horz() { PAN_report_whole("OLD_update_orb_horz", {}, [] { real_orb_horz(); }); }
void wrap_orb_vert() { PAN_report_whole("OLD_update_orb_vert", {}, [] { real_orb_vert(); }); }
// ---- the highway in the sky and its head-up symbology ----
PAN_WRAPPED(void, hits, "_Z15OLD_update_HITSi", (int index))
PAN_WRAPPED(void, nrml_hud, "_Z17OLD_plot_nrml_hudffffi", (float x1, float y1, float x2, float y2, int is_HITS))
PAN_WRAPPED(void, cool_hud, "_Z17OLD_plot_cool_hudi", (int is_HITS))
void wrap_hits(int index) { PAN_report_whole("OLD_update_HITS", {(double)index}, [=] { real_hits(index); }); }
void wrap_nrml_hud(float x1, float y1, float x2, float y2, int is_HITS)
{
    PAN_report_whole("OLD_plot_nrml_hud", {x1, y1, x2, y2, (double)is_HITS},
                     [=] { real_nrml_hud(x1, y1, x2, y2, is_HITS); });
}
void wrap_cool_hud(int is_HITS) { PAN_report_whole("OLD_plot_cool_hud", {(double)is_HITS}, [=] { real_cool_hud(is_HITS); }); }
