// The flight plan.
//   1. helpers: whole numbers, frequencies, the destination's checks
//   2. the conversation's phases:
//        0 clearance   3 cleared, waiting for take-off   4 departure   5 centre
//        6 approach    7 tower   8 landed   9 ground (1 and 2 are not used)
//   3. the filing call and the clearance's altitudes
//   4. the filing screen
//   5. handle_plan: the phase of this call
#include "screens/flight_plan.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft/acf.h"
#include "graphics2d/btn_frame.h"
#include "graphics2d/btn_list.h"
#include "graphics2d/btn_value.h"
#include "graphics2d/font.h"
#include "io/speech.h"
#include "screens/atc_requests.h"
#include "screens/atc_speech.h"
#include "screens/screens.h"
#include "screens/weight_screen.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "shell/world_helpers.h"
#include "world/world_lists.h"

// Runs the radio side of a filed plan as a state machine and draws the screen where the plan is
// filed. handle_plan first checks the destination, then passes control to the phase held in
// atc.plan_phase; a phase speaks through say and moves the plan on by writing that field. Where a
// phase hands the user to a new frequency it also sets atc.waiting_new_frq, and the next
// controller waits for ack, the user's call. Timers in pln compare against mnw.totl_time and space
// out what is said. manage_pln edits fpl and the destination in atc, which the phases later read.
pln_struct pln = {9.9e9f, 9.9e9f, 0};

namespace {

// Later than any clock reading in practice (about 300 years in seconds), so the test totl_time >
// kNever stays false and the timer is off.
constexpr float kNever = 9.9e9f;
constexpr int kMaxCruiseFt = 99999;

// ---- 1. helpers ----

int whole(double v) { return std::isfinite(v) ? (int)std::lround(std::fmax(std::fmin(v, 2e9), -2e9)) : 0; }
// Cuts toward zero where whole rounds: -2.7 gives -2 here and -3 there. Both limit the value
// before the cast, since converting a double outside int's range is undefined, and both turn NaN
// or infinity into 0.
int trunc_int(double v) { return std::isfinite(v) ? (int)std::fmax(std::fmin(v, 2e9), -2e9) : 0; }
// Halves go up: 1,250 / 500 + 0.5 is 3.0, so 1,500. floor rather than a cast keeps that rule below
// zero too: -250 gives 0, -300 gives -500.
int nearest_500(int ft) { return (int)std::floor(ft / 500.0 + 0.5) * 500; }
// For draws of 0..32767 the result is 0..n-1: with n = 20 the top draw gives 655340 / 32768, cut
// to 19.
int rand_below(int n) { return RAND_next() * n / 32768; }
double rand_ratio() { return RAND_next() / 32767.0; }

// a frequency nobody planned: the hundredths are drawn first
void app_rand_freq(std::string& s)
{
    // Two statements, not two calls inside the argument list: C++ leaves the order of argument
    // evaluation open, and the draws must come in a fixed order. The hundredths run 0..95 in
    // fives, the whole part below 118..134.
    const int f2 = 5 * rand_below(20);
    const int f1 = 118 + rand_below(17);
    app_freq(s, f1, f2);
}

// "14 05": hours as sec_to_hrs_min gives them (past midnight they keep counting)
std::string hrs_min(float sec)
{
    int h = 0, m = 0;
    sec_to_hrs_min(std::isfinite(sec) ? sec : 0.0f, &h, &m);
    char b[40];
    snprintf(b, sizeof b, "%d %02d", h, m);
    return b;
}

// The range test must come first, since the later terms index the list. Requiring a runway record
// is what lets other code here read rwy[0] without its own check.
bool apt_ok(int a) { return a >= 0 && a < (int)vec_apt.size() && !vec_apt[a].rwy.empty(); }

// Does no check of its own: call it only once PLN_dest_ok holds, as handle_plan ensures. The
// reference points into vec_apt, so don't keep it across a change of that list.
const std::string& dest_name() { return vec_apt[atc.plan_apt_wrl].apt_name; }

// Leaves atc.plan_phase as it was; only the two flags tell that the plan is over.
void close_plan()
{
    fpl.onfile = 0;
    fpl.activated = 0;
}

void say(const std::string& s) { SPEECH_speakstring(s.c_str(), 1); }

// the opening every sentence to the user begins with
std::string opening()
{
    std::string s;
    start_command_string(s, 1);
    return s;
}

void app_altimeter(std::string& s)
{
    // A pressure that is not finite is spoken as the standard 29.92. The value is rounded, not
    // cut, so a product a hair under 2992 is still read as "altimeter 2992".
    const double inhg = std::isfinite(con.sl_P_pas * con.pasto_hg) ? con.sl_P_pas * con.pasto_hg : 29.92;
    if (con.metric_press) s += "area QNH " + std::to_string(whole(inhg * con.hg_tomil));
    else s += "altimeter " + std::to_string(whole(inhg * 100.0));
}

// local metres from the aircraft to the destination's first runway record at sea level
double dest_dist_m()
{
    const vec_rwy_struct& r = vec_apt[atc.plan_apt_wrl].rwy[0];
    double x = 0, y = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, 0.0);
    // Height is left out, so this is distance over the ground plane and the aircraft's altitude
    // does not lengthen it.
    return std::hypot(x - flt[0].dob_x, z - flt[0].dob_z);
}

