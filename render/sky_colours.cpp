// Sun and moon places, the colour-table lookup by the sun's elevation, and the colours,
// lighting and glare of a dome render.
#include "render/sky.h"

#include <cmath>

#include "panel/gauges/electrics.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "shell/window.h"

// Works out where sun and moon stand, then turns the sun's elevation, air density, visibility and
// cloud into the light colours and sky image a dome render uses. The stages share state through
// sky and ren, so order matters: SKY_place_bodies gives the sun elevation that SKY_blend_colours
// looks up its tables with, and SKY_set_lighting then averages and rescales the blended ambient
// and direct light. SKY_set_glare reads that average, while SKY_set_lighting dims by whatever
// glare_rat the last SKY_set_glare left.
sky_dome_struct sky;

static constexpr int   day_center_spring = 80;   // days of the year of the equinoxes
static constexpr int   day_center_fall = 262;
static constexpr float deg = 0.017453292519943295f;

static float wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }
static float wrap360(float a) { return fltwrap(a, 0.0f, 360.0f); }
// The second modulo keeps negative days in 0..359: day 80 less 262 is -182, which gives 178.
static int   wrap_day(int d) { return ((d % 360) + 360) % 360; }

// ---- lookup ----

float get_sun_the(float sun_the)
{
    // A flash lights the scene by looking the tables up as if the sun stood at 90 degrees. L
    // passes 0.75 for a strike nearer than 7.5 nm, S when visibility is under a quarter of N.
    float L = 0.0f;
    if (!ren.stars_are_vis && atm.strike_flashing)
        L = fltlim((atm.strike_distance - 30.0f) * (-1.0f / 30.0f), 0.0f, 1.0f);   // nm
    float S = 0.0f;
    if (flt[0].str_inflash) {
        const float N = con.nmtomtrs;
        S = N != 0.0f ? fltlim((N - atm.vis_sky) / N, 0.0f, 1.0f) : 0.5f;
    }
    return (L > 0.75f || S > 0.75f) ? 90.0f : sun_the;
}

static bool morning() { return mnw.locl_time / 3600.0f < 12.0f; }

static void split(float r, int* i1, int* i2, float* a1, float* a2)
{
    *i1 = (int)r;
    *i2 = *i1 + 1;
    *a2 = r - (float)*i1;
    *a1 = (float)*i2 - r;
}

// The table runs through the day: the morning climbs from row 0 at -10 degrees, the afternoon
// falls back to row 511 at -10. Both halves stop at 255.5 for a sun above about 6 degrees, so
// nothing jumps at noon. A sun at 0 degrees reads near row 160 in the morning and 351 in the
// afternoon.
void get_time_pixels(int* row1, int* row2, float* rat1, float* rat2, float sun_the)
{
    const float e = get_sun_the(sun_the);
    const float m = fltlim((e + 10.0f) * 15.999375f, 0.0f, 255.99f);
    const float v = fltlim((e - 6.0f) * (-15.999374f) + 255.0f, 255.0f, 510.99f);
    split(morning() ? fltmin2(m, 255.5f) : fltmax2(v, 255.5f), row1, row2, rat1, rat2);
}

// The same scheme over 16 sky images, with both halves meeting at 7.5.
void get_time_frames(int* frame1, int* frame2, float* rat1, float* rat2, float sun_the)
{
    const float e = get_sun_the(sun_the);
    const float m = fltlim((e + 10.0f) * 0.499375f, 0.0f, 7.99f);
    const float v = fltlim((e - 6.0f) * (-0.499375f) + 7.0f, 7.0f, 14.99f);
    split(morning() ? fltmin2(m, 7.5f) : fltmax2(v, 7.5f), frame1, frame2, rat1, rat2);
}

// ---- sun and moon ----

void SKY_body_place(float lat, float hour, float dec, float* azi, float* ele)
{
    const float cd = cosf(dec * deg), sd = sinf(dec * deg);
    // dec counts positive to the south here, so at hour 0 the elevation is 90 - |lat + dec|:
    // latitude 40 with dec 23.5 gives 26.5 degrees at azimuth 180.
    const float x = -cd * sinf(hour * deg);
    const float y = cd * cosf(hour * deg);
    const float z = sd;
    const float cp = cosf(lat * deg), sp = sinf(lat * deg);
    const float y1 = y * cp - z * sp;
    const float z1 = y * sp + z * cp;
    *azi = wrap360(atan2f(x, -z1) / deg);
    *ele = atan2f(y1, sqrtf(z1 * z1 + x * x)) / deg;
}

