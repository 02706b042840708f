// The carrier's landing signal officer: once the aircraft is in the approach window
// behind the angled deck, the call to report the ball, then one correction per call.
#include <cmath>
#include <string>

#include "io/speech.h"
#include "screens/atc_speech.h"
#include "screens/screens.h"
#include "shell/HL_TYPES.h"
#include "shell/math_helpers.h"

namespace {

// into -180..180, for an angle of any size
double wrap180(double a)
{
    a = std::fmod(a, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a < -180.0) a += 360.0;
    return a;
}

void say(const char* s) { SPEECH_speakstring(s, 1); }

}  // namespace

void LSO_respond()
{
    const double dx = atc.carr_dxyz[0], dy = atc.carr_dxyz[1], dz = atc.carr_dxyz[2];
    const double boat_psi = env.boat_psi[0];
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz) || !std::isfinite(boat_psi)) return;
    if (!ret_xz_inreg(env.boat_x[0], env.boat_z[0])) return;   // a pending call stays pending

    const double dis = std::sqrt(dx * dx + dz * dz);
    const double dis_nm = dis / con.nmtomtrs;
    const double r2d = 180.0 / M_PI;
    const double brng = std::atan2(-dx, dz) * r2d;
    const double gs = std::atan2(dy, dis) * r2d;
    const double deck = std::fmod(boat_psi - 8.0, 360.0);   // the angled deck's course
    const double delbrng = wrap180(brng - deck);
    const double delpsi = wrap180(flt[0].psi - deck);

    // the offsets come in as floats: a limit met to float precision counts as met
    const double eg = 1e-4, en = 1e-6;
    const bool window = std::fabs(delbrng) < 15.0 && std::fabs(delpsi) < 15.0 && gs >= 1.0 - eg && gs <= 9.0 + eg &&
                        dis_nm >= 0.1 - en && dis_nm <= 5.0 + en;
    if (!window) {
        atc.car_in_groove = 0;
        return;
    }
    if (!atc.car_in_groove) {
        std::string s = "Call the ball, I L S 1 0 8 point 0 0, heading ";
        app_heading_string(s, (int)deck, 1);
        say(s.c_str());
        atc.car_in_groove = 1;
        return;
    }
    if (veh[0].has_collective) return;

    const double alpha = flt[0].alpha;
    const bool lo = gs < 2.0 - eg, hi = gs > 6.0 + eg, fast = alpha < 6.0, slow = alpha > 12.0;
    const bool left = delbrng > 3.0, right = delbrng < -3.0;
    if (dis_nm <= 0.25 + en) {
        if (hi || lo) say("Wave Off!");
        else if (fast) say("Attitude!");
        return;
    }
    if (hi) say("Power Off");
    else if (lo) say("Power");
    else if (fast) say("Power Off");
    else if (slow) say("Power");
    else if (left) say("Right for line up");
    else if (right) say("Come left");
}