// ---- 2. the conversation's phases ----

void phase_clearance()
{
    const float field_m = apt_ok(msc.loc_apt_wrl) ? vec_apt[msc.loc_apt_wrl].h : 0.0f;
    // The filed cruise goes in by value and the rounded one comes back into the same field, so the
    // later phases hold the user to the altitude spoken here: 5,200 filed becomes 5,000.
    PLN_clearance_alts(field_m, fpl.cruise_alt, &fpl.init_alt, &fpl.cruise_alt);
    const std::string init = std::to_string(fpl.init_alt), cruise = std::to_string(fpl.cruise_alt);
    const bool tower = apt_ok(msc.loc_apt_wrl) && vec_apt[msc.loc_apt_wrl].atc_twr;
    std::string s = opening();
    // Three cases: on the ground with a tower, on the ground without one, and already airborne.
    // The first leads to phase 3, which waits for height and not for a call, so it leaves
    // waiting_new_frq alone; the other two go straight to the centre.
    if (flt[0].onground_all && tower) {
        if (fpl.ifr) s += "cleared as filed maintain at or below " + init + " expect " + cruise +
                          " 10 minutes after departure. Departure will be on ";
        else s += "you are cleared as filed maintain at or below " + init +
                  " initially, expect higher after that. Departure will be on ";
        app_rand_freq(s);
        s += " squawk ";
        app_squawk(s);
        s += ", advise when ready to taxi.";
        atc.plan_phase = 3;
    } else if (flt[0].onground_all) {
        if (fpl.ifr) {
            s += "cleared as filed maintain at or below " + init + " expect " + cruise +
                 " 10 minutes after that. Contact center on ";
            app_rand_freq(s);
            s += " when airborne, squawk ";
            app_squawk(s);
            // The clearance lapses 600 s, ten minutes, after the time read out: at 23 55 the limit
            // is spoken as "24 05".
            s += ", time now " + hrs_min(mnw.zulu_time) + " Z, clearance void if not off by " +
                 hrs_min(mnw.zulu_time + 600.0f) + " Z.";
        } else {
            s += "cleared as filed. Contact center on ";
            app_rand_freq(s);
            s += " when airborne. Squawk ";
            app_squawk(s);
            s += ".";
        }
        atc.waiting_new_frq = 1;
        atc.plan_phase = 5;
    } else {
        s += "cleared as filed squawk ";
        app_squawk(s);
        s += ", contact center ";
        app_rand_freq(s);
        s += ".";
        atc.waiting_new_frq = 1;
        atc.plan_phase = 5;
    }
    say(s);
}

