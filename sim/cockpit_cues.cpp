/*
 * Compares the state of the user's aircraft, radios and weather with what the previous pass saw,
 * and starts or stops numbered sound buffers on the changes; the marker lamps and the low-rotor
 * flag are set on the way. update_cockpit_cues runs the cues in a fixed order, with the radio and
 * warning cues behind avionics power. File-level copies of the old states carry the edges from
 * call to call, so a cue refreshes its copy on each pass it makes, sound or no sound.
 * cockpit_cues_forget zeroes those copies and the ident in progress.
 */
#include "sim/cockpit_cues.h"

#include <cmath>
#include <cstring>

#include "io/sound.h"
#include "panel/radios/freq_step.h"
#include "panel/gauges/electrics.h"
#include "screens/atc_requests.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "sim/sim_services.h"


// Until the radios' reception lands nothing is received and no marker is overhead.

int MORSE_key_ident(const char* id, int* type_snd, float* time_snd)
{
    static const char* const code[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                                         ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                                         "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
    int n = 0;
    // Once the terminator is met id is not read again, so a short string is safe to pass; the
    // places left over still key a gap each. "AB" gives 2+1, 4+1 and two lone gaps: 10 elements.
    // Four letters of four marks make 20, inside MORSE_ELEMENTS.
    bool ended = false;
    for (int c = 0; c < 4; c++) {
        const char ch = ended ? '\0' : id[c];
        if (ch == '\0') ended = true;
        if (ch >= 'A' && ch <= 'Z')
            for (const char* m = code[ch - 'A']; *m && n < MORSE_ELEMENTS - 2; m++, n++)
                (*m == '.' ? add_dot : add_das)(type_snd, time_snd, n);
        add_qui(type_snd, time_snd, n++);
    }
    return n;
}

namespace {

int o_rain, o_hail, o_dry, o_wet;
int id_in_prog;
int type_snd[MORSE_ELEMENTS + 1];
float time_snd[MORSE_ELEMENTS + 1];
// False until chatter() has drawn its first time.
bool next_time_set;
float next_time;
const float kCallFeet[11] = {1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10};
// One latch per height in kCallFeet: 1 while the aircraft was below it at the last check.
int o_below[11];
int old_OM_lit, old_MM_lit, old_IM_lit;
int prev_otto_running;
int o_warn;
int star_in_prog_old[8];
float flap_old, slat_old;
int flap_in_prog_old;

// Dry and wet are opposites, so one of slots 32 and 33 starts as the other stops. The old states
// change only on puff10 ticks, so a change between ticks is still caught at the next one.
void weather_sounds()
{
    if (!mnw.puff10) return;
    const int now[4] = {atm.rain_rat_amb > 0.01f, atm.hail_rat_amb > 0.01f, atm.rway_fric_code == 0,
                        atm.rway_fric_code != 0};
    int* const old[4] = {&o_rain, &o_hail, &o_dry, &o_wet};
    const int slot[4] = {27, 28, 32, 33};
    for (int k = 0; k < 4; k++) {
        if (now[k] != *old[k]) {
            if (now[k]) SOUND_play_buffer(slot[k], 1.0f, 0.0f);
            else SOUND_stop_buffer(slot[k]);
        }
        *old[k] = now[k];
    }
}

// Keys the whole ident at once with a time for each element, then plays each element on the first
// frame past its time. Five seconds after the start the sequence is dropped, and the next call
// keys it again if the station is still selected.
void ident()
{
    if (veh[0].beaconEQ && !id_in_prog) {
        for (int r = 0; r < 6; r++) {
            // Only the radio chosen by audio_sel can pass, so one ident at most is keyed; index 4
            // is left out even when selected.
            if (r == 4 || nav.type[r] == 0 || r != nav.audio_sel) continue;
            id_in_prog = 1;
            memset(type_snd, 0, sizeof type_snd);
            time_snd[0] = mnw.totl_time;
            char id[6];
            memcpy(id, nav.nav_id[r], sizeof id);
            id[5] = 0;
            MORSE_key_ident(id, type_snd, time_snd);
        }
    }
    if (!id_in_prog) return;
    for (int n = 0; n < MORSE_ELEMENTS; n++) {
        // Type 0 marks an element that is empty or already played, which is why it is zeroed after
        // playing.
        if (type_snd[n] == 0 || !(time_snd[n] < mnw.totl_time)) continue;
        SOUND_play_buffer(type_snd[n] == 1 ? 63 : 64, 1.0f, 1.0f);
        type_snd[n] = 0;
    }
    if (mnw.totl_time > time_snd[0] + 5.0f) id_in_prog = 0;
}

void chatter()
{
    if (!mnw.radio_chatter_on || (nav.audio_sel != 10 && nav.audio_sel != 11) || env.planet != 0 ||
        !(mnw.totl_time > mnw.verbal_timeout) || fpl.onfile || fpl.activated || atc.vectors_in_progress)
        return;
    if (!next_time_set) {
        next_time_set = true;
        // The first call falls at clock time 5 to 30 s, not that long after now.
        next_time = 5.0f + 25.0f * (float)RAND_next() / 32767.0f;
    }
    if (!(mnw.totl_time > next_time)) return;
    const int r1 = RAND_next(), r2 = RAND_next();
    // With RAND_next in 0..32767 this picks buffer 70 to 119.
    SOUND_play_buffer(70 + r1 * 50 / 32768, 1.0f, 1.0f);
    // The mean gap shrinks as the radio gets busier: a factor of 0 gives 30 to 120 s, a factor of
    // 1 gives 1 to 4 s.
    next_time = mnw.totl_time + (60.0f - 58.0f * msc.radio_busy_fac) * (0.5f + 1.5f * (float)r2 / 32767.0f);
}

void atc_turn()
{
    if (mnw.puff1) {
        if (fpl.onfile && fpl.activated) handle_plan(0);
        if (atc.vectors_in_progress) controller_respond(atc.command_string);
    }
    if (mnw.puff02) LSO_respond();
}

void warnings_and_callouts()
{
    if (!mnw.puff1 || !(veh[0].warn1_EQ || veh[0].warn2_EQ) || !set.warn_bb) return;
    // One voice a tick, the most urgent first, repeated on each puff1 tick while its flag stands.
    if (set.BB_pullup) SOUND_play_buffer(46, 1.0f, 1.0f);
    else if (set.BB_sinkrate) SOUND_play_buffer(45, 1.0f, 1.0f);
    else if (set.BB_gear) SOUND_play_buffer(47, 1.0f, 1.0f);
    const float h = flt[0].y_agl_mtr * con.mtrstoft;
    for (int k = 0; k < 11; k++) {
        const int below = h < kCallFeet[k];
        // A call needs a downward crossing since the last check: from 510 to 390 ft in one tick
        // starts buffers 53 and 54. The latch is also set on the ground, so a take-off makes no
        // calls and the climb clears the latches one by one.
        if (!flt[0].onground_all && below && !o_below[k]) SOUND_play_buffer(52 + k, 1.0f, 1.0f);
        o_below[k] = below;
    }
}

void markers()
{
    // k steps through 0..8 in tenths of a second, a 0.9 s flashing cycle shared by the three
    // markers. At inet_time 12.3, 123 % 9 = 6: outer dark, middle and inner lit.
    const int k = (int)((long long)std::lround(mnw.inet_time * 10.0f) % 9);
    nav.OM_lit = nav.MM_lit = nav.IM_lit = 0;
    const bool tone = nav.marker_vol != 0 && nav.marker_audio_working;
    if (nav.ovr_OM) {
        nav.OM_lit = k <= 4;
        if (nav.OM_lit && !old_OM_lit && tone) SOUND_play_buffer(65, 1.0f, 1.0f);
    }
    if (nav.ovr_MM) {
        nav.MM_lit = k <= 1 || (k >= 3 && k <= 7);
        // Steps 0-1 are the short flash with buffer 66, steps 3-7 the long one with 67; step 2 is
        // dark, so each gets its own rising edge.
        if (nav.MM_lit && !old_MM_lit && tone) SOUND_play_buffer(k <= 1 ? 66 : 67, 1.0f, 1.0f);
    }
    if (nav.ovr_IM) {
        nav.IM_lit = k <= 1 || k == 3 || k == 4 || k == 6 || k == 7;
        if (nav.IM_lit && !old_IM_lit && tone) SOUND_play_buffer(68, 1.0f, 1.0f);
    }
    // A muted marker tone stays muted until no marker is received, then is armed for the next.
    if (!nav.ovr_OM && !nav.ovr_MM && !nav.ovr_IM) nav.marker_audio_working = 1;
    old_OM_lit = nav.OM_lit;
    old_MM_lit = nav.MM_lit;
    old_IM_lit = nav.IM_lit;
}

void autopilot_chime()
{
    // Mode 9 counts as off; the chime sounds when the last of the five modes returns to it.
    const int engaged = nav.mode_thro != 9 || nav.mode_hdng != 9 || nav.mode_alt_ != 9 || nav.mode_hnav != 9 ||
                        nav.mode_vnav != 9;
    if (prev_otto_running && !engaged && (veh[0].warn1_EQ || veh[0].warn2_EQ) && set.warn_bb)
        SOUND_play_buffer(51, 1.0f, 1.0f);
    prev_otto_running = engaged;
}

void horn()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const bool gear_warning = v.warn_gear_EQ && v.gear_retract && f.CONT_thro_use[0] < 0.01f && f.gear_handle == 0;
    // Muting the gear horn lasts until the gear condition clears. A stall sounds the same horn
    // regardless of the mute.
    if (!gear_warning) nav.gear_audio_working = 1;
    const int on = f.stall_warning || (gear_warning && nav.gear_audio_working);
    if ((v.has_stallwarn || v.warn_gear_EQ) && on != o_warn) {
        if (on) SOUND_play_buffer(34, 1.0f, 1.0f);
        else SOUND_stop_buffer(34);
    }
    o_warn = on;
}

void low_rotor()
{
    if (!mnw.puff02 || !veh[0].warn_lorot_EQ) return;
    flt[0].lo_rotor_warning = flt[0].POINT_tac_rad[0] < veh[0].RSC_mingreen_PROP;
    if (flt[0].lo_rotor_warning) SOUND_play_buffer(51, 1.0f, 1.0f);
}

void starters()
{
    // Clamped to the eight entries of star_in_prog_old.
    const int engines = veh[0].num_engines < 0 ? 0 : veh[0].num_engines > 8 ? 8 : veh[0].num_engines;
    for (int e = 0; e < engines; e++) {
        const int starting = set.start_time[e] > mnw.totl_time;
        const int t = veh[0].engn_type[e];
        // Types 0 and 1 get the sound again on each puff10 tick while the starter runs; the types
        // below get it once, as the start begins.
        if (starting && (t == 0 || t == 1) && mnw.puff10) SOUND_play_buffer(16 + e, 1.0f, 1.0f);
        if (starting && !star_in_prog_old[e] && (t == 2 || t == 8 || t == 4 || t == 5))
            SOUND_play_buffer(16 + e, 1.0f, 1.0f);
        star_in_prog_old[e] = starting;
    }
}

void flap_motor()
{
    // Movement is measured per frame, flaps and slats together, so the motor sound runs until both
    // stand still.
    const int moving = std::fabs(flt[0].flap_rat - flap_old) > 0.0001f || std::fabs(flt[0].slat_rat - slat_old) > 0.0001f;
    flap_old = flt[0].flap_rat;
    slat_old = flt[0].slat_rat;
    if (moving && !flap_in_prog_old) SOUND_play_buffer(35, 1.0f, 1.0f);
    if (!moving && flap_in_prog_old) SOUND_stop_buffer(35);
    flap_in_prog_old = moving;
}

}  // namespace

void cockpit_cues_forget()
{
    o_rain = o_hail = o_dry = o_wet = 0;
    id_in_prog = 0;
    memset(type_snd, 0, sizeof type_snd);
    memset(time_snd, 0, sizeof time_snd);
    next_time_set = false;
    next_time = 0.0f;
    memset(o_below, 0, sizeof o_below);
    old_OM_lit = old_MM_lit = old_IM_lit = 0;
    prev_otto_running = 0;
    o_warn = 0;
    memset(star_in_prog_old, 0, sizeof star_in_prog_old);
    flap_old = slat_old = 0.0f;
    flap_in_prog_old = 0;
}

void update_cockpit_cues()
{
    weather_sounds();
    const float volts = tot_volt_avail();
    // Starters need voltage but not the avionics switch; the chime, horn, low-rotor and flap cues
    // check neither.
    if (set.avionics && volts > 0.1f) {
        ident();
        chatter();
        atc_turn();
        warnings_and_callouts();
        markers();
    }
    autopilot_chime();
    horn();
    low_rotor();
    if (volts > 0.1f) starters();
    flap_motor();
}
