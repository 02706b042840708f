// The sky drawing of a dome render, centred on the eye: dome, stars, meteors, sun, moon,
// aurora and the horizon skirt. Reads the colours and places of sky_colours.cpp.
#include <GL/gl.h>
#include <cmath>

#include "graphics2d/draw2d.h"
#include "render/sky.h"
#include "render/view.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"

static constexpr float deg = 0.017453292519943295f;
static constexpr float D = SKY_DIS_TO_SUN;
static constexpr float max_vis_ter_nm[2] = {25.0f, 60.0f};

sky_aurora_struct aur;

// meteor streak: start and step in window pixels used as metres of the sky frame
static float m_sx, m_sy, m_dx, m_dy, m_burn_time = 99.0f;

static float sm_dx[2], sm_dy[2];   // half-sizes of sun and moon, set at the first use
static constexpr float BODY_HALF[2] = {0.04f, 0.02f};   // of D: those half-sizes

static bool behind;    // drawn after the ground, only where nothing is yet
static bool cleared;   // and the window holds the opaque skirt's colour already

void SKY_draw_behind(bool on) { behind = on; }
void SKY_skirt_cleared(bool on) { cleared = on; }

float SKY_horizon_dip(float view_ele, float planet_rad)
{
    if (!(planet_rad > 0.0f)) return 0.0f;
    const float h = fltmax2(view_ele, 0.0f);
    const float c = fltlim(planet_rad / (planet_rad + h), -1.0f, 1.0f);
    return fltlim(acosf(c) / deg, 0.0f, 45.0f);
}

void axis_shift_to_quat(float dlat, float dlon, float* q)
{
    const int p = env.planet == 1 ? 1 : 0;
    const float lat_r = env.lat_sou + lat_secs_os[p];
    const float lat = lat_r - dlat;
    const float dl = dlon * deg * 0.5f;
    const float dp = (lat_r - lat) * deg * 0.5f, sp = (lat_r + lat) * deg * 0.5f;
    q[0] = cosf(dl) * cosf(dp);
    q[1] = -sinf(dl) * cosf(sp);
    q[2] = cosf(dl) * sinf(dp);
    q[3] = sinf(dl) * sinf(sp);
}

// A band across the view heading at angle a above the dipped horizon.
static void arch_pair(float a, float dip, float rho, float hw, float sLo, float sHi, float t)
{
    const float y = rho * sinf((a - dip) * deg), z0 = -rho * cosf((a - dip) * deg);
    const float cp = ren.cos_final_psi, sp = ren.sin_final_psi;
    glTexCoord2f(sHi, t);
    glVertex3f(hw * cp - z0 * sp, y, hw * sp + z0 * cp);
    glTexCoord2f(sLo, t);
    glVertex3f(-hw * cp - z0 * sp, y, z0 * cp - hw * sp);
}

void SKY_draw_dome(float F)
{
    glDepthFunc(behind ? GL_LEQUAL : GL_ALWAYS);
    OGL_setstate(1, 1, 3, 4, 8, behind ? 11 : 10);
    OGL_setcolorINDEX(45, 1.0f);
    OGL_bind(481, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 64, 16, GL_RGB, GL_UNSIGNED_BYTE, ren.sky_256);
    // The projection's value: a raw 0 folds the dome to a line, a raw 175 spreads the sun's glow.
    const float fov = VIEW_held_fov();
    const float sHi = (sky.rel_sun_azi + fov) / 360.0f + 0.5f;
    const float sLo = (sky.rel_sun_azi - fov) / 360.0f + 0.5f;
    const float W = 2.0f * tanf(fov * 0.5f * deg);
    const float dip = SKY_horizon_dip(ren.view_ele, con.planet_rad);
    glBegin(GL_QUAD_STRIP);
    for (int a = 0; a <= 180; a += 30)
        arch_pair((float)a, dip, F, F * W, sLo, sHi, fltlim((float)a / 30.0f, 0.0625f, 0.9375f));
    glEnd();
}

static void skirt_palette()
{
    OGL_assigncolor(97, ren.fog_rgb[0] * sky.bright_bot, ren.fog_rgb[1] * sky.bright_bot,
                    ren.fog_rgb[2] * sky.bright_bot);
}

