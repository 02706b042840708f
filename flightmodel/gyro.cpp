// Gyro rotor speed and the indications it allows.
#include "flightmodel/gyro.h"

#include <cmath>
#include <cstring>
#include "flightmodel/fm_services.h"
#include "panel/gauges/electrics.h"
#include "render/sky.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"

// Degrees a slowing rotor tilts toward, per system. Drawn in every call of a flight's
// first frame and fixed for the rest of the flight; 0 at program start.
static float the_fail_err[2];
static float phi_fail_err[2];

void FM_reset_gyros()
{
    the_fail_err[0] = the_fail_err[1] = 0.0f;
    phi_fail_err[0] = phi_fail_err[1] = 0.0f;
}

// Uniform over -span..span, pushed out of -15..15: a tilt big enough to notice.
static float draw_error(float span)
{
    const float e = (float)RAND_next() * (2.0f * span) / 32767.0f - span;
    if (e >= -15.0f && e <= 15.0f) return e < 0.0f ? -15.0f : 15.0f;
    return e;
}

static void draw_errors()
{
    for (float& e : the_fail_err) {
        e = draw_error(45.0f);
        if (e < 0.0f) e = draw_error(45.0f);   // a second chance: nose-up tilts three times in four
    }
    for (float& e : phi_fail_err) e = draw_error(30.0f);
}

// The attitude relative to the local vertical at the aircraft, which differs from the
// region frame's by the turn of the vertical between the region's centre and here.
static void local_attitude(const flt_struct& f, float* psi, float* the, float* phi)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const float latc = env.lat_sou + lat_secs_os[pl];
    const float lonc = env.lon_wes + lon_secs_os[pl];
    // Both systems ask within one sub-step: the last answer is kept, keyed by the bits
    // of everything it is worked out from.
    static bool made;
    static float key[8], last[3];
    const float now[8] = {latc, lonc, (float)f.dob_lat, (float)f.dob_lon, f.q[0], f.q[1], f.q[2], f.q[3]};
    if (!made || memcmp(now, key, sizeof now) != 0) {
        float s[4], q[4];
        axis_shift_to_quat(latc - (float)f.dob_lat, lonc - (float)f.dob_lon, s);
        s[1] = -s[1];
        s[2] = -s[2];
        s[3] = -s[3];
        mul_quat(s, f.q, q);
        quat_to_euler(q, &last[0], &last[1], &last[2]);
        memcpy(key, now, sizeof key);
        made = true;
    }
    *psi = last[0];
    *the = last[1];
    *phi = last[2];
}

void manage_gyro(int gyro_sys)
{
    if (gyro_sys != 0 && gyro_sys != 1) return;
    const int s = gyro_sys;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float dt = mnw.prd_FM;

    if (mnw.first_miss_cycle) draw_errors();

    // Spin-up in 5 s, run-down in 60 s, less a constant friction loss.
    const float k = f.gyro_force[s] > f.gyro_spin[s] ? dt / 5.0f : dt / 60.0f;
    f.gyro_spin[s] = fltlim(k * f.gyro_force[s] + (1.0f - k) * (f.gyro_spin[s] - 0.0025f * dt), 0.0f, 1.0f);

    float psi_loc, the_loc, phi_loc;
    local_attitude(f, &psi_loc, &the_loc, &phi_loc);
    psi_loc += env.mag_var;

    // The share of the gap closed per call: all of it at half speed and above.
    const float spin_pwr = sqrtf(fltlim(2.0f * f.gyro_spin[s], 0.0f, 1.0f));
    const float g = spin_pwr * spin_pwr;
    const float d_the = fltwrap(g * ((the_fail_err[s] * (1.0f - spin_pwr) + the_loc) - f.the_ind[s]), -180.0f, 180.0f);
    const float d_phi = fltwrap(g * ((phi_fail_err[s] * (1.0f - spin_pwr) + phi_loc) - f.phi_ind[s]), -180.0f, 180.0f);
    const float d_psi = fltwrap(g * (psi_loc + f.dg_drift[s] - f.psi_ind_mag[s]), -180.0f, 180.0f);

    const bool powered = s == 0 || inverter_working(f, v);   // the electric horizon needs a working inverter
    if (f.fail_stat[2] != FLT_FAILED && powered) {
        f.the_ind[s] = fltwrap(f.the_ind[s] + d_the, -180.0f, 180.0f);
        f.phi_ind[s] = fltwrap(f.phi_ind[s] + d_phi, -180.0f, 180.0f);
    }
    if (f.fail_stat[5] != FLT_FAILED) f.psi_ind_mag[s] = fltwrap(f.psi_ind_mag[s] + d_psi, 0.0f, 360.0f);
    f.the_ind[s] = fltlim(f.the_ind[s], -55.0f, 55.0f);
}
