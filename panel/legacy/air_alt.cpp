// The legacy airspeed and altitude instruments (tapes, needle and counter altimeters with
// their setting knobs, the EFIS elements) and the course and glide-slope needles the
// legacy HSIs and EFIS elements share.
#include "panel/legacy/legacy.h"

#include <algorithm>
#include <cmath>

#include "flightmodel/flt_struct.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/panel_number.h"
#include "panel/gauges/electrics.h"
#include "panel/gauges/hsi.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/alt_face.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"

namespace {

constexpr int TAPE_FONT = 110;
constexpr float MAX_SHOWN = 1e6f;   // drums and readouts hold no more

bool efis_live() { return set.avionics && tot_volt_avail() > 0.1f && flt[0].fail_stat[7] != FLT_FAILED; }

// NaN reads 0 and anything else its own value held to what a drum or readout can take.
float held(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -MAX_SHOWN, MAX_SHOWN); }
float finite_or_0(float v) { return std::isfinite(v) ? v : 0.0f; }

// The reference speeds' markers beside the EFIS tape, each while within the tape's reach.
void speed_markers(float shown, float unit)
{
    const veh_struct& v = veh[0];
    const struct {
        float kts;
        int color;
    } marks[] = {{v.Vso_kts, 45}, {v.Vs_kts, 46}, {v.Vno_kts, 54}, {v.Vne_kts, 53}};
    for (const auto& m : marks) {
        const float y = (m.kts * unit - shown) * 2.0f;
        if (y >= -60.0f && y <= 60.0f) OGL_fillrect(m.color, 1.0f, 9, y + 3, 4, 5);
    }
}

// The needles' angles, clockwise from up: hundreds, thousands, ten-thousands.
void needle_angles(float alt, float ang[3])
{
    const veh_struct& v = veh[0];
    const float span = v.cus_rnd_hi_val[3] - v.cus_rnd_lo_val[3];
    // equal calibration values give no angle: the default law stands
    const bool custom = v.cus_rnd_use[3] && span != 0.0f && std::isfinite(span);
    float scale = 1.0f;
    for (int k = 0; k < 3; k++, scale *= 0.1f) {
        if (custom)
            // the low value is not taken off the altitude, as the legacy dials were calibrated
            ang[k] = v.cus_rnd_lo_ang[3] + (v.cus_rnd_hi_ang[3] - v.cus_rnd_lo_ang[3]) * alt * scale / span;
        else ang[k] = alt * 0.36f * scale;
    }
}

// One setting knob about (cx, cy) units: a click's step or the held rate, down on the
// lower-left half of its diagonal and up on the upper-right.
void baro_knob(float cx, float cy)
{
    const float h = OLD_ALT_KNOB_HALF;
    const int side = OLD_diagonal_side(cx - h, cy - h, cx + h, cy + h, cx, cy, 2, 3);
    float step = 0.0f;
    if (mnw.mouse_clicked) step = 0.01f;
    else if (mnw.delay_dragging) step = 0.1f * pan_dt;
    float& b = nav.baro_setting_HG;
    b += (float)side * step;
    b = std::isnan(b) ? 0.0f : std::clamp(b, 0.0f, 35.0f);
}

void drums(const old_drum_window& w, float v) { OLD_plot_solid_tape_group(w.x, w.y, v, w.drums); }

void dial_altimeter(int type, float alt)
{
    float ang[3];
    needle_angles(alt, ang);
    const float baro = held(nav.baro_setting_HG);
    const bool counter = type >= 97 && type <= 99;
    if (counter) {
        drums(OLD_ALT_COUNTER, alt / 10.0f);
        drums(OLD_ALT_UNITS, 0.0f);
        drums(OLD_ALT_MBAR, baro * con.hg_tomil);
        drums(OLD_ALT_INHG, baro * 100.0f);
        OLD_plot_INS_needle(0, 0, ang[0], type == 97 ? 6 : type == 98 ? 8 : 7);
    } else {
        if (type != 420) drums(OLD_ALT_NEEDLE_BARO, con.metric_press ? baro * con.hg_tomil : baro * 100.0f);
        if (type == 95 || type == 96) OLD_plot_INS_needle(0, 0, ang[2], 5);
        OLD_plot_INS_needle(0, 0, ang[1], 4);
        if (type != 420) OLD_plot_INS_needle(0, 0, ang[0], 3);
    }
    if (type == 420 || !pan_acting) return;
    if (type == 98 || type == 99) baro_knob(OLD_ALT_KNOB_RIGHT_X, OLD_ALT_KNOB_Y);
    baro_knob(OLD_ALT_KNOB_LEFT_X, OLD_ALT_KNOB_Y);
}

void altitude_tape(int type, float alt)
{
    if (pan_acting) return;
    const bool efis = type == 171;
    if (efis && !efis_live()) return;
    const float hundreds = held(alt) / 100.0f;
    if (efis) OLD_plot_clear_tape(45, -1, -11, -18, 0, 62, 10, hundreds, 1, 5, 10, 1, 0, TAPE_FONT);
    else OLD_plot_clear_tape(0, 1, -10, -14, 0, 58, -999, hundreds, 1, 5, 10, 1, 0, TAPE_FONT);
    // where the ground's altitude lies on the tape
    const float y = -(flt[0].y_agl_mtr * con.mtrstoft) * 0.1f;
    const float reach = efis ? 60.0f : 56.0f;
    if (y >= -reach && y <= reach) OGL_fillrect(efis ? 53 : 1, 1.0f, efis ? -21.0f : -8.0f, y - 3, 4, 5);
    if (!efis) return;
    const float tens = std::round(held(alt) / 10.0f) * 10.0f;   // halves away from zero
    OLD_OGL_number(46, -11 * ins_size, -4 * ins_size, tens, 5, 0, 0, TAPE_FONT);
    OLD_OGL_number(55, -11 * ins_size, -72 * ins_size, held(nav.baro_setting_HG), 4, 2, 0, TAPE_FONT);
}

