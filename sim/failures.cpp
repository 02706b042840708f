// The later steps of the in-flight update: failures by the reliability settings and
// the failure key, the annunciators and master lights, automatic views, the airframe
// limits, the frame-rate governor, and crashes with their explanations and reset.
#include <cmath>
#include "flightmodel/contact_point.h"
#include "flightmodel/fm_services.h"
#include "io/net_struct.h"
#include "io/sound.h"
#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/app_callbacks.h"
#include "shell/in_line.h"
#include "shell/random.h"
#include "shell/world_helpers.h"
#include "sim/failures.h"
#include "sim/flight_start.h"
#include "sim/world_in_flight.h"
#include "world/world_lists.h"

// Far in the past, so the disconnect light is dark at program start.
static float otto_discon_timeout = -9999.9f;
static int   o_otto_running;
static float time_vew_change;
// Slow puff1 ticks in a row; a tick that is not slow resets it.
static int   slowcounter;
// Limits the frame-rate alert to one in the program's run.
static int   warned;
// m/s, negative downward; set on the first call of crashed().
static float vy_crash;
static int   vy_crash_set;

// After a crash: four seconds of frames in which the flight stands, then the
// explanations one by one and the restart.
static int   crash_waiting;
// On the time_sec() clock, not the flight's totl_time, because the flight stands during the wait.
static float crash_end_time;
static int   crash_why;   // explanation bits, taken at the impact

enum { WHY_ICE = 1, WHY_CARB = 2, WHY_VACUUM = 4, WHY_G = 8, WHY_VNE = 16, WHY_VFE = 32 };

// While this is nonzero APPLICATION_update cycles no aircraft, but its frames go on.
int fail_crash_waiting() { return crash_waiting; }

// Slots in these groups of eight belong to one engine each: slot 61 lies in the group from 58, so
// engine 3. On false, *engine is left as it was.
static bool fail_group_engine(int i, int* engine)
{
    for (int start : {50, 58, 66, 74, 98, 106, 114, 130})
        if (i >= start && i < start + 8) {
            *engine = i - start;
            return true;
        }
    return false;
}

static bool shows_ecam_failure(int i)
{
    if ((i >= 17 && i <= 22) || i == 26 || i == 27 || (i >= 30 && i <= 34) || i == 42 || (i >= 45 && i <= 48))
        return true;
    return (i >= 50 && i <= 65) || (i >= 74 && i <= 81) || (i >= 98 && i <= 105);
}

// Tells whether slot i fails on this tick; what v means depends on the slot's status: mean minutes
// for 1, minutes left for 2, knots for 3, feet for 4. Statuses 0 and 1 draw random numbers, so
// their odds hang on being asked once per puff1 tick.
static bool triggers(int i)
{
    const flt_struct& f = flt[0];
    const float v = f.fail_tm_v[i];
    switch (f.fail_stat[i]) {
    // Three independent draws multiply to 1 in 3600 times the MTBF: 100 hours gives 1 in 360,000 a
    // tick. One tick a second makes that a mean of 100 hours.
    case 0: return flt_rand(0.0f, 60.0f) <= 1.0f && flt_rand(0.0f, 60.0f) <= 1.0f &&
                   flt_rand(0.0f, rel.real_MTBF_hours) <= 1.0f;
    // With v = 10 the chance is 1 in 600 a tick.
    case 1: return flt_rand(0.0f, v * 60.0f) < 1.0f;
    case 2: return v < 0.0f;
    case 3: return f.AV_sig_kts > v;
    case 4: return v < (float)f.dob_ele * con.mtrstoft;
    case 5: return rel.fail_key_hit != 0;
    default: return false;   // failed already, or no status we know
    }
}

