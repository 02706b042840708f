/*
 * Keeps the matrices and viewport of drawing phase 2 in file statics, overwritten at each such
 * phase, and projects local points through them to window pixels. WINDOW_project() therefore needs
 * a phase 2 to have run; before that the zeroed matrices make it return false. WINDOW_read()
 * copies the back buffer and uses none of this state.
 */
#include "tests/sim/world_window.h"

#include <GL/gl.h>

#include "shell/HL_TYPES.h"

static double mv[16], pj[16];
static GLint vp[4];

int WINDOW_keep_matrices(int phase)
{
    if (phase == 2) {
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pj);
        glGetIntegerv(GL_VIEWPORT, vp);
    }
    return 1;
}

int WINDOW_refuse_none(int) { return 0; }

bool WINDOW_project(const double* q, double* x, double* y)
{
    double e[4], c[4];
    // OpenGL stores matrices by column, so elements 4 to 7 multiply y.
    for (int i = 0; i < 4; i++) e[i] = mv[i] * q[0] + mv[4 + i] * q[1] + mv[8 + i] * q[2] + mv[12 + i];
    for (int i = 0; i < 4; i++) c[i] = pj[i] * e[0] + pj[4 + i] * e[1] + pj[8 + i] * e[2] + pj[12 + i] * e[3];
    if (c[3] <= 0) return false;
    *x = vp[0] + (c[0] / c[3] * 0.5 + 0.5) * vp[2];
    *y = vp[1] + (c[1] / c[3] * 0.5 + 0.5) * vp[3];
    return true;
}

bool WINDOW_project(const float* q, double* x, double* y)
{
    const double d[3] = {q[0], q[1], q[2]};
    return WINDOW_project(d, x, y);
}

window_picture_struct WINDOW_read()
{
    window_picture_struct p;
    p.w = mnw.x_res_now;
    p.h = mnw.y_res_now;
    p.px.assign((size_t)p.w * p.h * 3, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, p.w, p.h, GL_RGB, GL_UNSIGNED_BYTE, p.px.data());
    return p;
}
