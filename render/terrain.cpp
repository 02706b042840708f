// Terrain drawing. Sections: set-up and water drift; the in-range mask; the base passes
// (one per land texture, long strips along each row); custom textures; border layers.
#include "render/terrain.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "graphics2d/draw3d.h"
#include "render/view.h"
#include "render/water.h"
#include "shell/gl_ext.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/program_kind.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/tile_reader.h"
#include "world/world_lists.h"

#ifndef GL_TEXTURE1_ARB
#define GL_TEXTURE1_ARB 0x84C1
#define GL_TEXTURE2_ARB 0x84C2
#endif

#include "render/world_frame.h"

namespace {

constexpr bool EDITOR = APP_KIND == PROG_TERRAMOLD;

// The grid's cells: one tile in the world editor, the whole region elsewhere.
int cells_i() { return EDITOR ? 150 : regn_imax[env.planet == 1 ? 1 : 0]; }
int cells_j() { return EDITOR ? 200 : regn_jmax[env.planet == 1 ? 1 : 0]; }

enum overlay_kind { OV_NONE, OV_SHADOW, OV_LITE, OV_SUN };

// The in-range cells of each row of the box: the first and the last, and the land
// textures they show (one bit each). A base pass walks only the rows that show its
// texture, and only their in-range stretch: the same strips as a walk of the whole box.
struct rows_struct {
    int lo[401], hi[401];
    uint64_t tex[401];
};

struct pass_struct {
    float (*xyz)[401][3];
    const rows_struct* rows;
    int   dims;
    int   fog, deR, deW;
    int   i1, i2, j1, j2;
    overlay_kind ov;          // the overlay on unit 1 now (the sun reflection ends at the first land pass)
    bool  multi;              // the driver can address a second unit
};

struct box_struct { int i1, i2, j1, j2; };

box_struct plot_box()
{
    const int ni = cells_i(), nj = cells_j();
    box_struct b;
    b.i1 = intlim(ren.i1_plot, 0, ni - 1);
    b.i2 = intlim(ren.i2_plot, 0, ni - 1);
    b.j1 = intlim(ren.j1_plot, 0, nj - 1);
    b.j2 = intlim(ren.j2_plot, 0, nj - 1);
    return b;
}

overlay_kind overlay_now()
{
    if (!ren.sha_or_lit_or_sun) return OV_NONE;
    if (ren.shadow_final_tex != 0) return OV_SHADOW;
    if (ren.plot_sun_reflect) return OV_SUN;
    if (ren.plot_lan_litemap) return OV_LITE;
    return OV_NONE;
}

// ---- texture coordinates ----

void ret_water_st(const float* p, float* st)
{
    const float dx = p[0] - ren.wave_osx_units, dz = p[2] - ren.wave_osz_units;
    st[0] = dx * ren.cos_wave_psi_tpu - dz * ren.sin_wave_psi_tpu;
    st[1] = dx * ren.sin_wave_psi_tpu + dz * ren.cos_wave_psi_tpu;
}

void ret_reflect_st(const float* p, float* st)
{
    const float dx = p[0] - ren.view_xyz[0], dz = p[2] - ren.view_xyz[2];
    st[0] = 0.5f + dx * ren.reflect_ds_dx + dz * ren.reflect_ds_dz;
    st[1] = 0.5f + dx * ren.reflect_dt_dx + dz * ren.reflect_dt_dz;
}

void ret_lite_st(const float* p, float* st)
{
    const float dx = p[0] - ren.light_x_cen, dz = p[2] - ren.light_z_cen;
    st[0] = 0.5f + dx * ren.light_ds_dx + dz * ren.light_ds_dz;
    st[1] = 0.5f + dx * ren.light_dt_dx + dz * ren.light_dt_dz;
}

void ret_shadow_st(const float* p, float* st)
{
    // Along the sunlight onto the shadow layer's height, then into the shadow texture.
    st[0] = ((ren.shad_yc - p[1]) * ren.lgt_dx_by_dy + (p[0] - ren.shad_x1)) * ren.shad_dspm;
    st[1] = ((ren.shad_yc - p[1]) * ren.lgt_dz_by_dy + (p[2] - ren.shad_z1)) * ren.shad_dtpm;
}

void overlay_st(overlay_kind ov, const float* p, float* st)
{
    switch (ov) {
    case OV_SHADOW: ret_shadow_st(p, st); break;
    case OV_LITE: ret_lite_st(p, st); break;
    case OV_SUN: ret_reflect_st(p, st); break;
    default: st[0] = st[1] = 0.0f; break;
    }
}

void unit_env(int unit, GLint mode)
{
    p_glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    p_glActiveTextureARB(GL_TEXTURE0_ARB);
}

void unit_modulate(int unit) { unit_env(unit, GL_MODULATE); }

// ---- the strips of the base passes ----

struct strip_struct {
    bool  wet;
    float s_rep_rat;
    int   i_offset;
};

// The passes' strips and cells go out as arrays, one draw a strip or batch, rather than
// a call for each coordinate of each node. st[u]: the coordinates on unit u.
struct node_struct { float p[3], n[3], st[3][2]; };
std::vector<node_struct> nodes;
std::vector<GLint> strip_first;

void strip_begin() { strip_first.push_back((GLint)nodes.size()); }

// The node pair (i, j), (i, j + 1) of a strip.
void terrain_strip_2d_3d(const pass_struct& ps, const strip_struct& sp, int i, int j)
{
    for (int k = 0; k < 2; k++) {
        const float* p = ps.xyz[i][j + k];
        node_struct v{};
        float* st = v.st[0];
        if (!sp.wet) {
            st[0] = (float)(i + sp.i_offset) * sp.s_rep_rat;
            st[1] = (float)k;
        } else if (ps.dims == 2) {
            const float flat[3] = {p[0], 0.0f, p[1]};
            ret_water_st(flat, st);
        } else {
            ret_water_st(p, st);
        }
        if (ps.ov != OV_NONE) overlay_st(ps.ov, p, v.st[1]);
        for (int c = 0; c < 3; c++) v.p[c] = p[c], v.n[c] = planenrml[i][j + k][c];
        nodes.push_back(v);
    }
}

void coords_array(int unit, const float* st)
{
    if (p_glClientActiveTextureARB) p_glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(node_struct), st);
}

