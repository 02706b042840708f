// The airport pass of a dome render: which airports are in this render's view, then
// inside plug-in phases 4 and 5 the strips, buoys, snow, signs and parked aircraft of the
// airports in view, and their light pass; and once a frame the closest airport. Compiled
// per program: the simulator's settings record holds the parked-aircraft switch.
//
//   closest airport ....... once a frame, every local airport (APT_update_per_frame)
//   in-view flags ......... every call, every local airport, with this render's cone
//   snow drift ............ once a frame, by the frame period (APT_update_per_frame)
//   strips, buoys, snow ... airports in view, inside phase 4
//   signs, parked aircraft  the closest airport only (airport_signs.cpp)
//   runway under the user . once a frame, every local airport (airport_surface.cpp)
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightmodel/ground_query.h"
#include "flightmodel/water_float.h"
#include "graphics2d/draw3d.h"
#include "io/plugin_host.h"
#include "render/view.h"
#include "render/water.h"
#include "render/world_frame.h"
#include "scene/airport_lights.h"
#include "scene/airport_pass_private.h"
#include "scene/airports.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "world/region.h"
#include "world/world_lists.h"

signed char apt_inrange[APT_LCL_SLOTS];

static int   scanned_last_call;
static float snow_dx_apt, snow_dz_apt; // m, wind drift of the snow pattern
static float snow_dx, snow_dz;         // m, drift plus texture origin
static float sinwindpsi, coswindpsi;

// Buoy profile: heights and radii, bottom to top.
static const float by[4] = {-2.0f, 1.0f, 1.5f, 2.0f};
static const float br[4] = {1.0f, 1.0f, 0.75f, 0.1f};

void APT_reset_scan()
{
    scanned_last_call = 0;
    memset(apt_inrange, 0, sizeof apt_inrange);
}

int APT_scanned_last_call() { return scanned_last_call; }

// ---- the scan ----

static bool runway_in_view(const vec_rwy_struct& r, const std::vector<vec_rwy_pol_struct>& p)
{
    const float px = 0.5f * (p.front().xyz[0][0] + p.back().xyz[1][0]);
    const float pz = 0.5f * (p.front().xyz[0][2] + p.back().xyz[1][2]);
    const float b = r.len * 0.55f;
    VIEW_ground_cone_box(b);
    return VIEW_in_ground_cone(px, pz);
}

static void publish_closest(int a, int l)
{
    const vec_apt_struct& apt = vec_apt[a];
    msc.loc_apt_wrl = a;
    msc.loc_apt_lcl = l;
    memcpy(msc.apt_id_str, apt.apt_id, 4);
    msc.apt_id_str[4] = 0;
    msc.ai_rwy_wrl_use = 0;
    msc.ai_apt_wrl_use = a;
    const float d = fltwrap(atm.set_wind_dir_mag[0] - apt.rwy[0].psi_true, -180.0f, 180.0f);
    msc.ai_directn_use = fabsf(d) < 90.0f ? 1 : -1;
}

// The whole local list every frame: a few hundred distances cost nothing, and the world
// update and the traffic read the result whatever is drawn.
static void sweep_closest()
{
    float best = 9.9e9f;   // deg^2
    int best_wrl = -1, best_lcl = -1;
    const int top = APT_top_local();
    for (int l = 0; l <= top; l++) {
        const int a = APT_local_to_wrl(l);
        if (a < 0) continue;
        const vec_apt_struct& apt = vec_apt[a];
        if (apt.apt_type == 16 || apt.apt_type == 17 || apt.apt_type == 20 || apt.rwy.empty()) continue;
        // Degrees as they come, but the longitude step taken the short way round.
        const float dlon = fltwrap((float)(apt.rwy[0].lon - flt[0].dob_lon), -180.0f, 180.0f);
        const float dlat = (float)(apt.rwy[0].lat - flt[0].dob_lat);
        const float d2 = dlon * dlon + dlat * dlat;
        if (d2 < best) {
            best = d2;
            best_wrl = a;
            best_lcl = l;
        }
    }
    // No airport to choose (a region without one): the last choice stands.
    if (best_wrl >= 0) publish_closest(best_wrl, best_lcl);
}

// Each render decides for itself: renders of one frame look different ways.
static void decide_in_view()
{
    const int top = APT_top_local();
    scanned_last_call = 0;
    for (int l = 0; l <= top; l++) {
        scanned_last_call++;
        apt_inrange[l] = 0;
        const int a = APT_local_to_wrl(l);
        if (a < 0) continue;
        for (const vec_rwy_struct& r : vec_apt[a].rwy) {
            if (r.num_str[0] == 'x') continue;
            const std::vector<vec_rwy_pol_struct>* p = APT_strip(r);
            if (p && runway_in_view(r, *p)) {
                apt_inrange[l] = 1;
                break;
            }
        }
    }
}

