#include "tests/graphics2d/gl_record.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "shell/gl_ext.h"

std::vector<std::string> gl_calls;
bool gl_recording;
void (*gl_record_hook)(const std::string& call);

static size_t last_record;   // a frame's record is about as long as the last one

static bool as_text;                       // recording into text_record, not gl_calls
static std::string text_record, text_spare;
static size_t last_text;

void GLR_start()
{
    gl_calls.clear();
    gl_calls.reserve(last_record);
    gl_recording = true;
    as_text = false;
}

std::vector<std::string> GLR_stop()
{
    gl_recording = false;
    last_record = gl_calls.size();
    return std::move(gl_calls);
}

void GLR_start_text()
{
    if (text_record.capacity() < text_spare.capacity()) text_record.swap(text_spare);
    text_record.clear();
    text_record.reserve(last_text);
    gl_recording = true;
    as_text = true;
}

glr_text GLR_stop_text()
{
    gl_recording = false;
    as_text = false;
    last_text = text_record.size();
    glr_text r;
    r.lines.swap(text_record);
    return r;
}

glr_text::~glr_text()
{
    if (lines.capacity() > text_spare.capacity()) text_spare.swap(lines);
}

// A text record's entries: a call as written, or a numbered call's head (a literal),
// digits and values, written only when the record is read.
enum : char { TEXT_CALL = 'T', FIXED_CALL = 'F' };

static size_t write_fixed(char (&s)[400], const char* head, int digits, const double* values, int count)
{
    size_t n = strlen(head);
    memcpy(s, head, n);
    for (int i = 0; i < count; i++) {
        s[n++] = ' ';
        n = (size_t)(std::to_chars(s + n, s + sizeof s - 1, values[i], std::chars_format::fixed, digits).ptr - s);
    }
    s[n] = 0;
    return n;
}

glr_text::operator std::vector<std::string>() const
{
    std::vector<std::string> out;
    out.reserve(lines.size() / 16);
    const char* at = lines.data();
    const char* const end = at + lines.size();
    while (at < end) {
        if (*at++ == TEXT_CALL) {
            const size_t n = strlen(at);
            out.emplace_back(at, n);
            at += n + 1;
            continue;
        }
        const char* head;
        memcpy(&head, at, sizeof head);
        const int digits = at[sizeof head], count = at[sizeof head + 1];
        double v[16];
        memcpy(v, at + sizeof head + 2, sizeof(double) * (size_t)count);
        at += sizeof head + 2 + sizeof(double) * (size_t)count;
        char s[400];
        out.emplace_back(s, write_fixed(s, head, digits, v, count));
    }
    return out;
}

