// One texture coordinate for every enabled texture unit, for geometry that serves both
// single-texture and multitexture passes. Main thread only.
#pragma once
#include "shell/gl_state.h"

inline void OGL_multi_stv(const float* st)
// st[2] on each unit OGL_setstate enabled: a plain coordinate with one unit, one per unit
// from 0 up with two to four; nothing with none
{
    if (num_texes < 1 || num_texes > 4) return;
    if (num_texes == 1 || !p_glMultiTexCoord2fvARB) {
        glTexCoord2fv(st);
        return;
    }
    for (int u = 0; u < num_texes; u++) p_glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + u, st);
}
