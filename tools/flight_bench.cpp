// flight_bench: flies one aircraft headless with the simulator's own flight model.
// It loads an aircraft into slot 0, places it over flat ground in the standard
// atmosphere, runs frames at a fixed period with scripted control inputs and prints a
// CSV trace; "Skyvale.out" in the current folder gets the build report and a cycle dump.
//
//   flight_bench [--app FOLDER] [--acf PATH] [--frames N] [--period S] [--alt M]
//                [--speed MPS] [--heading DEG] [--pitch DEG] [--script FILE]
//                [--dump-frame K] [--every K] [--csv FILE] [--surface CODE] [--mass KG]
//                [--planet 0|1] [--elevation M]
//                [--hangar X,Z,PSI]
//
// --acf is below the application folder with ':' separators (default: the default
// aircraft); --alt 0 starts resting on the gear on a paved runway (the surface code a
// runway start gives, no bumps), with the parking brake set when the speed is under
// 1 m/s ("brake 0" releases it). --surface sets the ground's surface code (a runway
// code, or 0-49 for open terrain; in the air the default is terrain 0). --mass sets the
// aircraft's mass in all through its payload, within its empty and maximum masses
// (default: the load's half payload and half fuel). --planet 1 flies on Mars (its
// gravity, air and speed of sound); --elevation puts the flat ground that many metres
// above the planet's datum for the air's sake (MAR1 lies at -8,500 m). --hangar stands
// the built-in hangar at (X, Z) m turned by PSI degrees: its roof carries the aircraft as
// the scene's once-a-frame roof test finds it. The script has one event a line,
// "time control value" (seconds of flight time), '#' starting a comment; controls:
// ptch roll hdng (the yoke and pedals, -1..1), throttle, flaps, speedbrake (ratios),
// gear (0/1), brake, elev_trim, dump (1: a cycle dump of the next frame), kick_ptch,
// kick_hdng (1: the stability kick and its report).
//
// The aircraft starts as the simulator's flight start leaves it: engines running at
// idle, systems up, autopilot modes off; each frame runs the simulator's order.
// A strike on the ground harder than the gear can take (touching down faster than
// 15 m/s, the simulator's crash, or the centre of gravity below the ground) ends the
// run after that frame's row with a line on standard error and exit code 3.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/acf.h"
#include "aircraft/plane_load.h"
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "graphics2d/texture.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/text_helpers.h"
#include "tools/bench_start.h"
#include "flightmodel/ground_query.h"
#include "world/objects.h"
#include "world/world_lists.h"

#ifndef SV_APP_DIR
#define SV_APP_DIR "."
#endif

struct event_struct { float t; std::string control; float value; };

static bool read_script(const char* path, std::vector<event_struct>& out)
{
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        n++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream s(line);
        event_struct e;
        if (!(s >> e.t)) continue;     // an empty or comment line
        if (!(s >> e.control >> e.value)) {
            fprintf(stderr, "flight_bench: %s line %d: want \"time control value\"\n", path, n);
            return false;
        }
        out.push_back(e);
    }
    return true;
}

static void apply(const event_struct& e)
{
    flt_struct& f = flt[0];
    const std::string& c = e.control;
    if (c == "ptch") mnw.YK_ptch = e.value;   // the mixing stage makes the control requests
    else if (c == "roll") mnw.YK_roll = e.value;
    else if (c == "hdng") mnw.YK_hdng = e.value;
    else if (c == "throttle") for (float& t : f.CONT_thro_ref) t = e.value;
    else if (c == "flaps") f.flap_rqst = e.value;
    else if (c == "speedbrake") f.sbrk_rqst = e.value;
    else if (c == "gear") f.gear_handle = e.value != 0.0f;
    else if (c == "brake") f.parkbrake = e.value;
    else if (c == "elev_trim") f.elev_trim = e.value;
    else if (c == "dump") mnw.cyc_out = e.value != 0.0f;
    else if (c == "kick_ptch") msc.stab_ptch_test = e.value != 0.0f ? 2 : 0;
    else if (c == "kick_hdng") msc.stab_hdng_test = e.value != 0.0f ? 2 : 0;
}