static bool skirt_opaque() { return (double)ren.current_alpha > 0.99; }

static bool above_any(float b, const float* rgb) { return b > rgb[0] || b > rgb[1] || b > rgb[2]; }

// Degrees a body's quads reach from its centre: its disc, the sun's halo, the glare.
static float body_reach(int j)
{
    float half = SKY_body_size(sky.body[j].ele) * BODY_HALF[j];
    if (j == SKY_SUN && SKY_halo_alpha() > 0.0f) half = fmaxf(half, 7.0f * BODY_HALF[0]);
    if (ren.glare_rat > 0.01f) half = fmaxf(half, 5.0f * BODY_HALF[j]);
    return atanf(1.4142136f * half) / deg;
}

// Where a body lies against the skirt's top edge, the dipped horizon across the view
// heading (between the dip below level ahead and above it behind): 1 wholly above it, -1
// wholly below, 0 across it or near. A degree to spare for the region's curvature.
static int body_side(int j)
{
    const float e = sky.body[j].ele, r = body_reach(j), dip = SKY_horizon_dip(ren.view_ele, con.planet_rad) + 1.0f;
    return e - r > dip ? 1 : e + r < -dip ? -1 : 0;
}

// The stars and the aurora lie below the horizon too, and a body across the skirt's edge
// shows beside it: those need the opaque skirt over them.
static bool bodies_clear_of_skirt()
{
    if (!ren.stars_are_vis) return true;
    const sky_seen_struct seen = SKY_seen();
    if (above_any(seen.stars, ren.amb_rgb) || (atm.plot_aurora && above_any(seen.aurora, ren.amb_rgb))) return false;
    if (seen.sun > 0.01f && body_side(SKY_SUN) == 0) return false;
    if (seen.moon > 0.01f && body_side(SKY_MOON) == 0) return false;
    return true;
}

bool SKY_skirt_colour(float* rgb)
{
    if (!skirt_opaque() || !bodies_clear_of_skirt()) return false;
    float a = 1.0f;
    for (int c = 0; c < 3; c++) rgb[c] = ren.fog_rgb[c] * sky.bright_bot;
    OGL_sim_colour_effects(rgb[0], rgb[1], rgb[2], a);
    return true;
}

void SKY_draw_skirt(float F)
{
    skirt_palette();
    const float W = 2.0f * tanf(VIEW_held_fov() * 0.5f * deg);
    const float dip = SKY_horizon_dip(ren.view_ele, con.planet_rad);
    // Below the horizon the skirt is opaque: blending there only costs, and a software
    // rasteriser pays it on half the screen. The same quads, the fading band blended.
    const bool opaque = skirt_opaque();
    const int deW = behind ? 11 : 10;
    // Cleared to its colour, the opaque part would only repeat what the window holds.
    const bool band_only = behind && cleared && opaque;
    if (!band_only) {
        OGL_setstate(1, 0, 3, opaque ? 4 : 5, 8, deW);
        glBegin(GL_QUAD_STRIP);
    }
    for (int a = band_only ? 30 : -180; a <= 30; a += 30) {
        const float aa = a == 30 ? 1.0f : (float)a;
        if (a == 30 && opaque) {
            if (!band_only) glEnd();
            OGL_setstate(1, 0, 3, 5, 8, deW);
            glBegin(GL_QUAD_STRIP);
            OGL_setcolorINDEX(97, 1.0f);
            arch_pair(0.0f, dip, 0.99f * F, 0.99f * F * W, 0.0f, 0.0f, 0.0f);
        }
        OGL_setcolorINDEX(97, a <= 0 ? 1.0f : 0.0f);
        arch_pair(aa, dip, 0.99f * F, 0.99f * F * W, 0.0f, 0.0f, 0.0f);
    }
    glEnd();
    glDepthFunc(GL_LEQUAL);
}

// The drawing's own generator: the flight's never depends on what the sky shows.
static float draw_rand(float lo, float hi) { return lo + (float)RAND_draw() * (hi - lo) / 32767.0f; }

