// 3-D emitters: lines, quads with face normals, the textured box and the wheel.
#include "graphics2d/draw3d.h"

#include <GL/gl.h>
#include <cmath>

#include "shell/gl_state.h"
#include "shell/in_line.h"

void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2)
{
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
}

void OGL_face_normal(const float* p1, const float* p2, const float* p3, float* n)
{
    const float ax = p3[0] - p2[0], ay = p3[1] - p2[1], az = p3[2] - p2[2];
    const float bx = p2[0] - p1[0], by = p2[1] - p1[1], bz = p2[2] - p1[2];
    float x = ay * bz - az * by, y = az * bx - ax * bz, z = ax * by - ay * bx;
    const float len = sqrtf(x * x + y * y + z * z);
    if (len == 0.0f) {
        n[0] = 0.0f;
        n[1] = 1.0f;
        n[2] = 0.0f;
        return;
    }
    n[0] = x / len;
    n[1] = y / len;
    n[2] = z / len;
}

static void quad_with(const float* p[4], const float st[4][2])
{
    float n[3];
    OGL_face_normal(p[0], p[1], p[2], n);
    glNormal3fv(n);
    for (int i = 0; i < 4; i++) {
        glTexCoord2f(st[i][0], st[i][1]);
        glVertex3fv(p[i]);
    }
}

void OGL_3dquad(const float* xyzn1, const float* xyzn2, const float* xyzn3, const float* xyzn4)
{
    const float* p[4] = {xyzn1, xyzn2, xyzn3, xyzn4};
    const float st[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    quad_with(p, st);
}

void OGL_3dquad_st(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4, float s1, float t1,
                   float s2, float t2)
{
    const float* p[4] = {xyz1, xyz2, xyz3, xyz4};
    const float st[4][2] = {{s1, t1}, {s1, t2}, {s2, t2}, {s2, t1}};
    quad_with(p, st);
}

void OGL_3dquad_range(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4, float xmin,
                      float zmin, float xrange, float zrange, float s1, float t1, float s2, float t2)
{
    const float* p[4] = {xyz1, xyz2, xyz3, xyz4};
    float st[4][2];
    for (int i = 0; i < 4; i++) {
        st[i][0] = s1 + (s2 - s1) * (p[i][0] - xmin) / xrange;
        st[i][1] = t1 + (t2 - t1) * (p[i][2] - zmin) / zrange;
    }
    quad_with(p, st);
}

void OGL_cube_vertices(float dx, float dy, float dz, float s1, float s2, float t1, float t2,
                       cube_vertex_struct v[CUBE_VERTS])
{
    const float hx = dx * 0.5f, hz = dz * 0.5f;
    struct side { float nx, nz, x, z, s; };
    const side sides[5] = {
        {0, -1, -hx, -hz, s1}, {0, -1, hx, -hz, s2}, {1, 0, hx, hz, s1}, {0, 1, -hx, hz, s2}, {-1, 0, -hx, -hz, s1},
    };
    int n = 0;
    for (const side& k : sides) {
        v[n++] = {{k.nx, 0, k.nz}, {k.s, t2}, {k.x, dy, k.z}};
        v[n++] = {{k.nx, 0, k.nz}, {k.s, t1}, {k.x, 0, k.z}};
    }
    v[n++] = {{0, 1, 0}, {s1, t2}, {-hx, dy, -hz}};
    v[n++] = {{0, 1, 0}, {s2, t2}, {hx, dy, -hz}};
    v[n++] = {{0, 1, 0}, {s2, t2}, {hx, dy, hz}};
    v[n++] = {{0, 1, 0}, {s1, t2}, {-hx, dy, hz}};
    v[n++] = {{0, -1, 0}, {s1, t1}, {-hx, 0, hz}};
    v[n++] = {{0, -1, 0}, {s2, t1}, {hx, 0, hz}};
    v[n++] = {{0, -1, 0}, {s2, t1}, {hx, 0, -hz}};
    v[n++] = {{0, -1, 0}, {s1, t1}, {-hx, 0, -hz}};
}

void OGL_cube(float x, float y, float z, float dx, float dy, float dz, float s1, float s2, float t1, float t2,
              float the)
{
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(-the, 0, 0, 1);
    cube_vertex_struct v[CUBE_VERTS];
    OGL_cube_vertices(dx, dy, dz, s1, s2, t1, t2, v);
    // the normal once a side and once a cap, as a list records it
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k < CUBE_STRIP_VERTS; k++) {
        if (k % 2 == 0) glNormal3fv(v[k].n);
        glTexCoord2fv(v[k].st);
        glVertex3fv(v[k].xyz);
    }
    glEnd();
    glBegin(GL_QUADS);
    for (int k = CUBE_STRIP_VERTS; k < CUBE_VERTS; k++) {
        if ((k - CUBE_STRIP_VERTS) % 4 == 0) glNormal3fv(v[k].n);
        glTexCoord2fv(v[k].st);
        glVertex3fv(v[k].xyz);
    }
    glEnd();
    glPopMatrix();
}