// The first call gets radar contact and starts a wait of 15 to 45 s; when it runs out the user is
// sent to the centre. Until that call handoff_time is still kNever, set by handle_plan in the
// earlier phases, so the second branch cannot fire early. Calling again restarts the wait.
void phase_departure(int ack)
{
    if (ack) {
        say(opening() + "radar contact. Climb to " + std::to_string(fpl.cruise_alt) +
            " approved, proceed on course to " + dest_name() + ".");
        pln.handoff_time = mnw.totl_time + 15.0f + 30.0f * (float)rand_ratio();
    } else if (mnw.totl_time > pln.handoff_time) {
        std::string s = opening() + "contact center ";
        app_rand_freq(s);
        say(s + ".");
        atc.waiting_new_frq = 1;
        atc.plan_phase = 5;
    }
}

void phase_centre(int ack)
{
    // Silent until the user checks in on the new frequency. This also keeps a time_next_trans left
    // from an earlier plan from setting off a check, because the first check-in sets it afresh.
    if (atc.waiting_new_frq && !ack) return;
    if (ack) {
        std::string s = opening() + "roger proceed on course to " + dest_name() + " ";
        app_altimeter(s);
        s += ". ";
        if (rand_ratio() < 0.3) {
            s += " Reset transponder squawk ";
            app_squawk(s);
            s += ".";
        }
        pln.time_next_trans = mnw.totl_time + 15.0f + 30.0f * (float)rand_ratio();
        say(s);
        return;
    }
    // From here on one check is made per interval, and the first matter that applies is the only
    // one spoken: handoff, altitude, speed, return to course, then a random call. Each earlier
    // return puts the rest off to a later check.
    if (!(mnw.totl_time > pln.time_next_trans)) return;
    // Set before the checks, so whichever of them returns, the next is 15 to 30 s away instead of
    // on the next call.
    pln.time_next_trans = mnw.totl_time + 15.0f + 15.0f * (float)rand_ratio();

    const double alt_ft = flt[0].dob_y * con.mtrstoft;
    // the descent point: 20 nm out at sea level, 100 nm at 30,000 ft, and on growing above
    const double descent_nm = 20.0 + 80.0 * alt_ft / 30000.0;
    // At 15,000 ft the handoff comes inside 20 + 40 = 60 nm.
    if (dest_dist_m() * con.mtrstonm < descent_nm) {
        std::string s = opening() + "contact " + dest_name() + " approach on ";
        app_rand_freq(s);
        say(s);
        atc.waiting_new_frq = 1;
        atc.plan_phase = 6;
        return;
    }
    const int now_ft = whole(alt_ft);
    // More than 200 ft off counts only if the user isn't already correcting at 400 ft/min or
    // better. With a cruise of 5,000, being at 5,300 and sinking at 500 passes; sinking at 100
    // draws the call.
    const bool high = now_ft > fpl.cruise_alt + 200 && flt[0].Vh_fpm > -400.0f;
    const bool low = now_ft < fpl.cruise_alt - 200 && flt[0].Vh_fpm < 400.0f;
    if (high || low) {
        std::string s = opening() + "your flight plan calls for " + std::to_string(fpl.cruise_alt);
        if (fpl.mr) s += " feet while enroute, Sir. I will need you to ";
        else if (fpl.mrs) s += " feet while enroute, Madam. I will need you to ";
        s += low ? "climb" : "descend";
        say(s + " and maintain that altitude. You may amend your plan if you want a different altitude.");
        return;
    }
    if (flt[0].v_ind_kts > 250.0f && alt_ft < 10000.0) {
        say(opening() + "I will need you to stay below 2 5 0 knots while below ten thousand feet.");
        return;
    }
    // A turn given at one check is ended at a later one, normally the next. An altitude or speed
    // call returns earlier and leaves the flag set, so the return to course waits.
    if (pln.on_random) {
        pln.on_random = 0;
        say(opening() + "proceed back on course to " + dest_name());
        return;
    }
    pln.on_random = make_random_call(1, 1);
}

