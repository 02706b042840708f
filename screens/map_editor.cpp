// The world editor's branch of the map: the tile's nodes in latitude and longitude
// (tm_view.h's projection), the terrain textured or in flat colours, node labels when
// zoomed in, the local airports, the navaids, the objects and the linear features.
// The terrain of a map at rest is kept as a picture: the pointer's readout and the
// screen beside it redraw every frame, the tens of thousands of tiny cells do not.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "apps/terramold/tm_grid.h"
#include "apps/terramold/tm_view.h"
#include "graphics2d/draw2d.h"
#include "graphics2d/font.h"
#include "graphics2d/texture.h"
#include "render/ren_struct.h"
#include "render/terrain.h"
#include "render/water.h"
#include "render/world_init.h"
#include "screens/map_airport.h"
#include "world/apt_file.h"
#include "screens/map_plot.h"
#include "screens/map_symbols.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "world/region.h"
#include "world/world_lists.h"

namespace {

void set_scale()
{
    const float dx = env.hi_x - env.lo_x, dz = env.hi_z - env.lo_z;
    const float wx = dx > 0.0f ? dx : 1.0f, wz = dz > 0.0f ? dz : 1.0f;   // a tile of no extent: 1 degree
    mnw.map_pix_per_meter =
        std::min((mnw.map_x2_pix - mnw.map_x1_pix) / wx, (mnw.map_y2_pix - mnw.map_y1_pix) / wz) * mnw.map_zoom;
}

bool near_map(float x, float y, float reach)
{
    return x >= mnw.map_x1_pix - reach && x <= mnw.map_x2_pix + reach && y >= mnw.map_y1_pix - reach &&
           y <= mnw.map_y2_pix + reach;
}

// The cells whose corners come near the map, so a zoomed-in map draws a few.
struct cells_struct { int i1, i2, j1, j2; };
cells_struct visible_cells()
{
    const int imax = TM_imax(), jmax = TM_jmax();
    cells_struct c{imax, -1, jmax, -1};
    const float ox = mnw.win_x, oy = mnw.win_y;
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++)
            if (near_map(plotxyz[i][j][0] - ox, plotxyz[i][j][1] - oy, 20.0f)) {
                c.i1 = std::min(c.i1, i), c.i2 = std::max(c.i2, i);
                c.j1 = std::min(c.j1, j), c.j2 = std::max(c.j2, j);
            }
    // a cell reaches one node beyond its own; the last row and column have no cells
    c.i1 = std::max(c.i1 - 1, 0), c.j1 = std::max(c.j1 - 1, 0);
    c.i2 = std::min(c.i2, imax - 1), c.j2 = std::min(c.j2, jmax - 1);
    return c;
}

// The map's own light from the north-west, in the terrain's axes like its normals.
void set_light()
{
    const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1.0f}, dir[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glPopMatrix();
}

void textured(const cells_struct& c, int do_borders)
{
    const int keep[4] = {ren.i1_plot, ren.i2_plot, ren.j1_plot, ren.j2_plot};
    ren.i1_plot = c.i1, ren.i2_plot = c.i2, ren.j1_plot = c.j1, ren.j2_plot = c.j2;
    ren.shadow_build_tex = ren.shadow_final_tex = 0;
    ren.plot_lan_litemap = ren.plot_sun_reflect = ren.sha_or_lit_or_sun = 0;
    set_light();
    terrain_grid_2d_3d(plotxyz, 2, 1, do_borders);
    ren.i1_plot = keep[0], ren.i2_plot = keep[1], ren.j1_plot = keep[2], ren.j2_plot = keep[3];
    OGL_setstate(1, 0, 3, 4, 9, 11);
}

// ---- the kept terrain picture ----

// Terramold loads no plug-ins, so the numbers past the fixed table are its own.
constexpr GLuint KEPT_TEX = REN_TEXTURES + 900;

// Everything the terrain's pixels follow from: where each node lands on screen, its
// normal, texture and blend layers, the texture contents, the water's drift, the cells
// and the box drawn into.
struct kept_struct {
    std::vector<unsigned char> key, last_key;   // this frame's inputs; last frame's
    std::vector<unsigned char> held_key;        // the inputs of the kept picture
    GLint box[4] = {0, 0, 0, 0};                // its place in the window (scissor box)
    int tex_w = 0, tex_h = 0;                   // the size of KEPT_TEX's storage
    bool held = false;
};
kept_struct kept;

