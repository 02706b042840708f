#include "sim/net_extrapolate.h"

#include "shell/HL_TYPES.h"
#include "shell/alert.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"

void update_with_soft_net(int p)
{
    if (p == 0) {
        __MACIBM_alert(0, "I cannot do a update_with_soft_net with replay with p==0!", "", "", "", ALERT_FATAL, "integ_acf", 320);
        return;
    }
    if (p < 0 || p >= ACF_SLOTS) return;
    flt_struct& f = flt[p];
    const float dt = mnw.prd_FM;
    // The rates are Euler-angle rates, each turning its own angle.
    f.the = fltwrap(f.the + f.Q * dt, -180.0f, 180.0f);
    f.psi = fltwrap(f.psi + f.R * dt, 0.0f, 360.0f);
    f.phi = fltwrap(f.phi + f.P * dt, -180.0f, 180.0f);
    f.dob_x += (double)dt * f.vx;
    f.dob_y += (double)dt * f.vy;
    f.dob_z += (double)dt * f.vz;
    init_quaternion(f.psi, f.the, f.phi, f.q);
}