void phase_approach(int ack)
{
    if (atc.waiting_new_frq && !ack) return;
    if (ack) {
        int rwy = 0, dir = 1, found = 0, ils = -1;
        // Fills in the runway in use and its approach aid; ils keeps -1 as "none", and the range
        // test below guards the lookup in vec_nav.
        get_active_rway(atc.plan_apt_wrl, &rwy, &dir, &found, &ils, 1);
        if (fpl.ifr && found && ils >= 0 && ils < (int)vec_nav.size()) {
            // With an aid present the plan stays open, and the clearance is left to
            // controller_respond, given the same kind of request text a user would make.
            const std::string req =
                std::string(vec_nav[ils].type == 5 ? "request LOC" : "request ILS") + vec_nav[ils].nav_name;
            controller_respond(req.c_str());
        } else {
            say(opening() + (fpl.ifr ? "cleared full approach of your choice." : "cleared visual approach of your choice."));
            close_plan();
        }
    }
    const vec_apt_struct& a = vec_apt[atc.plan_apt_wrl];
    // The distance is in degrees, with 0.2 of latitude being 12 nm. While vectors are being given,
    // or if the field has no tower, the plan stays in phase 6.
    if (!atc.vectors_in_progress && a.atc_twr &&
        std::hypot(flt[0].dob_lat - a.rwy[0].lat, flt[0].dob_lon - a.rwy[0].lon) < 0.2) {
        std::string s = opening() + "contact " + a.apt_name + " tower on ";
        app_rand_freq(s);
        say(s);
        atc.waiting_new_frq = 1;
        atc.plan_phase = 7;
    }
}

void phase_tower()
{
    std::string s = opening();
    app_wind_string(s, trunc_int(atm.set_wind_dir_mag[0]), trunc_int(atm.set_wind_spd_kts[0]),
                    trunc_int(atm.set_shear_dir[0]), trunc_int(atm.set_shear_spd_kts[0]));
    s += ", cleared to land ";
    app_current_rway_string(s, atc.plan_apt_wrl, 1);
    say(s + " " + dest_name() + ".");
    // Moves on at once, so a second call does not bring a second landing clearance.
    atc.plan_phase = 8;
}

void phase_landed()
{
    // Needs no call from the user. The negated comparison also keeps waiting if the speed is NaN.
    if (!flt[0].onground_all || !(flt[0].V_msc < 10.0f)) return;
    std::string s = opening() + "make next turn-off contact ground ";
    app_freq(s, 121, 10 * rand_below(10));
    say(s + " when clear.");
    atc.waiting_new_frq = 1;
    atc.plan_phase = 9;
}

}  // namespace

// ---- 3. the filing call and the clearance's altitudes ----

int PLN_cruise_kts()
{
    // The first engine's type picks the factor, and a type not listed keeps plain 0.67. A piston
    // aircraft with a Vne of 200 gives 134 x 1.1 = 147.4, spoken as 147.
    double kts = veh[0].Vne_kts * 0.67;
    switch (veh[0].engn_type[0]) {
    case 0: case 1: kts *= 1.1; break;
    case 2: case 8: kts *= 1.5; break;
    case 4: case 5: kts *= 2.0; break;
    default: break;
    }
    return trunc_int(kts);
}

