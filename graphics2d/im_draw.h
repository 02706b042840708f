// Immediate-mode drawing of the 2-D layers. On the screen it is glBegin .. glEnd as
// ever; while the kept panel reads a slot through the driver's feedback mode the
// vertices are collected and sent as client arrays, since Mesa's feedback path never
// gives back its hold on the immediate-mode vertex buffers it reads (each one filled
// during a read stayed allocated: the heap grew by about 200 KiB a render).
#pragma once
#include <GL/gl.h>

extern int im_arrays;   // 1: collect and send as arrays (the kept panel's feedback reads)

void IM_collect_begin(GLenum mode);
void IM_collect_texcoord(float s, float t);
void IM_collect_vertex(float x, float y, float z);
void IM_collect_end();

inline void IM_begin(GLenum mode)
{
    if (im_arrays) IM_collect_begin(mode);
    else glBegin(mode);
}
inline void IM_texcoord2f(float s, float t)
{
    if (im_arrays) IM_collect_texcoord(s, t);
    else glTexCoord2f(s, t);
}
inline void IM_vertex2f(float x, float y)
{
    if (im_arrays) IM_collect_vertex(x, y, 0.0f);
    else glVertex2f(x, y);
}
inline void IM_vertex3f(float x, float y, float z)
{
    if (im_arrays) IM_collect_vertex(x, y, z);
    else glVertex3f(x, y, z);
}
inline void IM_end()
{
    if (im_arrays) IM_collect_end();
    else glEnd();
}