int SKY_meteor_tick(int meteorite_code)
{
    float P = 300.0f;
    switch (meteorite_code) {
    case 1: P = 600.0f; break;
    case 2: P = 300.0f; break;
    case 3: P = 150.0f; break;
    case 4: P = 30.0f; break;
    default: break;
    }
    const float u = (float)RAND_draw() * P / 32767.0f;
    if (u >= 10.0f) return 0;
    m_sx = mnw.x1_pix + draw_rand(0.0f, 1.0f) * (mnw.x2_pix - mnw.x1_pix);
    m_dx = draw_rand(0.0f, 32.0f) - 16.0f;
    m_sy = mnw.y1_pix + draw_rand(0.0f, 1.0f) * (mnw.y2_pix - mnw.y1_pix);
    m_dy = draw_rand(0.0f, 12.0f) - 16.0f;
    m_burn_time = 0.0f;
    return 1;
}

static void draw_meteor(float dt)
{
    if (dt > 0.0f && mnw.puff01) SKY_meteor_tick(atm.meteorite_code);
    if (m_burn_time >= 2.0f) return;
    if (dt > 0.0f) {
        m_sx += m_dx;
        m_sy += m_dy;
        m_burn_time += dt;
    }
    OGL_setcolorRGBA(1, 1, 1, 1, (int)fabsf(m_burn_time - 1.0f));
    glBegin(GL_LINES);
    glVertex3f(m_sx, m_sy, 0.0f);
    glVertex3f(m_sx + m_dx, m_sy + m_dy, 0.0f);
    glEnd();
}

// Undo the camera attitude, then turn by the attitude corrected for the curvature.
static void corrected_attitude(const float* c)
{
    glRotatef(-ren.basic_psi, 0, 1, 0);
    glRotatef(-ren.basic_the, -1, 0, 0);
    glRotatef(-ren.basic_phi, 0, 0, 1);
    glRotatef(c[2], 0, 0, 1);
    glRotatef(c[1], -1, 0, 0);
    glRotatef(c[0], 0, 1, 0);
}

static void draw_body(int j, const float* c, float vis)
{
    const sky_body_struct& b = sky.body[j];
    glPushMatrix();
    corrected_attitude(c);
    glRotatef(b.lat, 1, 0, 0);
    glRotatef(b.hour, 0, 0, 1);
    glRotatef(b.dec, 1, 0, 0);
    glTranslatef(0, D, 0);
    glRotatef(-b.dec, 1, 0, 0);
    glRotatef(-b.hour, 0, 0, 1);
    glRotatef(-b.lat, 1, 0, 0);
    glRotatef(-ren.final_psi, 0, 1, 0);
    glRotatef(ren.final_the, 1, 0, 0);
    const int tex = j == SKY_SUN ? 225 : 228 + ((mnw.locl_date_jan1 % 22) + 22) % 22;
    const float s0 = 0.0f, s1 = j == SKY_SUN ? 0.25f : 1.0f, t0 = j == SKY_SUN ? 0.5f : 0.0f, t1 = 1.0f;
    const float* rgb = j == SKY_SUN ? ren.sun_rgb : ren.mon_rgb;
    OGL_assigncolor(97, rgb[0], rgb[1], rgb[2]);
    const float k = SKY_body_size(b.ele);
    const float w = k * sm_dx[j], h = k * sm_dy[j];
    OGL_2dquad(tex, 97, vis, -w, -h, s0, t0, -w, h, s0, t1, w, h, s1, t1, w, -h, s1, t0, 1, 5, behind ? 8 : 9);
    if (j == SKY_SUN) {
        const float a = SKY_halo_alpha();
        const float hx = 7.0f * sm_dx[0], hy = 7.0f * sm_dy[0];
        if (a > 0.0f) OGL_2dquad(226, 45, a, -hx, -hy, 0, 0, -hx, hy, 0, 1, hx, hy, 1, 1, hx, -hy, 1, 0, 1, 5, behind ? 8 : 9);
    }
    if (ren.glare_rat > 0.01f) {
        const float fx = 5.0f * sm_dx[j], fy = 5.0f * sm_dy[j];
        OGL_2dquad(225, 45, ren.glare_rat, -fx, -fy, 0.5f, 0, -fx, fy, 0.5f, 1, fx, fy, 1, 1, fx, -fy, 1, 0, 1, 5, behind ? 8 : 9);
    }
    glPopMatrix();
}