void PLN_filing_call(std::string& s)
{
    // A local time that is not finite counts as midnight and so gets the morning greeting.
    const float hour = (std::isfinite(mnw.locl_time) ? mnw.locl_time : 0.0f) / 3600.0f;
    s = hour < 12.0f ? "Good morning flight service! " : hour < 18.0f ? "Good afternoon flight service! "
                                                                       : "Good evening flight service! ";
    if (fpl.ifr) s += "I would like to file an IFR plan please. ";
    if (fpl.vfr) s += "I would like to file an VFR plan please. ";
    // strnlen stops at the array's size, so a name that fills it with no terminator is not read
    // past its end. "Larkspur 160.acf" has 16 characters and keeps 12; the n > 4 test stops the
    // unsigned subtraction from wrapping on a short name.
    const size_t n = strnlen(veh[0].name, sizeof veh[0].name);
    const std::string acf(veh[0].name, n > 4 ? n - 4 : 0);   // without its extension
    s += "This is " + std::string(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum)) + ", a " + acf +
         ". True airspeed " + std::to_string(PLN_cruise_kts()) + " knots, departing " +
         std::string(fpl.dep_id_str, strnlen(fpl.dep_id_str, sizeof fpl.dep_id_str)) +
         ". Proposed departure time is " + hrs_min(mnw.zulu_time) + " Zulu, cruising at " +
         std::to_string(fpl.cruise_alt) + " feet, flying direct to " +
         std::string(fpl.arr_id_str, strnlen(fpl.arr_id_str, sizeof fpl.arr_id_str)) +
         ", no remarks. We have " + std::to_string(whole(util_hours_fuel() + 0.5)) +
         " hours fuel on board, no alternate airport filed.";
}

void PLN_clearance_alts(float field_h_m, int cruise_ft, int* init_ft, int* cruise_out_ft)
{
    const int field_ft = whole(field_h_m * con.mtrstoft);
    const int cruise = nearest_500(cruise_ft < 0 ? 0 : cruise_ft > kMaxCruiseFt ? kMaxCruiseFt : cruise_ft);
    // A field at 1,300 ft gives 3,300, so 3,500. With a cruise of 8,000 that stands; with 3,000 it
    // is above 2,500 and becomes 2,500; with 1,000 it would become 500 and is raised to 1,000. The
    // 10,000 ceiling applies only inside the branch.
    int init = nearest_500(field_ft + 2000);
    if (init > cruise - 500) {
        init = cruise - 500;
        init = init < 1000 ? 1000 : init > 10000 ? 10000 : init;
    }
    *init_ft = init;
    *cruise_out_ft = cruise;
}

int PLN_dest_ok() { return apt_ok(atc.plan_apt_wrl); }

// ---- 4. the filing screen ----

