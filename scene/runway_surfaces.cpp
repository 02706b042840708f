// Runway surfaces: the paved or soft strip of one runway or taxiway with its painted
// pieces, the two shoulders, and in the 3-D scene the skid-mark, landing-light and
// ground-shadow layers on further texture units. Compiled per program for the colour
// setters; the geometry is the region loader's, read only.
//
// Inside an airport pass the strips' pieces are gathered instead of drawn, and drawn
// at the flush grouped by state and texture: every texture bind makes the driver
// flush and validate its whole state, and a frame holds hundreds of pieces but only a
// few dozen textures. Depth writes are off, so where pieces of two strips overlap the
// later one shows: those keep their order, as does each strip's own sequence.
#include <GL/gl.h>
#include <algorithm>
#include <cstring>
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

// ---- the sink: straight to GL, or into the pass's gathered pieces ----

namespace {
// What a piece is drawn with besides its vertices: the texture of each enabled unit
// and whether it blends. Colour, normal, lighting, depth and fog are the same for all.
struct piece_key_struct {
    int units;      // enabled texture units, 1..4
    int tex[4];     // the texture of units 0..units-1
    bool soft;      // blended
    bool operator==(const piece_key_struct& o) const
    {
        return units == o.units && soft == o.soft && std::equal(tex, tex + units, o.tex);
    }
};
struct piece_vtx_struct {
    float xyz[3];
    float st[4][2];   // units 0..3, as current when the vertex was given
};
struct piece_struct {
    piece_key_struct key;
    int strip;          // the plot_runway_static call of the pass it came from
    int first, count;   // its vertices in gather_vtx
    float lo[2], hi[2]; // m, x-z bounds
};
}  // namespace

static bool gathering;                       // inside a pass: pieces are kept, not drawn
static int gather_strips;                    // plot_runway_static calls gathered so far
static int batches_this_pass;                // since APT_runways_gather
static piece_key_struct cur_key;             // the state the next piece is given in
static float cur_st[4][2];
static std::vector<piece_vtx_struct> gather_vtx;
static std::vector<piece_struct> gather_pieces;

static void sink_state(int units, bool soft)
{
    if (gathering) {
        cur_key.units = units;
        cur_key.soft = soft;
        return;
    }
    OGL_setstate(0, units, 2, soft ? 5 : 4, 8, 11);
    OGL_setcolorINDEX(45, 1.0f);
    glNormal3f(0.0f, 1.0f, 0.0f);
}

static void sink_bind(int tex, int unit)
{
    if (gathering) cur_key.tex[unit] = tex;
    else OGL_bind(tex, unit);
}

static void sink_begin()
{
    if (!gathering) {
        glBegin(GL_QUAD_STRIP);
        return;
    }
    piece_struct p;
    p.key = cur_key;
    p.strip = gather_strips;
    p.first = (int)gather_vtx.size();
    p.count = 0;
    p.lo[0] = p.lo[1] = 3.0e38f;
    p.hi[0] = p.hi[1] = -3.0e38f;
    gather_pieces.push_back(p);
}

static void sink_end()
{
    if (!gathering) glEnd();
}

static void sink_st(float s, float t)
{
    if (gathering) cur_st[0][0] = s, cur_st[0][1] = t;
    else glTexCoord2f(s, t);
}

static void sink_vertex(const float* v)
{
    if (!gathering) {
        glVertex3fv(v);
        return;
    }
    piece_vtx_struct pv;
    memcpy(pv.xyz, v, sizeof pv.xyz);
    memcpy(pv.st, cur_st, sizeof pv.st);
    gather_vtx.push_back(pv);
    piece_struct& p = gather_pieces.back();
    p.count++;
    p.lo[0] = std::min(p.lo[0], v[0]);
    p.hi[0] = std::max(p.hi[0], v[0]);
    p.lo[1] = std::min(p.lo[1], v[2]);
    p.hi[1] = std::max(p.hi[1], v[2]);
}