template <class T> void add(std::vector<unsigned char>* k, const T& v)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&v);
    k->insert(k->end(), b, b + sizeof v);
}

void terrain_key(std::vector<unsigned char>* k, const cells_struct& c, int do_borders, const GLint box[4])
{
    k->clear();
    const int imax = TM_imax(), jmax = TM_jmax();
    for (int i = 0; i <= imax; i++) {
        const unsigned char* rows[6] = {
            reinterpret_cast<const unsigned char*>(plotxyz[i]),       reinterpret_cast<const unsigned char*>(planenrml[i]),
            reinterpret_cast<const unsigned char*>(PLOT_planetex[i]), reinterpret_cast<const unsigned char*>(BORD_planetex[i]),
            reinterpret_cast<const unsigned char*>(BORD_alphatex[i]), reinterpret_cast<const unsigned char*>(planest[i])};
        const size_t per_node[6] = {sizeof plotxyz[0][0], sizeof planenrml[0][0], sizeof PLOT_planetex[0][0],
                                    sizeof BORD_planetex[0][0], sizeof BORD_alphatex[0][0], sizeof planest[0][0]};
        for (int r = 0; r < 6; r++) k->insert(k->end(), rows[r], rows[r] + per_node[r] * (size_t)(jmax + 1));
    }
    int uploads = 0;
    for (int t = 0; t < REN_TEXTURES; t++) uploads += TEX_uploads(t);
    add(k, uploads);
    add(k, c);
    add(k, do_borders);
    for (int q = 0; q < 4; q++) add(k, box[q]);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    for (int q = 0; q < 4; q++) add(k, vp[q]);
    add(k, mnw.map_os_x), add(k, mnw.map_os_z), add(k, mnw.map_pix_per_meter), add(k, atm.wave_dir);
    add(k, water_tex()), add(k, ren.num_land_texes), add(k, ren.num_tex_units);
    add(k, ren.tex_tiles), add(k, ren.tex_vram), add(k, ren.tex_is_water);
}

