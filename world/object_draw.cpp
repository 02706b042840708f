// Object drawing: a level's display lists compiled, a placed object drawn with its level
// of detail chosen by distance, then its per-frame commands: light points (flashing,
// strobe, pulsing, traffic), movie quads, smoke and the landable quads under the user.
#include "world/objects.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdint>
#include <vector>

#include "flightmodel/fm_services.h"
#include "graphics2d/draw3d.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/math_helpers.h"
#include "shell/program_kind.h"
#include "shell/random.h"
#include "shell/shared_records.h"
#include "world/world_lists.h"

namespace {

// Draws object levels in two parts: static commands compiled into a day and a night display list,
// and commands that run anew each frame. plot_build_obj drives both: DL_type 0 compiles a list, 1
// places the object, calls its list and then runs per_frame, and other values issue the static
// commands directly. A list must therefore be compiled before it is drawn. The variables below
// carry the GL state from one command to the next, so the order of the records matters and the
// code is not reentrant.
int use_tex1 = 0, use_tex2 = 0;
// The last state OBJ_setstate chose; -1 means unknown and must be set wherever the GL state is
// changed without it.
int current_state = -1;
// The quad corner last given to a movie vertex; -1 makes the next one corner 0.
int corner = -1;
const float reg_st[4][2] = {{0, 0}, {0, 0.5f}, {0.25f, 0.5f}, {0.25f, 0}};
bool point_lights = false;                   // the current light batch is points, not sprites

template <class S> int textured_lights(const S& s)
{
    // In a template the untaken branch is not instantiated, so a program whose settings have no
    // drawtexlites still compiles.
    if constexpr (is_sim_set<S>) return s.drawtexlites;
    return 0;
}

void OBJ_setstate(int state)
{
    if (state == current_state) return;
    if (state == 0) OGL_setstate(0, 0, 3, 7, 8, 10);
    else if (state == 2) OGL_setstate(0, 0, 2, 7, 8, 10);
    else OGL_setstate(0, use_tex2 ? 2 : use_tex1 ? 1 : 0, 2, 7, 8, 10);
    current_state = state;
}

// Per object and level: its lists set a material (filled as they compile). A list that
// sets none leaves the material as it found it, so drawing it needs no reset.
std::vector<std::vector<uint8_t>> sets_material;

bool lists_set_material(int M, int L)
{
    // A level not noted yet counts as setting a material, which costs a full reset but never
    // leaves a wrong one behind.
    return M >= (int)sets_material.size() || L >= (int)sets_material[M].size() || sets_material[M][L];
}

void note_material(int M, int L, const std::vector<vec_act_struct>& acts)
{
    if (M >= (int)sets_material.size()) sets_material.resize(M + 1);
    // Levels skipped over by the resize start at 1, the cautious answer, until their own list is
    // compiled.
    if (L >= (int)sets_material[M].size()) sets_material[M].resize(L + 1, 1);
    bool any = false;
    for (const vec_act_struct& a : acts) any = any || (a.act >= ACT_AMBIENT && a.act <= ACT_SHINY) || a.act == ACT_RESET;
    sets_material[M][L] = any;
}

void material_reset(bool materials = true)
{
    // Shading, culling and depth are restored in either case, since commands 22, 29 and 31 can
    // change them without touching a material.
    if (!materials) {
        glShadeModel(GL_SMOOTH);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        return;
    }
    // These are OpenGL's own default material values.
    const GLfloat amb[4] = {0.2f, 0.2f, 0.2f, 1}, dif[4] = {0.8f, 0.8f, 0.8f, 1}, zero[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, amb);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, dif);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, zero);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void display_commands(const std::vector<vec_act_struct>& acts, int M, int L)
{
    for (int C = 0; C < (int)acts.size(); C++) {
        if (!cmd_is_DIS(M, L, C)) continue;
        const vec_act_struct& a = acts[C];
        const float* d = a.dat;
        switch (a.act) {
        // The state is set before glBegin because GL allows no such change between glBegin and
        // glEnd.
        case 2: OBJ_setstate(2); glBegin(GL_LINES); break;
        case 3: OBJ_setstate(3); glBegin(GL_TRIANGLES); break;
        case 4: case 5: OBJ_setstate(a.act); glBegin(GL_QUADS); break;
        case 9: OBJ_setstate(9); glBegin(GL_POLYGON); break;
        case 10: OBJ_setstate(10); glBegin(GL_QUAD_STRIP); break;
        case 11: OBJ_setstate(11); glBegin(GL_TRIANGLE_STRIP); break;
        case 12: OBJ_setstate(12); glBegin(GL_TRIANGLE_FAN); break;
        case 13: glNormal3f(d[0], d[1], d[2]); break;
        case 15:
            OGL_setcolorRGBA(d[3], d[4], d[5], 0.5f, 0);
            glVertex3f(d[0], d[1], d[2]);
            break;
        case 17:
            if (use_tex2 && p_glMultiTexCoord2fARB) {
                // Both texture units get the same coordinates, so the second texture lies exactly
                // over the first.
                for (int u = 0; u < 2; u++) p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + u, d[3], d[4]);
            } else {
                glTexCoord2f(d[3], d[4]);
            }
            glVertex3f(d[0], d[1], d[2]);
            break;
        case 19: case 21: glEnd(); break;
        case 22: glShadeModel(GL_FLAT); break;
        case 23: glShadeModel(GL_SMOOTH); break;
        case 24: case 25: case 26: case 27: {
            static const GLenum which[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
            const GLfloat c[4] = {d[0], d[1], d[2], 1};
            // Commands 24 to 27 index the table from 0: 25 picks GL_DIFFUSE.
            glMaterialfv(GL_FRONT_AND_BACK, which[a.act - 24], c);
            break;
        }
        case 28: glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, d[0]); break;
        case 29: glDisable(GL_DEPTH_TEST); glDepthMask(GL_FALSE); break;
        case 30: glEnable(GL_DEPTH_TEST); glDepthMask(GL_TRUE); break;
        case 31: glDisable(GL_CULL_FACE); break;
        case 32: glEnable(GL_CULL_FACE); break;
        // Wild offsets become 0 before the cast, as converting a float outside the int range is
        // undefined.
        case 33: OGL_poly_offset(std::isfinite(d[0]) && fabsf(d[0]) < 1e6f ? (int)d[0] : 0); break;
        case 35: material_reset(); break;
        default: break;
        }
    }
}

