// Small 3-D emitters for the scene code, in the caller's model-view space. They set no
// enables: the caller sets the state codes and, for the line and the quads, opens and
// closes the primitive itself (GL_LINES, GL_QUADS). Main thread only.
#pragma once

void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2);
// the two vertices of one line

void OGL_3dquad(const float* xyzn1, const float* xyzn2, const float* xyzn3, const float* xyzn4);
// the face normal (p3 - p2) x (p2 - p1), normalised, (0, 1, 0) when degenerate; then the
// corners with texture coordinates (1, 1), (1, 0), (0, 0), (0, 1). Reads x, y, z of each.

void OGL_3dquad_st(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                   float s1, float t1, float s2, float t2);
// the same with (s1, t1), (s1, t2), (s2, t2), (s2, t1)

void OGL_3dquad_range(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                      float xmin, float zmin, float xrange, float zrange, float s1, float t1, float s2, float t2);
// the same with s, t mapped linearly (unclamped) from each corner's x and z

void OGL_cube(float x, float y, float z, float dx, float dy, float dz, float s1, float s2, float t1, float t2,
              float the);
// a whole textured box standing on (x, y, z), turned by -the degrees about z

struct cube_vertex_struct { float n[3], st[2], xyz[3]; };
enum { CUBE_STRIP_VERTS = 10, CUBE_VERTS = 18 };
void OGL_cube_vertices(float dx, float dy, float dz, float s1, float s2, float t1, float t2,
                       cube_vertex_struct v[CUBE_VERTS]);
// the box of OGL_cube in its own frame: a quad strip round its sides (the first
// CUBE_STRIP_VERTS), then its top and bottom as two quads

void OGL_disc(float xc, float yc, float zc, float xh, float xt, float rh, float rt, float steer, float rotation);
// a whole wheel on the x axis: end caps of radius rh at -xh and xh, tread of radius rt
// and half-width xt, sidewalls between; steer and rotation in degrees

void OGL_setspec(float spec);
// specular colour (spec, spec, spec, 1) of light 0 and of front faces, shininess 128

void OGL_poly_offset(int amount);
// 0: polygon offset for filled polygons off; otherwise on with factor -5 x amount, units 0

void OGL_face_normal(const float* p1, const float* p2, const float* p3, float* n);
// the quads' normal of three corners into n[3]