void SKY_place_bodies(float Rs)
{
    // Solar time from longitude, not the zone clock: 18 h zulu at longitude -90 is 12 h, the sun's
    // hour angle 0.
    float t = (float)(flt[0].dob_lon / 360.0 * 24.0) + mnw.zulu_time / 3600.0f;
    t = fltwrap(t, 0.0f, 24.0f);
    const int d = wrap_day(mnw.locl_date_jan1 - day_center_fall);
    const float dec = 23.5f * sinf((float)d / 360.0f * 6.2831853f);
    sky.star_hour = (float)wrap_day(mnw.locl_date_jan1 - day_center_spring) * 24.0f / 365.0f + t;

    const float lat = fltlim((float)flt[0].dob_lat, -90.0f, 90.0f);
    // The moon takes the sun's declination but the opposite hour angle, so it is highest at solar
    // midnight.
    const float hours[2] = {wrap180((t - 12.0f) / 24.0f * 360.0f), wrap180(t / 24.0f * 360.0f)};
    for (int j = 0; j < 2; j++) {
        sky_body_struct& b = sky.body[j];
        b.lat = lat;
        b.hour = hours[j];
        b.dec = dec;
        SKY_body_place(b.lat, b.hour, b.dec, &b.azi, &b.ele);
    }
    const sky_body_struct& s = sky.body[SKY_SUN];
    const sky_body_struct& m = sky.body[SKY_MOON];
    // The sun's share: 1 at an elevation of -10 degrees, 0 at -15, so 0.5 at -12.5.
    float w = interp(-10.0f, 1.0f, -15.0f, 0.0f, s.ele);
    w = w + (1.0f - w) * (1.0f - fltlim(Rs, 0.0f, 1.0f));   // in thin air the sun takes over
    sky.any.lat = (1.0f - w) * m.lat + w * s.lat;
    sky.any.hour = (1.0f - w) * m.hour + w * s.hour;
    sky.any.dec = (1.0f - w) * m.dec + w * s.dec;
    sky.any.azi = (1.0f - w) * m.azi + w * s.azi;
    sky.any.ele = (1.0f - w) * m.ele + w * s.ele;
    // Despite their names the azi pair holds the hour angle, not sky.any.azi.
    ren.sin_azi_any = sinf(sky.any.hour * deg);
    ren.cos_azi_any = cosf(sky.any.hour * deg);
    ren.sin_dec_any = sinf(sky.any.dec * deg);
    ren.cos_dec_any = cosf(sky.any.dec * deg);
    // The x and z parts of the unit vector towards the sun itself, not the sun and moon blend;
    // north is -z.
    ren.lgt_dx_by_dy = sinf(s.azi * deg) * cosf(s.ele * deg);
    ren.lgt_dz_by_dy = -cosf(s.azi * deg) * cosf(s.ele * deg);
}

// ---- colours ----

void SKY_class_weights(float Rs, const float* A, const float* B, float* weight)
{
    const float v = atm.vis_sky * con.mtrstonm;
    const float space = interp(0.25f, 1.0f, 0.5f, 0.0f, Rs);
    const float haze = interp(3.0f, 1.0f, 7.0f, 0.0f, v);
    float mist = 0.0f, ovc = 0.0f;
    for (int i = 0; i < 2; i++) {
        if (atm.cld_type[i] == 2)
            mist = interp(atm.tops_h_MSL[i] + 100.0f, 0.0f, atm.base_h_MSL[i] - 100.0f, 1.0f, ren.view_ele);
        if (atm.cld_type[i] == 5) ovc = interp(A[i], 0.0f, B[i], 1.0f, ren.view_ele);
    }
    // The five weights sum to 1, since each factor is split against its complement. Keep that when
    // adding a class, or the blended colours change brightness. Haze 0.5 alone gives 0.5 to
    // classes 0 and 2.
    weight[0] = (1 - haze) * (1 - ovc) * (1 - mist) * (1 - space);
    weight[1] = (1 - haze) * (1 - ovc) * mist;
    weight[2] = (1 - ovc) * haze;
    weight[3] = (1 - haze) * (1 - ovc) * (1 - mist) * space;
    weight[4] = ovc;
}

