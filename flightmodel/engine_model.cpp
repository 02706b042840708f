// The engine model of the user's aircraft: one call per engine and sub-step, before the
// engine's thrust and the drive train, so it sees their previous sub-step's speed,
// power and thrust. Engine types: 0 carburetted piston, 1 piston, 2 free turbine,
// 3 electric, 4 and 5 jets, 6 rocket, 7 rotor-tip rocket, 8 fixed-shaft turbine.
#include <cmath>
#include "aircraft/acf_parts.h"
#include "flightmodel/fm_services.h"
#include "flightmodel/propulsion.h"
#include "shell/in_line.h"
#include "panel/gauges/electrics.h"
#include "shell/HL_TYPES.h"
#include "shell/shared_records.h"

enum { FAIL_ENGINE = 50, FAIL_SEPARATED = 58, FAIL_OIL_PUMP = 98, FAIL_FUEL_PUMP = 106 };

static float sgn_pow(float x, float n) { return x < 0.0f ? -powf(-x, n) : powf(x, n); }

static int is_piston(int t) { return t == 0 || t == 1; }
static int is_turbine(int t) { return t == 2 || t == 8; }
static int is_jet(int t) { return t == 4 || t == 5; }

// Burns left over per tank and per store: a sub-step's burn is far below the resolution
// of a full tank's float, so what the subtraction rounds away is carried into the next
// burn (otherwise the tank loses some 5 % more or less than the engine burnt). Below
// one step of the tank's float; cleared by FM_reset_fuel_carry at each flight start.
static float fuel_carry_kg[VEH_TANKS];
static float store_carry_kg[WPN_STATIONS];

enum { WPN_DROP_TANK = 23, FUEL_STORE = 100 };   // a source of FUEL_STORE + s: the store at station s

static void burn_from(float& m, float& carry, float kg)
{
    const float want = kg + carry;
    const float after = fltmax2(0.0f, m - want);
    carry = after > 0.0f ? want - (m - after) : 0.0f;
    m = after;
}

void FM_reset_fuel_carry()
{
    for (float& c : fuel_carry_kg) c = 0.0f;
    for (float& c : store_carry_kg) c = 0.0f;
}

static void burn_from_source(int src, float kg)
{
    if (src < FUEL_STORE) {
        burn_from(flt[0].m_fuel[src], fuel_carry_kg[src], kg);
        return;
    }
    const int s = src - FUEL_STORE;
    wpn_struct& w = veh[0].wpn[s];
    burn_from(w.fuel_warhead_mass_now, store_carry_kg[s], kg);
    w.total_weapon_mass_now = w.total_weapon_mass_max - w.fuel_warhead_mass_max + w.fuel_warhead_mass_now;
}

// The fullest drop tank still on its station (a released store no longer feeds the
// engines); a tie goes to the lower station. -1 when none holds fuel.
static int drop_tank_source()
{
    int best = -1;
    float most = 0.0f;
    for (int s = 0; s < WPN_STATIONS; s++) {
        const wpn_struct& w = veh[0].wpn[s];
        // a drop tank's type is not 0: the store exists
        if (w.type != WPN_DROP_TANK || (w.free_flyer && w.action_mode)) continue;
        if (w.fuel_warhead_mass_now > most) {
            most = w.fuel_warhead_mass_now;
            best = s;
        }
    }
    return best;
}

// The source engine e draws from: a drop tank first, else the tank selector's tank;
// -1 none.
static int fuel_source()
{
    const int store = drop_tank_source();
    if (store >= 0) return FUEL_STORE + store;
    const flt_struct& f = flt[0];
    int tank = -1;
    switch (set.fuel_tank_sel) {
    case 1:
    case 2:
    case 3: tank = set.fuel_tank_sel - 1; break;
    case 4:
        tank = 0;
        if (f.m_fuel[1] > f.m_fuel[0]) tank = 1;
        if (f.m_fuel[2] > f.m_fuel[0] && f.m_fuel[2] > f.m_fuel[1]) tank = 2;
        break;
    default: break;
    }
    if (tank >= 0 && !(f.m_fuel[tank] > 0.0f)) tank = -1;
    return tank;
}

