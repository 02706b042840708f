// Stage 9 of the dome render: which overlay the terrain lays on its second texture unit
// in this render (the landing-light pool at night, the sun's reflection on the water at
// dawn and dusk, the shadows of a broken primary layer by day) and each one's
// projection onto the ground.
#include <cmath>

#include "flightmodel/ground_query.h"
#include "panel/gauges/electrics.h"
#include "render/cloud_shadows.h"
#include "render/clouds.h"
#include "render/sky.h"
#include "render/world_layers.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"

namespace {

constexpr float D2R = 0.017453292519943295f;

// Angles here are in degrees; callers pass 90 plus a pitch below the horizon, which turns it into
// an angle from straight down.
float tan_deg(float a) { return tanf(a * D2R); }

// Intersects the lamp's beam with flat ground at the height under the lamp. An early return leaves
// plot_lan_litemap at the 0 set by WORLD_ground_overlays.
void landing_light_pool()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float X = v.lanlite1_xyz[0], Y = v.lanlite1_xyz[1], Z = v.lanlite1_xyz[2];
    const float sphi = f.sin_phi, cphi = f.cos_phi, sthe = f.sin_the, cthe = f.cos_the;
    // The lamp's body position is rolled, then pitched, then turned to the heading; the order
    // matters, as each step uses the axes left by the one before.
    const float x1 = X * cphi + Y * sphi, y1 = Y * cphi - X * sphi;
    const float z2 = y1 * sthe + Z * cthe, y2 = y1 * cthe - Z * sthe;
    ren.light_xyz[0] = x1 * f.cos_psi - z2 * f.sin_psi + (float)f.dob_x;
    ren.light_xyz[1] = y2 + (float)f.dob_y;
    ren.light_xyz[2] = x1 * f.sin_psi + z2 * f.cos_psi + (float)f.dob_z;

    float gvx = 0, gvy = 0, gvz = 0;
    int gi = 0, gj = 0;
    const float hg = ren.light_xyz[1] - find_local_y(ren.light_xyz[0], ren.light_xyz[2], &gvx, &gvy, &gvz, &gi, &gj, 1);
    // The negated test also rejects a height that is not a number.
    if (!(hg >= 0.1f)) return;   // at or below the surface: no pool to lay

    const float phi = f.phi * D2R;
    const float thl = v.lan_lite_the_ref + v.lan_lite_the_off, psl = v.lan_lite_psi_ref + v.lan_lite_psi_off;
    // Bank trades the lamp's two aims: at 90 degrees right, a lamp aimed 10 degrees right points
    // 10 degrees lower.
    const float thb = thl * cosf(phi) + f.the - psl * sinf(phi);
    float psb = thl * sinf(phi) + psl * cosf(phi) + f.psi;
    if (v.lan_lite_steers) psb += f.tire_steer[intlim(v.steer_gear, 0, VEH_PARTS - 1)] * cosf(phi);
    const float wb = fltlim(v.lan_lite_width, 0.0f, 89.0f);
    // A ray at or above the horizon never meets the ground, so both are held a degree below it,
    // reaching at most about 57 heights ahead.
    const float nearest = fltmin2(thb - wb, -1.0f), mid = fltmin2(thb, -1.0f);
    const float dn = tan_deg(nearest + 90.0f) * hg, dm = tan_deg(mid + 90.0f) * hg;
    // Half-width at the slant range of the beam's middle. With hg 2, mid -10 and wb 10, dm is
    // 11.3, sp 2.03 and ln 11.7; dn is 5.5, so the centre lies 11.3 m ahead.
    const float sp = tan_deg(wb) * sqrtf(hg * hg + dm * dm);
    const float ln = sp / cosf((mid + 90.0f) * D2R);
    // Both lengths are divisors below; a beam swung past the vertical far enough to make ln
    // negative also ends here.
    if (!(sp >= 0.01f) || !(ln >= 0.01f) || !std::isfinite(sp) || !std::isfinite(ln) || !std::isfinite(dn)) return;
    const float c = dn + ln * 0.5f;
    const float spsi = sinf(psb * D2R), cpsi = cosf(psb * D2R);
    ren.light_x_cen = ren.light_xyz[0] + c * spsi;
    ren.light_z_cen = ren.light_xyz[2] - c * cpsi;
    const float k = interp(0.0f, 0.35f, -90.0f, 1.0f, mid);
    // s runs across the beam and t along it, at right angles on the ground.
    ren.light_ds_dx = cpsi / sp * k;
    ren.light_ds_dz = spsi / sp * k;
    ren.light_dt_dx = spsi / ln;
    ren.light_dt_dz = -cpsi / ln;
    ren.plot_lan_litemap = 1;
}