static void blend_light(const float (*raw)[REN_TIME_PIXELS][3], float* out, int p1, int p2, float a1, float a2)
{
    for (int c = 0; c < 3; c++) {
        float s = 0.0f;
        for (int k = 0; k < REN_SKY_CLASSES; k++) s += sky.weight[k] * (a1 * raw[k][p1][c] + a2 * raw[k][p2][c]);
        out[c] = fltlim(s, 0.0f, 1.0f);
    }
}

// Call after SKY_place_bodies. It rewrites the ren colours from the raw tables, which undoes the
// scaling SKY_set_lighting did in place.
void SKY_blend_colours(float Rs, float Rl, const float* A, const float* B)
{
    sky.Rs = fltlim(Rs, 0.0f, 1.0f);
    sky.Rl = fltlim(Rl, 0.0f, 1.0f);
    sky.vis_nm = atm.vis_sky * con.mtrstonm;
    SKY_class_weights(sky.Rs, A, B, sky.weight);
    const float sun_ele = sky.body[SKY_SUN].ele;
    int p1, p2, f1, f2;
    float a1, a2, b1, b2;
    get_time_pixels(&p1, &p2, &a1, &a2, sun_ele);
    get_time_frames(&f1, &f2, &b1, &b2, sun_ele);
    blend_light(ren.raw_amb_rgb, ren.amb_rgb, p1, p2, a1, a2);
    blend_light(ren.raw_dir_rgb, ren.dir_rgb, p1, p2, a1, a2);
    blend_light(ren.raw_sun_rgb, ren.sun_rgb, p1, p2, a1, a2);
    blend_light(ren.raw_mon_rgb, ren.mon_rgb, p1, p2, a1, a2);
    blend_light(ren.raw_wat_rgb, ren.wat_rgb, p1, p2, a1, a2);
    blend_light(ren.raw_cld_drk, ren.cld_drk, p1, p2, a1, a2);
    blend_light(ren.raw_cld_lgt, ren.cld_lgt, p1, p2, a1, a2);

    // The horizon row of the sky in the direction the view faces.
    sky.rel_sun_azi = wrap180(ren.final_psi - sky.body[SKY_SUN].azi);
    // Column 32 faces the sun and column 0 lies opposite it; 90 degrees off is column 48. The
    // modulo below lets column 63 blend into 0.
    const float P = fltwrap((sky.rel_sun_azi / 360.0f + 0.5f) * 64.0f, 0.0f, 64.0f);
    const int ip = (int)P;
    const int c0 = ip % 64, c1 = (ip + 1) % 64;
    const float e = P - (float)ip;
    for (int c = 0; c < 3; c++) {
        float s = 0.0f;
        for (int k = 0; k < REN_SKY_CLASSES; k++) {
            const auto& f = ren.raw_sky_256[k];
            const float s1 = e * f[f1][c1][0][c] + (1 - e) * f[f1][c0][0][c];
            const float s2 = e * f[f2][c1][0][c] + (1 - e) * f[f2][c0][0][c];
            s += sky.weight[k] * (b1 * s1 + b2 * s2);
        }
        ren.fog_rgb[c] = fltlim(s / 255.0f, 0.0f, 1.0f);
    }

    // At 1 nm visibility the whole dome takes the horizon colour, at 3 nm none of it; 2 nm mixes
    // half and half.
    const float fogmix = interp(1.0f, 1.0f, 3.0f, 0.0f, sky.vis_nm);
    sky.bright_top = interp(0.35f, 1.0f, 0.0f, 0.0f, sky.Rl);
    sky.bright_bot = interp(0.15f, 1.0f, 0.0f, 0.0f, sky.Rl);
    float wk1[REN_SKY_CLASSES], wk2[REN_SKY_CLASSES];
    for (int k = 0; k < REN_SKY_CLASSES; k++) {
        wk1[k] = (1 - fogmix) * sky.weight[k] * b1;
        wk2[k] = (1 - fogmix) * sky.weight[k] * b2;
    }
    const float fog255[3] = {ren.fog_rgb[0] * fogmix * 255.0f, ren.fog_rgb[1] * fogmix * 255.0f,
                             ren.fog_rgb[2] * fogmix * 255.0f};
    for (int r = 0; r < 16; r++) {
        // Row 15 gets bright_top and row 0 bright_bot, linear between.
        const float g = sky.bright_top + (sky.bright_bot - sky.bright_top) / (-15.0f) * (float)(r - 15);
        for (int c = 0; c < 64; c++)
            for (int i = 0; i < 3; i++) {
                float s = fog255[i];
                for (int k = 0; k < REN_SKY_CLASSES; k++)
                    s += wk1[k] * ren.raw_sky_256[k][f1][c][r][i] + wk2[k] * ren.raw_sky_256[k][f2][c][r][i];
                ren.sky_256[r][c][i] = (unsigned char)fltlim(g * s, 0.0f, 255.0f);
            }
    }

    // Comes last so that it overrides the blends. SKY_set_lighting then finds ambient and direct
    // light pure green.
    if (ren.night_vision_on) {
        float* greens[] = {ren.fog_rgb, ren.cld_lgt, ren.cld_drk, ren.wat_rgb, ren.mon_rgb, ren.dir_rgb, ren.amb_rgb};
        for (float* c : greens) {
            c[0] = 0.0f;
            c[1] = 1.0f;
            c[2] = 0.0f;
        }
        for (auto& row : ren.sky_256)
            for (auto& px : row) {
                const int sum = px[0] + px[1] + px[2];
                px[0] = 0;
                px[1] = (unsigned char)(sum < 1 ? sum : 1);
                px[2] = 0;
            }
    }
}

