// The ground-shadow texture of the clouds and the lightning strokes. The shadow image
// is painted by the graphics card into a 512 x 512 area, the back buffer's lower-left
// corner (which the dome render draws over afterwards) or, in a smaller window, an
// offscreen framebuffer, and copied into a texture: in puff mode one soft black splat
// per puff over the 100 lighting slices (421 while building, 422 when whole), in flat
// mode the layer's bitmap as a black shadow (423), painted again when what it is drawn
// from changes. Main thread only.
#pragma once
#include <GL/gl.h>

enum { SHAD_NONE = 0, SHAD_BACK_BUFFER = 1, SHAD_FRAMEBUFFER = 2 };

int SHAD_paint_target();
// where the paint goes: the back buffer in a window of at least 512 x 512, else an
// offscreen framebuffer when the driver has them, else nowhere (no ground shadows)

bool SHAD_flat_is_current();
// flat mode, and 423 holds the image of the layer bitmap, shadow alpha, colours and
// textures as they are now: nothing to paint
int SHAD_flat_paints();
// how many flat-mode images have been painted this run

void SHAD_make_textures();
// textures 421, 422 and 423: 512 x 512 RGB, white, linear, repeating
void SHAD_forget();
// the framebuffer forgotten (a new GL context)

void shadow_cap1(int first_call);
// the paint area, its projection, and the starting image: white at a new image, the
// earlier slices (421) otherwise; in flat mode white and the layer bitmap in black
void shadow_splat_begin();
void shadow_splat(float xp, float yp, float size);
// one puff's splat centred on (xp, yp) pixels of the paint area, size pixels each way
void shadow_splat_end();
void shadow_cap2(int final_call);
// saves the image into the build texture, or (final, or flat mode) lightens it toward
// white by 1 - ren.shadow_alpha and saves it into ren.shadow_final_tex

void plot_lightning();
// the four branches of atm.strike_xyz as 76 line segments, when the stroke's first point
// lies within 1000 m of the sky view box

// The framebuffer entry points, fetched from the driver by name on first use (nullptr
// when it has none); a test may clear them to stand for such a driver.
extern void (*p_glGenFramebuffersEXT)(GLsizei, GLuint*);
extern void (*p_glBindFramebufferEXT)(GLenum, GLuint);
extern void (*p_glGenRenderbuffersEXT)(GLsizei, GLuint*);
extern void (*p_glBindRenderbufferEXT)(GLenum, GLuint);
extern void (*p_glRenderbufferStorageEXT)(GLenum, GLenum, GLsizei, GLsizei);
extern void (*p_glFramebufferRenderbufferEXT)(GLenum, GLenum, GLenum, GLuint);
extern GLenum (*p_glCheckFramebufferStatusEXT)(GLenum);
void SHAD_fetch_framebuffer_procs();
// fetches them once a run (again after SHAD_forget)
