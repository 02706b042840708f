/*
 * Sets up fixed-function GL light, fog and camera, and maps world points to window pixels.
 * VIEW_light resets the modelview matrix, so it must run before VIEW_camera; VIEW_project reads
 * the current matrices back, so it must run after.
 */
#include "tests/render/view_setup.h"

#include <GL/gl.h>
#include <cmath>

#include "shell/HL_TYPES.h"

void VIEW_light(float ambient, float diffuse)
{
    const GLfloat amb[4] = {ambient, ambient, ambient, 1}, dif[4] = {diffuse, diffuse, diffuse, 1};
    const GLfloat zero[4] = {0, 0, 0, 1};
    const GLfloat sun[4] = {0.3f, 1.0f, 0.2f, 0.0f};   // high, from the south-east
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL transforms the position by the modelview current at this call; without the identity, an
    // earlier camera would turn the sun.
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 50000.0f);
    glFogf(GL_FOG_END, 60000.0f);
}

void VIEW_camera(float x, float y, float z, float pitch)
{
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Half of a 60 degree horizontal view at near distance 1: an 800x600 viewport gives about
    // 0.577 sideways and 0.433 upwards.
    const float half = tanf(30.0f * 0.0174533f);
    glFrustum(-half, half, -half * vp[3] / vp[2], half * vp[3] / vp[2], 1.0f, 60000.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(pitch, 1, 0, 0);
    glTranslatef(-x, -y, -z);
    ren.view_xyz[0] = x, ren.view_xyz[1] = y, ren.view_xyz[2] = z;
    ren.final_psi = 0.0f, ren.final_the = -pitch, ren.zoom_act = 1.0f;
}

bool VIEW_project(float x, float y, float z, int* px, int* py)
{
    GLfloat m[16], p[16];
    GLint vp[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, vp);
    const float in[4] = {x, y, z, 1};
    float e[4], c[4];
    for (int r = 0; r < 4; r++) e[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
    for (int r = 0; r < 4; r++) c[r] = p[r] * e[0] + p[4 + r] * e[1] + p[8 + r] * e[2] + p[12 + r] * e[3];
    // A point level with or behind the eye leaves px and py unwritten; one that only fails the 3
    // pixel margin still sets them.
    if (c[3] <= 0) return false;
    *px = (int)lroundf(vp[0] + vp[2] * 0.5f * (1.0f + c[0] / c[3]));
    *py = (int)lroundf(vp[1] + vp[3] * 0.5f * (1.0f + c[1] / c[3]));
    return *px >= 3 && *py >= 3 && *px < vp[2] - 3 && *py < vp[3] - 3;
}
