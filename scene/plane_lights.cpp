// The exterior lights of an aircraft, drawn as halos inside its placement. Every aircraft's
// lights follow the user's electrical supply. Compiled per program: the editor draws them
// whatever the supply.
#include "scene/plane_lights.h"

#include <cmath>
#include "aircraft/acf_parts.h"
#include "aircraft/plane_build.h"
#include "scene/point_lights.h"
#include "shell/HL_TYPES.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"

template <class S> static float supply_for(const S& s)
{
    if constexpr (is_sim_set<S>) {
        if (flt[0].fail_stat[44] == FLT_FAILED) return 0.0f;
        const int engines = intlim(veh[0].num_engines, 1, VEH_ENGINES);
        float sum = 0.0f;
        for (int c = 0; c < engines; c++) {
            const int t = veh[0].engn_type[c];
            if (s.battery) sum += flt[0].ENGN_bat_volt[c];
            else if (s.generator[c] && (t == 2 || t == 8 || t == 4 || t == 5)) sum += flt[0].ENGN_N1_[c] / 15.0f;
        }
        return fltlim(sum, 0.0f, 1.0f);
    }
    return 1.0f;
}

float plane_lite_supply() { return supply_for(set); }

// how far right the tip of a wing-like part reaches, and how high the tip of a fin
static float tip_x(int p, int part)
{
    const veh_struct& v = veh[p];
    return (float)v.els[part] * v.element_len[part] * flt[p].cos_act_sweep[part] * flt[p].cos_act_dihed[part] *
               v.lat_sign[part] + v.Xarm[part];
}

static float tip_y(int p, int part)
{
    const veh_struct& v = veh[p];
    return (float)v.els[part] * v.element_len[part] * flt[p].cos_act_sweep[part] * flt[p].sin_act_dihed[part] +
           v.Yarm[part];
}

static bool both(int p, int a, int b) { return have_this_part(p, a, 6) && have_this_part(p, b, 6); }

static void lite(const float* xyz, float r, float g, float b, float a, float size, int type)
{
    util_point_lite_draw(xyz[0], xyz[1], xyz[2], r, g, b, a, size, 0, 0, type);
}

static void tip_lites(int p)
{
    const flt_struct& f = flt[p];
    int rednav_use = 8, grnnav_use = 9;   // wing 1 left and right
    // a later pair is compared only with the pair before it, not with the pair chosen so far
    for (int l = 11; l <= 15; l += 2)
        if (both(p, l, l - 2) && tip_x(p, l) > tip_x(p, l - 2)) {
            rednav_use = l - 1;
            grnnav_use = l;
        }
    int rotbc1_use = 18, rotbc2_use = 18;   // vertical stabiliser 1
    if (both(p, 19, 18)) {
        if (tip_y(p, 19) > tip_y(p, 18)) rotbc1_use = rotbc2_use = 19;
        if (fabsf(tip_y(p, 19) - tip_y(p, 18)) < 0.01f) {
            rotbc1_use = 18;   // two equal fins carry a beacon each
            rotbc2_use = 19;
        }
    }
    for (int part = 8; part <= 19; part++) {
        if (!have_this_part(p, part, 6)) continue;
        float c[3] = {0, 0, 0}, a = 1.0f, size = 0.0f;
        int type = LITE_REGULAR;
        const bool nav = part == rednav_use || part == grnnav_use;
        if (nav && f.nav_lite && !f.str_inflash) {
            c[part == rednav_use ? 0 : 1] = 1.0f;
            size = 1.5f;
        }
        if (nav && f.nav_lite && f.str_inflash) {
            c[0] = c[1] = c[2] = 1.0f;
            size = 4.0f;
            type = LITE_STROBE;
        }
        if ((part == rotbc1_use || part == rotbc2_use) && f.bea_lite) {
            c[0] = 1.0f;
            c[1] = c[2] = 0.0f;
            a = f.bea_alpha;
            size = 2.5f;
            type = LITE_REGULAR;
        }
        if (size == 0.0f) continue;
        const float at = (float)veh[p].els[part] * 1.01f;   // just beyond the tip
        const float xyz[3] = {get_el_base_loc(p, part, at, 'X'), get_el_base_loc(p, part, at, 'Y'),
                              get_el_base_loc(p, part, at, 'Z')};
        lite(xyz, c[0], c[1], c[2], a, size, type);
    }
}

void plot_plane_lites(int p, int ren_type)
{
    if (!intrange(p, 0, ACF_SLOTS - 1) || !intrange(ren_type, 0, 2)) return;
    if (APP_IS_SIM && plane_lite_supply() <= 0.1f) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    util_point_lite_init(1);
    util_point_lite_setref((float)f.dob_x, (float)f.dob_y, (float)f.dob_z, f.the, f.psi, f.phi);
    const float beacon = pulse(1.5f * (float)p);
    if (f.lan_lite && v.has_lanlite1) lite(v.lanlite1_xyz, 1, 1, 1, 1, 4.0f, LITE_STROBE);
    if (f.lan_lite && v.has_lanlite2) lite(v.lanlite2_xyz, 1, 1, 1, 1, 4.0f, LITE_STROBE);
    if (f.tax_lite && v.has_taxilite) lite(v.lanlite3_xyz, 1, 1, 1, 1, 4.0f, LITE_STROBE);
    if (f.bea_lite && v.has_fuserb1) lite(v.fuserb1_xyz, 1, 0, 0, beacon, 2.0f, LITE_REGULAR);
    if (f.bea_lite && v.has_fuserb2) lite(v.fuserb2_xyz, 1, 0, 0, beacon, 2.0f, LITE_REGULAR);
    if (f.nav_lite && v.has_taillite) lite(v.taillite_xyz, 1, 1, 1, 1, 1.5f, LITE_REGULAR);
    if (v.has_navlites) tip_lites(p);
    util_point_lite_close();
}
