// The headless runs' flight start: the aircraft's systems as the simulator's start
// will leave them, so the throttle drives a running engine from the first frame.
#include "tools/bench_start.h"

#include <cmath>
#include <cstdio>
#include "flightmodel/flight_reset.h"
#include "aircraft/acf.h"
#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/constants.h"
#include "shell/random.h"
#include "shell/text_helpers.h"

void BENCH_flight_start()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    set.fuel_tank_sel = 4;   // a load leaves the selector off
    set.battery = 1;
    set.avionics = 1;
    set.clutch_trq_engag = 1;
    rel.hyd_rat = 1.0f;
    for (int e = 0; e < v.num_engines && e < VEH_ENGINES; e++) {
        set.generator[e] = 1;
        set.inverter[e] = 1;
        set.clutch_rat[e] = 1.0f;
        f.CONT_ignition[e] = 3;
        f.CONT_mixt[e] = 1.0f;
        f.CONT_prop_mode[e] = 1;
        f.ENGN_oil_lube_rat[e] = 1.0f;
        f.ENGN_bat_volt[e] = 1.0f;
        f.ENGN_burning_rat[e] = 1.0f;
        f.ENGN_tacrad[e] = f.POINT_tac_rad[e] = v.RSC_idlespeed_ENGN;
    }
    f.gear_handle = 1;
    rel.real_MTBF_hours = 1000.0f;   // the simulator's own: random failures come about never
    f.vacuum = 1.0f;
    for (float& s : f.gyro_spin) s = 1.0f;
    // The wing phase writes them after their first use: at 1 the first sub-step has its lift.
    for (auto& part : f.Q_centroid_MULT)
        for (float& m : part) m = 1.0f;
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;   // every mode off
    nav.mode_fdir = 0;
    FM_reset_for_flight();
}

bool BENCH_set_surface(int code)
{
    const bool terrain = code >= 0 && code <= 49;
    const bool hard = code == 154 || code == 155 || code == 156 || (code >= 162 && code <= 171) || code == 177;
    if (!terrain && !hard) return false;
    env.surf_tex = code;
    env.roughness = 0.0f;
    env.over_obs = hard ? 1 : 0;   // the scene marks a runway or a hard top under the aircraft
    env.obj_y_top = 0.0f;          // on the flat ground at sea level
    return true;
}

bool BENCH_set_mass(float kg, char* why, int why_size)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // The limits come from pounds in the file: a tenth of a kilogram past them is rounding.
    if (!(kg >= v.m_empty - 0.05f && kg <= v.m_max + 0.05f)) {
        snprintf(why, (size_t)why_size, "the mass must lie within the empty %.1f kg and the maximum %.1f kg",
                 v.m_empty, v.m_max);
        return false;
    }
    kg = kg < v.m_empty ? v.m_empty : (kg > v.m_max ? v.m_max : kg);
    const int tanks = v.num_tanks < 0 ? 0 : (v.num_tanks > VEH_TANKS ? VEH_TANKS : v.num_tanks);
    float fuel = 0.0f;
    for (int t = 0; t < tanks; t++) fuel += f.m_fuel[t];
    const float room = kg - v.m_empty;
    if (fuel > room && fuel > 0.0f)
        for (int t = 0; t < tanks; t++) f.m_fuel[t] *= room / fuel;
    f.m_fixed = fuel > room ? 0.0f : room - fuel;
    return true;
}

void BENCH_headless(const char* app, int planet)
{
    CON_set_defaults();
    CON_set_planet(planet);
    env.planet = planet;
    RAND_fill_table(0);
    TEX_align_buffers();
    snprintf(app_path, sizeof app_path, "%s", app);
    C_printf(acf_path, sizeof acf_path, "%sAircraft:", app_path);
    C_printf(afl_path, sizeof afl_path, "%sAirfoils:", app_path);
    C_printf(wpn_path, sizeof wpn_path, "%sWeapons:", app_path);
    C_printf(bmp_path, sizeof bmp_path, "%sResources:bitmaps:", app_path);
    C_printf(wav_path, sizeof wav_path, "%sResources:sounds:", app_path);
    cyc.open("Skyvale.out", std::ios::out | std::ios::trunc);
    cyc.setf(std::ios::fixed);
    xer.open("Error.out", std::ios::out | std::ios::trunc);
    xer.setf(std::ios::fixed);
    snprintf(set.def_pln_path, sizeof set.def_pln_path, "%s", ACF_DEF_PLN_PATH);
    snprintf(set.def_pln_file, sizeof set.def_pln_file, "%s", ACF_DEF_PLN_FILE);
    set.numacf = 1;
    nav.baro_setting_HG = 29.92f;
    mnw.xy_scale = 1.0f;
    mnw.y_res_now = 768;
    mnw.prd_FM = 0.02f;
    mnw.zulu_time = 12.0f * 3600.0f;
}