std::vector<glr_quad> GLR_quads(const std::vector<std::string>& calls)
{
    std::vector<glr_quad> out;
    int tex = -1, k = 0;
    bool quads = true;   // lines and strips between quads are no quads
    float s[4] = {}, t[4] = {}, x[4] = {}, y[4] = {};
    for (const std::string& c : calls) {
        unsigned b;
        if (sscanf(c.c_str(), "bind %u", &b) == 1) tex = (int)b;
        else if (sscanf(c.c_str(), "begin %x", &b) == 1) quads = b == 0x0007, k = 0;
        else if (c == "end") quads = true, k = 0;
        else if (!quads) continue;
        else if (sscanf(c.c_str(), "st %f %f", &s[k], &t[k]) == 2) continue;
        else if (sscanf(c.c_str(), "v2 %f %f", &x[k], &y[k]) == 2 && ++k == 4) {
            out.push_back({tex, x[0], y[0], x[2] - x[0], y[2] - y[0], roundf(s[0] * 512), roundf(t[0] * 512)});
            k = 0;
        }
    }
    return out;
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

static bool in_hook;   // the hook's own GL calls are not part of the record

static void push(const char* s)
{
    if (in_hook) return;
    if (as_text) {
        text_record.push_back(TEXT_CALL);
        text_record.append(s);
        text_record.push_back('\0');
        if (gl_record_hook) {
            in_hook = true;
            gl_record_hook(std::string(s));
            in_hook = false;
        }
        return;
    }
    gl_calls.push_back(s);
    if (gl_record_hook) {
        in_hook = true;
        gl_record_hook(gl_calls.back());
        in_hook = false;
    }
}

// Callers test gl_recording first, so a call costs one branch while recording is off.
__attribute__((format(printf, 1, 2))) static void note_fmt(const char* fmt, ...)
{
    char s[400];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(s, sizeof s, fmt, ap);
    va_end(ap);
    push(s);
}

// The numbered calls (vertices, coordinates, colours) are most of a frame's record:
// written as printf's fixed format writes them, without its cost; into a text record,
// kept as numbers until it is read.
static void note_fixed(const char* head, int digits, std::initializer_list<double> values)
{
    if (as_text && !gl_record_hook && !in_hook) {
        const char count = (char)values.size();
        text_record.push_back(FIXED_CALL);
        text_record.append((const char*)&head, sizeof head);
        text_record.push_back((char)digits);
        text_record.push_back(count);
        text_record.append((const char*)values.begin(), sizeof(double) * values.size());
        return;
    }
    char s[400];
    write_fixed(s, head, digits, values.begin(), (int)values.size());
    push(s);
}

#define NOTE_FIXED(head, digits, ...) \
    do { \
        if (gl_recording) note_fixed(head, digits, {__VA_ARGS__}); \
    } while (0)

#define NOTE(...) \
    do { \
        if (gl_recording) note_fmt(__VA_ARGS__); \
    } while (0)

static void note_matrix(const char* what, const double* m)
{
    if (!gl_recording || in_hook) return;
    note_fixed(what, 3, {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13],
                         m[14], m[15]});
}

static void note_matrix(const char* what, const float* m)
{
    if (!gl_recording) return;
    double d[16];
    for (int i = 0; i < 16; i++) d[i] = m[i];
    note_matrix(what, d);
}

