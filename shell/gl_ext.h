// The multitexture entry points, fetched from the driver by name at start-up
// (nullptr when the driver has none).
#pragma once
#include <GL/gl.h>

extern void (*p_glMultiTexCoord2fARB)(GLenum target, GLfloat s, GLfloat t);
extern void (*p_glMultiTexCoord2fvARB)(GLenum target, const GLfloat* v);
extern void (*p_glActiveTextureARB)(GLenum texture);
extern void (*p_glClientActiveTextureARB)(GLenum texture);   // the unit texture-coordinate arrays go to