// ---- lighting and glare ----

static int o_lit_cus_panel = -1;   // lit state of the panel images last uploaded; -1 before the first

// Run once per blend: the averages must be taken before amb_rgb and dir_rgb are scaled in place,
// and a second run would darken them again.
void SKY_set_lighting(float Rs)
{
    Rs = fltlim(Rs, 0.0f, 1.0f);
    r_manual_lighting = (ren.amb_rgb[0] + ren.dir_rgb[0]) * 0.5f;
    g_manual_lighting = (ren.amb_rgb[1] + ren.dir_rgb[1]) * 0.5f;
    b_manual_lighting = (ren.amb_rgb[2] + ren.dir_rgb[2]) * 0.5f;
    ren.lite_rat_on = interp(0.5f, 0.0f, 0.4f, 1.0f, 0.33f * (r_manual_lighting + g_manual_lighting + b_manual_lighting));
    if (!atm.strike_flashing)   // a flash must not switch the cockpit lights
        ren.cockpit_lite_on = ren.lite_rat_on > 0.25f && flt[0].fail_stat[43] != 6 && flt[0].fail_stat[44] != 6 &&
                              tot_volt_avail() > 0.1f;
    const int lit = ren.cockpit_lite_on && ren.view_bmp_avail[8];
    // The first call only records the state; later ones update the panel textures when it changes.
    if (o_lit_cus_panel < 0) o_lit_cus_panel = lit;
    if (lit != o_lit_cus_panel) MACIBM_update_back_texes();
    o_lit_cus_panel = lit;

    const float g = fltlim(1.0f - ren.glare_rat, 0.0f, 1.0f);
    for (int c = 0; c < 3; c++) {
        // Thin air moves light from ambient to direct: the shares are 0.4 and 0.6 at Rs 1, 0 and 1
        // at Rs 0.
        ren.amb_rgb[c] *= 0.4f * Rs * g;
        ren.dir_rgb[c] *= (1.0f - 0.4f * Rs) * g;
    }
}

void SKY_set_glare()
{
    const float v = atm.vis_sky * con.mtrstonm;
    sky.day = interp(2.0f, 0.0f, 4.0f, 1.0f, sky.body[SKY_SUN].ele);
    const float vis = interp(3.0f, 0.0f, 7.0f, 1.0f, v);
    const float dt = wrap180(ren.final_the - sky.any.ele), dp = wrap180(ren.final_psi - sky.any.azi);
    const float a = sqrtf(dt * dt + dp * dp);
    const float sum = r_manual_lighting + g_manual_lighting + b_manual_lighting;
    // Glare fades to nothing 20 degrees off the body. With a light sum of 3, full day and clear
    // air, 10 degrees off gives 0.495.
    ren.glare_rat = fltlim(sum * (1.0f - 0.05f * a) * 0.33f * sky.day * vis, 0.0f, 1.0f);
    const int p = atm.prim_layer == 0 ? 0 : 1;
    // Below the tops of an overcast the body is hidden, so there is no glare.
    if (atm.cld_type[p] == 5 && ren.view_ele < atm.tops_h_MSL[p]) ren.glare_rat = 0.0f;
    if (ren.elum_renders > 0) ren.glare_rat = 0.0f;
}
