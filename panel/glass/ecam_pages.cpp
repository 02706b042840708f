// The ECAM pages: the rotorcraft display's readout rows and the systems displays' fuel,
// flight-control, hydraulic and failure pages, all of the user's aircraft and all drawn
// from this frame's values. Text and markers are in slot units; the drawn outlines
// scale with the slot as they do, so the pictures hold together at any size.
#include "panel/glass/ecam_pages.h"

#include <cmath>

#include "graphics2d/draw2d.h"
#include "panel/gauges/ecam_row.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "panel/glass/panel_text.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/text_helpers.h"

namespace {

// ---- the rotorcraft display ----

float engine_rpm() { return flt[0].ENGN_tacrad[0] * con.rsctorpm; }
// Index 1 is the rotor in the POINT arrays and index 0 the propeller, as the Rotor Pitch and Prop
// Pitch rows show. Mixing them up still compiles and gives a believable number.
float rotor_rpm() { return flt[0].POINT_tac_rad[1] * con.rsctorpm; }
float rotor_lift() { return flt[0].POINT_thrust[1] * con.ntntolbs; }
// The rows read their values through plain function pointers that take no arguments, so the unit
// reaches airspeed() through this variable. ECAM_rotor_page sets it before it reads any row.
bool speed_in_kts;   // the page being read gives its airspeed in knots
float airspeed()
{
    // Metres a second become knots first and statute miles an hour from those: 100 knots reads
    // about 115 when speed_in_kts is false.
    const float kts = flt[0].AV_msc * con.msctokts;
    return speed_in_kts ? kts : kts * con.nm_to_sm;
}
float engine_power() { return flt[0].ENGN_power[0] * con.watttohp; }

// A row holds a function instead of a number, so the tables can be constant while each value is
// taken from flt[0] at the moment the page is read.
struct rotor_row {
    const char* label;   // 18 characters, blanks included
    float (*value)();
    int dig, dec;
};

// Nine rows, the longest page. The out[9] of ECAM_rotor_page and the rows[9] of ECAM_rotor_rows
// are sized to it, so a tenth row here would write past both unless they grow too.
const rotor_row page0[] = {
    {"Engine RPM        ", engine_rpm, 4, 0},
    {"Oil Pressure      ", [] { return flt[0].ENGN_oil_press[0] * 60.0f; }, 4, 0},
    {"Hi Pressure Fuel  ", [] { return flt[0].ENGN_oil_press[0] * 60.0f; }, 4, 0},
    {"Lo Pressure Fuel  ", [] { return flt[0].ENGN_oil_press[0] * 10.0f; }, 4, 0},
    {"Alternator L Amps ", [] { return flt[0].ENGN_bat_amp[0] * 20.0f; }, 4, 0},
    {"Alternator R Amps ", [] { return flt[0].ENGN_bat_amp[0] * 20.0f; }, 4, 0},
    {"Charging Amps     ", [] { return flt[0].ENGN_bat_amp[0] * 40.0f; }, 4, 0},
    {"Rotor Lift        ", rotor_lift, 4, 0},
    {"Battery Voltage   ", [] { return 14.0f; }, 4, 0},
};
const rotor_row page1[] = {
    {"Airspeed Anem     ", airspeed, 4, 0},
    {"Mu                ", ECAM_rotor_mu, 4, 3},
    {"Rotor Flapping    ", ECAM_flapping, 4, 1},
    {"Rotor Pitch       ", [] { return flt[0].POINT_pitch_deg_use[1]; }, 4, 1},
    {"Rotor RPM         ", rotor_rpm, 4, 0},
    {"Spindle Trim Pos %", [] { return flt[0].rotr_trim * 100.0f; }, 3, 0},
    {"Engine RPM        ", engine_rpm, 4, 0},
    {"Rotor Lift        ", rotor_lift, 4, 0},
};
// The fore-and-aft spindle angle takes 90 off the disc cant, so a cant of 90 with 2 degrees of
// cyclic_elev_command reads 2.0, and with no command 0.0.
const rotor_row page2[] = {
    {"Engine RPM        ", engine_rpm, 4, 0},
    {"Rotor  RPM        ", rotor_rpm, 4, 0},
    {"Spindle F/A       ", [] { return flt[0].cyclic_elev_command[1] + flt[0].vert_disc_cant_vector[1] - 90.0f; }, 4, 1},
    {"Spindle S/S       ", [] { return flt[0].cyclic_ailn_command[1]; }, 4, 1},
    {"Rotor Torque      ", [] { return flt[0].ENGN_TRQ_nm[1] * con.nmtoftlb; }, 4, 0},
    {"Manifold Pressure ", [] { return flt[0].ENGN_MPR[0]; }, 4, 1},
    {"Water Temp        ", [] { return flt[0].ENGN_oil_temp[0] * 200.0f; }, 4, 0},
    {"Pitch Hold        ", [] { return 0.0f; }, 4, 0},
};
// Besides page1 this is the one page with an airspeed row, so the kts argument of ECAM_rotor_page
// changes nothing on the others. The pylon angle also has 90 taken off: a vert_nace_cant_vector of
// 90 reads 0.
const rotor_row page3[] = {
    {"Airspeed Anem     ", airspeed, 4, 0},
    {"Mu                ", ECAM_rotor_mu, 4, 3},
    {"Airspeed Hold     ", [] { return 0.0f; }, 4, 0},
    {"Prop Eff          ", [] { return flt[0].POINT_prop_eff[0]; }, 4, 2},
    {"Prop Pitch        ", [] { return flt[0].POINT_pitch_deg_use[0]; }, 4, 0},
    {"Fuse RTA          ", [] { return flt[0].alpha; }, 4, 0},
    {"Pylon Angle       ", [] { return flt[0].vert_nace_cant_vector[1] - 90.0f; }, 3, 0},
    {"Engine Power-Trq  ", engine_power, 4, 0},
};
// Fuel flow goes from kilograms a second to pounds an hour, hence the 3600: 0.01 kg/s reads 79.
const rotor_row page4[] = {
    {"Engine RPM        ", engine_rpm, 4, 0},
    {"Engine Trq        ", [] { return flt[0].ENGN_TRQ_nm[0] * con.nmtoftlb; }, 4, 0},
    {"Engine Power-Trq  ", engine_power, 4, 0},
    {"Engine Power-Trq  ", [] { return flt[0].ENGN_MPR[0]; }, 4, 0},
    {"Thrust            ", [] { return flt[0].POINT_thrust[0] * con.ntntolbs; }, 4, 0},
    {"Fuel Flow         ", [] { return flt[0].ENGN_FF_kgs[0] * con.kgstolbs * 3600.0f; }, 4, 0},
};

struct rotor_page {
    const rotor_row* rows;
    int count;
};
// The count comes from the size of the array, so p must be the array itself; a pointer would
// compile and give a wrong count.
#define ROWS(p) {p, (int)(sizeof p / sizeof p[0])}
// The position in this list is the page number. A page added here also needs the 0-4 check in
// ECAM_rotor_page widened, or it is never reached.
const rotor_page rotor_pages[5] = {ROWS(page0), ROWS(page1), ROWS(page2), ROWS(page3), ROWS(page4)};
#undef ROWS

}  // namespace

