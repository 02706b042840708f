/*
 * Flies a fixed flight script on slot 0 of the shared records and turns the result into rows that
 * can be saved as CSV and read back. Loading comes first, then the start state, then the flight,
 * because each step builds on the records the one before it left. In each frame the pilot writes
 * only control requests such as yoke, pedals, throttle and brake, and the simulator's own update
 * calls turn them into motion that the next frame's pilot reads.
 */
#include "tests/flightmodel/trace_flight.h"

#include <time.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "aircraft/plane_load.h"
#include "flightmodel/autopilot.h"
#include "flightmodel/def_angles.h"
#include "flightmodel/physics_step.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/ground_fixture.h"
#include "tools/bench_start.h"

void TRACE_load(const char* app_dir, const char* acf_below_app)
{
    FM_setup(0.0);
    FIX_tables();
    TEX_align_buffers();
    snprintf(app_path, sizeof app_path, "%s", app_dir);
    C_printf(acf_path, sizeof acf_path, "%sAircraft:", app_path);
    C_printf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    C_printf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path);
    C_printf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path);
    // load_plane gets only the slot number, so the path must already be in the record.
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, acf_below_app);
    load_plane(0);
    GRID_plane(0.0f, 0.0f, 0.0f);
}

void TRACE_start()
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    FIX_rest_on_ground(v.h_eqlbm);
    BENCH_set_surface(BENCH_PAVED);
    BENCH_flight_start();
    f.dob_ele = f.dob_y;
    f.parkbrake = 1.0f;
    for (float& t : f.CONT_thro_ref) t = 0.0f;
    // Clocks and yoke left over from an earlier flight in the same process would make this one
    // differ.
    mnw.miss_time = 0.0f;
    mnw.totl_time = 0.0f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    mnw.cntr_FM = 0;
    FM_set_air(f.dob_y);
}

namespace {

// The pilot: attitude loops on the yoke and pedals, each with a little integral.
struct pilot_struct {
    // Both integrals are in yoke units and held to full travel, which bounds their wind-up.
    float p_int = 0.0f, r_int = 0.0f;

    void pitch_to(float the_des, float dt)
    {
        const flt_struct& f = flt[0];
        const float de = the_des - f.the;
        p_int = fltlim(p_int + 0.02f * de * dt, -1.0f, 1.0f);
        // Level and 8 deg short of the target with no pitch rate, the proportional part is 0.4 of
        // full yoke and the integral adds 0.16 per second.
        mnw.YK_ptch = fltlim(p_int + 0.05f * de - 0.02f * f.Q, -1.0f, 1.0f);
    }
    void bank_to(float phi_des, float dt)
    {
        const flt_struct& f = flt[0];
        const float de = phi_des - f.phi;
        r_int = fltlim(r_int + 0.005f * de * dt, -1.0f, 1.0f);
        mnw.YK_roll = fltlim(r_int + 0.03f * de - 0.01f * f.P, -1.0f, 1.0f);
    }
    // The pedals on north along x = 0 on the ground, against the slip in the air.
    void pedals(bool on_ground)
    {
        const flt_struct& f = flt[0];
        if (on_ground) {
            // Each metre off the centreline shifts the wanted heading by one degree, up to 5: at x
            // = 2 m a heading of 358 gives 2 - 2 = 0, so the pedals rest while the nose points
            // back to the line.
            const float dpsi = fltwrap(0.0f - f.psi, -180.0f, 180.0f) - fltlim((float)f.dob_x, -5.0f, 5.0f);
            mnw.YK_hdng = fltlim(0.3f * dpsi - 0.1f * f.R, -1.0f, 1.0f);
        } else {
            mnw.YK_hdng = fltlim(-0.05f * f.beta, -1.0f, 1.0f);
        }
    }
};

// The script by time: brake off and full throttle at 2 s, rotation at 55 kt, the climb,
// a left turn from 60 s, a right turn from 100 s, level at reduced power from 140 s,
// a gentle left turn from 170 s.
void pilot_frame(pilot_struct& p, float t, float dt)
{
    flt_struct& f = flt[0];
    // After 40 s the time alone decides, so a low pass cannot bring back the runway steering.
    const bool airborne = f.y_agl_mtr > 3.0f || t > 40.0f;
    if (t >= 2.0f) {
        f.parkbrake = 0.0f;
        for (float& th : f.CONT_thro_ref) th = t < 140.0f ? 1.0f : 0.7f;
    }
    // Past the runway's end the ground is open terrain, as the scene then finds it.
    if (env.over_obs && f.dob_z < -1500.0) BENCH_set_surface(0);
    p.pedals(!airborne);
    if (t < 2.0f) return;
    // Until rotation the attitude loops do not run, so their integrals cannot build up during the
    // roll.
    if (!airborne && f.v_ind_kts < 55.0f) return;
    float the_des = 8.0f, phi_des = 0.0f;
    if (t >= 60.0f && t < 100.0f) phi_des = -25.0f;
    else if (t >= 100.0f && t < 140.0f) phi_des = 25.0f;
    // Adding alpha makes the target a climb angle instead of a pitch angle: at 500 m it is 0.02 x
    // 100 = 2 deg, and the 3 deg limit holds from 150 m off the 600 m level.
    if (t >= 140.0f) the_des = fltlim(0.02f * (600.0f - (float)f.dob_y), -3.0f, 3.0f) + f.alpha;
    if (t >= 170.0f) phi_des = -15.0f;
    p.pitch_to(the_des, dt);
    p.bank_to(phi_des, dt);
}

trace_row_struct row_now(float t)
{
    const flt_struct& f = flt[0];
    // The values are matched to the row's fields by position, so the order must follow the struct.
    return {t, f.dob_x, f.dob_y, f.dob_z, f.psi, f.the, f.phi, f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.AV_msc, f.alpha};
}

double thread_cpu_s()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec + 1e-9 * (double)ts.tv_nsec;
}

}  // namespace