// s alternates around the wheel: 0 on multiples of 60 degrees, 2/155 between.
static float wheel_s(int a) { return a % 60 == 0 ? 0.0f : 0.012903226f; }

// The cap's texture coordinates go to every unit in use.
static void cap_coord(float s, float t)
{
    if (num_texes <= 1 || !p_glMultiTexCoord2fARB) {
        glTexCoord2f(s, t);
        return;
    }
    for (int u = 0; u < num_texes && u < 4; u++) p_glMultiTexCoord2fARB(GL_TEXTURE0_ARB + u, s, t);
}

void OGL_disc(float xc, float yc, float zc, float xh, float xt, float rh, float rt, float steer, float rotation)
{
    glPushMatrix();
    glTranslatef(xc, yc, zc);
    glRotatef(steer, 0, -1, 0);
    glRotatef(rotation, -1, 0, 0);

    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(-1, 0, 0);
    cap_coord(0, 0);
    glVertex3f(-xh, 0, 0);
    for (int a = 360; a >= 0; a -= 30) {
        cap_coord(wheel_s(a), 0.029296875f);
        glVertex3f(-xh, rh * lookup_cos[a], -rh * lookup_sin[a]);
    }
    glEnd();

    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(1, 0, 0);
    cap_coord(0, 0.126953125f);
    glVertex3f(xh, 0, 0);
    for (int a = 0; a <= 360; a += 30) {
        cap_coord(wheel_s(a), 0.09765625f);
        glVertex3f(xh, rh * lookup_cos[a], -rh * lookup_sin[a]);
    }
    glEnd();

    struct strip { float x1, r1, t1, x2, r2, t2, nx, nr; };
    const strip strips[3] = {
        {-xh, rh, 0.029296875f, -xt, rt, 0.048828125f, -0.85f, 0.5f},
        {-xt, rt, 0.048828125f, xt, rt, 0.078125f, 0.0f, 1.0f},
        {xt, rt, 0.078125f, xh, rh, 0.09765625f, 0.85f, 0.5f},
    };
    for (const strip& k : strips) {
        glBegin(GL_QUAD_STRIP);
        for (int a = 360; a >= 0; a -= 30) {
            const float c = lookup_cos[a], s = lookup_sin[a];
            glNormal3f(k.nx, k.nr * c, -k.nr * s);
            glTexCoord2f(wheel_s(a), k.t1);
            glVertex3f(k.x1, k.r1 * c, -k.r1 * s);
            glTexCoord2f(wheel_s(a), k.t2);
            glVertex3f(k.x2, k.r2 * c, -k.r2 * s);
        }
        glEnd();
    }
    glPopMatrix();
}

void OGL_setspec(float spec)
{
    const GLfloat c[4] = {spec, spec, spec, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, c);
    glMaterialfv(GL_FRONT, GL_SPECULAR, c);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
}

void OGL_poly_offset(int amount)
{
    if (amount == 0) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-5.0f * amount, 0.0f);
}
