// Runway surfaces: the paved or soft strip of one runway or taxiway with its painted
// pieces, the two shoulders, and in the 3-D scene the skid-mark, landing-light and
// ground-shadow layers on further texture units. Compiled per program for the colour
// setters; the geometry is the region loader's, read only.
#include <GL/gl.h>
#include <utility>
#include <vector>

#include "scene/airports.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

#ifndef GL_TEXTURE1_ARB
#define GL_TEXTURE1_ARB 0x84C1
#endif

float taxi_dx, taxi_dz;

// The texture unit of each layer for the current call (GL_TEXTURE0 + n).
static GLenum TU_pave = GL_TEXTURE0_ARB, TU_skid = GL_TEXTURE1_ARB, TU_lite = GL_TEXTURE1_ARB,
              TU_shad = GL_TEXTURE1_ARB;
static const float zero_st[2] = {0.0f, 0.0f};

static bool is_soft(int surf_tex) { return intrange(surf_tex, 164, 167) || surf_tex == 170 || surf_tex == 171; }

namespace {
struct layers_struct {
    bool skid, lite, shad;
};
}  // namespace

static void multi_st(GLenum unit, float s, float t)
{
    if (p_glMultiTexCoord2fARB) p_glMultiTexCoord2fARB(unit, s, t);
}

// The landing-light and shadow coordinates of a vertex, on their units.
static void overlay_st(const layers_struct& L, const float* p)
{
    if (L.lite) {
        const float dx = p[0] - ren.light_x_cen, dz = p[2] - ren.light_z_cen;
        multi_st(TU_lite, dx * ren.light_ds_dx + dz * ren.light_ds_dz + 0.5f, dx * ren.light_dt_dx + dz * ren.light_dt_dz + 0.5f);
    }
    if (L.shad) {
        const float up = ren.shad_yc - p[1];
        multi_st(TU_shad, ((p[0] - ren.shad_x1) + up * ren.lgt_dx_by_dy) * ren.shad_dspm,
                 ((p[2] - ren.shad_z1) + up * ren.lgt_dz_by_dy) * ren.shad_dtpm);
    }
}

static void unit_modulate(GLenum unit)
{
    if (p_glActiveTextureARB) p_glActiveTextureARB(unit);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (p_glActiveTextureARB) p_glActiveTextureARB(GL_TEXTURE0_ARB);
}

// State, units and textures of the overlay layers after unit 0 and the skid unit.
static void set_overlays(const layers_struct& L, int first)
{
    int u = first;
    if (L.lite) {
        TU_lite = GL_TEXTURE0_ARB + (GLenum)u;
        OGL_bind(224, u++);
        unit_modulate(TU_lite);
    }
    if (L.shad) {
        TU_shad = GL_TEXTURE0_ARB + (GLenum)u;
        OGL_bind(ren.shadow_final_tex, u++);
        unit_modulate(TU_shad);
    }
}