static void failures()
{
    // Counts the status 2 timers down on every frame, in minutes, but tests for failures only on
    // puff1 ticks. Status 6 means failed, and triggers() answers false for it, so nothing here
    // repairs a slot.
    flt_struct& f = flt[0];
    for (int i = 0; i < FLT_FAIL_SLOTS; i++)
        if (f.fail_stat[i] == 2) f.fail_tm_v[i] -= mnw.prd_FM / 60.0f;
    if (!mnw.puff1) return;

    for (int i = 0; i < FLT_FAIL_SLOTS; i++) {
        int engine = 0;
        bool can_fail_it = true;
        // Slots of engines the aircraft does not have are skipped.
        if (fail_group_engine(i, &engine) && engine >= veh[0].num_engines) can_fail_it = false;
        // Structural failures come only from the key, or from the limits.
        if (i >= 138 && !rel.fail_key_hit) can_fail_it = false;
        if (!can_fail_it || !triggers(i)) continue;
        f.fail_stat[i] = 6;
        if (shows_ecam_failure(i)) nav.mode_ecam = 4;
    }
    // Cleared after the loop, so one press reaches all slots waiting on it, and a press between
    // ticks is kept until the next tick.
    rel.fail_key_hit = 0;
    for (int k = 0; k < 8; k++) {
        f.comp_fail_stat[k] = 0;
        // Packs the failed slots 32 to a word: slot 70 becomes bit 6 of word 2. The second
        // condition stops at the end of fail_stat. Slots failed later by limits() or struck() show
        // up here at the next puff1 tick.
        for (int b = 0; b < 32 && 32 * k + b < FLT_FAIL_SLOTS; b++)
            if (f.fail_stat[32 * k + b] == 6) f.comp_fail_stat[k] |= (int32_t)(1u << b);
    }
}

// Builds all annunciator codes afresh each frame. Codes 0-7 are plain on or off, 8-15 hold one bit
// per engine, so engine 2 alone gives 4. The master lights work from timeouts that the loop at the
// end extends, so they follow their triggers one frame later.
static void annunciators(const float rpm_rat[8])
{
    if (net.getting_annuns) return;
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float now = mnw.totl_time;

    const int otto = otto_running();
    // Catches the step from running to off and lights code 3 for three seconds.
    if (o_otto_running && !otto) otto_discon_timeout = now + 3.0f;
    o_otto_running = otto;

    const int engines = intlim(v.num_engines, 0, 8);
    const float fuel = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
    int lovolt = 0;
    for (int e = 0; e < engines; e++)
        if (f.ENGN_gen_amp[e] == 0.0f) lovolt = 1;
    // With no tank capacity given, one half keeps the low-fuel light dark.
    const float fuel_rat = v.m_fuel_tot > 0.0f ? fltlim(fuel / v.m_fuel_tot, 0.0f, 1.0f) : 0.5f;

    int32_t* a = set.ann_code;
    for (int k = 0; k < SET_ANNUNCIATORS; k++) a[k] = 0;
    a[0] = now < set.master_caution_timeout && set.master_caution_working;
    a[1] = now < set.master_warning_timeout && set.master_warning_working;
    a[2] = now < set.master_accept__timeout && set.master_accept__working;
    a[3] = now < otto_discon_timeout;
    a[4] = f.vacuum < 0.5f;
    a[5] = lovolt;
    a[6] = fuel_rat < 0.1f;
    a[7] = rel.hyd_rat < 0.5f;
    for (int e = 0; e < engines; e++) {
        const int bit = 1 << e;
        const bool lo_rpm = rpm_rat[e] < 0.1f;
        const bool oil_failed = f.fail_stat[98 + e] == 6;
        const bool eng_failed = f.fail_stat[50 + e] == 6;
        const int t = v.engn_type[e];
        if (!set.fuel_pump[e] && (lo_rpm || fuel < 0.001f)) a[8] |= bit;
        if (oil_failed || f.ENGN_oil_press[e] < ANN_OIL_PRESS_LOW) a[9] |= bit;
        if (oil_failed) a[10] |= bit;
        if (!set.inverter[e] || lo_rpm) a[11] |= bit;
        if (f.fail_stat[114 + e] == 6 || !set.generator[e] || lo_rpm) a[12] |= bit;
        if (eng_failed) a[13] |= bit;
        if (eng_failed && f.CONT_mixt[e] > 0.5f) a[14] |= bit;
        if (f.ENGN_N1_[e] < 10.0f && (t == 2 || t == 8)) a[15] |= bit;
    }

    // Two frames ahead, so the master lights stay lit from one frame to the next while a trigger
    // lasts and go out soon after it ends.
    const float hold = now + 2.0f * mnw.prd_FM;
    for (int k = 0; k < SET_ANNUNCIATORS; k++) {
        // The lamp test sets the low nine bits of each code. It also reaches the triggers below,
        // so the master timeouts are extended too.
        if (now < set.annunciator_test_timeout) a[k] = 511;
        if (!a[k]) continue;
        // Codes 0-2 are the master lights themselves and must not extend a timeout, or they would
        // hold themselves lit.
        if (k == 3 || k == 15) set.master_warning_timeout = set.master_accept__timeout = hold;
        if (k >= 4 && k <= 14) set.master_caution_timeout = set.master_accept__timeout = hold;
    }
    // A silenced master light re-arms once its triggers have cleared.
    if (set.master_caution_timeout < now) set.master_caution_working = 1;
    if (set.master_warning_timeout < now) set.master_warning_working = 1;
    if (set.master_accept__timeout < now) set.master_accept__working = 1;
}