// Density ratio of the engine's air: ram and Mach for jets, boost and ram for the
// propeller engines, then carburettor heat and ice, one magneto and inlet ice.
static float engine_sigma(int e, int t)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float sig = con.lcl_sig, M = f.Mach;
    if (t == 3 || t == 6 || t == 7) return 1.0f;
    if (is_jet(t)) {
        float s = sig;
        if (t == 5) s -= 0.5f * M * sig * sig;
        if (t == 4) s += 0.2f * fltlim(M, 0.0f, 1.0f) * sig;
        if (M > 1.0f) s *= 2.4f * M * M / (0.4f * M * M + 2.0f);   // normal-shock density ratio, gamma 1.4
        if (M > v.max_mach_eff) s /= 1.0f + 5.0f * (M - v.max_mach_eff);
        return s;
    }
    const float ram = 0.75f * f.Qstatic / 101325.0f;
    const float ceiling = v.max_boost_pas / 101325.0f + ram;
    const float deficit = 1.0f - sig;
    float boost = deficit < ram ? ram : fltmin2(deficit, ceiling);
    if (sig < 0.1f) boost *= fltlim(1.0f + 10.0f * (sig - 0.1f), 0.0f, 1.0f);
    float s = sig + boost;
    if (t == 0) s *= (1.0f - 0.1f * f.CONT_heat[e]) * (1.0f - f.ENGN_crbice[e]);
    if (is_piston(t) && (f.CONT_ignition[e] == 1 || f.CONT_ignition[e] == 2)) s *= 0.85f;
    s *= fltlim(1.0f - f.inlet_ice, 0.0f, 1.0f);
    return s;
}

float fuelburn_kgpersec(float amount, int e)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (amount < 0.0f) amount = f.CONT_prop_mode[e] == 3 ? -amount : 0.0f;
    const int t = v.engn_type[e];
    const float sig = f.ENGN_sigma[e];
    float idle = 0.0f, dens = 1.0f;
    switch (t) {
    case 0:
    case 1: idle = v.power_max * v.SFC[e] * 0.1f * sig * f.ENGN_burning_rat[e]; break;
    case 2: idle = v.power_max * v.SFC[e] * 0.2f * sig * f.ENGN_burning_rat[e]; dens = sqrtf(fltmax2(sig, 0.0f)); break;
    case 8: idle = v.power_max * v.SFC[e] * 0.18f * sig * f.ENGN_burning_rat[e]; dens = sqrtf(fltmax2(sig, 0.0f)); break;
    case 4:
    case 5: idle = v.thrust_max * v.SFC[e] * 0.2f * sig * f.ENGN_burning_rat[e]; dens = sqrtf(fltmax2(sig, 0.0f)); break;
    case 3: dens = 0.0f; break;   // no fuel
    default: break;               // rockets: no idle flow
    }
    float flow = (amount * v.SFC[e] - f.CONT_thro_use[e] * idle) * dens + idle;
    if (f.ENGN_burner_on[e]) {
        // the afterburner's share of the thrust burns at twice the specific consumption
        const float dry = v.thrust_max + v.burner_inc;
        if (dry != 0.0f) flow *= (v.thrust_max + 2.0f * v.burner_inc) / dry;
    }
    return flow;
}

