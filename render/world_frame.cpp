// The frame's drawing: one or more dome renders, each in a fixed order of stages:
//    1 camera                         11 cloud variables (a layer is set)
//    2 scales, density, visibility    12 drawing-hook phase 1
//    3 ground/star flags, distances   13 projection and view rotation
//    4 view cone and terrain window   14-16 sky dome, stars/sun/moon, horizon skirt
//    5 sun and moon                   17 light 0 and fog, translation to the eye
//    6 lightning strikes              18 surface fields of env reset (first render)
//    7 sky and light colours          19 cloud-layer order
//    8 scene light, cockpit lights    20 world layers, panel and overlay with phases 2-18
//    9 ground overlays, 10 glare
// Stages 2 and 3 read ren.view_ele and ren.local_y_vp as the previous render left them:
// stage 4 renews them from the camera stage 1 placed, and stage 19 follows it. Stages
// 14-16 are drawn after the ground of stage 20 where that shows the same picture.
#include "render/world_frame.h"

#include <GL/gl.h>
#include <cmath>

#include "graphics2d/draw2d.h"
#include "io/plugin_host.h"
#include "panel/gauges/panel_cache.h"
#include "render/atmosphere.h"
#include "render/overlay.h"
#include "render/sky.h"
#include "render/terrain.h"
#include "render/view.h"
#include "render/world_layers.h"
#include "scene/airports.h"
#include "scene/scene.h"
#include "shell/app_callbacks.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/shared_records.h"
#include "shell/window.h"
#include "world/region.h"
#include "world/world_lists.h"

#ifndef GL_FOG_DISTANCE_MODE_NV
#define GL_FOG_DISTANCE_MODE_NV 0x855A
#define GL_EYE_RADIAL_NV 0x855B
#endif

float dome_dt;
int dome_first = 1;
int dome_cover_panel = 1;
int dome_sky_last = 1;
int dome_strips_first = 1;
int dome_skirt_clear = 1;
dome_env_struct dome;

// ---- stages 2, 3 and 19 ----

static float dist3(const float* a, double x, double y, double z)
{
    const double dx = a[0] - x, dy = a[1] - y, dz = a[2] - z;
    return (float)sqrt(dx * dx + dy * dy + dz * dz);
}

// Aircraft the simulator moves and draws; the other programs' settings hold no count.
template <class S> static int planes_to_handle(const S& s)
{
    if constexpr (is_sim_set<S>) return intlim(SVPGetNumberPlanesToHandle(s.numacf, 0), 0, ACF_SLOTS);
    else return 1;
}

void WORLD_dome_environment(dome_env_struct* d)
{
    const int pl = env.planet == 1 ? 1 : 0;
    const float max_vis = max_vis_ter_mtrs[pl];
    const float e = ren.view_ele;
    d->margin = mnw.is_tarnwell ? 25.0f * con.fttomtrs : 182.88f;
    d->Hlo = 0.3f * max_vis;
    d->Hhi = 3.0f * max_vis;

    // stage 2
    ren.deg_per_mtr_x = 1.0f / (con.planet_deg_mtrs * cosf((env.lat_sou + lat_secs_os[pl]) * 0.017453292f));
    ren.deg_per_mtr_z = 1.0f / con.planet_deg_mtrs;
    const float rho = fltmax2(find_standard_rho(env.planet, e), 0.0f);
    d->Rs = fltlim(sqrtf(rho / 1.225f), 0.0f, 1.0f);
    d->Rl = con.sl_r_met > 0.0f ? fltlim(sqrtf(rho / con.sl_r_met), 0.0f, 1.0f) : 1.0f;
    atm.prim_layer = atm.cld_type[0] > atm.cld_type[1] ? 0 : 1;
    for (int i = 0; i < 2; i++) {
        d->A[i] = atm.tops_h_MSL[i] + d->margin;
        d->B[i] = atm.tops_h_MSL[i];
        d->C[i] = atm.base_h_MSL[i];
        d->D[i] = atm.base_h_MSL[i] - d->margin;
    }
    d->H = interp(d->Hlo, ren.view_xyz[1] - ren.local_y_vp, d->Hhi, e, e);
    atm.vis_ground = atm.vis_rep * atm.vis_frmult;
    const int p = atm.prim_layer;
    atm.vis_sky = atm.vis_frmult * interp(d->D[p], atm.vis_rep, d->A[p], max_vis, e);
    for (int i = 0; i < 2; i++) {
        if (atm.cld_type[i] != 5) continue;
        for (float* V : {&atm.vis_ground, &atm.vis_sky}) {
            if (d->D[i] <= e && e <= d->C[i]) *V = interp(d->D[i], *V, d->C[i], 100.0f, e);
            if (d->C[i] <= e && e <= d->B[i]) *V = 100.0f;
            if (d->B[i] <= e && e <= d->A[i]) *V = interp(d->A[i], *V, d->B[i], 100.0f, e);
        }
    }

    // stage 3
    const float H = d->H;
    ren.ground_is_vis = H < atm.vis_ground ? 1 : 0;
    ren.stars_are_vis = 1;
    if (atm.cld_type[0] == 5 && e < atm.tops_h_MSL[0]) ren.stars_are_vis = 0;
    if (atm.cld_type[1] == 5 && e < atm.tops_h_MSL[1]) ren.stars_are_vis = 0;
    d->high = H > d->Hlo ? 1 : 0;
    const double R = con.planet_rad;
    const float Fc = (float)sqrt((R + H) * (R + H) + R * R);
    const float a1 = interp(d->Hlo, 0.0f, d->Hhi, 1.0f, H), a = a1 * a1;
    d->Ffog = interp(0.0f, atm.vis_ground, 1.0f, Fc, a);
    d->Fclip = fltmax2(d->Ffog, fltmax2(atm.vis_ground, atm.vis_sky));

    float N = 0.25f * H;
    const int n = planes_to_handle(set);
    for (int q = ren.view_is_external ? 0 : 1; q < n; q++)
        N = fltmin2(N, dist3(ren.view_xyz, flt[q].dob_x, flt[q].dob_y, flt[q].dob_z) -
                           1.25f * hypotf(veh[q].size_x, veh[q].size_z));
    if (ren.wpn_to_track >= 0 && ren.wpn_to_track < WPN_STATIONS) {
        const wpn_struct& w = veh[0].wpn[ren.wpn_to_track];
        N = fltmin2(N, dist3(ren.view_xyz, w.x, w.y, w.z) - 10.0f);
    }
    N = fltlim(N, 1.0f, interp(d->Hlo, 50.0f, d->Hhi, 500.0f, e));
    d->N = std::isfinite(N) ? N : 1.0f;   // a NaN camera from outside
    d->Fproj = fltmax2(1.7320508f * d->Fclip, 1852.0f);
}