static void automatic_views()
{
    if (!msc.ai_views || mnw.totl_time <= time_vew_change) return;
    // With RAND_next in 0..32767 this sends a menu command from 1500 to 1525; if the view then in
    // force is below 1515, the next line sends 1500 instead. The view holds for 10 to 30 s.
    APPLICATION_handlemenu(1500 + RAND_next() * 26 / 32768);
    if (ren.view_type_act < 1515) APPLICATION_handlemenu(1500);
    time_vew_change = mnw.totl_time + flt_rand(10.0f, 30.0f);
}

// Latches each exceeded limit in a flag that is not cleared here, then applies the damage. Of
// over_vne and over_g only the first to occur is latched here, so a later crash names the original
// cause.
static void limits()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (mnw.miss_time > 5.0f) {   // not in a flight's first seconds
        // Gneg is kept as a positive size: with 1.8, a load of -1.9 g exceeds it.
        if (!f.over_vne && !f.over_g && set.warn_oG && (f.g_nrml > v.Gpos || f.g_nrml < -v.Gneg)) f.over_g = 1;
        if (!f.over_vne && !f.over_g && set.warn_oV && f.AV_sig_kts > v.Vne_kts) f.over_vne = 1;
        if (!f.over_vle && set.warn_oVle && f.AV_sig_kts > v.Vle_kts && v.gear_retract && f.gear_handle)
            f.over_vle = 1;
        if (!f.over_vfe && set.warn_oVfe && f.AV_sig_kts > v.Vfe_kts && f.flap_rqst > 0.01f) {
            f.over_vfe = 1;
            // Gives 1, 2 or 3: slot 28, slot 29, or both. The over_vfe latch makes this a single
            // draw.
            const int randint = 1 + RAND_next() * 3 / 32768;   // left, right or both flaps torn off
            if (randint & 1) f.fail_stat[28] = 6;
            if (randint & 2) f.fail_stat[29] = 6;
        }
    }
    // Outside the five-second guard and repeated each frame, so these slots stay failed as long as
    // the flag stands.
    if (f.over_g) f.fail_stat[58] = f.fail_stat[59] = 6;
    if (f.over_vne || f.over_g)
        for (int i : {138, 140, 142, 144}) f.fail_stat[i] = 6;   // the left wing's sections
}