static bool is_soft(int surf_tex) { return intrange(surf_tex, 164, 167) || surf_tex == 170 || surf_tex == 171; }

namespace {
struct layers_struct {
    bool skid, lite, shad;
};
}  // namespace

static void multi_st(GLenum unit, float s, float t)
{
    if (gathering) {
        const unsigned u = unit - GL_TEXTURE0_ARB;
        if (u < 4) cur_st[u][0] = s, cur_st[u][1] = t;
    } else if (p_glMultiTexCoord2fARB) {
        p_glMultiTexCoord2fARB(unit, s, t);
    }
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
    if (gathering) return;   // the flush sets every unit it enables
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
        sink_bind(224, u++);
        unit_modulate(TU_lite);
    }
    if (L.shad) {
        TU_shad = GL_TEXTURE0_ARB + (GLenum)u;
        sink_bind(ren.shadow_final_tex, u++);
        unit_modulate(TU_shad);
    }
}

static void plot_shoulders(const vec_rwy_struct& r, const std::vector<vec_rwy_pol_struct>& pol, layers_struct L, bool soft)
{
    const int left = r.shoulder == 1 ? 158 : 159, right = r.shoulder == 1 ? 160 : 161;
    L.skid = false;
    sink_state(1 + L.lite + L.shad, soft);
    set_overlays(L, 1);
    unit_modulate(TU_pave);
    // A quarter of the runway's width, from the first section for the whole length.
    float f[3];
    for (int a = 0; a < 3; a++) f[a] = (pol[0].xyz[0][a] - pol[0].xyz[1][a]) * 0.25f;
    const int n = (int)pol.size();
    for (int side = 0; side < 2; side++) {
        sink_bind(side == 0 ? left : right, 0);
        sink_begin();
        for (int c = 0; c < n; c++) {
            const float* e = pol[c].xyz[side];
            const float sg = side == 0 ? 1.0f : -1.0f;
            const float out[3] = {e[0] + sg * f[0], e[1] + sg * f[1], e[2] + sg * f[2]};
            const float* inner = side == 0 ? e : out;
            const float* outer = side == 0 ? out : e;
            sink_st(0.0f, (float)c);
            overlay_st(L, inner);
            sink_vertex(inner);
            sink_st(1.0f, (float)c);
            overlay_st(L, outer);
            sink_vertex(outer);
        }
        sink_end();
    }
}

// Hard taxiways and aprons: one strip, world-mapped so the pattern lines up across the airport.
static void plot_taxiway(const std::vector<vec_rwy_pol_struct>& pol, const layers_struct& L)
{
    sink_bind(pol[0].tex, 0);
    sink_begin();
    for (const vec_rwy_pol_struct& c : pol)
        for (int k : {1, 0}) {
            const float* p = c.xyz[k];
            sink_st((p[0] - taxi_dx) * 0.05f, (p[2] - taxi_dz) * 0.05f);
            overlay_st(L, p);
            sink_vertex(p);
        }
    sink_end();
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
        sink_st(s_right, t);
        if (L.skid) multi_st(TU_skid, zone ? 1.0f : zero_st[0], zone ? k : zero_st[1]);
        overlay_st(L, c.xyz[1]);
        sink_vertex(c.xyz[1]);
        sink_st(s_left, t);
        if (L.skid) multi_st(TU_skid, zone ? 0.0f : zero_st[0], zone ? k : zero_st[1]);
        overlay_st(L, c.xyz[0]);
        sink_vertex(c.xyz[0]);
    };
    sink_bind(cur, 0);
    sink_begin();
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
            sink_end();
            sink_bind(tex, 0);
            sink_begin();
            if (L.skid) zone = intrange(tex, 60, 163);
            cur = tex;
        }
        emit(pol[c]);
    }
    sink_end();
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

    sink_state(1 + L.skid + L.lite + L.shad, soft);
    TU_pave = GL_TEXTURE0_ARB;
    unit_modulate(TU_pave);
    if (L.skid) {
        TU_skid = GL_TEXTURE1_ARB;
        sink_bind(176, 1);
        unit_modulate(TU_skid);
    }
    set_overlays(L, 1 + L.skid);
    if (taxiway && !soft) plot_taxiway(pol, L);
    else plot_segments(pol, L, !soft);
    if (gathering) gather_strips++;
}