// Halves away from zero; a value out of int range (a wild file) counts as 0.
int nearest_int(float v) { return std::isfinite(v) && fabsf(v) < 2e9f ? (int)lroundf(v) : 0; }
// Cuts toward zero, 2.9 to 2 and -2.9 to -2, with the same guard against values an int cannot
// hold.
int trunc_int(float v) { return std::isfinite(v) && fabsf(v) < 2e9f ? (int)v : 0; }

// Queues or draws one light at night. The red component doubles as a selector: negative flashes,
// and values within 0.01 of 9.9, 9.8 and 9.7 choose the pulsing, strobe and traffic modes, which
// replace the colour.
void light_point(int M, int C, const float* d, int nite)
{
    if (!nite) return;
    float r = d[3], g = d[4], b = d[5];
    const float x = d[0], z = d[2];
    if (r < 0) {
        // Lit for one step in ten, with z shifting the phase: at time 3.0, z = 10 gives 40 and
        // shows, z = 13 gives 43 and stays dark.
        if (nearest_int(z + 10.0f * mnw.inet_time) % 10 != 0) return;
        r = -r, g = -g, b = -b;
    } else if (r > 1.0f && fabsf(r - 9.9f) < 0.01f) {
        r = pulse(x), g = b = 0;
    } else if (r > 1.0f && fabsf(r - 9.8f) < 0.01f) {
        if (nearest_int(x + 10.0f * mnw.inet_time) % 10 != 0) return;
        r = g = b = 1;
    } else if (r > 1.0f && fabsf(r - 9.7f) < 0.01f) {
        // A cycle of ten time units: 0 to 3 green, 4 and 5 yellow, 6 to 9 red. Time 5.2 with x =
        // 100 gives 105, so yellow. Lights with equal x change together.
        const int k = trunc_int(mnw.inet_time + x) % 10;
        if (k < 4) r = 0, g = 1, b = 0;
        else if (k < 6) r = 1, g = 1, b = 0;
        else r = 1, g = 0, b = 0;
    }
    // Seeded by the model alone, so its lights are kept or dropped together; the alpha below adds
    // C to the seed and varies by light.
    if (flt_seedrand(0, 1, M) > ren.lite_rat_on) return;
    OGL_setcolorRGBA(r, g, b, flt_seedrand(0.35f, 1.0f, M + C), 1);
    if (!point_lights) {
        const float px = ren.x_matrix + d[0], py = ren.y_matrix + d[1], pz = ren.z_matrix + d[2];
        // The power 0.35 of the squared distance is distance^0.7, so far lights shrink more slowly
        // than perspective would make them. At zoom 1 the half-width is about 1 at distance 100
        // and about 5 at 1000.
        const float s = powf(px * px + py * py + pz * pz, 0.35f) * ren.size_mult * 2.0f;
        glPushMatrix();
        glTranslatef(d[0], d[1], d[2]);
        // Undoes the object's roll, pitch and heading in the reverse of the order they were
        // applied; the two turns after it face the quad to the view.
        if (ren.matrix_is_tilted) {
            glRotatef(ren.phi_matrix, 0, 0, 1);
            glRotatef(ren.the_matrix, -1, 0, 0);
            glRotatef(ren.psi_matrix, 0, 1, 0);
        }
        glRotatef(-ren.final_psi, 0, 1, 0);
        glRotatef(-ren.final_the, -1, 0, 0);
        glBegin(GL_QUADS);
        const float cx[4] = {-s, -s, s, s}, cy[4] = {-s, s, s, -s};
        for (int k = 0; k < 4; k++) {
            glTexCoord2f(reg_st[k][0], reg_st[k][1]);
            glVertex3f(cx[k], cy[k], 0);
        }
        glEnd();
        glPopMatrix();
        return;
    }
    // Command 1 leaves size_prv at -999, so the first light of a batch gets here. glPointSize is
    // not allowed inside glBegin, hence the batch is closed and reopened around it.
    if (ren.size_prv != 2.0f) {
        ren.size_prv = 2.0f;
        glEnd();
        glPointSize(2.0f);
        glBegin(GL_POINTS);
    }
    glVertex3f(d[0], d[1], d[2]);
}