// ---- drawing ----

static bool is_hard(int surf_tex) { return !(intrange(surf_tex, 164, 167) || surf_tex == 170 || surf_tex == 171); }

// The strips the pass draws opaque, as the pass gives their corners. Pushed back by a
// pixel's depth slope, so that the strips pass over their own depth however the
// rasteriser rounds, and what lies on a strip (its lights, a shadow, a wheel) shows as
// it did over the terrain; the terrain beneath by more is rejected. A tenth of a slope
// loses the later of two overlapping strips, half of one a few pixels of the night.
void APT_strips_depth()
{
    decide_in_view();
    static std::vector<float> xyz;
    static std::vector<GLint> first;
    xyz.clear();
    first.clear();
    const int top = APT_top_local();
    for (int l = 0; l <= top; l++) {
        const int a = APT_local_to_wrl(l);
        if (!apt_inrange[l] || a < 0 || vec_apt[a].apt_type == 20) continue;
        for (const vec_rwy_struct& r : vec_apt[a].rwy) {
            const std::vector<vec_rwy_pol_struct>* p = APT_strip(r);
            if (!p || r.surf_tex == 177 || !is_hard(r.surf_tex)) continue;
            first.push_back((GLint)(xyz.size() / 3));
            for (const vec_rwy_pol_struct& c : *p)
                for (int k : {1, 0}) xyz.insert(xyz.end(), c.xyz[k], c.xyz[k] + 3);
        }
    }
    if (first.empty()) return;
    first.push_back((GLint)(xyz.size() / 3));
    OGL_setstate(1, 0, 3, 4, 8, 10);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, xyz.data());
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    for (size_t k = 0; k + 1 < first.size(); k++) glDrawArrays(GL_QUAD_STRIP, first[k], first[k + 1] - first[k]);
    OGL_poly_offset(0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

static void snow_origin()
{
    const int a = msc.loc_apt_wrl;
    if (vec_rwy_geo.empty() || a < 0 || a >= (int)vec_apt.size() || !vec_apt[a].inreg || vec_apt[a].rwy.empty()) return;
    const std::vector<vec_rwy_pol_struct>* p = APT_strip(vec_apt[a].rwy[0]);
    if (!p) return;
    const float* o = p->front().xyz[0];
    taxi_dx = o[0];
    taxi_dz = o[2];
    snow_dx = snow_dx_apt + o[0];
    snow_dz = snow_dz_apt + o[2];
    const float w = (atm.set_wind_dir_mag[0] - env.mag_var) * con.degtorad;
    sinwindpsi = sinf(w);
    coswindpsi = cosf(w);
}

static void snow_step(float dt_s)
{
    snow_dx_apt += atm.wind_X_msc * dt_s;
    snow_dz_apt += atm.wind_Z_msc * dt_s;
    for (int i = 0; i < 8 && snow_dx_apt > 9999.0f; i++) snow_dx_apt -= 19998.0f;
    for (int i = 0; i < 8 && snow_dx_apt < -9999.0f; i++) snow_dx_apt += 19998.0f;
    for (int i = 0; i < 8 && snow_dz_apt > 9999.0f; i++) snow_dz_apt -= 19998.0f;
    for (int i = 0; i < 8 && snow_dz_apt < -9999.0f; i++) snow_dz_apt += 19998.0f;
    if (!std::isfinite(snow_dx_apt) || fabsf(snow_dx_apt) > 9999.0f) snow_dx_apt = 0.0f;
    if (!std::isfinite(snow_dz_apt) || fabsf(snow_dz_apt) > 9999.0f) snow_dz_apt = 0.0f;
}

float APT_snow_drift(int axis) { return axis == 0 ? snow_dx_apt : snow_dz_apt; }

void snow_vert(const float* p, int lite)
{
    const float a = (p[0] - snow_dx) * 0.02f, b = (p[2] - snow_dz) * 0.02f;
    glTexCoord2f(a * coswindpsi + b * sinwindpsi, a * sinwindpsi - b * coswindpsi);
    if (lite && p_glMultiTexCoord2fARB) {
        const float dx = p[0] - ren.light_x_cen, dz = p[2] - ren.light_z_cen;
        p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + 1, dx * ren.light_ds_dx + dz * ren.light_ds_dz + 0.5f,
                               dx * ren.light_dt_dx + dz * ren.light_dt_dz + 0.5f);
    }
    glVertex3fv(p);
}