// ---- the pass's gathered pieces ----

// Pieces of two strips this close (m) or closer may touch on the ground: they keep
// their order.
static const float OVERLAP_MARGIN_M = 1.0f;

static bool boxes_meet(const float* lo_a, const float* hi_a, const float* lo_b, const float* hi_b)
{
    return lo_a[0] - OVERLAP_MARGIN_M <= hi_b[0] && lo_b[0] - OVERLAP_MARGIN_M <= hi_a[0] &&
           lo_a[1] - OVERLAP_MARGIN_M <= hi_b[1] && lo_b[1] - OVERLAP_MARGIN_M <= hi_a[1];
}

static void draw_batch_state(const piece_key_struct& k)
{
    sink_state(k.units, k.soft);
    for (int u = 0; u < k.units; u++) {
        OGL_bind(k.tex[u], u);
        unit_modulate(GL_TEXTURE0_ARB + (GLenum)u);
    }
}

// A batch's pieces go out as arrays over the gathered vertices, one draw a piece; where
// the driver cannot point a unit other than 0 at an array, a call a coordinate as before.
static bool batch_arrays(const piece_key_struct& k) { return k.units == 1 || p_glClientActiveTextureARB; }

static void client_unit(int u)
{
    if (p_glClientActiveTextureARB) p_glClientActiveTextureARB(GL_TEXTURE0_ARB + (GLenum)u);
}

static void arrays_on(const piece_key_struct& k)
{
    if (!batch_arrays(k) || gather_vtx.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(piece_vtx_struct), gather_vtx[0].xyz);
    for (int u = k.units - 1; u >= 0; u--) {
        client_unit(u);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, sizeof(piece_vtx_struct), gather_vtx[0].st[u]);
    }
}