float ECAM_flapping()
{
    // The two cyclic parts act at right angles, so the total is the root of the sum of their
    // squares: 3 and 4 degrees give 5. The result has no sign.
    const float e = flt[0].cyclic_elev_blad_alph[1], a = flt[0].cyclic_ailn_blad_alph[1];
    return std::sqrt(e * e + a * a);
}

float ECAM_rotor_mu()
{
    float d = flt[0].POINT_tac_rad[1] * veh[0].semilen_SEG[1];
    // Keeps the division below away from zero while the rotor stands still. The sign is kept, so a
    // rotor turning backwards gives a negative ratio, and exactly 0 becomes +0.1. At normal speed
    // nothing changes: 50 m/s over a tip speed of 200 m/s is 0.25.
    if (d >= -0.1f && d <= 0.1f) d = d < 0.0f ? -0.1f : 0.1f;
    return flt[0].V_msc / d;
}

int ECAM_rotor_page(int page, int kts, ecam_rotor_row out[9])
{
    // A page out of range leaves before out and speed_in_kts are touched, and the 0 makes the
    // caller's loop draw nothing.
    if (page < 0 || page > 4) return 0;
    speed_in_kts = kts != 0;
    const rotor_page& p = rotor_pages[page];
    // The labels still point into the constant tables and stay valid after the call, while the
    // values are a snapshot. Only the first p.count entries of out are written.
    for (int k = 0; k < p.count; k++) out[k] = {p.rows[k].label, p.rows[k].value(), p.rows[k].dig, p.rows[k].dec};
    return p.count;
}

