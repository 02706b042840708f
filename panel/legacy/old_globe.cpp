// The legacy panel's planet globe (477): the planet turned so that the aircraft's position
// faces the pilot, with the aircraft symbol over it. The globe's list is far too heavy to
// draw in every dome render, so its picture is kept in a texture and drawn anew only when
// the aircraft has moved far enough to show or the slot's size has changed.
#include <GL/gl.h>

#include <cmath>

#include "graphics2d/draw2d.h"
#include "panel/gauges/panel_pass.h"
#include "panel/legacy/legacy.h"
#include "shell/HL_TYPES.h"
#include "shell/gl_state.h"
#include "world/planet_nav.h"

namespace {

constexpr GLuint GLOBE_TEX = 0x7ffe0001u;   // beside the kept panel's, far above the fixed numbers
constexpr double DUE_DEG = 0.05;            // a move the picture shows
constexpr float HALF = 95.0f;               // the globe's square, instrument pixels either side
// The unit sphere 10 away seen through a cone of half width 1/6 at distance 1: its rim's
// share of the square's half width.
const float RIM = (float)(6.0 * std::tan(std::asin(0.1)));
constexpr int DISC_STEPS = 48;
constexpr float SYMBOL_HALF = 10.0f;

struct kept_struct {
    bool valid = false;
    int context = -1;
    double lat = 0, lon = 0;
    int x = 0, y = 0, w = 0;   // the square in window pixels when drawn
    int tw = 0;                // the texture's side
};
kept_struct kept;

int pow2_at_least(int n)
{
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// Every piece of GL state the globe touches, as the driver has it.
struct gl_saved {
    int fog, tex, lit, al, deR, deW;
    GLint bound;
    GLfloat colour[4];
};
gl_saved read_state()
{
    gl_saved s{};
    s.fog = glIsEnabled(GL_FOG) ? 0 : 1;
    s.tex = glIsEnabled(GL_TEXTURE_2D) ? num_texes : 0;
    s.lit = glIsEnabled(GL_LIGHTING) ? 2 : 3;
    const bool bl = glIsEnabled(GL_BLEND), at = glIsEnabled(GL_ALPHA_TEST);
    s.al = bl && at ? 7 : bl ? 5 : at ? 6 : 4;
    s.deR = glIsEnabled(GL_DEPTH_TEST) ? 8 : 9;
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    s.deW = mask ? 10 : 11;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.bound);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    return s;
}
void restore_state(const gl_saved& s)
{
    OGL_setstate(s.fog, s.tex, s.lit, s.al, s.deR, s.deW);
    o_tex[0] = -1;
    OGL_bind((int)s.bound, 0);
    glColor4fv(s.colour);
}

bool due(int x, int y, int w)
{
    if (!kept.valid || kept.context != gl_contexts || kept.x != x || kept.y != y || kept.w != w) return true;
    return std::fabs(flt[0].dob_lat - kept.lat) >= DUE_DEG || std::fabs(flt[0].dob_lon - kept.lon) >= DUE_DEG;
}

// Draws the globe into the back buffer over the slot's square and keeps those pixels.
void redraw(int x, int y, int w)
{
    const float s = ins_size;
    OGL_viewport(3, -1, -1, 1, 1, mnw.win_x - HALF * s, mnw.win_y - HALF * s, mnw.win_x + HALF * s,
                 mnw.win_y + HALF * s, 1, 10, 6);
    glTranslatef(0, 0, -10);
    glRotatef((float)flt[0].dob_lat, 1, 0, 0);
    glRotatef((float)(-flt[0].dob_lon - 90.0), 0, 1, 0);
    // lit; unfogged, as the scene's fog, metres deep, would leave a sphere 10 away alone
    OGL_setstate(1, 1, 2, 4, 9, 11);
    OGL_setcolorINDEX(45, 1);
    PLANET_call_globe();
    o_tex[0] = -1;   // the list binds behind the cache

    const int tw = pow2_at_least(w);
    OGL_bind((int)GLOBE_TEX, 0);
    if (!kept.valid || kept.context != gl_contexts || kept.tw != tw) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, tw, tw, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, w, w);
    kept = {true, gl_contexts, flt[0].dob_lat, flt[0].dob_lon, x, y, w, tw};
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// The kept picture as a disc: the face around the globe stays the panel's own.
void show_kept()
{
    const float s = ins_size, cx = mnw.win_x, cy = mnw.win_y, r = RIM * HALF * s;
    const float t_half = 0.5f * (float)kept.w / (float)kept.tw, t_r = RIM * t_half;
    // unlit: the kept pixels shown as they were drawn
    OGL_setstate(1, 1, 3, 4, 9, 11);
    OGL_bind((int)GLOBE_TEX, 0);
    OGL_setcolorINDEX(45, 1);
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(t_half, t_half);
    glVertex2f(cx, cy);
    for (int k = 0; k <= DISC_STEPS; k++) {
        const float a = -2.0f * 3.14159265f * (float)k / (float)DISC_STEPS;   // clockwise: front facing
        glTexCoord2f(t_half + t_r * std::cos(a), t_half + t_r * std::sin(a));
        glVertex2f(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    glEnd();
}

void symbol()
{
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_bind(180, 0);
    OGL_setcolorINDEX(10, 1);
    const float a = -(float)flt[0].psi * 3.14159265f / 180.0f, c = std::cos(a), n = std::sin(a);
    const float cx = mnw.win_x, cy = mnw.win_y;
    const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};   // clockwise
    glBegin(GL_QUADS);
    for (const auto& p : corner) {
        const float x = p[0] * SYMBOL_HALF, y = p[1] * SYMBOL_HALF;
        glTexCoord2f(0.5f * (p[0] + 1), 0.5f * (p[1] + 1));
        glVertex2f(cx + x * c - y * n, cy + x * n + y * c);
    }
    glEnd();
}

}  // namespace

void OLD_update_planet()
{
    if (pan_acting) return;
    const float s = ins_size;
    const float x1 = (mnw.x_off + mnw.win_x - HALF * s) * mnw.xy_scale, y1 = (mnw.win_y - HALF * s) * mnw.xy_scale;
    const int x = (int)x1, y = (int)y1, w = (int)(2.0f * HALF * s * mnw.xy_scale);
    if (w <= 0) return;
    const gl_saved before = read_state();
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // a lost position keeps the last picture; a feedback pass has no pixels to keep
    const bool placed = std::isfinite(flt[0].dob_lat) && std::isfinite(flt[0].dob_lon);
    if (placed && mode == GL_RENDER && ren.DL_planet_map > 0 && due(x, y, w)) redraw(x, y, w);
    if (kept.valid && kept.context == gl_contexts) show_kept();
    symbol();
    restore_state(before);
}

void OLD_globe_forget() { kept = {}; }