static void plot_snow(const std::vector<vec_rwy_pol_struct>& p)
{
    const int lite = ren.plot_lan_litemap && p_glActiveTextureARB ? 1 : 0;
    OGL_setstate(0, 1 + lite, 2, 5, 9, 11);
    if (lite) {
        OGL_bind(224, 1);
        p_glActiveTextureARB(GL_TEXTURE0_ARB + 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        p_glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    OGL_bind(220, 0);
    glBegin(GL_QUAD_STRIP);
    for (const vec_rwy_pol_struct& c : p) {
        snow_vert(c.xyz[1], lite);
        snow_vert(c.xyz[0], lite);
    }
    glEnd();
    OGL_setstate(0, 1, 2, 5, 9, 11);
}

static void plot_buoys(const std::vector<vec_rwy_pol_struct>& p)
{
    OGL_poly_offset(0);
    OGL_setstate(0, 1, 2, 4, 8, 11);
    OGL_bind(193, 0);
    const float* a = p.front().xyz[0];
    const float* b = p.back().xyz[0];
    for (int k = 1; k <= 10; k++) {
        const float x = interp(1.0f, a[0], 10.0f, b[0], (float)k, 0);
        const float z = interp(1.0f, a[2], 10.0f, b[2], (float)k, 0);
        float vx, vy, vz;
        int ci = 0, cj = 0;
        const float y = wave_h(x, find_local_y(x, z, &vx, &vy, &vz, &ci, &cj, 0), z);
        for (int i = 0; i < 3; i++) {
            // The normal leans up by the strip's slope, in whole degrees.
            const int slope = (int)(atan2f(br[i] - br[i + 1], by[i + 1] - by[i]) * con.radtodeg);
            const float cs = lookup_cos[intlim(slope < 0 ? slope + 360 : slope, 0, 360)];
            const float sn = lookup_sin[intlim(slope < 0 ? slope + 360 : slope, 0, 360)];
            glBegin(GL_QUAD_STRIP);
            for (int step = 0, ang = 0; ang <= 360; ang += 45, step++) {
                const float sa = lookup_sin[ang], ca = lookup_cos[ang];
                glNormal3f(sa * cs, sn, -ca * cs);
                glTexCoord2f(step % 2 ? 0.5f : 0.25f, 0.5f);
                glVertex3f(x + sa * br[i + 1], y + by[i + 1], z - ca * br[i + 1]);
                glTexCoord2f(step % 2 ? 0.25f : 0.5f, 0.0f);
                glVertex3f(x + sa * br[i], y + by[i], z - ca * br[i]);
            }
            glEnd();
        }
    }
    OGL_poly_offset(2);
}

template <class S> static void airports_for(const S& s)
{
    decide_in_view();
    if (SVPDoDrawingHook(4)) {
        snow_origin();
        const bool lit = ren.plot_lan_litemap != 0;
        if (lit) turn_lite_on();
        OGL_poly_offset(2);
        // Strips are gathered and drawn grouped by texture; whatever else the pass draws
        // first flushes them, so it lands over or under them as it always did.
        APT_runways_gather();
        const bool snowing = con.sl_T_cel < 0.0f && atm.rain_set > 0.0f;
        const int top = APT_top_local();
        for (int l = 0; l <= top; l++) {
            const int a = APT_local_to_wrl(l);
            if (!apt_inrange[l] || a < 0) continue;
            const vec_apt_struct& apt = vec_apt[a];
            const int n = (int)apt.rwy.size();
            for (int k = n - 1; k >= 0; k--) {
                const std::vector<vec_rwy_pol_struct>* p = APT_strip(apt.rwy[k]);
                if (p && apt.rwy[k].surf_tex == 177) {
                    APT_runways_flush();
                    plot_buoys(*p);
                }
            }
            if (apt.apt_type != 20)
                for (int k = n - 1; k >= 0; k--)
                    if (apt.rwy[k].surf_tex != 177) plot_runway_static(a, k, 1);
            int parked = 0;
            for (int k = n - 1; k >= 0; k--) {
                const vec_rwy_struct& r = apt.rwy[k];
                const std::vector<vec_rwy_pol_struct>* p = APT_strip(r);
                if (!p || r.surf_tex == 177) continue;
                if (snowing && is_hard(r.surf_tex)) {
                    APT_runways_flush();
                    plot_snow(*p);
                }
                if (a == msc.loc_apt_wrl) {
                    // no signs on soft strips and helipads, their threshold pieces included
                    if (r.dis_left && !intrange(p->front().tex, 164, 175)) {
                        APT_runways_flush();
                        APT_plot_signs(a, k);
                    }
                    if constexpr (is_sim_set<S>)
                        if (s.draw_apt_acf && parked < 15) {
                            APT_runways_flush();
                            if (APT_plot_parked(a, k, s.numacf)) parked++;
                        }
                }
            }
        }
        APT_runways_draw();
        // A software rasteriser starts on the strips while the lights are gathered.
        glFlush();
        OGL_poly_offset(0);
        if (lit) turn_lite_off();
        plot_airport_lights(apt_inrange);
    }
    SVPDoDrawingHook(5);
}

void plot_airports() { airports_for(set); }

void APT_update_per_frame()
{
    sweep_closest();
    snow_step(mnw.prd_FM);
}
