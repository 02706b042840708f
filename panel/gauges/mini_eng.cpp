// The small engine instruments: digital engine numbers, and the square gauges whose
// short needle swings behind a cover (the linear fuel gauge and thermometers too).
#include <cmath>

#include "aircraft/ins_path.h"
#include "graphics2d/draw2d.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/eng_gauges.h"
#include "panel/gauges/fuel_cabin_gauges.h"
#include "panel/gauges/ins_specs.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"

namespace {

struct digital_struct {
    float value;
    int dig, dec;
};

// The digital engine numbers, plain and glass: false for any other type.
bool digital(int type, int en, digital_struct& d)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    switch (type) {
    case 315: case 404: d = {f.POINT_tac_rad[en] * con.rsctorpm, 4, 0}; return true;
    case 464: case 465: d = {f.ENGN_tacrad[en] * con.rsctorpm, 4, 0}; return true;
    case 316: case 405: d = {f.ENGN_N1_[en], 3, 0}; return true;
    case 537: case 535: d = {f.ENGN_N2_[en], 3, 0}; return true;
    case 317: case 406: d = {f.ENGN_MPR[en], 4, 2}; return true;
    case 318: case 407: d = {f.ENGN_EPR[en], 3, 2}; return true;
    case 319: case 408: d = {f.ENGN_TRQ_nm[en] / (v.trq_max_eng > 1.0f ? v.trq_max_eng : 1.0f) * 100.0f, 3, 0}; return true;
    case 320: case 409: d = {f.ENGN_FF_kgs[en] * con.kgstolbs * 3600.0f, 4, 0}; return true;
    case 321: case 410: d = {f.ENGN_ITT_cel[en], 4, 0}; return true;
    case 536: case 534: d = {f.ENGN_EGT_cel[en], 4, 0}; return true;
    default: return false;
    }
}

struct square_struct {
    float value, lo_val, hi_val;
    int entry;   // calibration entry, -1 none
};

bool square(int type, int en, square_struct& q)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    switch (type) {
    case 324: q = {f.ENGN_EGT_cel[en], 0, v.max_EGT_C, 12}; return true;
    case 325: q = {f.ENGN_oil_quan[en], 0, 1, 13}; return true;
    case 326: q = {f.ENGN_oil_press[en], 0, 1, 14}; return true;
    case 327: q = {f.ENGN_oil_temp[en], 0, 1, 15}; return true;
    case 585: q = {f.ENGN_gen_amp[en], 0, 1, 24}; return true;
    case 328:
        q = {mnw.totl_time < set.amm_is_volt_timeout[en] ? f.ENGN_bat_volt[en] : f.ENGN_bat_amp[en], -1, 1, 24};
        return true;
    case 412: q = {f.ENGN_bat_volt[en], 0, 1, 25}; return true;
    case 347: q = {crt_fuel_rat, 0, 1, intlim(crt_fuel_en, 0, 49)}; return true;
    case 352: q = {con.lcl_T_cel, -40, 80, -1}; return true;
    case 353: q = {(con.lcl_T_cel + 273.15f) * con.dgktodgr - 459.67f, -40, 80, -1}; return true;
    default: return false;
    }
}

}  // namespace

void update_mini_eng(int en)
{
    const int type = ins_type;
    en = intlim(en, 0, 7);
    const float volts = tot_volt_avail();
    digital_struct d;
    if (digital(type, en, d)) {
        if (!set.avionics || !(volts > 0.1f)) return;
        const int cells = d.dig + (d.dec ? 1 : 0);
        const float w = ren.tex_dx_vis[PAN_layer_tex(4, ins_index)] * inv_num_NUM;
        NUM_plot_number(-0.5f * (float)cells * w, 0.0f, NUM_held(d.value, d.dig, d.dec), d.dig, d.dec, 0);
        return;
    }
    square_struct q;
    if (!square(type, en, q)) {
        MACIBM_alert(0, "Bad min eng type!", "", "", ins_row(type), ALERT_FATAL);
        return;
    }
    float lo_ang = -30.0f, hi_ang = 30.0f;
    if (!(volts > 0.1f)) q.value = q.lo_val;   // the needle drops to its low end
    const veh_struct& v = veh[0];
    if (q.entry >= 0 && v.cus_rnd_use[q.entry]) {
        lo_ang = v.cus_rnd_lo_ang[q.entry], hi_ang = v.cus_rnd_hi_ang[q.entry];
        q.lo_val = v.cus_rnd_lo_val[q.entry], q.hi_val = v.cus_rnd_hi_val[q.entry];
        if (v.cus_rnd_mirror[q.entry] && (en & 1)) lo_ang = 360.0f - lo_ang, hi_ang = 360.0f - hi_ang;
    }
    const float ang = dial_lin(q.lo_val, lo_ang, q.hi_val, hi_ang, q.value);
    if (pan_acting) return;
    const int cover = PAN_layer_tex(3, ins_index);
    const float w = ren.tex_dx_vis[cover] * ins_size, h = ren.tex_dy_vis[cover] * ins_size;
    OGL_scissors(-0.5f * w, -0.5f * h, w, h);
    plot_ins_overlay(cus_dat_1[type], cus_dat_2[type], ang, 0, 1, 0, 1, 2);
    OGL_scissors_end();
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
}
