// Control effectiveness: the increments of one surface on one element, and the flap
// lift curve. The chord fractions are a geometry query of aircraft/plane_wings.cpp.
#include "flightmodel/control_eff.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include "aircraft/acf_parts.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

enum { KIND_YAWB = 4, KIND_FLAP = 7, KIND_SBRK = 8 };

// The index of the full-flap detent: a damaged file's count stays inside flap_dn.
float flap_cl_rat(float d)
{
    if (d < 20.0f) return fltlim(0.035f * d, 0.0f, 0.7f);
    if (d < 45.0f) return fltlim(0.7f + 0.004f * (d - 20.0f), 0.7f, 0.8f);
    return fltlim(0.8f + (d - 45.0f) * 0.2f / 45.0f, 0.8f, 1.0f);
}

// crat^0.9 of the chord fractions seen lately: they are fixed by the geometry, so the
// same few come back every sub-step. Keyed by the exact bits; zero maps to zero.
static float crat_pow_09(float crat)
{
    static uint32_t key[256];
    static float val[256];
    uint32_t bits;
    memcpy(&bits, &crat, sizeof bits);
    const uint32_t h = (bits ^ (bits >> 11) ^ (bits >> 19)) & 255u;
    if (key[h] != bits) {
        key[h] = bits;
        val[h] = powf(crat, 0.9f);
    }
    return val[h];
}

void set_con_eff(int en, int el, int con_type, float def, float* al_inc_tot, float* cl_inc_tot, float* cd_inc_tot,
                 float* cm_inc_tot, int is_end)
{
    if (!(fabsf(def) > 0.0f)) return;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    if ((en == 18 || en == 19) && con_type == KIND_SBRK) con_type = KIND_YAWB;   // fins brake in yaw
    const float crat = control_crat(0, en, (float)el, con_type);

    float con_mult;
    switch (v.con_smooth) {
    case 0: con_mult = 0.7f; break;
    case 1: con_mult = 0.85f; break;
    case 3: con_mult = 1.5f; break;
    default: con_mult = 1.0f; break;
    }
    float a = v.al_D_al0[en];
    if (is_end == 1) a *= a;
    const airfoil_struct& afl = v.afl[en];
    const float lift_slope = 0.25f * (afl.clM[0][0] + afl.clM[0][1] + afl.clM[1][0] + afl.clM[1][1]) * a;
    // Only the drag of brakes, flaps and spoilers reads the deflection's sine.
    auto sin_def = [def] { return sinf(fabsf(def) * con.degtorad); };

    float al = 0.0f, cl = 0.0f, cd = 0.0f, cm = 0.0f;
    if (con_type == KIND_YAWB) {
        cd = 2.0f * 1.23f * crat * sin_def();
    } else if (con_type == KIND_FLAP) {
        const float full = v.flap_dn[flap_full_detent(v)];
        const float full_rat = flap_cl_rat(full), full_sin = sinf(fabsf(full) * con.degtorad);
        // Without a full-flap angle the flap gives no lift share and no drag.
        const float R = full_rat != 0.0f ? flap_cl_rat(def) / full_rat : 0.0f;
        al = def * crat * crat;
        cl = R * v.flap_cl * a - al * lift_slope;
        cd = full_sin != 0.0f ? v.flap_cd * sin_def() / full_sin : 0.0f;
        cm = v.flap_cm * R * a;
        const bool departed = v.is_left[en] ? f.fail_stat[28] == FLT_FAILED : f.fail_stat[29] == FLT_FAILED;
        if (departed) {
            al = 0.0f;
            cl = -0.2f * crat * f.alpha_el[en][el][0];
            cd = afl.t_rat[0];
            cm = -cl * (0.75f - 0.5f * crat);
        }
    } else if (con_type >= 0 && con_type <= 8) {
        al = -def * crat_pow_09(crat) * con_mult;
        cl = al * lift_slope * 0.9f * a;
        cd = def * def * crat * 1.5e-05f;
        cm = -0.5f * cl;
        if (con_type == 2 || con_type == 3 || con_type == KIND_SBRK) {
            al *= 0.5f;
            cl *= 0.5f;
            cd = 1.23f * crat * sin_def();
        }
    }
    *al_inc_tot += al;
    *cl_inc_tot += cl;
    *cd_inc_tot += cd;
    *cm_inc_tot += cm;
}