void ECAM_rotor_rows(int page)
{
    if (pan_acting) return;
    ecam_rotor_row rows[9];
    const int n = ECAM_rotor_page(page, veh[0].asi_is_kts, rows);
    for (int k = 0; k < n; k++) plot_CC_ecam(-70.0f, 40.0f - 10.0f * (float)k, rows[k].label, rows[k].value, rows[k].dig, rows[k].dec);
}

// ---- the fuel page ----

void ECAM_number_text(float value, int dig, int dec, char out[16])
{
    // These limits protect the two tables below: tens has six entries and pow10 four. Six places,
    // a point and the closing zero need 8 characters, well within out[16].
    dig = intlim(dig, 1, 6);
    dec = intlim(dec, 0, 3);
    static const float pow10[4] = {1, 10, 100, 1000};
    float v = std::isfinite(value) ? value * pow10[dec] : 0.0f;
    // A second test is needed because a very large finite value can still overflow to infinity
    // when multiplied by pow10[dec].
    if (!std::isfinite(v)) v = 0.0f;
    // Converting a float outside the range of int is undefined, so the value is held to 10^9
    // first, which a 32-bit int can carry.
    const int n = (int)fltlim(v, -1e9f, 1e9f);
    static const int tens[6] = {1, 10, 100, 1000, 10000, 100000};
    int len = 0;
    // Writes the places from the highest down, k being the power of ten. 2.5 with dig 3 and dec 1
    // gives n = 25: places 2 and 1 write 0 and 2, the point follows because k equals dec, and
    // place 0 writes 5, for "02.5". If dec is not below dig, k never equals it and no point
    // appears.
    for (int k = dig - 1; k >= 0; k--) {
        out[len++] = int_to_char((n / tens[k]) % 10);
        if (k == dec && dec > 0) out[len++] = '.';
    }
    out[len] = 0;
}

namespace {

struct fuel_line {
    const char* label;
    float value;
    int dig, dec;
    // How far this line stands below the one before it, not a position of its own. Changing one
    // step therefore moves all the lines after it.
    float step;
};

}  // namespace

void ECAM_fuel_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    if (pan_acting || v.num_engines <= 0) return;
    // Room for the longest list: three tanks, the total, eight flows and the three closing lines
    // make 15. Another kind of line must be counted against the 16.
    fuel_line lines[16];
    int n = 0;
    const float lb = con.kgstolbs;
    static const char* const tanks[3] = {"FUEL 1:            LB", "FUEL 2:            LB", "FUEL 3:            LB"};
    for (int t = 0; t < 3; t++)
        if (v.num_tanks >= t + 1) lines[n++] = {tanks[t], f.m_fuel[t] * lb, 6, 0, 10};
    const float fuel = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];   // every tank field, however many are fitted
    if (v.num_tanks >= 2) lines[n++] = {"FUEL TOT:          LB", fuel * lb, 6, 0, 10};
    static const char* const flows[8] = {"FF #1:             PPH", "FF #2:             PPH", "FF #3:             PPH",
                                         "FF #4:             PPH", "FF #5:             PPH", "FF #6:             PPH",
                                         "FF #7:             PPH", "FF #8:             PPH"};
    float ff_kgs = 0.0f;
    for (int e = 0; e < 8 && e < v.num_engines; e++) {
        // The first flow steps down 20 instead of 10, which leaves a blank line between the tanks
        // and the engines.
        lines[n++] = {flows[e], f.ENGN_FF_kgs[e] * lb * 3600.0f, 6, 0, e == 0 ? 20.0f : 10.0f};
        ff_kgs += f.ENGN_FF_kgs[e];
    }
    // The floor keeps the endurance finite with the engines stopped: 100 kg of fuel then gives 100
    // / 0.036, about 2778 hours, instead of a division by zero.
    if (!(ff_kgs > 0.00001f)) ff_kgs = 0.00001f;   // also a sum that is not a number
    // Kilograms over kilograms an hour, so the conversion to pounds is not needed here: 360 kg at
    // 0.05 kg/s is 360 / 180, or 2 hours. The range line multiplies these hours by the speed in
    // knots.
    const float endur = fuel / (ff_kgs * 3600.0f);
    lines[n++] = {"ENDURANCE:         HR", endur, 3, 1, 10};
    lines[n++] = {"RANGE:             NM", endur * f.V_msc * con.msctokts, 5, 0, 10};
    lines[n++] = {"WEIGHT:            LB", f.m_total * lb, 6, 0, 10};
    float y = 58.0f;
    for (int k = 0; k < n; k++) TEXT_plot_string(-65.0f, y -= lines[k].step, lines[k].label, 0);
    // The numbers go down the page in a second pass, so y must start again from the same 58 and
    // take the same steps, or they would drift away from their labels.
    y = 58.0f;
    for (int k = 0; k < n; k++) {
        char text[16];
        ECAM_number_text(lines[k].value, lines[k].dig, lines[k].dec, text);
        TEXT_plot_string(-5.0f, y -= lines[k].step, text, 0);
    }
}

