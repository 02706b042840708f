// The controller's answers, radar vectoring and the traffic calls.
//   1. helpers: angles, whole numbers, positions, the turn and altimeter phrases
//   2. finding the target: name scans and the nearest airports
//   3. the simple answers
//   4. approach vectoring
//   5. traffic calls
#include "screens/atc_requests.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "io/speech.h"
#include "scene/airport_switch.h"
#include "screens/atc_speech.h"
#include "shell/HL_TYPES.h"
#include "shell/file_io.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "sim/traffic_setup.h"
#include "world/region.h"
#include "world/world_lists.h"

// Turns a pilot's request string into one spoken reply. controller_respond opens the text with the
// user's call sign, picks an answer by the request's leading letters and speaks it. An approach
// request is stored in atc.command_string so the same call can be repeated; vector_approach then
// works as a timed check that steers the aircraft toward a final and ends in hand_off or
// talk_down. Between those checks atv holds the last instructions and the next check time, while
// atc.vectors_in_progress tells a first call from a repeat. A check with no news passes the
// frequency to make_random_call.
atv_struct atv;

namespace {

// ---- 1. helpers ----

constexpr double kDeg = 180.0 / M_PI;

// into (-180, 180], for any size
double wrap180(double a)
{
    // fmod keeps the sign of its input, so the remainder lies within -360..360 and one correction
    // is enough: 270 becomes -90, and -180 becomes 180.
    a = std::fmod(a, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

// into [0, 360)
double wrap360(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0.0) a += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360.0, which would break the
    // half-open range, so that case is folded to 0.
    return a >= 360.0 ? 0.0 : a;
}

// a value held within int before conversion; nan gives 0
int whole(double v)
{
    if (std::isnan(v)) return 0;
    // The clamp comes before the cast because converting a double outside int's range is
    // undefined; infinities end up at plus or minus 10^9.
    return (int)std::round(std::clamp(v, -1.0e9, 1.0e9));   // halves away from zero
}
int trunc_int(double v)
{
    if (std::isnan(v)) return 0;
    return (int)std::trunc(std::clamp(v, -1.0e9, 1.0e9));
}
int nearest(int v, int step) { return whole((double)v / step) * step; }

double finite_or(double v, double own) { return std::isfinite(v) ? v : own; }
double mag_var() { return finite_or(env.mag_var, 0.0); }

// Scales a draw of 0..32767 to 0..n-1 in integer arithmetic. Each call uses up one draw, so
// adding, dropping or reordering calls shifts every later random choice.
int rand_below(int n) { return RAND_next() * n / 32768; }
double rand_ratio() { return RAND_next() / 32767.0; }

struct pos_struct {
    double x, z;
};
pos_struct own_pos() { return {flt[0].dob_x, flt[0].dob_z}; }

// true bearing from a to b, degrees
double bearing(pos_struct a, pos_struct b) { return std::atan2(b.x - a.x, a.z - b.z) * kDeg; }
double dist_m(pos_struct a, pos_struct b) { return std::hypot(b.x - a.x, b.z - a.z); }
int miles(double m) { return whole(m * con.mtrstonm); }

void speak(const std::string& s) { SPEECH_speakstring(s.c_str(), 1); }

// "turn right heading 0 5 5": right when the new heading lies clockwise of the present
// magnetic heading by up to 180
void app_turn(std::string& s, int hdg_mag, int step)
{
    // Example: present heading 350 and new heading 10 differ by -340, which wraps to 20, so the
    // turn is to the right.
    s += wrap180(hdg_mag - finite_or(flt[0].psi_act_mag, 0.0)) > 0.0 ? "turn right heading " : "turn left heading ";
    app_heading_string(s, hdg_mag, step);
}

// a magnetic bearing, rounded, into 0..359
int mag_bearing(pos_struct to) { return (int)wrap360(whole(wrap360(bearing(own_pos(), to) + mag_var()))); }

void app_altimeter(std::string& s)
{
    // A non-finite pressure falls back to 29.92 inches, the standard sea-level setting, which is
    // then spoken as 2992.
    const double inhg = finite_or((double)con.sl_P_pas * con.pasto_hg, 29.92);
    if (con.metric_press) s += "area QNH " + std::to_string(whole(inhg * con.hg_tomil));
    else s += "altimeter " + std::to_string(whole(inhg * 100.0));
}

void app_wind(std::string& s)
{
    app_wind_string(s, trunc_int(atm.set_wind_dir_mag[0]), trunc_int(atm.set_wind_spd_kts[0]),
                    trunc_int(atm.set_shear_dir[0]), trunc_int(atm.set_shear_spd_kts[0]));
}

void close_plan()
{
    fpl.onfile = 0;
    fpl.activated = 0;
}

// ---- 2. finding the target ----

bool airport_ok(int a) { return a >= 0 && a < (int)vec_apt.size() && !vec_apt[a].rwy.empty(); }

int find_airport(const std::string& name)
{
    for (size_t k = 0; k < vec_apt.size(); k++)
        if (vec_apt[k].apt_name == name) return airport_ok((int)k) ? (int)k : -1;   // no record, no position
    return -1;
}

int find_navaid(const std::string& name)
{
    for (size_t k = 0; k < vec_nav.size(); k++)
        if (vec_nav[k].nav_name == name) return (int)k;
    return -1;
}

pos_struct local_of(double lat, double lon, double h, double* y = nullptr)
{
    double x = 0, yy = 0, z = 0;
    xdob_xyz_with_latlonel(&x, &yy, &z, lat, lon, h);
    if (y) *y = yy;
    return {x, z};
}

pos_struct airport_pos(int a)
{
    const vec_apt_struct& ap = vec_apt[a];
    return local_of(ap.rwy[0].lat, ap.rwy[0].lon, ap.h);
}

// the local airports that have a position: apt_lcl_max held to the list
template <class F> void each_local_airport(F f)
{
    // apt_lcl_max is used as the last valid index, not as a count, hence the inclusive loop and
    // the cap at REGION_APTS - 1.
    const int n = std::min(apt_lcl_max, (int)REGION_APTS - 1);
    for (int k = 0; k <= n; k++)
        if (airport_ok(apt_lcl_to_wrl[k])) f(apt_lcl_to_wrl[k]);
}

// "DEC": the nearest local airport by flat degrees, seaplane bases and heliports left out
int nearest_for_emergency()
{
    int best = -1;
    double best_d = 0;
    each_local_airport([&](int a) {
        const vec_apt_struct& ap = vec_apt[a];
        if (ap.apt_type == 16 || ap.apt_type == 17 || ap.apt_type == 20) return;
        const double d = std::hypot(ap.rwy[0].lat - flt[0].dob_lat, ap.rwy[0].lon - flt[0].dob_lon);
        // best < 0 accepts the first candidate whatever its distance; after that only a strictly
        // smaller distance wins, so the earlier of two equal airports is kept.
        if (best < 0 || d < best_d) {
            best = a;
            best_d = d;
        }
    });
    return best;
}

// the local airport nearest a navaid, longitude scaled by its latitude
int nearest_to_navaid(const vec_nav_struct& n)
{
    int best = -1;
    double best_d = 0;
    // A degree of longitude shrinks with the cosine of latitude: at 60 degrees it spans half as
    // far as a degree of latitude, so unscaled differences would rank airports wrongly east and
    // west.
    const double c = std::cos(n.lat / kDeg);
    each_local_airport([&](int a) {
        const vec_rwy_struct& r = vec_apt[a].rwy[0];
        const double d = std::hypot(c * (r.lon - n.lon), r.lat - n.lat);
        if (best < 0 || d < best_d) {
            best = a;
            best_d = d;
        }
    });
    return best;
}

void say_again(std::string& s, const std::string& req, const std::string& name)
{
    s += "say again please";
    speak(s);
    // Clearing this also ends an approach already being vectored, so one unknown name cancels the
    // earlier request.
    atc.vectors_in_progress = 0;
    xer << "ATC: no airport or navaid named \"" << name.substr(0, 80) << "\" for the request \""
        << req.substr(0, 11) << "\"; vectoring stopped\n";
    xer.flush();
}

// ---- 3. the simple answers ----

void answer_vec(std::string& s, int a, const std::string& name)
{
    const pos_struct t = airport_pos(a);
    app_turn(s, mag_bearing(t), 5);
    s += " vectors " + name + ". They are about " + std::to_string(miles(dist_m(own_pos(), t))) +
         " miles from your current position.";
}

void answer_dec(std::string& s)
{
    const int a = nearest_for_emergency();
    // With no usable airport the reply is just "unable." and the flight plan and vectoring stay as
    // they were; they are cleared only once vectors have been given.
    if (a < 0) {
        s += "unable.";
        return;
    }
    const pos_struct t = airport_pos(a);
    s += "squawk 7 7 0 0 ";
    app_turn(s, mag_bearing(t), 5);
    s += " vectors " + vec_apt[a].apt_name + ", they are about " + std::to_string(miles(dist_m(own_pos(), t))) +
         " miles from your current position.";
    close_plan();
    atc.plan_phase = 0;
    atc.vectors_in_progress = 0;
}

// "CAR", "FRI", "TAN" once the target is known: nothing but the opening when it is under
// half a mile away
void vectors_for(std::string& s, pos_struct t, const char* what, float hdg_true, int kts, bool tanker = false,
                 int flight_level = 0)
{
    const int d = miles(dist_m(own_pos(), t));
    // d is already rounded, so anything under half a mile gives 0 and returns before the plan and
    // vectoring are touched.
    if (d < 1) return;
    app_turn(s, mag_bearing(t), 5);
    s += std::string(" vectors for the nearest ") + what + ", he is " + std::to_string(d) +
         " miles from your current position, heading ";
    // This is the target's own heading, not the way to it. Example: 274 true with a variation of
    // 13 gives 287, spoken to the nearest ten as 2 9 0.
    app_heading_string(s, trunc_int(wrap360(finite_or(hdg_true, 0.0)) + mag_var()), 10);
    s += " degrees at " + std::to_string(kts);
    if (tanker) s += " knots true at flight level " + std::to_string(flight_level) + ".";
    else s += " knots.";
    close_plan();
    atc.plan_phase = 0;
    atc.vectors_in_progress = 0;
}

void answer_boat(std::string& s, int b)
{
    const bool carrier = b == 0;
    if (!ret_xz_inreg(env.boat_x[b], env.boat_z[b])) {   // nan is outside too
        s += carrier ? " I could not find any carriers in the area! You might head over to the ocean for this..."
                     : " I could not find any frigates in the area! You might head over to the ocean for this...";
        return;
    }
    set.drawboats = 1;
    // The ship speeds start in metres per second and are cut to whole knots: 15 gives 29 for the
    // carrier and 10 gives 19 for the frigate.
    const int kts = trunc_int((carrier ? 15.0 : 10.0) * con.msctokts);
    vectors_for(s, {env.boat_x[b], env.boat_z[b]}, carrier ? "carrier" : "frigate", env.boat_psi[b], kts);
}

// The configured tanker is a file inside the "Aircraft" folder that reads: slot 1 is tried
// and put back as it was, so a refusal leaves it untouched.
bool tanker_loads(const char* path)
{
    // A path that fills the whole field would leave no room for its terminator, so it is refused
    // here and not cut short by the later snprintf.
    if (!path[0] || strnlen(path, sizeof veh[1].path) >= sizeof veh[1].path) return false;
    std::string p = path, folder = acf_path;
    set_dir_chars(p);
    set_dir_chars(folder);
    std::error_code e1, e2;
    // canonical resolves links and ".." parts and fails on a missing file, so the prefix test
    // below compares real locations, not spellings.
    const std::filesystem::path file = std::filesystem::canonical(FILE_find_path(p.c_str(), 0), e1);
    const std::filesystem::path root = std::filesystem::canonical(folder, e2);
    if (e1 || e2 || !std::filesystem::is_regular_file(file, e1)) return false;
    // The added slash makes the prefix end at a folder boundary; without it a sibling folder whose
    // name merely begins with the same letters would match.
    const std::string f = file.string(), r = root.string() + "/";
    if (f.compare(0, r.size(), r) != 0) return false;
    static veh_struct kept;   // megabytes: no stack holds it
    // The slot is saved and restored as raw bytes, which holds only while veh_struct is trivially
    // copyable; a member that owns memory, such as a std::string, would break it. The static
    // buffer also rules out nested or concurrent calls.
    memcpy(&kept, &veh[1], sizeof kept);
    snprintf(veh[1].path, sizeof veh[1].path, "%s", path);
    const int ok = IO_acf(0, 1, 0);
    memcpy(&veh[1], &kept, sizeof kept);
    return ok == 1;
}

void answer_tanker(std::string& s)
{
    const char* want = set.acf_path_ref_airforce;
    if (!want[0]) {
        s += "unable.";
        return;
    }
    // When slot 1 already has this path, loading and placing are both skipped and no draws are
    // made, so the vectors lead to wherever that aircraft is now.
    if (strncmp(want, veh[1].path, sizeof veh[1].path) != 0) {
        if (!tanker_loads(want)) {
            s += "unable.";
            return;
        }
        char copy[sizeof veh[1].path];
        snprintf(copy, sizeof copy, "%s", want);
        // tanker_loads has put the old path back, so the new one must be written before
        // load_plane(1) runs.
        snprintf(veh[1].path, sizeof veh[1].path, "%s", copy);
        load_plane(1);
        const float nm = con.nmtomtrs;
        const float psi = (float)RAND_next() * 360.0f / 32767.0f;
        // Maps a draw of 0..32767 to -10..10 nautical miles along x; the next line does the same
        // for z. The order of heading, x, z fixes which draw feeds which value.
        const float ox = (float)RAND_next() * 20.0f / 32767.0f - 10.0f;
        const float oz = (float)RAND_next() * 20.0f / 32767.0f - 10.0f;
        init_flt_p(1, 0.0f, psi, 0.0f, (float)flt[0].dob_x + ox * nm, 25000.0f * con.fttomtrs,
                   (float)flt[0].dob_z + oz * nm, 400.0f * con.ktstomsc);
    }
    vectors_for(s, {flt[1].dob_x, flt[1].dob_z}, "tanker", flt[1].psi, trunc_int(set.ref_v_ktas), true,
                trunc_int(set.ref_alt_ft * 0.01));
}

void answer_lights(std::string& s, bool brighter)
{
    if (!runway_lites_on()) {
        s += "we are not running the lights right now.";
        return;
    }
    float& rat = ren.apt_lite_rat;
    // The phrase is chosen from the level before the change: at 0.75 a request for brighter gets
    // "OK" and the lights go to 1.0, and only the next one hears that they are at max. Steps of
    // 0.25 are exact in binary, so the equality tests hold for levels reached by these steps.
    if (brighter) s += rat == 1.0f ? "the lights are already on at max!" : "OK how does this look?";
    else s += rat == 0.5f ? "they are as dim as they will go!" : "OK how does this look?";
    rat = std::clamp(std::isfinite(rat) ? rat + (brighter ? 0.25f : -0.25f) : 1.0f, 0.5f, 1.0f);
}

// ---- 4. approach vectoring ----

void hand_off(std::string& s, const vec_nav_struct& n, const std::string& name)
{
    s += "intercept localizer ";
    app_altimeter(s);
    s += " cleared " + name + " contact tower.";
    atc.plan_phase = 7;
    atc.waiting_new_frq = 1;
    fpl.onfile = fpl.activated = 1;
    // Ends the repeated checks: the next approach request counts as fresh and speaks at once.
    atc.vectors_in_progress = 0;
    const int a = nearest_to_navaid(n);
    // With no local airport to choose, the plan keeps the airport it had.
    if (a >= 0) atc.plan_apt_wrl = a;
}

void talk_down(std::string& s, double deg_off_loc, int L, double gls)
{
    const flt_struct& f = flt[0];
    if (f.onground_all) {
        s += rand_ratio() < 0.5 ? "good job." : "I have not done that in a while!";
        atc.vectors_in_progress = 0;
        atc.plan_phase = 8;
        atc.waiting_new_frq = 0;
        return;
    }
    // Doubling the angle off the course steers back across it. Example: course 90 and navaid
    // bearing 93 mean the aircraft is 3 degrees off to the left, so it is told 96 true, plus
    // variation. On the course the correction fades to zero.
    const int hd = (int)wrap360(trunc_int(2.0 * deg_off_loc + L + mag_var()));
    if (std::fabs(wrap180(hd - trunc_int(f.psi_act_mag))) > 5.0) app_turn(s, hd, 1);
    else s += "heading is OK";
    s += gls < 2.0   ? ", well below glide path."
         : gls < 2.7 ? ", slightly below glide path."
         : gls < 3.3 ? ", on glide path."
         : gls < 4.0 ? ", slightly above glide path."
                     : ", well above glide path.";
}

// the altitude to give, feet: the cruise altitude, lower nearer the navaid, never below the
// terrain's minimum vectoring altitude
int vector_alt_ft(double dist, double target_y)
{
    const double nm = con.nmtomtrs, yft = target_y * con.mtrstoft;
    const double cruise = std::clamp(finite_or(fpl.cruise_alt, 0.0), 0.0, 60000.0);
    double alt = cruise;
    // The tests run from the widest ring to the narrowest and each overwrites the last, so their
    // order matters. Example: cruise 35000, navaid at 500 ft, 25 miles out: 14500, then 10500,
    // then 6500, which stands.
    if (dist < 100.0 * nm) alt = std::min(cruise, yft + 14000.0);
    if (dist < 60.0 * nm) alt = std::min(cruise, yft + 10000.0);
    if (dist < 30.0 * nm) alt = std::min(cruise, yft + 6000.0);
    if (dist < 15.0 * nm) alt = std::min(cruise, yft + 4000.0);
    int ft = trunc_int(alt);
    // Uses the terrain under the aircraft, not along the way. Rounding to the nearest 1000 may go
    // down: terrain at 1400 ft gives 3400 and then a floor of 3000.
    const int mva = nearest(trunc_int(std::clamp(finite_or(flt[0].terrain_y_cg * con.mtrstoft, 0.0), -1e6, 1e6)) + 2000, 1000);
    ft = std::max(ft, mva);
    return nearest(ft, 100);
}

void vector_approach(std::string& s, const std::string& req, int nav, bool par)
{
    const bool fresh = !atc.vectors_in_progress;
    // A first request must be answered at once, so a waiting time left over from earlier vectoring
    // is dropped.
    if (fresh) atv.time_next_vec = 0.0f;
    if (mnw.totl_time < atv.time_next_vec) return;
    // Drawn only after the time test, so checks that stay silent use no random numbers.
    const double r = rand_ratio();
    atv.time_next_vec = mnw.totl_time + (float)(par ? 15.0 + 5.0 * r : 20.0 + 20.0 * r);

    const vec_nav_struct& n = vec_nav[nav];
    const std::string name = n.nav_name;   // the list may not be touched below, but keep it safe
    const flt_struct& f = flt[0];
    const double nm = con.nmtomtrs;
    double Y = 0;
    const pos_struct X = local_of(n.lat, n.lon, n.h, &Y);
    const double dist = dist_m(own_pos(), X);
    const double brn = bearing(own_pos(), X);
    // The angle at which the aircraft stands above the navaid, seen from the navaid's elevation:
    // about 1590 ft at 5 nautical miles is 3 degrees.
    const double gls = std::atan2(f.dob_ele - n.h, dist) * kDeg;
    // The remainder drops the part above the thousands: 300270 gives a course of 270.
    const int L = whole(n.psi_true) % 1000;   // a glide slope's field carries its angle above the thousands
    // A positive deg_off_loc means the navaid bears clockwise of the course, so the aircraft is
    // left of it. The side of the turning circle and the talk-down correction both rely on this
    // sign.
    const double deg_off_loc = wrap180(brn - L), heading_diff = wrap180(f.psi - L);

    // Established means close to the course, roughly aligned and within 20 miles. Not being fresh
    // is required so that the first call gives vectors and stores the request. Inside 2 miles a
    // PAR skips the angle test, since a small sideways error there is already a large angle.
    if (!fresh && (std::fabs(deg_off_loc) < 8.0 || (par && dist < 2.0 * nm)) && std::fabs(heading_diff) < 45.0 &&
        dist < 20.0 * nm) {
        if (par) talk_down(s, deg_off_loc, L, gls);
        else hand_off(s, n, name);
        speak(s);
        return;
    }

    // onto a 9-mile final round a turning circle beside the course, on the aircraft's side
    const double Lr = L / kDeg;
    // E lies 9 miles back along the course. z grows southward, so the north part is added, not
    // subtracted: for course 90, E is due west of the navaid.
    const pos_struct E = {X.x - std::sin(Lr) * 9.0 * nm, X.z + std::cos(Lr) * 9.0 * nm};
    const bool left = deg_off_loc > 0.0;
    const double cc = wrap360(L + (left ? -90.0 : 90.0)) / kDeg;
    const double R = ATC_turn_radius_nm(f.AV_sig_kts) * nm;
    // The centre sits 1.1 radii from the course, so the circle clears the course line by a tenth
    // of its radius.
    const pos_struct C = {E.x + 1.1 * R * std::sin(cc), E.z - 1.1 * R * std::cos(cc)};
    const int bc = whole(bearing(own_pos(), C));
    const int a = ATC_turn_off_deg(R, dist_m(own_pos(), C));
    // Aims along the circle's edge, not at its centre. On the left side with the centre bearing
    // 100, 4 miles away and a radius of 2, the offset is 30 and the heading 130, which keeps the
    // centre on the left for a left turn onto final.
    const int hdg = (int)wrap360(left ? bc + a : bc - a);
    const int alt = vector_alt_ft(dist, Y);
    const int hdg_mag = (int)wrap360(nearest(trunc_int(hdg + mag_var()), 5));

    const int now_ft = whole(f.dob_ele * con.mtrstoft);
    // Compared with the heading last spoken, not the last computed, so small changes add up: after
    // 100, values of 105 and 110 stay silent and 115 is spoken.
    const bool hdg_due = fresh || std::fabs(wrap180(hdg_mag - atv.old_hdg_des_ma)) > 10.0;
    // Altitude is repeated when it changes, or when the aircraft is over 200 ft off and not
    // closing at 400 ft per minute or more. Example: assigned 4000, at 4500 and descending at 300,
    // it is told again; at 600 it is left alone.
    const bool alt_due = fresh || std::abs(alt - atv.old_alt_des_ft) > 1 ||
                         (now_ft > alt + 200 && f.Vh_fpm > -400.0f) || (now_ft < alt - 200 && f.Vh_fpm < 400.0f);
    if (hdg_due) {
        atv.old_hdg_des_ma = hdg_mag;
        app_turn(s, hdg_mag, 5);
        s += " ";
    }
    if (alt_due) {
        atv.old_alt_des_ft = alt;
        s += now_ft < alt ? "climb and maintain " : "descend and maintain ";
        s += std::to_string(alt) + " feet";
    }
    if (fresh) {
        atc.vectors_in_progress = 1;
        // Keeps the request for the repeated checks. req is a separate copy, so writing here is
        // sound even when the caller passed command_string itself.
        snprintf(atc.command_string, sizeof atc.command_string, "%s", req.c_str());
        s += " vectors " + (par ? name.substr(0, 8) : name) + ", if you would like another approach instead just tell me";
    }
    if (hdg_due || alt_due) {
        s += ".";
        speak(s);
    } else {
        // The opening already in s is dropped unspoken. The zero flags keep the call from being
        // addressed to the user, whose vectors are still running.
        make_random_call(0, 0);
    }
}

bool starts(const std::string& s, const char* code) { return s.compare(0, strlen(code), code) == 0; }

}  // namespace

double ATC_turn_radius_nm(float sig_kts)
{
    // clamp would let a nan through because its comparisons are all false, so it is caught first.
    // For finite speeds, 150 kt gives 2.75 and 200 kt reaches the upper limit.
    if (!std::isfinite(sig_kts)) return 1.5;
    return std::clamp((sig_kts - 100.0) * 0.025 + 1.5, 1.5, 4.0);
}

int ATC_turn_off_deg(double R, double dc)
{
    // R < dc keeps the ratio below 1, where asin is defined. Radius 2 at distance 4 gives 30; from
    // inside, radius 2 at distance 1 gives 135. Both formulas meet at 90 on the edge.
    if (R < dc) return (int)std::round(std::asin(R / dc) * kDeg);
    // Written as a negation so that a nan radius is caught along with zero, before the division
    // below.
    if (!(R > 0.0)) return 135;
    return trunc_int(180.0 - 90.0 * dc / R);
}

// ---- the requests ----

void controller_respond(const char* request)
{
    // a copy: the cycle passes command_string itself, which a new request overwrites
    const std::string req = request ? std::string(request, strnlen(request, 499)) : std::string();
    std::string s;
    start_command_string(s, 1);
    // The name starts right after the 11-character code. A blank between them would become part of
    // the name and defeat the exact match.
    const std::string name = req.size() > 11 ? req.substr(11) : std::string();

    static const char* const to_airport[] = {"request VEC", "request LAN", "request TAX", "request TAK"};
    for (const char* code : to_airport) {
        if (req.compare(0, 11, code) != 0) continue;
        const int a = find_airport(name);
        if (a < 0) return say_again(s, req, name);
        // The last letter of the code is enough to tell the four apart: C, N, X, and K for
        // take-off, which falls to the default.
        switch (code[10]) {
        case 'C': answer_vec(s, a, name); break;
        case 'N':
            app_wind(s);
            s += ", cleared to land ";
            app_current_rway_string(s, a, 1);
            s += " " + vec_apt[a].apt_name + ".";
            break;
        case 'X':
            s += "taxi ";
            app_current_rway_string(s, a, 1);
            s += ".";
            break;
        default:
            s += "fly runway heading cleared for take off ";
            app_current_rway_string(s, a, 1);
            s += ".";
            break;
        }
        return speak(s);
    }
    static const char* const approaches[] = {"request ILS", "request LOC", "request PAR"};
    for (const char* code : approaches) {
        if (req.compare(0, 11, code) != 0) continue;
        const int n = find_navaid(name);
        if (n < 0) return say_again(s, req, name);
        // Character 8 is the first letter after "request ", so only PAR sets the flag; ILS and LOC
        // are handled alike.
        return vector_approach(s, req, n, code[8] == 'P');
    }

    if (starts(req, "WIN")) {
        app_wind(s);
        s += ".";
    } else if (starts(req, "ALT")) {
        app_altimeter(s);
        s += ".";
    } else if (starts(req, "MIS")) {
        s += "understand missed approach. Hold as published. Say intentions when able.";
        close_plan();
    } else if (starts(req, "DEC")) {
        answer_dec(s);
    } else if (starts(req, "CAR")) {
        answer_boat(s, 0);
    } else if (starts(req, "FRI")) {
        answer_boat(s, 1);
    } else if (starts(req, "TAN")) {
        answer_tanker(s);
    } else if (starts(req, "BRI")) {
        answer_lights(s, true);
    } else if (starts(req, "DIM")) {
        answer_lights(s, false);
    } else {
        s += "say again please";
    }
    speak(s);
}

// ---- 5. traffic calls ----

int make_random_call(int can_be_us, int can_change_frq)
{
    if (mnw.totl_time < mnw.verbal_timeout) return 0;
    static const char* const clocks[5] = {"10 o-clock,", "11 o-clock,", "12 o-clock,", "1 o-clock,", "2 o-clock,"};
    const int kind = 1 + rand_below(8);
    std::string s;
    int us = 0;
    switch (kind) {
    case 1:
        start_command_string(s, 0);
        s += "squawk 1 2 0 0 good day.";
        break;
    case 2:
        start_command_string(s, 0);
        s += "reset transponder squawk ";
        app_squawk(s);
        s += ".";
        break;
    case 3:
        start_command_string(s, 0);
        s += "you have traffic at your ";
        s += clocks[rand_below(5)];
        s += " should be no factor.";
        break;
    case 4:
    case 5:
    case 6: {
        const double ft = flt[0].dob_y * con.mtrstoft;
        // The negated test also turns away a nan altitude. The kind has been drawn by now, but
        // nothing is spoken.
        if (!(ft < 20000.0)) return 0;
        // The short circuit means a draw is made only when can_be_us is set, so the flag also
        // changes which draws feed the rest of the call.
        us = can_be_us && rand_ratio() < 0.1;
        start_command_string(s, us);
        int d = rand_below(91) - 45;
        // Pushes turns of under 20 degrees out to 20 so that the instruction is a real turn: -7
        // becomes -20, and 0 becomes 20.
        if (d >= -20 && d <= 20) d = d < 0 ? -20 : 20;
        const int h = (int)wrap360(trunc_int(d + finite_or(flt[0].psi_act_mag, 0.0)));
        app_turn(s, h, 10);
        s += " vectors around a ";
        app_rand_plane(s, (float)ft);
        // The traffic is placed ahead or on the side away from the turn: 25 degrees right puts it
        // at 10 o-clock, 40 right at 11, 25 left at 1 and 40 left at 12.
        s += d < -30 ? " at your 12 o-clock." : d < 0 ? " at your 1 o-clock." : d < 30 ? " at your 10 o-clock." : " at your 11 o-clock.";
        break;
    }
    default: {
        us = can_be_us && can_change_frq && rand_ratio() < 0.1;
        start_command_string(s, us);
        s += "contact center on ";
        // Gives 118 to 134, and the next line hundredths from 00 to 95 in steps of 5.
        const int f1 = 118 + rand_below(17);
        const int f2 = 5 * rand_below(20);
        app_freq(s, f1, f2);
        s += ".";
        if (us) atc.waiting_new_frq = 1;
        us = 0;   // a new frequency is no turn
        break;
    }
    }
    speak(s);
    return us;
}

void app_rand_plane(std::string& input, float z)
{
    static const char* const types[26] = {
        "Cessna 152",     "Cessna 172",    "Piper Warrior", "Piper Archer", "Piper Arrow",   "Beech Duke",
        "Tobago",         "Trinidad",      "Mooney",        "Glasair",      "Lancair",       "Beech Duchess",
        "Beech Baron",    "Cessna 310",    "Cessna 414",    "Pilatus PC 12", "Beech Starship", "Piaggio Avanti",
        "Lear 35",        "Lear 55",       "Cessna Citation", "Boeing 727", "Boeing 737",    "Boeing 757",
        "Boeing 767",     "Airbus A-300"};
    const bool low = z < 10000.0f;
    // The two ranges overlap: entries 11 to 17, from the Beech Duchess to the Piaggio Avanti, can
    // turn up at any altitude. A nan altitude counts as high.
    input += types[low ? rand_below(18) : 11 + rand_below(15)];
}