void movie_vertex(const float* d, int nite)
{
    if (!nite) {
        glTexCoord2f(d[3], d[4]);
        glVertex3f(d[0], d[1], d[2]);
        return;
    }
    // Three frames per time unit in a cycle of 40; frames 35 to 39 are held at 34, so the last
    // picture rests before the restart.
    int f = nearest_int(3.0f * mnw.totl_time) % 40;
    f = f < 0 ? 0 : f > 34 ? 34 : f;
    // The frames lie five to a row, each 204 by 146 texels of 1024. Frame 12 is column 2, row 2:
    // s0 = 408 / 1024, t0 = 292 / 1024.
    const float s0 = (float)(f % 5) * 204.0f / 1024.0f, t0 = (float)(f / 5) * 146.0f / 1024.0f;
    const float s1 = s0 + 0.19921875f, t1 = t0 + 0.142578125f;
    // The count runs on across quads and is not reset by command 8, so each movie quad must bring
    // exactly four vertices.
    corner = corner >= 3 ? 0 : corner + 1;
    const float st[4][2] = {{s1, t1}, {s1, t0}, {s0, t0}, {s0, t1}};
    if (p_glMultiTexCoord2fARB) {
        p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB, d[3], d[4]);
        p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + 1, st[corner][0], st[corner][1]);
    } else {
        glTexCoord2f(d[3], d[4]);
    }
    glVertex3f(d[0], d[1], d[2]);
}

[[maybe_unused]] void poly_puff(const vec_act_struct& a, float x, float y, float z, float psi)
{
    // The same heading turn plot_build_obj gives the object; pitch and roll are left out. With psi
    // 90 an offset of z = -10 lands at x + 10.
    const float r = psi * (float)M_PI / 180.0f, c = cosf(r), s = sinf(r);
    const float* d = a.dat;
    spawn_puff(x + d[0] * c - d[2] * s, y + d[1], z + d[0] * s + d[2] * c, 0, d[3], 0, d[3],
               a.act == ACT_SMOKE_BLACK ? 14 : 11, 1.0f);
}

// Runs the commands the lists leave out. Records bracket each other: 1 opens a light batch, 14
// adds to it and 18 closes it; 8, 16 and 20 do the same for movie quads.
void per_frame(const std::vector<vec_act_struct>& acts, int M, float x, float y, float z, float psi, int nite)
{
    for (int C = 0; C < (int)acts.size(); C++) {
        const vec_act_struct& a = acts[C];
        switch (a.act) {
        case 1:
            if (!nite) break;
            ren.tex_lites = textured_lights(set);
            point_lights = !ren.tex_lites;
            if (ren.tex_lites) {
                OGL_setstate(0, 1, 3, 5, 8, 11);
                OGL_bind(225, 0);
            } else {
                OGL_setstate(0, 0, 3, 5, 8, 11);
                glBegin(GL_POINTS);
            }
            current_state = -1;
            ren.size_prv = -999.0f;
            // Divided by the zoom so that magnifying does not enlarge the light sprites as well; a
            // zoom of 0 or less counts as 1.
            ren.size_mult = 0.02f / (ren.zoom_act > 0 ? ren.zoom_act : 1.0f);
            break;
        case 14: light_point(M, C, a.dat, nite); break;
        case 18:
            // Only point batches are still open here: a sprite light ends its own quad, and by day
            // nothing was begun.
            if (nite && point_lights) {
                glEnd();
                glPointSize(1.0f);
            }
            break;
        case 5: break;   // the roofs under the user are found once a frame (OBJ_hard_tops_near_user)
        case 6: case 7:
            // the editors have no smoke
            if constexpr (APP_IS_SIM)
                if (mnw.puff05) poly_puff(a, x, y, z, psi);
            break;
        case 8:
            if (!nite) {
                OGL_setstate(0, 1, 2, 6, 8, 10);
            } else {
                OGL_setstate(0, 2, 2, 6, 8, 10);
                OGL_bind(363, 1);
            }
            current_state = -1;
            glBegin(GL_QUADS);
            break;
        case 16: movie_vertex(a.dat, nite); break;
        case 20: glEnd(); break;
        default: break;
        }
    }
}

}  // namespace

