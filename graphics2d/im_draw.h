// Immediate-mode drawing of the 2-D layers. On the screen it is glBegin .. glEnd as
// ever; while the kept panel reads a slot through the driver's feedback mode the
// vertices are collected and sent as client arrays, since Mesa's feedback path never
// gives back its hold on the immediate-mode vertex buffers it reads (each one filled
// during a read stayed allocated: the heap grew by about 200 KiB a render).
#pragma once
#include <GL/gl.h>

extern int im_arrays;   // 1: collect and send as arrays (the kept panel's feedback reads)

// A run of 2-D textured quads (glyph and digit cells) held between IM_begin_quads and
// IM_end and sent as one draw from client arrays: eight calls a cell cost more than
// the cells. Inside it IM_texcoord2f and IM_vertex2f only fill the arrays.
enum { IM_QUAD_VERTS = 1024 };   // a multiple of 4: a full batch goes out between quads
struct im_quads_struct {
    int on, n;
    float s, t;   // the coordinate the next vertex takes
    float xy[2 * IM_QUAD_VERTS], st[2 * IM_QUAD_VERTS];
};
extern im_quads_struct im_quads;
void IM_quads_flush();

void IM_collect_begin(GLenum mode);
void IM_collect_texcoord(float s, float t);
void IM_collect_vertex(float x, float y, float z);
void IM_collect_end();

inline void IM_begin_quads()
{
    im_quads.on = 1;
    im_quads.n = 0;
}
inline void IM_begin(GLenum mode)
{
    if (im_arrays) IM_collect_begin(mode);
    else glBegin(mode);
}
inline void IM_texcoord2f(float s, float t)
{
    if (im_quads.on) {
        im_quads.s = s;
        im_quads.t = t;
        return;
    }
    if (im_arrays) IM_collect_texcoord(s, t);
    else glTexCoord2f(s, t);
}
inline void IM_vertex2f(float x, float y)
{
    if (im_quads.on) {
        if (im_quads.n == IM_QUAD_VERTS) IM_quads_flush();
        float* v = im_quads.xy + 2 * im_quads.n;
        float* c = im_quads.st + 2 * im_quads.n;
        v[0] = x, v[1] = y, c[0] = im_quads.s, c[1] = im_quads.t;
        im_quads.n++;
        return;
    }
    if (im_arrays) IM_collect_vertex(x, y, 0.0f);
    else glVertex2f(x, y);
}
inline void IM_vertex3f(float x, float y, float z)
{
    if (im_quads.on) {   // flat: the cells lie in the panel's plane
        IM_vertex2f(x, y);
        return;
    }
    if (im_arrays) IM_collect_vertex(x, y, z);
    else glVertex3f(x, y, z);
}
inline void IM_end()
{
    if (im_quads.on) {
        IM_quads_flush();
        im_quads.on = 0;
        return;
    }
    if (im_arrays) IM_collect_end();
    else glEnd();
}
