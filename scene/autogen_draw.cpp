// The autogen drawing of one dome render: the placed scenery objects, then each
// autogen cell's objects, lights, trees with its cars, and forests in six layers; the
// airport-edge cars and people; the recorded flight path; the person. Compiled per
// program for the colour setters; only the simulator calls it.
#include <GL/gl.h>
#include <cmath>
#include <vector>

#include "graphics2d/draw3d.h"
#include "render/terrain.h"
#include "render/world_frame.h"
#include "scene/autogen.h"
#include "scene/scene_layers.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/in_line.h"
#include "shell/math_helpers.h"
#include "shell/random.h"
#include "shell/set_struct.h"
#include "shell/shared_records.h"
#include "world/objects.h"
#include "world/world_lists.h"

void OGL_person(float x, float y, float z, float psi, float wave_offset);

static void unit1_env(GLint mode)
{
    if (!p_glActiveTextureARB) return;
    p_glActiveTextureARB(GL_TEXTURE0_ARB + 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    p_glActiveTextureARB(GL_TEXTURE0_ARB);
}

// The cloud-shadow coordinates of a point, as the terrain's overlay finds them: along
// the sunlight onto the shadow layer's height, then into the shadow texture.
static void shadow_st(const float* p, float* st)
{
    st[0] = ((ren.shad_yc - p[1]) * ren.lgt_dx_by_dy + (p[0] - ren.shad_x1)) * ren.shad_dspm;
    st[1] = ((ren.shad_yc - p[1]) * ren.lgt_dz_by_dy + (p[2] - ren.shad_z1)) * ren.shad_dtpm;
}

static void st0(float s, float t)
{
    if (num_texes > 1 && p_glMultiTexCoord2fARB) p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s, t);
    else glTexCoord2f(s, t);
}

static void plot_scenery_objects(int use_lites)
{
    const int i1 = intlim(ren.i1_plot, 0, WORLD_GRID_I - 1), i2 = intlim(ren.i2_plot, 0, WORLD_GRID_I - 1);
    const int j1 = intlim(ren.j1_plot, 0, WORLD_GRID_J - 1), j2 = intlim(ren.j2_plot, 0, WORLD_GRID_J - 1);
    for (int i = i1; i <= i2; i++)
        for (int j = j1; j <= j2; j++) {
            if (!ter_inrange[i][j]) continue;
            for (const vec_ins_struct& ins : buc[i][j].vec_ins)
                plot_build_obj(ins.mod, 0, ins.xyzpsi[0], ins.xyzpsi[1], ins.xyzpsi[2], ins.xyzpsi[3], 0, 0, use_lites, 1);
        }
}

static void plot_autogen_objects(const ag_box_struct& b, int use_lites)
{
    for (int i = b.i1; i <= b.i2; i++)
        for (int j = b.j1; j <= b.j2; j++) {
            const int t = AG_cell_tex(i, j);
            if (t < 0) continue;
            const std::vector<ag_obj_struct>& l = ag[t][AG_OBJ].obj;
            for (size_t k = 0; k < l.size(); k += (size_t)b.step) {
                float p[3];
                if (!AG_place(l[k], i, j, (int)k, p)) continue;
                plot_build_obj(AG_pick_model(t, l[k], i, j, (int)k), 0, p[0], p[1], p[2], l[k].psi, 0, 0, use_lites, 1);
            }
        }
}