void init_engine_specs(int e)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int t = v.engn_type[e];
    const float dt = mnw.prd_FM;
    const int prop_engine = en_is_prop(0, e);
    const float redline = fltfloor(v.RSC_redline_ENGN, 1.0f);

    // 1.
    const float r = f.ENGN_tacrad[e] / redline;

    // 2. The starter switches the ignition to both sources.
    const int starting = mnw.totl_time < set.start_time[e];
    if (starting && f.CONT_ignition[e] == 0) f.CONT_ignition[e] = 3;

    // 3. Supply and burn. Fuel leaves at the flow of the previous sub-step for this
    //    sub-step's time, so the burn matches the integrated flow whatever the period.
    int supplied = 0;
    if (t == 3) {
        supplied = 1;
    } else if (f.CONT_mixt[e] > 0.025f && (f.fail_stat[FAIL_FUEL_PUMP + e] != FLT_FAILED || set.fuel_pump[e])) {
        const int src = fuel_source();
        if (src >= 0) {
            supplied = 1;
            burn_from_source(src, fltmax2(f.ENGN_FF_kgs[e], 0.0f) * dt);
        }
    }

    // 4.
    int burning = supplied;
    if (f.fail_stat[FAIL_ENGINE + e] == FLT_FAILED || f.fail_stat[FAIL_SEPARATED + e] == FLT_FAILED) burning = 0;
    if (f.CONT_ignition[e] == 0) burning = 0;
    if (is_piston(t) && f.ENGN_crbice[e] > 0.5f) burning = 0;
    if (is_piston(t) && f.ENGN_tacrad[e] < 0.25f * v.RSC_idlespeed_ENGN) burning = 0;
    if ((is_turbine(t) || is_jet(t)) && f.ENGN_N2_[e] < 1.0f) burning = 0;
    if (is_piston(t) && f.CONT_mixt[e] < f.ENGN_sigma[e] - 0.5f) burning = 0;
    f.ENGN_burning_fuel[e] = burning;

    // 5.
    if (!burning) {
        f.ENGN_burning_rat[e] = 0.0f;
    } else {
        const float intro = fltfloor(prop_engine ? v.fuel_intro_time_prop : v.fuel_intro_time_jet, 0.01f);
        f.ENGN_burning_rat[e] = fltlim(f.ENGN_burning_rat[e] + dt / intro, 0.0f, 1.0f);
    }

    // 6.
    const float sigma = engine_sigma(e, t);
    f.ENGN_sigma[e] = sigma;

    // 7.
    const float thro = f.CONT_thro_use[e];
    if (is_piston(t)) {
        const float target = (1.05f - 0.1f * r) * (0.3f + 0.7f * thro) * v.MP_max * sigma * (con.sl_T_cel + 273.15f) / 288.15f;
        const float i = v.RSC_idlespeed_ENGN > 0.0f ? fltlim(f.ENGN_tacrad[e] / v.RSC_idlespeed_ENGN, 0.0f, 1.0f) : 1.0f;
        const float ambient = con.lcl_P_pas * con.pasto_hg;
        f.ENGN_MPR[e] = fltlag(f.ENGN_MPR[e], ambient + (target - ambient) * i, dt);
    }

    // 8.
    const float max_itt = fltfloor(v.max_ITT_C, 1.0f);
    const float cold = (f.ENGN_oil_temp[e] * 200.0f + con.lcl_T_cel) / max_itt;
    float fuel_fac = 0.0f, power_fac = 0.0f, temp_rat = cold;
    if (burning) {
        if (t == 3 || t == 6 || t == 7) {
            fuel_fac = power_fac = 1.0f;
            temp_rat = 0.0f;
        } else if (is_piston(t)) {
            const float best = sigma - 0.3f + 0.25f * r;
            const float lean = sigma - 0.5f + 0.25f * r;
            if (v.drive_by_wire_EQ) f.CONT_mixt[e] = best;
            const float mix = f.CONT_mixt[e];
            const float d1 = mix <= best ? 0.4f * fabsf(mix - best) : 0.1f * fabsf(mix - best);
            const float d2 = mix <= lean ? 3.0f * fabsf(mix - lean) : 1.5f * fabsf(mix - lean);
            fuel_fac = fltlim(mix + 1.0f - best, 0.1f, 2.0f);
            power_fac = fltlim(1.0f - d1, 0.1f, 2.0f);
            temp_rat = fltlim((1.0f - d2) * sqrtf(fltmax2(thro, 0.0f)), 0.1f, 2.0f);   // reverse throttle runs cool
        } else {
            fuel_fac = power_fac = 1.0f;
            const float k = t == 8 ? 8.0f : 10.0f;
            const float n2 = fltfloor(f.ENGN_N2_[e], 1.0f);   // burning needs N2 of 1 anyway
            const float hot = fltlim(k / n2 * (1.0f - cold) + cold, 0.0f, 2.0f);
            const float room = fltlim(1.0f - hot, 0.0f, 1.0f);
            float add = 0.12f + 0.36f * thro - 0.15f * (f.ENGN_N2_[e] / 100.0f) * (f.ENGN_N2_[e] / 100.0f);
            if (thro > 0.9f) add += 3.4f * (thro - 0.9f);
            temp_rat = hot + fltlim(add, 0.0f, room);
        }
    }

    // 9.
    f.ENGN_EGT_cel[e] = fltlag(f.ENGN_EGT_cel[e], temp_rat * v.max_EGT_C, dt);
    f.ENGN_ITT_cel[e] = fltlag(f.ENGN_ITT_cel[e], temp_rat * v.max_ITT_C, dt);
    if (mnw.is_tarnwell && f.ENGN_ITT_cel[e] > v.max_ITT_C) f.fail_stat[FAIL_ENGINE + e] = FLT_FAILED;

    // 10.
    const float fuel_mult = fuel_fac * f.ENGN_burning_rat[e];
    const float P = f.ENGN_burning_rat[e] * sigma * power_fac;

    // 11.
    const float idle_r = v.idle_rat[intlim(set.idle_speed[e], 0, 1)];
    float idle = 0.0f, starter_share = 0.0f;
    switch (t) {
    case 0:
    case 1: idle = idle_r * 0.23f; starter_share = v.trans_loss + 0.35f; break;
    case 8: idle = idle_r * 0.19f; starter_share = v.trans_loss + 0.1f; break;
    case 2: idle = idle_r * 0.22f; starter_share = 0.05f; break;
    case 4:
    case 5: idle = idle_r * 0.27f; starter_share = 0.1f; break;
    default: break;
    }
    float te = idle + (1.0f - idle) * thro;
    const float below_idle = 5.0f * (v.RSC_idlespeed_ENGN - f.ENGN_tacrad[e]) / redline;
    if (v.drive_by_wire_EQ && prop_engine) {
        if (f.ENGN_tacrad[e] < v.RSC_idlespeed_ENGN) te += below_idle;
        if (f.ENGN_tacrad[e] > v.RSC_redline_ENGN) te += 5.0f * (v.RSC_redline_ENGN - f.ENGN_tacrad[e]) / redline;
    } else if (is_piston(t) && burning && f.ENGN_tacrad[e] < v.RSC_idlespeed_ENGN) {
        // The idle circuit and the throttle's idle stop: a burning piston engine at
        // closed throttle holds its idle speed against its friction and the propeller
        // instead of dying away.
        te += below_idle;
    }
    const float S = starting && tot_volt_avail() > 0.1f ? starter_share * f.ENGN_bat_volt[e] * v.starter_rat : 0.0f;

    // 12.
    if (t == 6 || t == 7) {
        f.ENGN_N1_[e] = f.ENGN_N2_[e] = 100.0f * P * sgn_pow(thro, 0.5f);
    } else if (is_jet(t) || t == 2) {
        const float n2 = f.ENGN_N2_[e];
        const float target = 100.0f * sgn_pow(te * f.ENGN_burning_rat[e], 0.3333f);
        const float L = sigma * (n2 / 100.0f) * (n2 / 100.0f);
        const float bleed = t == 2 ? 0.25f : (t == 5 ? 0.15f : 0.05f);
        const float windmill = fltmax2(0.0f, (f.AV_msc * bleed - f.ENGN_N1_[e]) * 0.015f * sigma);
        const float friction = fltlim(0.005f - 1.995f * (f.ENGN_oil_lube_rat[e] - 1.0f), 0.005f, 2.0f) * fltlim(n2, -1.0f, 1.0f);
        const float g = fltlim(te + (target - n2) / 10.0f, 0.0f, 2.0f);
        const float spool = fltfloor(v.spool_time_jet, 0.01f);
        f.ENGN_N2_[e] = n2 + (L * g + windmill - L - friction + S) / spool * dt * 75.0f;
        if (t == 2) {
            f.ENGN_N1_[e] = f.ENGN_N2_[e];
            const float n1 = f.ENGN_N1_[e] / 100.0f;
            f.ENGN_TRQ_nm[e] = (1.51f * n1 * n1 * n1 - 0.5f * r * r * r - 0.01f * fltlim(100.0f * r, -1.0f, 1.0f)) * v.trq_max_eng;
        } else {
            const float n = f.ENGN_N2_[e] / 100.0f;
            f.ENGN_N1_[e] = 100.0f * n * n * n;
        }
    } else {
        const float peak = 1.0f - fabsf(r - 1.0f);
        float drive = 0.0f, loss = 0.0f;
        const float stop = fltlim(100.0f * r, -1.0f, 1.0f);   // friction that holds a stopped engine
        if (is_piston(t)) {
            drive = sgn_pow(peak, 0.25f) * 1.3f * te * P;
            loss = 0.15f * stop + 0.15f * sigma * r * fabsf(r);
            const float rough = v.RSC_idlespeed_ENGN > 0.0f
                                    ? 0.2f * fltlim(1.0f - f.ENGN_tacrad[e] / v.RSC_idlespeed_ENGN, 0.0f, 1.0f)
                                    : 0.1f;
            loss += rough * sinf(f.tire_rotation[e] * con.degtorad * 2.0f * con.pi);
        } else if (t == 8) {
            drive = sgn_pow(peak, 0.25f) * 1.25f * te * P;
            loss = 0.01f * stop + 0.24f * sigma * r * fabsf(r);
        } else {   // electric
            drive = 1.01f * te * P;
            loss = 0.01f * stop;
        }
        const float seizure = (1.0f - f.ENGN_oil_lube_rat[e]) * fltlim(100.0f * r, -10.0f, 10.0f);
        f.ENGN_N1_[e] = f.ENGN_N2_[e] = fltmax2(100.0f * r, 0.0f);
        f.ENGN_TRQ_nm[e] = (drive - (seizure + loss) + S) * v.trq_max_eng;
    }

    // 13.
    if (!net.getting_ff) {
        float target = 0.0f;
        if (supplied) {
            if (t == 7) target = fuelburn_kgpersec(get_rocket_thrust(e), e) * fuel_mult * v.num_blades[e];
            else if (prop_engine) target = fuelburn_kgpersec(f.ENGN_power[e], e) * fuel_mult;
            else target = fuelburn_kgpersec(f.POINT_thrust[e], e) * fuel_mult;
        }
        f.ENGN_FF_kgs[e] = fltlag(f.ENGN_FF_kgs[e], target, fltmin2(5.0f * dt, 1.0f));
    }

    // 14.
    const float d = prop_engine ? r : (is_jet(t) ? f.ENGN_N2_[e] / 100.0f : 0.75f);
    const float max_egt = fltfloor(v.max_EGT_C, 1.0f);
    f.ENGN_oil_temp[e] = fltlag(f.ENGN_oil_temp[e], 0.4f * (float)f.ENGN_burning_fuel[e] + 0.3f * f.ENGN_EGT_cel[e] / max_egt, 0.01f * dt);
    const int pump_failed = f.fail_stat[FAIL_OIL_PUMP + e] == FLT_FAILED;
    f.ENGN_oil_press[e] = fltlag(f.ENGN_oil_press[e], pump_failed ? 0.0f : fltlim(1.5f * d, 0.0f, 0.75f), 0.5f * dt);
    f.ENGN_oil_lube_rat[e] = pump_failed ? fltlim(f.ENGN_oil_lube_rat[e] - dt / 240.0f, 0.0f, 1.0f) : 1.0f;

    // 15.
    f.ENGN_bat_amp[e] = 0.0f;
    if (tot_volt_avail() > 0.1f && f.ENGN_bat_volt[e] > 0.0f) {
        float load = 0.001f + 0.005f;   // always on, and the inverter
        if (set.avionics) load += 0.001f;
        if (set.ice_pitot_heat) load += 0.02f;
        if (set.ice_auto_ignite) load += 0.05f;
        if (set.ice_prop_heat) load += 0.05f;
        if (set.ice_window_heat) load += 0.05f;
        if (f.nav_lite) load += 0.005f;
        if (f.bea_lite) load += 0.005f;
        if (f.str_lite) load += 0.05f;
        if (f.lan_lite) load += 0.05f;
        if (f.tax_lite) load += 0.05f;
        if (starting) load += 0.75f;
        f.ENGN_bat_amp[e] = -load / fltmax2(v.battery_rat, 0.01f);
    }
}