#define FWD(name, type, ...) \
    do { \
        static auto real_fn = real<type>(#name); \
        real_fn(__VA_ARGS__); \
    } while (0)

extern "C" {
// State.
void glEnable(GLenum cap)
{
    NOTE("enable %04X", cap);
    FWD(glEnable, void (*)(GLenum), cap);
}
void glDisable(GLenum cap)
{
    NOTE("disable %04X", cap);
    FWD(glDisable, void (*)(GLenum), cap);
}
void glDepthMask(GLboolean flag)
{
    NOTE("depth_mask %d", flag);
    FWD(glDepthMask, void (*)(GLboolean), flag);
}
void glDepthFunc(GLenum func)
{
    NOTE("depth_func %04X", func);
    FWD(glDepthFunc, void (*)(GLenum), func);
}
void glBindTexture(GLenum target, GLuint tex)
{
    NOTE("bind %u", tex);
    FWD(glBindTexture, void (*)(GLenum, GLuint), target, tex);
}
void glBlendFunc(GLenum src, GLenum dst)
{
    NOTE("blend %04X %04X", src, dst);
    FWD(glBlendFunc, void (*)(GLenum, GLenum), src, dst);
}
void glClear(GLbitfield mask)
{
    NOTE("clear %04X", mask);
    FWD(glClear, void (*)(GLbitfield), mask);
}
void glPointSize(GLfloat size)
{
    NOTE_FIXED("point_size", 3, size);
    FWD(glPointSize, void (*)(GLfloat), size);
}
void glLineWidth(GLfloat width)
{
    NOTE_FIXED("line_width", 3, width);
    FWD(glLineWidth, void (*)(GLfloat), width);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    NOTE("viewport %d %d %d %d", x, y, w, h);
    FWD(glViewport, void (*)(GLint, GLint, GLsizei, GLsizei), x, y, w, h);
}

void glScissor(GLint x, GLint y, GLsizei w, GLsizei h)
{
    NOTE("scissor %d %d %d %d", x, y, w, h);
    FWD(glScissor, void (*)(GLint, GLint, GLsizei, GLsizei), x, y, w, h);
}

// Immediate mode.
void glBegin(GLenum mode)
{
    NOTE("begin %04X", mode);
    FWD(glBegin, void (*)(GLenum), mode);
}
void glEnd()
{
    NOTE("end");
    FWD(glEnd, void (*)());
}
void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    NOTE_FIXED("color3", 3, r, g, b);
    FWD(glColor3f, void (*)(GLfloat, GLfloat, GLfloat), r, g, b);
}
void glColor3fv(const GLfloat* v)
{
    NOTE_FIXED("color3", 3, v[0], v[1], v[2]);
    FWD(glColor3fv, void (*)(const GLfloat*), v);
}
void glColor3d(GLdouble r, GLdouble g, GLdouble b)
{
    NOTE_FIXED("color3", 3, r, g, b);
    FWD(glColor3d, void (*)(GLdouble, GLdouble, GLdouble), r, g, b);
}
void glColor3ub(GLubyte r, GLubyte g, GLubyte b)
{
    NOTE_FIXED("color3", 3, r / 255.0, g / 255.0, b / 255.0);
    FWD(glColor3ub, void (*)(GLubyte, GLubyte, GLubyte), r, g, b);
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    NOTE_FIXED("color4", 3, r, g, b, a);
    FWD(glColor4f, void (*)(GLfloat, GLfloat, GLfloat, GLfloat), r, g, b, a);
}
void glColor4fv(const GLfloat* v)
{
    NOTE_FIXED("color4", 3, v[0], v[1], v[2], v[3]);
    FWD(glColor4fv, void (*)(const GLfloat*), v);
}
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a)
{
    NOTE_FIXED("color4", 3, r, g, b, a);
    FWD(glColor4d, void (*)(GLdouble, GLdouble, GLdouble, GLdouble), r, g, b, a);
}
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a)
{
    NOTE_FIXED("color4", 3, r / 255.0, g / 255.0, b / 255.0, a / 255.0);
    FWD(glColor4ub, void (*)(GLubyte, GLubyte, GLubyte, GLubyte), r, g, b, a);
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    NOTE_FIXED("normal", 3, x, y, z);
    FWD(glNormal3f, void (*)(GLfloat, GLfloat, GLfloat), x, y, z);
}
void glNormal3fv(const GLfloat* v)
{
    NOTE_FIXED("normal", 3, v[0], v[1], v[2]);
    FWD(glNormal3fv, void (*)(const GLfloat*), v);
}
void glNormal3d(GLdouble x, GLdouble y, GLdouble z)
{
    NOTE_FIXED("normal", 3, x, y, z);
    FWD(glNormal3d, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glTexCoord2f(GLfloat s, GLfloat t)
{
    NOTE_FIXED("st", 4, s, t);
    FWD(glTexCoord2f, void (*)(GLfloat, GLfloat), s, t);
}
void glTexCoord2fv(const GLfloat* v)
{
    NOTE_FIXED("st", 4, v[0], v[1]);
    FWD(glTexCoord2fv, void (*)(const GLfloat*), v);
}
void glTexCoord2d(GLdouble s, GLdouble t)
{
    NOTE_FIXED("st", 4, s, t);
    FWD(glTexCoord2d, void (*)(GLdouble, GLdouble), s, t);
}
void glVertex2f(GLfloat x, GLfloat y)
{
    NOTE_FIXED("v2", 3, x, y);
    FWD(glVertex2f, void (*)(GLfloat, GLfloat), x, y);
}
void glVertex2fv(const GLfloat* v)
{
    NOTE_FIXED("v2", 3, v[0], v[1]);
    FWD(glVertex2fv, void (*)(const GLfloat*), v);
}
void glVertex2d(GLdouble x, GLdouble y)
{
    NOTE_FIXED("v2", 3, x, y);
    FWD(glVertex2d, void (*)(GLdouble, GLdouble), x, y);
}
void glVertex2i(GLint x, GLint y)
{
    NOTE_FIXED("v2", 3, (double)x, (double)y);
    FWD(glVertex2i, void (*)(GLint, GLint), x, y);
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    NOTE_FIXED("v", 3, x, y, z);
    FWD(glVertex3f, void (*)(GLfloat, GLfloat, GLfloat), x, y, z);
}
void glVertex3fv(const GLfloat* v)
{
    NOTE_FIXED("v", 3, v[0], v[1], v[2]);
    FWD(glVertex3fv, void (*)(const GLfloat*), v);
}
void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    NOTE_FIXED("v", 3, x, y, z);
    FWD(glVertex3d, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glVertex3dv(const GLdouble* v)
{
    NOTE_FIXED("v", 3, v[0], v[1], v[2]);
    FWD(glVertex3dv, void (*)(const GLdouble*), v);
}

// Matrices.
void glMatrixMode(GLenum mode)
{
    NOTE("matrix_mode %04X", mode);
    FWD(glMatrixMode, void (*)(GLenum), mode);
}
void glPushMatrix()
{
    NOTE("push");
    FWD(glPushMatrix, void (*)());
}
void glPopMatrix()
{
    NOTE("pop");
    FWD(glPopMatrix, void (*)());
}
void glLoadIdentity()
{
    NOTE("identity");
    FWD(glLoadIdentity, void (*)());
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    NOTE_FIXED("translate", 3, x, y, z);
    FWD(glTranslatef, void (*)(GLfloat, GLfloat, GLfloat), x, y, z);
}
void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    NOTE_FIXED("translate", 3, x, y, z);
    FWD(glTranslated, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z)
{
    NOTE_FIXED("rotate", 3, a, x, y, z);
    FWD(glRotatef, void (*)(GLfloat, GLfloat, GLfloat, GLfloat), a, x, y, z);
}
void glRotated(GLdouble a, GLdouble x, GLdouble y, GLdouble z)
{
    NOTE_FIXED("rotate", 3, a, x, y, z);
    FWD(glRotated, void (*)(GLdouble, GLdouble, GLdouble, GLdouble), a, x, y, z);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    NOTE_FIXED("scale", 3, x, y, z);
    FWD(glScalef, void (*)(GLfloat, GLfloat, GLfloat), x, y, z);
}
void glScaled(GLdouble x, GLdouble y, GLdouble z)
{
    NOTE_FIXED("scale", 3, x, y, z);
    FWD(glScaled, void (*)(GLdouble, GLdouble, GLdouble), x, y, z);
}
void glMultMatrixf(const GLfloat* m)
{
    note_matrix("mult", m);
    FWD(glMultMatrixf, void (*)(const GLfloat*), m);
}
void glMultMatrixd(const GLdouble* m)
{
    note_matrix("mult", m);
    FWD(glMultMatrixd, void (*)(const GLdouble*), m);
}
void glLoadMatrixf(const GLfloat* m)
{
    note_matrix("load", m);
    FWD(glLoadMatrixf, void (*)(const GLfloat*), m);
}
void glLoadMatrixd(const GLdouble* m)
{
    note_matrix("load", m);
    FWD(glLoadMatrixd, void (*)(const GLdouble*), m);
}
void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    NOTE_FIXED("frustum", 4, l, r, b, t, n, f);
    FWD(glFrustum, void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble), l, r, b, t, n, f);
}
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    NOTE_FIXED("ortho", 4, l, r, b, t, n, f);
    FWD(glOrtho, void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble), l, r, b, t, n, f);
}