template <class S> static void plot_lights(const S& s, const ag_box_struct& b)
{
    int tex_lites = 0;
    if constexpr (is_sim_set<S>) tex_lites = s.drawtexlites != 0;
    ren.tex_lites = tex_lites;
    ren.size_prv = -999.0f;
    ren.size_mult = ren.zoom_act != 0.0f ? 0.02f / ren.zoom_act : 0.02f;
    if (tex_lites) {
        OGL_setstate(0, 1, 3, 5, 8, 11);
        OGL_bind(225, 0);
        ren.x_matrix = -ren.view_xyz[0];
        ren.y_matrix = -ren.view_xyz[1];
        ren.z_matrix = -ren.view_xyz[2];
        ren.the_matrix = ren.psi_matrix = ren.phi_matrix = 0.0f;
        ren.matrix_is_tilted = 0;
    } else {
        OGL_setstate(0, 0, 3, 5, 8, 11);
        if (ren.size_prv != 2.0f) glPointSize(2.0f);   // not inside the point list
        ren.size_prv = 2.0f;
        glBegin(GL_POINTS);
    }
    // Lights rise 2 cm per metre of the viewer's height, so they stay above the ground
    // the far terrain draws coarser.
    const float light_offset = (ren.view_xyz[1] - ren.local_y_vp) * 0.02f + 1.0f;
    for (int i = b.i1; i <= b.i2; i++)
        for (int j = b.j1; j <= b.j2; j++) {
            const int t = AG_cell_tex(i, j);
            if (t < 0) continue;
            const std::vector<ag_obj_struct>& l = ag[t][AG_LIT].obj;
            for (size_t k = 0; k < l.size(); k += (size_t)b.step) {
                float p[3];
                if (!AG_place(l[k], i, j, (int)k, p)) continue;
                const float r = randrat[((size_t)i + (size_t)j + k) % 10000];
                if (r > ren.lite_rat_on) continue;   // they come on one by one as it darkens
                p[1] += l[k].y + light_offset;
                OGL_setcolorRGBA(l[k].r, l[k].g, l[k].b, 0.35f + 0.65f * r, 1);
                if (!tex_lites) {
                    glVertex3fv(p);
                    continue;
                }
                const float dx = p[0] - ren.view_xyz[0], dy = p[1] - ren.view_xyz[1], dz = p[2] - ren.view_xyz[2];
                const float h = 2.0f * powf(dx * dx + dy * dy + dz * dz, 0.35f) * ren.size_mult;
                glPushMatrix();
                glTranslatef(p[0], p[1], p[2]);
                glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
                glRotatef(-ren.final_the, -1.0f, 0.0f, 0.0f);
                glBegin(GL_QUADS);
                glTexCoord2f(0.0f, 0.0f);
                glVertex3f(-h, -h, 0.0f);
                glTexCoord2f(0.0f, 0.5f);
                glVertex3f(-h, h, 0.0f);
                glTexCoord2f(0.25f, 0.5f);
                glVertex3f(h, h, 0.0f);
                glTexCoord2f(0.25f, 0.0f);
                glVertex3f(h, -h, 0.0f);
                glEnd();
                glPopMatrix();
            }
        }
    if (!tex_lites) {
        glEnd();
        glPointSize(1.0f);
        ren.size_prv = 1.0f;
    }
}