void WORLD_cloud_order(dome_env_struct* d)
{
    const float e = ren.view_ele;
    float m[2];
    for (int i = 0; i < 2; i++) m[i] = e - (d->D[i] + d->A[i]) * 0.5f;
    d->near_layer = fabsf(m[0]) < fabsf(m[1]) ? 0 : 1;
    d->far_layer = 1 - d->near_layer;
    const int X = d->near_layer, Y = d->far_layer;
    d->hide_far = atm.cld_type[X] == 5 && ((m[X] < 0.0f) == (m[Y] < 0.0f));
}

// ---- stages 13, 17, 18 ----

static void projection_and_rotation(const dome_env_struct& d)
{
    OGL_viewport(3, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix, mnw.y1_pix, mnw.x2_pix, mnw.y2_pix,
                 d.N, 1.05f * d.Fproj, ren.zoom_act);
    glRotatef(VIEW_held_angle(ren.elum_ref_the), -1, 0, 0);
    glRotatef(VIEW_held_angle(ren.elum_ref_psi), 0, 1, 0);
    glRotatef(VIEW_held_angle(ren.elum_ref_phi), 0, 0, 1);
    glRotatef(ren.cock_the, -1, 0, 0);
    glRotatef(ren.cock_psi, 0, 1, 0);
    glRotatef(ren.cock_phi, 0, 0, 1);
    if (ren.vert1) glRotatef(-90, 0, 0, 1);
    if (ren.vert2) glRotatef(90, 0, 0, 1);
    glRotatef(ren.basic_phi, 0, 0, 1);
    glRotatef(ren.basic_the, -1, 0, 0);
    glRotatef(ren.basic_psi, 0, 1, 0);
}

static void light_and_fog(const dome_env_struct& d)
{
    ren.amb_rgb[3] = ren.dir_rgb[3] = 1.0f;
    glTranslatef(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
    glPushMatrix();
    glRotatef(sky.any.lat, 1, 0, 0);
    glRotatef(sky.any.hour, 0, 0, 1);
    glRotatef(sky.any.dec, 1, 0, 0);
    const GLfloat up[4] = {0, 1, 0, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ren.amb_rgb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, ren.dir_rgb);
    glLightfv(GL_LIGHT0, GL_POSITION, up);
    glPopMatrix();
    glFogfv(GL_FOG_COLOR, ren.fog_rgb);
    glFogf(GL_FOG_START, 0.1f * d.Ffog);
    glFogf(GL_FOG_END, d.Ffog);
    if (dis_fog_avail) glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);
}

static void surface_reset()
{
    env.roughness = 0.0f;
    env.rwy_wrl_over = -999;
    if (!net.getting_terrain) env.surf_tex = 49;
    env.over_carr = env.over_frig = env.over_obs = 0;
}