float SKY_body_size(float ele) { return interp(5.0f, 1.0f, 0.0f, 1.5f, ele); }

float SKY_halo_alpha()
{
    const float v = sky.vis_nm;
    const float vmax = max_vis_ter_nm[env.planet == 1 ? 1 : 0];
    return sky.day * (v < 5.0f ? fltlim(v / 5.0f, 0.0f, 1.0f) : interp(vmax, 0.0f, 5.0f, 1.0f, v));
}

sky_seen_struct SKY_seen()
{
    sky_seen_struct s;
    const float v = sky.vis_nm;
    const float m = fltlim(ren.amb_rgb[0] + ren.amb_rgb[1] + ren.amb_rgb[2], 0.0f, 1.0f);
    const bool mars = env.planet == 1;
    s.stars = fltlim(v / 7.0f, 0.0f, 1.0f) * (1.0f - 2.0f * m);
    s.aurora = fltlim(v / 7.0f, 0.0f, 1.0f) * (1.0f - 6.0f * m);
    s.sun = fltlim(v / 5.0f, 0.0f, 1.0f);
    s.moon = mars ? 0.0f : fltlim(v / 5.0f, 0.0f, 1.0f) * (1.0f - 0.4f * m);
    if (ren.night_vision_on) {
        s.stars = 1.0f;
        s.moon = mars ? 0.0f : 1.0f;
    }
    return s;
}

float SKY_aurora_fade(int i)
{
    const float dx = aur.dx[i], dy = aur.dy[i], cx = aur.cx[i];
    if (dx < 1.0f || dy < 1.0f) return 0.0f;
    return interp(1.5f, 1, 3, 0, dy / dx) * interp(2.5f, 1, 5, 0, dx / dy) * interp(1.5f, 1, 2, 0, dy / (D * 0.5f)) *
           interp(0, 0, 0.2f, 1, cx) * interp(0.8f, 1, 1, 0, cx);
}

static void step_aurora(float p)
{
    const float ax = 0.008f * D, ay = 0.004f * D;
    for (int i = 0; i < 4; i++) {
        if (draw_rand(0.0f, 1.0f) < p) aur.adx[i] = draw_rand(-ax, ax);
        if (draw_rand(0.0f, 1.0f) < p) aur.ady[i] = draw_rand(-ay, ay);
        if (draw_rand(0.0f, 1.0f) < p) aur.acx[i] = (float)RAND_draw() * 0.03f / 32767.0f - 0.015f;
        if (draw_rand(0.0f, 1.0f) < p) aur.aal[i] = (float)RAND_draw() * 0.03f / 32767.0f - 0.015f;
        aur.vdx[i] -= 0.01f * (aur.dx[i] - D);
        aur.vdy[i] -= 0.01f * (aur.dy[i] - D * 0.5f);
        aur.vcx[i] -= 0.01f * (aur.cx[i] - 0.5f);
        aur.val[i] -= 0.01f * (aur.al[i] - 0.5f);
        aur.vdx[i] += p * aur.adx[i];
        aur.dx[i] += p * aur.vdx[i];
        aur.vdy[i] += p * aur.ady[i];
        aur.dy[i] += p * aur.vdy[i];
        aur.vcx[i] += p * aur.acx[i];
        aur.cx[i] = fltlim(aur.cx[i] + p * aur.vcx[i], 0.0f, 1.0f);
        aur.val[i] += p * aur.aal[i];
        aur.al[i] = fltlim(aur.al[i] + p * aur.val[i], 0.0f, 1.0f);
    }
}

void SKY_step_aurora(float dt);