// The world's per-frame air data at the aircraft, from the standard day, the ground
// elevation metres above the datum.
static double ground_elevation;
static void standard_air(double y)
{
    float T, P, rho, a;
    find_local_air(env.planet, (float)(y + ground_elevation), &T, &P, &rho, &a);
    con.lcl_T_cel = T;
    con.lcl_P_pas = P;
    con.lcl_r_met = rho;
    con.lcl_sig = rho / con.sl_r_met;
    con.lcl_a = a;
    const double r = con.planet_rad + y;
    con.lcl_g = (float)(con.planet_mu / (r * r));
}

static void place(double alt, float speed, float psi, float the)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    f.update_type = 0;
    f.dob_x = f.dob_z = 0.0;
    f.dob_y = alt > 0.0 ? alt : v.h_eqlbm;
    f.dob_lat = env.lat_sou + lat_secs_os[0];
    f.dob_lon = env.lon_wes + lon_secs_os[0];
    f.dob_ele = f.dob_y;
    f.psi = psi;
    f.the = the;
    f.phi = 0.0f;
    init_quaternion(f.psi, f.the, f.phi, f.q);
    const float d = con.degtorad;
    f.vx = speed * sinf(psi * d) * cosf(the * d);
    f.vy = speed * sinf(the * d);
    f.vz = -speed * cosf(psi * d) * cosf(the * d);
    f.parkbrake = alt <= 0.0 && speed < 1.0f ? 1.0f : 0.0f;   // as the flight start does, standing on dry land
    mnw.miss_time = 0.0f;
    mnw.first_miss_cycle = 1;
    mnw.cntr_FM = 0;
}

// Past a crash the model has nothing true to say: the airframe flies on through the
// ground, spinning at thousands of degrees a second. The simulator's own rule.
static constexpr float CRASH_SINK_MPS = 15.0f;
static const char* crash(const flt_struct& f)
{
    if (f.onground_any && f.vy < -CRASH_SINK_MPS) return "it struck the ground faster than the gear can take";
    if (f.dob_y < f.terrain_y_cg) return "its centre of gravity went below the ground";
    return nullptr;
}

static void csv_header(FILE* o)
{
    fprintf(o, "t_s,x_m,y_m,z_m,psi_deg,the_deg,phi_deg,vx_mps,vy_mps,vz_mps,V_mps,TAS_mps,KIAS,alpha_deg,"
               "beta_deg,P_dps,Q_dps,R_dps,f_axial_N,f_side_N,f_normal_N,L_Nm,M_Nm,N_Nm,g_nrml,mass_kg,"
               "power0_W,thrust0_N,disc0_rps,N1_0_pct,fuel_kg,engn0_rps,drive_trq0_Nm,prop_trq0_Nm,redline0_rps\n");
}

static void csv_row(FILE* o, float t)
{
    const flt_struct& f = flt[0];
    const float fa = f.faxil_prop_acf + f.faxil_aero_acf + f.faxil_gear_acf;
    const float fs = f.fside_prop_acf + f.fside_aero_acf + f.fside_gear_acf;
    const float fn = f.fnrml_prop_acf + f.fnrml_aero_acf + f.fnrml_gear_acf;
    fprintf(o, "%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.4f,%.4f,%.4f,%.4f,%.4f,%.2f,%.3f,%.3f,%.3f,%.3f,%.3f,"
               "%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,%.4f,%.2f,%.1f,%.2f,%.3f,%.2f,%.3f,%.3f,%.3f,%.3f,%.3f\n",
            t, f.dob_x, f.dob_y, f.dob_z, f.psi, f.the, f.phi, f.vx, f.vy, f.vz, f.V_msc, f.AV_msc, f.v_ind_kts,
            f.alpha, f.beta, f.P, f.Q, f.R, fa, fs, fn, f.L, f.M, f.N, f.g_nrml, f.m_total, f.ENGN_power[0],
            f.POINT_thrust[0], f.POINT_tac_rad[0], f.ENGN_N1_[0], f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2],
            f.ENGN_tacrad[0], f.POINT_driv_TRQ[0], f.POINT_drag_TRQ[0], veh[0].RSC_redline_ENGN);
}