// The trees of the box go out as one draw from client arrays: thousands of crossed quads
// cost the driver far more one call a vertex than their pixels do.
static void plot_trees_and_cars(const ag_box_struct& b)
{
    const int has_shadows = ren.shadow_final_tex != 0;
    const bool shadow_st_on = has_shadows && p_glMultiTexCoord2fARB && p_glClientActiveTextureARB;
    OGL_setstate(0, has_shadows + 1, 3, 6, 8, 10);
    OGL_setcolorINDEX(0, 1.0f);
    if (has_shadows) {
        OGL_bind(ren.shadow_final_tex, 1);
        unit1_env(GL_MODULATE);
    }
    OGL_bind(379, 0);
    glDisable(GL_CULL_FACE);
    static const float cross[8][3] = {{-7, 0, 0}, {-7, 14, 0}, {7, 14, 0}, {7, 0, 0},
                                      {0, 0, -7}, {0, 14, -7}, {0, 14, 7}, {0, 0, 7}};
    static std::vector<float> xyz, st, st1;   // 3, 2 and 2 a vertex
    xyz.clear(), st.clear(), st1.clear();
    for (int i = b.i1; i <= b.i2; i++)
        for (int j = b.j1; j <= b.j2; j++) {
            const int t = AG_cell_tex(i, j);
            if (t < 0) continue;
            const std::vector<ag_obj_struct>& l = ag[t][AG_TRE].obj;
            for (size_t k = 0; k < l.size(); k += (size_t)b.step) {
                float p[3];
                if (!AG_place(l[k], i, j, (int)k, p)) continue;
                float sh[2] = {0.0f, 0.0f};
                if (shadow_st_on) shadow_st(p, sh);
                float tree_st[4][2];
                AG_tree_st(l[k].tre_type, tree_st);
                for (int c = 0; c < 8; c++) {
                    st.insert(st.end(), {tree_st[c % 4][0], tree_st[c % 4][1]});
                    if (shadow_st_on) st1.insert(st1.end(), {sh[0], sh[1]});
                    xyz.insert(xyz.end(), {p[0] + cross[c][0], p[1] + cross[c][1], p[2] + cross[c][2]});
                }
            }
            AG_queue_cell_cars(t, i, j, b.step);
        }
    if (!xyz.empty()) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, xyz.data());
        if (shadow_st_on) {
            p_glClientActiveTextureARB(GL_TEXTURE0_ARB + 1);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, st1.data());
        }
        if (p_glClientActiveTextureARB) p_glClientActiveTextureARB(GL_TEXTURE0_ARB);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, st.data());
        glDrawArrays(GL_QUADS, 0, (GLsizei)(xyz.size() / 3));
        glPopClientAttrib();
        // the last coordinates stay current, as after glEnd
        st0(st[st.size() - 2], st.back());
        if (shadow_st_on) p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + 1, st1[st1.size() - 2], st1.back());
    }
    glEnable(GL_CULL_FACE);
}

static void plot_forests(const ag_box_struct& b)
{
    struct patch_struct { float x, z, s0, t0; int i, j; };
    static std::vector<patch_struct> patches;   // kept for its storage only
    patches.clear();
    for (int i = b.i1; i <= b.i2; i++)
        for (int j = b.j1; j <= b.j2; j++) {
            const int t = AG_cell_tex(i, j);
            if (t < 0) continue;
            const std::vector<ag_obj_struct>& l = ag[t][AG_FOR].obj;
            for (size_t k = 0; k < l.size(); k += (size_t)b.step) {
                float p[3];
                if (!AG_place(l[k], i, j, (int)k, p)) continue;
                float s0, t0;
                AG_forest_st(l[k].tre_type, &s0, &t0);
                patches.push_back({p[0], p[2], s0, t0, i, j});
            }
        }
    if (patches.empty()) return;
    for (int layer = 0; layer < 6; layer++) {
        // Layer 0 is the canopy's shadow: the picture of a layer 15 m up cast along the sun.
        const float sx = layer == 0 ? -15.0f * ren.lgt_dx_by_dy : 0.0f;
        const float sz = layer == 0 ? -15.0f * ren.lgt_dz_by_dy : 0.0f;
        OGL_setstate(0, 1, layer == 0 ? 3 : 2, 5, 8, 10);
        // The shadow is black by its alpha: drawn unlit in its art's grey it lightened
        // any ground darker than that, as all ground is at night.
        if (layer == 0) glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        OGL_bind(380 + layer, 0);
        const float up = 3.0f * (float)layer + 3.0f;
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 1.0f, 0.0f);
        for (const patch_struct& f : patches) {
            const float cx[4] = {f.x - 100.0f, f.x - 100.0f, f.x + 100.0f, f.x + 100.0f};
            const float cz[4] = {f.z + 100.0f, f.z - 100.0f, f.z - 100.0f, f.z + 100.0f};
            const float cs[4] = {f.s0, f.s0, f.s0 + 0.5f, f.s0 + 0.5f};
            const float ct[4] = {f.t0, f.t0 + 0.5f, f.t0 + 0.5f, f.t0};
            for (int c = 0; c < 4; c++) {
                const float x = cx[c] + sx, z = cz[c] + sz;
                glTexCoord2f(cs[c], ct[c]);
                glVertex3f(x, hs_h(f.i, f.j, x, z) + up, z);
            }
        }
        glEnd();
    }
}