static void plot_shoulders(const vec_rwy_struct& r, const std::vector<vec_rwy_pol_struct>& pol, layers_struct L, bool soft)
{
    const int left = r.shoulder == 1 ? 158 : 159, right = r.shoulder == 1 ? 160 : 161;
    L.skid = false;
    OGL_setstate(0, 1 + L.lite + L.shad, 2, soft ? 5 : 4, 8, 11);
    OGL_setcolorINDEX(45, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    set_overlays(L, 1);
    unit_modulate(TU_pave);
    // A quarter of the runway's width, from the first section for the whole length.
    float f[3];
    for (int a = 0; a < 3; a++) f[a] = (pol[0].xyz[0][a] - pol[0].xyz[1][a]) * 0.25f;
    const int n = (int)pol.size();
    for (int side = 0; side < 2; side++) {
        OGL_bind(side == 0 ? left : right, 0);
        glBegin(GL_QUAD_STRIP);
        for (int c = 0; c < n; c++) {
            const float* e = pol[c].xyz[side];
            const float sg = side == 0 ? 1.0f : -1.0f;
            const float out[3] = {e[0] + sg * f[0], e[1] + sg * f[1], e[2] + sg * f[2]};
            const float* inner = side == 0 ? e : out;
            const float* outer = side == 0 ? out : e;
            glTexCoord2f(0.0f, (float)c);
            overlay_st(L, inner);
            glVertex3fv(inner);
            glTexCoord2f(1.0f, (float)c);
            overlay_st(L, outer);
            glVertex3fv(outer);
        }
        glEnd();
    }
}

// Hard taxiways and aprons: one strip, world-mapped so the pattern lines up across the airport.
static void plot_taxiway(const std::vector<vec_rwy_pol_struct>& pol, const layers_struct& L)
{
    OGL_bind(pol[0].tex, 0);
    glBegin(GL_QUAD_STRIP);
    for (const vec_rwy_pol_struct& c : pol)
        for (int k : {1, 0}) {
            const float* p = c.xyz[k];
            glTexCoord2f((p[0] - taxi_dx) * 0.05f, (p[2] - taxi_dz) * 0.05f);
            overlay_st(L, p);
            glVertex3fv(p);
        }
    glEnd();
}

static void plot_segments(const std::vector<vec_rwy_pol_struct>& pol, const layers_struct& L, bool hard)
{
    const int n = (int)pol.size();
    float s_left = 0.0f, s_right = 1.0f, t = 0.0f, t_step = 1.0f;
    float k = 0.0f, d = 0.025f;
    bool zone = false;
    int skid_end = n;
    if (hard) {
        // Marks over roughly the first four fifths of the strip: k climbs one unit over
        // the touchdown zone and falls back after the end index.
        const bool clamped = 4.0 / (n - 1) < 0.025;
        d = clamped ? 0.025f : 4.0f / (float)(n - 1);
        const double inv_d = clamped ? 40.0 : (n - 1) / 4.0;
        skid_end = (int)((double)(n - 1) - inv_d - 2.0);
        for (int c = (n - 1) / 2; c <= n - 1; c++)
            if (intrange(pol[c].tex, 50, 57)) skid_end--;
    }
    int cur = pol[0].tex;
    auto emit = [&](const vec_rwy_pol_struct& c) {
        glTexCoord2f(s_right, t);
        if (L.skid) multi_st(TU_skid, zone ? 1.0f : zero_st[0], zone ? k : zero_st[1]);
        overlay_st(L, c.xyz[1]);
        glVertex3fv(c.xyz[1]);
        glTexCoord2f(s_left, t);
        if (L.skid) multi_st(TU_skid, zone ? 0.0f : zero_st[0], zone ? k : zero_st[1]);
        overlay_st(L, c.xyz[0]);
        glVertex3fv(c.xyz[0]);
    };
    OGL_bind(cur, 0);
    glBegin(GL_QUAD_STRIP);
    for (int c = 0; c < n; c++) {
        const int tex = pol[c].tex;
        t += t_step;
        if (zone) {
            const float e = intrange(tex, 64, 143) ? d * 0.25f : intrange(tex, 144, 145) ? d * 0.5f : d;
            k += e;
            if (k > 1.0f) k -= 2.0f * e;
            if (d > 0.0f && c > skid_end) d = -e;
        }
        if (tex != cur) {
            if (c > 0) emit(pol[c]);
            // The far end's marks read upright for its own landing direction.
            if (c > (n - 1) / 2 && s_left < s_right) {
                std::swap(s_left, s_right);
                t_step = -t_step;
            }
            glEnd();
            OGL_bind(tex, 0);
            glBegin(GL_QUAD_STRIP);
            if (L.skid) zone = intrange(tex, 60, 163);
            cur = tex;
        }
        emit(pol[c]);
    }
    glEnd();
}

void plot_runway_static(int apt, int rwy, int mode)
{
    if (apt < 0 || apt >= (int)vec_apt.size() || rwy < 0 || rwy >= (int)vec_apt[apt].rwy.size()) return;
    const vec_rwy_struct& r = vec_apt[apt].rwy[rwy];
    if (r.geo_ind < 0 || r.geo_ind >= (int)vec_rwy_geo.size()) return;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[r.geo_ind].vec_rwy_pol;
    if (pol.size() < 2) return;   // one section has no area
    const bool soft = is_soft(r.surf_tex), taxiway = r.num_str[0] == 'x';

    layers_struct L{mode != 0 && !taxiway && !soft, mode != 0 && ren.plot_lan_litemap != 0,
                    mode != 0 && ren.shadow_final_tex != 0};
    const int units = ren.num_tex_units;
    if (units == 2) {
        if (L.lite) L.skid = false;
        L.shad = false;
    } else if (1 + L.skid + L.lite + L.shad > units) {
        // Fewer units than layers: the shadow goes first, then the skid marks, then the light.
        if (L.shad) L.shad = false;
        if (1 + L.skid + L.lite > units) L.skid = false;
        if (1 + L.lite > units) L.lite = false;
    }
    if (!p_glMultiTexCoord2fARB || !p_glActiveTextureARB) L = {false, false, false};

    if (r.shoulder == 1 || r.shoulder == 2) plot_shoulders(r, pol, L, soft);

    OGL_setstate(0, 1 + L.skid + L.lite + L.shad, 2, soft ? 5 : 4, 8, 11);
    OGL_setcolorINDEX(45, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    TU_pave = GL_TEXTURE0_ARB;
    unit_modulate(TU_pave);
    if (L.skid) {
        TU_skid = GL_TEXTURE1_ARB;
        OGL_bind(176, 1);
        unit_modulate(TU_skid);
    }
    set_overlays(L, 1 + L.skid);
    if (taxiway && !soft) plot_taxiway(pol, L);
    else plot_segments(pol, L, !soft);
}