// The hangar's commands without compiling them (no window here), and its instance.
static void place_hangar(const float* xzpsi)
{
    vec_mod.assign(1, vec_mod_struct{});
    snprintf(vec_mod[0].path, sizeof vec_mod[0].path, "hangar");
    vec_mod[0].vec_lod.resize(1);
    vec_mod[0].vec_lod[0].dis_far_sqr = 1e8f;
    build_cmd_restart();
    int C = 0;
    build_default_object(94, 0, "hangar", 0, 0, &C);
    float vx, vy, vz;
    int i = 0, j = 0;
    const float y = find_local_y(xzpsi[0], xzpsi[1], &vx, &vy, &vz, &i, &j, 0);
    buc[i][j].vec_ins.push_back(vec_ins_struct{0, {xzpsi[0], y, xzpsi[1], xzpsi[2]}});
}

int main(int argc, char** argv)
{
    std::string app = SV_APP_DIR, acf, script, csv;
    int frames = 500, dump_frame = 1, every = 1;
    double alt = 1000.0;
    float period = 0.02f, speed = 50.0f, heading = 0.0f, pitch = 0.0f, mass = 0.0f;
    int surface = 0, planet = 0;
    bool have_mass = false, have_surface = false, have_hangar = false;
    float hangar[3] = {0, 0, 0};
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!next) {
            fprintf(stderr, "flight_bench: %s needs a value\n", a.c_str());
            return 2;
        }
        i++;
        if (a == "--app") app = next;
        else if (a == "--acf") acf = next;
        else if (a == "--frames") frames = atoi(next);
        else if (a == "--period") period = (float)atof(next);
        else if (a == "--alt") alt = atof(next);
        else if (a == "--speed") speed = (float)atof(next);
        else if (a == "--heading") heading = (float)atof(next);
        else if (a == "--pitch") pitch = (float)atof(next);
        else if (a == "--script") script = next;
        else if (a == "--dump-frame") dump_frame = atoi(next);
        else if (a == "--every") every = atoi(next) > 0 ? atoi(next) : 1;
        else if (a == "--csv") csv = next;
        else if (a == "--planet" && (std::string(next) == "0" || std::string(next) == "1")) planet = atoi(next);
        else if (a == "--elevation" && std::isfinite(atof(next)) && fabs(atof(next)) < 20000.0) ground_elevation = atof(next);
        else if (a == "--hangar") {
            char tail = 0;
            if (sscanf(next, "%f,%f,%f%c", &hangar[0], &hangar[1], &hangar[2], &tail) != 3 || !std::isfinite(hangar[0]) ||
                !std::isfinite(hangar[1]) || !std::isfinite(hangar[2])) {
                fprintf(stderr, "flight_bench: --hangar wants X,Z,PSI, not %s\n", next);
                return 2;
            }
            have_hangar = true;
        }
        else if (a == "--surface" || a == "--mass") {
            char* end = nullptr;
            const double x = strtod(next, &end);
            const bool whole = x == std::floor(x) && fabs(x) < 1e6;
            if (end == next || *end || !std::isfinite(x) || (a == "--surface" && !whole)) {
                fprintf(stderr, "flight_bench: %s wants a %snumber, not %s\n", a.c_str(),
                        a == "--surface" ? "whole " : "", next);
                return 2;
            }
            if (a == "--mass") mass = (float)x, have_mass = true;
            else surface = (int)x, have_surface = true;
        }
        else {
            fprintf(stderr, "flight_bench: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (!(period >= 0.001f && period <= 0.08f)) {
        fprintf(stderr, "flight_bench: the period must lie within 0.001..0.08 s\n");
        return 2;
    }
    std::vector<event_struct> events;
    if (!script.empty() && !read_script(script.c_str(), events)) {
        fprintf(stderr, "flight_bench: cannot use the script %s\n", script.c_str());
        return 2;
    }
    static const char* const controls[] = {"ptch", "roll", "hdng", "throttle", "flaps", "speedbrake", "gear",
                                           "brake", "elev_trim", "dump", "kick_ptch", "kick_hdng"};
    for (const event_struct& e : events) {
        bool known = false;
        for (const char* c : controls) known = known || e.control == c;
        if (!known) {
            fprintf(stderr, "flight_bench: unknown control %s\n", e.control.c_str());
            return 2;
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const event_struct& a, const event_struct& b) { return a.t < b.t; });
    if (!app.empty() && app.back() != '/') app += '/';

    BENCH_headless(app.c_str(), planet);
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, acf.empty() ? ACF_DEF_PLN_PATH : acf.c_str());
    load_plane(0);
    WORLD_flat_ground();
    if (!have_surface) surface = alt > 0.0 ? 0 : BENCH_PAVED;
    if (!BENCH_set_surface(surface)) {
        fprintf(stderr, "flight_bench: no surface has the code %d (runways 154-156, 162-171, 177; terrain 0-49)\n",
                surface);
        return 2;
    }
    char why[160];
    if (have_mass && !BENCH_set_mass(mass, why, (int)sizeof why)) {
        fprintf(stderr, "flight_bench: --mass %.1f refused: %s\n", mass, why);
        return 2;
    }
    if (have_hangar) place_hangar(hangar);
    standard_air(alt > 0.0 ? alt : 0.0);
    place(alt, speed, heading, pitch);
    BENCH_flight_start();

    FILE* out = csv.empty() ? stdout : fopen(csv.c_str(), "w");
    if (!out) {
        fprintf(stderr, "flight_bench: cannot write %s\n", csv.c_str());
        return 2;
    }
    csv_header(out);
    csv_row(out, 0.0f);
    size_t next_event = 0;
    float t = 0.0f, last_tick = 0.0f;
    bool crashed = false;
    for (int frame = 1; frame <= frames; frame++) {
        while (next_event < events.size() && events[next_event].t <= t) apply(events[next_event++]);
        if (frame == dump_frame) mnw.cyc_out = 1;
        mnw.puff1 = t - last_tick >= 1.0f;
        if (mnw.puff1) last_tick = t;
        standard_air(flt[0].dob_y);
        if (have_hangar) {   // the scene's surface pass: the ground, then the roofs
            BENCH_set_surface(surface);
            OBJ_hard_tops_near_user();
        }
        mnw.prd_FM = period;
        update_autopilot(0);               // the cycle's order: the control mixing and the engine
        update_def_angles(0);              // automation, the surfaces move, then the physics
        update_with_fullsim2(0);
        flt[0].dob_ele = flt[0].dob_y;     // the cycle's geodetic update, on flat ground
        mnw.first_miss_cycle = 0;
        mnw.cntr_FM++;
        t += period;
        const char* why = crash(flt[0]);
        if (frame % every == 0 || why) csv_row(out, t);
        if (why) {
            fprintf(stderr, "flight_bench: crashed at %.2f s: %s (%.1f m/s down, %.2f m above the ground); the run "
                    "stops\n", t, why, -flt[0].vy, flt[0].dob_y - flt[0].terrain_y_cg);
            crashed = true;
            break;
        }
    }
    if (out != stdout) fclose(out);
    cyc.close();
    xer.close();
    return crashed ? 3 : 0;
}