// Drops what was learned about compiled lists, so until they are compiled again each level gets
// the full material reset. The display lists themselves are not deleted here.
void OBJ_draw_forget()
{
    use_tex1 = use_tex2 = 0;
    current_state = -1;
    corner = -1;
    point_lights = false;
    sets_material.clear();
}

void plot_build_obj(int M, int L, float x, float y, float z, float psi, float the, float phi, int nite, int DL_type)
{
    if (M < 0 || M >= (int)vec_mod.size() || vec_mod[M].vec_lod.empty()) return;
    vec_mod_struct& m = vec_mod[M];
    if (DL_type == 1) {
        const float dx = ren.view_xyz[0] - x, dy = ren.view_xyz[1] - y, dz = ren.view_xyz[2] - z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        // The passed L is ignored for a placed object. The loop does not stop at a match, so at a
        // distance shared by two levels the later one wins.
        L = -1;
        for (int k = 0; k < (int)m.vec_lod.size(); k++)
            if (m.vec_lod[k].dis_near_sqr <= d2 && d2 <= m.vec_lod[k].dis_far_sqr) L = k;
        // Out of range of all levels nothing is drawn; leaving before glPushMatrix keeps the
        // matrix stack balanced.
        if (L < 0) return;
        glPushMatrix();
        glTranslatef(x, y, z);
        // GL applies the last turn to the vertices first: roll, pitch, heading, then this lean in
        // proportion to the object's x and z.
        glRotatef(x * ren.deg_per_mtr_x, 0, 0, -1);
        glRotatef(z * ren.deg_per_mtr_z, 1, 0, 0);
        glRotatef(psi, 0, -1, 0);
        glRotatef(the, 1, 0, 0);
        glRotatef(phi, 0, 0, -1);
    } else if (L < 0 || L >= (int)m.vec_lod.size()) {
        return;
    }
    vec_lod_struct& lod = m.vec_lod[L];
    const auto loaded = [](int t) { return t >= 0 && t < REN_TEXTURES && ren.tex_vram[t] > 0; };
    use_tex1 = loaded(m.tex1);
    // The second texture is used only at night and only where add_env_avail is set.
    use_tex2 = loaded(m.tex2) && nite && add_env_avail;
    current_state = -1;
    // placed and textured, the state below is all the list finds: the plain state first
    // would only be undone
    if (!(DL_type == 1 && use_tex1)) OBJ_setstate(0);
    if (use_tex1) {
        OGL_setstate(0, 1, 2, 5, 8, 10);
        // This runs before glNewList, so a binding made while compiling would not be part of the
        // list; the drawing call binds instead.
        if (DL_type != 0) OGL_bind(m.tex1, 0);
    }
    if (use_tex2) {
        OGL_setstate(0, 2, 2, 5, 8, 10);
        if (DL_type != 0) OGL_bind(m.tex2, 1);
    }
    if (DL_type == 0) {
        note_material(M, L, lod.vec_act);
        const int dl = (int)glGenLists(1);
        (nite ? lod.dl_nit : lod.dl_day) = dl;
        glNewList((GLuint)dl, GL_COMPILE);
    } else if (DL_type == 1) {
        glCallList((GLuint)(nite ? lod.dl_nit : lod.dl_day));
    }
    if (DL_type != 1) display_commands(lod.vec_act, M, L);
    if (DL_type == 0) glEndList();
    if (use_tex1 || use_tex2) glDisable(GL_ALPHA_TEST);
    if (DL_type != 1) return;
    if (nite && ren.tex_lites) {
        // The object's position relative to the eye, from which light_point works out the distance
        // of each sprite.
        ren.x_matrix = x - ren.view_xyz[0];
        ren.y_matrix = y - ren.view_xyz[1];
        ren.z_matrix = z - ren.view_xyz[2];
        ren.psi_matrix = psi;
        ren.the_matrix = ren.phi_matrix = 0;
        ren.matrix_is_tilted = psi != 0;
    }
    per_frame(lod.vec_act, M, x, y, z, psi, nite);
    glPopMatrix();
    // State set inside a display list outlasts the call, so it is restored here for whatever is
    // drawn next.
    material_reset(lists_set_material(M, L));
    current_state = -1;
}