// The kept picture over the box, texel for pixel.
void show_kept()
{
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_bind((int)KEPT_TEX, 0);
    GLint env_mode = GL_MODULATE;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env_mode);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(vp[0], vp[0] + vp[2], vp[1], vp[1] + vp[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float x1 = (float)kept.box[0], y1 = (float)kept.box[1];
    const float x2 = x1 + (float)kept.box[2], y2 = y1 + (float)kept.box[3];
    const float s = (float)kept.box[2] / (float)kept.tex_w, t = (float)kept.box[3] / (float)kept.tex_h;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(x1, y1);
    glTexCoord2f(0, t), glVertex2f(x1, y2);
    glTexCoord2f(s, t), glVertex2f(x2, y2);
    glTexCoord2f(s, 0), glVertex2f(x2, y1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env_mode);
    OGL_setstate(1, 0, 3, 4, 9, 11);
}

void keep_drawn(const GLint box[4])
{
    if (box[2] <= 0 || box[3] <= 0) return;
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_bind((int)KEPT_TEX, 0);
    if (!glIsTexture(KEPT_TEX) || kept.tex_w < box[2] || kept.tex_h < box[3]) {
        kept.tex_w = box[2], kept.tex_h = box[3];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kept.tex_w, kept.tex_h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, box[0], box[1], box[2], box[3]);
    memcpy(kept.box, box, sizeof kept.box);
    kept.held_key = kept.key;
    kept.held = glGetError() == GL_NO_ERROR;
    OGL_setstate(1, 0, 3, 4, 9, 11);
}

// Where the kept picture and this frame differ only in a few nodes (a node dragged or
// raised), the window box round the cells about them, where they were and where they
// are; false when more than that changed.
bool changed_nodes_box(const GLint box[4], GLint out[4])
{
    const std::vector<unsigned char>& now = kept.key;
    const std::vector<unsigned char>& was = kept.held_key;
    const int imax = TM_imax(), jmax = TM_jmax();
    const size_t per_node = sizeof plotxyz[0][0] + sizeof planenrml[0][0] + sizeof PLOT_planetex[0][0] +
                            sizeof BORD_planetex[0][0] + sizeof BORD_alphatex[0][0] + sizeof planest[0][0];
    const size_t nodes = (size_t)(imax + 1) * (jmax + 1) * per_node;
    if (now.size() != was.size() || now.size() < nodes || memcmp(&now[nodes], &was[nodes], now.size() - nodes) != 0)
        return false;
    const size_t column = (size_t)(jmax + 1) * per_node;
    float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
    int changed = 0;
    for (int i = 0; i <= imax; i++) {
        const size_t at = (size_t)i * column;
        if (memcmp(&now[at], &was[at], column) == 0) continue;
        // the column's rows: each of the six per-node arrays over j in turn
        for (int j = 0; j <= jmax; j++) {
            bool node = false;
            size_t row = at;
            for (size_t bytes : {sizeof plotxyz[0][0], sizeof planenrml[0][0], sizeof PLOT_planetex[0][0],
                                 sizeof BORD_planetex[0][0], sizeof BORD_alphatex[0][0], sizeof planest[0][0]}) {
                if (memcmp(&now[row + j * bytes], &was[row + j * bytes], bytes) != 0) node = true;
                row += bytes * (size_t)(jmax + 1);
            }
            if (!node) continue;
            if (++changed > 64) return false;
            for (int ii = std::max(i - 1, 0); ii <= std::min(i + 1, imax); ii++)
                for (int jj = std::max(j - 1, 0); jj <= std::min(j + 1, jmax); jj++) {
                    float old_xy[2];
                    memcpy(old_xy, &was[(size_t)ii * column + (size_t)jj * sizeof plotxyz[0][0]], sizeof old_xy);
                    for (const float* p : {static_cast<const float*>(plotxyz[ii][jj]), static_cast<const float*>(old_xy)}) {
                        x1 = std::min(x1, p[0]), y1 = std::min(y1, p[1]);
                        x2 = std::max(x2, p[0]), y2 = std::max(y2, p[1]);
                    }
                }
        }
    }
    if (!changed) return false;
    // window units to the box's pixels, a pixel round for the cells' edges
    const float s = mnw.xy_scale > 0 ? mnw.xy_scale : 1.0f;
    const int px1 = std::max((int)floorf(x1 * s) - 2, box[0]), py1 = std::max((int)floorf(y1 * s) - 2, box[1]);
    const int px2 = std::min((int)ceilf(x2 * s) + 2, box[0] + box[2]), py2 = std::min((int)ceilf(y2 * s) + 2, box[1] + box[3]);
    if (px2 <= px1 || py2 <= py1) return false;
    out[0] = px1, out[1] = py1, out[2] = px2 - px1, out[3] = py2 - py1;
    return true;
}

// Of the cells c, those with a corner within the pixel box (and their neighbours): the
// cells that can reach into it.
cells_struct cells_in(const cells_struct& c, const GLint px[4])
{
    const float s = mnw.xy_scale > 0 ? mnw.xy_scale : 1.0f;
    const float x1 = px[0] / s, y1 = px[1] / s, x2 = (px[0] + px[2]) / s, y2 = (px[1] + px[3]) / s;
    cells_struct r{c.i2, c.i1 - 1, c.j2, c.j1 - 1};
    for (int i = c.i1; i <= c.i2 + 1; i++)
        for (int j = c.j1; j <= c.j2 + 1; j++) {
            const float* p = plotxyz[i][j];
            if (p[0] < x1 || p[0] > x2 || p[1] < y1 || p[1] > y2) continue;
            r.i1 = std::min(r.i1, i - 1), r.i2 = std::max(r.i2, i);
            r.j1 = std::min(r.j1, j - 1), r.j2 = std::max(r.j2, j);
        }
    if (r.i1 > r.i2) return c;   // a box between the corners: the cells round it are not found so
    r.i1 = std::max(r.i1 - 1, c.i1), r.i2 = std::min(r.i2 + 1, c.i2);
    r.j1 = std::max(r.j1 - 1, c.j1), r.j2 = std::min(r.j2 + 1, c.j2);
    return r;
}

// The terrain under the box: the kept picture while nothing it follows from changed,
// else drawn; a map that stayed the same for two frames is kept (a pan or a paint
// stroke changes it every frame: copying those would only cost). While a few nodes
// change (a node dragged), the kept picture is shown and only the cells about them
// drawn again over it.
void terrain(const cells_struct& c, int do_borders)
{
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    terrain_key(&kept.key, c, do_borders, box);
    GLint part[4];
    if (kept.held && kept.key == kept.held_key && glIsTexture(KEPT_TEX)) {
        show_kept();
    } else if (kept.held && glIsTexture(KEPT_TEX) && changed_nodes_box(box, part)) {
        show_kept();
        glScissor(part[0], part[1], part[2], part[3]);
        textured(cells_in(c, part), do_borders);
        glScissor(box[0], box[1], box[2], box[3]);
    } else {
        textured(c, do_borders);
        if (kept.key == kept.last_key) keep_drawn(box);
    }
    std::swap(kept.key, kept.last_key);
}

// Without textures: water blue, land from green (low) to brown (high), custom textures grey.
void flat(const cells_struct& c)
{
    OGL_setstate(0, 0, 0, 0, 0, 0);
    glBegin(GL_QUADS);
    for (int i = c.i1; i <= c.i2; i++)
        for (int j = c.j1; j <= c.j2; j++) {
            const int L = landuse[i][j];
            if (L == 14 || L == 15) {
                glColor3f(0.15f, 0.3f, 0.6f);
            } else if (L >= 1000) {
                glColor3f(0.55f, 0.55f, 0.55f);
            } else {
                const float r = std::clamp(planexyz[i][j][1] / 3000.0f, 0.0f, 1.0f);
                glColor3f(0.25f + 0.4f * r, 0.45f + 0.1f * r, 0.2f + 0.1f * r);
            }
            glVertex2fv(plotxyz[i][j]);
            glVertex2fv(plotxyz[i][j + 1]);
            glVertex2fv(plotxyz[i + 1][j + 1]);
            glVertex2fv(plotxyz[i + 1][j]);
        }
    glEnd();
    OGL_setstate(1, 0, 3, 4, 9, 11);
}

void node_labels(const cells_struct& c)
{
    const float ox = mnw.win_x, oy = mnw.win_y;
    for (int i = c.i1; i <= std::min(c.i2 + 1, TM_imax()); i++)
        for (int j = c.j1; j <= std::min(c.j2 + 1, TM_jmax()); j++) {
            const float x = plotxyz[i][j][0] - ox, y = plotxyz[i][j][1] - oy;
            if (!near_map(x, y, 0.0f)) continue;
            OGL_fillrect(40, 1.0f, x - 1, y - 1, 2, 2);
            float line = y - 12;
            char s[64];
            if (set.show_texname) {
                snprintf(s, sizeof s, "%d", (int)landuse[i][j]);
                OGL_string(40, x + 3, line, s, 9999, 100);
                line -= 10;
            }
            const float e = planexyz[i][j][1];
            snprintf(s, sizeof s, "%d%s", (int)lroundf(set.units == 626 ? e : e * con.mtrstoft),
                     set.units == 626 ? "m" : "ft");
            OGL_string(40, x + 3, line, s, 9999, 100);
            line -= 10;
            if (set.show_polynum) {
                snprintf(s, sizeof s, "%d,%d", i, j);
                OGL_string(40, x + 3, line, s, 9999, 100);
            }
        }
}

void airports()
{
    const int top = std::min(apt_lcl_max, (int)REGION_APTS - 1);
    for (int k = 0; k <= top; k++) {
        const int a = apt_lcl_to_wrl[k];
        if (a < 0 || a >= (int)vec_apt.size() || vec_apt[a].rwy.empty()) continue;
        const vec_apt_struct& ap = vec_apt[a];
        const float x = ret_x_pix(ap.rwy[0].lon, ap.rwy[0].lat), y = ret_y_pix(ap.rwy[0].lat);
        // runways reach a few kilometres: a few hundredths of a degree
        if (!near_map(x, y, 120.0f + 0.05f * mnw.map_pix_per_meter)) continue;
        apt_wrl = a;
        plot_build_apt(x, y, ap.atc_twr ? 66 : 45, a, 1, 1);
    }
}

std::vector<map_label_struct> placed_labels;

// The symbols, then a label box beside each where it covers no other label: below and
// right of its navaid, else above and right, below and left or above and left; a navaid
// whose four places are taken shows its symbol alone.
void navaids()
{
    struct shown { float x, y; int k; };
    std::vector<shown> all;
    for (int k = 0; k < (int)vec_nav.size(); k++) {
        const vec_nav_struct& n = vec_nav[k];
        if (!n.inreg || !(n.type == 2 || n.type == 3 || n.type == 12)) continue;
        const float x = ret_x_pix(n.lon, n.lat), y = ret_y_pix(n.lat);
        if (!near_map(x, y, 120.0f)) continue;
        plot_nav(x, y, 57, n.type, k, 0);
        all.push_back({x, y, k});
    }
    placed_labels.clear();
    for (size_t a = 0; a < all.size(); a++) {
        const shown& s = all[a];
        const vec_nav_struct& n = vec_nav[s.k];
        // A DME beside its VOR (a VOR-DME) has the VOR's label: one is enough.
        bool twin = false;
        for (size_t b = 0; b < a; b++) {
            const vec_nav_struct& m = vec_nav[all[b].k];
            if (fabsf(all[b].x - s.x) < 4 && fabsf(all[b].y - s.y) < 4 && m.frq == n.frq &&
                strncmp(m.nav_id, n.nav_id, sizeof m.nav_id) == 0)
                twin = true;
        }
        if (twin) continue;
        const float D = n.type == 2 ? 20.0f : 40.0f;
        const float places[4][2] = {{s.x + D, s.y - D}, {s.x + D, s.y + D}, {s.x - D - 50, s.y - D}, {s.x - D - 50, s.y + D}};
        for (const auto& p : places) {
            const map_label_struct b = {p[0] - 13, p[1] - 10, p[0] + 50, p[1] + 10, s.k};
            bool free = b.x1 >= mnw.map_x1_pix && b.x2 <= mnw.map_x2_pix && b.y1 >= mnw.map_y1_pix &&
                        b.y2 <= mnw.map_y2_pix;   // whole on the map
            for (const map_label_struct& o : placed_labels)
                if (b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2) free = false;
            if (!free) continue;
            plot_nav_label(p[0], p[1], s.k);
            placed_labels.push_back(b);
            break;
        }
    }
}

// Each object with its kind's symbol, as beside its tool's button; any other kind with
// the radio mast's.
void objects()
{
    for (const vec_ins_struct& o : buc[0][0].vec_ins) {
        const float x = ret_x_pix(o.xyzpsi[0], o.xyzpsi[2]), y = ret_y_pix(o.xyzpsi[2]);
        if (!near_map(x, y, 10.0f)) continue;
        const int t = o.mod >= 0 && o.mod < (int)vec_mod.size() ? vec_mod[o.mod].mod_type : 3;
        plot_icon(x, y, 51, t == 2 || t == 5 || t == 6 || t == 8 ? t : 3, 0);
    }
}

void linear_features()
{
    const buc_struct& b = buc[0][0];
    const std::vector<vec_lin_struct>* groups[6] = {&b.vec_roads, &b.vec_trail, &b.vec_rails,
                                                    &b.vec_power, &b.vec_taxis, &b.vec_river};
    static const int colours[6] = {61, 62, 63, 66, 45, 57};
    for (int g = 0; g < 6; g++) {
        const std::vector<vec_lin_struct>& v = *groups[g];
        for (size_t k = 0; k + 1 < v.size(); k++) {
            if (v[k].data[8] < 0.0f) continue;   // the chain ends here
            const float x1 = ret_x_pix(v[k].data[1], v[k].data[0]), y1 = ret_y_pix(v[k].data[0]);
            const float x2 = ret_x_pix(v[k + 1].data[1], v[k + 1].data[0]), y2 = ret_y_pix(v[k + 1].data[0]);
            OGL_line(colours[g], 1.0f, x1, y1, x2, y2);
        }
    }
}

}  // namespace

const std::vector<map_label_struct>& MAP_editor_labels() { return placed_labels; }

void MAP_plot_editor(int do_borders)
{
    if (!(mnw.map_zoom > 0.0f) || !std::isfinite(mnw.map_zoom)) mnw.map_zoom = 1.0f;
    set_scale();
    TM_project_nodes();
    const cells_struct c = visible_cells();
    OGL_scissors(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix - mnw.map_x1_pix, mnw.map_y2_pix - mnw.map_y1_pix);
    if (c.i1 <= c.i2 && c.j1 <= c.j2) {
        if (set.show_tex) terrain(c, do_borders);
        else flat(c);
        if (set.mainW_tab == 0 && mnw.map_zoom > 30.0f) node_labels(c);
    }
    airports();
    navaids();
    objects();
    linear_features();
    OGL_scissors_end();
}