// Texture gradients per metre: half a repeat in 10 nm across the sun's azimuth, and half in 30 nm
// along it, which stretches the glitter towards the sun.
void sun_reflection(float azi)
{
    const float L10 = 10.0f * con.nmtomtrs, L30 = 30.0f * con.nmtomtrs;
    const float sa = sinf(azi * D2R), ca = cosf(azi * D2R);
    ren.reflect_ds_dx = 0.5f * ca / L10;
    ren.reflect_ds_dz = 0.5f * sa / L10;
    ren.reflect_dt_dx = 0.5f * sa / L30;
    ren.reflect_dt_dz = -0.5f * ca / L30;
    ren.plot_sun_reflect = 1;
}

// A non-zero shadow_final_tex is what asks cloud_reset_colors for the ground paint, so every
// return before it is set means no shadows.
void cloud_shadows(float ele)
{
    float lit = 0, dark = 0;
    for (int c = 0; c < 3; c++) lit += ren.cld_lgt[c], dark += ren.cld_drk[c];
    const float contrast = 0.33f * lit - 0.33f * dark;   // no root of a dark cloud brighter than the lit
    // Fades in from 5 to 15 degrees of sun: a contrast of 0.25 at 10 degrees gives 0.5 * 0.5 =
    // 0.25.
    ren.shadow_alpha = contrast > 0.0f ? fltlim(sqrtf(contrast) * interp(5.0f, 0.0f, 15.0f, 1.0f, ele), 0.0f, 1.0f) : 0.0f;
    if (!(ren.shadow_alpha > 0.01f)) return;
    const int p = atm.prim_layer == 0 ? 0 : 1;
    const int type = cloud_layer_type(p);
    if (type < 1 || type > 4) return;
    if (SHAD_paint_target() == SHAD_NONE) return;   // a small window and no framebuffer
    if (type >= 3) {
        ren.shadow_build_tex = 421;
        ren.shadow_final_tex = 422;
    } else {
        ren.shadow_build_tex = type == 2 ? 204 : 203;
        ren.shadow_final_tex = 423;
        ren.shadow_alpha *= type == 2 ? 0.6f : 0.8f;
    }
    ren.shad_yc = (atm.base_h_MSL[p] + atm.tops_h_MSL[p]) * 0.5f;
}

}  // namespace

// Clears last render's choice first, since the helpers only switch overlays on. The three sun
// ranges exclude each other, so at most one overlay is laid.
void WORLD_ground_overlays()
{
    ren.plot_lan_litemap = ren.plot_sun_reflect = 0;
    ren.shadow_build_tex = ren.shadow_final_tex = 0;
    const float ele = sky.body[SKY_SUN].ele;
    const bool night = ele < -2.0f, dusk = ele >= -2.0f && ele <= 5.0f, day = ele > 5.0f;
    flt[0].lite_map = (flt[0].lan_lite || flt[0].tax_lite) && tot_volt_avail() > 0.1f;
    // Three manual levels of 0.2 sum to 0.6 and pass; 0.22 each, 0.66, do not.
    if (night && flt[0].lite_map && r_manual_lighting + g_manual_lighting + b_manual_lighting < 0.65f)
        landing_light_pool();
    if (dusk && ren.sel_plot_shadows) sun_reflection(sky.body[SKY_SUN].azi);
    if (day && ren.sel_plot_shadows) {
        const int t0 = cloud_layer_type(0), t1 = cloud_layer_type(1);
        // A type-5 layer at either level rules shadows out, even when it is not the primary one.
        if ((t0 != 0 || t1 != 0) && t0 != 5 && t1 != 5) cloud_shadows(ele);
    }
    ren.sha_or_lit_or_sun = ren.shadow_final_tex != 0 || ren.plot_sun_reflect || ren.plot_lan_litemap;
}