double TRACE_fly(std::vector<trace_row_struct>* rows, int frames)
{
    pilot_struct pilot;
    const float dt = TRACE_PERIOD_S;
    float t = 0.0f, last_tick = 0.0f;
    if (rows) rows->push_back(row_now(0.0f));
    const double c0 = thread_cpu_s();
    for (int n = 1; n <= frames; n++) {
        pilot_frame(pilot, t, dt);
        FM_set_air(flt[0].dob_y);
        // True for a single frame about once per simulated second.
        mnw.puff1 = t - last_tick >= 1.0f;
        if (mnw.puff1) last_tick = t;
        mnw.prd_FM = dt;
        // Mixing, then surface angles, then physics: this order lets the yoke set above act within
        // the same frame.
        update_autopilot(0);   // the control mixing and the engine automation
        update_def_angles(0);
        update_with_fullsim2(0);
        flt[0].dob_ele = flt[0].dob_y;
        mnw.first_miss_cycle = 0;
        mnw.cntr_FM++;
        // Computed from the frame count, since adding dt 12000 times would pile up rounding error.
        t = (float)n * dt;
        if (rows && n % 60 == 0) rows->push_back(row_now(t));
    }
    return thread_cpu_s() - c0;
}

void TRACE_write(FILE* out, const std::vector<trace_row_struct>& rows)
{
    fprintf(out, "t_s,x_m,y_m,z_m,psi_deg,the_deg,phi_deg,vx_mps,vy_mps,vz_mps,P_dps,Q_dps,R_dps,AV_msc,alpha_deg\n");
    for (const trace_row_struct& r : rows)
        fprintf(out, "%.9g,%.17g,%.17g,%.17g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g\n", r.t_s, r.x_m,
                r.y_m, r.z_m, r.psi_deg, r.the_deg, r.phi_deg, r.vx_mps, r.vy_mps, r.vz_mps, r.P_dps, r.Q_dps, r.R_dps,
                r.AV_msc, r.alpha_deg);
}

// Rows are appended without clearing, and those read before a malformed line stay in the vector.
bool TRACE_read(const std::string& path, std::vector<trace_row_struct>* rows)
{
    std::ifstream in(path);
    std::string line;
    // The header line is skipped without checking its names.
    if (!in || !std::getline(in, line)) return false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream s(line);
        trace_row_struct r;
        if (!(s >> r.t_s >> r.x_m >> r.y_m >> r.z_m >> r.psi_deg >> r.the_deg >> r.phi_deg >> r.vx_mps >> r.vy_mps >>
              r.vz_mps >> r.P_dps >> r.Q_dps >> r.R_dps >> r.AV_msc >> r.alpha_deg))
            return false;
        rows->push_back(r);
    }
    return !rows->empty();
}
