/*
 * Builds the starting state of a flight-model test by writing the program's global records
 * directly, and points the streams cyc and xer at files a test can read back. FM_setup clears the
 * records, puts the constants in con, derives the local air from them and then fills slot 0,
 * leaving the floating-point traps off. FM_default_aircraft_paths writes into set and veh[0],
 * which FM_setup zeroes, so it has to come after it.
 */
#include "tests/flightmodel/fm_fixture.h"

#include <fenv.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "aircraft/acf.h"
#include "render/atmosphere.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/math_helpers.h"
#include "shell/text_helpers.h"

// Needs con's sea-level density and planet constants in place: on a zeroed con the density ratio
// would divide by zero. Gravity falls with the square of the distance from the centre, so at h =
// planet_rad it is a quarter of its surface value.
void FM_set_air(double h)
{
    float T, P, rho, a;
    find_local_air(0, (float)h, &T, &P, &rho, &a);
    con.lcl_T_cel = T;
    con.lcl_P_pas = P;
    con.lcl_r_met = rho;
    con.lcl_sig = rho / con.sl_r_met;
    con.lcl_a = a;
    const double r = con.planet_rad + h;
    con.lcl_g = (float)(con.planet_mu / (r * r));
}

void FM_setup(double h)
{
    // A test may set up again with traps still on.
    FM_traps_off();
    memset(&mnw, 0, sizeof mnw);
    memset(&con, 0, sizeof con);
    memset(&set, 0, sizeof set);
    memset(&env, 0, sizeof env);
    memset(&atm, 0, sizeof atm);
    memset(&msc, 0, sizeof msc);
    memset(&net, 0, sizeof net);
    memset(&nav, 0, sizeof nav);
    memset(veh, 0, sizeof veh);
    memset(flt, 0, sizeof flt);
    CON_set_defaults();
    CON_set_planet(0);
    FM_set_air(h);

    veh_struct& v = veh[0];
    v.m_empty = 1000.0f;
    v.m_max = 1500.0f;
    v.Jxx_unitmass = v.Jyy_unitmass = v.Jzz_unitmass = 1.0f;
    for (int& t : v.ins_type) t = -1;

    env.lat_sou = 46.0f;
    env.lon_wes = 6.0f;
    flt_struct& f = flt[0];
    f.dob_y = h;
    f.dob_lat = env.lat_sou + lat_secs_os[0];
    f.dob_lon = env.lon_wes + lon_secs_os[0];
    f.dob_ele = h;
    init_quaternion(0.0f, 0.0f, 0.0f, f.q);
    // Zero angles have cosine 1, which the memset can't supply; the sines are already right at 0.
    f.cos_the = f.cos_psi = f.cos_phi = f.cos_alph = f.cos_beta = 1.0f;
    mnw.prd_FM = 0.02f;
    mnw.miss_time = 10.0f;
    mnw.totl_time = 100.0f;
    nav.baro_setting_HG = 29.92f;
}

// Inexact stays masked because ordinary rounding raises it.
void FM_traps_on() { feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); }
void FM_traps_off() { fedisableexcept(FE_ALL_EXCEPT); }

namespace fs = std::filesystem;

FM_capture::FM_capture()
{
    char tmpl[] = "/tmp/aerodeck-fm-XXXXXX";
    path = mkdtemp(tmpl);
    // Closing an unopened stream sets failbit, hence the clear() after it.
    cyc.close();
    cyc.clear();
    cyc.open(path + "/Skyvale.out", std::ios::out | std::ios::trunc);
    cyc.setf(std::ios::fixed);
    xer.close();
    xer.clear();
    xer.open(path + "/Error.out", std::ios::out | std::ios::trunc);
}

FM_capture::~FM_capture()
{
    cyc.close();
    xer.close();
    // With an error_code, remove_all reports failure without throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

static std::string slurp(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    // An empty or unreadable file yields an empty string.
    s << f.rdbuf();
    return s.str();
}

std::string FM_capture::cyc_text()
{
    cyc.flush();
    return slurp(path + "/Skyvale.out");
}

std::string FM_capture::xer_text()
{
    xer.flush();
    return slurp(path + "/Error.out");
}

void FM_default_aircraft_paths()
{
    // Filled first, as the paths below start with app_path.
    snprintf(app_path, sizeof app_path, "%s/", SV_APP_DIR);
    C_printf(acf_path, sizeof acf_path, "%sAircraft:", app_path);
    C_printf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    C_printf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path);   // the instrument spec files
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    C_printf(veh[0].path, sizeof veh[0].path, "%s%s", app_path, ACF_DEF_PLN_PATH);
}