// Client arrays: a draw from them is recorded as "arrays MODE first count", then as its
// vertices would be sent one by one, with the forms the immediate calls record ("st", or "mtc" for each unit while a unit
// other than 0 has coordinates, "normal", "color4", "v" or "v2"), between "begin" and "end".
namespace {
struct array_struct {
    bool on = false;
    int size = 0;
    GLenum type = GL_FLOAT;
    int stride = 0;
    const void* ptr = nullptr;
    const float* at(int i) const
    {
        const int step = stride ? stride : size * (int)sizeof(float);
        return reinterpret_cast<const float*>(static_cast<const char*>(ptr) + (size_t)i * step);
    }
};
array_struct a_vertex, a_normal, a_color, a_coords[4];
int client_unit;

array_struct* array_of(GLenum cap)
{
    switch (cap) {
    case GL_VERTEX_ARRAY: return &a_vertex;
    case GL_NORMAL_ARRAY: return &a_normal;
    case GL_COLOR_ARRAY: return &a_color;
    case GL_TEXTURE_COORD_ARRAY: return &a_coords[client_unit];
    default: return nullptr;
    }
}

void note_array_vertex(int i)
{
    bool multi = false;
    for (int u = 1; u < 4; u++) multi = multi || a_coords[u].on;
    for (int u = 0; u < 4; u++) {
        if (!a_coords[u].on) continue;
        const float* t = a_coords[u].at(i);
        if (multi) NOTE("mtc %d %.4f %.4f", u, t[0], t[1]);
        else NOTE_FIXED("st", 4, t[0], t[1]);
    }
    if (a_color.on) {
        const float* c = a_color.at(i);
        NOTE_FIXED("color4", 3, c[0], c[1], c[2], a_color.size == 4 ? c[3] : 1.0f);
    }
    if (a_normal.on) {
        const float* n = a_normal.at(i);
        NOTE_FIXED("normal", 3, n[0], n[1], n[2]);
    }
    const float* v = a_vertex.at(i);
    if (a_vertex.size == 2) NOTE_FIXED("v2", 3, v[0], v[1]);
    else NOTE_FIXED("v", 3, v[0], v[1], v[2]);
}

void check_float(const array_struct& a, const char* what)
{
    if (a.on && a.type != GL_FLOAT) {
        fprintf(stderr, "gl_record: %s array of a type it cannot read\n", what);
        abort();
    }
}
}  // namespace