void coords_array_off(int unit)
{
    if (p_glClientActiveTextureARB) p_glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// The nodes gathered, each run from strip_first to the next as one draw of mode, with
// coordinates on units 0 .. units - 1.
void nodes_draw(int dims, int units, GLenum mode)
{
    if (!p_glClientActiveTextureARB) units = 1;
    if (!nodes.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(dims == 2 ? 2 : 3, GL_FLOAT, sizeof(node_struct), nodes[0].p);
        glNormalPointer(GL_FLOAT, sizeof(node_struct), nodes[0].n);
        for (int u = units - 1; u >= 0; u--) coords_array(u, nodes[0].st[u]);
        for (size_t k = 0; k < strip_first.size(); k++) {
            const GLint end = k + 1 < strip_first.size() ? strip_first[k + 1] : (GLint)nodes.size();
            glDrawArrays(mode, strip_first[k], end - strip_first[k]);
        }
        for (int u = units - 1; u >= 0; u--) coords_array_off(u);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    nodes.clear();
    strip_first.clear();
}

// The pass's strips as gathered; the overlay's coordinates on unit 1 with one.
void strips_draw(const pass_struct& ps) { nodes_draw(ps.dims, ps.ov != OV_NONE ? 2 : 1, GL_TRIANGLE_STRIP); }

bool cell_has_tex(int i, int j, int t)
{
    const int p = PLOT_planetex[i][j];
    if (p == t) return true;
    if (p >= 7000) return BORD_planetex[i][j][0] == t;
    return t == 0 && p >= 1000 && p <= 6999;   // custom cells get the first texture beneath their own
}

// any: some in-range cell of the box shows t; without one only the reflection rule runs.
void base_pass(pass_struct& ps, int t, int j_per_file, bool any)
{
    if (ren.tex_vram[t] <= 0 && !ren.tex_is_water[t]) return;
    strip_struct sp;
    sp.wet = ren.tex_is_water[t] != 0;
    const float tiles = ren.tex_tiles[t] > 0.0f && std::isfinite(ren.tex_tiles[t]) ? ren.tex_tiles[t] : 1.0f;
    const int num_tiles = (int)tiles;
    sp.s_rep_rat = 1.0f / tiles;
    const int bind = sp.wet ? water_tex() : t;
    if (!sp.wet && ren.plot_sun_reflect) {
        // The reflection belongs to the water, whose textures come first: off from here on.
        ren.plot_sun_reflect = 0;
        ren.sha_or_lit_or_sun = 0;
        if (ps.ov == OV_SUN) unit_modulate(1);
        ps.ov = OV_NONE;
    }
    if (!any) return;
    set_water_land_color_state(sp.wet, 0, ps.ov != OV_NONE ? 2 : 1, ps.fog, ps.deR, ps.deW);
    OGL_bind(bind, 0);
    for (int j = ps.j1; j <= ps.j2; j++) {
        if (!((ps.rows->tex[j] >> t) & 1)) continue;
        // Wide textures start at a different repeat in each row, the same in every tile;
        // near the viewer s stays small.
        sp.i_offset = num_tiles < 1 ? 0 : int_seedrand(0, num_tiles, j % j_per_file) - intnear(ren.ic_plot, num_tiles);
        bool instrip = false;
        // Past the last in-range cell only its far edge closes the strip.
        for (int i = ps.rows->lo[j]; i <= ps.rows->hi[j] + 1; i++) {
            const bool in = i <= ps.i2 && ter_inrange[i][j];
            if (!in && (i == 0 || !ter_inrange[i - 1][j])) continue;
            if (in && cell_has_tex(i, j, t)) {
                if (!instrip) strip_begin();
                instrip = true;
                terrain_strip_2d_3d(ps, sp, i, j);
            } else if (instrip) {
                terrain_strip_2d_3d(ps, sp, i, j);   // the far edge of the last cell
                instrip = false;
            }
        }
    }
    strips_draw(ps);
}

// ---- cell polygons ----

// Corners 0 (i, j), 1 (i, j + 1), 2 (i + 1, j + 1), 3 (i + 1, j) as two triangles 1, 3, 0 and 1, 2, 3.
constexpr int CORNER_ORDER[6] = {1, 3, 0, 1, 2, 3};
constexpr int CORNER_DI[4] = {0, 0, 1, 1};
constexpr int CORNER_DJ[4] = {0, 1, 1, 0};

// One cell's nodes: unit-0 coordinates st0, unit-1 st1 (or the overlay ov1 when st1 is
// null), and the overlay ov2 on unit 2 when it is not none. The units it fills.
int cell_poly(const pass_struct& ps, int i, int j, const float (*st0)[2], const float (*st1)[2], overlay_kind ov1,
              overlay_kind ov2)
{
    for (int c : CORNER_ORDER) {
        const int ii = i + CORNER_DI[c], jj = j + CORNER_DJ[c];
        const float* p = ps.xyz[ii][jj];
        node_struct v{};
        v.st[0][0] = st0[c][0], v.st[0][1] = st0[c][1];
        if (st1) v.st[1][0] = st1[c][0], v.st[1][1] = st1[c][1];
        else if (ov1 != OV_NONE) overlay_st(ov1, p, v.st[1]);
        if (ov2 != OV_NONE) overlay_st(ov2, p, v.st[2]);
        for (int k = 0; k < 3; k++) v.p[k] = p[k], v.n[k] = planenrml[ii][jj][k];
        nodes.push_back(v);
    }
    return ov2 != OV_NONE ? 3 : st1 || ov1 != OV_NONE ? 2 : 1;
}

void custom_pass(const pass_struct& ps)
{
    // The sun reflection never lies on custom textures.
    const overlay_kind ov = ps.ov == OV_SUN ? OV_NONE : ps.ov;
    set_water_land_color_state(0, 1, ov != OV_NONE ? 2 : 1, ps.fog, ps.deR, 11);
    OGL_poly_offset(1);
    for (int j = ps.j1; j <= ps.j2; j++)
        for (int i = ps.rows->lo[j]; i <= ps.rows->hi[j]; i++) {
            const int tex = PLOT_planetex[i][j];
            if (!ter_inrange[i][j] || tex < 1000 || tex > 6999) continue;
            OGL_bind(tex, 0);
            strip_begin();
            nodes_draw(ps.dims, cell_poly(ps, i, j, planest[i][j], nullptr, ov, OV_NONE), GL_TRIANGLES);
        }
    glDepthMask(GL_TRUE);
    OGL_poly_offset(0);
}

// The blend layers go out grouped by their texture and mask: one bind pair and one
// batch of triangles per group instead of per cell. Cells do not overlap, so only the
// order of the layers within a cell shows, and every first layer is drawn before any
// second one.
void border_pass(const pass_struct& ps)
{
    if (!ps.multi) return;   // a mask needs a second unit
    const overlay_kind ov = ps.ov == OV_SUN ? OV_NONE : ps.ov;
    const bool use3 = ov != OV_NONE && ren.num_tex_units > 2;
    set_water_land_color_state(0, 1, use3 ? 3 : 2, ps.fog, ps.deR, 11);
    unit_modulate(1);
    if (use3) {
        unit_modulate(2);
        OGL_bind(ov == OV_SHADOW ? ren.shadow_final_tex : 224, 2);
    }
    OGL_poly_offset(1);
    static const float st_alpha[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // texture << 48 | mask << 32 | cell: sorted, the groups in the order of their first
    // cell's key, the cells of a group in grid order
    static std::vector<uint64_t> layers;
    for (int k = 1; k <= 3; k++) {
        layers.clear();
        for (int j = ps.j1; j <= ps.j2; j++)
            for (int i = ps.rows->lo[j]; i <= ps.rows->hi[j]; i++) {
                if (!ter_inrange[i][j] || PLOT_planetex[i][j] < 7000) continue;
                const uint16_t* t = BORD_planetex[i][j];
                if (t[1] >= REN_LAND_TEXES || (k >= 2 && t[2] >= REN_LAND_TEXES) || (k == 3 && t[3] >= REN_LAND_TEXES))
                    continue;   // 9999: no further layer
                layers.push_back((uint64_t)t[k] << 48 | (uint64_t)BORD_alphatex[i][j][k] << 32 |
                                 (uint64_t)(j * 451 + i));
            }
        std::sort(layers.begin(), layers.end());
        for (size_t a = 0; a < layers.size();) {
            const uint64_t key = layers[a] >> 32;
            const int t = (int)(key >> 16);
            const float tiles = ren.tex_tiles[t] > 0.0f ? ren.tex_tiles[t] : 1.0f;
            const float st_plane[4][2] = {{0, 0}, {0, 1}, {1.0f / tiles, 1}, {1.0f / tiles, 0}};
            OGL_bind(t, 0);
            OGL_bind((int)(key & 0xFFFF), 1);
            strip_begin();
            int units = 2;
            for (; a < layers.size() && layers[a] >> 32 == key; a++) {
                const int cell = (int)(layers[a] & 0xFFFFFFFF);
                units = cell_poly(ps, cell % 451, cell / 451, st_plane, st_alpha, OV_NONE, use3 ? ov : OV_NONE);
            }
            nodes_draw(ps.dims, units, GL_TRIANGLES);
        }
    }
    glDepthMask(GL_TRUE);
    OGL_poly_offset(0);
}

// ---- water drift ----

void water_drift(int dims)
{
    float units_per_tex = EDITOR ? 100.0f * con.mtrstonm : 100.0f;   // m of one water repeat
    const float psi = (float)atm.wave_dir * 0.017453292519943295f;
    if (dims == 3) {
        // Once a frame: the dome render's time is the frame period in its first render only.
        // (The world editor draws only its flat map: it holds no dome render.)
        float dt = 0.0f;
        if constexpr (!EDITOR) dt = dome_dt;
        const float step = fltlim(atm.wave_speed, -1000.0f, 1000.0f) * (std::isfinite(dt) ? dt : 0.0f);
        ren.wave_osx_units = fltwrap(ren.wave_osx_units + sinf(psi) * step, -1000.0f, 1000.0f);
        ren.wave_osz_units = fltwrap(ren.wave_osz_units - cosf(psi) * step, -1000.0f, 1000.0f);
        WATER_advance(std::isfinite(dt) ? dt : 0.0f);
    } else {
        units_per_tex *= mnw.map_pix_per_meter;
        ren.wave_osx_units = -mnw.map_os_x * mnw.map_pix_per_meter;
        ren.wave_osz_units = mnw.map_os_z * mnw.map_pix_per_meter;
    }
    if (!(units_per_tex > 0.0f)) units_per_tex = 100.0f;   // a map without a scale yet
    ren.sin_wave_psi_tpu = sinf(psi) / units_per_tex;
    ren.cos_wave_psi_tpu = cosf(psi) / units_per_tex;
}

}  // namespace

// ---- the in-range mask ----

void TERRAIN_set_inrange(int draw_all)
{
    const box_struct b = plot_box();
    if (draw_all || EDITOR) {
        for (int i = b.i1; i <= b.i2; i++)
            for (int j = b.j1; j <= b.j2; j++) ter_inrange[i][j] = 1;
        return;
    }
    const int p = env.planet == 1 ? 1 : 0;
    static constexpr int file_imax[2] = {150, 64}, file_jmax[2] = {200, 64};
    const float poly_dx = (env.hi_x - env.lo_x) / (float)file_imax[p];
    const float poly_dz = (env.hi_z - env.lo_z) / (float)file_jmax[p];
    const float buffer = sqrtf(poly_dx * poly_dx + poly_dz * poly_dz);
    VIEW_ground_cone_box(buffer);
    const float x[4] = {ren.x0_cone_ground, ren.x1_cone_ground, ren.x2_cone_ground, ren.x3_cone_ground};
    const float z[4] = {ren.z0_cone_ground, ren.z1_cone_ground, ren.z2_cone_ground, ren.z3_cone_ground};
    const float lx = ren.xyz_lo_cone_ground[0], hx = ren.xyz_hi_cone_ground[0];
    const float lz = ren.xyz_lo_cone_ground[2], hz = ren.xyz_hi_cone_ground[2];
    const bool radial = dis_fog_avail != 0;
    const float vx = ren.view_xyz[0], vz = ren.view_xyz[2], dissqr = ren.cone_dissqr_ground;
    for (int i = b.i1; i <= b.i2; i++)
        for (int j = b.j1; j <= b.j2; j++) {
            const float px = planexyz[i][j + 1][0], pz = planexyz[i][j + 1][2];
            // Cheap tests first: the box, two cone edges, then the fog circle or the other edges.
            bool in = px >= lx && px <= hx && pz >= lz && pz <= hz &&
                      inside_cw_reg(x[0], z[0], x[1], z[1], px, pz, buffer) &&
                      inside_cw_reg(x[2], z[2], x[3], z[3], px, pz, buffer);
            if (in) {
                if (radial) in = (px - vx) * (px - vx) + (pz - vz) * (pz - vz) <= dissqr;
                else in = inside_cw_reg(x[1], z[1], x[2], z[2], px, pz, buffer) &&
                          inside_cw_reg(x[3], z[3], x[0], z[0], px, pz, buffer);
            }
            ter_inrange[i][j] = in ? 1 : 0;
        }
}

// ---- the drawing ----

void terrain_grid_2d_3d(float xyz[][401][3], int dimensions, int draw_all, int do_borders)
{
    const bool scene = dimensions == 3;
    map_dimensions = dimensions;
    for (int i = 0; i < 3; i++) wat_rgb_use[i] = ren.wat_rgb[i];
    if (scene && ren.plot_lan_litemap) turn_lite_on();

    pass_struct ps;
    ps.xyz = xyz;
    ps.dims = dimensions;
    ps.fog = scene ? 0 : 1;
    ps.deR = scene ? 8 : 9;
    ps.deW = scene ? 10 : 11;
    ps.multi = ren.num_tex_units >= 2 && p_glActiveTextureARB && p_glMultiTexCoord2fvARB;

    water_drift(dimensions);
    TERRAIN_set_inrange(draw_all);
    const box_struct b = plot_box();
    ps.i1 = b.i1;
    ps.i2 = b.i2;
    ps.j1 = b.j1;
    ps.j2 = b.j2;

    ps.ov = ps.multi ? overlay_now() : OV_NONE;
    if (ps.ov != OV_NONE) {
        set_water_land_color_state(0, 0, 2, ps.fog, ps.deR, ps.deW);
        // The sun's glitter adds light to the water; the other overlays scale the ground.
        unit_env(1, ps.ov == OV_SUN ? GL_ADD : GL_MODULATE);
        OGL_bind(ps.ov == OV_SHADOW ? ren.shadow_final_tex : ps.ov == OV_SUN ? 227 : 224, 1);
    }

    const int j_per_file = EDITOR || env.planet != 1 ? 200 : 64;
    const int n = intlim(ren.num_land_texes, 0, REN_LAND_TEXES);
    // The textures the in-range cells show, row by row: a pass for each of them only.
    static rows_struct rows;
    ps.rows = &rows;
    for (int j = ps.j1; j <= ps.j2; j++) {
        rows.lo[j] = ps.i2 + 1;
        rows.hi[j] = ps.i1 - 1;
        rows.tex[j] = 0;
    }
    for (int i = ps.i1; i <= ps.i2; i++)
        for (int j = ps.j1; j <= ps.j2; j++) {
            if (!ter_inrange[i][j]) continue;
            if (rows.lo[j] > i) rows.lo[j] = i;
            rows.hi[j] = i;
            const int p = PLOT_planetex[i][j];
            const int t = p >= 7000 ? BORD_planetex[i][j][0] : p >= 1000 ? 0 : p;
            if (t < 64) rows.tex[j] |= (uint64_t)1 << t;
        }
    uint64_t shown = 0;
    for (int j = ps.j1; j <= ps.j2; j++) shown |= rows.tex[j];
    static_assert(REN_LAND_TEXES <= 64, "one bit per land texture");
    for (int t = 0; t < n; t++) base_pass(ps, t, j_per_file, (shown >> t) & 1);
    custom_pass(ps);
    if (do_borders) border_pass(ps);
    if (ps.ov == OV_SUN) unit_modulate(1);   // a region of water only

    if (scene && ren.plot_lan_litemap) turn_lite_off();
}
