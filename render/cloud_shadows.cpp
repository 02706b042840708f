// Cloud-shadow painting and lightning strokes. The paint area is 512 x 512 pixels; the
// back buffer's corner serves when the window holds it, since the dome render clears
// and draws over it afterwards. A smaller window paints into a framebuffer of its own
// (a render buffer, so no texture name of the fixed table is taken).
#include "render/cloud_shadows.h"

#include <cmath>
#include <vector>

#include "graphics2d/texture.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "shell/platform/platform.h"
#include "shell/shared_records.h"

#ifndef GL_FRAMEBUFFER_EXT
#define GL_FRAMEBUFFER_EXT 0x8D40
#define GL_RENDERBUFFER_EXT 0x8D41
#define GL_COLOR_ATTACHMENT0_EXT 0x8CE0
#define GL_FRAMEBUFFER_COMPLETE_EXT 0x8CD5
#endif

void (*p_glGenFramebuffersEXT)(GLsizei, GLuint*);
void (*p_glBindFramebufferEXT)(GLenum, GLuint);
void (*p_glGenRenderbuffersEXT)(GLsizei, GLuint*);
void (*p_glBindRenderbufferEXT)(GLenum, GLuint);
void (*p_glRenderbufferStorageEXT)(GLenum, GLenum, GLsizei, GLsizei);
void (*p_glFramebufferRenderbufferEXT)(GLenum, GLenum, GLenum, GLuint);
GLenum (*p_glCheckFramebufferStatusEXT)(GLenum);

namespace {

constexpr int N = 512;

// Stays true even when the driver lacks the entry points, so they are asked for once; pointers
// cleared afterwards stay null until SHAD_forget.
bool fetched = false;
int fbo_state = 0;      // 0 not tried, 1 made, -1 refused
GLuint fbo = 0, rbo = 0;
// Set by shadow_cap1 and cleared by shadow_cap2, so the two are called in pairs; what is drawn
// between them lands in the framebuffer instead of the window.
bool fbo_bound = false;

// Flat mode is told from the target texture alone: 423 is its image, and with another number the
// paint goes slice by slice.
bool is_cirrus() { return ren.shadow_final_tex == 423; }

// What the flat-mode image is drawn from. The same inputs give the same image, so it is
// painted again only when one of them changes: a whole-window paint and copy a frame.
struct flat_inputs_struct {
    int   build_tex, uploads, night_vision;
    float alpha, global_alpha;
    float black[3], white[3];
    bool operator==(const flat_inputs_struct&) const = default;
};
flat_inputs_struct flat_painted;
bool flat_valid = false;
int flat_paints = 0;

// What shadow_cap1 and shadow_cap2 draw with in flat mode belongs in this list, since a change of
// an input left out would leave 423 stale. Lighting scales entry 15 but not entry 45: 0.2 in entry
// 15 under a lighting of 0.5 is kept as 0.1.
flat_inputs_struct flat_inputs()
{
    flat_inputs_struct f{};
    f.build_tex = ren.shadow_build_tex;
    f.uploads = TEX_uploads(ren.shadow_build_tex);
    f.night_vision = ren.night_vision_on;
    f.alpha = ren.shadow_alpha;
    f.global_alpha = ren.current_alpha;
    const float dim[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};   // entry 15 dims
    for (int c = 0; c < 3; c++) f.black[c] = col_rgb[15][c] * dim[c], f.white[c] = col_rgb[45][c];
    return f;
}

template <class F> void fetch(F& f, const char* name) { f = reinterpret_cast<F>(PLAT_gl_proc(name)); }

bool have_fbo_procs()
{
    SHAD_fetch_framebuffer_procs();
    return p_glGenFramebuffersEXT && p_glBindFramebufferEXT && p_glGenRenderbuffersEXT && p_glBindRenderbufferEXT &&
           p_glRenderbufferStorageEXT && p_glFramebufferRenderbufferEXT && p_glCheckFramebufferStatusEXT;
}

// The answer is kept in fbo_state, which becomes -1 before the first step that can fail, so a
// refusal is not tried again at each paint. Framebuffer 0 is bound again at the end; shadow_cap1
// binds the new one when it paints.
bool make_fbo()
{
    if (fbo_state != 0) return fbo_state > 0;
    fbo_state = -1;
    if (!have_fbo_procs()) return false;
    p_glGenFramebuffersEXT(1, &fbo);
    p_glGenRenderbuffersEXT(1, &rbo);
    p_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, rbo);
    p_glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGB8, N, N);
    p_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
    p_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, rbo);
    const bool ok = p_glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    p_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    p_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    fbo_state = ok ? 1 : -1;
    return ok;
}