void glEnableClientState(GLenum cap)
{
    if (array_struct* a = array_of(cap)) a->on = true;
    FWD(glEnableClientState, void (*)(GLenum), cap);
}
void glDisableClientState(GLenum cap)
{
    if (array_struct* a = array_of(cap)) a->on = false;
    FWD(glDisableClientState, void (*)(GLenum), cap);
}
// The arrays a client attribute push keeps come back with its pop, as GL's do: else a
// draw after the pop would read arrays the drawing no longer has.
namespace {
struct client_arrays {
    GLbitfield mask;
    array_struct vertex, normal, color, coords[4];
    int unit;
};
std::vector<client_arrays> client_stack;
}  // namespace
void glPushClientAttrib(GLbitfield mask)
{
    client_stack.push_back({mask, a_vertex, a_normal, a_color, {a_coords[0], a_coords[1], a_coords[2], a_coords[3]}, client_unit});
    FWD(glPushClientAttrib, void (*)(GLbitfield), mask);
}
void glPopClientAttrib()
{
    if (!client_stack.empty()) {
        const client_arrays& c = client_stack.back();
        if (c.mask & GL_CLIENT_VERTEX_ARRAY_BIT) {
            a_vertex = c.vertex, a_normal = c.normal, a_color = c.color, client_unit = c.unit;
            for (int u = 0; u < 4; u++) a_coords[u] = c.coords[u];
        }
        client_stack.pop_back();
    }
    FWD(glPopClientAttrib, void (*)());
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* ptr)
{
    a_vertex.size = size, a_vertex.type = type, a_vertex.stride = stride, a_vertex.ptr = ptr;
    FWD(glVertexPointer, void (*)(GLint, GLenum, GLsizei, const void*), size, type, stride, ptr);
}
void glNormalPointer(GLenum type, GLsizei stride, const void* ptr)
{
    a_normal.size = 3, a_normal.type = type, a_normal.stride = stride, a_normal.ptr = ptr;
    FWD(glNormalPointer, void (*)(GLenum, GLsizei, const void*), type, stride, ptr);
}
void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* ptr)
{
    a_color.size = size, a_color.type = type, a_color.stride = stride, a_color.ptr = ptr;
    FWD(glColorPointer, void (*)(GLint, GLenum, GLsizei, const void*), size, type, stride, ptr);
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* ptr)
{
    array_struct& a = a_coords[client_unit];
    a.size = size, a.type = type, a.stride = stride, a.ptr = ptr;
    FWD(glTexCoordPointer, void (*)(GLint, GLenum, GLsizei, const void*), size, type, stride, ptr);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (gl_recording && !in_hook && a_vertex.on) {
        for (const array_struct* a : {&a_vertex, &a_normal, &a_color, &a_coords[0], &a_coords[1], &a_coords[2], &a_coords[3]})
            check_float(*a, "an");
        NOTE("arrays %04X %d %d", mode, first, count);
        NOTE("begin %04X", mode);
        for (GLint i = first; i < first + count; i++) note_array_vertex(i);
        NOTE("end");
    }
    FWD(glDrawArrays, void (*)(GLenum, GLint, GLsizei), mode, first, count);
}