// The course and glide-slope kinds: glass set, pointer distance (units), fixed receiver
// (-1 the HSI source).
struct loc_gls_kind {
    int lo, hi;
    bool glass;
    float rad;
    int receiver;
};
constexpr loc_gls_kind loc_gls_kinds[] = {
    {110, 112, false, 60, 0}, {113, 115, false, 60, 1}, {116, 118, false, 60, -1}, {119, 121, true, 60, -1},
    {168, 169, true, 60, -1}, {173, 174, true, 0, -1},  {185, 187, true, 80, -1},  {188, 188, true, 60, -1},
    {191, 191, true, 60, -1}, {371, 373, true, 80, -1},
};

}  // namespace

void OLD_update_airspeed()
{
    const float unit = veh[0].asi_is_kts ? 1.0f : con.nm_to_sm;
    const float shown = flt[0].v_ind_kts * unit;
    switch (ins_type) {
    case 87: OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, shown, 2, 10, 2, 1, 0, TAPE_FONT); return;
    case 88: OLD_plot_clear_tape(0, 1, -13, 10, 0, 60, -999, flt[0].Mach, 0.1f, 1, 50, 1, 0, TAPE_FONT); return;
    case 170:
        if (pan_acting || !efis_live()) return;
        OLD_plot_clear_tape(45, -1, -12, 11, 0, 62, 10, shown, 5, 10, 2, 1, 0, TAPE_FONT);
        speed_markers(shown, unit);
        // NaN passes on: the readout shows it as dashes
        OLD_OGL_number(46, -13 * ins_size, -4 * ins_size, std::isnan(shown) ? shown : std::clamp(shown, 0.0f, 999.0f),
                       3, 0, 0, TAPE_FONT);
        return;
    default: OLD_update_eng_asi(ins_type, 0, 0, 0, 0);
    }
}

void OLD_update_altitude()
{
    const int type = ins_type;
    // the cabin dial reads the cabin's altitude without lending it to the indicated one
    const float alt = type == 420 ? set.cabin_alt_act_ft : flt[0].h_ind_ft;
    if ((type >= 94 && type <= 99) || type == 420) dial_altimeter(type, held(alt));
    else if (type == 100 || type == 171) altitude_tape(type, alt);
}

void OLD_update_loc_gls(float psi_mag)
{
    const int type = ins_type;
    const loc_gls_kind* k = nullptr;
    for (const loc_gls_kind& e : loc_gls_kinds)
        if (type >= e.lo && type <= e.hi) k = &e;
    if (!k) {
        MACIBM_alert(0, "Bad OLD_update_loc_gls ins_type!", "", "", "", ALERT_FATAL);
        return;
    }
    if (pan_acting) return;
    const int w = k->receiver >= 0 ? k->receiver : HSI_nav_source();
    const bool powered = set.avionics && tot_volt_avail() > 0.1f;
    if (k->glass && (!powered || flt[0].fail_stat[7] == FLT_FAILED)) return;
    float hdef = finite_or_0(nav.hdef_dot[w]) * (k->glass ? 11.0f : 8.0f);
    float vdef = -finite_or_0(nav.vdef_dot[w]) * 17.0f;
    if (!powered) hdef = vdef = 0.0f;

    const float rad_px = k->rad * ins_size;
    if (type == 173 || type == 174) OLD_plot_INS_handle(0, 0, 0);
    else if (k->glass && type != 168) {
        ins_type = 174;
        OLD_plot_INS_handle(-rad_px, 0, 0);
        OLD_plot_INS_handle(rad_px, 0, 0);
        ins_type = type;
    }
    if (type == 173) return OLD_plot_INS_needle(hdef, 0, 0, 50);
    if (type == 174) return OLD_plot_INS_needle(0, vdef, 0, 26);
    if (type == 168) return;

    const int g = k->glass ? 1 : 0;   // the glass needle of each pair is the one above
    const float ang = finite_or_0(psi_mag - nav.OBS_mag[w]);
    const float r = ang * (float)(M_PI / 180.0), s = std::sin(r), c = std::cos(r);
    OLD_plot_INS_needle(0, 0, -ang, 29 + g);
    OLD_plot_INS_needle(c * hdef, s * hdef, -ang, 31 + g);
    if (nav.ntf[w] == 1) OLD_plot_INS_needle(15 * c - 15 * s, 15 * s + 15 * c, -ang, 23 + g);
    else if (nav.ntf[w] == 2) OLD_plot_INS_needle(15 * c + 15 * s, 15 * s - 15 * c, 180 - ang, 23 + g);
    if (nav.type[w] != 4) return;
    if (nav.ntf[w] == 0) {
        OLD_plot_INS_needle(-k->rad, 0, 0, 33 + g);
        OLD_plot_INS_needle(k->rad, 0, 0, 33 + g);
    } else {
        OLD_plot_INS_needle(-k->rad, vdef, 0, 25 + g);
        OLD_plot_INS_needle(k->rad, vdef, 0, 27 + g);
    }
}