// ---- stage 20 ----

static bool is_one_of(int v, std::initializer_list<int> list)
{
    for (int c : list)
        if (v == c) return true;
    return false;
}

static void panel_lighting()
{
    if (ren.cockpit_lite_on) {
        const float p = ren.pan_brt;
        if (ren.view_bmp_avail[8]) {
            r_manual_lighting = fltmax2(r_manual_lighting, p);
            g_manual_lighting = fltmax2(g_manual_lighting, p);
            b_manual_lighting = fltmax2(b_manual_lighting, p);
        } else {   // a red flood light
            r_manual_lighting = fltmax2(r_manual_lighting, 0.8f * p);
            g_manual_lighting = fltmax2(g_manual_lighting, 0.2f * p);
            b_manual_lighting = fltmax2(b_manual_lighting, 0.2f * p);
        }
    }
    OGL_assigncolor(44, fltmax2(ren.ins_brt, r_manual_lighting), fltmax2(ren.ins_brt, g_manual_lighting),
                    fltmax2(ren.ins_brt, b_manual_lighting));
}

// The views whose frame ends with the cockpit backdrop.
static bool view_has_backdrop(int v) { return is_one_of(v, {1500, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1520}); }

// Under the opaque part of the cockpit backdrop nothing of the world shows, yet a software
// rasteriser shades every pixel of it: a scissor keeps the world to the rows above (or
// below) that part. Only where the backdrop is sure to come with its alpha test: no plug-in
// can refuse it, no global alpha. Returns whether the scissor is on.
static bool cover_panel_begin()
{
    if (!dome_cover_panel || ren.wpn_to_track >= 0 || ren.trans_panel || !view_has_backdrop(ren.view_type_act))
        return false;
    if (SVPDrawingPhaseCanRefuse(13)) return false;   // a plug-in may answer 0 to the backdrop's phase
    if (glIsEnabled(GL_SCISSOR_TEST)) return false;     // someone else's scissor stays as it is
    int lo, hi;
    if (!OGL_background_cover(&lo, &hi)) return false;
    const int w = mnw.x_res_now, h = mnw.y_res_now;
    if (lo <= 0 && hi < h) glScissor(0, hi, w, h - hi);   // the panel at the bottom: the world above
    else if (hi >= h && lo > 0) glScissor(0, 0, w, lo);
    else return false;                                    // a band in the middle, or all of it
    glEnable(GL_SCISSOR_TEST);
    return true;
}

// Stages 14-16: dome, stars/sun/moon, skirt.
static void draw_sky()
{
    WORLD_sky_dome();
    if (ren.stars_are_vis) WORLD_stars_sun_moon();
    WORLD_horizon_skirt();
}

// The sky drawn after the ground rather than under it: at the far end of the depth range,
// only where the opaque ground left the depth cleared, so a software rasteriser rejects
// its hidden fragments before shading them. All of the sky lies beyond the ground (at the
// projection's far distance, 1.7 times the clip distance), so the picture is the same.
// Not when the planet's sphere is drawn (its limb may reach past the sky) or a plug-in
// draws at the ground's phase (it draws over the sky, as ever).
static bool sky_after_ground(const dome_env_struct& d)
{
    return dome_sky_last && !d.high && !SVPDrawingPhaseCanRefuse(2);
}

// eye_turn: the view rotation without the eye's translation, as the sky is drawn;
// skirt_cleared: the window holds the opaque skirt's colour already.
static void draw_sky_behind(const GLfloat* eye_turn, bool skirt_cleared)
{
    glPushMatrix();
    glLoadMatrixf(eye_turn);
    glDepthRange(1.0, 1.0);
    SKY_draw_behind(true);
    SKY_skirt_cleared(skirt_cleared);
    draw_sky();
    SKY_skirt_cleared(false);
    SKY_draw_behind(false);
    glDepthRange(0.0, 1.0);
    glPopMatrix();
}

// The strips come opaque over the terrain in the airport pass; where a plug-in draws
// between the two, or may refuse the airports (a strip's depth with no colour over it),
// the terrain is drawn under them as ever.
static bool strips_first()
{
    if (!dome_strips_first) return false;
    for (int phase = 3; phase <= 7; phase++)
        if (SVPDrawingPhaseCanRefuse(phase)) return false;
    return true;
}