// Display lists: a list's contents are recorded as it is compiled, and a call by its name.
GLuint glGenLists(GLsizei range)
{
    static auto f = real<GLuint (*)(GLsizei)>("glGenLists");
    const GLuint first = f(range);
    NOTE("gen_lists %d = %u", range, first);
    return first;
}
void glNewList(GLuint list, GLenum mode)
{
    NOTE("new_list %u %04X", list, mode);
    FWD(glNewList, void (*)(GLuint, GLenum), list, mode);
}
void glEndList()
{
    NOTE("end_list");
    FWD(glEndList, void (*)());
}
void glCallList(GLuint list)
{
    NOTE("call_list %u", list);
    FWD(glCallList, void (*)(GLuint), list);
}
void glDeleteLists(GLuint list, GLsizei range)
{
    NOTE("delete_lists %u %d", list, range);
    FWD(glDeleteLists, void (*)(GLuint, GLsizei), list, range);
}
}

// Multitexture, through the pointers start-up fetched.
static void (*real_active)(GLenum);
static void (*real_mtc)(GLenum, GLfloat, GLfloat);
static void (*real_mtcv)(GLenum, const GLfloat*);
static void (*real_client)(GLenum);

static void rec_active(GLenum unit)
{
    NOTE("active %d", (int)(unit - GL_TEXTURE0_ARB));
    real_active(unit);
}
static void rec_mtc(GLenum unit, GLfloat s, GLfloat t)
{
    NOTE("mtc %d %.4f %.4f", (int)(unit - GL_TEXTURE0_ARB), s, t);
    real_mtc(unit, s, t);
}
static void rec_mtcv(GLenum unit, const GLfloat* v)
{
    NOTE("mtc %d %.4f %.4f", (int)(unit - GL_TEXTURE0_ARB), v[0], v[1]);
    real_mtcv(unit, v);
}

// The unit is followed whether or not recording is on, so later array draws read the right unit.
static void rec_client(GLenum unit)
{
    const int u = (int)(unit - GL_TEXTURE0_ARB);
    client_unit = u >= 0 && u < 4 ? u : 0;
    real_client(unit);
}

// A pointer the driver left empty stays empty: the code reads that as "no multitexture".
template <class F> static void wrap(F& p, F& keep, F rec)
{
    if (p && p != rec) {
        keep = p;
        p = rec;
    }
}
template <class F> static void unwrap(F& p, F keep, F rec)
{
    if (p == rec) p = keep;
}

void GLR_wrap_ext()
{
    wrap(p_glActiveTextureARB, real_active, rec_active);
    wrap(p_glMultiTexCoord2fARB, real_mtc, rec_mtc);
    wrap(p_glMultiTexCoord2fvARB, real_mtcv, rec_mtcv);
    wrap(p_glClientActiveTextureARB, real_client, rec_client);
}

void GLR_unwrap_ext()
{
    unwrap(p_glActiveTextureARB, real_active, rec_active);
    unwrap(p_glMultiTexCoord2fARB, real_mtc, rec_mtc);
    unwrap(p_glMultiTexCoord2fvARB, real_mtcv, rec_mtcv);
    unwrap(p_glClientActiveTextureARB, real_client, rec_client);
}