static void arrays_off(const piece_key_struct& k)
{
    if (!batch_arrays(k) || gather_vtx.empty()) return;
    for (int u = k.units - 1; u >= 0; u--) {
        client_unit(u);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

static void draw_piece(const piece_struct& p)
{
    if (batch_arrays(p.key)) {
        glDrawArrays(GL_QUAD_STRIP, p.first, p.count);
        return;
    }
    glBegin(GL_QUAD_STRIP);
    for (int i = p.first; i < p.first + p.count; i++) {
        const piece_vtx_struct& v = gather_vtx[i];
        glTexCoord2f(v.st[0][0], v.st[0][1]);
        for (int u = 1; u < p.key.units; u++) p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + (GLenum)u, v.st[u][0], v.st[u][1]);
        glVertex3fv(v.xyz);
    }
    glEnd();
}

void APT_runways_gather()
{
    if (gathering) APT_runways_flush();
    gathering = true;
    batches_this_pass = 0;
}

void APT_runways_flush()
{
    if (!gathering || gather_pieces.empty()) return;
    gathering = false;   // the flush draws through the immediate sink
    const int n = (int)gather_pieces.size(), strips = gather_strips;

    // Each strip's pieces are contiguous and in order.
    static std::vector<int> strip_first, head, preds, succ_first, succ;
    static std::vector<float> strip_box;
    strip_first.assign(strips + 1, n);
    strip_box.assign(4 * strips, 0.0f);
    for (int i = n - 1; i >= 0; i--) strip_first[gather_pieces[i].strip] = i;
    for (int s = strips - 1; s >= 0; s--) strip_first[s] = std::min(strip_first[s], strip_first[s + 1]);
    for (int s = 0; s < strips; s++) {
        float* b = &strip_box[4 * s];
        b[0] = b[1] = 3.0e38f;
        b[2] = b[3] = -3.0e38f;
        for (int i = strip_first[s]; i < strip_first[s + 1]; i++) {
            const piece_struct& p = gather_pieces[i];
            b[0] = std::min(b[0], p.lo[0]);
            b[1] = std::min(b[1], p.lo[1]);
            b[2] = std::max(b[2], p.hi[0]);
            b[3] = std::max(b[3], p.hi[1]);
        }
    }

    // An edge from each piece to every later strip's piece it may touch; only strips
    // whose bounds meet are compared piece by piece.
    preds.assign(n, 0);
    static std::vector<std::pair<int, int>> edges;
    edges.clear();
    for (int a = 0; a < strips; a++)
        for (int b = a + 1; b < strips; b++) {
            const float* A = &strip_box[4 * a];
            const float* B = &strip_box[4 * b];
            if (!boxes_meet(A, A + 2, B, B + 2)) continue;
            for (int i = strip_first[a]; i < strip_first[a + 1]; i++)
                for (int j = strip_first[b]; j < strip_first[b + 1]; j++) {
                    const piece_struct& p = gather_pieces[i];
                    const piece_struct& q = gather_pieces[j];
                    if (!boxes_meet(p.lo, p.hi, q.lo, q.hi)) continue;
                    edges.push_back({i, j});
                    preds[j]++;
                }
        }
    succ_first.assign(n + 1, 0);
    for (const auto& e : edges) succ_first[e.first + 1]++;
    for (int i = 0; i < n; i++) succ_first[i + 1] += succ_first[i];
    succ.resize(edges.size());
    {
        static std::vector<int> fill;
        fill.assign(succ_first.begin(), succ_first.end() - 1);
        for (const auto& e : edges) succ[fill[e.first]++] = e.second;
    }

    // Greedy: the state of the ready head with the longest chain of pieces still waiting
    // on it, then every ready piece in that state until none is left, then the next
    // state. A piece is ready when it heads its strip and every earlier strip's piece it
    // may touch is drawn. Pieces are stored in an order every edge follows, so the
    // chains are counted back to front.
    static std::vector<int> chain;
    chain.assign(n, 1);
    for (int i = n - 1; i >= 0; i--) {
        if (i + 1 < n && gather_pieces[i + 1].strip == gather_pieces[i].strip) chain[i] = 1 + chain[i + 1];
        for (int e = succ_first[i]; e < succ_first[i + 1]; e++) chain[i] = std::max(chain[i], 1 + chain[succ[e]]);
    }
    head.assign(strip_first.begin(), strip_first.end() - 1);
    int drawn = 0;
    while (drawn < n) {
        int s0 = 0;
        while (s0 < strips && (head[s0] >= strip_first[s0 + 1] || preds[head[s0]] != 0)) s0++;
        if (s0 == strips) break;   // cannot happen: the earliest unfinished strip's head is ready
        int pick = head[s0];
        for (int s = s0 + 1; s < strips; s++)
            if (head[s] < strip_first[s + 1] && preds[head[s]] == 0 && chain[head[s]] > chain[pick]) pick = head[s];
        const piece_key_struct key = gather_pieces[pick].key;
        draw_batch_state(key);
        arrays_on(key);
        batches_this_pass++;
        for (bool more = true; more;) {
            more = false;
            for (int s = s0; s < strips; s++)
                while (head[s] < strip_first[s + 1] && preds[head[s]] == 0 && gather_pieces[head[s]].key == key) {
                    const int i = head[s]++;
                    draw_piece(gather_pieces[i]);
                    drawn++;
                    for (int e = succ_first[i]; e < succ_first[i + 1]; e++) preds[succ[e]]--;
                    more = true;
                }
        }
        arrays_off(key);
    }
    gather_pieces.clear();
    gather_vtx.clear();
    gather_strips = 0;
    gathering = true;
}

void APT_runways_draw()
{
    APT_runways_flush();
    gathering = false;
}

int APT_runway_batches() { return batches_this_pass; }