// eye_turn: null when the sky is already drawn, else see draw_sky_behind.
static void draw_layers(const dome_env_struct& d, bool covered, const GLfloat* eye_turn, bool skirt_cleared)
{
    if (d.high) {
        OGL_setstate(0, 1, 2, 4, 8, 10);
        OGL_setcolorINDEX(45, 1.0f);
        if (ren.DL_planet_real > 0) {
            SP_call_planet();
            o_tex[0] = -1;   // the list bound the planet's halves behind the bind cache
        }
    }
    // A refused or hidden ground still leaves this render's in-range mask for the layers on it.
    if (SVPDoDrawingHook(2) && ren.ground_is_vis) {
        if (strips_first()) APT_strips_depth();
        terrain_grid_2d_3d(planexyz, 3, 0, 1);
    } else {
        TERRAIN_set_inrange(0);
    }
    if (eye_turn) draw_sky_behind(eye_turn, skirt_cleared);
    SVPDoDrawingHook(3);
    APPLICATION_cover_terrain();
    const int X = d.near_layer, Y = d.far_layer;
    if (atm.cld_type[Y] != 0 && !d.hide_far) cloud_plot(Y);
    if (atm.cld_type[X] != 0) cloud_plot(X);
    if (!ren.stars_are_vis && atm.strike_flashing) plot_lightning();
    APPLICATION_fill_sky();
    plot_puffs();
    if (atm.rain_rat_amb > 0.0f || atm.snow_rat_amb > 0.0f) OGL_rain();
    APPLICATION_fill_screen();
    SVPDoDrawingHook(12);

    if (covered) glDisable(GL_SCISSOR_TEST);
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    const int v = ren.view_type_act;
    OGL_windshield_effects(is_one_of(v, {1500, 1524, 1525}), atm.hail_rat_amb, flt[0].window_ice);
    if (ren.wpn_to_track < 0) {
        panel_lighting();
        ren.current_alpha = ren.trans_panel ? 0.4f : 1.0f;
        PCACHE_begin(v);
        if (view_has_backdrop(v)) {
            if (SVPDoDrawingHook(13)) OGL_plot_background();
            SVPDoDrawingHook(14);
        }
        if (v == 1500 || v == 1520) {
            if (SVPDoDrawingHook(15)) APPLICATION_update_panel();
            SVPDoDrawingHook(16);
        }
        PCACHE_end();
        ren.current_alpha = 1.0f;
    }
    WORLD_scene_2d_overlay();
}

// ---- the frame ----

void WORLD_scene_per_dome()
{
    WORLD_view_per_frame();                 // 1
    WORLD_dome_environment(&dome);          // 2, 3
    WORLD_view_cone(dome.H);                // 4
    WORLD_cloud_order(&dome);               // 19, from this render's view elevation
    WORLD_sun_and_moon();                   // 5
    WORLD_lightning_strikes();              // 6
    WORLD_sky_colours();                    // 7
    WORLD_scene_light();                    // 8
    WORLD_ground_overlays();                // 9
    WORLD_glare();                          // 10
    if (atm.cld_type[0] != 0 || atm.cld_type[1] != 0) cloud_update_vars();   // 11
    SVPDoDrawingHook(1);                    // 12

    projection_and_rotation(dome);          // 13
    const bool sky_last = sky_after_ground(dome);
    // Drawn after the ground, the opaque skirt below the horizon lies behind everything,
    // over the whole lower half of the view: where the ground leaves it, the window
    // cleared to its colour shows the same, and the rasteriser shades none of it.
    float clear[3] = {ren.fog_rgb[0], ren.fog_rgb[1], ren.fog_rgb[2]};
    const bool skirt_cleared = sky_last && dome_skirt_clear && SKY_skirt_colour(clear);
    // The clear honours the depth mask: writes on, or the old depths would hide the scene.
    OGL_setstate(1, 0, 3, 4, 8, 10);
    glClearColor(clear[0], clear[1], clear[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool covered = cover_panel_begin();
    GLfloat eye_turn[16];
    if (sky_last) glGetFloatv(GL_MODELVIEW_MATRIX, eye_turn);
    else draw_sky();                        // 14-16
    light_and_fog(dome);                    // 17
    if (dome_first) {                       // 18: the surface is found once a frame
        surface_reset();
        SCN_update_per_frame();
    }
    draw_layers(dome, covered, sky_last ? eye_turn : nullptr, skirt_cleared);   // 20 (and 14-16 after the ground)
}

void WORLD_scene_per_frame()
{
    plot_init_lights = 0;
    OVL_clicks_per_frame();
    const int n = intlim(ren.elum_renders, 1, 16);   // 0 and below: one render
    for (int r = 0; r < n; r++) {
        dome_first = r == 0;
        dome_dt = r == 0 ? mnw.prd_FM : 0.0f;
        WORLD_scene_per_dome();
    }
    dome_first = 1;
    r_manual_lighting = fltmax2(r_manual_lighting, 0.75f);
    g_manual_lighting = fltmax2(g_manual_lighting, 0.75f);
    b_manual_lighting = fltmax2(b_manual_lighting, 0.75f);
}