static void draw_aurora(float b1, float dt)
{
    SKY_step_aurora(dt);
    glPushMatrix();
    glTranslatef(0, 0.4f * D, -0.7f * D);
    for (int i = 0; i < 4; i++) {
        const float dx = aur.dx[i], dy = aur.dy[i];
        const float xc = -dx + 2.0f * dx * aur.cx[i];
        const float alpha = SKY_aurora_fade(i) * aur.al[i] * b1 * 0.4f;
        if (alpha <= 0.0f) continue;
        const float y0 = -D * 0.5f;
        OGL_2dquad(212 + i, 45, alpha, -dx, y0, 0, 0, -dx, dy, 0, 1, xc, dy, 0.5f, 1, xc, y0, 0.5f, 0, 1, 5, behind ? 8 : 9);
        OGL_2dquad(212 + i, 45, alpha, xc, y0, 0.5f, 0, xc, dy, 0.5f, 1, dx, dy, 1, 1, dx, y0, 1, 0, 1, 5, behind ? 8 : 9);
    }
    glPopMatrix();
}

void SKY_step_aurora(float dt)
{
    if (!aur.started) {   // the rest sizes, at the first aurora frame
        aur.started = 1;
        for (int i = 0; i < 4; i++) {
            aur.dx[i] = D;
            aur.dy[i] = D * 0.5f;
            aur.cx[i] = 0.5f;
            aur.al[i] = (i % 2 == 0) ? 1.0f : 0.0f;
        }
    }
    if (dt > 0.0f) step_aurora(dt);
}

void SKY_draw_bodies(float dt)
{
    if (!ren.stars_are_vis) return;
    const int p = env.planet == 1 ? 1 : 0;
    float q1[4], q2[4], q[4], c[3];
    init_quaternion(ren.basic_psi, ren.basic_the, ren.basic_phi, q1);
    axis_shift_to_quat(env.lat_sou + lat_secs_os[p] - (float)flt[0].dob_lat,
                       env.lon_wes + lon_secs_os[p] - (float)flt[0].dob_lon, q2);
    q2[1] = -q2[1];
    q2[2] = -q2[2];
    q2[3] = -q2[3];
    mul_quat(q2, q1, q);
    quat_to_euler(q, &c[0], &c[1], &c[2]);
    if (sm_dx[0] == 0.0f) {
        sm_dx[0] = sm_dy[0] = BODY_HALF[0] * D;
        sm_dx[1] = sm_dy[1] = BODY_HALF[1] * D;
    }

    const sky_seen_struct seen = SKY_seen();
    const float b0 = seen.stars, b1 = seen.aurora, sun_vis = seen.sun, moon_vis = seen.moon;

    if (above_any(b0, ren.amb_rgb)) {
        const float sp = 0.6f * sqrtf(fltmax2(1.0f - sky.Rs, 0.0f));
        OGL_setstate(1, 0, 3, 5, behind ? 8 : 9, 11);
        glPushMatrix();
        corrected_attitude(c);
        glRotatef((float)flt[0].dob_lat, 1, 0, 0);
        glRotatef(sky.star_hour * 15.0f, 0, 0, 1);
        static constexpr float ck[REN_STAR_LISTS] = {1.0f, 1.0f, 0.7f, 0.4f, 0.1f, -0.2f};
        for (int k = 0; k < REN_STAR_LISTS; k++) {
            glPointSize(k == 0 ? 2.0f : 1.0f);
            const float level = b0 * fltlim(ck[k] + sp, 0.0f, 1.0f);
            if (level <= 0.0f || ren.DL_stars[k] == 0) continue;
            if (ren.night_vision_on) glColor4f(0, 1, 0, level * ren.current_alpha);
            else glColor4f(1, 1, 1, level * ren.current_alpha);
            glBegin(GL_POINTS);
            glCallList((GLuint)ren.DL_stars[k]);
            glEnd();
        }
        glPointSize(1.0f);
        glPopMatrix();
        draw_meteor(dt);
    }
    // Over a window cleared to the skirt's colour, a body wholly below it stays unseen.
    const bool cut = behind && cleared;
    if (sun_vis > 0.01f && !(cut && body_side(SKY_SUN) < 0)) draw_body(SKY_SUN, c, sun_vis);
    if (moon_vis > 0.01f && !(cut && body_side(SKY_MOON) < 0)) draw_body(SKY_MOON, c, moon_vis);
    if (atm.plot_aurora && above_any(b1, ren.amb_rgb)) draw_aurora(b1, dt);
}
