#include "tests/graphics2d/gl_record.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <cstdio>

std::vector<std::string> gl_calls;
bool gl_recording;

void GLR_start()
{
    gl_calls.clear();
    gl_recording = true;
}

std::vector<std::string> GLR_stop()
{
    gl_recording = false;
    return gl_calls;
}

template <class F> static F real(const char* name)
{
    static_assert(sizeof(F) == sizeof(void*));
    void* p = dlsym(RTLD_NEXT, name);
    if (!p) {
        fprintf(stderr, "gl_record: no %s in the driver\n", name);
        abort();
    }
    return reinterpret_cast<F>(p);
}

static void note(const char* fmt, double a = 0, double b = 0, double c = 0, double d = 0)
{
    if (!gl_recording) return;
    char s[200];
    snprintf(s, sizeof s, fmt, a, b, c, d);
    gl_calls.push_back(s);
}

static void note_enum(const char* what, GLenum e)
{
    if (!gl_recording) return;
    char s[100];
    snprintf(s, sizeof s, "%s %04X", what, (unsigned)e);
    gl_calls.push_back(s);
}

extern "C" {
void glEnable(GLenum cap)
{
    note_enum("enable", cap);
    static auto f = real<void (*)(GLenum)>("glEnable");
    f(cap);
}
void glDisable(GLenum cap)
{
    note_enum("disable", cap);
    static auto f = real<void (*)(GLenum)>("glDisable");
    f(cap);
}
void glDepthMask(GLboolean flag)
{
    note("depth_mask %g", flag);
    static auto f = real<void (*)(GLboolean)>("glDepthMask");
    f(flag);
}
void glBindTexture(GLenum target, GLuint tex)
{
    note("bind %g", tex);
    static auto f = real<void (*)(GLenum, GLuint)>("glBindTexture");
    f(target, tex);
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    note("color3 %.3f %.3f %.3f", r, g, b);
    static auto f = real<void (*)(GLfloat, GLfloat, GLfloat)>("glColor3f");
    f(r, g, b);
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    note("color4 %.3f %.3f %.3f %.3f", r, g, b, a);
    static auto f = real<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glColor4f");
    f(r, g, b, a);
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    note("normal %.3f %.3f %.3f", x, y, z);
    static auto f = real<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
    f(x, y, z);
}
void glNormal3fv(const GLfloat* v)
{
    note("normal %.3f %.3f %.3f", v[0], v[1], v[2]);
    static auto f = real<void (*)(const GLfloat*)>("glNormal3fv");
    f(v);
}
void glTexCoord2f(GLfloat s, GLfloat t)
{
    note("st %.4f %.4f", s, t);
    static auto f = real<void (*)(GLfloat, GLfloat)>("glTexCoord2f");
    f(s, t);
}
void glVertex2f(GLfloat x, GLfloat y)
{
    note("v2 %.3f %.3f", x, y);
    static auto f = real<void (*)(GLfloat, GLfloat)>("glVertex2f");
    f(x, y);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    note("v %.3f %.3f %.3f", x, y, z);
    static auto f = real<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    f(x, y, z);
}
void glVertex3fv(const GLfloat* v)
{
    note("v %.3f %.3f %.3f", v[0], v[1], v[2]);
    static auto f = real<void (*)(const GLfloat*)>("glVertex3fv");
    f(v);
}
void glBegin(GLenum mode)
{
    note_enum("begin", mode);
    static auto f = real<void (*)(GLenum)>("glBegin");
    f(mode);
}
void glEnd()
{
    note("end");
    static auto f = real<void (*)()>("glEnd");
    f();
}
}