void manage_pln()
{
    static float wx = 0, wy = 0;   // far corner of the upper panel
    BTN_fillwin(1, 19);
    BTN_subwin(0, 15, -1, -1, -1, 90, "", &wx, &wy);

    // each box of a pair clears the other when it comes on; off leaves both off
    struct pair_struct { float x, y; int label; int* var; int* other; };
    const pair_struct boxes[] = {{100, 315, 207, &fpl.ifr, &fpl.vfr}, {100, 295, 208, &fpl.vfr, &fpl.ifr},
                                 {200, 315, 209, &fpl.mr, &fpl.mrs},  {200, 295, 210, &fpl.mrs, &fpl.mr}};
    for (const pair_struct& b : boxes)
        if (BTN_bool(b.x, b.y, b.var, mnw.text[b.label], 0) && *b.var) *b.other = 0;

    BTN_enterstring(60, 255, fpl.dep_id_str, 5, 0, mnw.text[211]);
    // The box edits a float, so the altitude is copied out and written back below. A float holds
    // whole numbers of this size exactly, so an untouched value comes back unchanged.
    float alt = (float)(fpl.cruise_alt < 0 ? 0 : fpl.cruise_alt > kMaxCruiseFt ? kMaxCruiseFt : fpl.cruise_alt);
    BTN_flt(260, 255, &alt, 5, 0, 0, mnw.text[212]);
    BTN_enterstring(460, 255, fpl.arr_id_str, 5, 1, mnw.text[213]);
    for (char* id : {fpl.dep_id_str, fpl.arr_id_str}) {
        // Ends the identifier after four characters before the loop walks it. The cast to unsigned
        // char matters because toupper is undefined for negative values.
        id[4] = 0;
        for (int i = 0; i < 4 && id[i]; i++) id[i] = (char)toupper((unsigned char)id[i]);
    }

    int apt = -1;
    // An identifier that finds no usable airport leaves the earlier plan_apt_wrl in place and
    // draws no runway buttons.
    if (get_index_from_id(fpl.arr_id_str, 1, &apt, (float)flt[0].dob_lat, (float)flt[0].dob_lon) && apt_ok(apt)) {
        atc.plan_apt_wrl = apt;
        const std::vector<vec_rwy_struct>& rw = vec_apt[apt].rwy;
        // a choice the list no longer holds falls back to record 0, first end
        if (atc.plan_rwy_wrl < 0 || atc.plan_rwy_wrl >= (int)rw.size() || rw[atc.plan_rwy_wrl].num_str[0] == 'x' ||
            (atc.plan_rwy_dir != 0 && atc.plan_rwy_dir != 1)) {
            atc.plan_rwy_wrl = 0;
            atc.plan_rwy_dir = 0;
        }
        // Runway and end share one number so that all the buttons act as a single choice: v = 5 is
        // record 2, end 1. Each row unpacks it again, so a click on any row reaches atc.
        int v = atc.plan_rwy_wrl * 2 + atc.plan_rwy_dir;
        float x = 100, y = 240;
        for (int i = 0; i < (int)rw.size(); i++) {
            if (rw[i].num_str[0] == 'x') continue;
            if (x > mnw.win_dx - 50) break;   // no more columns inside the window
            std::string end1, end2, l1, l2;
            get_rway_strings(apt, i, &end1, &end2);
            rway_to_cs(end1, &l1);
            rway_to_cs(end2, &l2);
            y -= 20;
            BTN_is_int(x, y, &v, 2 * i, (l1 + mnw.text[149]).c_str());
            y -= 20;
            BTN_is_int(x, y, &v, 2 * i + 1, (l2 + mnw.text[149]).c_str());
            atc.plan_rwy_wrl = v / 2;
            atc.plan_rwy_dir = v % 2;
            // Three runways, six buttons, fill a column: y falls 240, 200, 160, 120, and 120
            // starts the next column 100 to the right.
            if (y < 150) {
                y = 240;
                x += 100;
            }
        }
    }

    // Written back before the call is composed, so the sentence on screen already holds the
    // altitude just typed.
    fpl.cruise_alt = trunc_int(alt);
    std::string call;
    PLN_filing_call(call);
    if (call.size() > 499) call.resize(499);
    OGL_string(42, 20, 80, call.c_str(), mnw.win_dx - 96, 100);
}

// ---- 5. handle_plan ----

void handle_plan(int ack)
{
    // Keeps the departure timer off outside phase 4, so a time left from an earlier flight cannot
    // hand the user over before he has checked in.
    if (atc.plan_phase != 4) pln.handoff_time = kNever;
    // Must precede the switch: the phases read the destination's name and first runway unchecked.
    // The log line is written only for an active plan, and close_plan clears that flag, so it is
    // not repeated on each call.
    if (!PLN_dest_ok()) {
        // the airport list was reloaded under the plan: nothing left to fly to
        if (fpl.activated) {
            xer << "ATC: flight plan closed: its destination " << atc.plan_apt_wrl << " is no airport of the list\n";
            xer.flush();
        }
        close_plan();
        return;
    }
    switch (atc.plan_phase) {
    case 0: phase_clearance(); break;
    case 3:
        // Height above the ground alone ends this phase, at 200 m or about 656 ft; ack is ignored.
        if (flt[0].y_agl_mtr > 200.0f) {
            say(opening() + "contact departure.");
            atc.waiting_new_frq = 1;
            atc.plan_phase = 4;
        }
        break;
    case 4: phase_departure(ack); break;
    case 5: phase_centre(ack); break;
    case 6: phase_approach(ack); break;
    case 7:
        if (ack) phase_tower();
        break;
    case 8: phase_landed(); break;
    case 9:
        if (ack) {
            say(opening() + "taxi to the ramp.");
            close_plan();
        }
        break;
    default: break;   // 1, 2 and anything else: no controller has the aircraft
    }
}
