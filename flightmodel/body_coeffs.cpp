// Cross-flow body forces with a compressibility factor.
#include "flightmodel/body_coeffs.h"

#include <cmath>
#include "flightmodel/cycle_dump.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

// Turns airspeed and flow angles into vertical force, side force and drag by treating the body as
// a cylinder in cross-flow. One cross-flow coefficient, raised with Mach number, is scaled by the
// sine of each angle, then multiplied by a reference area and the dynamic pressure from con's
// local density. It keeps no state; the forces go out through the three pointers.
void get_body_coeffs(float s_frn, float s_sid, float s_top, float cd_0, float v_msc, float alph_rad, float* sublift,
                     float beta_rad, float* subside, float angl_rad, float* subdrag)
{
    const float mach = con.lcl_a > 0.0f ? v_msc / con.lcl_a : 0.0f;
    // The cap keeps the root away from zero at Mach 1: the factor stops at 1 / 0.6 = 1.667, and
    // the square term below carries on from there, giving 1.767 at Mach 1.
    const float m = fltlim(mach, 0.0f, 0.8f);
    float machfac = 1.0f / sqrtf(1.0f - m * m);
    if (mach >= 0.8f) machfac += (mach - 0.8f) * (mach - 0.8f) * 2.5f;
    const float cd_cylinder = machfac * 0.27f;
    const float cl_vert = cd_cylinder * sinf(alph_rad), s_top_use = s_top;
    const float cl_side = cd_cylinder * sinf(beta_rad), s_sid_use = s_sid;
    const float sin_angl = fabsf(sinf(angl_rad));
    const float cd = cd_cylinder * sin_angl + cd_0;
    // Blends from the front area in axial flow to the mean of side and top areas in broadside
    // flow.
    const float s_frn_use = interp(0.0f, s_frn, 1.0f, (s_sid + s_top) * 0.5f, sin_angl);
    const float q = v_msc * v_msc * con.lcl_r_met * 0.5f;
    *sublift = cl_vert * s_top_use * q;
    *subside = cl_side * s_sid_use * q;
    *subdrag = cd * s_frn_use * q;
    if (mnw.cyc_out) {
        CYC_line(" mach multiplication=", machfac, 7, 4, ", cd_cylinder=");
        CYC_line("", cd_cylinder, 10, 5, ", s_top=");
        CYC_line("", s_top, 8, 3, ", s_sid=");
        CYC_line("", s_sid, 8, 3, ", s_frn=");
        CYC_line("", s_frn, 8, 3, ".\n");
        const char* heads[3] = {"   cl vert=", "   cl side=", "   cd     ="};
        const float c[3] = {cl_vert, cl_side, cd}, s[3] = {s_top_use, s_sid_use, s_frn_use};
        const float F[3] = {*sublift, *subside, *subdrag};
        for (int i = 0; i < 3; i++) {
            CYC_line(heads[i], c[i], 10, 5, ", ref area of ");
            CYC_line("", s[i], 8, 3, ", v=");
            CYC_line("", v_msc, 7, 2, ", rho=");
            CYC_line("", con.lcl_r_met, 7, 4, ", force=");
            CYC_line("", F[i], 10, 2, ".\n");
        }
    }
}
