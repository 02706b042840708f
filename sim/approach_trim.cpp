// Trim by flying: the flight model holds no closed form of its own equilibrium, so the
// start flies the aircraft frame after frame from the same point on the path and leans
// each control against what the frame does to it, until nothing moves.
#include "sim/approach_trim.h"

#include <cmath>
#include <cstring>
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/flight_reset.h"
#include "flightmodel/physics_step.h"
#include "render/world_frame.h"
#include "render/world_math.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"

static constexpr float SETTLE_S = 20.0f;   // the engine speed settles within this
static constexpr float AVERAGE_S = 5.0f;   // the last seconds give the trim
static constexpr float DT = 0.02f;

static void along_path(flt_struct& f, float V, float gamma_deg)
{
    const float g = gamma_deg * con.degtorad, p = f.psi * con.degtorad;
    f.vx = V * cosf(g) * sinf(p);
    f.vy = -V * sinf(g);
    f.vz = -V * cosf(g) * cosf(p);
}

void trim_for_approach(float gamma_deg)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    static flt_struct start;   // a large record: kept off the stack
    start = f;
    const float V0 = f.V_msc;
    if (!(V0 > 1.0f)) return;

    // What flying in place touches outside the flight record, put back afterwards.
    const float totl_time = mnw.totl_time, dis = mnw.dis_travelled, prd = mnw.prd_FM;
    const int puff1 = mnw.puff1, first = mnw.first_miss_cycle;
    const float yk[3] = {mnw.YK_ptch, mnw.YK_roll, mnw.YK_hdng};
    float lines[2][2][3], jet_vel[3];
    memcpy(lines[0], env.jet_line, sizeof lines[0]);
    memcpy(lines[1], env.tow_line, sizeof lines[1]);
    memcpy(jet_vel, env.jet_vel, sizeof jet_vel);
    mnw.puff1 = 0;
    mnw.first_miss_cycle = 0;   // no gyro errors drawn for a flight that is not flown
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;

    WORLD_math_per_frame();   // the air where the aircraft starts, not where the last flight ended
    // Each frame starts on the path at the approach speed, wings level with no rotation;
    // what the frame then does to the velocity and the rates is the imbalance, and each
    // control leans against its own part of it: the throttle against the acceleration
    // along the path, the pitch against the one across it, the elevator trim against the
    // pitch it starts, the aileron trim against the roll.
    float the = f.the, thr = f.CONT_thro_ref[0];
    double sum_the = 0, sum_elev = 0, sum_ail = 0, sum_thr = 0;
    int n_avg = 0;
    const int frames = (int)lroundf(SETTLE_S / DT), avg_from = (int)lroundf((SETTLE_S - AVERAGE_S) / DT);
    const int engines = intlim(v.num_engines, 0, VEH_ENGINES);
    const float g = gamma_deg * con.degtorad;
    for (int n = 0; n < frames; n++) {
        f.dob_x = start.dob_x;
        f.dob_y = start.dob_y;
        f.dob_z = start.dob_z;
        f.phi = 0.0f;
        f.the = the;
        f.P = f.Q = f.R = 0.0f;
        init_quaternion(f.psi, f.the, f.phi, f.q);
        along_path(f, V0, gamma_deg);
        const float vx = f.vx, vy = f.vy, vz = f.vz;
        for (int e = 0; e < engines; e++) f.CONT_thro_ref[e] = thr;
        mnw.prd_FM = DT;
        update_autopilot(0);   // every mode off: the control mixing and the engine automation
        update_def_angles(0);
        update_with_fullsim2(0);
        // Accelerations along and across the path (across: up, square to it), m/s^2.
        const float p = f.psi * con.degtorad;
        const float ax = (f.vx - vx) / DT, ay = (f.vy - vy) / DT, az = (f.vz - vz) / DT;
        const float h = ax * sinf(p) - az * cosf(p);   // horizontal, along the heading
        const float along = h * cosf(g) - ay * sinf(g);
        const float across = h * sinf(g) + ay * cosf(g);
        if (!std::isfinite(along + across + f.Q + f.P)) break;
        the = fltlim(the - 0.3f * across, -30.0f, 30.0f);
        f.elev_trim = fltlim(f.elev_trim - 0.01f * f.Q, -v.min_trim_elev, v.max_trim_elev);
        f.ailn_trim = fltlim(f.ailn_trim - 0.005f * f.P, -v.min_trim_ailn, v.max_trim_ailn);
        thr = fltlim(thr - 0.01f * along, 0.0f, v.throt_max_FWD);
        if (n >= avg_from) {
            sum_the += the;
            sum_elev += f.elev_trim;
            sum_ail += f.ailn_trim;
            sum_thr += thr;
            n_avg++;
        }
    }
    if (n_avg == 0) {   // the flying went bad: the start as the placing left it
        f = start;
        FM_reset_for_flight();
        return;
    }
    const flt_struct settled = f;

    f = start;
    f.the = (float)(sum_the / n_avg);
    f.elev_trim = (float)(sum_elev / n_avg);
    f.ailn_trim = (float)(sum_ail / n_avg);
    for (int e = 0; e < engines; e++) {
        f.CONT_thro_ref[e] = f.CONT_thro_use[e] = (float)(sum_thr / n_avg);
        f.ENGN_tacrad[e] = settled.ENGN_tacrad[e];
        f.POINT_tac_rad[e] = settled.POINT_tac_rad[e];
        f.ENGN_N1_[e] = settled.ENGN_N1_[e];
        f.ENGN_N2_[e] = settled.ENGN_N2_[e];
    }
    f.flap_rat = settled.flap_rat;
    along_path(f, V0, gamma_deg);
    init_quaternion(f.psi, f.the, f.phi, f.q);
    f.cos_the = cosf(f.the * con.degtorad);
    update_def_angles(0);

    mnw.totl_time = totl_time;
    mnw.dis_travelled = dis;
    mnw.prd_FM = prd;
    mnw.puff1 = puff1;
    mnw.first_miss_cycle = first;
    mnw.YK_ptch = yk[0], mnw.YK_roll = yk[1], mnw.YK_hdng = yk[2];
    memcpy(env.jet_line, lines[0], sizeof lines[0]);
    memcpy(env.tow_line, lines[1], sizeof lines[1]);
    memcpy(env.jet_vel, jet_vel, sizeof jet_vel);
    FM_reset_for_flight();   // nothing of the flight flown in place is remembered
}