template <class S> static void plot_cus_spec_for(const S& s)
{
    const int use_lites = ren.lite_rat_on > 0.0f;
    const ag_box_struct b = AG_box();
    OGL_poly_offset(1);
    if (use_lites) unit1_env(GL_ADD);   // the objects' lit textures add to the day ones
    glShadeModel(GL_FLAT);
    plot_scenery_objects(use_lites);
    if (b.level) plot_autogen_objects(b, use_lites);
    if (use_lites) unit1_env(GL_MODULATE);
    glShadeModel(GL_SMOOTH);
    if (b.level) {
        if (use_lites) plot_lights(s, b);
        plot_trees_and_cars(b);
        plot_forests(b);
        AG_move_road_cars(dome_dt);   // once a frame: the later dome renders have dome_dt 0
    }
    OGL_poly_offset(0);
    int draw_objects = 0;
    if constexpr (is_sim_set<S>) draw_objects = s.drawobjects != 0;
    static std::vector<ag_person_struct> people;
    AG_airport_edges(draw_objects, people);
    if (!people.empty()) {
        OGL_setstate(0, 1, 2, 4, 8, 10);
        for (const ag_person_struct& p : people) OGL_person(p.x, p.y, p.z, p.psi, 0.0f);
    }
}

void plot_cus_spec() { plot_cus_spec_for(set); }

// Its seven boxes from client arrays, each in its own frame as OGL_cube turns it: a few
// dozen people about the airports sent one call a vertex cost more than all the trees.
void OGL_person(float x, float y, float z, float psi, float wave_offset)
{
    OGL_bind(195, 0);
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(psi, 0.0f, -1.0f, 0.0f);
    float box[7][11];
    AG_person_boxes(wave_offset, box);
    cube_vertex_struct v[7][CUBE_VERTS];
    for (int k = 0; k < 7; k++) OGL_cube_vertices(box[k][3], box[k][4], box[k][5], box[k][6], box[k][7], box[k][8], box[k][9], v[k]);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    if (p_glClientActiveTextureARB) p_glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    constexpr GLsizei stride = sizeof(cube_vertex_struct);
    glVertexPointer(3, GL_FLOAT, stride, v[0][0].xyz);
    glNormalPointer(GL_FLOAT, stride, v[0][0].n);
    glTexCoordPointer(2, GL_FLOAT, stride, v[0][0].st);
    for (int k = 0; k < 7; k++) {
        const float* b = box[k];
        glPushMatrix();
        glTranslatef(b[0], b[1], b[2]);
        glRotatef(-b[10], 0, 0, 1);
        glDrawArrays(GL_QUAD_STRIP, k * CUBE_VERTS, CUBE_STRIP_VERTS);
        glDrawArrays(GL_QUADS, k * CUBE_VERTS + CUBE_STRIP_VERTS, CUBE_VERTS - CUBE_STRIP_VERTS);
        glPopMatrix();
    }
    glPopClientAttrib();
    // the last normal and coordinate stay current, as after glEnd
    glNormal3fv(v[6][CUBE_VERTS - 1].n);
    glTexCoord2fv(v[6][CUBE_VERTS - 1].st);
    glPopMatrix();
}

void plot_flight_path_3d()
{
    OGL_setstate(0, 0, 3, 5, 8, 10);
    static std::vector<std::vector<int>> strips;
    PATH_strips(pat, strips);
    for (const std::vector<int>& strip : strips) {
        if (strip.empty()) continue;
        glBegin(GL_LINE_STRIP);
        for (int c : strip) {
            const double* lle = pat.snap[c].lat_lon_ele;
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, lle[0], lle[1], lle[2]);
            OGL_setcolorINDEX(c % 3 == 0 ? 19 : 17, 0.5f);   // black ticks on the red line
            glVertex3f((float)x, (float)y, (float)z);
        }
        glEnd();
    }
}
