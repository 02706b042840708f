#include "panel/gauges/vario_energy.h"

#include <cmath>

#include "io/sound.h"
#include "panel/gauges/dial_laws.h"
#include "panel/gauges/panel_pass.h"
#include "panel/gauges/panel_prims.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"

namespace {

// One copy for the program: the variometers of a panel share one reading.
double e_o;               // J/kg: the energy at the last variometer frame
int seeded;               // 0 until e_o holds an energy of the aircraft flown now
float de_dt;              // ft/min of energy height, this frame's reading
unsigned rate_frame;      // the acting pass that took de_dt
int o_warn_up, o_warn_dn; // the climb or sink tone was on at the last variometer frame

constexpr int SND_SINK = 36, SND_CLIMB = 37;
constexpr int CUS_VARIO = 23;   // the variometer's entry in the custom-dial arrays

void tones_off()
{
    if (o_warn_up) SOUND_stop_buffer(SND_CLIMB);
    if (o_warn_dn) SOUND_stop_buffer(SND_SINK);
    o_warn_up = o_warn_dn = 0;
}

// This frame's rate and the tones, for the first variometer of the acting pass.
void take_rate()
{
    const flt_struct& f = flt[0];
    const double e = (double)con.g * f.dob_y + 0.5 * (double)f.V_msc * f.V_msc;
    de_dt = 0.0f;
    if (std::isfinite(e)) {
        // the first frame after a load, or a frame of no length, has no rate to show
        if (seeded && pan_dt > 0.0f) de_dt = (float)((e - e_o) / pan_dt / con.g * con.msctofpm);
        if (!std::isfinite(de_dt)) de_dt = 0.0f;
        e_o = e;
        seeded = 1;
    }
    const int audio = set.tot_ener_audio && mnw.top_win == 0;   // silent under a screen
    const int warn_up = de_dt > 10.0f && audio, warn_dn = de_dt < -10.0f && audio;
    if (o_warn_up && !warn_up) SOUND_stop_buffer(SND_CLIMB);
    if (o_warn_dn && !warn_dn) SOUND_stop_buffer(SND_SINK);
    if (warn_up && !o_warn_up) SOUND_play_buffer(SND_CLIMB, 1.0f, 0.01f);
    if (warn_dn && !o_warn_dn) SOUND_play_buffer(SND_SINK, 1.0f, 0.01f);
    if (warn_up) {
        const float r = fltlim((de_dt + 10.0f) / 600.0f, 0.01f, 2.0f);
        SOUND_set_frq_vol(SND_CLIMB, r, r);
    }
    if (warn_dn) {
        // 337 rises with the sink, 397 falls
        const float r = fltlim(ins_type == 397 ? (de_dt + 600.0f) / 600.0f : (10.0f - de_dt) / 600.0f, 0.01f, 2.0f);
        SOUND_set_frq_vol(SND_SINK, r, r);
    }
    o_warn_up = warn_up;
    o_warn_dn = warn_dn;
}

}  // namespace

float VARIO_rate()
{
    if (pan_acting && rate_frame != pan_frame) {
        rate_frame = pan_frame;
        take_rate();
    }
    return de_dt;
}

void update_totenergy()
{
    VARIO_rate();
    float lo_val = VARIO_LO_FPM, hi_val = VARIO_HI_FPM, lo_ang = VARIO_LO_DEG, hi_ang = VARIO_HI_DEG;
    const veh_struct& v = veh[0];
    if (v.cus_rnd_use[CUS_VARIO]) {
        lo_val = v.cus_rnd_lo_val[CUS_VARIO], hi_val = v.cus_rnd_hi_val[CUS_VARIO];
        lo_ang = v.cus_rnd_lo_ang[CUS_VARIO], hi_ang = v.cus_rnd_hi_ang[CUS_VARIO];
    }
    const float ang = dial_lin(lo_val, lo_ang, hi_val, hi_ang, de_dt);
    plot_ins_overlay(0, 0, std::isfinite(ang) ? ang : VVI_ZERO_DEG, 0, 1, 0, 1, 2);   // a broken custom scale rests level
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
}

void VARIO_after_acting_pass()
{
    if (rate_frame != pan_frame) tones_off();
}

void VARIO_silence() { tones_off(); }

void VARIO_reseed()
{
    seeded = 0;
    de_dt = 0.0f;
    tones_off();
}