void square(bool textured)
{
    static const float c[4][2] = {{0, 0}, {0, N}, {N, N}, {N, 0}};
    glBegin(GL_QUADS);
    for (const auto& p : c) {
        if (textured) glTexCoord2f(p[0] / N, p[1] / N);
        glVertex2f(p[0], p[1]);
    }
    glEnd();
}

// Reads the lower-left N x N pixels of whichever framebuffer is bound. It replaces texels only, so
// the texture must already have its N x N storage from SHAD_make_textures.
void copy_into(int tex)
{
    OGL_bind(tex, 0);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, N, N);
}

}  // namespace

void SHAD_fetch_framebuffer_procs()
{
    if (fetched) return;
    fetched = true;
    fetch(p_glGenFramebuffersEXT, "glGenFramebuffersEXT");
    fetch(p_glBindFramebufferEXT, "glBindFramebufferEXT");
    fetch(p_glGenRenderbuffersEXT, "glGenRenderbuffersEXT");
    fetch(p_glBindRenderbufferEXT, "glBindRenderbufferEXT");
    fetch(p_glRenderbufferStorageEXT, "glRenderbufferStorageEXT");
    fetch(p_glFramebufferRenderbufferEXT, "glFramebufferRenderbufferEXT");
    fetch(p_glCheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT");
}

bool SHAD_flat_is_current() { return is_cirrus() && flat_valid && flat_painted == flat_inputs(); }

int SHAD_flat_paints() { return flat_paints; }

// The names are dropped and not deleted: they belonged to the old context, and in a new one the
// same numbers could be somebody else's objects.
void SHAD_forget()
{
    flat_valid = false;
    fetched = false;
    fbo_state = 0;
    fbo = rbo = 0;
    fbo_bound = false;
}

// Both sides must reach 512: a window of 1024 x 500 goes to the framebuffer. Cheap enough to ask
// at each paint, because make_fbo remembers its outcome.
int SHAD_paint_target()
{
    if (mnw.x_res_now >= N && mnw.y_res_now >= N) return SHAD_BACK_BUFFER;
    return make_fbo() ? SHAD_FRAMEBUFFER : SHAD_NONE;
}

void SHAD_make_textures()
{
    static const std::vector<unsigned char> white((size_t)N * N * 3, 255);
    OGL_setstate(1, 1, 3, 4, 9, 11);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    flat_valid = false;   // 423 white again
    for (int t : {421, 422, 423}) {
        OGL_bind(t, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, N, N, 0, GL_RGB, GL_UNSIGNED_BYTE, white.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Repeating lets one image serve the whole ground: place_shadow_texture gives a scale in
        // metres, and coordinates beyond 0..1 fall on the next copy of the field.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        ren.tex_vram[t] = N * N * 3;
    }
}

// A new puff image starts from the white square alone, a later slice from the build texture alone,
// and flat mode from both at once. The viewport and matrices set here are not put back by
// shadow_cap2, so the next drawing sets its own.
void shadow_cap1(int first_call)
{
    if (SHAD_paint_target() == SHAD_FRAMEBUFFER) {
        p_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
        fbo_bound = true;
    }
    glViewport(0, 0, N, N);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, which lets splats and squares be given in pixels. The vertices have z
    // 0 and lie exactly on the near plane, which still counts as inside.
    glOrtho(0, N, 0, N, 0, 4.0 * sqrt(524288.0));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const bool cirrus = is_cirrus();
    const bool plot_base_rect = first_call || cirrus, plot_texture = !first_call || cirrus;
    if (plot_base_rect) {
        OGL_setstate(1, 0, 3, 4, 9, 11);
        square(false);
    }
    if (plot_texture) {
        if (cirrus) {
            OGL_setstate(1, 1, 3, 5, 9, 11);
            OGL_setcolorINDEX(15, 1.0f);   // black; the global alpha applies
        } else {
            OGL_setstate(1, 1, 3, 4, 9, 11);
        }
        // In puff mode this puts the earlier slices back, since the back buffer has been drawn
        // over since the last one was saved.
        OGL_bind(ren.shadow_build_tex, 0);
        square(true);
    }
}

// Leaves glBegin open so that all splats of a slice go in one batch: until shadow_splat_end only
// shadow_splat may follow, with no binds or state changes.
void shadow_splat_begin()
{
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_setcolorINDEX(68, 1.0f);
    OGL_bind(206, 0);
    glBegin(GL_QUADS);
}

void shadow_splat(float xp, float yp, float size)
{
    glTexCoord2f(0, 0);
    glVertex2f(xp - size, yp - size);
    glTexCoord2f(0, 1);
    glVertex2f(xp - size, yp + size);
    glTexCoord2f(1, 1);
    glVertex2f(xp + size, yp + size);
    glTexCoord2f(1, 0);
    glVertex2f(xp + size, yp - size);
}

void shadow_splat_end() { glEnd(); }

void shadow_cap2(int final_call)
{
    // A slice that is not the last is saved unlightened, because it will be painted on again;
    // lightening each one would fade the early splats up to a hundred times.
    if (!final_call && !is_cirrus()) {
        OGL_setstate(1, 1, 3, 5, 9, 11);
        copy_into(ren.shadow_build_tex);
    } else {
        OGL_setstate(1, 0, 3, 5, 9, 11);
        // Held to 0..1, with NaN going to 0, which whitens the image and so shows no shadow. At
        // 0.7, white is laid on with 0.3, and a black pixel comes out at 0.3.
        const float a = ren.shadow_alpha >= 0.0f ? (ren.shadow_alpha <= 1.0f ? ren.shadow_alpha : 1.0f) : 0.0f;
        OGL_setcolorINDEX(45, 1.0f - a);
        square(false);
        OGL_setstate(1, 1, 3, 5, 9, 11);
        copy_into(ren.shadow_final_tex);
        if (is_cirrus()) {
            flat_painted = flat_inputs();
            flat_valid = true;
            flat_paints++;
        }
    }
    // Only after the copy, which reads from the bound framebuffer.
    if (fbo_bound) {
        p_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        fbo_bound = false;
    }
}

void plot_lightning()
{
    const float* p = atm.strike_xyz[0][0];
    // Written so that a NaN coordinate also returns. Only the stroke's first point is tested, not
    // its branches.
    for (int c = 0; c < 3; c++)
        if (!(p[c] + 1000.0f >= ren.xyz_lo_cone_sky[c] && p[c] - 1000.0f <= ren.xyz_hi_cone_sky[c])) return;
    OGL_setstate(1, 0, 3, 4, 9, 11);
    OGL_setcolorINDEX(96, 1.0f);
    // Separate lines rather than strips, so one batch holds all four branches without joining the
    // end of one to the start of the next.
    glBegin(GL_LINES);
    for (int n = 0; n < 4; n++)
        for (int k = 0; k < 19; k++) {
            glVertex3fv(atm.strike_xyz[n][k]);
            glVertex3fv(atm.strike_xyz[n][k + 1]);
        }
    glEnd();
}