static bool in_overcast()
{
    for (int k = 0; k < 2; k++)
        if (atm.cld_type[k] == 5 && flt[0].dob_y >= atm.base_h_MSL[k] && flt[0].dob_y <= atm.tops_h_MSL[k])
            return true;
    return false;
}

static void frame_rate_governor()
{
    const bool peers_free = !net.use_ip[14] && !net.use_ip[15] && !net.use_ip[16];
    if (mnw.puff1 && mnw.menu_up == -1 && !in_overcast()) {
        const float prd_vis_reduc = 0.85f * mnw.prd_max;
        if (mnw.prd_FM > prd_vis_reduc) {
            slowcounter++;
            // With slot 14, 15 or 16 in use the factor is left alone, though slow ticks are still
            // counted.
            if (atm.vis_frmult > 0.1f && peers_free) atm.vis_frmult *= 0.96f;
        } else {
            slowcounter = 0;
        }
        if (mnw.prd_FM < 0.85f * prd_vis_reduc) {
            slowcounter = 0;
            if (atm.vis_frmult < 0.99f && peers_free) atm.vis_frmult *= 1.02f;
        }
    }
    // The eleventh slow tick in a row raises the alert.
    if (slowcounter > 10 && peers_free && !net.use_ip[17] && !warned && set.warn_frame) {
        warned = 1;
        MACIBM_alert(0, mnw.text[408], mnw.text[512], mnw.text[517], mnw.text[521], ALERT_MESSAGE);
    }
}

// One water corner of the cell is enough, so a cell on the shore counts as water.
static bool over_water()
{
    const flt_struct& f = flt[0];
    // Clamped first: a stale cell must not read outside the grid.
    const int i = intlim(f.i, 0, WORLD_GRID_I - 2), j = intlim(f.j, 0, WORLD_GRID_J - 2);
    const auto water = [](int a, int b) { return landuse[a][b] == 14 || landuse[a][b] == 15; };
    return water(i, j) || water(i, j + 1) || water(i + 1, j + 1) || water(i + 1, j);
}

// A touch the gear is not built for: the airframe meeting the ground faster than a
// wheel may sink onto it, or a leg loaded past the airframe's limit (its g limit times
// its weight). A leg that bottomed out short of that fails where it stands.
static bool struck(const hard_contacts_struct& h)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // The airframe is held to the same speed as the wheels: 7.5 or 15 m/s.
    if (h.airframe_mps > fabsf(vy_crash)) return true;
    // Newtons: a Gpos of 4.4 on 1000 kg allows about 43,000 N per leg. A limit of zero would make
    // any load a crash, hence the test for a positive one below.
    const float limit = v.Gpos * f.m_total * con.g;
    for (int g = 0; g < 6; g++) {
        if (h.leg_N[g] > limit && limit > 0.0f) {
            // Set here so that crash_reasons() reports the g limit.
            f.over_g = 1;
            return true;
        }
        // Legs 0-4 map to slots 32-36; the sixth leg has no slot here, so it can only cause a
        // crash.
        if (h.leg_N[g] > h.strut_cap_N && g < 5) f.fail_stat[32 + g] = 6;
    }
    return false;
}

// The tests run from hard impact to mere sinking. Open water excuses only the last one: a fast
// touch or a struck airframe is a crash there too.
static bool crashed()
{
    const flt_struct& f = flt[0];
    if (!vy_crash_set) {
        vy_crash_set = 1;
        vy_crash = mnw.is_tarnwell ? -7.5f : -15.0f;
    }
    const hard_contacts_struct h = CP_take_hard_contacts();   // taken every frame: none outlives it
    if (mnw.miss_time <= 5.0f || f.update_type != 0) return false;
    // Both speeds are negative downward, so a touch at -16 m/s passes the -15 limit.
    if (f.onground_any && f.vy < vy_crash) return true;
    if (struck(h)) return true;
    // Sinking below the surface is allowed on open water, not on a deck.
    if (over_water() && !env.over_carr && !env.over_frig && !env.over_obs) return false;
    return f.terrain_y_cg > f.dob_y;
}