// ---- the flight-control, hydraulic and failure pages ----

namespace {

// Outline geometry in slot units, drawn in pixels from the origin.
void frame_box(int col, float x, float y, float dx, float dy)
{
    OGL_framerect(col, 1, x * ins_size, y * ins_size, dx * ins_size, dy * ins_size);
}
void fill_box(int col, float x, float y, float dx, float dy)
{
    OGL_fillrect(col, 1, x * ins_size, y * ins_size, dx * ins_size, dy * ins_size);
}
void line(int col, float x1, float y1, float x2, float y2)
{
    OGL_line(col, 1, x1 * ins_size, y1 * ins_size, x2 * ins_size, y2 * ins_size);
}

}  // namespace

void ECAM_fcon_page()
{
    if (pan_acting) return;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    frame_box(55, -68, 27, 63, 22), frame_box(55, -1, 27, 63, 22);   // wings
    frame_box(55, -65, 43, 57, 6), frame_box(55, 2, 43, 57, 6);      // slats
    frame_box(55, -52, 36, 19, 6), frame_box(55, 27, 36, 19, 6);     // speed brakes
    frame_box(55, -52, 27, 47, 8), frame_box(55, -1, 27, 47, 8);     // flaps
    static const char* const labels[3] = {"AILERON ", "RUDDER  ", "ELEVATOR"};
    for (int c = 0; c < 3; c++) {
        // The three rows stand at 15, -7 and -29. The moving markers at the end of the function
        // use fixed heights 11 units below these, 4, -18 and -40, so moving a row means changing
        // both.
        const float y1 = 15.0f - 22.0f * (float)c;
        line(55, -70, y1, 70, y1);
        line(55, -10, y1 - 4, 50, y1 - 4);
        line(55, -10, y1 - 6, 50, y1 - 6);
        for (const float x : {-10.0f, 19.0f, 48.0f}) fill_box(55, x, y1 - 4, 3, 3);
        TEXT_plot_string(-67, y1 - 10, labels[c], 0);
    }
    if (v.slatEQ && f.slat_rat > 0.01f) {
        // The bar is filled to its full length at any slat setting; the colour carries the state,
        // 46 from 0.99 up and 54 anywhere between.
        const int col = f.slat_rat < 0.99f ? 54 : 46;
        fill_box(col, -63, 45, 54, 3), fill_box(col, 4, 45, 54, 3);
    }
    if (v.flapEQ && f.flap_rat > 0.01f) {
        // Flaps are compared with what was asked for, not with full travel. Flaps resting at a
        // requested 0.5 show colour 46, whereas slats at 0.5 show 54.
        const int col = std::fabs(f.flap_rat - f.flap_rqst) > 0.01f ? 54 : 46;
        fill_box(col, -50, 29, 44, 5), fill_box(col, 1, 29, 44, 5);
    }
    if (v.sbrkEQ && f.sbrk_rat > 0.01f) fill_box(46, -50, 38, 16, 3), fill_box(46, 29, 38, 16, 3);
    // A control at -1 puts the marker at -10 and one at +1 puts it at 50, the two ends of the
    // scale lines drawn above. The rows follow the labels: roll, heading, then pitch.
    plot_ins_overlay(20 + 30 * f.FC_roll, 4, 0, 0, 2, 1, 1, 1);
    plot_ins_overlay(20 + 30 * f.FC_hdng, -18, 0, 0, 2, 1, 1, 1);
    plot_ins_overlay(20 + 30 * f.FC_ptch, -40, 0, 0, 2, 1, 1, 1);
}

void ECAM_pumps(int num_engines, bool* pump1, bool* pump2)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    *pump1 = *pump2 = false;
    if (num_engines == 1) *pump1 = *pump2 = f.ENGN_N1_[0] > 10.0f;
    if (num_engines >= 2) *pump1 = f.ENGN_N1_[0] > 10.0f, *pump2 = f.ENGN_N1_[1] > 10.0f;
    // Must come last, since it overrides the N1 tests above: a first engine of type 6 or 7 gives
    // both pumps even at an N1 of 0.
    if (num_engines == 0 || v.engn_type[0] == 6 || v.engn_type[0] == 7) *pump1 = *pump2 = true;
}

void ECAM_hyd_page()
{
    if (pan_acting) return;
    const veh_struct& v = veh[0];
    for (int c = 0; c < 2; c++) {
        const float y1 = 12.0f - 18.0f * (float)c;
        line(44, -70, y1 - 2, 70, y1 - 2);
        line(44, -70, y1, 70, y1);
        // The three colours are laid over each other, each shorter than the one before, so the
        // order makes the bands: 46 stays visible from 38 to 58, 54 on either side of it and 53 at
        // the outer ends.
        for (const float y : {y1 - 4, y1 - 6}) line(53, 8, y, 68, y), line(54, 23, y, 63, y), line(46, 38, y, 58, y);
    }
    bool pump1, pump2;
    ECAM_pumps(v.num_engines, &pump1, &pump2);
    TEXT_plot_string(-68, 40, "HYDRAULIC PUMP 1", pump1 ? 1 : 2);
    TEXT_plot_string(-68, 30, "HYDRAULIC PUMP 2", pump2 ? 1 : 2);
    // The font bands are the other way round from the pumps: a running pump is the normal state, a
    // ram-air turbine that is on is the abnormal one.
    TEXT_plot_string(-68, 20, "RAM AIR TURBINE ON", rel.RAT_on ? 2 : 1);
    // Both scales show the one pressure ratio rel.hyd_rat. 0 puts the marker at 9 and 1 at 62,
    // near the right end of the bands.
    plot_ins_overlay(9 + 53 * rel.hyd_rat, 0, 0, 1, 2, 1, 1, 1);
    plot_ins_overlay(9 + 53 * rel.hyd_rat, -18, 0, 1, 2, 1, 1, 1);
}

int ECAM_fail_rows(int column, int num_engines, ecam_fail_row out[12])
{
    struct fail_line {
        const char* text;
        int slot1, slot2;   // the failure slots; either failed marks the line
    };
    // The position of a row matters: the test below picks the gear rows as 6 to 8 and the
    // hydraulic row as 10. Inserting or moving an entry means changing those numbers too.
    static const fail_line systems[] = {
        {"AILERONS", 17, 18}, {"ELEVATORS", 19, 20}, {"RUDDERS", 21, 22}, {"L FLAP", 26, 26},
        {"R FLAP", 27, 27},   {"SLATS", 30, 30},     {"NOSE GEAR", 32, 32}, {"LEFT GEAR", 33, 33},
        {"RIGHT GEAR", 34, 34}, {"ANTI-ICE", 42, 42}, {"HYD SYSTEM", 45, 45}, {"S.A.S.", 46, 46},
    };
    // Three groups of four, each in engine order, so k % 4 + 1 is the engine's number. With two
    // engines rows 0, 1, 4, 5, 8 and 9 are shown.
    static const fail_line engines[] = {
        {"ENGINE #1", 50, 50},    {"ENGINE #2", 51, 51},    {"ENGINE #3", 52, 52},    {"ENGINE #4", 53, 53},
        {"OIL PRES #1", 98, 98},  {"OIL PRES #2", 99, 99},  {"OIL PRES #3", 100, 100}, {"OIL PRES #4", 101, 101},
        {"REVERSE #1", 74, 74},   {"REVERSE #2", 75, 75},   {"REVERSE #3", 76, 76},   {"REVERSE #4", 77, 77},
    };
    const veh_struct& v = veh[0];
    const int8_t* s = flt[0].fail_stat;
    int n = 0;
    for (int k = 0; k < 12; k++) {
        const fail_line& l = column == 0 ? systems[k] : engines[k];
        const bool shown = column == 0 ? ((k < 6 || k > 8 || v.is_skid_gear == 0) && (k != 10 || v.ff_hydraulic != 0))
                                       : num_engines >= k % 4 + 1;
        // Hidden rows are not stored, so those below close up and the page has no gaps. Only a
        // state of exactly 6 in either slot marks the row as failed.
        if (shown) out[n++] = {l.text, s[l.slot1] == 6 || s[l.slot2] == 6};
    }
    return n;
}

void ECAM_fail_page()
{
    if (pan_acting) return;
    for (int column = 0; column < 2; column++) {
        ecam_fail_row rows[12];
        const int n = ECAM_fail_rows(column, veh[0].num_engines, rows);
        for (int k = 0; k < n; k++)
            TEXT_plot_string(column == 0 ? -68.0f : 2.0f, 48.0f - 10.0f * (float)k, rows[k].text, rows[k].failed ? 2 : 1);
    }
}