// Collects all causes that apply, not just the first; each bit brings its own alert after the
// wait.
static int crash_reasons()
{
    const flt_struct& f = flt[0];
    int why = 0;
    if (f.frame_ice > 0.0f || f.prop_ice > 0.0f || f.window_ice > 0.0f || f.inlet_ice > 0.0f) why |= WHY_ICE;
    for (int e = 0; e < 7; e++)
        if (f.ENGN_crbice[e] > 0.01f) why |= WHY_CARB;
    if (f.ENGN_crbice[7] != 0.0f) why |= WHY_CARB;
    if (f.fail_stat[0] == 6) why |= WHY_VACUUM;
    if (f.over_g) why |= WHY_G;
    if (f.over_vne) why |= WHY_VNE;
    if (f.over_vfe) why |= WHY_VFE;
    return why;
}

static void explain(const char* a, const char* b, const char* c, const char* d)
{
    __MACIBM_alert(0, a, b, c, d, ALERT_MESSAGE, "integ_wrl", __LINE__);
}

static void explain_and_restart()
{
    static const char* const settings =
        "(To avoid this occurrence again, you can fly more carefully or select the 'Warnings' item in the "
        "'Settings' menu).";
    // Read from the copy taken at the impact, not from the aircraft as it stands now.
    const int why = crash_why;
    if (why & WHY_ICE)
        explain("The aircraft was carrying ice at time of impact.",
                "You have to keep out of the clouds between 0 and 32 deg F.",
                "There is a thermometer in the upper-right hand corner of the screen.", "");
    if (why & WHY_CARB)
        explain("The aircraft was carrying carb ice at time of impact.",
                "You have to use carb heat when at low power in these weather conditions.",
                "Use carb heat on carbureted engines when operating with engine RPM below the green arc.", "");
    if (why & WHY_VACUUM)
        explain("Your vacuum system had failed before impact.", "You have to keep a cross-check going.",
                "The rest of the airplane was in one piece until you buried it.",
                "Skyvale features realistic gyro spin-down effects, including gyro sluggishness and tumble.");
    if (why & WHY_G) explain("You busted the airframe G-limit.", settings, "", "");
    if (why & WHY_VNE) explain("You busted the redline speed.", settings, "", "");
    if (why & WHY_VFE) explain("You extended the flaps above Vfe_kts.", settings, "", "");
    init_flt_0(608, 601);   // a runway start at the current airport
    // Turns the sound back on after crash_response() stopped it; done last, when the new flight is
    // in place.
    SOUND_start_stop(1);
}

// With reset_on_crash off the flight simply goes on. The damping time is then renewed only after
// it has run out, so a contact lasting many frames does not keep pushing it forward.
static void crash_response()
{
    SVPEventHook(2, mnw.REAL_time, 0.0f, 0, 0);
    if (!set.reset_on_crash) {
        if (mnw.totl_time > msc.crash_damp_timeout) msc.crash_damp_timeout = mnw.totl_time + 1.0f;
        return;
    }
    SOUND_start_stop(0);
    SOUND_play_buffer(43, 1.0f, 1.0f);
    crash_why = crash_reasons();
    crash_waiting = 1;
    crash_end_time = time_sec() + 4.0f;
}

// Call once a frame. The crash test comes last so that limits() has already latched this frame's
// flags for crash_reasons(). During the wait none of the steps run, and the frame that ends it
// only explains and restarts; normal checks resume with the next call.
void fail_update(const float rpm_rat[8])
{
    if (crash_waiting) {
        if (time_sec() < crash_end_time) return;
        crash_waiting = 0;
        explain_and_restart();
        return;
    }
    failures();
    annunciators(rpm_rat);
    automatic_views();
    limits();
    frame_rate_governor();
    if (crashed()) crash_response();
}
